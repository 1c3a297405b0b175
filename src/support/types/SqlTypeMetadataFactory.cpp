/*
 * Creates SQL type metadata and resets it to the defaults of an ODBC type code, taken from one
 * table of rows. Creation, re-applying defaults and changing the sign each ask a virtual custom
 * hook first and use the standard rules when it declines. Creation and re-applying share
 * SetupStandardMetadata, which finds the row, applies the sign rule, copies the row and then
 * derives what depends on it. A code without a row raises before the metadata is changed. Metadata
 * made here keeps a pointer to its factory and comes back to it when its sign changes.
 */
#include "support/types/SqlTypeMetadataFactory.h"

#include "support/exceptions/KelvraThrow.h"
#include "support/exceptions/SupportError.h"
#include "support/exceptions/SupportException.h"
#include "support/threads/SingletonWrapperT.h"
#include "support/types/OdbcTypeCodes.h"
#include "support/types/SqlDataTypeUtilities.h"
#include "support/types/TypeNameConstants.h"

#include <unicode/unistr.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvra {
namespace Support {

namespace {

// Type-family flags of a row.
enum RowFlag : unsigned
{
    F_NONE = 0,
    F_CHARACTER = 1u << 0,
    F_WIDE = 1u << 1,
    F_LONG = 1u << 2,
    F_BINARY = 1u << 3,
    F_EXACT = 1u << 4,
    F_INTEGER = 1u << 5,
    F_APPROXIMATE = 1u << 6,
    // Times and timestamps carry F_DATETIME and F_TIME together; plain dates carry F_DATETIME
    // alone.
    F_DATETIME = 1u << 7,
    F_TIME = 1u << 8,
    F_INTERVAL = 1u << 9
};

// How a row sets the sign flag.
enum SignRule
{
    // The two fixed rules give the value stored in the unsigned flag: SIGNED_TRUE makes
    // IsUnsigned() true, as for CHAR and dates, and SIGNED_FALSE makes it false, as for NUMERIC
    // and REAL.
    SIGNED_FALSE,
    SIGNED_TRUE,
    // The integer types: the sign rule picks the number, sizes and local name.
    SIGN_ARGUMENT
};

// Zero is a real default in several columns, such as the precision of INTERVAL_YEAR, so a negative
// number marks the gaps.
constexpr std::int64_t UNCHANGED = -1;

// One row of the standard defaults. Values marked UNCHANGED (or a null local name
// on a sign row) are left to what was there or to the sign rule.
struct StandardRow
{
    std::int16_t code;
    TDWType number;
    const kelvra_wstring* typeName;
    // Null only on the SIGN_ARGUMENT rows, where SetStandardTypeSign has already written the name
    // by the time the row is copied.
    const kelvra_wstring* localTypeName;
    std::int64_t columnSize;
    std::int64_t displaySize;
    std::int64_t octetLength;
    std::int64_t precision;
    std::int16_t scale;
    std::uint64_t length;
    std::int32_t radix;
    const kelvra_wstring* createParams;
    const kelvra_wstring* prefix;
    const kelvra_wstring* suffix;
    SignRule sign;
    unsigned flags;
    // True for the character, wide and binary rows, which honour the caller's buffer ownership;
    // other rows are set to TDW_BUFFER_OWNED.
    bool givenOwnership;
};

const kelvra_wstring* const NONE = &EMPTY_WSTR;
const kelvra_wstring* const QUOTE = &SINGLE_QUOTE_WSTR;
const kelvra_wstring* const HEX = &BINARY_LITERAL_PREFIX_WSTR;

// Each code may appear once, as the search stops at the first match. Both ODBC forms of a
// date-time type have a row: they share the type number but differ in code and name constants.
// BIGINT leaves column size and precision to the sign rule, while its display size of 20 fits both
// signs. The interval macro gives a leading precision of 2, and a fractional precision of 6 when
// the type ends in seconds, 0 otherwise.
const StandardRow STANDARD_ROWS[] = {
    {0, TDW_SQL_NOTYPE, NONE, NONE, UNCHANGED, UNCHANGED, UNCHANGED, 1, 0, 1, 0, NONE, NONE, NONE,
     SIGNED_TRUE, F_NONE, false},
    {SQL_CHAR, TDW_SQL_CHAR, &TN_CHAR, &LTN_CHAR, UNCHANGED, UNCHANGED, UNCHANGED, 1, 0, 1, 0,
     &CP_LENGTH, QUOTE, QUOTE, SIGNED_TRUE, F_CHARACTER, true},
    {SQL_VARCHAR, TDW_SQL_VARCHAR, &TN_VARCHAR, &LTN_VARCHAR, UNCHANGED, UNCHANGED, UNCHANGED, 1, 0,
     1, 0, &CP_LENGTH, QUOTE, QUOTE, SIGNED_TRUE, F_CHARACTER, true},
    {SQL_LONGVARCHAR, TDW_SQL_LONGVARCHAR, &TN_LONGVARCHAR, &LTN_LONGVARCHAR, UNCHANGED, UNCHANGED,
     UNCHANGED, 1, 0, 1, 0, &CP_LENGTH, QUOTE, QUOTE, SIGNED_TRUE, F_CHARACTER | F_LONG, true},
    {SQL_WCHAR, TDW_SQL_WCHAR, &TN_WCHAR, &LTN_WCHAR, UNCHANGED, UNCHANGED, UNCHANGED, 0, 0, 0, 0,
     &CP_MAX_LENGTH, QUOTE, QUOTE, SIGNED_TRUE, F_WIDE, true},
    {SQL_WVARCHAR, TDW_SQL_WVARCHAR, &TN_WVARCHAR, &LTN_WVARCHAR, UNCHANGED, UNCHANGED, UNCHANGED, 0,
     0, 0, 0, &CP_LENGTH, QUOTE, QUOTE, SIGNED_TRUE, F_WIDE, true},
    {SQL_WLONGVARCHAR, TDW_SQL_WLONGVARCHAR, &TN_WLONGVARCHAR, &LTN_WLONGVARCHAR, UNCHANGED,
     UNCHANGED, UNCHANGED, 0, 0, 0, 0, &CP_LENGTH, QUOTE, QUOTE, SIGNED_TRUE, F_WIDE | F_LONG, true},
    {SQL_BIT, TDW_SQL_BIT, &TN_BIT, &LTN_BIT, 1, 1, 1, 1, 0, 1, 0, NONE, NONE, NONE, SIGNED_TRUE,
     F_NONE, false},
    {SQL_BINARY, TDW_SQL_BINARY, &TN_BINARY, &LTN_BINARY, UNCHANGED, UNCHANGED, UNCHANGED, 1, 0, 1,
     0, &CP_LENGTH, HEX, NONE, SIGNED_TRUE, F_BINARY, true},
    {SQL_VARBINARY, TDW_SQL_VARBINARY, &TN_VARBINARY, &LTN_VARBINARY, UNCHANGED, UNCHANGED,
     UNCHANGED, 1, 0, 1, 0, &CP_LENGTH, HEX, NONE, SIGNED_TRUE, F_BINARY, true},
    {SQL_LONGVARBINARY, TDW_SQL_LONGVARBINARY, &TN_LONGVARBINARY, &LTN_LONGVARBINARY, UNCHANGED,
     UNCHANGED, UNCHANGED, 1, 0, 1, 0, &CP_LENGTH, HEX, NONE, SIGNED_TRUE, F_BINARY | F_LONG, true},
    {SQL_NUMERIC, TDW_SQL_NUMERIC, &TN_NUMERIC, &LTN_NUMERIC, UNCHANGED, UNCHANGED, 40, 38, 0, 38,
     10, &CP_PREC_SCALE, NONE, NONE, SIGNED_FALSE, F_EXACT, false},
    {SQL_DECIMAL, TDW_SQL_DECIMAL, &TN_DECIMAL, &LTN_DECIMAL, UNCHANGED, UNCHANGED, 40, 38, 0, 38,
     10, &CP_PREC_SCALE, NONE, NONE, SIGNED_FALSE, F_EXACT, false},
    {SQL_TINYINT, TDW_SQL_STINYINT, &TN_TINYINT, nullptr, 3, UNCHANGED, 1, 3, 0, 3, 10, NONE, NONE,
     NONE, SIGN_ARGUMENT, F_INTEGER, false},
    {SQL_SMALLINT, TDW_SQL_SSMALLINT, &TN_SMALLINT, nullptr, 5, UNCHANGED, 2, 5, 0, 5, 10, NONE,
     NONE, NONE, SIGN_ARGUMENT, F_INTEGER, false},
    {SQL_INTEGER, TDW_SQL_SINTEGER, &TN_INTEGER, nullptr, 10, UNCHANGED, 4, 10, 0, 10, 10, NONE,
     NONE, NONE, SIGN_ARGUMENT, F_INTEGER, false},
    {SQL_BIGINT, TDW_SQL_SBIGINT, &TN_BIGINT, nullptr, UNCHANGED, 20, 20, UNCHANGED, 0, 19, 10, NONE,
     NONE, NONE, SIGN_ARGUMENT, F_INTEGER, false},
    {SQL_REAL, TDW_SQL_REAL, &TN_REAL, &LTN_REAL, 7, 14, 4, 24, 0, 14, 2, NONE, NONE, NONE,
     SIGNED_FALSE, F_APPROXIMATE, false},
    {SQL_FLOAT, TDW_SQL_FLOAT, &TN_FLOAT, &LTN_FLOAT, 15, 24, 8, 53, 0, 24, 2, NONE, NONE, NONE,
     SIGNED_FALSE, F_APPROXIMATE, false},
    {SQL_DOUBLE, TDW_SQL_DOUBLE, &TN_DOUBLE, &LTN_DOUBLE, 15, 24, 8, 53, 0, 24, 2, NONE, NONE, NONE,
     SIGNED_FALSE, F_APPROXIMATE, false},
    {SQL_DATE, TDW_SQL_TYPE_DATE, &TN_DATE, &LTN_DATE, 10, 10, 6, 0, 0, 10, 0, NONE, QUOTE, QUOTE,
     SIGNED_TRUE, F_DATETIME, false},
    {SQL_TYPE_DATE, TDW_SQL_TYPE_DATE, &TN_TYPE_DATE, &LTN_TYPE_DATE, 10, 10, 6, 0, 0, 10, 0, NONE,
     QUOTE, QUOTE, SIGNED_TRUE, F_DATETIME, false},
    {SQL_TIME, TDW_SQL_TYPE_TIME, &TN_TIME, &LTN_TIME, 8, 8, 6, 0, 0, 8, 0, NONE, QUOTE, QUOTE,
     SIGNED_TRUE, F_DATETIME | F_TIME, false},
    {SQL_TYPE_TIME, TDW_SQL_TYPE_TIME, &TN_TYPE_TIME, &LTN_TYPE_TIME, 8, 8, 6, 0, 0, 8, 0, NONE,
     QUOTE, QUOTE, SIGNED_TRUE, F_DATETIME | F_TIME, false},
    {SQL_TIMESTAMP, TDW_SQL_TYPE_TIMESTAMP, &TN_TIMESTAMP, &LTN_TIMESTAMP, 26, 26, 16, 6, 0, 26, 0,
     NONE, QUOTE, QUOTE, SIGNED_TRUE, F_DATETIME | F_TIME, false},
    {SQL_TYPE_TIMESTAMP, TDW_SQL_TYPE_TIMESTAMP, &TN_TYPE_TIMESTAMP, &LTN_TYPE_TIMESTAMP, 26, 26, 16,
     6, 0, 26, 0, NONE, QUOTE, QUOTE, SIGNED_TRUE, F_DATETIME | F_TIME, false},
#define KELVRA_INTERVAL_ROW(NAME, PRECISION)                                                          \
    {SQL_##NAME, TDW_SQL_##NAME, &TN_##NAME, &LTN_##NAME, UNCHANGED, UNCHANGED, 34, PRECISION, 0, 2, \
     0, &CP_PRECISION, NONE, NONE, SIGNED_TRUE, F_INTERVAL, false}
    KELVRA_INTERVAL_ROW(INTERVAL_YEAR, 0),
    KELVRA_INTERVAL_ROW(INTERVAL_MONTH, 0),
    KELVRA_INTERVAL_ROW(INTERVAL_DAY, 0),
    KELVRA_INTERVAL_ROW(INTERVAL_HOUR, 0),
    KELVRA_INTERVAL_ROW(INTERVAL_MINUTE, 0),
    KELVRA_INTERVAL_ROW(INTERVAL_SECOND, 6),
    KELVRA_INTERVAL_ROW(INTERVAL_YEAR_TO_MONTH, 0),
    KELVRA_INTERVAL_ROW(INTERVAL_DAY_TO_HOUR, 0),
    KELVRA_INTERVAL_ROW(INTERVAL_DAY_TO_MINUTE, 0),
    KELVRA_INTERVAL_ROW(INTERVAL_DAY_TO_SECOND, 6),
    KELVRA_INTERVAL_ROW(INTERVAL_HOUR_TO_MINUTE, 0),
    KELVRA_INTERVAL_ROW(INTERVAL_HOUR_TO_SECOND, 6),
    KELVRA_INTERVAL_ROW(INTERVAL_MINUTE_TO_SECOND, 6),
#undef KELVRA_INTERVAL_ROW
    {SQL_GUID, TDW_SQL_GUID, &TN_GUID, &LTN_GUID, 36, 36, 16, 16, 0, 36, 0, NONE, NONE, NONE,
     SIGNED_TRUE, F_NONE, false},
};

// Null means the code is not in the table. Code 0 does have a row, so a caller that must refuse it
// has to test for it.
const StandardRow* FindStandardRow(std::int16_t sqlType)
{
    for (const StandardRow& row : STANDARD_ROWS)
    {
        if (row.code == sqlType)
        {
            return &row;
        }
    }
    return nullptr;
}

const kelvra_wstring SQL_PREFIX("SQL_");

} // namespace

SqlTypeMetadataFactory::SqlTypeMetadataFactory() : SqlTypeMetadataFactory(nullptr)
{
}

SqlTypeMetadataFactory::SqlTypeMetadataFactory(SqlDataTypeUtilities* utilities)
    : m_utilities(utilities),
      m_sqlCharEncoding(kelvra_wstring::s_databaseCharEncoding),
      m_sqlWCharEncoding(kelvra_wstring::s_databaseWCharEncoding)
{
}

SqlTypeMetadataFactory::~SqlTypeMetadataFactory() = default;

SqlTypeMetadata* SqlTypeMetadataFactory::CreateNewSqlTypeMetadata(std::int16_t sqlType, bool isUnsigned,
                                                                  TDWBufferOwnership ownership)
{
    SqlTypeMetadata* custom = CreateNewCustomSqlTypeMetadata(sqlType, isUnsigned, ownership);
    if (nullptr != custom)
    {
        return custom;
    }
    // SetupStandardMetadata raises for an unsupported code; the smart pointer frees the object
    // then, and release() hands it to the caller on success.
    std::unique_ptr<SqlTypeMetadata> metadata(new SqlTypeMetadata(this));
    SetupStandardMetadata(*metadata, sqlType, isUnsigned, ownership);
    return metadata.release();
}

void SqlTypeMetadataFactory::SetTypeDefaults(std::int16_t sqlType, SqlTypeMetadata& metadata)
{
    if (!SetCustomTypeDefaults(sqlType, metadata))
    {
        SetStandardTypeDefaults(sqlType, metadata);
    }
}

void SqlTypeMetadataFactory::SetTypeSign(SqlTypeMetadata& metadata, bool isUnsigned)
{
    // With an unchanged sign nothing runs, not even the custom hook. SetupStandardMetadata
    // therefore calls SetStandardTypeSign directly: it has just stored true in the flag, and an
    // unsigned INTEGER going through here would keep the signed type number.
    if (metadata.IsUnsigned() == isUnsigned)
    {
        return;
    }
    if (!SetCustomTypeSign(metadata, isUnsigned))
    {
        SetStandardTypeSign(metadata, isUnsigned);
    }
}

// Declines every code by returning null. An override's object is passed on untouched by
// CreateNewSqlTypeMetadata, so it must be complete.
SqlTypeMetadata* SqlTypeMetadataFactory::CreateNewCustomSqlTypeMetadata(std::int16_t, bool, TDWBufferOwnership)
{
    return nullptr;
}

bool SqlTypeMetadataFactory::SetCustomTypeDefaults(std::int16_t, SqlTypeMetadata&)
{
    return false;
}

bool SqlTypeMetadataFactory::SetCustomTypeSign(SqlTypeMetadata&, bool)
{
    return false;
}

void SqlTypeMetadataFactory::SetupStandardMetadata(SqlTypeMetadata& metadata, std::int16_t sqlType,
                                                   bool isUnsigned, TDWBufferOwnership ownership)
{
    const StandardRow* row = FindStandardRow(sqlType);
    if (nullptr == row)
    {
        // Does not return, so the row is valid below, and nothing in the metadata has been written
        // yet.
        ThrowUnsupportedType(sqlType);
    }

    metadata.SetSqlType(sqlType);
    metadata.SetVerboseType(sqlType);
    metadata.SetUserDataType(0);
    metadata.ClearTypeFlags();
    metadata.StoreIsUnsigned(true);
    metadata.SetIntervalCode(GetUtilities().GetIntervalCodeFromConciseType(sqlType));

    metadata.SetTDWType(row->number);
    // Needs the SQL type set above, and runs after the row's number is stored because it
    // overwrites it: SQL_INTEGER with isUnsigned true moves from TDW_SQL_SINTEGER to
    // TDW_SQL_UINTEGER.
    if (SIGN_ARGUMENT == row->sign)
    {
        SetStandardTypeSign(metadata, isUnsigned);
    }
    else
    {
        metadata.StoreIsUnsigned(SIGNED_TRUE == row->sign);
    }

    metadata.SetTypeName(*row->typeName);
    if (nullptr != row->localTypeName)
    {
        metadata.SetLocalTypeName(*row->localTypeName);
    }
    // Where the row leaves a size open, as for CHAR, new metadata keeps 0 and re-used metadata
    // keeps what it had. BIGINT is different: the sign rule has just set its column size.
    if (UNCHANGED != row->columnSize)
    {
        metadata.SetColumnSize(static_cast<std::uint32_t>(row->columnSize));
    }
    if (UNCHANGED != row->displaySize)
    {
        metadata.SetDisplaySize(static_cast<std::uint32_t>(row->displaySize));
    }
    if (UNCHANGED != row->octetLength)
    {
        metadata.SetOctetLength(static_cast<std::uint64_t>(row->octetLength));
    }
    // Stored directly: these are the type's own defaults, not user input to check.
    if (UNCHANGED != row->precision)
    {
        metadata.m_precision = static_cast<std::int16_t>(row->precision);
    }
    metadata.m_scale = row->scale;
    metadata.m_lengthOrIntervalPrecision = row->length;
    metadata.SetNumPrecRadix(row->radix);
    metadata.SetCreateParams(*row->createParams);
    metadata.SetLiteralPrefix(*row->prefix);
    metadata.SetLiteralSuffix(*row->suffix);

    metadata.SetIsCharacterType(0 != (row->flags & F_CHARACTER));
    metadata.SetIsWideCharacterType(0 != (row->flags & F_WIDE));
    metadata.SetIsLOBType(0 != (row->flags & F_LONG));
    metadata.SetIsBinaryType(0 != (row->flags & F_BINARY));
    metadata.SetIsExactNumericType(0 != (row->flags & F_EXACT));
    metadata.SetIsIntegerType(0 != (row->flags & F_INTEGER));
    metadata.SetIsApproximateNumericType(0 != (row->flags & F_APPROXIMATE));
    metadata.SetIsDatetimeType(0 != (row->flags & F_DATETIME));
    metadata.SetIsTimeType(0 != (row->flags & F_TIME));
    metadata.SetIsIntervalType(0 != (row->flags & F_INTERVAL));

    const bool wide = 0 != (row->flags & F_WIDE);
    metadata.SetEncoding(wide ? m_sqlWCharEncoding : m_sqlCharEncoding);
    metadata.SetIsWideType(wide);
    metadata.SetIsFixedPrecScale(false);
    metadata.SetBufferOwnership(row->givenOwnership ? ownership : TDW_BUFFER_OWNED);

    if (0 != (row->flags & F_DATETIME))
    {
        metadata.SetVerboseType(SQL_DATETIME);
    }
    // Both size calls read the SQL type, the interval flag and the two precisions, so all of these
    // must be in place. INTERVAL_DAY_TO_SECOND with 2 and 6 gets column size 2 + 6 + 10 = 18 and
    // display size 2 + 6 + 11 = 19; the length argument plays no part.
    if (0 != (row->flags & F_INTERVAL))
    {
        // Interval sizes follow from the leading and fractional precisions.
        metadata.SetColumnSize(metadata.GetColumnSize(0));
        metadata.SetDisplaySize(metadata.GetDisplaySize(0));
    }

    metadata.OnSqlTypeSet();

    // The catalog reports type names without the ODBC prefix: "INTEGER", "TYPE_DATE".
    if (metadata.GetTypeName().StartsWith(SQL_PREFIX))
    {
        // Copies the text from offset 4 on, so "SQL_INTEGER" becomes "INTEGER". The copy is
        // complete before SetImpl replaces the text it was read from.
        const icu::UnicodeString* name = metadata.GetTypeName().GetImpl();
        metadata.m_typeName.SetImpl(new icu::UnicodeString(*name, SQL_PREFIX.GetLength()));
    }
}

void SqlTypeMetadataFactory::SetStandardTypeDefaults(std::int16_t sqlType, SqlTypeMetadata& metadata)
{
    // Code 0 has a row of its own but no defaults to re-apply; refuse it before the
    // metadata is touched, so that a failed call leaves it as it was.
    if (0 == sqlType)
    {
        ThrowUnsupportedType(sqlType);
    }

    // Saved first, because SetupStandardMetadata overwrites all three; the switch below decides
    // which of them are put back.
    const std::uint64_t length = metadata.GetLengthOrIntervalPrecision();
    const std::int16_t scale = metadata.GetScale();
    const std::int16_t precision = metadata.GetPrecision();

    // Metadata without a type has no sign to keep: TINYINT then becomes unsigned and the other
    // integer types signed. Otherwise the current flag is carried over.
    const bool isUnsigned = (TDW_SQL_NOTYPE == metadata.GetTDWType()) ? (SQL_TINYINT == sqlType)
                                                                     : metadata.IsUnsigned();
    SetupStandardMetadata(metadata, sqlType, isUnsigned, metadata.GetBufferOwnership());

    switch (sqlType)
    {
        // Nothing is carried over: precision 38, scale 0 and length 38 from the row stand.
        case SQL_NUMERIC:
        case SQL_DECIMAL:
            break;
        case SQL_INTEGER:
        case SQL_SMALLINT:
        case SQL_WLONGVARCHAR:
        case SQL_WVARCHAR:
        case SQL_WCHAR:
        case SQL_BIT:
        case SQL_TINYINT:
        case SQL_BIGINT:
        case SQL_LONGVARCHAR:
            // Length, precision and scale survive: an INTEGER whose precision was 5 keeps 5, not
            // the row's 10. None of these types has a precision check, so SetPrecision just stores
            // the value.
            metadata.SetLengthOrIntervalPrecision(length);
            metadata.SetPrecision(precision);
            metadata.SetScale(scale);
            break;
        case SQL_CHAR:
        case SQL_VARCHAR:
        case SQL_FLOAT:
        case SQL_REAL:
        case SQL_DOUBLE:
        case SQL_INTERVAL_YEAR:
        case SQL_INTERVAL_MONTH:
        case SQL_INTERVAL_DAY:
        case SQL_INTERVAL_HOUR:
        case SQL_INTERVAL_MINUTE:
        case SQL_INTERVAL_SECOND:
        case SQL_INTERVAL_YEAR_TO_MONTH:
        case SQL_INTERVAL_DAY_TO_HOUR:
        case SQL_INTERVAL_DAY_TO_MINUTE:
        case SQL_INTERVAL_DAY_TO_SECOND:
        case SQL_INTERVAL_HOUR_TO_MINUTE:
        case SQL_INTERVAL_HOUR_TO_SECOND:
        case SQL_INTERVAL_MINUTE_TO_SECOND:
        case SQL_GUID:
        case SQL_LONGVARBINARY:
        case SQL_VARBINARY:
        case SQL_BINARY:
            // Precision and length come from the row, so a FLOAT returns to 53 and 24 whatever it
            // had.
            metadata.SetScale(scale);
            break;
        case SQL_DATE:
        case SQL_TIME:
        case SQL_TIMESTAMP:
        case SQL_TYPE_DATE:
        case SQL_TYPE_TIME:
        case SQL_TYPE_TIMESTAMP:
            // Precision and scale return to the row's values, 6 and 0 for a timestamp, while the
            // length is kept.
            metadata.SetLengthOrIntervalPrecision(length);
            break;
        // Every row but that of code 0 has a case above, and codes without a row were refused
        // earlier. A new row in STANDARD_ROWS needs its case too, or this raises after the
        // metadata has been rewritten.
        default:
            ThrowUnsupportedType(sqlType);
    }
}

// Stores the flag for any type, but only the integer types have more to adjust. Their type number,
// local name and sizes must change together with the flag.
void SqlTypeMetadataFactory::SetStandardTypeSign(SqlTypeMetadata& metadata, bool isUnsigned)
{
    metadata.StoreIsUnsigned(isUnsigned);
    switch (metadata.GetSqlType())
    {
        case SQL_INTEGER:
            metadata.SetTDWType(isUnsigned ? TDW_SQL_UINTEGER : TDW_SQL_SINTEGER);
            // -2147483648 takes 11 characters, 4294967295 takes 10.
            metadata.SetDisplaySize(isUnsigned ? 10 : 11);
            metadata.SetLocalTypeName(isUnsigned ? LTN_UINTEGER : LTN_SINTEGER);
            break;
        case SQL_SMALLINT:
            metadata.SetTDWType(isUnsigned ? TDW_SQL_USMALLINT : TDW_SQL_SSMALLINT);
            metadata.SetDisplaySize(isUnsigned ? 5 : 6);
            metadata.SetLocalTypeName(isUnsigned ? LTN_USMALLINT : LTN_SSMALLINT);
            break;
        case SQL_TINYINT:
            metadata.SetTDWType(isUnsigned ? TDW_SQL_UTINYINT : TDW_SQL_STINYINT);
            metadata.SetDisplaySize(isUnsigned ? 3 : 4);
            metadata.SetLocalTypeName(isUnsigned ? LTN_UTINYINT : LTN_STINYINT);
            break;
        case SQL_BIGINT:
            metadata.SetTDWType(isUnsigned ? TDW_SQL_UBIGINT : TDW_SQL_SBIGINT);
            // 18446744073709551615 has 20 digits, 9223372036854775807 has 19. The display size is
            // not touched here: the row's 20 also fits -9223372036854775808.
            metadata.SetColumnSize(isUnsigned ? 20 : 19);
            metadata.m_precision = isUnsigned ? 20 : 19;
            metadata.SetLocalTypeName(isUnsigned ? LTN_UBIGINT : LTN_SBIGINT);
            break;
        default:
            break;
    }
}

const SqlDataTypeUtilities& SqlTypeMetadataFactory::GetUtilities() const
{
    // Looked up at each call, so utilities installed after this factory was built are picked up.
    return (nullptr != m_utilities) ? *m_utilities : SqlDataTypeUtilities::GetProcessWide();
}

void SqlTypeMetadataFactory::ThrowUnsupportedType(std::int16_t sqlType) const
{
    std::vector<kelvra_wstring> msgParams = {GetUtilities().GetStringForSqlType(sqlType),
                                             kelvra_wstring(std::to_string(sqlType))};
    KLTHROW(SupportException(SupportError(KL_ERR_INVALID_SQL_TYPE), msgParams));
}

SqlTypeMetadataFactory& SqlTypeMetadataFactory::GetProcessWide()
{
    // Until the start-up sequence installs the driver's factory, a base factory serves.
    static SqlTypeMetadataFactory s_fallback;
    // Read at each call, so callers move to the driver's factory once it is installed. Metadata
    // made earlier by the fallback stays bound to the fallback.
    SqlTypeMetadataFactory* installed = SingletonWrapperT<SqlTypeMetadataFactory>::s_instance;
    return (nullptr != installed) ? *installed : s_fallback;
}

} // namespace Support
} // namespace Kelvra
