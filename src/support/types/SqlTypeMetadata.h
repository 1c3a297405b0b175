#ifndef KELVRA_SUPPORT_SQLTYPEMETADATA_H
#define KELVRA_SUPPORT_SQLTYPEMETADATA_H

#include "support/text/kelvra_wstring.h"
#include "support/types/TypeMetadata.h"

#include <cstdint>

namespace Kelvra {
namespace Support {

class SqlTypeMetadataFactory;

/// Who owns the bytes of a value held for an SQL type.
enum TDWBufferOwnership : std::int32_t
{
    TDW_BUFFER_OWNED = 0,
    TDW_BUFFER_ATTACHED = 1
};

/// The description of a value held by the driver (a column, a parameter, a literal):
/// ODBC type code, sizes, precision and scale, names, literal prefix and suffix and
/// signedness. Made only by a SqlTypeMetadataFactory, which fills the defaults.
class SqlTypeMetadata : public TypeMetadata
{
public:
    /// Whether an exact number below 1 is written with a "0" before its point, which
    /// adds one to its display size. Off by default; set once at driver start-up
    /// (ConversionUtilities::SetKeepNumstringLeadingZero) and read without a lock.
    static bool s_keepNumstringLeadingZero;

    /// Bound to the factory that made it (borrowed; used when the sign changes).
    explicit SqlTypeMetadata(SqlTypeMetadataFactory* factory);
    SqlTypeMetadata(const SqlTypeMetadata& other);
    ~SqlTypeMetadata() override;

    /// Exact numeric metadata: a negative precision or scale raises.
    void CheckValidity() const override;

    /// The column size reported for a value of dataLength bytes (SQLDescribeCol).
    virtual std::uint32_t GetColumnSize(std::uint32_t dataLength) const;
    /// The display size reported for a value of dataLength bytes (SQL_DESC_DISPLAY_SIZE).
    virtual std::uint32_t GetDisplaySize(std::uint32_t dataLength) const;
    /// Stored without checks.
    virtual void SetScale(std::int16_t scale);
    /// Checks the precision against the type's range; the value is kept when it raises.
    virtual void SetPrecision(std::int16_t precision);
    /// A deep copy that the caller owns.
    virtual SqlTypeMetadata* Clone() const;

    SqlTypeMetadataFactory* GetFactory() const { return m_factory; }

    std::uint32_t GetColumnSize() const { return m_columnSize; }
    std::uint32_t GetDisplaySize() const { return m_displaySize; }
    std::int16_t GetDataSourceType() const { return m_dataSourceType; }
    std::int16_t GetSqlType() const { return m_sqlType; }
    std::uint16_t GetUserDataType() const { return m_userDataType; }
    std::int16_t GetVerboseType() const { return m_verboseType; }
    std::int16_t GetDataTypeVersion() const { return m_dataTypeVersion; }
    std::int16_t GetIntervalCode() const { return m_intervalCode; }
    std::uint64_t GetLengthOrIntervalPrecision() const { return m_lengthOrIntervalPrecision; }
    std::int16_t GetScale() const { return m_scale; }
    std::int16_t GetPrecision() const { return m_precision; }
    const kelvra_wstring& GetCreateParams() const { return m_createParams; }
    const kelvra_wstring& GetLiteralPrefix() const { return m_literalPrefix; }
    const kelvra_wstring& GetLiteralSuffix() const { return m_literalSuffix; }
    const kelvra_wstring& GetLocalTypeName() const { return m_localTypeName; }
    const kelvra_wstring& GetTypeName() const { return m_typeName; }
    TDWBufferOwnership GetBufferOwnership() const { return m_bufferOwnership; }
    bool IsFixedPrecScale() const { return m_isFixedPrecScale; }
    bool IsUnsigned() const { return m_isUnsigned; }
    bool IsWideType() const { return m_isWideType; }
    bool HasPrecision() const { return m_hasPrecision; }

    void SetColumnSize(std::uint32_t size) { m_columnSize = size; }
    void SetDisplaySize(std::uint32_t size) { m_displaySize = size; }
    void SetDataSourceType(std::int16_t type) { m_dataSourceType = type; }
    void SetSqlType(std::int16_t type) { m_sqlType = type; }
    void SetUserDataType(std::uint16_t type) { m_userDataType = type; }
    void SetVerboseType(std::int16_t type) { m_verboseType = type; }
    void SetDataTypeVersion(std::int16_t version) { m_dataTypeVersion = version; }
    void SetIntervalCode(std::int16_t code) { m_intervalCode = code; }
    /// Interval metadata: a leading precision above 9 raises.
    void SetLengthOrIntervalPrecision(std::uint64_t value);
    void SetCreateParams(const kelvra_wstring& text) { m_createParams = text; }
    void SetLiteralPrefix(const kelvra_wstring& text) { m_literalPrefix = text; }
    void SetLiteralSuffix(const kelvra_wstring& text) { m_literalSuffix = text; }
    void SetLocalTypeName(const kelvra_wstring& text) { m_localTypeName = text; }
    void SetTypeName(const kelvra_wstring& text) { m_typeName = text; }
    void SetBufferOwnership(TDWBufferOwnership ownership) { m_bufferOwnership = ownership; }
    void SetIsFixedPrecScale(bool value) { m_isFixedPrecScale = value; }
    /// Changes the sign through the factory, which moves the integer types to the
    /// other member of their signed/unsigned pair.
    void SetIsUnsigned(bool value);
    void SetIsWideType(bool value) { m_isWideType = value; }

    /// Recomputes whether the type carries a precision, after the type changed.
    void OnSqlTypeSet();

private:
    friend class SqlTypeMetadataFactory;

    SqlTypeMetadata& operator=(const SqlTypeMetadata&) = delete;

    // The factory stores the sign flag directly while it applies the sign rules.
    void StoreIsUnsigned(bool value) { m_isUnsigned = value; }

    SqlTypeMetadataFactory* m_factory;
    std::uint32_t m_columnSize;
    std::uint32_t m_displaySize;
    std::int16_t m_dataSourceType;
    std::int16_t m_sqlType;
    std::uint16_t m_userDataType;
    std::int16_t m_verboseType;
    std::int16_t m_dataTypeVersion;
    std::int16_t m_intervalCode;
    std::uint64_t m_lengthOrIntervalPrecision;
    std::int16_t m_scale;
    std::int16_t m_precision;
    kelvra_wstring m_createParams;
    kelvra_wstring m_literalPrefix;
    kelvra_wstring m_literalSuffix;
    kelvra_wstring m_localTypeName;
    kelvra_wstring m_typeName;
    TDWBufferOwnership m_bufferOwnership;
    bool m_isFixedPrecScale;
    bool m_isUnsigned;
    bool m_isWideType;
    bool m_hasPrecision;
};

} // namespace Support
} // namespace Kelvra

#endif
