/*
 * Runs the check of C types against SQL types for bound parameters and expects it to report the
 * first pair that cannot convert. Each table entry is turned into records of an application and an
 * implementation parameter descriptor, and the check then walks both. A refusal comes back as an
 * exception that carries the parameter number, which the test compares with the entry. A separate
 * test covers a parameter that has a record on one side only.
 */
#include "odbc/descriptors/DescriptorFixture.h"
#include "odbc/descriptors/AppDescriptorRecord.h"
#include "odbc/descriptors/ImplParamDescriptorRecord.h"
#include "odbc/diagnostics/ODBCInternalException.h"
#include "odbc/statement/ParameterConversionCheck.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace Kelvra;

struct Binding
{
    SQLSMALLINT cType;
    SQLSMALLINT sqlType;
    SQLSMALLINT direction;
};

struct CheckCase
{
    const char* name;
    std::vector<Binding> parameters;
    // The parameter reported with 07006, 0 when every pair is legal.
    int refused;
};

void PrintTo(const CheckCase& c, std::ostream* out)
{
    *out << c.name;
}

// The direction decides which way a pair has to convert, and an unknown direction lets even a long
// bound to a date pass. A double fits an interval of one field, such as days, but not day to
// second, which has several. In the last entry parameters 2 and 3 are both illegal, and 2 is
// expected.
const CheckCase CASES[] = {
    {"LongIntoInteger", {{SQL_C_SLONG, SQL_INTEGER, SQL_PARAM_INPUT}}, 0},
    {"LongIntoDate", {{SQL_C_SLONG, SQL_TYPE_DATE, SQL_PARAM_INPUT}}, 1},
    {"DateIntoTime", {{SQL_C_TYPE_DATE, SQL_TYPE_TIME, SQL_PARAM_INPUT}}, 1},
    {"TimestampIntoTime", {{SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIME, SQL_PARAM_INPUT}}, 0},
    {"DoubleIntoDay", {{SQL_C_DOUBLE, SQL_INTERVAL_DAY, SQL_PARAM_INPUT}}, 0},
    {"DoubleIntoDayToSecond", {{SQL_C_DOUBLE, SQL_INTERVAL_DAY_TO_SECOND, SQL_PARAM_INPUT}}, 1},
    {"YearIntoDay", {{SQL_C_INTERVAL_YEAR, SQL_INTERVAL_DAY, SQL_PARAM_INPUT}}, 1},
    {"GuidOutOfIntegerRefusedOnTheWayBack", {{SQL_C_GUID, SQL_INTEGER, SQL_PARAM_OUTPUT}}, 1},
    {"CharBothWays", {{SQL_C_CHAR, SQL_TYPE_TIMESTAMP, SQL_PARAM_INPUT_OUTPUT}}, 0},
    {"UnknownDirectionUnchecked", {{SQL_C_SLONG, SQL_TYPE_DATE, SQL_PARAM_TYPE_UNKNOWN}}, 0},
    {"FirstIllegalParameterWins",
     {{SQL_C_SLONG, SQL_INTEGER, SQL_PARAM_INPUT},
      {SQL_C_GUID, SQL_DOUBLE, SQL_PARAM_INPUT},
      {SQL_C_TYPE_DATE, SQL_BIT, SQL_PARAM_INPUT}},
     2},
};

class ParameterConversionCheckTest : public DescriptorTest::DescriptorFixture,
                                     public ::testing::WithParamInterface<CheckCase>
{
};

INSTANTIATE_TEST_SUITE_P(Pairs, ParameterConversionCheckTest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST_P(ParameterConversionCheckTest, RefusesTheFirstIllegalPair)
{
    std::unique_ptr<ODBC::ImplicitAppDescriptor> apd = MakeApd();
    std::unique_ptr<ODBC::ImplParamDescriptor> ipd = MakeIpd();
    const std::vector<Binding>& parameters = GetParam().parameters;
    for (size_t i = 0; i < parameters.size(); ++i)
    {
        // Record 0 of a descriptor is for bookmarks, so entry 0 of the vector becomes parameter 1.
        const uint16_t number = static_cast<uint16_t>(i + 1);
        apd->FindOrCreateRecord(number).SetConciseType(parameters[i].cType);
        ODBC::ImplParamDescriptorRecord& record = ipd->FindOrCreateRecord(number);
        record.SetConciseType(parameters[i].sqlType);
        record.SetParameterType(parameters[i].direction);
    }
    // Stays 0 when nothing is thrown, which is what the legal entries expect.
    int refused = 0;
    try
    {
        ODBC::ParameterConversionCheck::CheckForIllegalConversion(apd.get(), ipd.get(),
                                                                  static_cast<uint16_t>(parameters.size()));
    }
    catch (const Support::ErrorException& e)
    {
        EXPECT_EQ(Support::DIAG_RESTRICTED_DATA_TYPE_ATTR_VIOLATION, e.GetStateKey());
        EXPECT_EQ(0, e.GetRowNumber());
        // The error's column number carries the parameter number.
        refused = e.GetColumnNumber();
    }
    EXPECT_EQ(GetParam().refused, refused);
}

class ParameterRecordsTest : public DescriptorTest::DescriptorFixture
{
};

TEST_F(ParameterRecordsTest, EveryParameterNeedsItsRecords)
{
    std::unique_ptr<ODBC::ImplicitAppDescriptor> apd = MakeApd();
    std::unique_ptr<ODBC::ImplParamDescriptor> ipd = MakeIpd();
    // Only the APD gets record 1. The absent IPD record is reported as an internal error, not as
    // the 07006 diagnostic of an illegal pair.
    apd->FindOrCreateRecord(1).SetConciseType(SQL_C_SLONG);
    EXPECT_THROW(ODBC::ParameterConversionCheck::CheckForIllegalConversion(apd.get(), ipd.get(), 1),
                 ODBC::ODBCInternalException);
}

} // namespace
