#include "support/types/SqlCDataTypeUtilities.h"

#include "support/types/OdbcTypeCodes.h"

namespace Kelvra {
namespace Support {

namespace {

// Attribute kind of an unsigned 32-bit value.
constexpr std::int32_t ATTRIBUTE_TYPE_UINT32 = 4;

} // namespace

SqlCDataTypeUtilities::SqlCDataTypeUtilities() = default;

SqlCDataTypeUtilities::~SqlCDataTypeUtilities() = default;

bool SqlCDataTypeUtilities::IsCharacterOrBinaryType(std::int16_t cType) const
{
    return (SQL_C_CHAR == cType) || (SQL_C_WCHAR == cType) || (SQL_C_BINARY == cType);
}

bool SqlCDataTypeUtilities::IsApproximateNumericType(std::int16_t cType) const
{
    return (SQL_C_FLOAT == cType) || (SQL_C_DOUBLE == cType);
}

bool SqlCDataTypeUtilities::IsExactNumericType(std::int16_t cType) const
{
    return SQL_C_NUMERIC == cType;
}

bool SqlCDataTypeUtilities::IsDatetimeType(std::int16_t cType) const
{
    return (SQL_C_TYPE_DATE == cType) || (SQL_C_TYPE_TIME == cType) || IsTimeType(cType);
}

bool SqlCDataTypeUtilities::IsIntegerType(std::int16_t cType) const
{
    switch (cType)
    {
        case SQL_C_UTINYINT:
        case SQL_C_UBIGINT:
        case SQL_C_STINYINT:
        case SQL_C_SBIGINT:
        case SQL_C_ULONG:
        case SQL_C_USHORT:
        case SQL_C_SLONG:
        case SQL_C_SSHORT:
        case SQL_C_TINYINT:
        case SQL_C_LONG:
        case SQL_C_SHORT: return true;
        default: return false;
    }
}

bool SqlCDataTypeUtilities::IsIntervalType(std::int16_t cType) const
{
    return (SQL_C_INTERVAL_YEAR <= cType) && (cType <= SQL_C_INTERVAL_MINUTE_TO_SECOND);
}

bool SqlCDataTypeUtilities::IsSupportedCustomType(std::int16_t) const
{
    return false;
}

bool SqlCDataTypeUtilities::IsSupportedCustomMetadataField(std::int16_t, std::int16_t) const
{
    return false;
}

std::int32_t SqlCDataTypeUtilities::GetCustomMetadataFieldType(std::int16_t) const
{
    return ATTRIBUTE_TYPE_UINT32;
}

bool SqlCDataTypeUtilities::IsTimeType(std::int16_t cType) const
{
    return (SQL_C_TIME == cType) || (SQL_C_TIMESTAMP == cType) || (SQL_C_TYPE_TIME == cType) ||
           (SQL_C_TYPE_TIMESTAMP == cType);
}

bool SqlCDataTypeUtilities::RequiresPrecision(std::int16_t cType) const
{
    switch (cType)
    {
        case SQL_C_UTINYINT:
        case SQL_C_UBIGINT:
        case SQL_C_STINYINT:
        case SQL_C_SBIGINT:
        case SQL_C_ULONG:
        case SQL_C_USHORT:
        case SQL_C_SLONG:
        case SQL_C_SSHORT:
        case SQL_C_WCHAR:
        case SQL_C_TINYINT:
        case SQL_C_BINARY:
        case SQL_C_CHAR:
        case SQL_C_LONG:
        case SQL_C_SHORT:
        case SQL_C_DATE:
        case SQL_C_TYPE_DATE:
        case SQL_C_DEFAULT: return false;
        default: return true;
    }
}

const SqlCDataTypeUtilities& SqlCDataTypeUtilities::GetProcessWide()
{
    static const SqlCDataTypeUtilities s_fallback;
    return s_fallback;
}

} // namespace Support
} // namespace Kelvra
