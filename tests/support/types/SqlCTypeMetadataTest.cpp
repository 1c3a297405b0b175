/*
 * Checks the default metadata that a factory gives to ODBC C type codes, mostly by comparing fresh
 * metadata with a table row. Further tests cover refused codes, the reset of changed metadata, and
 * a subclass hook that is asked before the built-in defaults. The type predicates are folded into
 * one string of letters, so a row states both which of them hold and which do not. The expected
 * encodings depend on a process-wide setting, which the table test replaces and puts back.
 */
#include "support/types/SqlCTypeMetadata.h"
#include "support/types/SqlCTypeMetadataFactory.h"

#include "support/exceptions/BadPrecisionException.h"
#include "support/exceptions/InvalidArgumentException.h"
#include "support/exceptions/InvalidOperationException.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <gtest/gtest.h>

#include <string>

using namespace Kelvra::Support;

namespace {

// c character, w wide, b binary, e exact, i integer, a approximate, d date-time,
// t time part, v interval.
std::string Flags(const SqlCTypeMetadata& m)
{
    // Letters are appended in a fixed order, so results can be compared as plain text: a time type
    // that is also a date-time type gives "dt", and a type matching no predicate gives an empty
    // string.
    std::string flags;
    if (m.IsCharacterType()) flags += 'c';
    if (m.IsWideCharacterType()) flags += 'w';
    if (m.IsBinaryType()) flags += 'b';
    if (m.IsExactNumericType()) flags += 'e';
    if (m.IsIntegerType()) flags += 'i';
    if (m.IsApproximateNumericType()) flags += 'a';
    if (m.IsDatetimeType()) flags += 'd';
    if (m.IsTimeType()) flags += 't';
    if (m.IsIntervalType()) flags += 'v';
    return flags;
}

// Expected metadata for one C type code. Rows are filled by position, so reordering fields of
// similar type would still compile while silently shifting the expectations.
struct CTypeRow
{
    int code;
    // Several codes may share a number: SQL_C_LONG and SQL_C_SLONG both expect 13.
    int number;
    bool fixed;
    // Size in bytes, such as 8 for SQL_C_SBIGINT. It can be set even where fixed is false, as the
    // SQL_C_GUID row shows with 16.
    std::int64_t capacity;
    int precision;
    int scale;
    // Holds a length or, for the interval rows, the precision of the leading field, which is 2 by
    // default.
    unsigned length;
    // The base in which the precision counts: 10 for the decimal digits of SQL_C_NUMERIC, 2 for
    // the approximate types, whose precision is in bits (53 for SQL_C_DOUBLE), and 0 elsewhere.
    int radix;
    const char* flags;
    bool requiresPrecision;
};

// The type numbers are written as literals instead of enumerator names, so renumbering the
// enumeration makes this table fail. Older and newer codes for one type, such as SQL_C_DATE and
// SQL_C_TYPE_DATE, have rows that differ only in the code. Intervals that contain seconds expect
// precision and scale 6, the other intervals 0.
const CTypeRow CTYPE_ROWS[] = {
    {SQL_C_CHAR, 0, false, 0, 1, 0, 1, 0, "c", false},
    {SQL_C_WCHAR, 2, false, 0, 0, 0, 0, 0, "w", false},
    {SQL_C_BINARY, 3, false, 0, 1, 0, 1, 0, "b", false},
    {SQL_C_BIT, 1, true, 1, 0, 0, 0, 0, "", true},
    {SQL_C_NUMERIC, 4, true, 19, 38, 0, 38, 10, "e", true},
    {SQL_C_STINYINT, 5, true, 1, 0, 0, 0, 0, "i", false},
    {SQL_C_TINYINT, 5, true, 1, 0, 0, 0, 0, "i", false},
    {SQL_C_UTINYINT, 6, true, 1, 0, 0, 0, 0, "i", false},
    {SQL_C_SBIGINT, 8, true, 8, 0, 0, 0, 0, "i", false},
    {SQL_C_UBIGINT, 9, true, 8, 0, 0, 0, 0, "i", false},
    {SQL_C_SSHORT, 10, true, 2, 0, 0, 0, 0, "i", false},
    {SQL_C_SHORT, 10, true, 2, 0, 0, 0, 0, "i", false},
    {SQL_C_USHORT, 11, true, 2, 0, 0, 0, 0, "i", false},
    {SQL_C_SLONG, 13, true, 4, 0, 0, 0, 0, "i", false},
    {SQL_C_LONG, 13, true, 4, 0, 0, 0, 0, "i", false},
    {SQL_C_ULONG, 14, true, 4, 0, 0, 0, 0, "i", false},
    {SQL_C_FLOAT, 16, true, 4, 24, 0, 24, 2, "a", true},
    {SQL_C_DOUBLE, 17, true, 8, 53, 0, 53, 2, "a", true},
    {SQL_C_DATE, 18, true, 6, 0, 0, 0, 0, "d", false},
    {SQL_C_TYPE_DATE, 18, true, 6, 0, 0, 0, 0, "d", false},
    {SQL_C_TIME, 19, true, 6, 0, 0, 0, 0, "dt", true},
    {SQL_C_TYPE_TIME, 19, true, 6, 0, 0, 0, 0, "dt", true},
    {SQL_C_TIMESTAMP, 20, true, 16, 6, 6, 0, 0, "dt", true},
    {SQL_C_TYPE_TIMESTAMP, 20, true, 16, 6, 6, 0, 0, "dt", true},
    {SQL_C_INTERVAL_YEAR, 32, true, 28, 0, 0, 2, 0, "v", true},
    {SQL_C_INTERVAL_MONTH, 30, true, 28, 0, 0, 2, 0, "v", true},
    {SQL_C_INTERVAL_DAY, 21, true, 28, 0, 0, 2, 0, "v", true},
    {SQL_C_INTERVAL_HOUR, 25, true, 28, 0, 0, 2, 0, "v", true},
    {SQL_C_INTERVAL_MINUTE, 28, true, 28, 0, 0, 2, 0, "v", true},
    {SQL_C_INTERVAL_SECOND, 31, true, 28, 6, 6, 2, 0, "v", true},
    {SQL_C_INTERVAL_YEAR_TO_MONTH, 33, true, 28, 0, 0, 2, 0, "v", true},
    {SQL_C_INTERVAL_DAY_TO_HOUR, 22, true, 28, 0, 0, 2, 0, "v", true},
    {SQL_C_INTERVAL_DAY_TO_MINUTE, 23, true, 28, 0, 0, 2, 0, "v", true},
    {SQL_C_INTERVAL_DAY_TO_SECOND, 24, true, 28, 6, 6, 2, 0, "v", true},
    {SQL_C_INTERVAL_HOUR_TO_MINUTE, 26, true, 28, 0, 0, 2, 0, "v", true},
    {SQL_C_INTERVAL_HOUR_TO_SECOND, 27, true, 28, 6, 6, 2, 0, "v", true},
    {SQL_C_INTERVAL_MINUTE_TO_SECOND, 29, true, 28, 6, 6, 2, 0, "v", true},
    {SQL_C_GUID, 34, false, 16, 16, 0, 16, 0, "", true},
    {SQL_C_DEFAULT, 35, false, 0, 0, 0, 0, 0, "", false},
};

} // namespace

TEST(SqlCTypeMetadata, DefaultsOfEveryCType)
{
    // This static is shared by the whole process, so the old value is kept and restored at the
    // end; otherwise later tests would run with the encoding chosen here.
    const EncodingType savedDm = kelvra_wstring::s_driverManagerEncoding;
    kelvra_wstring::s_driverManagerEncoding = ENC_UTF_32LE;
    SqlCTypeMetadataFactory factory;
    // Latin-1 differs from the driver manager encoding set above, which lets the loop tell which
    // of the two settings a type picked up.
    factory.SetCCharEncoding(ENC_LATIN1);
    for (const CTypeRow& row : CTYPE_ROWS)
    {
        SCOPED_TRACE(row.code);
        AutoPtr<SqlCTypeMetadata> m = factory.CreateNewSqlCTypeMetadata(static_cast<std::int16_t>(row.code));
        ASSERT_FALSE(m.IsNull());
        EXPECT_EQ(row.code, m->GetSqlCType());
        EXPECT_EQ(row.number, m->GetTDWType());
        EXPECT_EQ(row.fixed, m->HasFixedCapacity());
        EXPECT_EQ(row.capacity, m->GetFixedCapacity());
        EXPECT_EQ(row.precision, m->GetPrecision());
        EXPECT_EQ(row.scale, m->GetScale());
        EXPECT_EQ(row.length, m->GetLengthOrIntervalPrecision());
        EXPECT_EQ(row.radix, m->GetNumPrecRadix());
        // Flags returns a std::string, so this compares text and not pointers.
        EXPECT_EQ(row.flags, Flags(*m));
        EXPECT_EQ(row.requiresPrecision, m->RequiresPrecision());
        // Only SQL_C_CHAR takes the encoding set on the factory. The other rows, numeric ones
        // included, report the driver manager's.
        EXPECT_EQ((SQL_C_CHAR == row.code) ? ENC_LATIN1 : ENC_UTF_32LE, m->GetEncoding());
        EXPECT_TRUE(m->IsLengthOrIntervalPrecisionDefault());
        EXPECT_TRUE(m->IsPrecisionDefault());
        // Passes by not throwing: freshly made defaults have to be valid for each row.
        m->CheckValidity();
    }
    kelvra_wstring::s_driverManagerEncoding = savedDm;
}

TEST(SqlCTypeMetadata, UnknownCodesRaise)
{
    SqlCTypeMetadataFactory factory;
    for (const int code : {3, 0, -29, 114, 16384})
    {
        try
        {
            factory.CreateNewSqlCTypeMetadata(static_cast<std::int16_t>(code));
            // Reached only when nothing was thrown. It records the failure without leaving the
            // test, so the remaining codes are still tried.
            ADD_FAILURE() << "no exception for " << code;
        }
        catch (const InvalidArgumentException& e)
        {
            EXPECT_EQ("InvalidArgumentParam", e.GetMessageKeyOrText().GetAsAnsiString(ENC_UTF_8));
            // An ASSERT, because the next line indexes the parameters and must not run on an empty
            // list.
            ASSERT_EQ(3u, e.GetMessageParams().size());
            EXPECT_EQ("io_typeMetadata", e.GetMessageParams()[0].GetAsAnsiString(ENC_UTF_8));
        }
    }
}

TEST(SqlCTypeMetadata, ResetRestoresTheDefaultsAndOverridesAreTracked)
{
    SqlCTypeMetadataFactory factory;
    AutoPtr<SqlCTypeMetadata> m = factory.CreateNewSqlCTypeMetadata(SQL_C_NUMERIC);
    m->SetPrecision(-1);
    EXPECT_THROW(m->CheckValidity(), BadPrecisionException);
    m->SetPrecision(10);
    // The setters above change values; these calls mark them as overridden, after which both
    // default queries answer false.
    m->SetPrecisionOverridden();
    m->SetLengthOrIntervalPrecisionOverridden();
    EXPECT_FALSE(m->IsPrecisionDefault());
    EXPECT_FALSE(m->IsLengthOrIntervalPrecisionDefault());
    m->SetIsBinaryType(true);
    // The reset has to undo the flag as well as the number: precision goes from 10 back to 38, and
    // a binary flag left behind would turn the letters into "be".
    factory.ResetTypeDefaults(m.Get());
    EXPECT_EQ(38, m->GetPrecision());
    EXPECT_EQ("e", Flags(*m));

    // A negative precision only matters for SQL_C_NUMERIC.
    AutoPtr<SqlCTypeMetadata> doubles = factory.CreateNewSqlCTypeMetadata(SQL_C_DOUBLE);
    doubles->SetPrecision(-1);
    doubles->CheckValidity();
}

namespace {

// Claims one C type through the hook. Returning true means the defaults are settled; returning
// false hands the metadata on to the built-in ones. The hook reads the code from the metadata, so
// the code has to be stored there before the hook runs.
class CustomCFactory : public SqlCTypeMetadataFactory
{
protected:
    bool ResetCustomTypeDefaults(SqlCTypeMetadata* metadata) override
    {
        if (metadata->GetSqlCType() != SQL_C_CHAR)
        {
            return false;
        }
        metadata->SetTDWType(TDW_SQL_C_CUSTOM);
        return true;
    }
};

} // namespace

TEST(SqlCTypeMetadata, CustomHooksComeFirst)
{
    CustomCFactory factory;
    EXPECT_EQ(TDW_SQL_C_CUSTOM, factory.CreateNewSqlCTypeMetadata(SQL_C_CHAR)->GetTDWType());
    // The hook returned false for this code, so the built-in number applies.
    EXPECT_EQ(TDW_SQL_C_WCHAR, factory.CreateNewSqlCTypeMetadata(SQL_C_WCHAR)->GetTDWType());
    EXPECT_EQ(nullptr, factory.GetSqlCDataTypeUtilities());
}
