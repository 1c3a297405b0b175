// Interval values with seconds: the precision and plain setters, printing with a
// precision, and arithmetic with fractions.
#include "support/types/MurmurHashUtility.h"
#include "support/types/TDWDaySecondInterval.h"
#include "support/types/TDWExactNumericType.h"
#include "support/types/TDWHourSecondInterval.h"
#include "support/types/TDWMinuteSecondInterval.h"
#include "support/types/TDWSecondInterval.h"
#include "TypedValueErrorCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <ostream>
#include <string>

using namespace Kelvra::Support;
using TypedValueTest::Capture;

namespace
{

const uint32_t SECONDS_ALL_BITS = 0xFFFFFFFFU;

/// "=printed(p)" for accepted text, "!Key:param" for a raised error.
template <typename T>
std::string Precise(const std::string& text, int64_t leading, int64_t fractional)
{
    T value;
    std::string printed;
    const TypedValueTest::RaisedError raised = Capture([&] {
        value.Set(text.data(), text.size(), leading, fractional, true);
        printed = value.ToString(static_cast<uint16_t>(fractional));
    });
    return raised.key.empty() ? "=" + printed : "!" + raised.key + ":" + raised.param;
}

struct Row
{
    const char* kind;
    const char* text;
    int64_t leading;
    int64_t fractional;
    const char* expected;
};

// Names each row after its input (what CTest shows), never after its bytes.
void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.kind << " \"" << row.text << "\" " << row.leading << ' ' << row.fractional;
}

class IntervalSecondsParseTest : public ::testing::TestWithParam<Row>
{
};

TEST_P(IntervalSecondsParseTest, PrecisionSetter)
{
    const Row& row = GetParam();
    const std::string kind = row.kind;
    std::string outcome;
    if (kind == "ds")
    {
        outcome = Precise<TDWDaySecondInterval>(row.text, row.leading, row.fractional);
    }
    else if (kind == "hs")
    {
        outcome = Precise<TDWHourSecondInterval>(row.text, row.leading, row.fractional);
    }
    else if (kind == "ms")
    {
        outcome = Precise<TDWMinuteSecondInterval>(row.text, row.leading, row.fractional);
    }
    else
    {
        outcome = Precise<TDWSecondInterval>(row.text, row.leading, row.fractional);
    }
    EXPECT_EQ(row.expected, outcome) << kind << " '" << row.text << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Table,
    IntervalSecondsParseTest,
    ::testing::Values(
        Row{"ds", "1 2:3:4.5", 2, 6, "=1 02:03:04.500000"},
        Row{"ds", "-1 2:3:4", 2, 6, "=-1 02:03:04"},
        Row{"ds", "1 2:3:4.000123", 2, 6, "=1 02:03:04.000123"},
        Row{"ds", "1 2:3:4.1234567", 2, 6, "!FractionalPrecisionExceeded:6"},
        Row{"ds", "100 2:3:4", 2, 6, "!LeadingPrecisionExceeded:2"},
        Row{"ds", "1 24:00:00", 2, 6, "!InvalidDaySecondIntervalValue:1 24:00:00"},
        Row{"ds", "1 2:3", 2, 6, "!InvalidDaySecondIntervalValue:1 2:3"},
        Row{"ds", "1 2:3:4.", 2, 6, "!InvalidDaySecondIntervalValue:1 2:3:4."},
        Row{"ds", "1 2:3:4:5", 2, 6, "!InvalidDaySecondIntervalValue:1 2:3:4:5"},
        Row{"ds", "-0 0:0:0.000", 2, 3, "=0 00:00:00"},
        Row{"ds", "-0 0:0:0.000", 2, 2, "!FractionalPrecisionExceeded:2"},
        Row{"ds", "1 2:3:4.5", 2, 12, "=1 02:03:04.500000000"},
        Row{"hs", "25:00:00", 2, 6, "=25:00:00"},
        Row{"hs", "1:60:00", 2, 6, "!InvalidHourSecondIntervalValue:1:60:00"},
        Row{"hs", "1:2:3", 2, 6, "=1:02:03"},
        Row{"hs", "1:2:60", 2, 6, "!InvalidHourSecondIntervalValue:1:2:60"},
        Row{"ms", "90:5.25", 2, 2, "=90:05.25"},
        Row{"ms", "-90:5.25", 2, 2, "=-90:05.25"},
        Row{"ms", "90", 2, 2, "!InvalidMinuteSecondIntervalValue:90"},
        Row{"s", "5", 2, 1, "=5"},
        Row{"s", "5.0", 2, 1, "=5"},
        Row{"s", "5.25", 2, 3, "=5.250"},
        Row{"s", ".5", 2, 1, "!InvalidSecondIntervalValue:.5"},
        Row{"s", "5.", 2, 1, "!InvalidSecondIntervalValue:5."},
        Row{"s", "5.5", 2, 0, "!FractionalPrecisionExceeded:0"},
        Row{"s", "1000000000", 19, 6, "!InvalidSecondIntervalValue:1000000000"}));

TEST(IntervalSecondsTest, PrecisionSetterWithTheFlagOff)
{
    TDWDaySecondInterval value;
    value.Set("1 2:3:4.1234567", 15, 2, 6, false);
    EXPECT_EQ(SECONDS_ALL_BITS, value.day);
    EXPECT_EQ(SECONDS_ALL_BITS, value.fraction);
    EXPECT_FALSE(value.IsValid());

    // Out-of-range fields stay as parsed.
    value.Set("1 24:0:0", 8, 2, 6, false);
    EXPECT_EQ(24U, value.hour);
    EXPECT_FALSE(value.IsValid());

    const TDWDaySecondInterval wide(kelvra_wstring("-1 2:3:4.5"), 2, 6, true);
    EXPECT_EQ(500000U, wide.fraction);
    EXPECT_TRUE(wide.isNegative);
}

TEST(IntervalSecondsTest, PlainSetterReadsTheFractionAsNanoseconds)
{
    // '.05' is five hundredths and '.5' five tenths: never the same value.
    const TDWHourSecondInterval hundredths("1:02:03.05", true);
    const TDWHourSecondInterval tenths("1:02:03.5", true);
    EXPECT_EQ(50000000U, hundredths.fraction);
    EXPECT_EQ(500000000U, tenths.fraction);
    EXPECT_EQ("1:02:03.050000000", hundredths.ToString(9));
    EXPECT_NE(hundredths, tenths);

    EXPECT_EQ(0U, TDWDaySecondInterval("1 2:3:4", true).fraction);
    // No leading-precision test: only the range test refuses a long leading field.
    EXPECT_EQ("InvalidDaySecondIntervalValue",
              Capture([] { TDWDaySecondInterval("1000000000 0:0:0", true); }).key);
    EXPECT_TRUE(TDWSecondInterval("999999999.999999999", true).IsValid());
    // Digits beyond nanoseconds would be lost: refused.
    EXPECT_EQ("FractionalPrecisionExceeded", Capture([] { TDWSecondInterval("1.0000000001", true); }).key);
    EXPECT_EQ(SECONDS_ALL_BITS, TDWSecondInterval("1.0000000001", false).second);
    EXPECT_EQ(SECONDS_ALL_BITS, TDWMinuteSecondInterval(std::string("1"), false).minute);
}

TEST(IntervalSecondsTest, PrintingWithAPrecision)
{
    TDWSecondInterval value;
    value.second = 1;
    value.fraction = 5;
    EXPECT_EQ("1.005", value.ToString(3));
    EXPECT_EQ("1.5", value.ToString());
    value.fraction = 123456;
    EXPECT_EQ("1.123", value.ToString(3));
    EXPECT_EQ("1", value.ToString(0));
    value.fraction = 0;
    EXPECT_EQ("1", value.ToString(6));

    TDWDaySecondInterval days;
    days.day = 1;
    days.hour = 2;
    days.minute = 3;
    days.second = 4;
    days.fraction = 5;
    EXPECT_EQ("1 02:03:04.000005", days.ToString(6));
    TDWHourSecondInterval hours;
    hours.hour = 123;
    EXPECT_EQ("123:00:00", hours.ToString(static_cast<int16_t>(6)));
}

TEST(IntervalSecondsTest, ValidateLooksAtTheFractionIsValidDoesNot)
{
    EXPECT_FALSE(TDWSecondInterval::Validate(1U, 1000000000U));
    EXPECT_TRUE(TDWSecondInterval::Validate(1U, 999999999U));
    TDWSecondInterval value;
    value.fraction = 1000000000U;
    EXPECT_TRUE(value.IsValid());
    EXPECT_FALSE(TDWDaySecondInterval::Validate(0U, 0U, 60U, 0U, 0U));
    EXPECT_TRUE(TDWHourSecondInterval::Validate(999999999U, 59U, 59U, 0U));
    EXPECT_FALSE(TDWMinuteSecondInterval::Validate(1U, 60U, 0U));

    value.SetToInvalidValue();
    EXPECT_EQ(SECONDS_ALL_BITS, value.second);
    EXPECT_EQ(SECONDS_ALL_BITS, value.fraction);
}

TEST(IntervalSecondsTest, OrderingTakesTheFractionLast)
{
    const TDWMinuteSecondInterval a("1:05.1", true);
    const TDWMinuteSecondInterval b("1:05.2", true);
    const TDWMinuteSecondInterval negative("-1:05.2", true);
    EXPECT_LT(a, b);
    EXPECT_LT(negative, a);
    EXPECT_LT(TDWMinuteSecondInterval("-1:05.3", true), negative);
    EXPECT_EQ(a, TDWMinuteSecondInterval("1:05.1", true));
}

TDWSecondInterval Seconds(const char* text, int16_t precision)
{
    TDWSecondInterval value;
    value.Set(text, std::strlen(text), 9, precision, true);
    return value;
}

TEST(IntervalSecondsTest, AddAndSubtract)
{
    EXPECT_EQ("2.2", Seconds("1.5", 1).Add(Seconds("0.7", 1), 1).ToString(1));
    EXPECT_EQ("-0.3", Seconds("1.2", 1).Add(Seconds("-1.5", 1), 1).ToString(1));
    EXPECT_EQ("-0.3", Seconds("-1.5", 1).Add(Seconds("1.2", 1), 1).ToString(1));
    EXPECT_EQ("0.3", Seconds("1.5", 1).Subtract(Seconds("1.2", 1), 1).ToString(1));
    EXPECT_EQ("-0.3", Seconds("1.2", 1).Subtract(Seconds("1.5", 1), 1).ToString(1));

    const TDWSecondInterval zero = Seconds("1.5", 1).Add(Seconds("-1.5", 1), 1);
    EXPECT_EQ(0U, zero.second);
    EXPECT_EQ(0U, zero.fraction);
    EXPECT_FALSE(zero.isNegative);

    // Borrow across the second.
    EXPECT_EQ("0.8", Seconds("2.1", 1).Subtract(Seconds("1.3", 1), 1).ToString(1));
    EXPECT_EQ("1 00:00:00", TDWDaySecondInterval("0 23:59:59.5", true)
                                .Add(TDWDaySecondInterval("0 0:0:0.5", true), 9)
                                .ToString(9));

    TDWDaySecondInterval top;
    top.Set("999999999 23:59:59.9", 20, 9, 1, true);
    TDWDaySecondInterval tenth;
    tenth.Set("0 0:0:0.1", 9, 9, 1, true);
    const TypedValueTest::RaisedError raised = Capture([&] { top.Add(tenth, 1); });
    EXPECT_EQ("InvalidDaySecondIntervalValue", raised.key);
    EXPECT_EQ("1000000000 00:00:00", raised.param);
}

TEST(IntervalSecondsTest, Multiply)
{
    EXPECT_EQ("4.5", Seconds("1.5", 1).Multiply(3, 1).ToString(1));
    EXPECT_EQ("-3", Seconds("1.5", 1).Multiply(-2, 1).ToString(1));
    EXPECT_TRUE(Seconds("1.5", 1).Multiply(-2, 1).isNegative);
    EXPECT_EQ("2", Seconds("1", 0).Multiply(2.5, 0).ToString(0));
    EXPECT_EQ("2.5", Seconds("1", 1).Multiply(2.5, 1).ToString(1));
    EXPECT_EQ("3.75", Seconds("1.5", 2).Multiply(2.5f, 2).ToString(2));
    EXPECT_EQ("-3.75", Seconds("1.5", 2).Multiply(TDWExactNumericType("-2.5", true), 2).ToString(2));
    EXPECT_EQ("1:00:00", TDWHourSecondInterval("0:30:00", true).Multiply(2ULL, 6).ToString());
    EXPECT_EQ("0 00:00:01", TDWDaySecondInterval("0 0:0:0.5", true).Multiply(static_cast<short>(2), 9).ToString());
    // A precision outside 0..9 counts as its nearest bound.
    EXPECT_EQ("1.2", Seconds("0.6", 9).Multiply(2, 40).ToString(1));

    EXPECT_EQ("IntervalArithOverflow", Capture([] { Seconds("999999999", 0).Multiply(2, 0); }).key);
    EXPECT_EQ("IntervalArithOverflow", Capture([] {
                  TDWMinuteSecondInterval bad;
                  bad.second = 60;
                  bad.Multiply(1, 0);
              }).key);
    EXPECT_EQ("IntervalArithOverflow",
              Capture([] { Seconds("0.5", 1).Multiply(std::numeric_limits<double>::max(), 1); }).key);
}

TEST(IntervalSecondsTest, Divide)
{
    EXPECT_EQ("0.2", Seconds("1.0", 1).Divide(4, 1).ToString(1));
    EXPECT_EQ("0.333", Seconds("1", 3).Divide(3, 3).ToString(3));
    EXPECT_EQ("-0.333", Seconds("1", 3).Divide(-3.0, 3).ToString(3));
    EXPECT_EQ("0.333", Seconds("1", 3).Divide(TDWExactNumericType("3", true), 3).ToString(3));
    EXPECT_EQ("0 00:00:01", TDWDaySecondInterval("1 0:0:0", true).Divide(86400, 6).ToString());
    EXPECT_EQ("3", Seconds("1.5", 1).Divide(0.5, 1).ToString(1));
    EXPECT_EQ("IntervalArithOverflow", Capture([] { Seconds("1", 1).Divide(0, 1); }).key);
    EXPECT_EQ("IntervalArithOverflow", Capture([] { Seconds("1", 1).Divide(0.0, 1); }).key);
    EXPECT_EQ("IntervalArithOverflow",
              Capture([] { Seconds("1", 1).Divide(TDWExactNumericType("0", true), 1); }).key);
}

TEST(IntervalSecondsTest, HashLengths)
{
    const unsigned char bytes[21] = {1, 2, 3};
    EXPECT_EQ(MurmurHashUtility::Hash(bytes, 21, 0), TDWDaySecondInterval().Hash(bytes, 0));
    EXPECT_EQ(MurmurHashUtility::Hash(bytes, 17, 0), TDWHourSecondInterval().Hash(bytes, 0));
    EXPECT_EQ(MurmurHashUtility::Hash(bytes, 13, 0), TDWMinuteSecondInterval().Hash(bytes, 0));
    EXPECT_EQ(MurmurHashUtility::Hash(bytes, 9, 0), TDWSecondInterval().Hash(bytes, 0));
}

} // namespace
