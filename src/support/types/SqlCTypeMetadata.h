#ifndef KELVRA_SUPPORT_SQLCTYPEMETADATA_H
#define KELVRA_SUPPORT_SQLCTYPEMETADATA_H

#include "support/types/TypeMetadata.h"

#include <cstdint>

namespace Kelvra {
namespace Support {

/// The description of an application buffer: its ODBC C type, its capacity when the
/// type has a fixed size, and the length, precision and scale that the application's
/// descriptor gives it. Made by a SqlCTypeMetadataFactory, which fills the defaults.
class SqlCTypeMetadata : public TypeMetadata
{
public:
    SqlCTypeMetadata(std::int16_t cType, bool requiresPrecision);
    SqlCTypeMetadata(const SqlCTypeMetadata& other) = default;
    ~SqlCTypeMetadata() override;

    /// SQL_C_NUMERIC: a negative precision raises.
    void CheckValidity() const override;

    std::int16_t GetSqlCType() const { return m_cType; }

    /// The byte size of a fixed-size C buffer; meaningful when HasFixedCapacity().
    std::int64_t GetFixedCapacity() const { return m_fixedCapacity; }
    bool HasFixedCapacity() const { return m_hasFixedCapacity; }
    /// Stores the capacity and marks the buffer as fixed-size.
    void SetFixedCapacity(std::int64_t capacity);

    std::uint64_t GetLengthOrIntervalPrecision() const { return m_lengthOrIntervalPrecision; }
    std::int16_t GetPrecision() const { return m_precision; }
    std::int16_t GetScale() const { return m_scale; }
    bool RequiresPrecision() const { return m_requiresPrecision; }

    void SetLengthOrIntervalPrecision(std::uint64_t value) { m_lengthOrIntervalPrecision = value; }
    void SetPrecision(std::int16_t precision) { m_precision = precision; }
    void SetScale(std::int16_t scale) { m_scale = scale; }

    bool IsLengthOrIntervalPrecisionDefault() const { return m_lengthIsDefault; }
    bool IsPrecisionDefault() const { return m_precisionIsDefault; }
    void SetLengthOrIntervalPrecisionOverridden() { m_lengthIsDefault = false; }
    void SetPrecisionOverridden() { m_precisionIsDefault = false; }

private:
    friend class SqlCTypeMetadataFactory;

    SqlCTypeMetadata& operator=(const SqlCTypeMetadata&) = delete;

    // The factory resets the capacity of types that have no fixed size.
    void SetVariableCapacity(std::int64_t capacity)
    {
        m_fixedCapacity = capacity;
        m_hasFixedCapacity = false;
    }

    std::int16_t m_cType;
    std::int64_t m_fixedCapacity;
    std::uint64_t m_lengthOrIntervalPrecision;
    std::int16_t m_precision;
    std::int16_t m_scale;
    bool m_hasFixedCapacity;
    bool m_requiresPrecision;
    bool m_lengthIsDefault;
    bool m_precisionIsDefault;
};

} // namespace Support
} // namespace Kelvra

#endif
