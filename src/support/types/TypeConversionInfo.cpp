/*
 * Translates ODBC type codes into a dense internal numbering and back, and answers from those
 * numbers which types are supported, what they are called and which pairs convert. Constant lists
 * are expanded once per object into two lookup arrays indexed by code and a map of default C
 * types; after construction the methods only read them. A conversion question goes from code to
 * type number, then to the converter factory, while codes the arrays do not cover go to the type
 * utilities or the factory's custom-type calls. Collaborators left null are looked up process-wide
 * at the moment of use.
 */
#include "support/types/TypeConversionInfo.h"

#include "support/conversions/SqlConverterFactory.h"

#include "support/types/OdbcTypeCodes.h"
#include "support/types/SqlCDataTypeUtilities.h"
#include "support/exceptions/InvalidArgumentException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/exceptions/SupportError.h"
#include "support/exceptions/SupportException.h"
#include "support/types/SqlCTypeMetadata.h"
#include "support/types/SqlDataTypeUtilities.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/TypeNameConstants.h"

#include <string>
#include <vector>

#include <utility>

namespace Kelvra {
namespace Support {

namespace {

// One row of the code lists below. Several codes may share a type number, so a list cannot simply
// be read backwards; ODBC_CODE_OF_TYPE holds the reverse direction separately.
struct CodeMapping
{
    // Same width as the code parameters of the public methods. The lists use brace initialization,
    // so a constant that does not fit 16 bits fails to compile instead of being truncated.
    std::int16_t code;
    TDWType type;
};

// ODBC SQL codes to type numbers. The plain integer codes resolve to one member of
// their signed/unsigned pair: TINYINT to the unsigned one, the others to the signed.
constexpr CodeMapping SQL_CODE_MAPPINGS[] = {
    {SQL_CHAR, TDW_SQL_CHAR},
    {SQL_VARCHAR, TDW_SQL_VARCHAR},
    {SQL_LONGVARCHAR, TDW_SQL_LONGVARCHAR},
    {SQL_WCHAR, TDW_SQL_WCHAR},
    {SQL_WVARCHAR, TDW_SQL_WVARCHAR},
    {SQL_WLONGVARCHAR, TDW_SQL_WLONGVARCHAR},
    {SQL_BIT, TDW_SQL_BIT},
    {SQL_BINARY, TDW_SQL_BINARY},
    {SQL_VARBINARY, TDW_SQL_VARBINARY},
    {SQL_LONGVARBINARY, TDW_SQL_LONGVARBINARY},
    {SQL_NUMERIC, TDW_SQL_NUMERIC},
    {SQL_DECIMAL, TDW_SQL_DECIMAL},
    {SQL_TINYINT, TDW_SQL_UTINYINT},
    {SQL_SMALLINT, TDW_SQL_SSMALLINT},
    {SQL_INTEGER, TDW_SQL_SINTEGER},
    {SQL_BIGINT, TDW_SQL_SBIGINT},
    {SQL_REAL, TDW_SQL_REAL},
    {SQL_FLOAT, TDW_SQL_FLOAT},
    {SQL_DOUBLE, TDW_SQL_DOUBLE},
    {SQL_GUID, TDW_SQL_GUID},
    {SQL_TYPE_DATE, TDW_SQL_TYPE_DATE},
    {SQL_DATE, TDW_SQL_TYPE_DATE},
    {SQL_TYPE_TIME, TDW_SQL_TYPE_TIME},
    {SQL_TIME, TDW_SQL_TYPE_TIME},
    {SQL_TYPE_TIMESTAMP, TDW_SQL_TYPE_TIMESTAMP},
    {SQL_TIMESTAMP, TDW_SQL_TYPE_TIMESTAMP},
    {SQL_INTERVAL_DAY, TDW_SQL_INTERVAL_DAY},
    {SQL_INTERVAL_DAY_TO_HOUR, TDW_SQL_INTERVAL_DAY_TO_HOUR},
    {SQL_INTERVAL_DAY_TO_MINUTE, TDW_SQL_INTERVAL_DAY_TO_MINUTE},
    {SQL_INTERVAL_DAY_TO_SECOND, TDW_SQL_INTERVAL_DAY_TO_SECOND},
    {SQL_INTERVAL_HOUR, TDW_SQL_INTERVAL_HOUR},
    {SQL_INTERVAL_HOUR_TO_MINUTE, TDW_SQL_INTERVAL_HOUR_TO_MINUTE},
    {SQL_INTERVAL_HOUR_TO_SECOND, TDW_SQL_INTERVAL_HOUR_TO_SECOND},
    {SQL_INTERVAL_MINUTE, TDW_SQL_INTERVAL_MINUTE},
    {SQL_INTERVAL_MINUTE_TO_SECOND, TDW_SQL_INTERVAL_MINUTE_TO_SECOND},
    {SQL_INTERVAL_MONTH, TDW_SQL_INTERVAL_MONTH},
    {SQL_INTERVAL_SECOND, TDW_SQL_INTERVAL_SECOND},
    {SQL_INTERVAL_YEAR, TDW_SQL_INTERVAL_YEAR},
    {SQL_INTERVAL_YEAR_TO_MONTH, TDW_SQL_INTERVAL_YEAR_TO_MONTH},
};

// ODBC C codes to type numbers. The plain ODBC 2 integer codes are signed, as ODBC
// defines them (SQL_C_TINYINT included), so they share the numbers of the signed
// codes; the numbers 7, 12 and 15 are never produced from a code.
constexpr CodeMapping C_CODE_MAPPINGS[] = {
    {SQL_C_CHAR, TDW_SQL_C_CHAR},
    {SQL_C_WCHAR, TDW_SQL_C_WCHAR},
    {SQL_C_BIT, TDW_SQL_C_BIT},
    {SQL_C_BINARY, TDW_SQL_C_BINARY},
    {SQL_C_NUMERIC, TDW_SQL_C_NUMERIC},
    {SQL_C_STINYINT, TDW_SQL_C_STINYINT},
    {SQL_C_UTINYINT, TDW_SQL_C_UTINYINT},
    {SQL_C_TINYINT, TDW_SQL_C_STINYINT},
    {SQL_C_SSHORT, TDW_SQL_C_SSHORT},
    {SQL_C_USHORT, TDW_SQL_C_USHORT},
    {SQL_C_SHORT, TDW_SQL_C_SSHORT},
    {SQL_C_SLONG, TDW_SQL_C_SLONG},
    {SQL_C_ULONG, TDW_SQL_C_ULONG},
    {SQL_C_LONG, TDW_SQL_C_SLONG},
    {SQL_C_SBIGINT, TDW_SQL_C_SBIGINT},
    {SQL_C_UBIGINT, TDW_SQL_C_UBIGINT},
    {SQL_C_FLOAT, TDW_SQL_C_FLOAT},
    {SQL_C_DOUBLE, TDW_SQL_C_DOUBLE},
    {SQL_C_TYPE_DATE, TDW_SQL_C_TYPE_DATE},
    {SQL_C_DATE, TDW_SQL_C_TYPE_DATE},
    {SQL_C_TYPE_TIME, TDW_SQL_C_TYPE_TIME},
    {SQL_C_TIME, TDW_SQL_C_TYPE_TIME},
    {SQL_C_TYPE_TIMESTAMP, TDW_SQL_C_TYPE_TIMESTAMP},
    {SQL_C_TIMESTAMP, TDW_SQL_C_TYPE_TIMESTAMP},
    {SQL_C_INTERVAL_DAY, TDW_SQL_C_INTERVAL_DAY},
    {SQL_C_INTERVAL_DAY_TO_HOUR, TDW_SQL_C_INTERVAL_DAY_TO_HOUR},
    {SQL_C_INTERVAL_DAY_TO_MINUTE, TDW_SQL_C_INTERVAL_DAY_TO_MINUTE},
    {SQL_C_INTERVAL_DAY_TO_SECOND, TDW_SQL_C_INTERVAL_DAY_TO_SECOND},
    {SQL_C_INTERVAL_HOUR, TDW_SQL_C_INTERVAL_HOUR},
    {SQL_C_INTERVAL_HOUR_TO_MINUTE, TDW_SQL_C_INTERVAL_HOUR_TO_MINUTE},
    {SQL_C_INTERVAL_HOUR_TO_SECOND, TDW_SQL_C_INTERVAL_HOUR_TO_SECOND},
    {SQL_C_INTERVAL_MINUTE, TDW_SQL_C_INTERVAL_MINUTE},
    {SQL_C_INTERVAL_MINUTE_TO_SECOND, TDW_SQL_C_INTERVAL_MINUTE_TO_SECOND},
    {SQL_C_INTERVAL_MONTH, TDW_SQL_C_INTERVAL_MONTH},
    {SQL_C_INTERVAL_SECOND, TDW_SQL_C_INTERVAL_SECOND},
    {SQL_C_INTERVAL_YEAR, TDW_SQL_C_INTERVAL_YEAR},
    {SQL_C_INTERVAL_YEAR_TO_MONTH, TDW_SQL_C_INTERVAL_YEAR_TO_MONTH},
    {SQL_C_GUID, TDW_SQL_C_GUID},
    {SQL_C_DEFAULT, TDW_SQL_C_DEFAULT},
};

// What SQL_C_DEFAULT resolves to for each SQL type number.
constexpr std::pair<TDWType, TDWType> DEFAULT_C_TYPES[] = {
    {TDW_SQL_CHAR, TDW_SQL_C_CHAR},
    {TDW_SQL_VARCHAR, TDW_SQL_C_CHAR},
    {TDW_SQL_LONGVARCHAR, TDW_SQL_C_CHAR},
    {TDW_SQL_WCHAR, TDW_SQL_C_WCHAR},
    {TDW_SQL_WVARCHAR, TDW_SQL_C_WCHAR},
    {TDW_SQL_WLONGVARCHAR, TDW_SQL_C_WCHAR},
    {TDW_SQL_BIT, TDW_SQL_C_BIT},
    {TDW_SQL_BINARY, TDW_SQL_C_BINARY},
    {TDW_SQL_VARBINARY, TDW_SQL_C_BINARY},
    {TDW_SQL_LONGVARBINARY, TDW_SQL_C_BINARY},
    {TDW_SQL_NUMERIC, TDW_SQL_C_CHAR},
    {TDW_SQL_DECIMAL, TDW_SQL_C_CHAR},
    {TDW_SQL_STINYINT, TDW_SQL_C_STINYINT},
    {TDW_SQL_UTINYINT, TDW_SQL_C_UTINYINT},
    {TDW_SQL_SSMALLINT, TDW_SQL_C_SSHORT},
    {TDW_SQL_USMALLINT, TDW_SQL_C_USHORT},
    {TDW_SQL_SINTEGER, TDW_SQL_C_SLONG},
    {TDW_SQL_UINTEGER, TDW_SQL_C_ULONG},
    {TDW_SQL_SBIGINT, TDW_SQL_C_SBIGINT},
    {TDW_SQL_UBIGINT, TDW_SQL_C_UBIGINT},
    {TDW_SQL_REAL, TDW_SQL_C_FLOAT},
    {TDW_SQL_FLOAT, TDW_SQL_C_DOUBLE},
    {TDW_SQL_DOUBLE, TDW_SQL_C_DOUBLE},
    {TDW_SQL_TYPE_DATE, TDW_SQL_C_TYPE_DATE},
    {TDW_SQL_TYPE_TIME, TDW_SQL_C_TYPE_TIME},
    {TDW_SQL_TYPE_TIMESTAMP, TDW_SQL_C_TYPE_TIMESTAMP},
    {TDW_SQL_INTERVAL_DAY, TDW_SQL_C_INTERVAL_DAY},
    {TDW_SQL_INTERVAL_DAY_TO_HOUR, TDW_SQL_C_INTERVAL_DAY_TO_HOUR},
    {TDW_SQL_INTERVAL_DAY_TO_MINUTE, TDW_SQL_C_INTERVAL_DAY_TO_MINUTE},
    {TDW_SQL_INTERVAL_DAY_TO_SECOND, TDW_SQL_C_INTERVAL_DAY_TO_SECOND},
    {TDW_SQL_INTERVAL_HOUR, TDW_SQL_C_INTERVAL_HOUR},
    {TDW_SQL_INTERVAL_HOUR_TO_MINUTE, TDW_SQL_C_INTERVAL_HOUR_TO_MINUTE},
    {TDW_SQL_INTERVAL_HOUR_TO_SECOND, TDW_SQL_C_INTERVAL_HOUR_TO_SECOND},
    {TDW_SQL_INTERVAL_MINUTE, TDW_SQL_C_INTERVAL_MINUTE},
    {TDW_SQL_INTERVAL_MINUTE_TO_SECOND, TDW_SQL_C_INTERVAL_MINUTE_TO_SECOND},
    {TDW_SQL_INTERVAL_MONTH, TDW_SQL_C_INTERVAL_MONTH},
    {TDW_SQL_INTERVAL_SECOND, TDW_SQL_C_INTERVAL_SECOND},
    {TDW_SQL_INTERVAL_YEAR, TDW_SQL_C_INTERVAL_YEAR},
    {TDW_SQL_INTERVAL_YEAR_TO_MONTH, TDW_SQL_C_INTERVAL_YEAR_TO_MONTH},
    {TDW_SQL_GUID, TDW_SQL_C_GUID},
    {TDW_SQL_CUSTOM, TDW_SQL_C_BINARY},
};

// The 41 rows are the 40 numbers from TDW_SQL_CHAR to TDW_SQL_GUID plus TDW_SQL_CUSTOM. Only the
// count is checked: a row listed twice in place of another would still pass, and the map built
// from the list would then lack an entry.
static_assert(sizeof(DEFAULT_C_TYPES) / sizeof(DEFAULT_C_TYPES[0]) == 41,
              "every SQL type number except TDW_SQL_NOTYPE has a default C type");

// The ODBC code of each type number below TDW_SQL_NOTYPE; 0 where a number has none.
constexpr std::int16_t ODBC_CODE_OF_TYPE[TDW_SQL_NOTYPE] = {
    SQL_C_CHAR, SQL_C_BIT, SQL_C_WCHAR, SQL_C_BINARY, SQL_C_NUMERIC,
    SQL_C_STINYINT, SQL_C_UTINYINT, SQL_C_TINYINT, SQL_C_SBIGINT, SQL_C_UBIGINT,
    SQL_C_SSHORT, SQL_C_USHORT, SQL_C_SHORT, SQL_C_SLONG, SQL_C_ULONG,
    SQL_C_LONG, SQL_C_FLOAT, SQL_C_DOUBLE, SQL_C_TYPE_DATE, SQL_C_TYPE_TIME,
    SQL_C_TYPE_TIMESTAMP, SQL_C_INTERVAL_DAY, SQL_C_INTERVAL_DAY_TO_HOUR,
    SQL_C_INTERVAL_DAY_TO_MINUTE, SQL_C_INTERVAL_DAY_TO_SECOND, SQL_C_INTERVAL_HOUR,
    SQL_C_INTERVAL_HOUR_TO_MINUTE, SQL_C_INTERVAL_HOUR_TO_SECOND, SQL_C_INTERVAL_MINUTE,
    SQL_C_INTERVAL_MINUTE_TO_SECOND, SQL_C_INTERVAL_MONTH, SQL_C_INTERVAL_SECOND,
    SQL_C_INTERVAL_YEAR, SQL_C_INTERVAL_YEAR_TO_MONTH, SQL_C_GUID, SQL_C_DEFAULT,
    0, 0, 0, // XML, custom C types, reserved
    SQL_CHAR, SQL_VARCHAR, SQL_LONGVARCHAR, SQL_WCHAR, SQL_WVARCHAR, SQL_WLONGVARCHAR,
    SQL_BIT, SQL_BINARY, SQL_VARBINARY, SQL_LONGVARBINARY, SQL_NUMERIC, SQL_DECIMAL,
    SQL_TINYINT, SQL_TINYINT, SQL_SMALLINT, SQL_SMALLINT, SQL_INTEGER, SQL_INTEGER,
    SQL_BIGINT, SQL_BIGINT, SQL_REAL, SQL_FLOAT, SQL_DOUBLE,
    SQL_TYPE_DATE, SQL_TYPE_TIME, SQL_TYPE_TIMESTAMP,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // the SQL intervals have no code here
    SQL_GUID,
};

// ODBC_CODE_OF_TYPE has a fixed size, so a forgotten entry would not fail by itself: later entries
// would move down one place and the end would be filled with 0. These three checks pin positions
// 35, 64 and 78 to catch such a shift.
static_assert(ODBC_CODE_OF_TYPE[TDW_SQL_C_DEFAULT] == SQL_C_DEFAULT, "C part of the code list");
// Position 64 is right only if the three zeros at 36 to 38 and the doubled integer codes are all
// present, since signed and unsigned numbers each need their own entry.
static_assert(ODBC_CODE_OF_TYPE[TDW_SQL_TYPE_TIMESTAMP] == SQL_TYPE_TIMESTAMP, "SQL part of the code list");
// This pins the run of 13 interval zeros, which fills positions 65 to 77.
static_assert(ODBC_CODE_OF_TYPE[TDW_SQL_GUID] == SQL_GUID, "end of the code list");

// Message names of the C type numbers 0 to 36.
const char* const C_TYPE_MESSAGE_NAMES[] = {
    "SQL_C_CHAR", "SQL_C_BIT", "SQL_C_WCHAR", "SQL_C_BINARY", "SQL_C_NUMERIC", "SQL_C_STINYINT",
    "SQL_C_UTINYINT", "SQL_C_TINYINT", "SQL_C_SBIGINT", "SQL_C_UBIGINT", "SQL_C_SSHORT",
    "SQL_C_USHORT", "SQL_C_SHORT", "SQL_C_SLONG", "SQL_C_ULONG", "SQL_C_LONG", "SQL_C_FLOAT",
    "SQL_C_DOUBLE", "SQL_C_TYPE_DATE", "SQL_C_TYPE_TIME", "SQL_C_TYPE_TIMESTAMP",
    "SQL_C_INTERVAL_DAY", "SQL_C_INTERVAL_DAY_TO_HOUR", "SQL_C_INTERVAL_DAY_TO_MINUTE",
    "SQL_C_INTERVAL_DAY_TO_SECOND", "SQL_C_INTERVAL_HOUR", "SQL_C_INTERVAL_HOUR_TO_MINUTE",
    "SQL_C_INTERVAL_HOUR_TO_SECOND", "SQL_C_INTERVAL_MINUTE", "SQL_C_INTERVAL_MINUTE_TO_SECOND",
    "SQL_C_INTERVAL_MONTH", "SQL_C_INTERVAL_SECOND", "SQL_C_INTERVAL_YEAR",
    "SQL_C_INTERVAL_YEAR_TO_MONTH", "SQL_C_GUID", "SQL_C_DEFAULT", "SQL_C_XML",
};

// The array takes its size from its initializer, so a missing or extra name shows up here. The
// names are indexed directly by type number, which makes their order as binding as their count.
static_assert(sizeof(C_TYPE_MESSAGE_NAMES) / sizeof(C_TYPE_MESSAGE_NAMES[0]) == TDW_SQL_C_CUSTOM,
              "one message name per C type number below the custom one");

// ODBC names of the SQL type numbers 39 to 78.
const kelvra_wstring* const SQL_TYPE_ODBC_NAMES[] = {
    &TN_CHAR, &TN_VARCHAR, &TN_LONGVARCHAR, &TN_WCHAR, &TN_WVARCHAR, &TN_WLONGVARCHAR, &TN_BIT,
    &TN_BINARY, &TN_VARBINARY, &TN_LONGVARBINARY, &TN_NUMERIC, &TN_DECIMAL, &TN_TINYINT,
    &TN_TINYINT, &TN_SMALLINT, &TN_SMALLINT, &TN_INTEGER, &TN_INTEGER, &TN_BIGINT, &TN_BIGINT,
    &TN_REAL, &TN_FLOAT, &TN_DOUBLE, &TN_TYPE_DATE, &TN_TYPE_TIME, &TN_TYPE_TIMESTAMP,
    &TN_INTERVAL_DAY, &TN_INTERVAL_DAY_TO_HOUR, &TN_INTERVAL_DAY_TO_MINUTE,
    &TN_INTERVAL_DAY_TO_SECOND, &TN_INTERVAL_HOUR, &TN_INTERVAL_HOUR_TO_MINUTE,
    &TN_INTERVAL_HOUR_TO_SECOND, &TN_INTERVAL_MINUTE, &TN_INTERVAL_MINUTE_TO_SECOND,
    &TN_INTERVAL_MONTH, &TN_INTERVAL_SECOND, &TN_INTERVAL_YEAR, &TN_INTERVAL_YEAR_TO_MONTH,
    &TN_GUID,
};

// 79 - 39 gives the 40 names expected. The table stores addresses of the TN_ constants, not
// copies, so it is valid even before those strings, defined in another source file, have been
// constructed; only reading a name needs them to exist.
static_assert(sizeof(SQL_TYPE_ODBC_NAMES) / sizeof(SQL_TYPE_ODBC_NAMES[0]) ==
                  TDW_SQL_NOTYPE - TDW_SQL_CHAR,
              "one ODBC name per SQL type number below TDW_SQL_NOTYPE");

// Shifts a code so that the lowest one lands on index 0: -28 gives 0, SQL_GUID (-11) gives 17 and
// SQL_INTERVAL_MINUTE_TO_SECOND (113) gives 141, the last slot. The code must be in range already,
// because a lower one would wrap to a huge unsigned index.
std::size_t TableIndex(std::int16_t code)
{
    return static_cast<std::size_t>(code - ODBC_TYPE_CODE_MIN);
}

// Both bounds are inclusive. This is the check that has to come before TableIndex wherever the
// code is supplied by a caller.
bool InTableRange(std::int32_t code)
{
    return (ODBC_TYPE_CODE_MIN <= code) && (code <= ODBC_TYPE_CODE_MAX);
}

} // namespace

// Built during static initialization. Its constructor reads only constant-initialized lists and
// calls no collaborator, so it does not depend on the order in which other source files
// initialize; a static initializer elsewhere that uses this object does depend on that order.
const TypeConversionInfo TypeConversionInfo::s_instance;

// Leaves the three pointers null, which each later call takes as the sign to use the process-wide
// object.
TypeConversionInfo::TypeConversionInfo()
    : m_converterFactory(nullptr), m_cUtilities(nullptr), m_sqlUtilities(nullptr)
{
    InitializeTables();
}

// Stores the pointers without taking ownership, so non-null collaborators must outlive this
// object. Each object also fills its own copy of the tables, although their contents are the same
// for all.
TypeConversionInfo::TypeConversionInfo(SqlCDataTypeUtilities* cUtilities,
                                       SqlDataTypeUtilities* sqlUtilities,
                                       SqlConverterFactory* converterFactory)
    : m_converterFactory(converterFactory), m_cUtilities(cUtilities), m_sqlUtilities(sqlUtilities)
{
    InitializeTables();
}

// Runs once from each constructor, before the object can be queried. Nothing changes the tables
// afterwards, so the const lookups need no further preparation.
void TypeConversionInfo::InitializeTables()
{
    // The arrays have no initial values of their own. Filling them first is what makes each code
    // without a row read as TDW_SQL_NOTYPE.
    m_sqlCodeTable.fill(TDW_SQL_NOTYPE);
    m_cCodeTable.fill(TDW_SQL_NOTYPE);
    for (const CodeMapping& mapping : SQL_CODE_MAPPINGS)
    {
        // There is no range check here, so a code added to either list must lie between
        // ODBC_TYPE_CODE_MIN and ODBC_TYPE_CODE_MAX. If a code were listed twice, the later row
        // would win.
        m_sqlCodeTable[TableIndex(mapping.code)] = mapping.type;
    }
    for (const CodeMapping& mapping : C_CODE_MAPPINGS)
    {
        m_cCodeTable[TableIndex(mapping.code)] = mapping.type;
    }
    // Unlike the array assignments above, a map insert keeps the first row when a key is repeated.
    m_defaultCTypes.insert(std::begin(DEFAULT_C_TYPES), std::end(DEFAULT_C_TYPES));
}

// Splits the codes into three ranges. From SQL_GUID up to the table's end the array decides; the
// next range, up to ODBC_LAST_PROCESS_SQL_TYPE, is asked of the process-wide utilities even when
// this object has its own; everything else, including codes below SQL_GUID, goes to this object's
// utilities. For example SQL_INTEGER (4) reads index 32 and is supported, while 0 reads index 28,
// finds TDW_SQL_NOTYPE and is not.
bool TypeConversionInfo::IsSupportedSQLType(std::int16_t sqlType) const
{
    if ((SQL_GUID <= sqlType) && (sqlType <= ODBC_TYPE_CODE_MAX))
    {
        return TDW_SQL_NOTYPE != m_sqlCodeTable[TableIndex(sqlType)];
    }
    if ((ODBC_TYPE_CODE_MAX < sqlType) && (sqlType <= ODBC_LAST_PROCESS_SQL_TYPE))
    {
        return SqlDataTypeUtilities::GetProcessWide().IsSupportedCustomType(sqlType);
    }
    return GetSqlUtilities().IsSupportedCustomType(sqlType);
}

bool TypeConversionInfo::IsSupportedCType(std::int16_t cType) const
{
    // Custom C codes lie above the table, so they must be picked out before the range test, which
    // would reject them.
    if (cType >= ODBC_FIRST_CUSTOM_C_TYPE)
    {
        return GetCUtilities().IsSupportedCustomType(cType);
    }
    if (!InTableRange(cType))
    {
        return false;
    }
    // SQL_C_DEFAULT has a row in the list, so it counts as supported although it names no concrete
    // buffer type.
    return TDW_SQL_NOTYPE != m_cCodeTable[TableIndex(cType)];
}

TDWType TypeConversionInfo::GetCDefaultType(TDWType sqlType) const
{
    const auto found = m_defaultCTypes.find(sqlType);
    if (found == m_defaultCTypes.end())
    {
        // The message parameters are positional: argument name, source file, line.
        std::vector<kelvra_wstring> msgParams = {kelvra_wstring("in_srcTDWType"),
                                                 kelvra_wstring(SupportError::SourceFileName(__FILE__)),
                                                 kelvra_wstring(std::to_string(__LINE__))};
        KLTHROW(InvalidArgumentException(SupportError(KL_ERR_INVALID_ARG_PARAM), msgParams));
    }
    return found->second;
}

// Tests the type number range by range, from the C numbers up. The number can be set independently
// of the object's class, so each branch that needs a derived class checks the cast and does not
// rely on the number alone.
kelvra_wstring TypeConversionInfo::GetNameStringForTypeMetadata(const TypeMetadata* metadata) const
{
    if (nullptr == metadata)
    {
        return TN_UNKNOWN;
    }
    const TDWType type = metadata->GetTDWType();
    // Includes number 36, which has a message name although no ODBC code maps to it.
    if ((TDW_SQL_C_CHAR <= type) && (type < TDW_SQL_C_CUSTOM))
    {
        return kelvra_wstring(C_TYPE_MESSAGE_NAMES[type]);
    }
    if (TDW_SQL_C_CUSTOM == type)
    {
        const SqlCTypeMetadata* cMetadata = dynamic_cast<const SqlCTypeMetadata*>(metadata);
        return (nullptr == cMetadata) ? TN_UNKNOWN : GetCUtilities().GetStringForCType(cMetadata->GetSqlCType());
    }
    if ((TDW_SQL_CHAR <= type) && (type < TDW_SQL_NOTYPE))
    {
        // The names start at number 39, hence the subtraction: type 55 reads entry 16,
        // SQL_INTEGER. Type 56 reads entry 17, the same name, so messages do not tell signed from
        // unsigned.
        return *SQL_TYPE_ODBC_NAMES[type - TDW_SQL_CHAR];
    }
    const SqlTypeMetadata* sqlMetadata = dynamic_cast<const SqlTypeMetadata*>(metadata);
    if (TDW_SQL_NOTYPE == type)
    {
        // A type without a number can still carry a user data type; its own type name is then more
        // telling than the fixed text.
        if ((nullptr != sqlMetadata) && (0 != sqlMetadata->GetUserDataType()))
        {
            return sqlMetadata->GetTypeName();
        }
        return kelvra_wstring("SQL_NOTYPE");
    }
    if ((TDW_SQL_CUSTOM == type) && (nullptr != sqlMetadata))
    {
        return GetSqlUtilities().GetStringForSqlType(sqlMetadata->GetSqlType());
    }
    // Reached by the reserved number 38, by numbers outside the known ranges, and by
    // TDW_SQL_CUSTOM on an object that is not an SqlTypeMetadata.
    return TN_UNKNOWN;
}

// Never throws for an unknown code, so callers must compare the result with TDW_SQL_NOTYPE.
// SQL_DATE and SQL_TYPE_DATE give the same number.
TDWType TypeConversionInfo::GetTDWTypeForSqlCode(std::int16_t sqlType) const
{
    return InTableRange(sqlType) ? m_sqlCodeTable[TableIndex(sqlType)] : TDW_SQL_NOTYPE;
}

TDWType TypeConversionInfo::GetTDWTypeForCCode(std::int16_t cType) const
{
    return InTableRange(cType) ? m_cCodeTable[TableIndex(cType)] : TDW_SQL_NOTYPE;
}

// An SQL code without a type number yields false here, whereas CanConvertSqlToC raises or accepts
// it.
bool TypeConversionInfo::CanConvertCToSql(std::int16_t cType, std::int16_t sqlType) const
{
    SqlConverterFactory& factory =
        (nullptr != m_converterFactory) ? *m_converterFactory : SqlConverterFactory::GetProcessWide();
    const TDWType sqlNumber = GetTDWTypeForSqlCode(sqlType);
    if (TDW_SQL_NOTYPE == sqlNumber)
    {
        return false;
    }
    TDWType cNumber = GetTDWTypeForCCode(cType);
    // Any C code without a number takes this path, not just those from ODBC_FIRST_CUSTOM_C_TYPE
    // up, so the factory also decides on unknown low codes.
    if (TDW_SQL_NOTYPE == cNumber)
    {
        return factory.CanConvertCustomCTypeToSql(cType, sqlNumber);
    }
    if (TDW_SQL_C_DEFAULT == cNumber)
    {
        // Looks in the map directly because GetCDefaultType would throw where this method answers
        // false. With SQL_NUMERIC the default becomes TDW_SQL_C_CHAR, and the pair checked below
        // is character to numeric.
        const auto found = m_defaultCTypes.find(sqlNumber);
        if (found == m_defaultCTypes.end())
        {
            return false;
        }
        cNumber = found->second;
    }
    return nullptr != factory.GetCToSqlBuilder(cNumber, sqlNumber);
}

bool TypeConversionInfo::CanConvertSqlToC(std::int16_t sqlType, std::int16_t cType) const
{
    // This comes before the lookup, so SQL_C_DEFAULT is accepted even for an SQL code that has no
    // type number: SQL code 0 with SQL_C_DEFAULT returns true, but 0 with SQL_C_CHAR raises below.
    // The range test also protects the unchecked index used for sqlNumber.
    if (!InTableRange(sqlType) || (SQL_C_DEFAULT == cType))
    {
        return true;
    }
    SqlConverterFactory& factory =
        (nullptr != m_converterFactory) ? *m_converterFactory : SqlConverterFactory::GetProcessWide();
    const TDWType sqlNumber = m_sqlCodeTable[TableIndex(sqlType)];
    // The SQL side is checked first, so when neither code is known the error names the SQL type.
    if (TDW_SQL_NOTYPE == sqlNumber)
    {
        std::vector<kelvra_wstring> msgParams;
        msgParams.push_back(GetSqlUtilities().GetStringForSqlType(sqlType));
        msgParams.push_back(kelvra_wstring(std::to_string(sqlType)));
        KLTHROW(SupportException(SupportError(KL_ERR_TDW_SQL_TYPE_NOT_FOUND), msgParams));
    }
    if (cType >= ODBC_FIRST_CUSTOM_C_TYPE)
    {
        return factory.CanConvertSqlToCustomCType(sqlNumber, cType);
    }
    const TDWType cNumber = GetTDWTypeForCCode(cType);
    if (TDW_SQL_C_CUSTOM == cNumber)
    {
        return factory.CanConvertSqlToCustomCType(sqlNumber, cType);
    }
    // Covers gaps inside the table as well as C codes between its end and
    // ODBC_FIRST_CUSTOM_C_TYPE, since GetTDWTypeForCCode gives TDW_SQL_NOTYPE for both.
    if (TDW_SQL_NOTYPE == cNumber)
    {
        std::vector<kelvra_wstring> msgParams;
        msgParams.push_back(GetCUtilities().GetStringForCType(cType));
        msgParams.push_back(kelvra_wstring(std::to_string(cType)));
        KLTHROW(SupportException(SupportError(KL_ERR_TDW_C_TYPE_NOT_FOUND), msgParams));
    }
    return nullptr != factory.GetSqlToCBuilder(sqlNumber, cNumber);
}

// Translating a code to a number and back may give a different code: SQL_DATE (9) comes back as
// SQL_TYPE_DATE (91), and SQL_C_SHORT as SQL_C_SSHORT. Signed and unsigned SQL integers both give
// the plain code.
std::int16_t TypeConversionInfo::GetSqlTypeForTDWType(TDWType type)
{
    // Guards both ends of the array; TDW_SQL_NOTYPE is its size and so the first invalid index.
    if ((type < 0) || (type >= TDW_SQL_NOTYPE))
    {
        return 0;
    }
    return ODBC_CODE_OF_TYPE[type];
}

// Chosen anew on each call, so nothing process-wide is needed while the object is being
// constructed.
const SqlDataTypeUtilities& TypeConversionInfo::GetSqlUtilities() const
{
    return (nullptr != m_sqlUtilities) ? *m_sqlUtilities : SqlDataTypeUtilities::GetProcessWide();
}

const SqlCDataTypeUtilities& TypeConversionInfo::GetCUtilities() const
{
    return (nullptr != m_cUtilities) ? *m_cUtilities : SqlCDataTypeUtilities::GetProcessWide();
}

} // namespace Support
} // namespace Kelvra
