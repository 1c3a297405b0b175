/*
 * Checks which pairs of SQL and C type codes count as convertible. One test sweeps the known codes
 * and compares each answer with whether the converter factory has a builder for the pair. A table
 * of named cases then pins single answers, including codes outside the swept range, and a last
 * test covers codes that raise instead of answering. The tests read a shared instance and a
 * process-wide factory and set nothing up themselves.
 */
#include "support/conversions/SqlConverterFactory.h"
#include "support/exceptions/SupportException.h"
#include "support/types/TypeConversionInfo.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using Kelvra::Support::SqlConverterFactory;
using Kelvra::Support::SupportException;
using Kelvra::Support::TDW_SQL_NOTYPE;
using Kelvra::Support::TypeConversionInfo;

namespace {

const TypeConversionInfo& Info()
{
    return TypeConversionInfo::s_instance;
}

// Every pair of codes the tables know answers exactly as the pair's cell.
TEST(SqlToCLegality, EveryKnownPairAnswersAsItsCell)
{
    SqlConverterFactory& factory = SqlConverterFactory::GetProcessWide();
    int pairs = 0;
    // In ODBC the bounds run from SQL_C_UTINYINT, -28, to the minute-to-second interval, 113.
    for (int sql = -28; sql <= 113; ++sql)
    {
        const auto sqlNumber = Info().GetTDWTypeForSqlCode(static_cast<SQLSMALLINT>(sql));
        // Codes without a number are skipped because asking about them raises instead of giving an
        // answer.
        if (sqlNumber == TDW_SQL_NOTYPE)
        {
            continue;
        }
        for (int c = -28; c <= 113; ++c)
        {
            const auto cNumber = Info().GetTDWTypeForCCode(static_cast<SQLSMALLINT>(c));
            // SQL_C_DEFAULT has a number but is left out, because it stands for the column's own
            // default type; the case table covers it separately.
            if (cNumber == TDW_SQL_NOTYPE || c == SQL_C_DEFAULT)
            {
                continue;
            }
            ++pairs;
            // A builder that is not null means the conversion exists. The factory is asked by type
            // number and the other side by raw ODBC code, so the mapping between them is tested as
            // well.
            EXPECT_EQ(factory.GetSqlToCBuilder(sqlNumber, cNumber) != nullptr,
                      Info().CanConvertSqlToC(static_cast<SQLSMALLINT>(sql), static_cast<SQLSMALLINT>(c)))
                << sql << " -> " << c;
        }
    }
    // Keeps the sweep from passing empty: if the lookups knew no codes, each pair would be skipped
    // and nothing compared.
    EXPECT_GT(pairs, 1000);
}

struct LegalityCase
{
    // Also serves as the suffix of the generated test name, so it must be unique and made only of
    // characters that GoogleTest accepts there.
    const char* name;
    SQLSMALLINT sqlType;
    SQLSMALLINT cType;
    bool legal;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. It makes failures show the case name instead of raw bytes.
void PrintTo(const LegalityCase& c, std::ostream* out)
{
    *out << c.name;
}

class SqlToCLegalityCases : public ::testing::TestWithParam<LegalityCase>
{
};

// The names mention the two types in either order, so read the columns: the SQL type comes first,
// then the C type. Codes beyond the swept range are treated differently on each side: SQL type 150
// is accepted, while C type 16400 is refused.
const LegalityCase CASES[] = {
    {"DefaultForAnyColumn", SQL_INTERVAL_YEAR_TO_MONTH, SQL_C_DEFAULT, true},
    {"DateIntoTimeRefused", SQL_TYPE_TIME, SQL_C_TYPE_DATE, false},
    {"TimestampIntoTime", SQL_TYPE_TIME, SQL_C_TYPE_TIMESTAMP, true},
    {"IntegerIntoMinuteToSecond", SQL_INTEGER, SQL_C_INTERVAL_MINUTE_TO_SECOND, true},
    {"SmallintIntoMinuteToSecond", SQL_SMALLINT, SQL_C_INTERVAL_MINUTE_TO_SECOND, true},
    {"DriverSpecificSqlTypeUnchecked", 150, SQL_C_GUID, true},
    {"VarcharIntoGuid", SQL_VARCHAR, SQL_C_GUID, true},
    {"BinaryIntoLongRefused", SQL_VARBINARY, SQL_C_SLONG, false},
    {"GuidIntoIntegerColumnRefused", SQL_INTEGER, SQL_C_GUID, false},
    {"DayIntoSecond", SQL_INTERVAL_DAY, SQL_C_INTERVAL_SECOND, true},
    {"YearToMonthIntoNumericRefused", SQL_INTERVAL_YEAR_TO_MONTH, SQL_C_NUMERIC, false},
    {"DriverDefinedCTypeRefusedByTheBaseFactory", SQL_VARCHAR, 16400, false},
};

INSTANTIATE_TEST_SUITE_P(Pairs, SqlToCLegalityCases, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<LegalityCase>& info) { return std::string(info.param.name); });

TEST_P(SqlToCLegalityCases, Answers)
{
    EXPECT_EQ(GetParam().legal, Info().CanConvertSqlToC(GetParam().sqlType, GetParam().cType));
}

// Codes inside the tables' range without a type are faults of the caller, not refusals.
TEST(SqlToCLegality, CodesWithoutATypeRaise)
{
    EXPECT_THROW(Info().CanConvertSqlToC(100, SQL_C_CHAR), SupportException);
    EXPECT_THROW(Info().CanConvertSqlToC(SQL_INTEGER, 100), SupportException);
    // Lies well above the swept range and still raises, unlike 16400 in the case table, which is
    // answered with false.
    EXPECT_THROW(Info().CanConvertSqlToC(SQL_INTEGER, 500), SupportException);
}

} // namespace
