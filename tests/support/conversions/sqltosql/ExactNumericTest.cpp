#include "SqlToSqlTestSupport.h"

#include "support/conversions/ConversionUtilities.h"
#include "support/types/TDWExactNumericType.h"

#include <gtest/gtest.h>

#include <string>

namespace Kelvra {
namespace Support {
namespace SqlToSqlTesting {
namespace {

/// Converts into a NUMERIC or DECIMAL target of the given precision and scale (any
/// other target as it is made).
std::string IntoExact(TDWType sourceType, const std::string& input, TDWType targetType, short precision, short scale,
                      const std::string& initial = "")
{
    Value source(sourceType);
    Value target(targetType);
    source.Set(input);
    target.Metadata().SetPrecision(precision);
    target.Metadata().SetScale(scale);
    if (!initial.empty())
    {
        target.Set(initial);
    }
    const std::string outcome = Convert(source, target);
    return target.Show() + "|" + outcome;
}

/// Restores the two numeric-text switches when a test ends.
class NumericTextSwitches
{
public:
    NumericTextSwitches()
        : m_leadingZero(ConversionUtilities::s_keepNumstringLeadingZero),
          m_truncateZero(ConversionUtilities::s_numstringTruncateZero)
    {
    }
    ~NumericTextSwitches()
    {
        ConversionUtilities::s_keepNumstringLeadingZero = m_leadingZero;
        ConversionUtilities::s_numstringTruncateZero = m_truncateZero;
    }
    void Set(bool leadingZero, bool truncateZero)
    {
        ConversionUtilities::s_keepNumstringLeadingZero = leadingZero;
        ConversionUtilities::s_numstringTruncateZero = truncateZero;
    }

private:
    bool m_leadingZero;
    bool m_truncateZero;
};

TEST(ExactNumeric, IntoIntegersAndFloatingPoint)
{
    const struct
    {
        const char* value;
        TDWType target;
        const char* expected;
    } rows[] = {
        {"2.5", TDW_SQL_SINTEGER, "2|01S07/1"},
        {"-2.5", TDW_SQL_SINTEGER, "-2|01S07/0"},
        {"128", TDW_SQL_STINYINT, "9|22003/0"},
        {"-129", TDW_SQL_STINYINT, "9|22003/1"},
        {"-128", TDW_SQL_STINYINT, "-128|"},
        {"-0.5", TDW_SQL_UTINYINT, "0|01S07/0"},
        {"-1", TDW_SQL_UTINYINT, "9|22003/1"},
        {"12.000", TDW_SQL_SBIGINT, "12|"},
        {"18446744073709551615.9", TDW_SQL_UBIGINT, "18446744073709551615|01S07/1"},
        {"9223372036854775808", TDW_SQL_SBIGINT, "9|22003/0"},
        {"1E-50", TDW_SQL_REAL, "0|22003/0"},
        {"-1E-50", TDW_SQL_REAL, "0|22003/1"},
        {"1E39", TDW_SQL_REAL, "0|22003/0"},
        {"0.1", TDW_SQL_REAL, "0.100000001|"},
        {"0.1", TDW_SQL_DOUBLE, "0.10000000000000001|"},
        {"1E309", TDW_SQL_FLOAT, "0|22003/0"},
    };
    for (const auto& row : rows)
    {
        for (TDWType source : {TDW_SQL_NUMERIC, TDW_SQL_DECIMAL})
        {
            SCOPED_TRACE(std::string(row.value) + " into " + std::to_string(row.target));
            EXPECT_EQ(row.expected, ConvertShown(source, row.value, row.target, "9"));
        }
    }
}

// Every exact target is fitted to its own scale and precision: the rescaled digits
// must fit, whatever the declared precisions, for NUMERIC and DECIMAL alike.
TEST(ExactNumeric, FittedToTheTargetsScaleAndPrecision)
{
    const struct
    {
        TDWType source;
        const char* value;
        TDWType target;
        short precision;
        short scale;
        const char* expected;
    } rows[] = {
        {TDW_SQL_NUMERIC, "1.2389", TDW_SQL_NUMERIC, 10, 2, "1.23@2|01S07/1"},
        {TDW_SQL_NUMERIC, "-1.2389", TDW_SQL_NUMERIC, 10, 2, "-1.23@2|01S07/0"},
        {TDW_SQL_NUMERIC, "1.2300", TDW_SQL_DECIMAL, 10, 2, "1.23@2|"},
        {TDW_SQL_NUMERIC, "1234.50", TDW_SQL_NUMERIC, 4, 2, "7@0|22003/0"},
        {TDW_SQL_NUMERIC, "1234.50", TDW_SQL_DECIMAL, 4, 2, "7@0|22003/0"},
        {TDW_SQL_DECIMAL, "-1234.5", TDW_SQL_DECIMAL, 5, 1, "-1234.5@1|"},
        {TDW_SQL_NUMERIC, "12345", TDW_SQL_NUMERIC, 5, 2, "7@0|22003/0"},
        {TDW_SQL_NUMERIC, "99.999", TDW_SQL_NUMERIC, 4, 2, "99.99@2|01S07/1"},
        {TDW_SQL_NUMERIC, "0.05", TDW_SQL_NUMERIC, 2, 2, "0.05@2|"},
        {TDW_SQL_NUMERIC, "0", TDW_SQL_NUMERIC, 1, 0, "0@0|"},
        {TDW_SQL_NUMERIC, "1E+3", TDW_SQL_NUMERIC, 4, 0, "1000@0|"},
        {TDW_SQL_SSMALLINT, "-32768", TDW_SQL_DECIMAL, 38, 0, "-32768@0|"},
        {TDW_SQL_SINTEGER, "123456", TDW_SQL_NUMERIC, 3, 0, "7@0|22003/0"},
        {TDW_SQL_SINTEGER, "-123456", TDW_SQL_DECIMAL, 3, 0, "7@0|22003/1"},
        {TDW_SQL_SINTEGER, "123", TDW_SQL_NUMERIC, 5, 2, "123@2|"},
        {TDW_SQL_UBIGINT, "18446744073709551615", TDW_SQL_NUMERIC, 20, 0, "18446744073709551615@0|"},
        {TDW_SQL_SBIGINT, "-9223372036854775808", TDW_SQL_NUMERIC, 19, 0, "-9223372036854775808@0|"},
        {TDW_SQL_BIT, "1", TDW_SQL_NUMERIC, 5, 2, "1@2|"},
        {TDW_SQL_BIT, "1", TDW_SQL_NUMERIC, 1, 1, "7@0|22003/0"},
        {TDW_SQL_VARCHAR, "12345", TDW_SQL_NUMERIC, 5, 2, "7@0|22003/0"},
        {TDW_SQL_VARCHAR, "123.456", TDW_SQL_DECIMAL, 5, 2, "123.45@2|01S07/1"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(row.value) + " into (" + std::to_string(row.precision) + "," +
                     std::to_string(row.scale) + ")");
        EXPECT_EQ(row.expected, IntoExact(row.source, row.value, row.target, row.precision, row.scale, "7"));
    }
}

TEST(ExactNumeric, RescalingBeyondTheCapacityIsOutOfRangeNotAnException)
{
    const std::string digits130(130, '9');
    EXPECT_EQ("7@0|22003/0", IntoExact(TDW_SQL_NUMERIC, digits130, TDW_SQL_NUMERIC, 200, 10, "7"));
    EXPECT_EQ("7@0|22003/1", IntoExact(TDW_SQL_NUMERIC, "-" + digits130, TDW_SQL_DECIMAL, 200, 10, "7"));
}

TEST(ExactNumeric, TextFollowsTheNumericTextSwitches)
{
    NumericTextSwitches switches;
    const struct
    {
        bool leadingZero;
        bool truncateZero;
        const char* value;
        const char* text;
    } rows[] = {
        {false, true, "-0.05", "-.05"},
        {true, true, "-0.05", "-0.05"},
        {false, true, "0.00", "0"},
        {false, false, "0.00", ".00"},
        {true, false, "0.00", "0.00"},
        {false, true, "1.500", "1.5"},
        {false, false, "1.500", "1.500"},
        {false, true, "123E2", "12300"},
        {false, true, "-123.45", "-123.45"},
    };
    for (const auto& row : rows)
    {
        switches.Set(row.leadingZero, row.truncateZero);
        SCOPED_TRACE(row.value);
        EXPECT_EQ(std::string(row.text) + "|", ConvertShown(TDW_SQL_NUMERIC, row.value, TDW_SQL_VARCHAR));
        Value source(TDW_SQL_DECIMAL);
        Value target(TDW_SQL_CHAR);
        source.Set(row.value);
        target.Data().SetConvertedLength(99);
        Convert(source, target);
        EXPECT_EQ(std::string(row.text).size(), target.Data().GetLength());
        EXPECT_EQ(99, target.Data().GetConvertedLength());
    }
}

TEST(ExactNumeric, WideTextInEveryEncoding)
{
    for (const WideEncoding& wide : WIDE_ENCODINGS)
    {
        Value source(TDW_SQL_NUMERIC);
        Value target(TDW_SQL_WVARCHAR, wide.encoding);
        source.Set("123.45");
        EXPECT_EQ("", Convert(source, target)) << wide.name;
        EXPECT_EQ(Encode("123.45", wide.encoding), target.Bytes()) << wide.name;
    }
}

// A target that cannot grow to the text loses fraction digits only, never the
// point alone and never whole digits.
TEST(ExactNumeric, TextIntoATargetThatCannotGrow)
{
    const struct
    {
        const char* value;
        std::uint32_t room;
        const char* text;
        const char* outcome;
    } rows[] = {
        {"123.456", 7, "123.456", ""},
        {"123.456", 5, "123.4", "01004"},
        {"123.456", 4, "123", "01004"},
        {"123.456", 3, "123", "01004"},
        {"123.456", 2, "", "22003/2"},
        {"-0.5", 1, "", "22003/2"},
        {"-0.5", 2, "-", "22003/2"},
        {"0.5", 1, "", "22003/2"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(row.value) + " in " + std::to_string(row.room));
        Value source(TDW_SQL_NUMERIC);
        Value text(TDW_SQL_VARCHAR);
        source.Set(row.value);
        FixedRoomHolder target(&text.Metadata(), row.room);
        const std::string outcome = Convert(source.Data(), target);
        EXPECT_EQ(row.outcome, outcome);
        if (outcome.empty() || "01004" == outcome)
        {
            EXPECT_EQ(row.text, target.Bytes());
        }
        else
        {
            EXPECT_EQ(0u, target.GetLength());
        }
        EXPECT_TRUE(target.GuardIntact());
    }
}

} // namespace
} // namespace SqlToSqlTesting
} // namespace Support
} // namespace Kelvra
