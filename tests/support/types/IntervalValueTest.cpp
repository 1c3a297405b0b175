// Interval values without seconds: parsing, printing, validity, ordering,
// arithmetic with every factor kind, hashing, and the two text helpers.
#include "support/types/IntervalHelpers.h"
#include "support/types/MurmurHashUtility.h"
#include "support/types/TDWDayHourInterval.h"
#include "support/types/TDWDayMinuteInterval.h"
#include "support/types/TDWExactNumericType.h"
#include "support/types/TDWHourMinuteInterval.h"
#include "support/types/TDWSingleFieldInterval.h"
#include "support/types/TDWYearMonthInterval.h"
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

const uint32_t ALL_BITS = 0xFFFFFFFFU;

/// "=printed" for accepted text, "!Key:param" for a raised error.
template <typename T>
std::string ParseOutcome(const std::string& text, int64_t leadingPrecision)
{
    T value;
    std::string printed;
    const TypedValueTest::RaisedError raised = Capture([&] {
        value.Set(text.data(), text.size(), leadingPrecision, true);
        printed = value.ToString();
    });
    return raised.key.empty() ? "=" + printed : "!" + raised.key + ":" + raised.param;
}

struct ParseRow
{
    const char* kind;
    const char* text;
    int64_t leadingPrecision;
    const char* expected;
};

// Names each row after its input (what CTest shows), never after its bytes.
void PrintTo(const ParseRow& row, std::ostream* out)
{
    *out << row.kind << " \"" << row.text << "\" " << row.leadingPrecision;
}

std::string Outcome(const ParseRow& row)
{
    const std::string kind = row.kind;
    if (kind == "single")
    {
        return ParseOutcome<TDWSingleFieldInterval>(row.text, row.leadingPrecision);
    }
    if (kind == "ym")
    {
        return ParseOutcome<TDWYearMonthInterval>(row.text, row.leadingPrecision);
    }
    if (kind == "dh")
    {
        return ParseOutcome<TDWDayHourInterval>(row.text, row.leadingPrecision);
    }
    if (kind == "dm")
    {
        return ParseOutcome<TDWDayMinuteInterval>(row.text, row.leadingPrecision);
    }
    return ParseOutcome<TDWHourMinuteInterval>(row.text, row.leadingPrecision);
}

class IntervalParseTest : public ::testing::TestWithParam<ParseRow>
{
};

TEST_P(IntervalParseTest, ParsesAndPrints)
{
    EXPECT_EQ(GetParam().expected, Outcome(GetParam())) << GetParam().kind << " '" << GetParam().text << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Table,
    IntervalParseTest,
    ::testing::Values(
        // Signs: one outer sign, the field itself may carry one '+'.
        ParseRow{"single", "12", 9, "=12"},
        ParseRow{"single", "+12", 9, "=12"},
        ParseRow{"single", "++12", 9, "=12"},
        ParseRow{"single", "-12", 9, "=-12"},
        ParseRow{"single", "-0", 9, "=0"},
        ParseRow{"single", "+-12", 9, "!InvalidSingleFieldIntervalValue:-12"},
        ParseRow{"single", "", 9, "!InvalidSingleFieldIntervalValue:"},
        ParseRow{"single", "-", 9, "!InvalidSingleFieldIntervalValue:"},
        ParseRow{"single", " 12", 9, "!InvalidSingleFieldIntervalValue: 12"},
        ParseRow{"single", "12 ", 9, "!InvalidSingleFieldIntervalValue:12 "},
        ParseRow{"single", "4294967296", 19, "!InvalidSingleFieldIntervalValue:4294967296"},
        // An out-of-range single field is reported as printed.
        ParseRow{"single", "-4294967295", 19, "!InvalidSingleFieldIntervalValue:-4294967295"},
        ParseRow{"single", "1000000000", 10, "!InvalidSingleFieldIntervalValue:1000000000"},
        // Leading precision: 10^lp bounds the leading field, above 19 counts as 19.
        ParseRow{"single", "999999999", 9, "=999999999"},
        ParseRow{"single", "1000000000", 9, "!LeadingPrecisionExceeded:9"},
        ParseRow{"single", "0", 0, "=0"},
        ParseRow{"single", "1", 0, "!LeadingPrecisionExceeded:0"},
        ParseRow{"single", "5", 400, "=5"},
        ParseRow{"dh", "100 1", 2, "!LeadingPrecisionExceeded:2"},
        ParseRow{"dh", "100 1", 3, "=100 01"},
        ParseRow{"dh", "999999999 23", 9, "=999999999 23"},
        ParseRow{"dh", "1000000000 0", 9, "!LeadingPrecisionExceeded:9"},
        // Year-month.
        ParseRow{"ym", "-1-02", 9, "=-1-02"},
        ParseRow{"ym", "1-2", 9, "=1-02"},
        ParseRow{"ym", "1-12", 9, "!InvalidYearMonthIntervalValue:1-12"},
        ParseRow{"ym", "-1-12", 9, "!InvalidYearMonthIntervalValue:1-12"},
        ParseRow{"ym", "1--2", 9, "!InvalidYearMonthIntervalValue:1--2"},
        ParseRow{"ym", "1-", 9, "!InvalidYearMonthIntervalValue:1-"},
        ParseRow{"ym", "12", 9, "!InvalidYearMonthIntervalValue:12"},
        ParseRow{"ym", "1-2-3", 9, "!InvalidYearMonthIntervalValue:1-2-3"},
        // Day-hour: one blank, no trimming.
        ParseRow{"dh", "3 4", 9, "=3 04"},
        ParseRow{"dh", "3 +4", 9, "=3 04"},
        ParseRow{"dh", "3 123", 9, "!InvalidDayHourIntervalValue:3 123"},
        ParseRow{"dh", " 3 4", 9, "!InvalidDayHourIntervalValue: 3 4"},
        ParseRow{"dh", "3 4 ", 9, "!InvalidDayHourIntervalValue:3 4 "},
        ParseRow{"dh", "3 -4", 9, "!InvalidDayHourIntervalValue:3 -4"},
        ParseRow{"dh", "34", 9, "!InvalidDayHourIntervalValue:34"},
        ParseRow{"dh", "3  4", 9, "!InvalidDayHourIntervalValue:3  4"},
        // Day-minute: a blank, then a colon after it.
        ParseRow{"dm", "1 2:3", 9, "=1 02:03"},
        ParseRow{"dm", "-10 23:59", 9, "=-10 23:59"},
        ParseRow{"dm", "1 2", 9, "!InvalidDayMinuteIntervalValue:1 2"},
        ParseRow{"dm", "1:2 3", 9, "!InvalidDayMinuteIntervalValue:1:2 3"},
        ParseRow{"dm", "1 24:00", 9, "!InvalidDayMinuteIntervalValue:1 24:00"},
        ParseRow{"dm", "1 2:60", 9, "!InvalidDayMinuteIntervalValue:1 2:60"},
        // Hour-minute: hours lead and have no 24-hour bound.
        ParseRow{"hm", "25:7", 9, "=25:07"},
        ParseRow{"hm", "-0:00", 9, "=0:00"},
        ParseRow{"hm", "2:60", 9, "!InvalidHourMinuteIntervalValue:2:60"},
        ParseRow{"hm", "2:", 9, "!InvalidHourMinuteIntervalValue:2:"},
        ParseRow{"hm", ":5", 9, "!InvalidHourMinuteIntervalValue::5"}));

TEST(IntervalValueTest, ThrowFlagOffStoresTheInvalidValueOrKeepsFields)
{
    // Unusable text and leading precision: every field all bits set, sign kept.
    TDWDayMinuteInterval unusable("-1 2", false);
    EXPECT_EQ(ALL_BITS, unusable.day);
    EXPECT_EQ(ALL_BITS, unusable.hour);
    EXPECT_EQ(ALL_BITS, unusable.minute);
    EXPECT_TRUE(unusable.isNegative);
    EXPECT_FALSE(unusable.IsValid());

    TDWDayHourInterval tooLong;
    tooLong.Set("100 1", 5, 2, false);
    EXPECT_EQ(ALL_BITS, tooLong.day);
    EXPECT_FALSE(tooLong.IsValid());

    TDWSingleFieldInterval empty("", false);
    EXPECT_EQ(ALL_BITS, empty.value);

    // Out-of-range fields stay as parsed.
    TDWYearMonthInterval outOfRange("1-12", false);
    EXPECT_EQ(1U, outOfRange.year);
    EXPECT_EQ(12U, outOfRange.month);
    EXPECT_FALSE(outOfRange.IsValid());

    // A NUL inside the given length ends the separator search and spoils the slice.
    TDWDayHourInterval withNul;
    withNul.Set("3\0 4", 4, false);
    EXPECT_EQ(ALL_BITS, withNul.day);

    // A null text is empty text.
    TDWHourMinuteInterval nullText(static_cast<const char*>(nullptr), false);
    EXPECT_EQ(ALL_BITS, nullText.hour);
}

TEST(IntervalValueTest, TextFormsAgree)
{
    const kelvra_wstring wide("-3 04:05");
    const TDWDayMinuteInterval fromWide(wide, false);
    const TDWDayMinuteInterval fromString(std::string("-3 04:05"), true);
    const TDWDayMinuteInterval fromLength("-3 04:05xyz", 8, true);
    EXPECT_EQ(fromString, fromWide);
    EXPECT_EQ(fromString, fromLength);
    EXPECT_EQ("-3 04:05", fromWide.ToString());

    // The wide form with a leading precision.
    EXPECT_TRUE(TDWDayMinuteInterval(kelvra_wstring("100 1:2"), 3, false).IsValid());
    EXPECT_FALSE(TDWDayMinuteInterval(kelvra_wstring("100 1:2"), 2, false).IsValid());
}

TEST(IntervalValueTest, FieldConstructorChecksBoundsAndClearsTheSignOfZero)
{
    uint32_t zero = 0;
    const TDWDayHourInterval negativeZero(zero, zero, true);
    EXPECT_FALSE(negativeZero.isNegative);

    const TypedValueTest::RaisedError raised = Capture([&] { TDWDayHourInterval(zero, 24U, false); });
    EXPECT_EQ("InvalidDayHourIntervalValue", raised.key);
    EXPECT_EQ("0 24", raised.param);

    EXPECT_EQ("InvalidYearMonthIntervalValue",
              Capture([] { TDWYearMonthInterval(1000000000U, 1U, true); }).key);
    EXPECT_EQ("-5", TDWSingleFieldInterval(5U, true).ToString());
}

TEST(IntervalValueTest, ValidateAndIsValid)
{
    EXPECT_TRUE(TDWYearMonthInterval::Validate(999999999U, 11U));
    EXPECT_FALSE(TDWYearMonthInterval::Validate(999999999U, 12U));
    EXPECT_FALSE(TDWSingleFieldInterval::Validate(1000000000U));
    EXPECT_TRUE(TDWDayMinuteInterval::Validate(0U, 23U, 59U));
    EXPECT_FALSE(TDWDayMinuteInterval::Validate(0U, 24U, 0U));
    EXPECT_FALSE(TDWHourMinuteInterval::Validate(1U, 60U));

    TDWHourMinuteInterval value("5:06", true);
    value.SetToInvalidValue();
    EXPECT_EQ(ALL_BITS, value.hour);
    EXPECT_EQ(ALL_BITS, value.minute);
    EXPECT_FALSE(value.IsValid());
}

TEST(IntervalValueTest, Ordering)
{
    const TDWSingleFieldInterval minusFive("-5", true);
    const TDWSingleFieldInterval minusThree("-3", true);
    const TDWSingleFieldInterval zero("0", true);
    const TDWSingleFieldInterval three("3", true);
    EXPECT_LT(minusFive, zero);
    EXPECT_LT(zero, three);
    EXPECT_LT(minusFive, minusThree);
    EXPECT_GT(minusThree, minusFive);
    EXPECT_LE(three, TDWSingleFieldInterval("3", true));
    EXPECT_GE(three, TDWSingleFieldInterval("3", true));
    EXPECT_NE(three, minusThree);

    const TDWDayHourInterval a("1 02", true);
    const TDWDayHourInterval b("1 03", true);
    const TDWDayHourInterval c("2 00", true);
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_FALSE(c <= a);
}

TEST(IntervalValueTest, AdditionSignsAndOverflow)
{
    const TDWDayHourInterval dayTwo("1 2", true);
    const TDWDayHourInterval minusDayTwo("-1 2", true);

    const TDWDayHourInterval sum = dayTwo + minusDayTwo;
    EXPECT_EQ("0 00", sum.ToString());
    EXPECT_FALSE(sum.isNegative);

    TDWDayHourInterval inPlace = dayTwo;
    inPlace += minusDayTwo;
    EXPECT_EQ(0U, inPlace.day);
    EXPECT_EQ(0U, inPlace.hour);
    EXPECT_TRUE(inPlace.isNegative);

    EXPECT_EQ("-0 23", (TDWDayHourInterval("1 1", true) - TDWDayHourInterval("2 0", true)).ToString());
    EXPECT_EQ("2 01", (TDWDayHourInterval("1 13", true) + TDWDayHourInterval("0 12", true)).ToString());
    EXPECT_EQ("-1-11", (TDWYearMonthInterval("-1-5", true) + TDWYearMonthInterval("-0-6", true)).ToString());
    EXPECT_EQ("1 00:00", (TDWDayMinuteInterval("0 23:59", true) + TDWDayMinuteInterval("0 0:1", true)).ToString());

    const TypedValueTest::RaisedError raised =
        Capture([] { TDWDayHourInterval("999999999 23", true) + TDWDayHourInterval("0 1", true); });
    EXPECT_EQ("InvalidDayHourIntervalValue", raised.key);
    EXPECT_EQ("1000000000 00", raised.param);

    // += keeps an out-of-range sum; the single field gives its zero the sign 0.
    TDWDayHourInterval big("999999999 23", true);
    big += TDWDayHourInterval("0 1", true);
    EXPECT_EQ(1000000000U, big.day);
    EXPECT_FALSE(big.IsValid());

    TDWSingleFieldInterval single("5", true);
    single += TDWSingleFieldInterval("-5", true);
    EXPECT_FALSE(single.isNegative);
    single += TDWSingleFieldInterval("-7", true);
    EXPECT_EQ("-7", single.ToString());
}

TEST(IntervalValueTest, UnaryMinusFlipsInPlace)
{
    TDWYearMonthInterval value("1-02", true);
    -value;
    EXPECT_EQ("-1-02", value.ToString());
    EXPECT_EQ("1-02", (-value).ToString());
}

TEST(IntervalValueTest, MultiplicationByEveryFactorKind)
{
    const TDWDayHourInterval value("3 12", true);
    EXPECT_EQ("7 00", (value * 2).ToString());
    EXPECT_EQ("-3 12", (value * -1).ToString());
    EXPECT_EQ("7 00", (value * static_cast<signed char>(2)).ToString());
    EXPECT_EQ("7 00", (value * static_cast<short>(2)).ToString());
    EXPECT_EQ("-7 00", (value * static_cast<long long>(-2)).ToString());
    EXPECT_EQ("7 00", (value * static_cast<unsigned char>(2)).ToString());
    EXPECT_EQ("7 00", (value * static_cast<unsigned short>(2)).ToString());
    EXPECT_EQ("7 00", (value * 2U).ToString());
    EXPECT_EQ("7 00", (value * static_cast<unsigned long long>(2)).ToString());
    EXPECT_EQ("5 06", (value * 1.5).ToString());
    EXPECT_EQ("5 06", (value * 1.5f).ToString());
    EXPECT_EQ("-5 06", (value * TDWExactNumericType("-1.5", true)).ToString());

    // Only whole hours stay: 1 hour x 1.5 is 1 hour.
    EXPECT_EQ("0 01", (TDWDayHourInterval("0 1", true) * 1.5).ToString());
    EXPECT_EQ("0 01", (TDWDayHourInterval("0 1", true) * TDWExactNumericType("1.9", true)).ToString());

    // A zero product is never negative.
    EXPECT_FALSE((TDWDayHourInterval("-3 12", true) * 0).isNegative);
    EXPECT_FALSE((value * -0.0).isNegative);

    // Overflow: products past the leading bound, invalid values, huge and NaN factors.
    const auto overflow = [](auto body) {
        const TypedValueTest::RaisedError raised = Capture(body);
        return raised.key + ":" + raised.param;
    };
    const std::string expected = "IntervalArithOverflow:*";
    EXPECT_EQ(expected, overflow([] { TDWDayHourInterval("500000000 0", true) * 2; }));
    EXPECT_EQ(expected, overflow([] {
                  TDWDayHourInterval big;
                  big.day = 1000000000U;
                  big * 1;
              }));
    EXPECT_EQ(expected, overflow([] { TDWDayHourInterval("1 0", true) * std::numeric_limits<unsigned long long>::max(); }));
    EXPECT_EQ(expected, overflow([] { TDWDayHourInterval("1 0", true) * std::numeric_limits<long long>::min(); }));
    EXPECT_EQ(expected, overflow([] { TDWDayHourInterval("1 0", true) * 1e300; }));
    EXPECT_EQ(expected, overflow([] { TDWDayHourInterval("1 0", true) * std::numeric_limits<double>::quiet_NaN(); }));
    EXPECT_EQ(expected, overflow([] { TDWDayHourInterval("1 0", true) * std::numeric_limits<double>::infinity(); }));
    EXPECT_EQ(expected, overflow([] { TDWSingleFieldInterval("999999999", true) * TDWExactNumericType("1.000000002", true); }));
    EXPECT_EQ("999999999", (TDWSingleFieldInterval("999999999", true) * TDWExactNumericType("1.0000000009", true)).ToString());
}

TEST(IntervalValueTest, DivisionTruncatesAndRefusesZero)
{
    const TDWDayHourInterval sevenHours("0 7", true);
    EXPECT_EQ("0 03", (sevenHours / 2).ToString());
    EXPECT_EQ("-0 03", (sevenHours / -2).ToString());
    EXPECT_EQ("0 03", (sevenHours / 2.0).ToString());
    EXPECT_EQ("-0 03", (sevenHours / TDWExactNumericType("-2", true)).ToString());
    EXPECT_EQ("0 04", (sevenHours / TDWExactNumericType("1.75", true)).ToString());
    EXPECT_EQ("1-08", (TDWYearMonthInterval("5-0", true) / 3U).ToString());
    EXPECT_EQ("0 14", (sevenHours / 0.5).ToString());
    EXPECT_EQ("0 00", (sevenHours / std::numeric_limits<double>::infinity()).ToString());

    // Division makes no range check, but never wraps a field.
    EXPECT_EQ("1000000000 00", (TDWDayHourInterval("500000000 0", true) / 0.5).ToString());
    EXPECT_EQ("IntervalArithOverflow", Capture([] { TDWDayHourInterval("999999999 0", true) / 1e-9; }).key);

    for (auto body : {+[] { TDWDayHourInterval("1 0", true) / 0; },
                      +[] { TDWDayHourInterval("1 0", true) / 0U; },
                      +[] { TDWDayHourInterval("1 0", true) / 0.0; },
                      +[] { TDWDayHourInterval("1 0", true) / -0.0f; },
                      +[] { TDWDayHourInterval("1 0", true) / std::numeric_limits<double>::quiet_NaN(); },
                      +[] { TDWSingleFieldInterval("1", true) / TDWExactNumericType("0.000", true); }})
    {
        const TypedValueTest::RaisedError raised = Capture(body);
        EXPECT_EQ("IntervalArithOverflow", raised.key);
        EXPECT_EQ("/", raised.param);
    }
}

TEST(IntervalValueTest, HashCoversFieldsAndSign)
{
    const TDWDayMinuteInterval a("1 2:3", true);
    const TDWDayMinuteInterval b("1 2:3", true);
    EXPECT_EQ(a.Hash(&a, 7), b.Hash(&b, 7));
    EXPECT_NE(a.Hash(&a, 7), a.Hash(&a, 8));

    uint32_t zero = 0;
    TDWDayHourInterval positiveZero(zero, zero, false);
    TDWDayHourInterval negativeZero = positiveZero;
    -negativeZero;
    EXPECT_NE(positiveZero.Hash(&positiveZero, 1), negativeZero.Hash(&negativeZero, 1));

    // The hashed bytes are the fields then the sign: 5, 9 and 13 bytes.
    const unsigned char bytes[13] = {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0};
    EXPECT_EQ(MurmurHashUtility::Hash(bytes, 13, 3), a.Hash(bytes, 3));
    EXPECT_EQ(MurmurHashUtility::Hash(bytes, 9, 3), positiveZero.Hash(bytes, 3));
    EXPECT_EQ(MurmurHashUtility::Hash(bytes, 5, 3), TDWSingleFieldInterval().Hash(bytes, 3));
}

TEST(IntervalHelpersTest, ConvertSlicesSplitsAtPositions)
{
    const char* text = "12:+34:5";
    const size_t positions[2] = {2, 6};
    uint32_t fields[4] = {9, 9, 9, 9};
    ConvertSlices(text, std::strlen(text), positions, 2, fields);
    EXPECT_EQ(12U, fields[0]);
    EXPECT_EQ(34U, fields[1]);
    EXPECT_EQ(5U, fields[2]);
    EXPECT_EQ(0U, fields[3]);

    uint32_t two[2];
    EXPECT_NO_THROW(ConvertSlices("4294967295", 10, positions, 0, two));
    EXPECT_EQ(4294967295U, two[0]);
    EXPECT_EQ(0U, two[1]);

    const size_t blank[1] = {1};
    for (const char* bad : {"1 ", "1 -2", "1 2x", "1 4294967296"})
    {
        EXPECT_ANY_THROW(ConvertSlices(bad, std::strlen(bad), blank, 1, two)) << bad;
    }
    // More separators than fields, or a position past the text, is refused.
    const size_t many[2] = {0, 1};
    EXPECT_ANY_THROW(ConvertSlices("1:2", 3, many, 2, two));
    const size_t past[1] = {7};
    EXPECT_ANY_THROW(ConvertSlices("1:2", 3, past, 1, two));
}

TEST(IntervalHelpersTest, LTrimAndGetSign)
{
    struct Row
    {
        const char* text;
        bool positive;
        const char* rest;
    };
    for (const Row& row : {Row{"  -5", false, "5"}, Row{"+5", true, "5"}, Row{"5", true, "5"},
                           Row{"   ", true, ""}, Row{"\t-5", true, "\t-5"}, Row{" - 5", false, " 5"}})
    {
        const char* text = row.text;
        size_t length = std::strlen(text);
        EXPECT_EQ(row.positive, LTrimAndGetSign(text, length)) << row.text;
        EXPECT_EQ(std::string(row.rest), std::string(text, length)) << row.text;
    }
    const char* empty = "";
    size_t zero = 0;
    EXPECT_TRUE(LTrimAndGetSign(empty, zero));
}

} // namespace
