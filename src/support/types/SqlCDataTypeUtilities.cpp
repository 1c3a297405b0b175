/*
 * Classifies ODBC C type codes by direct comparison, names them and tells which need a precision.
 * The predicates are virtual, and IsDatetimeType calls IsTimeType, so overriding the latter
 * changes both answers. SqlCTypeMetadataFactory asks the instance from GetProcessWide whether a
 * custom code is supported and whether new metadata requires a precision.
 */
#include "support/types/SqlCDataTypeUtilities.h"

#include "support/threads/SingletonWrapperT.h"
#include "support/types/OdbcTypeCodes.h"

#include <string>

namespace Kelvra {
namespace Support {

namespace {

} // namespace

// Defaulted here and not in the class, the constructor counts as user-provided, which satisfies
// the rule for const objects declared without an initializer, as s_fallback is.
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

// The older SQL_C_TIME and SQL_C_TIMESTAMP codes are accepted through IsTimeType, as is
// SQL_C_TYPE_TIMESTAMP.
bool SqlCDataTypeUtilities::IsDatetimeType(std::int16_t cType) const
{
    return (SQL_C_TYPE_DATE == cType) || (SQL_C_TYPE_TIME == cType) || IsTimeType(cType);
}

// ODBC gives the unsuffixed codes, such as SQL_C_LONG, numbers different from those of the signed
// ones, such as SQL_C_SLONG, so both forms need a case. SQL_C_BIT is not counted as an integer.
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

// The range test works because ODBC numbers its interval codes without gaps, from 101 for
// SQL_C_INTERVAL_YEAR to 113 for SQL_C_INTERVAL_MINUTE_TO_SECOND.
bool SqlCDataTypeUtilities::IsIntervalType(std::int16_t cType) const
{
    return (SQL_C_INTERVAL_YEAR <= cType) && (cType <= SQL_C_INTERVAL_MINUTE_TO_SECOND);
}

// The metadata factory asks this only for codes from 16384 upward. Answering true sends the code
// to CreateNewCustomSqlCTypeMetadata, whose base version raises, so a driver that claims a code
// needs a factory that can build it.
bool SqlCDataTypeUtilities::IsSupportedCustomType(std::int16_t) const
{
    return false;
}

bool SqlCDataTypeUtilities::IsSupportedCustomMetadataField(std::int16_t, std::int16_t) const
{
    return false;
}

AttributeType SqlCDataTypeUtilities::GetCustomMetadataFieldType(std::int16_t) const
{
    return ATTR_UINT32;
}

// Timestamps count as time types because they carry a time of day. Both the ODBC 2 and the ODBC 3
// codes are listed; plain dates are left out.
bool SqlCDataTypeUtilities::IsTimeType(std::int16_t cType) const
{
    return (SQL_C_TIME == cType) || (SQL_C_TIMESTAMP == cType) || (SQL_C_TYPE_TIME == cType) ||
           (SQL_C_TYPE_TIMESTAMP == cType);
}

// SQL_C_GUID and SQL_C_DEFAULT have no case, so they come back as "-11" and "99". Case values must
// be distinct, so an ODBC alias with the number of a listed code, such as SQL_C_VARBOOKMARK for
// SQL_C_BINARY, cannot be added.
kelvra_wstring SqlCDataTypeUtilities::GetStringForCType(std::int16_t cType) const
{
    switch (cType)
    {
        case SQL_C_CHAR: return kelvra_wstring("SQL_C_CHAR");
        case SQL_C_NUMERIC: return kelvra_wstring("SQL_C_NUMERIC");
        case SQL_C_LONG: return kelvra_wstring("SQL_C_LONG");
        case SQL_C_SHORT: return kelvra_wstring("SQL_C_SHORT");
        case SQL_C_FLOAT: return kelvra_wstring("SQL_C_FLOAT");
        case SQL_C_DOUBLE: return kelvra_wstring("SQL_C_DOUBLE");
        case SQL_C_DATE: return kelvra_wstring("SQL_C_DATE");
        case SQL_C_TIME: return kelvra_wstring("SQL_C_TIME");
        case SQL_C_TIMESTAMP: return kelvra_wstring("SQL_C_TIMESTAMP");
        case SQL_C_TYPE_DATE: return kelvra_wstring("SQL_C_TYPE_DATE");
        case SQL_C_TYPE_TIME: return kelvra_wstring("SQL_C_TYPE_TIME");
        case SQL_C_TYPE_TIMESTAMP: return kelvra_wstring("SQL_C_TYPE_TIMESTAMP");
        case SQL_C_INTERVAL_YEAR: return kelvra_wstring("SQL_C_INTERVAL_YEAR");
        case SQL_C_INTERVAL_MONTH: return kelvra_wstring("SQL_C_INTERVAL_MONTH");
        case SQL_C_INTERVAL_DAY: return kelvra_wstring("SQL_C_INTERVAL_DAY");
        case SQL_C_INTERVAL_HOUR: return kelvra_wstring("SQL_C_INTERVAL_HOUR");
        case SQL_C_INTERVAL_MINUTE: return kelvra_wstring("SQL_C_INTERVAL_MINUTE");
        case SQL_C_INTERVAL_SECOND: return kelvra_wstring("SQL_C_INTERVAL_SECOND");
        case SQL_C_INTERVAL_YEAR_TO_MONTH: return kelvra_wstring("SQL_C_INTERVAL_YEAR_TO_MONTH");
        case SQL_C_INTERVAL_DAY_TO_HOUR: return kelvra_wstring("SQL_C_INTERVAL_DAY_TO_HOUR");
        case SQL_C_INTERVAL_DAY_TO_MINUTE: return kelvra_wstring("SQL_C_INTERVAL_DAY_TO_MINUTE");
        case SQL_C_INTERVAL_DAY_TO_SECOND: return kelvra_wstring("SQL_C_INTERVAL_DAY_TO_SECOND");
        case SQL_C_INTERVAL_HOUR_TO_MINUTE: return kelvra_wstring("SQL_C_INTERVAL_HOUR_TO_MINUTE");
        case SQL_C_INTERVAL_HOUR_TO_SECOND: return kelvra_wstring("SQL_C_INTERVAL_HOUR_TO_SECOND");
        case SQL_C_INTERVAL_MINUTE_TO_SECOND: return kelvra_wstring("SQL_C_INTERVAL_MINUTE_TO_SECOND");
        case SQL_C_UTINYINT: return kelvra_wstring("SQL_C_UTINYINT");
        case SQL_C_UBIGINT: return kelvra_wstring("SQL_C_UBIGINT");
        case SQL_C_STINYINT: return kelvra_wstring("SQL_C_STINYINT");
        case SQL_C_SBIGINT: return kelvra_wstring("SQL_C_SBIGINT");
        case SQL_C_ULONG: return kelvra_wstring("SQL_C_ULONG");
        case SQL_C_USHORT: return kelvra_wstring("SQL_C_USHORT");
        case SQL_C_SLONG: return kelvra_wstring("SQL_C_SLONG");
        case SQL_C_SSHORT: return kelvra_wstring("SQL_C_SSHORT");
        case SQL_C_WCHAR: return kelvra_wstring("SQL_C_WCHAR");
        case SQL_C_BIT: return kelvra_wstring("SQL_C_BIT");
        case SQL_C_TINYINT: return kelvra_wstring("SQL_C_TINYINT");
        case SQL_C_BINARY: return kelvra_wstring("SQL_C_BINARY");
        default: return kelvra_wstring(std::to_string(cType));
    }
}

// Lists the codes that need no precision; everything else answers true, including numeric, float,
// double, time, timestamp and interval codes as well as codes unknown to this class. A new code
// that carries no precision must therefore be added to the list. The factory hands the answer to
// the SqlCTypeMetadata constructor, and a later reset to defaults does not change it.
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
    // Until the start-up sequence installs the driver's instance, the base rules serve.
    static const SqlCDataTypeUtilities s_fallback;
    // Read on every call, so an instance installed later is picked up by the next call. A
    // reference obtained earlier keeps pointing at the fallback.
    const SqlCDataTypeUtilities* installed = SingletonWrapperT<SqlCDataTypeUtilities>::s_instance;
    return (nullptr != installed) ? *installed : s_fallback;
}

} // namespace Support
} // namespace Kelvra
