/*
 * Answers questions about ODBC SQL type codes: which family a code belongs to, its display size,
 * its names, and its counterparts in the driver's own type numbers and in OLE DB. The family tests
 * and conversions are pure functions of their arguments. Names come from one static table, scanned
 * directly to turn a code into a name and copied into a map by the constructor for the opposite
 * direction. Callers normally reach an instance through GetProcessWide, which prefers the one
 * installed at start-up and otherwise uses a base instance.
 */
#include "support/types/SqlDataTypeUtilities.h"

#include "support/threads/SingletonWrapperT.h"
#include "support/types/OdbcTypeCodes.h"
#include "support/types/TypeNameConstants.h"

#include <unicode/unistr.h>

namespace Kelvra {
namespace Support {

namespace {

// Relies on the ODBC interval codes being consecutive, from 101 (YEAR) to 113 (MINUTE_TO_SECOND),
// so one range test covers all thirteen.
bool IsIntervalCode(std::int16_t sqlType)
{
    return (SQL_INTERVAL_YEAR <= sqlType) && (sqlType <= SQL_INTERVAL_MINUTE_TO_SECOND);
}

// OLE DB type codes reported for the ODBC SQL types.
constexpr std::int16_t DBTYPE_I2 = 2;
constexpr std::int16_t DBTYPE_I4 = 3;
constexpr std::int16_t DBTYPE_R4 = 4;
constexpr std::int16_t DBTYPE_R8 = 5;
constexpr std::int16_t DBTYPE_BOOL = 11;
constexpr std::int16_t DBTYPE_DECIMAL = 14;
constexpr std::int16_t DBTYPE_I1 = 16;
constexpr std::int16_t DBTYPE_UI1 = 17;
constexpr std::int16_t DBTYPE_UI2 = 18;
constexpr std::int16_t DBTYPE_UI4 = 19;
constexpr std::int16_t DBTYPE_I8 = 20;
constexpr std::int16_t DBTYPE_UI8 = 21;
constexpr std::int16_t DBTYPE_GUID = 72;
constexpr std::int16_t DBTYPE_BYTES = 128;
constexpr std::int16_t DBTYPE_STR = 129;
constexpr std::int16_t DBTYPE_WSTR = 130;
constexpr std::int16_t DBTYPE_NUMERIC = 131;
constexpr std::int16_t DBTYPE_DBDATE = 133;
constexpr std::int16_t DBTYPE_DBTIME = 134;
constexpr std::int16_t DBTYPE_DBTIMESTAMP = 135;

} // namespace

SqlDataTypeUtilities::SqlDataTypeUtilities()
{
    // The map is filled before the object can be used, and the const lookup only searches it, so
    // no later step has to prepare it.
    InitializeSqlTypeMap();
}

SqlDataTypeUtilities::~SqlDataTypeUtilities() = default;

bool SqlDataTypeUtilities::IsAnyCharacterType(std::int16_t sqlType) const
{
    return IsCharacterType(sqlType) || IsWideCharacterType(sqlType);
}

bool SqlDataTypeUtilities::IsApproximateNumericType(std::int16_t sqlType) const
{
    return (SQL_FLOAT == sqlType) || (SQL_REAL == sqlType) || (SQL_DOUBLE == sqlType);
}

bool SqlDataTypeUtilities::IsBinaryType(std::int16_t sqlType) const
{
    return (SQL_LONGVARBINARY == sqlType) || (SQL_VARBINARY == sqlType) || (SQL_BINARY == sqlType);
}

bool SqlDataTypeUtilities::IsCharacterType(std::int16_t sqlType) const
{
    return (SQL_LONGVARCHAR == sqlType) || (SQL_CHAR == sqlType) || (SQL_VARCHAR == sqlType);
}

bool SqlDataTypeUtilities::IsCharacterOrBinaryType(std::int16_t sqlType) const
{
    return IsBinaryType(sqlType) || IsCharacterType(sqlType) || IsWideCharacterType(sqlType);
}

// Dates are accepted under both the ODBC 2 code (SQL_DATE, 9) and the ODBC 3 code (SQL_TYPE_DATE,
// 91); IsTimeType does the same for times and timestamps.
bool SqlDataTypeUtilities::IsDatetimeType(std::int16_t sqlType) const
{
    return (SQL_DATE == sqlType) || (SQL_TYPE_DATE == sqlType) || IsTimeType(sqlType);
}

bool SqlDataTypeUtilities::IsExactNumericType(std::int16_t sqlType) const
{
    return (SQL_NUMERIC == sqlType) || (SQL_DECIMAL == sqlType);
}

bool SqlDataTypeUtilities::IsIntegerType(std::int16_t sqlType) const
{
    return (SQL_TINYINT == sqlType) || (SQL_BIGINT == sqlType) || (SQL_INTEGER == sqlType) ||
           (SQL_SMALLINT == sqlType);
}

bool SqlDataTypeUtilities::IsIntervalType(std::int16_t sqlType) const
{
    return IsIntervalCode(sqlType);
}

// This group cuts across the others: a long type is also reported as character, wide-character or
// binary by the matching test.
bool SqlDataTypeUtilities::IsLOBType(std::int16_t sqlType) const
{
    return (SQL_WLONGVARCHAR == sqlType) || (SQL_LONGVARBINARY == sqlType) ||
           (SQL_LONGVARCHAR == sqlType);
}

bool SqlDataTypeUtilities::IsNumericType(std::int16_t sqlType) const
{
    return IsApproximateNumericType(sqlType) || IsExactNumericType(sqlType) ||
           IsIntegerType(sqlType);
}

// Declines all codes. IsSupportedType asks this last, so it is reached only for codes that the
// standard families have rejected.
bool SqlDataTypeUtilities::IsSupportedCustomType(std::int16_t) const
{
    return false;
}

bool SqlDataTypeUtilities::IsSupportedType(std::int16_t sqlType) const
{
    return IsCharacterOrBinaryType(sqlType) || IsNumericType(sqlType) ||
           IsDatetimeType(sqlType) || IsIntervalType(sqlType) || IsGUIDType(sqlType) ||
           IsSupportedCustomType(sqlType);
}

// Covers types with a time-of-day part, which is why timestamps count here while plain dates do
// not.
bool SqlDataTypeUtilities::IsTimeType(std::int16_t sqlType) const
{
    return (SQL_TIME == sqlType) || (SQL_TIMESTAMP == sqlType) || (SQL_TYPE_TIME == sqlType) ||
           (SQL_TYPE_TIMESTAMP == sqlType);
}

bool SqlDataTypeUtilities::IsGUIDType(std::int16_t sqlType) const
{
    return SQL_GUID == sqlType;
}

bool SqlDataTypeUtilities::IsWideCharacterType(std::int16_t sqlType) const
{
    return (SQL_WLONGVARCHAR == sqlType) || (SQL_WVARCHAR == sqlType) || (SQL_WCHAR == sqlType);
}

bool SqlDataTypeUtilities::IsSupportedCustomMetadataField(std::int16_t, std::int16_t) const
{
    return false;
}

AttributeType SqlDataTypeUtilities::GetCustomMetadataFieldType(std::int16_t) const
{
    return ATTR_UINT32;
}

// Sizes are counted in digits or display characters, and 0 means that the type has no fixed size
// in this table, as with character and binary types, whose size depends on the column. The sign
// matters only for BIGINT: the largest signed value, 9223372036854775807, has 19 digits, and the
// largest unsigned one, 18446744073709551615, has 20.
std::uint32_t SqlDataTypeUtilities::GetColumnSizeForSqlType(std::int16_t sqlType, bool isUnsigned) const
{
    switch (sqlType)
    {
        case SQL_INTEGER: return 10;
        case SQL_SMALLINT: return 5;
        case SQL_REAL: return 7;
        case SQL_DOUBLE: return 15;
        case SQL_DATE:
        case SQL_TYPE_DATE: return 10;
        case SQL_INTERVAL_YEAR:
        case SQL_INTERVAL_MONTH:
        case SQL_INTERVAL_DAY:
        case SQL_INTERVAL_HOUR:
        case SQL_INTERVAL_MINUTE: return 2;
        // Intervals ending in seconds leave room for a point and six fraction digits: 2 + 1 + 6 =
        // 9 here. DAY_TO_SECOND, written as "dd hh:mm:ss.ffffff", takes 11 + 7 = 18 in the same
        // way, while HOUR_TO_SECOND takes 8 + 7 = 15.
        case SQL_INTERVAL_SECOND: return 9;
        case SQL_INTERVAL_YEAR_TO_MONTH:
        case SQL_INTERVAL_DAY_TO_HOUR: return 5;
        case SQL_INTERVAL_DAY_TO_MINUTE: return 8;
        case SQL_INTERVAL_DAY_TO_SECOND: return 18;
        case SQL_INTERVAL_HOUR_TO_MINUTE: return 5;
        case SQL_INTERVAL_HOUR_TO_SECOND: return 15;
        case SQL_INTERVAL_MINUTE_TO_SECOND: return 12;
        // A GUID in text form has 32 hexadecimal digits and 4 hyphens.
        case SQL_GUID: return 36;
        case SQL_BIT: return 1;
        case SQL_TINYINT: return 3;
        case SQL_BIGINT: return isUnsigned ? 20 : 19;
        default: return 0;
    }
}

// The sign flag selects between two type numbers for the four integer types and is ignored for the
// rest. The ODBC 2 and ODBC 3 date and time codes merge into one number, so the original code
// cannot be recovered from the result. An unknown code gives TDW_SQL_NOTYPE instead of an error;
// SqlDataFactory has no built-in holder for that number and raises if its hook declines it.
TDWType SqlDataTypeUtilities::GetTDWTypeForSQLType(std::int16_t sqlType, bool isSigned) const
{
    switch (sqlType)
    {
        case SQL_CHAR: return TDW_SQL_CHAR;
        case SQL_VARCHAR: return TDW_SQL_VARCHAR;
        case SQL_LONGVARCHAR: return TDW_SQL_LONGVARCHAR;
        case SQL_WCHAR: return TDW_SQL_WCHAR;
        case SQL_WVARCHAR: return TDW_SQL_WVARCHAR;
        case SQL_WLONGVARCHAR: return TDW_SQL_WLONGVARCHAR;
        case SQL_BIT: return TDW_SQL_BIT;
        case SQL_BINARY: return TDW_SQL_BINARY;
        case SQL_VARBINARY: return TDW_SQL_VARBINARY;
        case SQL_LONGVARBINARY: return TDW_SQL_LONGVARBINARY;
        case SQL_NUMERIC: return TDW_SQL_NUMERIC;
        case SQL_DECIMAL: return TDW_SQL_DECIMAL;
        case SQL_TINYINT: return isSigned ? TDW_SQL_STINYINT : TDW_SQL_UTINYINT;
        case SQL_SMALLINT: return isSigned ? TDW_SQL_SSMALLINT : TDW_SQL_USMALLINT;
        case SQL_INTEGER: return isSigned ? TDW_SQL_SINTEGER : TDW_SQL_UINTEGER;
        case SQL_BIGINT: return isSigned ? TDW_SQL_SBIGINT : TDW_SQL_UBIGINT;
        case SQL_REAL: return TDW_SQL_REAL;
        case SQL_FLOAT: return TDW_SQL_FLOAT;
        case SQL_DOUBLE: return TDW_SQL_DOUBLE;
        case SQL_DATE:
        case SQL_TYPE_DATE: return TDW_SQL_TYPE_DATE;
        case SQL_TIME:
        case SQL_TYPE_TIME: return TDW_SQL_TYPE_TIME;
        case SQL_TIMESTAMP:
        case SQL_TYPE_TIMESTAMP: return TDW_SQL_TYPE_TIMESTAMP;
        case SQL_INTERVAL_DAY: return TDW_SQL_INTERVAL_DAY;
        case SQL_INTERVAL_DAY_TO_HOUR: return TDW_SQL_INTERVAL_DAY_TO_HOUR;
        case SQL_INTERVAL_DAY_TO_MINUTE: return TDW_SQL_INTERVAL_DAY_TO_MINUTE;
        case SQL_INTERVAL_DAY_TO_SECOND: return TDW_SQL_INTERVAL_DAY_TO_SECOND;
        case SQL_INTERVAL_HOUR: return TDW_SQL_INTERVAL_HOUR;
        case SQL_INTERVAL_HOUR_TO_MINUTE: return TDW_SQL_INTERVAL_HOUR_TO_MINUTE;
        case SQL_INTERVAL_HOUR_TO_SECOND: return TDW_SQL_INTERVAL_HOUR_TO_SECOND;
        case SQL_INTERVAL_MINUTE: return TDW_SQL_INTERVAL_MINUTE;
        case SQL_INTERVAL_MINUTE_TO_SECOND: return TDW_SQL_INTERVAL_MINUTE_TO_SECOND;
        case SQL_INTERVAL_MONTH: return TDW_SQL_INTERVAL_MONTH;
        case SQL_INTERVAL_SECOND: return TDW_SQL_INTERVAL_SECOND;
        case SQL_INTERVAL_YEAR: return TDW_SQL_INTERVAL_YEAR;
        case SQL_INTERVAL_YEAR_TO_MONTH: return TDW_SQL_INTERVAL_YEAR_TO_MONTH;
        case SQL_GUID: return TDW_SQL_GUID;
        default: return TDW_SQL_NOTYPE;
    }
}

// Returns 0 when there is no counterpart. As in GetTDWTypeForSQLType, the sign flag affects only
// the four integer types.
std::int16_t SqlDataTypeUtilities::GetDBTYPEForSQLType(std::int16_t sqlType, bool isSigned) const
{
    switch (sqlType)
    {
        case SQL_CHAR:
        case SQL_VARCHAR:
        case SQL_LONGVARCHAR:
        // Intervals with several fields, and SECOND with its possible fraction, do not fit one
        // integer and are reported as strings. The other single-field intervals are reported as
        // four-byte integers further down.
        case SQL_INTERVAL_SECOND:
        case SQL_INTERVAL_YEAR_TO_MONTH:
        case SQL_INTERVAL_DAY_TO_HOUR:
        case SQL_INTERVAL_DAY_TO_MINUTE:
        case SQL_INTERVAL_DAY_TO_SECOND:
        case SQL_INTERVAL_HOUR_TO_MINUTE:
        case SQL_INTERVAL_HOUR_TO_SECOND:
        case SQL_INTERVAL_MINUTE_TO_SECOND: return DBTYPE_STR;
        case SQL_NUMERIC: return DBTYPE_NUMERIC;
        case SQL_DECIMAL: return DBTYPE_DECIMAL;
        case SQL_INTEGER: return isSigned ? DBTYPE_I4 : DBTYPE_UI4;
        case SQL_SMALLINT: return isSigned ? DBTYPE_I2 : DBTYPE_UI2;
        case SQL_FLOAT:
        case SQL_REAL: return DBTYPE_R4;
        case SQL_DOUBLE: return DBTYPE_R8;
        case SQL_DATE:
        case SQL_TYPE_DATE: return DBTYPE_DBDATE;
        case SQL_TIME:
        case SQL_TYPE_TIME: return DBTYPE_DBTIME;
        case SQL_TIMESTAMP:
        case SQL_TYPE_TIMESTAMP: return DBTYPE_DBTIMESTAMP;
        case SQL_INTERVAL_YEAR:
        case SQL_INTERVAL_MONTH:
        case SQL_INTERVAL_DAY:
        case SQL_INTERVAL_HOUR:
        case SQL_INTERVAL_MINUTE: return DBTYPE_I4;
        case SQL_GUID: return DBTYPE_GUID;
        case SQL_WLONGVARCHAR:
        case SQL_WVARCHAR:
        case SQL_WCHAR: return DBTYPE_WSTR;
        case SQL_BIT: return DBTYPE_BOOL;
        case SQL_TINYINT: return isSigned ? DBTYPE_I1 : DBTYPE_UI1;
        case SQL_BIGINT: return isSigned ? DBTYPE_I8 : DBTYPE_UI8;
        case SQL_LONGVARBINARY:
        case SQL_VARBINARY:
        case SQL_BINARY: return DBTYPE_BYTES;
        default: return 0;
    }
}

// Maps a concise code to the general type that ODBC descriptors pair with a subcode;
// GetIntervalCodeFromConciseType supplies that subcode. Codes outside the datetime and interval
// families come back unchanged. Pass only concise codes: SQL_INTERVAL has the same value as
// SQL_TIME (10), so feeding a result back in would turn an interval into SQL_DATETIME.
std::int16_t SqlDataTypeUtilities::GetVerboseTypeFromConciseType(std::int16_t sqlType) const
{
    switch (sqlType)
    {
        case SQL_DATE:
        case SQL_TIME:
        case SQL_TIMESTAMP:
        case SQL_TYPE_DATE:
        case SQL_TYPE_TIME:
        case SQL_TYPE_TIMESTAMP: return SQL_DATETIME;
        default: return IsIntervalCode(sqlType) ? static_cast<std::int16_t>(SQL_INTERVAL) : sqlType;
    }
}

// The subcode has meaning only beside the verbose type, because the two families overlap: 1 is
// SQL_CODE_DATE for a datetime but YEAR for an interval. Types without a subcode give 0.
std::int16_t SqlDataTypeUtilities::GetIntervalCodeFromConciseType(std::int16_t sqlType) const
{
    switch (sqlType)
    {
        case SQL_DATE:
        case SQL_TYPE_DATE: return SQL_CODE_DATE;
        case SQL_TIME:
        case SQL_TYPE_TIME: return SQL_CODE_TIME;
        case SQL_TIMESTAMP:
        case SQL_TYPE_TIMESTAMP: return SQL_CODE_TIMESTAMP;
        default:
            // ODBC defines concise interval codes as 100 plus the subcode, so
            // SQL_INTERVAL_DAY_TO_SECOND, 110, gives 10. The range test keeps the result between 1
            // and 13; the cast is needed because the subtraction is done in int.
            return IsIntervalCode(sqlType) ? static_cast<std::int16_t>(sqlType - 100) : 0;
    }
}

namespace {

// Pairs a type name with its code, for lookups in both directions.
struct NamedCode
{
    // Points at the shared name constant instead of copying it, so building the table does not
    // read strings that may not be constructed yet. They must exist by the time a lookup or the
    // map set-up follows the pointer.
    const kelvra_wstring* name;
    std::int16_t code;
};

// Every SQL type name the driver knows, with its code.
const NamedCode NAMED_SQL_CODES[] = {
    {&TN_BIGINT, SQL_BIGINT},
    {&TN_BINARY, SQL_BINARY},
    {&TN_BIT, SQL_BIT},
    {&TN_CHAR, SQL_CHAR},
    {&TN_DATE, SQL_DATE},
    {&TN_DECIMAL, SQL_DECIMAL},
    {&TN_DOUBLE, SQL_DOUBLE},
    {&TN_FLOAT, SQL_FLOAT},
    {&TN_GUID, SQL_GUID},
    {&TN_INTEGER, SQL_INTEGER},
    {&TN_INTERVAL_DAY, SQL_INTERVAL_DAY},
    {&TN_INTERVAL_DAY_TO_HOUR, SQL_INTERVAL_DAY_TO_HOUR},
    {&TN_INTERVAL_DAY_TO_MINUTE, SQL_INTERVAL_DAY_TO_MINUTE},
    {&TN_INTERVAL_DAY_TO_SECOND, SQL_INTERVAL_DAY_TO_SECOND},
    {&TN_INTERVAL_HOUR, SQL_INTERVAL_HOUR},
    {&TN_INTERVAL_HOUR_TO_MINUTE, SQL_INTERVAL_HOUR_TO_MINUTE},
    {&TN_INTERVAL_HOUR_TO_SECOND, SQL_INTERVAL_HOUR_TO_SECOND},
    {&TN_INTERVAL_MINUTE, SQL_INTERVAL_MINUTE},
    {&TN_INTERVAL_MINUTE_TO_SECOND, SQL_INTERVAL_MINUTE_TO_SECOND},
    {&TN_INTERVAL_MONTH, SQL_INTERVAL_MONTH},
    {&TN_INTERVAL_SECOND, SQL_INTERVAL_SECOND},
    {&TN_INTERVAL_YEAR, SQL_INTERVAL_YEAR},
    {&TN_INTERVAL_YEAR_TO_MONTH, SQL_INTERVAL_YEAR_TO_MONTH},
    {&TN_LONGVARBINARY, SQL_LONGVARBINARY},
    {&TN_LONGVARCHAR, SQL_LONGVARCHAR},
    {&TN_NUMERIC, SQL_NUMERIC},
    {&TN_REAL, SQL_REAL},
    {&TN_SMALLINT, SQL_SMALLINT},
    {&TN_TIME, SQL_TIME},
    {&TN_TIMESTAMP, SQL_TIMESTAMP},
    {&TN_TINYINT, SQL_TINYINT},
    {&TN_TYPE_DATE, SQL_TYPE_DATE},
    {&TN_TYPE_TIME, SQL_TYPE_TIME},
    {&TN_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP},
    {&TN_VARBINARY, SQL_VARBINARY},
    {&TN_VARCHAR, SQL_VARCHAR},
    {&TN_WCHAR, SQL_WCHAR},
    {&TN_WLONGVARCHAR, SQL_WLONGVARCHAR},
    {&TN_WVARCHAR, SQL_WVARCHAR},
};

// Catches a row added or dropped by accident; a deliberate change to the table has to update this
// count as well.
static_assert(sizeof(NAMED_SQL_CODES) / sizeof(NAMED_SQL_CODES[0]) == 39, "39 SQL type names");

// Message names of the SQL type numbers 39 to 80, in number order.
const char* const SQL_TYPE_MESSAGE_NAMES[] = {
    "TDW_SQL_CHAR", "TDW_SQL_VARCHAR", "TDW_SQL_LONGVARCHAR", "TDW_SQL_WCHAR",
    "TDW_SQL_WVARCHAR", "TDW_SQL_WLONGVARCHAR", "TDW_SQL_BIT", "TDW_SQL_BINARY",
    "TDW_SQL_VARBINARY", "TDW_SQL_LONGVARBINARY", "TDW_SQL_NUMERIC", "TDW_SQL_DECIMAL",
    "TDW_SQL_STINYINT", "TDW_SQL_UTINYINT", "TDW_SQL_SSMALLINT", "TDW_SQL_USMALLINT",
    "TDW_SQL_SINTEGER", "TDW_SQL_UINTEGER", "TDW_SQL_SBIGINT", "TDW_SQL_UBIGINT",
    "TDW_SQL_REAL", "TDW_SQL_FLOAT", "TDW_SQL_DOUBLE", "TDW_SQL_TYPE_DATE",
    "TDW_SQL_TYPE_TIME", "TDW_SQL_TYPE_TIMESTAMP", "TDW_SQL_INTERVAL_DAY",
    "TDW_SQL_INTERVAL_DAY_TO_HOUR", "TDW_SQL_INTERVAL_DAY_TO_MINUTE",
    "TDW_SQL_INTERVAL_DAY_TO_SECOND", "TDW_SQL_INTERVAL_HOUR", "TDW_SQL_INTERVAL_HOUR_TO_MINUTE",
    "TDW_SQL_INTERVAL_HOUR_TO_SECOND", "TDW_SQL_INTERVAL_MINUTE",
    "TDW_SQL_INTERVAL_MINUTE_TO_SECOND", "TDW_SQL_INTERVAL_MONTH", "TDW_SQL_INTERVAL_SECOND",
    "TDW_SQL_INTERVAL_YEAR", "TDW_SQL_INTERVAL_YEAR_TO_MONTH", "TDW_SQL_GUID",
    "TDW_SQL_NOTYPE", "TDW_SQL_CUSTOM",
};

// GetStringForTDWType indexes this array by type number minus TDW_SQL_CHAR, so there must be 80 -
// 39 + 1 = 42 entries. The check covers the count only: two names in the wrong order would still
// compile and give wrong messages.
static_assert(sizeof(SQL_TYPE_MESSAGE_NAMES) / sizeof(SQL_TYPE_MESSAGE_NAMES[0]) ==
                  TDW_TYPE_COUNT - TDW_SQL_CHAR,
              "one message name per SQL type number");

} // namespace

// Scans the table in order and returns a copy of the first matching name, or TN_UNKNOWN for a code
// that is not listed.
kelvra_wstring SqlDataTypeUtilities::GetStringForSqlType(std::int16_t sqlType) const
{
    for (const NamedCode& named : NAMED_SQL_CODES)
    {
        if (named.code == sqlType)
        {
            return *named.name;
        }
    }
    return TN_UNKNOWN;
}

kelvra_wstring SqlDataTypeUtilities::GetStringForTDWType(TDWType type) const
{
    // The array has no entries below TDW_SQL_CHAR or above TDW_SQL_CUSTOM, so this test must come
    // before the indexing. Numbers outside the range read the same as a genuine TDW_SQL_NOTYPE.
    if ((type < TDW_SQL_CHAR) || (type > TDW_SQL_CUSTOM))
    {
        return kelvra_wstring("TDW_SQL_NOTYPE");
    }
    // For example, TDW_SQL_BIT is 45, and 45 - 39 = 6 selects the seventh name.
    return kelvra_wstring(SQL_TYPE_MESSAGE_NAMES[type - TDW_SQL_CHAR]);
}

// The reverse of GetStringForSqlType for listed names. A null name and an unknown one both give 0,
// which no table row uses as its code, so 0 can be read as "not found".
std::int16_t SqlDataTypeUtilities::GetTypeForSqlTypeString(kelvra_wstring name) const
{
    // This has to come first, because the string behind the name is dereferenced below.
    if (name.IsNull())
    {
        return 0;
    }
    // ICU's trim changes the string in place, so it is applied to a fresh copy, which then
    // replaces the parameter's content. Only white space at the two ends goes; spaces inside a
    // name still count in the lookup.
    icu::UnicodeString* trimmed = new icu::UnicodeString(*name.GetImpl());
    trimmed->trim();
    name.SetImpl(trimmed);
    const auto found = m_sqlTypeMap.find(name);
    return (found == m_sqlTypeMap.end()) ? 0 : found->second;
}

// Called by the constructor. A name listed twice would keep its last code here, whereas the scan
// in GetStringForSqlType stops at the first row with a given code.
void SqlDataTypeUtilities::InitializeSqlTypeMap()
{
    for (const NamedCode& named : NAMED_SQL_CODES)
    {
        m_sqlTypeMap[*named.name] = named.code;
    }
}

// The fallback is built on the first call, and the language makes that construction safe when
// several threads arrive together.
const SqlDataTypeUtilities& SqlDataTypeUtilities::GetProcessWide()
{
    // Until the start-up sequence installs the driver's instance, the base rules serve.
    static const SqlDataTypeUtilities s_fallback;
    // The pointer is read again on each call, so an instance installed later takes effect from the
    // next call. A reference kept from an earlier call still names the fallback and its base
    // rules, so ask again instead of storing the result during start-up.
    const SqlDataTypeUtilities* installed = SingletonWrapperT<SqlDataTypeUtilities>::s_instance;
    return (nullptr != installed) ? *installed : s_fallback;
}

} // namespace Support
} // namespace Kelvra
