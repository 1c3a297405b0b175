#ifndef KELVRA_SUPPORT_TYPEMETADATA_H
#define KELVRA_SUPPORT_TYPEMETADATA_H

#include "support/platform/AutoPtr.h"
#include "support/text/EncodingType.h"
#include "support/settings/AttributeData.h"
#include "support/types/TDWType.h"

#include <cstdint>
#include <map>

namespace Kelvra {
namespace Support {

/// What every description of a value shares, whether the value is held by the
/// driver (SqlTypeMetadata) or sits in an application buffer (SqlCTypeMetadata):
/// its type number, encoding, octet length and the type-family flags that every
/// converter consults.
class TypeMetadata
{
public:
    virtual ~TypeMetadata();

    /// Raises when the description is not usable (a negative precision, ...).
    virtual void CheckValidity() const = 0;

    /// Driver-defined fields; the base supports none and raises InvalidOperationException.
    virtual void SetField(std::int16_t field, AutoPtr<AttributeData> value);
    /// Driver-defined fields; the base supports none and raises InvalidOperationException.
    virtual const AttributeData* GetField(std::int16_t field) const;
    /// The driver-defined fields and their kinds; empty in the base.
    virtual const std::map<std::int16_t, AttributeType>& GetCustomFields() const;

    TDWType GetTDWType() const { return m_tdwType; }
    void SetTDWType(TDWType type) { m_tdwType = type; }

    /// 10 for exact numeric and integer types, 2 for approximate numeric types, 0 otherwise.
    std::int32_t GetNumPrecRadix() const { return m_numPrecRadix; }
    void SetNumPrecRadix(std::int32_t radix) { m_numPrecRadix = radix; }

    std::uint64_t GetOctetLength() const { return m_octetLength; }
    void SetOctetLength(std::uint64_t length) { m_octetLength = length; }

    /// The encoding of character data; -1 until one is set.
    EncodingType GetEncoding() const { return static_cast<EncodingType>(m_encoding); }
    void SetEncoding(EncodingType encoding) { m_encoding = encoding; }

    bool IsApproximateNumericType() const { return m_isApproximateNumeric; }
    bool IsBinaryType() const { return m_isBinary; }
    bool IsCharacterType() const { return m_isCharacter; }
    bool IsDatetimeType() const { return m_isDatetime; }
    bool IsExactNumericType() const { return m_isExactNumeric; }
    bool IsIntegerType() const { return m_isInteger; }
    bool IsIntervalType() const { return m_isInterval; }
    bool IsLOBType() const { return m_isLOB; }
    /// Types with a time part (TIME, TIMESTAMP).
    bool IsTimeType() const { return m_isTime; }
    bool IsWideCharacterType() const { return m_isWideCharacter; }
    bool IsAnyCharacterType() const { return m_isCharacter || m_isWideCharacter; }

    void SetIsApproximateNumericType(bool value) { m_isApproximateNumeric = value; }
    void SetIsBinaryType(bool value) { m_isBinary = value; }
    void SetIsCharacterType(bool value) { m_isCharacter = value; }
    void SetIsDatetimeType(bool value) { m_isDatetime = value; }
    void SetIsExactNumericType(bool value) { m_isExactNumeric = value; }
    void SetIsIntegerType(bool value) { m_isInteger = value; }
    void SetIsIntervalType(bool value) { m_isInterval = value; }
    void SetIsLOBType(bool value) { m_isLOB = value; }
    void SetIsTimeType(bool value) { m_isTime = value; }
    void SetIsWideCharacterType(bool value) { m_isWideCharacter = value; }

    /// Clears the ten type-family flags.
    void ClearTypeFlags();

protected:
    explicit TypeMetadata(TDWType type);
    TypeMetadata(const TypeMetadata& other) = default;
    TypeMetadata& operator=(const TypeMetadata& other) = default;

private:
    TDWType m_tdwType;
    std::int32_t m_numPrecRadix;
    std::uint64_t m_octetLength;
    // Kept as a plain number: -1 (no encoding yet) is not one of the enumerators.
    std::int32_t m_encoding;
    bool m_isApproximateNumeric;
    bool m_isBinary;
    bool m_isCharacter;
    bool m_isDatetime;
    bool m_isExactNumeric;
    bool m_isInteger;
    bool m_isInterval;
    bool m_isLOB;
    bool m_isTime;
    bool m_isWideCharacter;
};

} // namespace Support
} // namespace Kelvra

#endif
