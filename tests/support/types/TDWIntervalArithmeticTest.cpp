/*
 * Checks arithmetic, ordering and hashing of the interval types by comparing printed results with
 * expected text. Operands are parsed from text or built from fields, an operation runs, and its
 * outcome is either the printed interval or an error string, so good and failing cases fit into
 * the same comparison. The cases cover carries between fields, the sign of zero, truncation toward
 * zero and the nine-digit limit of the leading field. For types with seconds the caller also
 * passes the precision that gives the fraction its unit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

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
    // Input may give the hour as one digit, while printed results pad it to two: "1 2" prints as
    // "1 02".
    TDWDayHourInterval DH(const char* in_text)
    {
        return TDWDayHourInterval(in_text, true);
    }

    // Runs an operation and gives its printed result or its error.
    template <typename F>
    std::string Outcome(F in_operation)
    {
        std::string printed;
        // Printing happens inside the guarded call too, so an error from the operation or from
        // ToString ends up in the same string. The result text is used only when no error was
        // reported.
        const std::string error = ErrorOf([&] { printed = in_operation().ToString(); });
        return ("no error" == error) ? printed : error;
    }

    TEST(TDWIntervalArithmeticTest, SumsCarryAndKeepTheSignRules)
    {
        // One pair of operands with both its sum and its difference, so each pair tests carrying
        // in one direction and borrowing in the other.
        struct SumCase
        {
            const char* left;
            const char* right;
            const char* sum;
            const char* difference;
        };
        // Results follow from whole hours: "-1 20" is -44 hours, so adding 5 gives -39, printed as
        // "-1 15", and subtracting 5 gives -49, printed as "-2 01". In the last pair the carry
        // makes a ten-digit day, which is refused.
        for (const SumCase& c : {SumCase{"1 2", "-1 2", "0 00", "2 04"},
                                 SumCase{"1 20", "0 5", "2 01", "1 15"},
                                 SumCase{"-1 20", "0 5", "-1 15", "-2 01"},
                                 SumCase{"0 3", "-1 0", "-0 21", "1 03"},
                                 SumCase{"999999999 23", "0 1", "InvalidDayHourIntervalValue|1000000000 00",
                                         "999999999 22"}})
        {
            EXPECT_EQ(c.sum, Outcome([&] { return DH(c.left) + DH(c.right); })) << c.left << " + " << c.right;
            EXPECT_EQ(c.difference, Outcome([&] { return DH(c.left) - DH(c.right); })) << c.left << " - " << c.right;
        }
        // A sum that cancels to zero comes out positive, which matters because a negative zero
        // doesn't compare equal to zero.
        EXPECT_FALSE((DH("1 2") + DH("-1 2")).isNegative);
        EXPECT_EQ("1-00", (TDWYearMonthInterval("0-7", true) + TDWYearMonthInterval("0-5", true)).ToString());
        EXPECT_EQ("1 00:00", (TDWDayMinuteInterval("0 23:59", true) + TDWDayMinuteInterval("0 0:1", true)).ToString());
        EXPECT_EQ("-1:59", (TDWHourMinuteInterval("-1:00", true) - TDWHourMinuteInterval("0:59", true)).ToString());
    }

    // Unlike the plus operator, += on this type stores its result as it is: zero can stay negative
    // and the day can exceed its limit without an error. Callers have to ask IsValid themselves.
    TEST(TDWIntervalArithmeticTest, AddInPlaceSkipsTheRangeCheck)
    {
        TDWDayHourInterval value = DH("1 2");
        value += DH("-1 2");
        EXPECT_EQ(0U, value.day);
        EXPECT_EQ(0U, value.hour);
        EXPECT_TRUE(value.isNegative);

        TDWDayHourInterval big = DH("999999999 23");
        big += DH("0 1");
        EXPECT_EQ(1000000000U, big.day);
        EXPECT_FALSE(big.IsValid());

        TDWSingleFieldInterval single("5", true);
        single += TDWSingleFieldInterval("-5", true);
        EXPECT_EQ(0U, single.value);
        // The single-field type differs from the day-hour type above: its += leaves a zero result
        // positive.
        EXPECT_FALSE(single.isNegative);
    }

    // The interval is turned into its smallest unit, scaled and split again: "3 12" is 84 hours,
    // times 1.5 is 126, which prints as "5 06". Results that are out of range, infinite or not a
    // number raise the overflow error.
    TEST(TDWIntervalArithmeticTest, ProductsAndQuotientsInWholeUnits)
    {
        const TDWDayHourInterval value = DH("3 12");
        EXPECT_EQ("7 00", (value * 2).ToString());
        EXPECT_EQ("-3 12", (value * -1).ToString());
        EXPECT_EQ("-3 12", (value * static_cast<int8_t>(-1)).ToString());
        EXPECT_EQ("7 00", (value * static_cast<uint64_t>(2)).ToString());
        EXPECT_EQ("5 06", (value * 1.5).ToString());
        EXPECT_EQ("5 06", (value * 1.5f).ToString());
        EXPECT_EQ("0 00", (value * 0).ToString());
        EXPECT_EQ("IntervalArithOverflow|*", Outcome([] { return DH("500000000 0") * 2; }));
        // The magnitude of the smallest int64_t has no positive counterpart in that type, so
        // simply negating the factor would overflow.
        EXPECT_EQ("IntervalArithOverflow|*", Outcome([] { return DH("1 0") * std::numeric_limits<int64_t>::min(); }));
        EXPECT_EQ("IntervalArithOverflow|*", Outcome([] { return DH("1 0") * std::numeric_limits<double>::infinity(); }));
        EXPECT_EQ("IntervalArithOverflow|*", Outcome([] { return DH("1 0") * std::nan(""); }));
        EXPECT_EQ("IntervalArithOverflow|*", Outcome([] {
            // An operand that is already out of range is refused even when the factor is 1 and
            // wouldn't change it.
            TDWDayHourInterval invalid;
            invalid.day = 1000000000;
            return invalid * 1;
        }));

        // Fractions of a unit are cut off toward zero: 7 hours over 2 is 3, and over -2 it is -3
        // and not -4.
        EXPECT_EQ("0 03", (DH("0 7") / 2).ToString());
        EXPECT_EQ("-0 03", (DH("0 7") / -2).ToString());
        EXPECT_EQ("0 14", (DH("0 7") / 0.5).ToString());
        EXPECT_EQ("15", (TDWSingleFieldInterval("10", true) * 1.5).ToString());
        EXPECT_EQ("1", (TDWSingleFieldInterval("1", true) * 1.5).ToString());
        EXPECT_EQ("-4", (TDWSingleFieldInterval("10", true) / -2.5).ToString());
        EXPECT_EQ("3:45", (TDWHourMinuteInterval("1:30", true) * 2.5).ToString());
    }

    // Division by zero is refused with an error, never a trap or a made-up value.
    TEST(TDWIntervalArithmeticTest, DivisionByZeroRaisesAnError)
    {
        EXPECT_EQ("IntervalArithOverflow|/", Outcome([] { return DH("0 7") / 0; }));
        EXPECT_EQ("IntervalArithOverflow|/", Outcome([] { return DH("0 7") / 0.0; }));
        EXPECT_EQ("IntervalArithOverflow|/", Outcome([] { return DH("0 7") / -0.0f; }));
        EXPECT_EQ("IntervalArithOverflow|/", Outcome([] { return DH("0 7") / std::nan(""); }));
        // The second argument is the fraction precision; the zero divisor is the first.
        EXPECT_EQ("IntervalArithOverflow|/", Outcome([] { return TDWSecondInterval("1", true).Divide(0U, 3); }));
        // The divisor isn't zero, but the quotient of about 9e300 is far beyond the range and ends
        // in the same error.
        EXPECT_EQ("IntervalArithOverflow|/", Outcome([] { return TDWSingleFieldInterval("9", true) / 1e-300; }));
    }

    TEST(TDWIntervalArithmeticTest, OrderingAndHashing)
    {
        const TDWSingleFieldInterval minusFive("-5", true);
        const TDWSingleFieldInterval zero("0", true);
        const TDWSingleFieldInterval three("3", true);
        const TDWSingleFieldInterval minusThree("-3", true);
        EXPECT_TRUE(minusFive < zero && zero < three && minusFive < minusThree);
        EXPECT_TRUE(three > minusThree && three >= three && minusFive <= minusFive && three != zero);
        EXPECT_TRUE(DH("1 2") < DH("1 3") && DH("1 3") < DH("2 0"));
        EXPECT_TRUE(TDWSecondInterval(1, 5, false) < TDWSecondInterval(1, 6, false));
        // With negative values the larger fraction is the smaller interval, so the comparison has
        // to reverse for the fraction as well as for the seconds.
        EXPECT_TRUE(TDWSecondInterval(1, 6, true) < TDWSecondInterval(1, 5, true));

        const TDWDayHourInterval a = DH("4 5");
        const TDWDayHourInterval b = DH("4 5");
        // Equal intervals must hash alike when the second argument is the same, even though they
        // are separate objects.
        EXPECT_EQ(TDWDayHourInterval::Hash(&a, 7), TDWDayHourInterval::Hash(&b, 7));
        TDWSingleFieldInterval negativeZero;
        -negativeZero;
        // Unary minus changes the object itself, as its result was dropped above. Zero and
        // negative zero then differ in both equality and hash, which keeps the two consistent with
        // each other.
        EXPECT_TRUE(negativeZero.isNegative);
        EXPECT_NE(TDWSingleFieldInterval::Hash(&zero, 7), TDWSingleFieldInterval::Hash(&negativeZero, 7));
        EXPECT_NE(zero, negativeZero);
    }

    TEST(TDWIntervalArithmeticTest, SecondsCarryTheFraction)
    {
        using S = TDWSecondInterval;
        // Operands with equal and opposite signs, in both orders of size, so that the fraction has
        // to carry or borrow: 1.2 and -1.5 give -0.3.
        struct FractionCase
        {
            S left;
            S right;
            const char* sum;
        };
        // Precision 1: fractions count tenths.
        for (const FractionCase& c : {FractionCase{S(1, 5, false), S(0, 7, false), "2.2"},
                                      FractionCase{S(1, 2, false), S(1, 5, true), "-0.3"},
                                      FractionCase{S(1, 5, false), S(1, 5, true), "0"},
                                      FractionCase{S(3, 1, true), S(1, 5, false), "-1.6"},
                                      FractionCase{S(1, 5, true), S(3, 1, false), "1.6"},
                                      FractionCase{S(2, 0, false), S(0, 0, false), "2"}})
        {
            // The precision tells at which count the fraction carries into the seconds. With 1
            // that is ten, so 1.5 + 0.7 has 12 tenths and becomes 2.2.
            const S sum = c.left.Add(c.right, 1);
            EXPECT_EQ(c.sum, sum.ToString()) << c.left.ToString() << " + " << c.right.ToString();
        }
        EXPECT_FALSE(S(1, 5, false).Add(S(1, 5, true), 1).isNegative);
        EXPECT_EQ("1.5", S(2, 2, false).Subtract(S(0, 7, false), 1).ToString());
        // One tenth more carries through seconds, minutes and hours into the day, which then has
        // ten digits and is refused.
        EXPECT_EQ("InvalidDaySecondIntervalValue|1000000000 00:00:00",
                  Outcome([] {
                      return TDWDaySecondInterval(999999999, 23, 59, 59, 9, false)
                          .Add(TDWDaySecondInterval(0, 0, 0, 0, 1, false), 1);
                  }));
        EXPECT_EQ("1 00:00:00.5", TDWDaySecondInterval(0, 23, 59, 59, 7, false)
                                      .Add(TDWDaySecondInterval(0, 0, 0, 0, 8, false), 1)
                                      .ToString());

        EXPECT_EQ("4.5", S(1, 5, false).Multiply(3, 1).ToString());
        EXPECT_EQ("-3", S(1, 5, false).Multiply(-2, 1).ToString());
        EXPECT_EQ("2", S(1, 0, false).Multiply(2.5, 0).ToString());
        // The exact product is 3.75, and precision 1 cuts it to 3.7 without rounding. With
        // precision 0 above, 2.5 becomes 2.
        EXPECT_EQ("3.7", S(1, 5, false).Multiply(2.5, 1).ToString());
        EXPECT_EQ("IntervalArithOverflow|*", Outcome([] { return S(999999999, 9, false).Multiply(1.1, 1); }));
        EXPECT_EQ("1:00:00", TDWHourSecondInterval(0, 30, 0, 0, false).Multiply(2U, 6).ToString());

        EXPECT_EQ("0.2", S(1, 0, false).Divide(4, 1).ToString());
        // One day is 86400 seconds, so the quotient passes down through all fields to a single
        // second.
        EXPECT_EQ("0 00:00:01", TDWDaySecondInterval(1, 0, 0, 0, 0, false).Divide(86400, 6).ToString());
        EXPECT_EQ("0.333", S(1, 0, false).Divide(3, 3).ToString());
        EXPECT_EQ("-0.4", S(1, 0, false).Divide(-2.5, 1).ToString());
        // At precision 2 the fraction counts hundredths: 1.25 seconds over 0.5 is 2.50, printed
        // with both digits.
        EXPECT_EQ("0:02.50", TDWMinuteSecondInterval(0, 1, 25, false).Divide(0.5, 2).ToString());
    }
}
