/*
 * Checks the texts given to types: names of ODBC codes, names of TDWType numbers, names derived
 * from metadata objects and a few shared constants. It also checks the default C type that goes
 * with each SQL type. The name lookups differ in what they do with an unknown value: SQL codes
 * give "UNKNOWN", type numbers give "TDW_SQL_NOTYPE", and C codes without a name give their
 * decimal digits.
 */
#include "support/types/SqlCDataTypeUtilities.h"
#include "support/types/SqlCTypeMetadataFactory.h"
#include "support/types/SqlDataTypeUtilities.h"
#include "support/types/SqlTypeMetadataFactory.h"
#include "support/types/TypeConversionInfo.h"
#include "support/types/TypeNameConstants.h"

#include "support/exceptions/InvalidArgumentException.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Kelvra::Support;

namespace {

std::string Utf8(const kelvra_wstring& text)
{
    return text.GetAsAnsiString(ENC_UTF_8);
}

} // namespace

// Every code in the span goes to its name and back. "UNKNOWN" must map to 0, so that it is never
// read as a type.
TEST(TypeNames, SqlCodeNamesRoundTripThroughTheNameMap)
{
    const SqlDataTypeUtilities u;
    int named = 0;
    for (int code = -40; code <= 130; ++code)
    {
        const std::string name = Utf8(u.GetStringForSqlType(static_cast<std::int16_t>(code)));
        if (name == "UNKNOWN")
        {
            EXPECT_EQ(0, u.GetTypeForSqlTypeString(kelvra_wstring(name)));
            continue;
        }
        ++named;
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(0u, name.rfind("SQL_", 0)) << name;
        // The added spaces and tab check that the name lookup trims its input on both sides.
        EXPECT_EQ(code, u.GetTypeForSqlTypeString(kelvra_wstring(" \t" + name + "  "))) << name;
    }
    // The same number of codes as there are rows in SQL_CODES of the conversion test; a new SQL
    // code changes both.
    EXPECT_EQ(39, named);
    EXPECT_EQ("SQL_DATE", Utf8(u.GetStringForSqlType(SQL_DATE)));
    EXPECT_EQ("SQL_TYPE_TIMESTAMP", Utf8(u.GetStringForSqlType(SQL_TYPE_TIMESTAMP)));
    // The lookup is case-sensitive, so the lower-case name is not found and gives 0.
    EXPECT_EQ(0, u.GetTypeForSqlTypeString(kelvra_wstring("sql_integer")));
    EXPECT_EQ(0, u.GetTypeForSqlTypeString(kelvra_wstring()));
    EXPECT_EQ(0, u.GetTypeForSqlTypeString(kelvra_wstring("")));
}

TEST(TypeNames, MessageNamesOfTypeNumbers)
{
    const SqlDataTypeUtilities u;
    // Numbers 39 to 80 are the SQL side. A C type number such as 5 gets no name of its own here
    // and falls back like the numbers outside the range.
    const struct
    {
        int number;
        const char* name;
    } rows[] = {
        {39, "TDW_SQL_CHAR"}, {51, "TDW_SQL_STINYINT"}, {72, "TDW_SQL_INTERVAL_MINUTE"},
        {78, "TDW_SQL_GUID"}, {79, "TDW_SQL_NOTYPE"}, {80, "TDW_SQL_CUSTOM"},
        {5, "TDW_SQL_NOTYPE"}, {38, "TDW_SQL_NOTYPE"}, {81, "TDW_SQL_NOTYPE"}, {-1, "TDW_SQL_NOTYPE"},
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ(row.name, Utf8(u.GetStringForTDWType(static_cast<TDWType>(row.number)))) << row.number;
    }
}

TEST(TypeNames, CCodeNames)
{
    const SqlCDataTypeUtilities u;
    const struct
    {
        int code;
        const char* name;
    } rows[] = {
        {SQL_C_CHAR, "SQL_C_CHAR"}, {SQL_C_TINYINT, "SQL_C_TINYINT"}, {SQL_C_UTINYINT, "SQL_C_UTINYINT"},
        {SQL_C_DATE, "SQL_C_DATE"}, {SQL_C_INTERVAL_MINUTE_TO_SECOND, "SQL_C_INTERVAL_MINUTE_TO_SECOND"},
        {SQL_C_GUID, "-11"}, {SQL_C_DEFAULT, "99"}, {16384, "16384"}, {-32768, "-32768"},
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ(row.name, Utf8(u.GetStringForCType(static_cast<std::int16_t>(row.code)))) << row.code;
    }
}

TEST(TypeNames, DefaultCTypes)
{
    const TypeConversionInfo& info = TypeConversionInfo::s_instance;
    int defaults = 0;
    // The loop visits 39 to 80, which is 42 numbers; leaving out TDW_SQL_NOTYPE, which has no
    // default and throws, makes the 41 expected below.
    for (int n = TDW_SQL_CHAR; n <= TDW_SQL_CUSTOM; ++n)
    {
        if (TDW_SQL_NOTYPE == n)
        {
            continue;
        }
        const TDWType cType = info.GetCDefaultType(static_cast<TDWType>(n));
        ++defaults;
        EXPECT_FALSE(TypeConversionInfo::IsSqlType(cType)) << n;
    }
    EXPECT_EQ(41, defaults);
    EXPECT_EQ(TDW_SQL_C_BINARY, info.GetCDefaultType(TDW_SQL_CUSTOM));
    EXPECT_EQ(TDW_SQL_C_CHAR, info.GetCDefaultType(TDW_SQL_DECIMAL));
    EXPECT_EQ(TDW_SQL_C_UTINYINT, info.GetCDefaultType(TDW_SQL_UTINYINT));
    EXPECT_EQ(TDW_SQL_C_DOUBLE, info.GetCDefaultType(TDW_SQL_FLOAT));
    EXPECT_EQ(TDW_SQL_C_FLOAT, info.GetCDefaultType(TDW_SQL_REAL));
    // A SQL interval defaults to the C interval one offset lower, so the two blocks must keep the
    // same order.
    for (int n = TDW_SQL_INTERVAL_DAY; n <= TDW_SQL_INTERVAL_YEAR_TO_MONTH; ++n)
    {
        EXPECT_EQ(n - TDW_SQL_C_INTERVAL_OFFSET, info.GetCDefaultType(static_cast<TDWType>(n)));
    }

    for (const int n : {79, 0, 35, 38, 81, -1})
    {
        try
        {
            info.GetCDefaultType(static_cast<TDWType>(n));
            // Reached only if the call did not throw. It records a failure and lets the loop go on
            // to the next number.
            ADD_FAILURE() << "no exception for " << n;
        }
        catch (const InvalidArgumentException& e)
        {
            EXPECT_EQ("InvalidArgumentParam", Utf8(e.GetMessageKeyOrText()));
            // ASSERT ends the test here if the count is wrong, which keeps the index below within
            // the list.
            ASSERT_EQ(3u, e.GetMessageParams().size());
            EXPECT_EQ("in_srcTDWType", Utf8(e.GetMessageParams()[0]));
        }
    }
}

TEST(TypeNames, NamesOfMetadataTypes)
{
    const TypeConversionInfo& info = TypeConversionInfo::s_instance;
    SqlTypeMetadataFactory sqlFactory;
    SqlCTypeMetadataFactory cFactory;

    // The name follows the resolved type and not the code passed in, so SQL_DATE comes out as
    // "SQL_TYPE_DATE". The unsigned flag does not change the name.
    const struct
    {
        int code;
        bool isUnsigned;
        const char* name;
    } sqlRows[] = {
        {SQL_INTEGER, true, "SQL_INTEGER"}, {SQL_TINYINT, false, "SQL_TINYINT"},
        {SQL_DATE, false, "SQL_TYPE_DATE"}, {SQL_INTERVAL_DAY, false, "SQL_INTERVAL_DAY"},
        {SQL_GUID, false, "SQL_GUID"}, {0, false, "SQL_NOTYPE"},
    };
    for (const auto& row : sqlRows)
    {
        std::unique_ptr<SqlTypeMetadata> m(
            sqlFactory.CreateNewSqlTypeMetadata(static_cast<std::int16_t>(row.code), row.isUnsigned, TDW_BUFFER_OWNED));
        EXPECT_EQ(row.name, Utf8(info.GetNameStringForTypeMetadata(m.get()))) << row.code;
    }

    // A user-defined type without a mapping is named by its own type name.
    std::unique_ptr<SqlTypeMetadata> user(sqlFactory.CreateNewSqlTypeMetadata(0, false, TDW_BUFFER_OWNED));
    user->SetUserDataType(3);
    user->SetTypeName(kelvra_wstring("GEOMETRY"));
    EXPECT_EQ("GEOMETRY", Utf8(info.GetNameStringForTypeMetadata(user.get())));
    // The steps on this object build on each other. With TDW_SQL_CUSTOM the name comes from the
    // SQL code instead of the type name set above; with the number 38 neither is used and the
    // result is "UNKNOWN".
    user->SetTDWType(TDW_SQL_CUSTOM);
    user->SetSqlType(SQL_VARCHAR);
    EXPECT_EQ("SQL_VARCHAR", Utf8(info.GetNameStringForTypeMetadata(user.get())));
    user->SetTDWType(static_cast<TDWType>(38));
    EXPECT_EQ("UNKNOWN", Utf8(info.GetNameStringForTypeMetadata(user.get())));

    // The temporary returned by the factory lives until the end of the full expression, so the
    // pointer from Get() stays valid during the call.
    EXPECT_EQ("SQL_C_STINYINT", Utf8(info.GetNameStringForTypeMetadata(cFactory.CreateNewSqlCTypeMetadata(SQL_C_TINYINT).Get())));
    EXPECT_EQ("SQL_C_TYPE_DATE", Utf8(info.GetNameStringForTypeMetadata(cFactory.CreateNewSqlCTypeMetadata(SQL_C_DATE).Get())));
    AutoPtr<SqlCTypeMetadata> custom = cFactory.CreateNewSqlCTypeMetadata(SQL_C_BINARY);
    // As on the SQL side, a custom type number makes the name come from the code, here
    // SQL_C_BINARY.
    custom->SetTDWType(TDW_SQL_C_CUSTOM);
    EXPECT_EQ("SQL_C_BINARY", Utf8(info.GetNameStringForTypeMetadata(custom.Get())));
    EXPECT_EQ("UNKNOWN", Utf8(info.GetNameStringForTypeMetadata(nullptr)));
}

TEST(TypeNames, SharedTexts)
{
    EXPECT_EQ("INFINITY", POS_INF_STR);
    EXPECT_EQ("-INFINITY", NEG_INF_STR);
    EXPECT_EQ("NaN", NAN_STR);
    EXPECT_EQ("NaN", Utf8(NAN_WSTR));
    EXPECT_EQ("SQL_INTERVAL_DAY_TO_HOUR", Utf8(TN_INTERVAL_DAY_TO_HOUR));
    EXPECT_EQ("INTERVAL_YEAR_TO_MONTH", Utf8(LTN_INTERVAL_YEAR_TO_MONTH));
    EXPECT_EQ("precision,scale", Utf8(CP_PREC_SCALE));
    // Empty and null are separate states of kelvra_wstring; this constant has to be empty without
    // being null.
    EXPECT_TRUE(EMPTY_WSTR.IsEmpty());
    EXPECT_FALSE(EMPTY_WSTR.IsNull());
}
