/*
 * Pins what the two type utility classes answer for ODBC type codes, using one table for SQL codes
 * and one for C codes. A helper asks a fixed list of predicates about a code and joins the letters
 * of those that hold into one string. A table row therefore states both what must be true and, by
 * leaving a letter out, what must be false. The SQL loop also compares column size, verbose type,
 * subcode and two DBTYPE answers for each row. Codes such as 0 and 100 are in the table too, so
 * the answers for codes outside the known types are fixed as well.
 */
#include "support/types/SqlCDataTypeUtilities.h"
#include "support/types/SqlDataTypeUtilities.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <gtest/gtest.h>

#include <string>

using namespace Kelvra::Support;

namespace {

// Letters name the predicates that hold: c character, w wide character, b binary,
// a approximate, e exact, i integer, d date-time, t time part, v interval, l LOB,
// g GUID, s supported.
std::string SqlFlags(const SqlDataTypeUtilities& u, std::int16_t code)
{
    // Letters are added in the fixed order of the checks below, and the strings in SQL_ROWS must
    // use that order: SQL_LONGVARCHAR is "cls", and "csl" would fail although it names the same
    // predicates.
    std::string flags;
    if (u.IsCharacterType(code)) flags += 'c';
    if (u.IsWideCharacterType(code)) flags += 'w';
    if (u.IsBinaryType(code)) flags += 'b';
    if (u.IsApproximateNumericType(code)) flags += 'a';
    if (u.IsExactNumericType(code)) flags += 'e';
    if (u.IsIntegerType(code)) flags += 'i';
    if (u.IsDatetimeType(code)) flags += 'd';
    if (u.IsTimeType(code)) flags += 't';
    if (u.IsIntervalType(code)) flags += 'v';
    if (u.IsLOBType(code)) flags += 'l';
    if (u.IsGUIDType(code)) flags += 'g';
    if (u.IsSupportedType(code)) flags += 's';
    // The composite predicates must agree with their parts.
    EXPECT_EQ(u.IsAnyCharacterType(code), u.IsCharacterType(code) || u.IsWideCharacterType(code));
    // Non-fatal checks are needed here because gtest's ASSERT macros cannot be used in a function
    // that returns a value. A mismatch is recorded and the flags are still returned.
    EXPECT_EQ(u.IsCharacterOrBinaryType(code), u.IsAnyCharacterType(code) || u.IsBinaryType(code));
    EXPECT_EQ(u.IsNumericType(code), u.IsApproximateNumericType(code) ||
                                         u.IsExactNumericType(code) || u.IsIntegerType(code));
    return flags;
}

struct SqlRow
{
    // Held as int and narrowed to 16 bits at the call; negative codes such as SQL_WCHAR keep their
    // value.
    int code;
    const char* flags;
    // Zero is an expected answer and not a mark for "unchecked": SQL_CHAR and SQL_TIMESTAMP must
    // return 0.
    std::uint32_t columnSize;
    // Date-time and interval codes fold into SQL_DATETIME or SQL_INTERVAL, and the subcode then
    // tells the kind: SQL_TYPE_DATE gives SQL_DATETIME with SQL_CODE_DATE. Other codes come back
    // unchanged with subcode 0.
    int verbose;
    int subcode;
    int dbType;
    // Differs from dbType only for the four integer types, for example 3 against 19 for
    // SQL_INTEGER.
    int dbTypeUnsigned;
};

// The interval sizes fit a leading field of two digits and six fraction digits. DAY TO SECOND is 2
// for the days, 9 for " hh:mm:ss" and 7 for the point and fraction, 18 in all. The last four rows
// expect no flag, size 0 and DBTYPE 0, while the verbose type still echoes the code.
const SqlRow SQL_ROWS[] = {
    {SQL_CHAR, "cs", 0, SQL_CHAR, 0, 129, 129},
    {SQL_VARCHAR, "cs", 0, SQL_VARCHAR, 0, 129, 129},
    {SQL_LONGVARCHAR, "cls", 0, SQL_LONGVARCHAR, 0, 129, 129},
    {SQL_WCHAR, "ws", 0, SQL_WCHAR, 0, 130, 130},
    {SQL_WVARCHAR, "ws", 0, SQL_WVARCHAR, 0, 130, 130},
    {SQL_WLONGVARCHAR, "wls", 0, SQL_WLONGVARCHAR, 0, 130, 130},
    {SQL_BIT, "", 1, SQL_BIT, 0, 11, 11},
    {SQL_BINARY, "bs", 0, SQL_BINARY, 0, 128, 128},
    {SQL_VARBINARY, "bs", 0, SQL_VARBINARY, 0, 128, 128},
    {SQL_LONGVARBINARY, "bls", 0, SQL_LONGVARBINARY, 0, 128, 128},
    {SQL_NUMERIC, "es", 0, SQL_NUMERIC, 0, 131, 131},
    {SQL_DECIMAL, "es", 0, SQL_DECIMAL, 0, 14, 14},
    {SQL_TINYINT, "is", 3, SQL_TINYINT, 0, 16, 17},
    {SQL_SMALLINT, "is", 5, SQL_SMALLINT, 0, 2, 18},
    {SQL_INTEGER, "is", 10, SQL_INTEGER, 0, 3, 19},
    {SQL_BIGINT, "is", 19, SQL_BIGINT, 0, 20, 21},
    {SQL_REAL, "as", 7, SQL_REAL, 0, 4, 4},
    {SQL_FLOAT, "as", 0, SQL_FLOAT, 0, 4, 4},
    {SQL_DOUBLE, "as", 15, SQL_DOUBLE, 0, 5, 5},
    {SQL_DATE, "ds", 10, SQL_DATETIME, SQL_CODE_DATE, 133, 133},
    {SQL_TIME, "dts", 0, SQL_DATETIME, SQL_CODE_TIME, 134, 134},
    {SQL_TIMESTAMP, "dts", 0, SQL_DATETIME, SQL_CODE_TIMESTAMP, 135, 135},
    {SQL_TYPE_DATE, "ds", 10, SQL_DATETIME, SQL_CODE_DATE, 133, 133},
    {SQL_TYPE_TIME, "dts", 0, SQL_DATETIME, SQL_CODE_TIME, 134, 134},
    {SQL_TYPE_TIMESTAMP, "dts", 0, SQL_DATETIME, SQL_CODE_TIMESTAMP, 135, 135},
    {SQL_INTERVAL_YEAR, "vs", 2, SQL_INTERVAL, SQL_CODE_YEAR, 3, 3},
    {SQL_INTERVAL_MONTH, "vs", 2, SQL_INTERVAL, SQL_CODE_MONTH, 3, 3},
    {SQL_INTERVAL_DAY, "vs", 2, SQL_INTERVAL, SQL_CODE_DAY, 3, 3},
    {SQL_INTERVAL_HOUR, "vs", 2, SQL_INTERVAL, SQL_CODE_HOUR, 3, 3},
    {SQL_INTERVAL_MINUTE, "vs", 2, SQL_INTERVAL, SQL_CODE_MINUTE, 3, 3},
    {SQL_INTERVAL_SECOND, "vs", 9, SQL_INTERVAL, SQL_CODE_SECOND, 129, 129},
    {SQL_INTERVAL_YEAR_TO_MONTH, "vs", 5, SQL_INTERVAL, SQL_CODE_YEAR_TO_MONTH, 129, 129},
    {SQL_INTERVAL_DAY_TO_HOUR, "vs", 5, SQL_INTERVAL, SQL_CODE_DAY_TO_HOUR, 129, 129},
    {SQL_INTERVAL_DAY_TO_MINUTE, "vs", 8, SQL_INTERVAL, SQL_CODE_DAY_TO_MINUTE, 129, 129},
    {SQL_INTERVAL_DAY_TO_SECOND, "vs", 18, SQL_INTERVAL, SQL_CODE_DAY_TO_SECOND, 129, 129},
    {SQL_INTERVAL_HOUR_TO_MINUTE, "vs", 5, SQL_INTERVAL, SQL_CODE_HOUR_TO_MINUTE, 129, 129},
    {SQL_INTERVAL_HOUR_TO_SECOND, "vs", 15, SQL_INTERVAL, SQL_CODE_HOUR_TO_SECOND, 129, 129},
    {SQL_INTERVAL_MINUTE_TO_SECOND, "vs", 12, SQL_INTERVAL, SQL_CODE_MINUTE_TO_SECOND, 129, 129},
    {SQL_GUID, "gs", 36, SQL_GUID, 0, 72, 72},
    {0, "", 0, 0, 0, 0, 0},
    {100, "", 0, 100, 0, 0, 0},
    {114, "", 0, 114, 0, 0, 0},
    {SQL_C_DEFAULT, "", 0, SQL_C_DEFAULT, 0, 0, 0},
};

// An empty flags string means that none of the listed predicates may hold, as for SQL_C_DEFAULT.
struct CRow
{
    int code;
    const char* flags; // c character/binary, a approximate, e exact, d date-time, t time, i integer, v interval, p requires precision
};

// The order differs from SqlFlags: here the date-time letters come before the integer one, so
// strings cannot be copied between the tables unchecked.
std::string CFlags(const SqlCDataTypeUtilities& u, std::int16_t code)
{
    std::string flags;
    if (u.IsCharacterOrBinaryType(code)) flags += 'c';
    if (u.IsApproximateNumericType(code)) flags += 'a';
    if (u.IsExactNumericType(code)) flags += 'e';
    if (u.IsDatetimeType(code)) flags += 'd';
    if (u.IsTimeType(code)) flags += 't';
    if (u.IsIntegerType(code)) flags += 'i';
    if (u.IsIntervalType(code)) flags += 'v';
    // Independent of the type families: SQL_C_BIT and SQL_C_GUID expect "p" alone, and the integer
    // codes expect "i" without it.
    if (u.RequiresPrecision(code)) flags += 'p';
    return flags;
}

const CRow C_ROWS[] = {
    {SQL_C_CHAR, "c"},          {SQL_C_WCHAR, "c"},           {SQL_C_BINARY, "c"},
    {SQL_C_BIT, "p"},           {SQL_C_NUMERIC, "ep"},        {SQL_C_FLOAT, "ap"},
    {SQL_C_DOUBLE, "ap"},       {SQL_C_STINYINT, "i"},        {SQL_C_UTINYINT, "i"},
    {SQL_C_TINYINT, "i"},       {SQL_C_SSHORT, "i"},          {SQL_C_USHORT, "i"},
    {SQL_C_SHORT, "i"},         {SQL_C_SLONG, "i"},           {SQL_C_ULONG, "i"},
    {SQL_C_LONG, "i"},          {SQL_C_SBIGINT, "i"},         {SQL_C_UBIGINT, "i"},
    {SQL_C_DATE, ""},           {SQL_C_TYPE_DATE, "d"},       {SQL_C_TIME, "dtp"},
    {SQL_C_TYPE_TIME, "dtp"},   {SQL_C_TIMESTAMP, "dtp"},     {SQL_C_TYPE_TIMESTAMP, "dtp"},
    {SQL_C_INTERVAL_YEAR, "vp"}, {SQL_C_INTERVAL_MINUTE_TO_SECOND, "vp"},
    {SQL_C_GUID, "p"},          {SQL_C_DEFAULT, ""},          {0, "p"},
};

} // namespace

TEST(TypeUtilities, SqlCodePredicatesAndLookups)
{
    const SqlDataTypeUtilities u;
    for (const SqlRow& row : SQL_ROWS)
    {
        const std::int16_t code = static_cast<std::int16_t>(row.code);
        // One side is a std::string, so the texts are compared and not the pointers.
        EXPECT_EQ(row.flags, SqlFlags(u, code)) << "code " << row.code;
        EXPECT_EQ(row.columnSize, u.GetColumnSizeForSqlType(code, false)) << "code " << row.code;
        EXPECT_EQ(row.verbose, u.GetVerboseTypeFromConciseType(code)) << "code " << row.code;
        EXPECT_EQ(row.subcode, u.GetIntervalCodeFromConciseType(code)) << "code " << row.code;
        // Here true asks for the signed form and false for the unsigned one.
        EXPECT_EQ(row.dbType, u.GetDBTYPEForSQLType(code, true)) << "code " << row.code;
        EXPECT_EQ(row.dbTypeUnsigned, u.GetDBTYPEForSQLType(code, false)) << "code " << row.code;
    }
    // The flag of this lookup runs the other way: true gives the unsigned size. The largest
    // unsigned 64-bit number has 20 digits, the largest signed one 19, as the table row expects
    // for false.
    EXPECT_EQ(20u, u.GetColumnSizeForSqlType(SQL_BIGINT, true));
    EXPECT_EQ(0u, u.GetColumnSizeForSqlType(SQL_FLOAT, true));
    EXPECT_FALSE(u.IsSupportedCustomMetadataField(SQL_CHAR, 1));
    EXPECT_EQ(4, u.GetCustomMetadataFieldType(1));
}

TEST(TypeUtilities, CCodePredicates)
{
    const SqlCDataTypeUtilities u;
    for (const CRow& row : C_ROWS)
    {
        EXPECT_EQ(row.flags, CFlags(u, static_cast<std::int16_t>(row.code))) << "code " << row.code;
    }
    // The table names only the two ends of the interval range. The codes between them are
    // consecutive, so the loop covers each one.
    for (int code = SQL_C_INTERVAL_YEAR; code <= SQL_C_INTERVAL_MINUTE_TO_SECOND; ++code)
    {
        EXPECT_EQ("vp", CFlags(u, static_cast<std::int16_t>(code))) << "code " << code;
    }
    EXPECT_FALSE(u.IsSupportedCustomType(16384));
    EXPECT_EQ(4, u.GetCustomMetadataFieldType(1));
}
