/*
 * Checks the lookups between ODBC type codes and TDWType numbers in both directions, and which
 * codes count as supported. SQL_CODES and C_CODES hold the expected results: the first test sweeps
 * a span of codes against them, and later tests walk the same rows to check the utilities and the
 * way back from number to code. The last two tests supply custom type hooks, first through
 * constructor arguments and then through the process-wide singleton. A new mapping inside the
 * swept span needs a row in its table, or the sweep will expect TDW_SQL_NOTYPE for it.
 */
#include "support/types/TypeConversionInfo.h"

#include "support/types/SqlCDataTypeUtilities.h"
#include "support/types/SqlDataTypeUtilities.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <gtest/gtest.h>

#include <map>

#include "support/threads/SingletonWrapperT.h"

using namespace Kelvra::Support;

namespace {

// One expected mapping. The code is held as an int, so it can serve as a map key beside the int
// loop counter, and is narrowed to int16_t only for the calls under test. The name appears in
// failure messages.
struct CodeRow
{
    int code;
    TDWType type;
    const char* name;
};

// The # operator takes its argument unexpanded, so name becomes the spelling "SQL_CHAR" while the
// code member expands to the number behind it.
#define ROW(code, type) {code, type, #code}

// Every ODBC SQL type code the driver knows, with the number it resolves to.
const CodeRow SQL_CODES[] = {
    ROW(SQL_CHAR, TDW_SQL_CHAR),
    ROW(SQL_VARCHAR, TDW_SQL_VARCHAR),
    ROW(SQL_LONGVARCHAR, TDW_SQL_LONGVARCHAR),
    ROW(SQL_WCHAR, TDW_SQL_WCHAR),
    ROW(SQL_WVARCHAR, TDW_SQL_WVARCHAR),
    ROW(SQL_WLONGVARCHAR, TDW_SQL_WLONGVARCHAR),
    ROW(SQL_BIT, TDW_SQL_BIT),
    ROW(SQL_BINARY, TDW_SQL_BINARY),
    ROW(SQL_VARBINARY, TDW_SQL_VARBINARY),
    ROW(SQL_LONGVARBINARY, TDW_SQL_LONGVARBINARY),
    ROW(SQL_NUMERIC, TDW_SQL_NUMERIC),
    ROW(SQL_DECIMAL, TDW_SQL_DECIMAL),
    ROW(SQL_TINYINT, TDW_SQL_UTINYINT),
    ROW(SQL_SMALLINT, TDW_SQL_SSMALLINT),
    ROW(SQL_INTEGER, TDW_SQL_SINTEGER),
    ROW(SQL_BIGINT, TDW_SQL_SBIGINT),
    ROW(SQL_REAL, TDW_SQL_REAL),
    ROW(SQL_FLOAT, TDW_SQL_FLOAT),
    ROW(SQL_DOUBLE, TDW_SQL_DOUBLE),
    ROW(SQL_TYPE_DATE, TDW_SQL_TYPE_DATE),
    ROW(SQL_TYPE_TIME, TDW_SQL_TYPE_TIME),
    ROW(SQL_TYPE_TIMESTAMP, TDW_SQL_TYPE_TIMESTAMP),
    ROW(SQL_DATE, TDW_SQL_TYPE_DATE),
    ROW(SQL_TIME, TDW_SQL_TYPE_TIME),
    ROW(SQL_TIMESTAMP, TDW_SQL_TYPE_TIMESTAMP),
    ROW(SQL_INTERVAL_YEAR, TDW_SQL_INTERVAL_YEAR),
    ROW(SQL_INTERVAL_MONTH, TDW_SQL_INTERVAL_MONTH),
    ROW(SQL_INTERVAL_DAY, TDW_SQL_INTERVAL_DAY),
    ROW(SQL_INTERVAL_HOUR, TDW_SQL_INTERVAL_HOUR),
    ROW(SQL_INTERVAL_MINUTE, TDW_SQL_INTERVAL_MINUTE),
    ROW(SQL_INTERVAL_SECOND, TDW_SQL_INTERVAL_SECOND),
    ROW(SQL_INTERVAL_YEAR_TO_MONTH, TDW_SQL_INTERVAL_YEAR_TO_MONTH),
    ROW(SQL_INTERVAL_DAY_TO_HOUR, TDW_SQL_INTERVAL_DAY_TO_HOUR),
    ROW(SQL_INTERVAL_DAY_TO_MINUTE, TDW_SQL_INTERVAL_DAY_TO_MINUTE),
    ROW(SQL_INTERVAL_DAY_TO_SECOND, TDW_SQL_INTERVAL_DAY_TO_SECOND),
    ROW(SQL_INTERVAL_HOUR_TO_MINUTE, TDW_SQL_INTERVAL_HOUR_TO_MINUTE),
    ROW(SQL_INTERVAL_HOUR_TO_SECOND, TDW_SQL_INTERVAL_HOUR_TO_SECOND),
    ROW(SQL_INTERVAL_MINUTE_TO_SECOND, TDW_SQL_INTERVAL_MINUTE_TO_SECOND),
    ROW(SQL_GUID, TDW_SQL_GUID),
};

// Every ODBC C type code, with the number it resolves to. The plain ODBC 2 integer
// codes are signed.
const CodeRow C_CODES[] = {
    ROW(SQL_C_CHAR, TDW_SQL_C_CHAR),
    ROW(SQL_C_WCHAR, TDW_SQL_C_WCHAR),
    ROW(SQL_C_BIT, TDW_SQL_C_BIT),
    ROW(SQL_C_BINARY, TDW_SQL_C_BINARY),
    ROW(SQL_C_NUMERIC, TDW_SQL_C_NUMERIC),
    ROW(SQL_C_STINYINT, TDW_SQL_C_STINYINT),
    ROW(SQL_C_UTINYINT, TDW_SQL_C_UTINYINT),
    ROW(SQL_C_TINYINT, TDW_SQL_C_STINYINT),
    ROW(SQL_C_SBIGINT, TDW_SQL_C_SBIGINT),
    ROW(SQL_C_UBIGINT, TDW_SQL_C_UBIGINT),
    ROW(SQL_C_SSHORT, TDW_SQL_C_SSHORT),
    ROW(SQL_C_USHORT, TDW_SQL_C_USHORT),
    ROW(SQL_C_SHORT, TDW_SQL_C_SSHORT),
    ROW(SQL_C_SLONG, TDW_SQL_C_SLONG),
    ROW(SQL_C_ULONG, TDW_SQL_C_ULONG),
    ROW(SQL_C_LONG, TDW_SQL_C_SLONG),
    ROW(SQL_C_FLOAT, TDW_SQL_C_FLOAT),
    ROW(SQL_C_DOUBLE, TDW_SQL_C_DOUBLE),
    ROW(SQL_C_TYPE_DATE, TDW_SQL_C_TYPE_DATE),
    ROW(SQL_C_TYPE_TIME, TDW_SQL_C_TYPE_TIME),
    ROW(SQL_C_TYPE_TIMESTAMP, TDW_SQL_C_TYPE_TIMESTAMP),
    ROW(SQL_C_DATE, TDW_SQL_C_TYPE_DATE),
    ROW(SQL_C_TIME, TDW_SQL_C_TYPE_TIME),
    ROW(SQL_C_TIMESTAMP, TDW_SQL_C_TYPE_TIMESTAMP),
    ROW(SQL_C_INTERVAL_YEAR, TDW_SQL_C_INTERVAL_YEAR),
    ROW(SQL_C_INTERVAL_MONTH, TDW_SQL_C_INTERVAL_MONTH),
    ROW(SQL_C_INTERVAL_DAY, TDW_SQL_C_INTERVAL_DAY),
    ROW(SQL_C_INTERVAL_HOUR, TDW_SQL_C_INTERVAL_HOUR),
    ROW(SQL_C_INTERVAL_MINUTE, TDW_SQL_C_INTERVAL_MINUTE),
    ROW(SQL_C_INTERVAL_SECOND, TDW_SQL_C_INTERVAL_SECOND),
    ROW(SQL_C_INTERVAL_YEAR_TO_MONTH, TDW_SQL_C_INTERVAL_YEAR_TO_MONTH),
    ROW(SQL_C_INTERVAL_DAY_TO_HOUR, TDW_SQL_C_INTERVAL_DAY_TO_HOUR),
    ROW(SQL_C_INTERVAL_DAY_TO_MINUTE, TDW_SQL_C_INTERVAL_DAY_TO_MINUTE),
    ROW(SQL_C_INTERVAL_DAY_TO_SECOND, TDW_SQL_C_INTERVAL_DAY_TO_SECOND),
    ROW(SQL_C_INTERVAL_HOUR_TO_MINUTE, TDW_SQL_C_INTERVAL_HOUR_TO_MINUTE),
    ROW(SQL_C_INTERVAL_HOUR_TO_SECOND, TDW_SQL_C_INTERVAL_HOUR_TO_SECOND),
    ROW(SQL_C_INTERVAL_MINUTE_TO_SECOND, TDW_SQL_C_INTERVAL_MINUTE_TO_SECOND),
    ROW(SQL_C_GUID, TDW_SQL_C_GUID),
    ROW(SQL_C_DEFAULT, TDW_SQL_C_DEFAULT),
};

#undef ROW

// Accepts the single code -200, which lies below the ODBC codes in the tables, so a positive
// answer for it can only come from this hook.
class CustomSqlUtilities : public SqlDataTypeUtilities
{
public:
    bool IsSupportedCustomType(std::int16_t sqlType) const override
    {
        return sqlType == -200;
    }
};

// The C counterpart, accepting only 16384, far above the ODBC C codes in the table.
class CustomCUtilities : public SqlCDataTypeUtilities
{
public:
    bool IsSupportedCustomType(std::int16_t cType) const override
    {
        return cType == 16384;
    }
};

} // namespace

TEST(TypeConversionInfo, EveryOdbcCodeResolvesToItsNumber)
{
    const TypeConversionInfo& info = TypeConversionInfo::s_instance;
    // SQL and C codes need separate maps because they share numbers: SQL_CHAR and SQL_C_CHAR are
    // both 1 but resolve to different types.
    std::map<int, TDWType> sqlExpected;
    std::map<int, TDWType> cExpected;
    for (const CodeRow& row : SQL_CODES)
    {
        sqlExpected[row.code] = row.type;
    }
    for (const CodeRow& row : C_CODES)
    {
        cExpected[row.code] = row.type;
    }
    // The whole span of both tables and a margin outside it: unmapped codes give
    // TDW_SQL_NOTYPE, never a read outside the table.
    for (int code = -40; code <= 130; ++code)
    {
        const std::int16_t c16 = static_cast<std::int16_t>(code);
        const auto sqlIt = sqlExpected.find(code);
        const auto cIt = cExpected.find(code);
        EXPECT_EQ((sqlIt == sqlExpected.end()) ? TDW_SQL_NOTYPE : sqlIt->second,
                  info.GetTDWTypeForSqlCode(c16)) << "SQL code " << code;
        EXPECT_EQ((cIt == cExpected.end()) ? TDW_SQL_NOTYPE : cIt->second,
                  info.GetTDWTypeForCCode(c16)) << "C code " << code;
        EXPECT_EQ(cIt != cExpected.end(), info.IsSupportedCType(c16)) << "C code " << code;
        // SQL_GUID, -11, is the lowest code in SQL_CODES. Below it IsSupportedSQLType turns to the
        // custom type hook, so the table alone does not settle the answer there.
        if (code >= SQL_GUID)
        {
            EXPECT_EQ(sqlIt != sqlExpected.end(), info.IsSupportedSQLType(c16)) << "SQL code " << code;
        }
    }
    // The ends of the int16_t range lie far from the tables and must give TDW_SQL_NOTYPE as well.
    EXPECT_EQ(TDW_SQL_NOTYPE, info.GetTDWTypeForSqlCode(INT16_MIN));
    EXPECT_EQ(TDW_SQL_NOTYPE, info.GetTDWTypeForCCode(INT16_MAX));
}

// Relies on the order of the TDWType numbers: each unsigned integer type comes directly after its
// signed twin. A number inserted between such a pair would break the + 1 below. For types that are
// not integers the signed flag must make no difference.
TEST(TypeConversionInfo, SignedAndUnsignedIntegerCodesAgreeWithTheUtilities)
{
    const SqlDataTypeUtilities utilities;
    for (const CodeRow& row : SQL_CODES)
    {
        const std::int16_t code = static_cast<std::int16_t>(row.code);
        const TDWType signedType = utilities.GetTDWTypeForSQLType(code, true);
        const TDWType unsignedType = utilities.GetTDWTypeForSQLType(code, false);
        if (utilities.IsIntegerType(code))
        {
            EXPECT_EQ(signedType + 1, unsignedType) << row.name;
            // The tables fix one default where the utilities offer two: SQL_TINYINT resolves to
            // the unsigned type, while SQL_SMALLINT, SQL_INTEGER and SQL_BIGINT resolve to the
            // signed one.
            EXPECT_TRUE(row.type == signedType || row.type == unsignedType) << row.name;
        }
        else
        {
            EXPECT_EQ(row.type, signedType) << row.name;
            EXPECT_EQ(row.type, unsignedType) << row.name;
        }
    }
    EXPECT_EQ(TDW_SQL_STINYINT, utilities.GetTDWTypeForSQLType(SQL_TINYINT, true));
    EXPECT_EQ(TDW_SQL_UBIGINT, utilities.GetTDWTypeForSQLType(SQL_BIGINT, false));
    // Neither 0 nor SQL_C_DEFAULT is a SQL type code, so both give no type even though
    // SQL_C_DEFAULT is a known C code.
    EXPECT_EQ(TDW_SQL_NOTYPE, utilities.GetTDWTypeForSQLType(0, true));
    EXPECT_EQ(TDW_SQL_NOTYPE, utilities.GetTDWTypeForSQLType(SQL_C_DEFAULT, true));
}

TEST(TypeConversionInfo, TypeNumbersGiveBackTheirOdbcCodes)
{
    // The number is an int because 38, 81 and -1 name no type; they check that a number without a
    // code gives 0. Signed and unsigned twins share one ODBC code, so the way back loses the sign:
    // TDW_SQL_STINYINT and TDW_SQL_UTINYINT both give SQL_TINYINT.
    const struct
    {
        int type;
        int code;
    } rows[] = {
        {TDW_SQL_C_CHAR, SQL_C_CHAR},          {TDW_SQL_C_TINYINT, SQL_C_TINYINT},
        {TDW_SQL_C_STINYINT, SQL_C_STINYINT},  {TDW_SQL_C_SHORT, SQL_C_SHORT},
        {TDW_SQL_C_LONG, SQL_C_LONG},          {TDW_SQL_C_INTERVAL_DAY, SQL_C_INTERVAL_DAY},
        {TDW_SQL_C_INTERVAL_YEAR_TO_MONTH, SQL_C_INTERVAL_YEAR_TO_MONTH},
        {TDW_SQL_C_GUID, SQL_C_GUID},          {TDW_SQL_C_DEFAULT, SQL_C_DEFAULT},
        {TDW_SQL_C_XML, 0},                    {TDW_SQL_C_CUSTOM, 0},
        {38, 0},                               {TDW_SQL_CHAR, SQL_CHAR},
        {TDW_SQL_STINYINT, SQL_TINYINT},       {TDW_SQL_UTINYINT, SQL_TINYINT},
        {TDW_SQL_USMALLINT, SQL_SMALLINT},     {TDW_SQL_UINTEGER, SQL_INTEGER},
        {TDW_SQL_UBIGINT, SQL_BIGINT},         {TDW_SQL_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP},
        {TDW_SQL_INTERVAL_DAY, 0},             {TDW_SQL_INTERVAL_YEAR_TO_MONTH, 0},
        {TDW_SQL_GUID, SQL_GUID},              {TDW_SQL_NOTYPE, 0},
        {TDW_SQL_CUSTOM, 0},                   {81, 0},
        {-1, 0},
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ(row.code, TypeConversionInfo::GetSqlTypeForTDWType(static_cast<TDWType>(row.type)))
            << "number " << row.type;
    }
    // Every mapped code comes back from the number it resolves to, except the SQL
    // intervals, which have no code of their own here.
    for (const CodeRow& row : C_CODES)
    {
        const int back = TypeConversionInfo::GetSqlTypeForTDWType(row.type);
        // These codes resolve to the number of another code and cannot come back as themselves:
        // SQL_C_DATE resolves to TDW_SQL_C_TYPE_DATE, whose code is SQL_C_TYPE_DATE, and
        // SQL_C_SHORT resolves to TDW_SQL_C_SSHORT.
        const bool odbc2Alias = (row.code == SQL_C_DATE) || (row.code == SQL_C_TIME) ||
                                (row.code == SQL_C_TIMESTAMP) || (row.code == SQL_C_TINYINT) ||
                                (row.code == SQL_C_SHORT) || (row.code == SQL_C_LONG);
        if (!odbc2Alias)
        {
            EXPECT_EQ(row.code, back) << row.name;
        }
    }
    // ODBC gives an interval the same code as a C type and as a SQL type. Taking the code from the
    // C number and looking it up as a SQL code must therefore land exactly one offset higher. This
    // holds only while both interval blocks keep the same order.
    for (int n = TDW_SQL_C_INTERVAL_DAY; n <= TDW_SQL_C_INTERVAL_YEAR_TO_MONTH; ++n)
    {
        EXPECT_EQ(TypeConversionInfo::s_instance.GetTDWTypeForSqlCode(
                      TypeConversionInfo::GetSqlTypeForTDWType(static_cast<TDWType>(n))),
                  n + TDW_SQL_C_INTERVAL_OFFSET);
    }
}

// 38 is the last number on the C side of the split; TDW_SQL_CHAR, 39, is the first SQL type.
TEST(TypeConversionInfo, IsSqlTypeSplitsAtThirtyEight)
{
    EXPECT_FALSE(TypeConversionInfo::IsSqlType(TDW_SQL_C_CUSTOM));
    EXPECT_FALSE(TypeConversionInfo::IsSqlType(static_cast<TDWType>(38)));
    EXPECT_TRUE(TypeConversionInfo::IsSqlType(TDW_SQL_CHAR));
    EXPECT_TRUE(TypeConversionInfo::IsSqlType(TDW_SQL_CUSTOM));
}

TEST(TypeConversionInfo, CustomCodesAskTheHooks)
{
    CustomSqlUtilities sqlUtilities;
    CustomCUtilities cUtilities;
    // The C hook comes first and the SQL hook second. Both objects are declared before info, so
    // they outlive the pointers it was given.
    const TypeConversionInfo info(&cUtilities, &sqlUtilities, nullptr);
    // Built without hooks, as the control: the custom codes that info accepts must be refused
    // here.
    const TypeConversionInfo shared;

    EXPECT_TRUE(info.IsSupportedCType(16384));
    EXPECT_FALSE(shared.IsSupportedCType(16384));
    // -29 and 114 lie one step outside the ODBC C codes, which run from SQL_C_UTINYINT, -28, to
    // SQL_C_INTERVAL_MINUTE_TO_SECOND, 113. The hook does not accept them either.
    EXPECT_FALSE(info.IsSupportedCType(-29));
    EXPECT_FALSE(info.IsSupportedCType(114));

    // Below ODBC's codes and above the process range the connection's hook answers.
    EXPECT_TRUE(info.IsSupportedSQLType(-200));
    EXPECT_FALSE(shared.IsSupportedSQLType(-200));
    // Between ODBC's codes and the driver range only the process-wide hook answers.
    EXPECT_FALSE(info.IsSupportedSQLType(200));
    EXPECT_FALSE(info.IsSupportedSQLType(0));
}

TEST(TypeConversionInfo, ProcessWideUtilitiesAreTheInstalledOnes)
{
    CustomSqlUtilities installed;
    // Stores a bare pointer to a local object in process-wide state, so it has to be taken out
    // again before this test returns.
    SingletonWrapperT<SqlDataTypeUtilities>::s_instance = &installed;
    const TypeConversionInfo shared;
    EXPECT_TRUE(shared.IsSupportedSQLType(-200));
    // Clearing the pointer keeps later tests from reaching the destroyed object. The checks use
    // EXPECT because a failing ASSERT would return before this line.
    SingletonWrapperT<SqlDataTypeUtilities>::s_instance = nullptr;
    // The same object now gives the other answer, which shows that the singleton is read at the
    // time of the call and not kept from construction.
    EXPECT_FALSE(shared.IsSupportedSQLType(-200));
}
