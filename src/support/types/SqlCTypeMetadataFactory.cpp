/*
 * Builds metadata for a C type code and fills it with that type's defaults from two constant
 * tables, one for interval codes and one for the other ODBC codes. Creation first sends supported
 * custom codes to a separate method; otherwise it allocates the object and passes it to
 * ResetTypeDefaults, which SqlCData also calls to reuse metadata it already has. Within a reset
 * the custom hook comes first, then the interval table, then the general one, and a code found
 * nowhere raises.
 */
#include "support/types/SqlCTypeMetadataFactory.h"

#include "support/exceptions/InvalidArgumentException.h"
#include "support/exceptions/InvalidOperationException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/exceptions/SupportError.h"
#include "support/text/kelvra_wstring.h"
#include "support/types/OdbcTypeCodes.h"
#include "support/types/SqlCDataTypeUtilities.h"

#include <string>
#include <vector>

namespace Kelvra {
namespace Support {

namespace {

// The fixed capacities below are the sizes of the ODBC structures the application
// binds; they must match the driver manager's own layouts.
constexpr std::int64_t NUMERIC_STRUCT_SIZE = 19;
constexpr std::int64_t DATE_STRUCT_SIZE = 6;
constexpr std::int64_t TIME_STRUCT_SIZE = 6;
constexpr std::int64_t TIMESTAMP_STRUCT_SIZE = 16;
constexpr std::int64_t INTERVAL_STRUCT_SIZE = 28;
constexpr std::int64_t GUID_STRUCT_SIZE = 16;

// A header with another layout or packing stops the build here. The timestamp's 16 bytes are six
// 2-byte fields plus a 4-byte fraction; the interval's 28 are a 4-byte type, a 2-byte sign with 2
// bytes of padding, and five 4-byte numbers.
static_assert(sizeof(SQL_NUMERIC_STRUCT) == NUMERIC_STRUCT_SIZE, "SQL_NUMERIC_STRUCT layout");
static_assert(sizeof(SQL_DATE_STRUCT) == DATE_STRUCT_SIZE, "SQL_DATE_STRUCT layout");
static_assert(sizeof(SQL_TIME_STRUCT) == TIME_STRUCT_SIZE, "SQL_TIME_STRUCT layout");
static_assert(sizeof(SQL_TIMESTAMP_STRUCT) == TIMESTAMP_STRUCT_SIZE, "SQL_TIMESTAMP_STRUCT layout");
static_assert(sizeof(SQL_INTERVAL_STRUCT) == INTERVAL_STRUCT_SIZE, "SQL_INTERVAL_STRUCT layout");
static_assert(sizeof(SQLGUID) == GUID_STRUCT_SIZE, "SQLGUID layout");

// Each flag has a bit of its own so that a table row can combine them: C_DATETIME | C_TIME is 64 +
// 128 = 192. ApplyFlags turns the bits into the metadata's separate booleans.
enum CFlag : unsigned
{
    C_NONE = 0,
    C_CHARACTER = 1u << 0,
    C_WIDE = 1u << 1,
    C_BINARY = 1u << 2,
    C_EXACT = 1u << 3,
    C_INTEGER = 1u << 4,
    C_APPROXIMATE = 1u << 5,
    C_DATETIME = 1u << 6,
    C_TIME = 1u << 7,
    C_INTERVAL = 1u << 8
};

// One row of defaults, copied field by field into the metadata by ResetTypeDefaults. The braces in
// the table rely on this member order.
struct CDefaultRow
{
    std::int16_t code;
    // Codes with the same meaning share a number: SQL_C_LONG and SQL_C_SLONG both map to
    // TDW_SQL_C_SLONG, while the metadata still reports the code it was made with.
    TDWType number;
    // Chooses between SetFixedCapacity and SetVariableCapacity, and so decides what
    // HasFixedCapacity() returns.
    bool fixed;
    std::int64_t capacity;
    std::int16_t precision;
    std::int16_t scale;
    std::uint64_t length;
    // The base in which the precision counts digits: 10 for SQL_C_NUMERIC with 38 decimal digits,
    // 2 for SQL_C_DOUBLE with 53 bits, and 0 where no radix applies.
    std::int32_t radix;
    unsigned flags;
};

// Searched from the top, with the first match winning, so a second row for the same code would
// have no effect. Interval codes have no rows because ResetTypeDefaults handles them before it
// gets here.
const CDefaultRow C_DEFAULT_ROWS[] = {
    {SQL_C_CHAR, TDW_SQL_C_CHAR, false, 0, 1, 0, 1, 0, C_CHARACTER},
    {SQL_C_WCHAR, TDW_SQL_C_WCHAR, false, 0, 0, 0, 0, 0, C_WIDE},
    {SQL_C_BINARY, TDW_SQL_C_BINARY, false, 0, 1, 0, 1, 0, C_BINARY},
    {SQL_C_BIT, TDW_SQL_C_BIT, true, 1, 0, 0, 0, 0, C_NONE},
    {SQL_C_NUMERIC, TDW_SQL_C_NUMERIC, true, NUMERIC_STRUCT_SIZE, 38, 0, 38, 10, C_EXACT},
    // SQL_C_TINYINT is signed, as ODBC defines it.
    {SQL_C_STINYINT, TDW_SQL_C_STINYINT, true, 1, 0, 0, 0, 0, C_INTEGER},
    {SQL_C_TINYINT, TDW_SQL_C_STINYINT, true, 1, 0, 0, 0, 0, C_INTEGER},
    {SQL_C_UTINYINT, TDW_SQL_C_UTINYINT, true, 1, 0, 0, 0, 0, C_INTEGER},
    {SQL_C_SBIGINT, TDW_SQL_C_SBIGINT, true, 8, 0, 0, 0, 0, C_INTEGER},
    {SQL_C_UBIGINT, TDW_SQL_C_UBIGINT, true, 8, 0, 0, 0, 0, C_INTEGER},
    {SQL_C_SSHORT, TDW_SQL_C_SSHORT, true, 2, 0, 0, 0, 0, C_INTEGER},
    {SQL_C_SHORT, TDW_SQL_C_SSHORT, true, 2, 0, 0, 0, 0, C_INTEGER},
    {SQL_C_USHORT, TDW_SQL_C_USHORT, true, 2, 0, 0, 0, 0, C_INTEGER},
    {SQL_C_SLONG, TDW_SQL_C_SLONG, true, 4, 0, 0, 0, 0, C_INTEGER},
    {SQL_C_LONG, TDW_SQL_C_SLONG, true, 4, 0, 0, 0, 0, C_INTEGER},
    {SQL_C_ULONG, TDW_SQL_C_ULONG, true, 4, 0, 0, 0, 0, C_INTEGER},
    {SQL_C_FLOAT, TDW_SQL_C_FLOAT, true, 4, 24, 0, 24, 2, C_APPROXIMATE},
    {SQL_C_DOUBLE, TDW_SQL_C_DOUBLE, true, 8, 53, 0, 53, 2, C_APPROXIMATE},
    {SQL_C_DATE, TDW_SQL_C_TYPE_DATE, true, DATE_STRUCT_SIZE, 0, 0, 0, 0, C_DATETIME},
    {SQL_C_TYPE_DATE, TDW_SQL_C_TYPE_DATE, true, DATE_STRUCT_SIZE, 0, 0, 0, 0, C_DATETIME},
    {SQL_C_TIME, TDW_SQL_C_TYPE_TIME, true, TIME_STRUCT_SIZE, 0, 0, 0, 0, C_DATETIME | C_TIME},
    {SQL_C_TYPE_TIME, TDW_SQL_C_TYPE_TIME, true, TIME_STRUCT_SIZE, 0, 0, 0, 0, C_DATETIME | C_TIME},
    {SQL_C_TIMESTAMP, TDW_SQL_C_TYPE_TIMESTAMP, true, TIMESTAMP_STRUCT_SIZE, 6, 6, 0, 0,
     C_DATETIME | C_TIME},
    {SQL_C_TYPE_TIMESTAMP, TDW_SQL_C_TYPE_TIMESTAMP, true, TIMESTAMP_STRUCT_SIZE, 6, 6, 0, 0,
     C_DATETIME | C_TIME},
    // A GUID buffer holds a whole SQLGUID; its converters never read the capacity.
    {SQL_C_GUID, TDW_SQL_C_GUID, false, GUID_STRUCT_SIZE, 16, 0, 16, 0, C_NONE},
    {SQL_C_DEFAULT, TDW_SQL_C_DEFAULT, false, 0, 0, 0, 0, 0, C_NONE},
};

struct IntervalNumber
{
    std::int16_t code;
    TDWType number;
    // True for the intervals whose last field is seconds; these get a fractional precision of 6
    // instead of 0.
    bool hasSeconds;
};

// Holds all 13 ODBC interval codes. One left out would fail both lookups in ResetTypeDefaults and
// raise.
const IntervalNumber C_INTERVAL_NUMBERS[] = {
    {SQL_C_INTERVAL_YEAR, TDW_SQL_C_INTERVAL_YEAR, false},
    {SQL_C_INTERVAL_MONTH, TDW_SQL_C_INTERVAL_MONTH, false},
    {SQL_C_INTERVAL_DAY, TDW_SQL_C_INTERVAL_DAY, false},
    {SQL_C_INTERVAL_HOUR, TDW_SQL_C_INTERVAL_HOUR, false},
    {SQL_C_INTERVAL_MINUTE, TDW_SQL_C_INTERVAL_MINUTE, false},
    {SQL_C_INTERVAL_SECOND, TDW_SQL_C_INTERVAL_SECOND, true},
    {SQL_C_INTERVAL_YEAR_TO_MONTH, TDW_SQL_C_INTERVAL_YEAR_TO_MONTH, false},
    {SQL_C_INTERVAL_DAY_TO_HOUR, TDW_SQL_C_INTERVAL_DAY_TO_HOUR, false},
    {SQL_C_INTERVAL_DAY_TO_MINUTE, TDW_SQL_C_INTERVAL_DAY_TO_MINUTE, false},
    {SQL_C_INTERVAL_DAY_TO_SECOND, TDW_SQL_C_INTERVAL_DAY_TO_SECOND, true},
    {SQL_C_INTERVAL_HOUR_TO_MINUTE, TDW_SQL_C_INTERVAL_HOUR_TO_MINUTE, false},
    {SQL_C_INTERVAL_HOUR_TO_SECOND, TDW_SQL_C_INTERVAL_HOUR_TO_SECOND, true},
    {SQL_C_INTERVAL_MINUTE_TO_SECOND, TDW_SQL_C_INTERVAL_MINUTE_TO_SECOND, true},
};

// Also serves as the test for an interval code, since null means the code is not in the table. The
// pointer refers to a constant table entry and needs no release.
const IntervalNumber* FindInterval(std::int16_t cType)
{
    for (const IntervalNumber& interval : C_INTERVAL_NUMBERS)
    {
        if (interval.code == cType)
        {
            return &interval;
        }
    }
    return nullptr;
}

// The file and line come in as arguments so that the message names the place of the throw and not
// this helper.
std::vector<kelvra_wstring> PlaceParams(const char* what, const char* file, int line)
{
    return {kelvra_wstring(what), kelvra_wstring(SupportError::SourceFileName(file)),
            kelvra_wstring(std::to_string(line))};
}

// Writes all nine booleans, false ones included, so that no flag from an earlier state survives.
void ApplyFlags(SqlCTypeMetadata& metadata, unsigned flags)
{
    metadata.SetIsCharacterType(0 != (flags & C_CHARACTER));
    metadata.SetIsWideCharacterType(0 != (flags & C_WIDE));
    metadata.SetIsBinaryType(0 != (flags & C_BINARY));
    metadata.SetIsExactNumericType(0 != (flags & C_EXACT));
    metadata.SetIsIntegerType(0 != (flags & C_INTEGER));
    metadata.SetIsApproximateNumericType(0 != (flags & C_APPROXIMATE));
    metadata.SetIsDatetimeType(0 != (flags & C_DATETIME));
    metadata.SetIsTimeType(0 != (flags & C_TIME));
    metadata.SetIsIntervalType(0 != (flags & C_INTERVAL));
}

} // namespace

SqlCTypeMetadataFactory::SqlCTypeMetadataFactory() : SqlCTypeMetadataFactory(nullptr)
{
}

SqlCTypeMetadataFactory::SqlCTypeMetadataFactory(SqlCDataTypeUtilities* utilities)
    : m_cCharEncoding(kelvra_wstring::s_appCharEncoding), m_utilities(utilities)
{
}

SqlCTypeMetadataFactory::~SqlCTypeMetadataFactory() = default;

AutoPtr<SqlCTypeMetadata> SqlCTypeMetadataFactory::CreateNewSqlCTypeMetadata(std::int16_t cType)
{
    const SqlCDataTypeUtilities& processUtilities = SqlCDataTypeUtilities::GetProcessWide();
    // The range test comes first, so the utilities are not asked about ODBC's own codes. A code
    // from 16384 upward that they decline goes on like a standard one and raises in
    // ResetTypeDefaults unless the custom hook there accepts it.
    if ((cType >= ODBC_FIRST_CUSTOM_C_TYPE) && processUtilities.IsSupportedCustomType(cType))
    {
        return CreateNewCustomSqlCTypeMetadata(cType);
    }
    // The AutoPtr owns the object before the defaults are filled in, so it is freed when
    // ResetTypeDefaults raises for an unknown code.
    AutoPtr<SqlCTypeMetadata> metadata(
        new SqlCTypeMetadata(cType, processUtilities.RequiresPrecision(cType)));
    ResetTypeDefaults(metadata.Get());
    return metadata;
}

// Expects a non-null pointer and keeps the object's C type, from which the defaults are chosen.
// For SQL_C_TYPE_TIMESTAMP it stores a fixed capacity of 16, precision 6, scale 6, length 0, radix
// 0 and the datetime and time flags.
void SqlCTypeMetadataFactory::ResetTypeDefaults(SqlCTypeMetadata* metadata)
{
    metadata->ClearTypeFlags();
    // A hook that returns true ends the reset here, so it must itself set the encoding, type
    // number, capacity and flags it needs; only the type flags have been cleared for it.
    if (ResetCustomTypeDefaults(metadata))
    {
        return;
    }

    const std::int16_t cType = metadata->GetSqlCType();
    // SQL_C_CHAR alone gets the factory's character encoding; the other codes, SQL_C_WCHAR
    // included, get the driver manager's.
    metadata->SetEncoding((SQL_C_CHAR == cType) ? m_cCharEncoding : kelvra_wstring::s_driverManagerEncoding);

    const IntervalNumber* interval = FindInterval(cType);
    if (nullptr != interval)
    {
        if (interval->hasSeconds)
        {
            SetupIntervalSecondsMetadata(metadata);
        }
        else
        {
            SetupIntervalMetadata(metadata);
        }
        return;
    }

    for (const CDefaultRow& row : C_DEFAULT_ROWS)
    {
        if (row.code == cType)
        {
            metadata->SetTDWType(row.number);
            if (row.fixed)
            {
                metadata->SetFixedCapacity(row.capacity);
            }
            else
            {
                // Stores the number but clears the fixed-size mark: for SQL_C_GUID the capacity
                // reads 16 while HasFixedCapacity() is false.
                metadata->SetVariableCapacity(row.capacity);
            }
            metadata->SetPrecision(row.precision);
            metadata->SetScale(row.scale);
            metadata->SetLengthOrIntervalPrecision(row.length);
            metadata->SetNumPrecRadix(row.radix);
            ApplyFlags(*metadata, row.flags);
            return;
        }
    }

    // No table knows the code. By now the type flags are cleared and the encoding is set, while
    // the remaining fields keep their previous values.
    std::vector<kelvra_wstring> msgParams = PlaceParams("io_typeMetadata", __FILE__, __LINE__);
    KLTHROW(InvalidArgumentException(SupportError(KL_ERR_INVALID_ARG_PARAM), msgParams));
}

// Looks the interval up again because it receives only the metadata. For a code outside the
// interval table the type number stays as it was, but the other interval defaults are still
// applied.
void SqlCTypeMetadataFactory::SetupIntervalMetadata(SqlCTypeMetadata* metadata)
{
    const IntervalNumber* interval = FindInterval(metadata->GetSqlCType());
    if (nullptr != interval)
    {
        metadata->SetTDWType(interval->number);
    }
    metadata->SetFixedCapacity(INTERVAL_STRUCT_SIZE);
    metadata->SetPrecision(0);
    metadata->SetScale(0);
    // For intervals this field holds the precision of the leading field, and 2 digits is ODBC's
    // default for it.
    metadata->SetLengthOrIntervalPrecision(2);
    metadata->SetNumPrecRadix(0);
    ApplyFlags(*metadata, C_INTERVAL);
}

void SqlCTypeMetadataFactory::SetupIntervalSecondsMetadata(SqlCTypeMetadata* metadata)
{
    // Must run before the lines below, because it sets precision and scale to 0 and would wipe out
    // the 6 digits for fractions of a second.
    SetupIntervalMetadata(metadata);
    metadata->SetPrecision(6);
    metadata->SetScale(6);
    metadata->SetEncoding(kelvra_wstring::s_driverManagerEncoding);
}

// Returning false tells ResetTypeDefaults to carry on with the built-in tables.
bool SqlCTypeMetadataFactory::ResetCustomTypeDefaults(SqlCTypeMetadata*)
{
    return false;
}

// CreateNewSqlCTypeMetadata comes here once the process-wide utilities have claimed a custom code.
// This base version cannot build any such type, so it raises whatever the code is.
AutoPtr<SqlCTypeMetadata> SqlCTypeMetadataFactory::CreateNewCustomSqlCTypeMetadata(std::int16_t)
{
    std::vector<kelvra_wstring> msgParams =
        PlaceParams("SqlCTypeMetadataFactory::CreateNewCustomSqlCTypeMetadata", __FILE__, __LINE__);
    KLTHROW(InvalidOperationException(SupportError(KL_ERR_INVALID_OPR), msgParams));
}

} // namespace Support
} // namespace Kelvra
