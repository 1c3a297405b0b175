/*
 * Checks how the interval classes read text, print themselves and refuse bad input. Each table row
 * goes through Parse, which picks the class, and ParseWith, which calls a setter and folds the
 * outcome into one string: the printed value, a validity mark or the error key with its
 * parameters. Every row runs with the throw flag on and off, so it pins both the exception and the
 * value left behind without one. The tests after the tables cover what rows cannot show, such as
 * stored fraction numbers, digit counts, constructors and the slice helpers.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "support/types/IntervalSlices.h"
#include "support/types/TDWDayHourInterval.h"
#include "support/types/TDWDayMinuteInterval.h"
#include "support/types/TDWDaySecondInterval.h"
#include "support/types/TDWHourMinuteInterval.h"
#include "support/types/TDWHourSecondInterval.h"
#include "support/types/TDWMinuteSecondInterval.h"
#include "support/types/TDWSecondInterval.h"
#include "support/types/TDWSingleFieldInterval.h"
#include "support/types/TDWYearMonthInterval.h"
#include "TDWTestHelpers.h"

using namespace Kelvra::Support;
using TDWTest::ErrorOf;

namespace
{
    // Passed on as the limit on digits in the leading field: with 9, 999999999 is accepted and
    // 1000000000, ten digits, gives LeadingPrecisionExceeded|9.
    const uint64_t DEFAULT_LP = 9;
    // Only this exact value picks the plain setter in ParseWith. Another negative number, such as
    // the -3 in a SECOND row, goes to the precision setter and is refused there as
    // FractionalPrecisionExceeded|-3.
    const int16_t PLAIN = -1;

    // How one interval value reads back: its printed form, "!" when not valid,
    // "invalid" for the invalid value.
    template <typename T>
    std::string Describe(const T& in_value, const std::string& in_printed)
    {
        const std::string& printed = in_printed;
        // 4294967295 is the largest uint32_t and marks the invalid value in print. Returning here,
        // before IsValid is asked, keeps it apart from a well-formed value with a field out of
        // range, which keeps its numbers and reads back as "1 24!".
        if (printed.find("4294967295") != std::string::npos)
        {
            return "invalid";
        }
        return printed + (in_value.IsValid() ? "" : "!");
    }

    // Parses with one class's setter. fp < 0 selects the plain setter of the classes with
    // seconds; lp = DEFAULT_LP with fp < 0 selects the forms without precision.
    template <typename T, bool WithSeconds = false>
    std::string ParseWith(const std::string& in_text, uint64_t in_lp, int16_t in_fp, bool in_throw)
    {
        // Stays empty when the setter throws, since the assignment after Set is then skipped; the
        // error text is returned in its place.
        std::string out;
        const std::string error = ErrorOf([&]() {
            T value;
            // Starts with the sign set, so a setter that left the old sign alone would show: "12"
            // must print as "12" and not as "-12".
            value.isNegative = true;
            // The branches call Set with different argument lists. The discarded branch is not
            // instantiated, so a class needs only the setters that its own branch names.
            if constexpr (!WithSeconds)
            {
                value.Set(in_text.data(), in_text.size(), in_lp, in_throw);
                out = Describe(value, value.ToString());
            }
            else if (PLAIN == in_fp)
            {
                // The plain setter's fraction counts nanoseconds.
                value.Set(in_text.data(), in_text.size(), in_throw);
                // The leading limit is not passed on in this branch, which is why the plain rows
                // can carry lp 0 and still accept "1:02:03.05".
                out = Describe(value, value.ToString(9));
            }
            else
            {
                value.Set(in_text.data(), in_text.size(), in_lp, in_fp, in_throw);
                // No digit count is given, so the text depends on what the setter stored:
                // "90:5.25" with fp 2 prints .25, and "1 2:3:4.5" with fp 6 prints .500000.
                out = Describe(value, value.ToString());
            }
        });
        // "no error" is what ErrorOf returns when the action ends normally. With the throw flag
        // off a refusal also ends that way, and out then tells how the value was left.
        return ("no error" == error) ? out : error;
    }

    // Names the class under test at run time, so one table can mix classes that ParseWith needs as
    // template arguments.
    enum Kind
    {
        SINGLE,
        YEAR_MONTH,
        DAY_HOUR,
        DAY_MINUTE,
        HOUR_MINUTE,
        DAY_SECOND,
        HOUR_SECOND,
        MINUTE_SECOND,
        SECOND
    };

    // Turns the run-time kind into a template instance. The second argument true has to go with
    // the classes that have seconds; without it ParseWith would take the four-argument Set and
    // ignore in_fp.
    std::string Parse(Kind in_kind, const std::string& in_text, uint64_t in_lp, int16_t in_fp, bool in_throw)
    {
        switch (in_kind)
        {
            case SINGLE: return ParseWith<TDWSingleFieldInterval>(in_text, in_lp, in_fp, in_throw);
            case YEAR_MONTH: return ParseWith<TDWYearMonthInterval>(in_text, in_lp, in_fp, in_throw);
            case DAY_HOUR: return ParseWith<TDWDayHourInterval>(in_text, in_lp, in_fp, in_throw);
            case DAY_MINUTE: return ParseWith<TDWDayMinuteInterval>(in_text, in_lp, in_fp, in_throw);
            case HOUR_MINUTE: return ParseWith<TDWHourMinuteInterval>(in_text, in_lp, in_fp, in_throw);
            case DAY_SECOND: return ParseWith<TDWDaySecondInterval, true>(in_text, in_lp, in_fp, in_throw);
            case HOUR_SECOND: return ParseWith<TDWHourSecondInterval, true>(in_text, in_lp, in_fp, in_throw);
            case MINUTE_SECOND: return ParseWith<TDWMinuteSecondInterval, true>(in_text, in_lp, in_fp, in_throw);
            // SECOND uses the default so that every path returns. A new kind without its own case
            // would be parsed as TDWSecondInterval.
            default: return ParseWith<TDWSecondInterval, true>(in_text, in_lp, in_fp, in_throw);
        }
    }

    // One text, the limits to read it under and the two expected outcomes. thrown and quiet are
    // equal for accepted text; for refused text quiet is "invalid" or the out-of-range value
    // followed by "!".
    struct ParseCase
    {
        Kind kind;
        const char* text;
        uint64_t lp;
        int16_t fp;          // PLAIN: the plain setter (classes with seconds)
        const char* thrown;  // with the throw flag on: printed value or "Key|param"
        const char* quiet;   // with the throw flag off
    };

    // GoogleTest uses this operator to describe a failing parameter; without it the struct would
    // appear as raw bytes. The kind prints as its enum number, so DAY_HOUR shows as 2.
    std::ostream& operator<<(std::ostream& out, const ParseCase& in_case)
    {
        return out << in_case.kind << " '" << in_case.text << "' lp " << in_case.lp << " fp " << in_case.fp;
    }

    class TDWIntervalParseTest : public ::testing::TestWithParam<ParseCase>
    {
    };

    // EXPECT lets the second check run after a failed first one, so a row reports both outcomes.
    // Each Parse call builds a fresh value, so nothing carries over from the throwing run.
    TEST_P(TDWIntervalParseTest, ParsesPrintsAndRefuses)
    {
        const ParseCase& c = GetParam();
        EXPECT_EQ(c.thrown, Parse(c.kind, c.text, c.lp, c.fp, true));
        EXPECT_EQ(c.quiet, Parse(c.kind, c.text, c.lp, c.fp, false));
    }

    const char* const SF = "InvalidSingleFieldIntervalValue|";

    // The fp column has no effect for these classes. Text of the wrong shape, or with too many
    // leading digits, leaves the invalid value, while well-formed text with a field out of range
    // keeps its numbers: "1 24" gives "1 24!". Passing the digit test is not enough: lp 10 admits
    // -1000000000, which is still over the range. The leading field has no clock limit, so "25:7"
    // is accepted and "2:60" is not. Zero drops its sign, and lp 0 still admits "0".
    INSTANTIATE_TEST_SUITE_P(
        WithoutSeconds,
        TDWIntervalParseTest,
        ::testing::Values(
            ParseCase{SINGLE, "12", DEFAULT_LP, -1, "12", "12"},
            ParseCase{SINGLE, "+12", DEFAULT_LP, -1, "12", "12"},
            ParseCase{SINGLE, "++12", DEFAULT_LP, -1, "12", "12"},
            ParseCase{SINGLE, "-0", DEFAULT_LP, -1, "0", "0"},
            ParseCase{SINGLE, "-7", DEFAULT_LP, -1, "-7", "-7"},
            ParseCase{SINGLE, "+-12", DEFAULT_LP, -1, "InvalidSingleFieldIntervalValue|-12", "invalid"},
            ParseCase{SINGLE, "", DEFAULT_LP, -1, "InvalidSingleFieldIntervalValue|", "invalid"},
            ParseCase{SINGLE, "-", DEFAULT_LP, -1, "InvalidSingleFieldIntervalValue|", "invalid"},
            ParseCase{SINGLE, " 1", DEFAULT_LP, -1, "InvalidSingleFieldIntervalValue| 1", "invalid"},
            ParseCase{SINGLE, "4294967296", 20, -1, "InvalidSingleFieldIntervalValue|4294967296", "invalid"},
            ParseCase{SINGLE, "1000000000", DEFAULT_LP, -1, "LeadingPrecisionExceeded|9", "invalid"},
            ParseCase{SINGLE, "-1000000000", 10, -1, "InvalidSingleFieldIntervalValue|-1000000000", "-1000000000!"},
            ParseCase{SINGLE, "0", 0, -1, "0", "0"},
            ParseCase{SINGLE, "1", 0, -1, "LeadingPrecisionExceeded|0", "invalid"},
            ParseCase{YEAR_MONTH, "-1-02", DEFAULT_LP, -1, "-1-02", "-1-02"},
            ParseCase{YEAR_MONTH, "1-2", DEFAULT_LP, -1, "1-02", "1-02"},
            ParseCase{YEAR_MONTH, "1-12", DEFAULT_LP, -1, "InvalidYearMonthIntervalValue|1-12", "1-12!"},
            ParseCase{YEAR_MONTH, "-1-12", DEFAULT_LP, -1, "InvalidYearMonthIntervalValue|1-12", "-1-12!"},
            ParseCase{YEAR_MONTH, "1--2", DEFAULT_LP, -1, "InvalidYearMonthIntervalValue|1--2", "invalid"},
            ParseCase{YEAR_MONTH, "1-", DEFAULT_LP, -1, "InvalidYearMonthIntervalValue|1-", "invalid"},
            ParseCase{YEAR_MONTH, "12", DEFAULT_LP, -1, "InvalidYearMonthIntervalValue|12", "invalid"},
            ParseCase{DAY_HOUR, "3 4", DEFAULT_LP, -1, "3 04", "3 04"},
            ParseCase{DAY_HOUR, "3 +4", DEFAULT_LP, -1, "3 04", "3 04"},
            ParseCase{DAY_HOUR, " 3 4", DEFAULT_LP, -1, "InvalidDayHourIntervalValue| 3 4", "invalid"},
            ParseCase{DAY_HOUR, "3 4 ", DEFAULT_LP, -1, "InvalidDayHourIntervalValue|3 4 ", "invalid"},
            ParseCase{DAY_HOUR, "3 -4", DEFAULT_LP, -1, "InvalidDayHourIntervalValue|3 -4", "invalid"},
            ParseCase{DAY_HOUR, "34", DEFAULT_LP, -1, "InvalidDayHourIntervalValue|34", "invalid"},
            ParseCase{DAY_HOUR, "100 1", 2, -1, "LeadingPrecisionExceeded|2", "invalid"},
            ParseCase{DAY_HOUR, "100 1", 3, -1, "100 01", "100 01"},
            ParseCase{DAY_HOUR, "999999999 23", DEFAULT_LP, -1, "999999999 23", "999999999 23"},
            ParseCase{DAY_HOUR, "1000000000 0", DEFAULT_LP, -1, "LeadingPrecisionExceeded|9", "invalid"},
            ParseCase{DAY_HOUR, "1 24", DEFAULT_LP, -1, "InvalidDayHourIntervalValue|1 24", "1 24!"},
            ParseCase{DAY_MINUTE, "1 2:3", DEFAULT_LP, -1, "1 02:03", "1 02:03"},
            ParseCase{DAY_MINUTE, "-1 23:59", DEFAULT_LP, -1, "-1 23:59", "-1 23:59"},
            ParseCase{DAY_MINUTE, "1 2", DEFAULT_LP, -1, "InvalidDayMinuteIntervalValue|1 2", "invalid"},
            ParseCase{DAY_MINUTE, "1:2 3", DEFAULT_LP, -1, "InvalidDayMinuteIntervalValue|1:2 3", "invalid"},
            ParseCase{DAY_MINUTE, "1 2:3:4", DEFAULT_LP, -1, "InvalidDayMinuteIntervalValue|1 2:3:4", "invalid"},
            ParseCase{HOUR_MINUTE, "25:7", DEFAULT_LP, -1, "25:07", "25:07"},
            ParseCase{HOUR_MINUTE, "2:60", DEFAULT_LP, -1, "InvalidHourMinuteIntervalValue|2:60", "2:60!"}));

    // fp limits the digits written, not the value: ".000" is refused at fp 2 although it is zero.
    // fp itself is checked too, so 10 is refused, and -3 even for "5", which has no fraction. A
    // zero fraction prints without a point, as "5.0" shows. ToString() without a count prints the
    // stored number with no leading zeros, so .000123 at fp 6 is stored as 123 and prints as .123.
    // In the plain form the ten fraction digits of "1.0000000001" are refused.
    INSTANTIATE_TEST_SUITE_P(
        WithSeconds,
        TDWIntervalParseTest,
        ::testing::Values(
            ParseCase{DAY_SECOND, "1 2:3:4.5", 2, 6, "1 02:03:04.500000", "1 02:03:04.500000"},
            ParseCase{DAY_SECOND, "-1 2:3:4", 2, 6, "-1 02:03:04", "-1 02:03:04"},
            ParseCase{DAY_SECOND, "1 2:3:4.1234567", 2, 6, "FractionalPrecisionExceeded|6", "invalid"},
            ParseCase{DAY_SECOND, "100 2:3:4", 2, 6, "LeadingPrecisionExceeded|2", "invalid"},
            ParseCase{DAY_SECOND, "1 24:00:00", 2, 6, "InvalidDaySecondIntervalValue|1 24:00:00", "1 24:00:00!"},
            ParseCase{DAY_SECOND, "1 2:3", 2, 6, "InvalidDaySecondIntervalValue|1 2:3", "invalid"},
            ParseCase{DAY_SECOND, "1 2:3:4.", 2, 6, "InvalidDaySecondIntervalValue|1 2:3:4.", "invalid"},
            ParseCase{DAY_SECOND, "1 2:3:4:5", 2, 6, "InvalidDaySecondIntervalValue|1 2:3:4:5", "invalid"},
            ParseCase{DAY_SECOND, "-0 0:0:0.000", 2, 3, "0 00:00:00", "0 00:00:00"},
            ParseCase{DAY_SECOND, "-0 0:0:0.000", 2, 2, "FractionalPrecisionExceeded|2", "invalid"},
            ParseCase{HOUR_SECOND, "25:00:00", 2, 6, "25:00:00", "25:00:00"},
            ParseCase{HOUR_SECOND, "1:60:00", 2, 6, "InvalidHourSecondIntervalValue|1:60:00", "1:60:00!"},
            ParseCase{HOUR_SECOND, "1:2:3", 2, 6, "1:02:03", "1:02:03"},
            ParseCase{HOUR_SECOND, "1:2:3.000123", 2, 6, "1:02:03.123", "1:02:03.123"},
            ParseCase{MINUTE_SECOND, "90:5.25", 2, 2, "90:05.25", "90:05.25"},
            ParseCase{MINUTE_SECOND, "-90:5.25", 2, 2, "-90:05.25", "-90:05.25"},
            ParseCase{MINUTE_SECOND, "90", 2, 2, "InvalidMinuteSecondIntervalValue|90", "invalid"},
            ParseCase{SECOND, "5", 2, 6, "5", "5"},
            ParseCase{SECOND, "5.0", 2, 1, "5", "5"},
            ParseCase{SECOND, ".5", 2, 6, "InvalidSecondIntervalValue|.5", "invalid"},
            ParseCase{SECOND, "5.", 2, 6, "InvalidSecondIntervalValue|5.", "invalid"},
            ParseCase{SECOND, "5.+5", 2, 6, "InvalidSecondIntervalValue|5.+5", "invalid"},
            ParseCase{SECOND, "5.1", 2, 10, "FractionalPrecisionExceeded|10", "invalid"},
            ParseCase{SECOND, "5", 2, -3, "FractionalPrecisionExceeded|-3", "invalid"},
            // The plain setter: no precision tests; the fraction keeps its value in nanoseconds.
            ParseCase{HOUR_SECOND, "1:02:03.05", 0, -1, "1:02:03.050000000", "1:02:03.050000000"},
            ParseCase{DAY_SECOND, "1 2:3:4", 0, -1, "1 02:03:04", "1 02:03:04"},
            ParseCase{DAY_SECOND, "1000000000 0:0:0", 0, -1, "InvalidDaySecondIntervalValue|1000000000 0:0:0",
                      "1000000000 00:00:00!"},
            ParseCase{SECOND, "1.0000000001", 0, -1, "InvalidSecondIntervalValue|1.0000000001", "invalid"},
            ParseCase{SECOND, "-1.5", 0, -1, "-1.500000000", "-1.500000000"}));

    // A fraction keeps its value whichever setter reads it: '.05' is five hundredths.
    TEST(TDWIntervalFractionTest, PlainSetterKeepsTheFractionsValue)
    {
        TDWHourSecondInterval value("1:02:03.05", true);
        // In nanoseconds .05 is 0.05 * 1000000000 = 50000000. Taking the digits as a bare 5 would
        // lose their place after the point.
        EXPECT_EQ(50000000U, value.fraction);
        EXPECT_EQ("1:02:03.050000000", value.ToString(9));
        // Trailing zeros change nothing: .5 and .50 both scale to 500000000.
        EXPECT_EQ(500000000U, TDWSecondInterval("0.5", true).fraction);
        EXPECT_EQ(500000000U, TDWSecondInterval("0.50", true).fraction);
        TDWSecondInterval precise;
        // The arguments after the text are its length 4, the leading limit 2 and the fraction
        // precision 6. The fraction then counts millionths: 0.05 * 1000000 = 50000.
        precise.Set("0.05", 4, 2, 6, true);
        EXPECT_EQ(50000U, precise.fraction);
    }

    // The digit count decides how the stored number is placed after the point. Short numbers are
    // filled with zeros on the left, so 5 prints as .000005 with six digits and as .005 with
    // three. A longer number is cut to its first digits: 123456 with three gives .123.
    TEST(TDWIntervalFractionTest, PrintsTheGivenNumberOfDigits)
    {
        const TDWDaySecondInterval half(1, 2, 3, 4, 500000, false);
        EXPECT_EQ("1 02:03:04.500000", half.ToString(6));
        EXPECT_EQ("1 02:03:04.000005", TDWDaySecondInterval(1, 2, 3, 4, 5, false).ToString(6));
        EXPECT_EQ("0:00.005", TDWMinuteSecondInterval(0, 0, 5, false).ToString(3));
        EXPECT_EQ("0.123", TDWSecondInterval(0, 123456, false).ToString(3));
        EXPECT_EQ("-90:05.25", TDWMinuteSecondInterval(90, 5, 25, true).ToString());
        // A count of 0 leaves out the point and the fraction, even though the stored fraction is
        // 5.
        EXPECT_EQ("7", TDWSecondInterval(7, 5, false).ToString(0));
        EXPECT_EQ("1:00:00", TDWHourSecondInterval(1, 0, 0, 0, false).ToString(static_cast<int16_t>(-2)));
    }

    // For the classes with seconds, Validate takes the fraction as its last argument and holds it
    // below 1000000000. The field constructor accepts that same number without throwing and
    // IsValid stays true, so a caller that depends on the bound has to ask Validate.
    TEST(TDWIntervalFractionTest, ValidateLooksAtTheFractionIsValidDoesNot)
    {
        EXPECT_FALSE(TDWSecondInterval::Validate(1, 1000000000));
        EXPECT_TRUE(TDWSecondInterval::Validate(1, 999999999));
        const TDWSecondInterval big(1, 1000000000, false);
        EXPECT_TRUE(big.IsValid());
        EXPECT_FALSE(TDWDaySecondInterval::Validate(1, 24, 0, 0, 0));
        // Both fields sit at their upper ends here, 999999999 years and 11 months. One more year
        // fails even with 0 months.
        EXPECT_TRUE(TDWYearMonthInterval::Validate(999999999, 11));
        EXPECT_FALSE(TDWYearMonthInterval::Validate(1000000000, 0));
    }

    // Every text form must build the value that the field constructor makes from 3, 4 and a
    // negative sign.
    TEST(TDWIntervalTextTest, TextConstructorsAgree)
    {
        const TDWYearMonthInterval fromChars("-3-04", true);
        EXPECT_EQ(fromChars, TDWYearMonthInterval(std::string("-3-04"), true));
        EXPECT_EQ(fromChars, TDWYearMonthInterval(kelvra_wstring("-3-04"), true));
        // The length 5 covers just "-3-04", so the xyz behind it must not be read.
        EXPECT_EQ(fromChars, TDWYearMonthInterval("-3-04xyz", 5, true));
        EXPECT_EQ(fromChars, TDWYearMonthInterval(3, 4, true));
        // The 1 is the leading limit, which the two digits of "10" exceed.
        EXPECT_EQ("LeadingPrecisionExceeded|1",
                  ErrorOf([] { TDWYearMonthInterval(kelvra_wstring("10-0"), 1, true); }));
        // The same text stores different numbers: with fraction precision 3, .5 becomes 500
        // thousandths, and the plain constructor below makes it 500000000 nanoseconds.
        const TDWDaySecondInterval wide(kelvra_wstring("1 2:3:4.5"), 2, 3, true);
        EXPECT_EQ(500U, wide.fraction);
        EXPECT_EQ(500000000U, TDWDaySecondInterval(kelvra_wstring("1 2:3:4.5"), true).fraction);
        // A NUL ends the separator search: what follows it is no number.
        EXPECT_FALSE(TDWDayHourInterval(std::string("1\0 2", 4), false).IsValid());
    }

    // These constructors take no throw flag and throw on a field out of range. The message
    // parameter is the printed value, sign included.
    TEST(TDWIntervalTextTest, FieldConstructorChecksBounds)
    {
        // A zero interval drops the negative flag; a single hour is enough to keep it.
        EXPECT_FALSE(TDWDayHourInterval(0, 0, true).isNegative);
        EXPECT_TRUE(TDWDayHourInterval(0, 1, true).isNegative);
        EXPECT_EQ("InvalidDayHourIntervalValue|0 24", ErrorOf([] { TDWDayHourInterval(0, 24, false); }));
        EXPECT_EQ("InvalidMinuteSecondIntervalValue|-1:60.5",
                  ErrorOf([] { TDWMinuteSecondInterval(1, 60, 5, true); }));
        EXPECT_EQ("InvalidSingleFieldIntervalValue|1000000000",
                  ErrorOf([] { TDWSingleFieldInterval(1000000000U, false); }));
    }

    TEST(TDWIntervalTextTest, ConvertSlicesAndLeadingSign)
    {
        // The nines show that the 0 expected in the third field was written by ConvertSlices and
        // was not there from the start.
        uint32_t fields[3] = {9, 9, 9};
        // One separator at index 2 cuts the five characters into "12" and "+4". No slice is left
        // for the third field, which is set to 0.
        const size_t separators[1] = {2};
        ConvertSlices<3>("12:+4", 5, separators, 1, fields);
        EXPECT_EQ(12U, fields[0]);
        EXPECT_EQ(4U, fields[1]);
        EXPECT_EQ(0U, fields[2]);
        // With length 3 the separator is the last character, so the second slice is empty and is
        // refused.
        EXPECT_NE("no error", ErrorOf([&] { ConvertSlices<3>("12:", 3, separators, 1, fields); }));

        struct SignCase
        {
            const char* text;
            bool positive;
            const char* rest;
        };
        // Only spaces are skipped: the tab stops the trimming, so the minus behind it is not taken
        // as a sign. Blank and empty text count as positive with nothing left.
        for (const SignCase& c : {SignCase{"  -5", false, "5"}, SignCase{"+5", true, "5"}, SignCase{"   ", true, ""},
                                  SignCase{"\t-5", true, "\t-5"}, SignCase{"", true, ""}, SignCase{" 5", true, "5"}})
        {
            // Local copies, because LTrimAndGetSign moves the pointer and shortens the length in
            // place. The second expectation reads both, so it has to follow the call.
            const char* text = c.text;
            size_t length = std::strlen(text);
            EXPECT_EQ(c.positive, LTrimAndGetSign(text, length)) << c.text;
            EXPECT_EQ(std::string(c.rest), std::string(text, length)) << c.text;
        }
    }
}
