/*
 * Checks the metadata that a factory builds for SQL type codes, mostly through tables whose rows
 * hold an input and the values expected from it. A fixture owns the factory with its two character
 * encodings, and a helper makes one metadata object per row; small functions turn flags, null
 * strings and exceptions into plain text that can be compared. The tests go from untouched
 * defaults to sign changes, reapplied defaults, precision and scale limits, computed sizes and
 * refused custom fields. Several set a value that differs from the default first, so that a silent
 * reset or a partial update shows up.
 */
#include "support/types/SqlTypeMetadata.h"
#include "support/types/SqlTypeMetadataFactory.h"

#include "support/conversions/ConversionUtilities.h"
#include "support/exceptions/BadPrecisionException.h"
#include "support/exceptions/BadScaleException.h"
#include "support/exceptions/InvalidOperationException.h"
#include "support/exceptions/SupportException.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Kelvra::Support;

namespace {

// A null string gets its own visible text, so a comparison tells it apart from an empty one. The
// type table expects "" for missing prefixes and names, and a null there would fail as "<null>".
std::string TextOrNull(const kelvra_wstring& text)
{
    return text.IsNull() ? std::string("<null>") : text.GetAsAnsiString(ENC_UTF_8);
}

// c character, w wide character, l long, b binary, e exact, i integer, a approximate,
// d date-time, t time part, v interval, p has precision.
std::string TypeFlags(const SqlTypeMetadata& m)
{
    // Letters are appended in this fixed order, so an expected string must list them the same way:
    // a long binary type gives "lb", not "bl", and a timestamp gives "dtp".
    std::string flags;
    if (m.IsCharacterType()) flags += 'c';
    if (m.IsWideCharacterType()) flags += 'w';
    if (m.IsLOBType()) flags += 'l';
    if (m.IsBinaryType()) flags += 'b';
    if (m.IsExactNumericType()) flags += 'e';
    if (m.IsIntegerType()) flags += 'i';
    if (m.IsApproximateNumericType()) flags += 'a';
    if (m.IsDatetimeType()) flags += 'd';
    if (m.IsTimeType()) flags += 't';
    if (m.IsIntervalType()) flags += 'v';
    if (m.HasPrecision()) flags += 'p';
    return flags;
}

// One expected result of making metadata from a type code and a sign. The first two fields are the
// input, the others are compared with one getter each. A code appears twice where the sign selects
// a different type, as with the integer codes. Rows are filled by position, so a new field must be
// added at the same place in each row.
struct TypeRow
{
    int code;
    bool isUnsigned;
    // Number expected from GetTDWType. Old and new date-time codes share it, so SQL_DATE and
    // SQL_TYPE_DATE both expect 62 while GetSqlType still returns the code that was passed in.
    int number;
    const char* typeName;
    // Differs from typeName just for the integer types, where a leading S or U tells the sign:
    // TINYINT becomes STINYINT or UTINYINT.
    const char* localTypeName;
    unsigned column;
    // Signed integers need one place more than their digits for the minus sign, so INTEGER has 11
    // against 10 when unsigned. BIGINT has 20 both ways: 19 digits and a sign, or 20 digits.
    // Intervals likewise add one to the column size.
    unsigned display;
    // For NUMERIC and DECIMAL this is the precision plus 2, so the default precision 38 gives 40.
    unsigned octet;
    // Counted in the base given by radix: REAL has 24 binary digits here but a column size of 7
    // decimal ones. For timestamps and for intervals with seconds it is the number of fraction
    // digits, 6 by default.
    int precision;
    int scale;
    // For intervals this is the precision of the leading field, 2 by default, and not a length.
    // Unsigned BIGINT keeps 19 here although its precision is 20.
    unsigned length;
    int radix;
    const char* createParams;
    const char* prefix;
    const char* suffix;
    // The flag that the metadata reports, which need not be the sign asked for: CHAR is made with
    // false and reports true, NUMERIC is made with true and reports false. The integer types keep
    // the sign they are given.
    bool unsignedFlag;
    const char* flags;
    // True expects the wide encoding of the factory, false the narrow one, which numeric and
    // date-time rows report as well.
    bool wideEncoding;
    // True where the metadata keeps the ownership passed to the factory, which holds for the
    // character and binary types. The others report TDW_BUFFER_OWNED even though
    // TDW_BUFFER_ATTACHED was asked for.
    bool givenOwnership;
    // Equals the type code except for date-time types, which all report SQL_DATETIME and are told
    // apart by subcode: 1 for date, 2 for time, 3 for timestamp.
    int verbose;
    // Zero for types that are neither date-time nor interval. Intervals count from 1 for YEAR to
    // 13 for MINUTE TO SECOND.
    int subcode;
};

// Metadata made with isUnsigned as given and TDW_BUFFER_ATTACHED; "unchanged" sizes
// of fresh metadata are 0.
const TypeRow TYPE_ROWS[] = {
    {0, false, 79, "", "", 0, 0, 0, 1, 0, 1, 0, "", "", "", true, "", false, false, 0, 0},
    {SQL_CHAR, false, 39, "CHAR", "CHAR", 0, 0, 0, 1, 0, 1, 0, "length", "'", "'", true, "c", false, true, SQL_CHAR, 0},
    {SQL_VARCHAR, false, 40, "VARCHAR", "VARCHAR", 0, 0, 0, 1, 0, 1, 0, "length", "'", "'", true, "c", false, true, SQL_VARCHAR, 0},
    {SQL_LONGVARCHAR, false, 41, "LONGVARCHAR", "LONGVARCHAR", 0, 0, 0, 1, 0, 1, 0, "length", "'", "'", true, "cl", false, true, SQL_LONGVARCHAR, 0},
    {SQL_WCHAR, false, 42, "WCHAR", "WCHAR", 0, 0, 0, 0, 0, 0, 0, "max length", "'", "'", true, "w", true, true, SQL_WCHAR, 0},
    {SQL_WVARCHAR, false, 43, "WVARCHAR", "WVARCHAR", 0, 0, 0, 0, 0, 0, 0, "length", "'", "'", true, "w", true, true, SQL_WVARCHAR, 0},
    {SQL_WLONGVARCHAR, false, 44, "WLONGVARCHAR", "WLONGVARCHAR", 0, 0, 0, 0, 0, 0, 0, "length", "'", "'", true, "wl", true, true, SQL_WLONGVARCHAR, 0},
    {SQL_BIT, false, 45, "BIT", "BIT", 1, 1, 1, 1, 0, 1, 0, "", "", "", true, "", false, false, SQL_BIT, 0},
    {SQL_BINARY, false, 46, "BINARY", "BINARY", 0, 0, 0, 1, 0, 1, 0, "length", "0x", "", true, "b", false, true, SQL_BINARY, 0},
    {SQL_VARBINARY, false, 47, "VARBINARY", "VARBINARY", 0, 0, 0, 1, 0, 1, 0, "length", "0x", "", true, "b", false, true, SQL_VARBINARY, 0},
    {SQL_LONGVARBINARY, false, 48, "LONGVARBINARY", "LONGVARBINARY", 0, 0, 0, 1, 0, 1, 0, "length", "0x", "", true, "lb", false, true, SQL_LONGVARBINARY, 0},
    {SQL_NUMERIC, true, 49, "NUMERIC", "NUMERIC", 0, 0, 40, 38, 0, 38, 10, "precision,scale", "", "", false, "ep", false, false, SQL_NUMERIC, 0},
    {SQL_DECIMAL, false, 50, "DECIMAL", "DECIMAL", 0, 0, 40, 38, 0, 38, 10, "precision,scale", "", "", false, "ep", false, false, SQL_DECIMAL, 0},
    {SQL_TINYINT, false, 51, "TINYINT", "STINYINT", 3, 4, 1, 3, 0, 3, 10, "", "", "", false, "i", false, false, SQL_TINYINT, 0},
    {SQL_TINYINT, true, 52, "TINYINT", "UTINYINT", 3, 3, 1, 3, 0, 3, 10, "", "", "", true, "i", false, false, SQL_TINYINT, 0},
    {SQL_SMALLINT, false, 53, "SMALLINT", "SSMALLINT", 5, 6, 2, 5, 0, 5, 10, "", "", "", false, "i", false, false, SQL_SMALLINT, 0},
    {SQL_SMALLINT, true, 54, "SMALLINT", "USMALLINT", 5, 5, 2, 5, 0, 5, 10, "", "", "", true, "i", false, false, SQL_SMALLINT, 0},
    {SQL_INTEGER, false, 55, "INTEGER", "SINTEGER", 10, 11, 4, 10, 0, 10, 10, "", "", "", false, "i", false, false, SQL_INTEGER, 0},
    {SQL_INTEGER, true, 56, "INTEGER", "UINTEGER", 10, 10, 4, 10, 0, 10, 10, "", "", "", true, "i", false, false, SQL_INTEGER, 0},
    {SQL_BIGINT, false, 57, "BIGINT", "SBIGINT", 19, 20, 20, 19, 0, 19, 10, "", "", "", false, "i", false, false, SQL_BIGINT, 0},
    {SQL_BIGINT, true, 58, "BIGINT", "UBIGINT", 20, 20, 20, 20, 0, 19, 10, "", "", "", true, "i", false, false, SQL_BIGINT, 0},
    {SQL_REAL, false, 59, "REAL", "REAL", 7, 14, 4, 24, 0, 14, 2, "", "", "", false, "ap", false, false, SQL_REAL, 0},
    {SQL_FLOAT, false, 60, "FLOAT", "FLOAT", 15, 24, 8, 53, 0, 24, 2, "", "", "", false, "ap", false, false, SQL_FLOAT, 0},
    {SQL_DOUBLE, false, 61, "DOUBLE", "DOUBLE", 15, 24, 8, 53, 0, 24, 2, "", "", "", false, "ap", false, false, SQL_DOUBLE, 0},
    {SQL_DATE, false, 62, "DATE", "DATE", 10, 10, 6, 0, 0, 10, 0, "", "'", "'", true, "d", false, false, SQL_DATETIME, 1},
    {SQL_TYPE_DATE, false, 62, "TYPE_DATE", "TYPE_DATE", 10, 10, 6, 0, 0, 10, 0, "", "'", "'", true, "d", false, false, SQL_DATETIME, 1},
    {SQL_TIME, false, 63, "TIME", "TIME", 8, 8, 6, 0, 0, 8, 0, "", "'", "'", true, "dtp", false, false, SQL_DATETIME, 2},
    {SQL_TYPE_TIME, false, 63, "TYPE_TIME", "TYPE_TIME", 8, 8, 6, 0, 0, 8, 0, "", "'", "'", true, "dtp", false, false, SQL_DATETIME, 2},
    {SQL_TIMESTAMP, false, 64, "TIMESTAMP", "TIMESTAMP", 26, 26, 16, 6, 0, 26, 0, "", "'", "'", true, "dtp", false, false, SQL_DATETIME, 3},
    {SQL_TYPE_TIMESTAMP, false, 64, "TYPE_TIMESTAMP", "TYPE_TIMESTAMP", 26, 26, 16, 6, 0, 26, 0, "", "'", "'", true, "dtp", false, false, SQL_DATETIME, 3},
    {SQL_INTERVAL_YEAR, false, 76, "INTERVAL_YEAR", "INTERVAL_YEAR", 2, 3, 34, 0, 0, 2, 0, "precision", "", "", true, "vp", false, false, SQL_INTERVAL_YEAR, 1},
    {SQL_INTERVAL_MONTH, false, 74, "INTERVAL_MONTH", "INTERVAL_MONTH", 2, 3, 34, 0, 0, 2, 0, "precision", "", "", true, "vp", false, false, SQL_INTERVAL_MONTH, 2},
    {SQL_INTERVAL_DAY, false, 65, "INTERVAL_DAY", "INTERVAL_DAY", 2, 3, 34, 0, 0, 2, 0, "precision", "", "", true, "vp", false, false, SQL_INTERVAL_DAY, 3},
    {SQL_INTERVAL_HOUR, false, 69, "INTERVAL_HOUR", "INTERVAL_HOUR", 2, 3, 34, 0, 0, 2, 0, "precision", "", "", true, "vp", false, false, SQL_INTERVAL_HOUR, 4},
    {SQL_INTERVAL_MINUTE, false, 72, "INTERVAL_MINUTE", "INTERVAL_MINUTE", 2, 3, 34, 0, 0, 2, 0, "precision", "", "", true, "vp", false, false, SQL_INTERVAL_MINUTE, 5},
    {SQL_INTERVAL_SECOND, false, 75, "INTERVAL_SECOND", "INTERVAL_SECOND", 9, 10, 34, 6, 0, 2, 0, "precision", "", "", true, "vp", false, false, SQL_INTERVAL_SECOND, 6},
    {SQL_INTERVAL_YEAR_TO_MONTH, false, 77, "INTERVAL_YEAR_TO_MONTH", "INTERVAL_YEAR_TO_MONTH", 5, 6, 34, 0, 0, 2, 0, "precision", "", "", true, "vp", false, false, SQL_INTERVAL_YEAR_TO_MONTH, 7},
    {SQL_INTERVAL_DAY_TO_HOUR, false, 66, "INTERVAL_DAY_TO_HOUR", "INTERVAL_DAY_TO_HOUR", 5, 6, 34, 0, 0, 2, 0, "precision", "", "", true, "vp", false, false, SQL_INTERVAL_DAY_TO_HOUR, 8},
    {SQL_INTERVAL_DAY_TO_MINUTE, false, 67, "INTERVAL_DAY_TO_MINUTE", "INTERVAL_DAY_TO_MINUTE", 8, 9, 34, 0, 0, 2, 0, "precision", "", "", true, "vp", false, false, SQL_INTERVAL_DAY_TO_MINUTE, 9},
    {SQL_INTERVAL_DAY_TO_SECOND, false, 68, "INTERVAL_DAY_TO_SECOND", "INTERVAL_DAY_TO_SECOND", 18, 19, 34, 6, 0, 2, 0, "precision", "", "", true, "vp", false, false, SQL_INTERVAL_DAY_TO_SECOND, 10},
    {SQL_INTERVAL_HOUR_TO_MINUTE, false, 70, "INTERVAL_HOUR_TO_MINUTE", "INTERVAL_HOUR_TO_MINUTE", 5, 6, 34, 0, 0, 2, 0, "precision", "", "", true, "vp", false, false, SQL_INTERVAL_HOUR_TO_MINUTE, 11},
    {SQL_INTERVAL_HOUR_TO_SECOND, false, 71, "INTERVAL_HOUR_TO_SECOND", "INTERVAL_HOUR_TO_SECOND", 15, 16, 34, 6, 0, 2, 0, "precision", "", "", true, "vp", false, false, SQL_INTERVAL_HOUR_TO_SECOND, 12},
    {SQL_INTERVAL_MINUTE_TO_SECOND, false, 73, "INTERVAL_MINUTE_TO_SECOND", "INTERVAL_MINUTE_TO_SECOND", 12, 13, 34, 6, 0, 2, 0, "precision", "", "", true, "vp", false, false, SQL_INTERVAL_MINUTE_TO_SECOND, 13},
    {SQL_GUID, false, 78, "GUID", "GUID", 36, 36, 16, 16, 0, 36, 0, "", "", "", true, "", false, false, SQL_GUID, 0},
};

std::string ErrorKey(const ErrorException& e)
{
    return TextOrNull(e.GetMessageKeyOrText());
}

// Keeps the order of the parameters, because the tests compare the whole list and the place of
// each value matters, as in {"10", "9"} for the refused value and then its limit.
std::vector<std::string> Params(const ErrorException& e)
{
    std::vector<std::string> params;
    for (const kelvra_wstring& p : e.GetMessageParams())
    {
        params.push_back(TextOrNull(p));
    }
    return params;
}

// Gives each test a fresh factory, since GoogleTest builds a new fixture object per test. Changes
// that one test makes to its factory therefore can't reach another.
class SqlTypeMetadataTest : public ::testing::Test
{
protected:
    SqlTypeMetadataTest()
    {
        // The two encodings differ on purpose: with equal ones a test couldn't see whether a type
        // took the narrow or the wide setting.
        m_factory.SetSqlCharEncoding(ENC_LATIN1);
        m_factory.SetSqlWCharEncoding(ENC_UTF_32LE);
    }

    // Hands the new object to a unique_ptr, so the caller owns it. The code is narrowed to 16 bits
    // and must fit into that range. Ownership is passed as TDW_BUFFER_ATTACHED each time, which is
    // what the givenOwnership column of the type table relies on.
    std::unique_ptr<SqlTypeMetadata> Make(int code, bool isUnsigned = false)
    {
        return std::unique_ptr<SqlTypeMetadata>(
            m_factory.CreateNewSqlTypeMetadata(static_cast<std::int16_t>(code), isUnsigned, TDW_BUFFER_ATTACHED));
    }

    // Metadata holds a pointer back to this factory, so the factory has to outlive it. Metadata
    // made as a local of a test body is destroyed before the fixture and its members.
    SqlTypeMetadataFactory m_factory;
};

} // namespace

TEST_F(SqlTypeMetadataTest, StandardDefaultsOfEveryType)
{
    for (const TypeRow& row : TYPE_ROWS)
    {
        // The sign is part of the trace because integer codes occur in two rows, and the code
        // alone wouldn't tell which of them failed.
        SCOPED_TRACE(std::string("code ") + std::to_string(row.code) + (row.isUnsigned ? " unsigned" : ""));
        const std::unique_ptr<SqlTypeMetadata> m = Make(row.code, row.isUnsigned);
        EXPECT_EQ(row.number, m->GetTDWType());
        EXPECT_EQ(row.code, m->GetSqlType());
        EXPECT_EQ(row.typeName, TextOrNull(m->GetTypeName()));
        EXPECT_EQ(row.localTypeName, TextOrNull(m->GetLocalTypeName()));
        EXPECT_EQ(row.column, m->GetColumnSize());
        EXPECT_EQ(row.display, m->GetDisplaySize());
        EXPECT_EQ(row.octet, m->GetOctetLength());
        EXPECT_EQ(row.precision, m->GetPrecision());
        EXPECT_EQ(row.scale, m->GetScale());
        EXPECT_EQ(row.length, m->GetLengthOrIntervalPrecision());
        EXPECT_EQ(row.radix, m->GetNumPrecRadix());
        EXPECT_EQ(row.createParams, TextOrNull(m->GetCreateParams()));
        EXPECT_EQ(row.prefix, TextOrNull(m->GetLiteralPrefix()));
        EXPECT_EQ(row.suffix, TextOrNull(m->GetLiteralSuffix()));
        EXPECT_EQ(row.unsignedFlag, m->IsUnsigned());
        EXPECT_EQ(row.flags, TypeFlags(*m));
        EXPECT_EQ(row.wideEncoding ? ENC_UTF_32LE : ENC_LATIN1, m->GetEncoding());
        EXPECT_EQ(row.wideEncoding, m->IsWideType());
        EXPECT_EQ(row.givenOwnership ? TDW_BUFFER_ATTACHED : TDW_BUFFER_OWNED, m->GetBufferOwnership());
        EXPECT_EQ(row.verbose, m->GetVerboseType());
        EXPECT_EQ(row.subcode, m->GetIntervalCode());
        EXPECT_EQ(0, m->GetUserDataType());
        EXPECT_FALSE(m->IsFixedPrecScale());
        // Compares addresses: the metadata must refer to the very factory that made it, not to a
        // copy.
        EXPECT_EQ(&m_factory, m->GetFactory());
        // The stored interval sizes are those the formulas give for the defaults.
        if (m->IsIntervalType())
        {
            // The call without an argument reads the stored size, the one with a data length
            // computes it. For DAY TO SECOND both give 18: 2 digits for the day, 9 characters for
            // " hh:mm:ss" and 7 for the point with six fraction digits.
            EXPECT_EQ(m->GetColumnSize(), m->GetColumnSize(0));
            EXPECT_EQ(m->GetDisplaySize(), m->GetDisplaySize(0));
        }
        // Returns nothing to compare; the step passes by not throwing, so the defaults in each row
        // must also be valid as a set.
        m->CheckValidity();

        // A clone is a deep, independent copy.
        std::unique_ptr<SqlTypeMetadata> clone(m->Clone());
        // The original is changed only after cloning. If the two shared the name, the clone would
        // now read "changed".
        m->SetTypeName(kelvra_wstring("changed"));
        EXPECT_EQ(row.typeName, TextOrNull(clone->GetTypeName()));
        EXPECT_EQ(row.number, clone->GetTDWType());
    }
}

TEST_F(SqlTypeMetadataTest, UnknownCodesRaiseWithNameAndCode)
{
    // Make narrows these codes without loss, so the number in the error is the one listed here.
    for (const int code : {114, -12, SQL_C_DEFAULT, -28, 100})
    {
        try
        {
            Make(code);
            // Without this line a code that is accepted by mistake would let the test pass, as
            // nothing else in the try block checks the result.
            ADD_FAILURE() << "no exception for " << code;
        }
        catch (const SupportException& e)
        {
            EXPECT_EQ("SQLTypeNotSupported", ErrorKey(e));
            // The extra parentheses keep the preprocessor from splitting the braced list at its
            // comma into separate macro arguments.
            EXPECT_EQ((std::vector<std::string>{"UNKNOWN", std::to_string(code)}), Params(e));
        }
    }
}

// A change of sign swaps the type number, the local name and the sizes that depend on the sign,
// and changing back restores them. INTEGER goes from display size 11 to 10 and returns to 11.
TEST_F(SqlTypeMetadataTest, SignChangesMoveIntegersBetweenTheirPairs)
{
    const std::unique_ptr<SqlTypeMetadata> integer = Make(SQL_INTEGER);
    integer->SetIsUnsigned(true);
    EXPECT_EQ(TDW_SQL_UINTEGER, integer->GetTDWType());
    EXPECT_EQ(10u, integer->GetDisplaySize());
    EXPECT_EQ("UINTEGER", TextOrNull(integer->GetLocalTypeName()));
    integer->SetIsUnsigned(false);
    EXPECT_EQ(TDW_SQL_SINTEGER, integer->GetTDWType());
    EXPECT_EQ(11u, integer->GetDisplaySize());

    const std::unique_ptr<SqlTypeMetadata> bigint = Make(SQL_BIGINT);
    bigint->SetIsUnsigned(true);
    // Column size and precision grow from 19 to 20 with the sign gone, while the length stays at
    // 19, just as in metadata made unsigned from the start.
    EXPECT_EQ(20u, bigint->GetColumnSize());
    EXPECT_EQ(20, bigint->GetPrecision());
    EXPECT_EQ(19u, bigint->GetLengthOrIntervalPrecision());

    // Setting the sign a metadata already has changes nothing, also without a sign rule.
    const std::unique_ptr<SqlTypeMetadata> chars = Make(SQL_CHAR);
    // 77 is a marker that no default would give. CHAR metadata already reports itself as unsigned,
    // so the next call is no change and must leave the marker alone.
    chars->SetDisplaySize(77);
    chars->SetIsUnsigned(true);
    EXPECT_EQ(77u, chars->GetDisplaySize());
    // The metadata is signed again at this point. A real change of sign would replace 99 by 10 or
    // 11, so its survival shows that nothing was reapplied.
    integer->SetDisplaySize(99);
    integer->SetIsUnsigned(false);
    EXPECT_EQ(99u, integer->GetDisplaySize());
    // A type without a sign rule only takes the flag.
    chars->SetIsUnsigned(false);
    EXPECT_FALSE(chars->IsUnsigned());
    EXPECT_EQ(TDW_SQL_CHAR, chars->GetTDWType());
}

TEST_F(SqlTypeMetadataTest, DefaultsKeepWhatTheUserSet)
{
    // Fresh metadata takes TINYINT as unsigned.
    SqlTypeMetadata fresh(&m_factory);
    // The call takes no sign, so the metadata's own flag decides between the two TINYINT types.
    m_factory.SetTypeDefaults(SQL_TINYINT, fresh);
    EXPECT_EQ(TDW_SQL_UTINYINT, fresh.GetTDWType());
    EXPECT_EQ("UTINYINT", TextOrNull(fresh.GetLocalTypeName()));

    // Tells which of three changed values survive when the defaults are applied a second time.
    // True means the changed value stays, false that it returns to the default: NUMERIC goes back
    // from length 300, precision 7 and scale 3 to 38, 38 and 0, whereas INTEGER keeps 300, 7 and
    // 3.
    const struct
    {
        int code;
        bool keepsLength;
        bool keepsPrecision;
        bool keepsScale;
    } rows[] = {
        {SQL_NUMERIC, false, false, false}, {SQL_INTEGER, true, true, true},
        {SQL_WVARCHAR, true, true, true},   {SQL_BIT, true, true, true},
        {SQL_CHAR, false, false, true},     {SQL_DOUBLE, false, false, true},
        {SQL_INTERVAL_DAY, false, false, true}, {SQL_GUID, false, false, true},
        {SQL_TYPE_TIMESTAMP, true, false, false}, {SQL_DATE, true, false, false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.code);
        const std::unique_ptr<SqlTypeMetadata> m = Make(row.code, true);
        // An untouched twin supplies the expected defaults, so the table needn't repeat them. It
        // must be made with the same sign, or the type numbers of INTEGER would differ.
        const std::unique_ptr<SqlTypeMetadata> defaults = Make(row.code, true);
        // An interval takes at most 9 as its leading precision, so 300 would throw here. The 5 is
        // within the limit and still differs from the default 2.
        const std::uint64_t length = m->IsIntervalType() ? 5 : 300;
        m->SetLengthOrIntervalPrecision(length);
        // 7 stays below the limit of 9 for date-time and interval types and equals no default in
        // the table, so kept and reset values can't be confused.
        m->SetPrecision(7);
        m->SetScale(3);
        m_factory.SetTypeDefaults(static_cast<std::int16_t>(row.code), *m);
        EXPECT_EQ(row.keepsLength ? length : defaults->GetLengthOrIntervalPrecision(),
                  m->GetLengthOrIntervalPrecision());
        EXPECT_EQ(row.keepsPrecision ? 7 : defaults->GetPrecision(), m->GetPrecision());
        EXPECT_EQ(row.keepsScale ? 3 : defaults->GetScale(), m->GetScale());
        EXPECT_EQ(defaults->GetTDWType(), m->GetTDWType());
    }

    const std::unique_ptr<SqlTypeMetadata> m = Make(SQL_CHAR);
    // Zero is refused here although Make accepts it, as the first row of the type table shows.
    // After both failures the metadata must still be CHAR, so the code has to be checked before
    // anything is written.
    EXPECT_THROW(m_factory.SetTypeDefaults(0, *m), SupportException);
    EXPECT_THROW(m_factory.SetTypeDefaults(114, *m), SupportException);
    EXPECT_EQ(TDW_SQL_CHAR, m->GetTDWType());
}

TEST_F(SqlTypeMetadataTest, PrecisionLimitsKeepThePreviousValue)
{
    const struct
    {
        int code;
        // Intervals and date-time types take 0 to 9. NUMERIC refuses negative values but accepts
        // 100, above its default of 38, and INTEGER isn't checked at all, so even -5 is stored.
        int precision;
        const char* key; // null: accepted
        // A value above the limit reports itself and the limit, a negative one reports no
        // parameters.
        std::vector<std::string> params;
    } rows[] = {
        {SQL_INTERVAL_DAY_TO_SECOND, 9, nullptr, {}},
        {SQL_INTERVAL_DAY_TO_SECOND, 10, "MaxPrecisionExceeded", {"10", "9"}},
        {SQL_INTERVAL_YEAR, -1, "PrecLessThanZero", {}},
        {SQL_NUMERIC, 12, nullptr, {}},
        {SQL_NUMERIC, -1, "PrecLessThanZero", {}},
        {SQL_NUMERIC, 100, nullptr, {}},
        {SQL_TYPE_TIME, 9, nullptr, {}},
        {SQL_TYPE_TIMESTAMP, 10, "MaxPrecisionExceeded", {"10", "9"}},
        {SQL_TYPE_TIMESTAMP, -3, "PrecLessThanZero", {}},
        {SQL_INTEGER, -5, nullptr, {}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.code) + " / " + std::to_string(row.precision));
        const std::unique_ptr<SqlTypeMetadata> m = Make(row.code);
        // Both values are read before the attempt, because a refused precision must change neither
        // the precision nor the octet length derived from it.
        const std::int16_t before = m->GetPrecision();
        const std::uint64_t octetBefore = m->GetOctetLength();
        if (nullptr == row.key)
        {
            m->SetPrecision(static_cast<std::int16_t>(row.precision));
            EXPECT_EQ(row.precision, m->GetPrecision());
            if (m->IsExactNumericType())
            {
                // The octet length follows the precision at once: 12 gives 14 and 100 gives 102.
                EXPECT_EQ(static_cast<std::uint64_t>(row.precision + 2), m->GetOctetLength());
            }
            // Accepted rows end here; the code below expects an exception.
            continue;
        }
        try
        {
            m->SetPrecision(static_cast<std::int16_t>(row.precision));
            ADD_FAILURE() << "no exception";
        }
        catch (const BadPrecisionException& e)
        {
            EXPECT_EQ(row.key, ErrorKey(e));
            EXPECT_EQ(row.params, Params(e));
            // HY000 is the SQLSTATE for a general error.
            EXPECT_EQ("HY000", std::string(SQLState(e.GetStateKey()).c_str()));
        }
        // For NUMERIC with -1 this means precision 38 and octet length 40 as before, so the check
        // has to come ahead of both assignments.
        EXPECT_EQ(before, m->GetPrecision());
        EXPECT_EQ(octetBefore, m->GetOctetLength());
    }

    const std::unique_ptr<SqlTypeMetadata> interval = Make(SQL_INTERVAL_HOUR);
    // The leading precision has the same upper limit of 9 as the fraction. The accepted 9 replaces
    // the default 2 first, so the final check can tell a kept value from a reset one.
    interval->SetLengthOrIntervalPrecision(9);
    try
    {
        interval->SetLengthOrIntervalPrecision(10);
        ADD_FAILURE() << "no exception";
    }
    catch (const BadPrecisionException& e)
    {
        EXPECT_EQ("MaxPrecisionExceeded", ErrorKey(e));
        EXPECT_EQ((std::vector<std::string>{"10", "9"}), Params(e));
    }
    EXPECT_EQ(9u, interval->GetLengthOrIntervalPrecision());
    // Other types take any length.
    Make(SQL_VARCHAR)->SetLengthOrIntervalPrecision(1ull << 40);
}

TEST_F(SqlTypeMetadataTest, ExactNumericValidity)
{
    const std::unique_ptr<SqlTypeMetadata> m = Make(SQL_DECIMAL);
    // The setter itself takes a negative scale without complaint; CheckValidity is the step that
    // reports it, and only for exact numeric types, as the INTEGER case below shows.
    m->SetScale(-1);
    EXPECT_THROW(m->CheckValidity(), BadScaleException);
    m->SetScale(2);
    m->CheckValidity();
    const std::unique_ptr<SqlTypeMetadata> other = Make(SQL_INTEGER);
    other->SetScale(-1);
    other->CheckValidity();
}

TEST_F(SqlTypeMetadataTest, ColumnAndDisplaySizeFormulas)
{
    // Each row sets three properties and then asks for both sizes with a data length. For types
    // other than intervals, lead just repeats the default length.
    const struct
    {
        int code;
        std::uint64_t lead;
        int precision;
        int scale;
        // Character and binary types take their size from this value. DOUBLE and GUID get 999 to
        // show that fixed-size types ignore it.
        std::uint32_t dataLength;
        // A fraction adds its digits and a point, and nothing when the precision is 0: a timestamp
        // has 19 characters, or 19 + 1 + 9 = 29 with nine digits. Later interval fields add three
        // characters each, so YEAR TO MONTH with lead 9 gives 12.
        std::uint32_t column;
        // Binary data shows two characters per byte, so 16 gives 32, and a doubled size beyond 32
        // bits is capped at 0xFFFFFFFF. NUMERIC adds a sign and a point. Intervals add one for the
        // sign, but two when they end in seconds and the precision is 0: DAY TO SECOND goes from
        // 11 to 13.
        std::uint32_t display;
    } rows[] = {
        {SQL_VARCHAR, 1, 1, 0, 300, 300, 300},
        {SQL_WCHAR, 0, 0, 0, 0, 0, 0},
        {SQL_BINARY, 1, 1, 0, 16, 16, 32},
        {SQL_LONGVARBINARY, 1, 1, 0, 0x90000000u, 0x90000000u, 0xFFFFFFFFu},
        {SQL_NUMERIC, 38, 5, 2, 0, 5, 7},
        {SQL_NUMERIC, 38, 5, 5, 0, 5, 7},
        {SQL_TYPE_TIME, 8, 0, 0, 0, 8, 8},
        {SQL_TYPE_TIME, 8, 3, 0, 0, 12, 12},
        {SQL_TYPE_TIMESTAMP, 26, 0, 0, 0, 19, 19},
        {SQL_TYPE_TIMESTAMP, 26, 9, 0, 0, 29, 29},
        {SQL_INTERVAL_MONTH, 9, 0, 0, 0, 9, 10},
        {SQL_INTERVAL_SECOND, 2, 0, 0, 0, 2, 4},
        {SQL_INTERVAL_SECOND, 2, 6, 0, 0, 9, 10},
        {SQL_INTERVAL_YEAR_TO_MONTH, 9, 0, 0, 0, 12, 13},
        {SQL_INTERVAL_DAY_TO_MINUTE, 2, 0, 0, 0, 8, 9},
        {SQL_INTERVAL_DAY_TO_SECOND, 2, 0, 0, 0, 11, 13},
        {SQL_INTERVAL_DAY_TO_SECOND, 2, 6, 0, 0, 18, 19},
        {SQL_INTERVAL_DAY_TO_SECOND, 9, 9, 0, 0, 28, 29},
        {SQL_INTERVAL_HOUR_TO_SECOND, 2, 0, 0, 0, 8, 10},
        {SQL_INTERVAL_HOUR_TO_SECOND, 2, 3, 0, 0, 12, 13},
        {SQL_INTERVAL_MINUTE_TO_SECOND, 0, 0, 0, 0, 3, 5},
        {SQL_INTERVAL_MINUTE_TO_SECOND, 2, 1, 0, 0, 7, 8},
        {SQL_DOUBLE, 24, 53, 0, 999, 15, 24},
        {SQL_GUID, 36, 16, 0, 999, 36, 36},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.code) + " lead " + std::to_string(row.lead) + " p " +
                     std::to_string(row.precision));
        const std::unique_ptr<SqlTypeMetadata> m = Make(row.code);
        // The setters have to run before the sizes are asked for, since the formulas read the
        // leading precision, precision and scale at the time of the call.
        m->SetLengthOrIntervalPrecision(row.lead);
        m->SetPrecision(static_cast<std::int16_t>(row.precision));
        m->SetScale(static_cast<std::int16_t>(row.scale));
        EXPECT_EQ(row.column, m->GetColumnSize(row.dataLength));
        EXPECT_EQ(row.display, m->GetDisplaySize(row.dataLength));
    }

    // NUMERIC(5,5) needs room for a leading zero when numbers keep it.
    const std::unique_ptr<SqlTypeMetadata> numeric = Make(SQL_NUMERIC);
    numeric->SetPrecision(5);
    numeric->SetScale(5);
    // This switch is static and so shared by the whole test program. The table above counts on it
    // being off, where NUMERIC(5,5) gives 7; switched on, the zero before the point makes it 8.
    ConversionUtilities::s_keepNumstringLeadingZero = true;
    EXPECT_EQ(8u, numeric->GetDisplaySize(0));
    numeric->SetScale(2);
    // With scale 2 there are digits before the point anyway, so the switch adds nothing.
    EXPECT_EQ(7u, numeric->GetDisplaySize(0));
    // Turned off again so that later tests see the sizes without the leading zero.
    ConversionUtilities::s_keepNumstringLeadingZero = false;
}

TEST_F(SqlTypeMetadataTest, BaseMetadataHasNoCustomFields)
{
    const std::unique_ptr<SqlTypeMetadata> m = Make(SQL_INTEGER);
    EXPECT_TRUE(m->GetCustomFields().empty());
    // One pass tries to write a field and the other to read one; both must fail with the same key
    // and differ in the operation they name.
    for (const bool set : {true, false})
    {
        try
        {
            if (set)
            {
                m->SetField(1, AutoPtr<AttributeData>(new AttributeData()));
            }
            else
            {
                m->GetField(1);
            }
            ADD_FAILURE() << "no exception";
        }
        catch (const InvalidOperationException& e)
        {
            EXPECT_EQ("InvalidOperation", ErrorKey(e));
            // ASSERT leaves the test when the count is wrong, which keeps the next line from
            // indexing an empty list.
            ASSERT_EQ(3u, Params(e).size());
            EXPECT_EQ(set ? "TypeMetadata::SetField" : "TypeMetadata::GetField", Params(e)[0]);
        }
    }
}
