// Random differential tests of the exact numeric value against Boost's cpp_int:
// text in and out, rescaling with truncation and rounding, comparison, addition.
#include "support/numbers/LargeIntegerOracle.h"
#include "support/types/TDWExactNumericType.h"

#include <gtest/gtest.h>

using namespace KelvraTest;
using Kelvra::Support::TDWExactNumericType;

namespace
{

const int ROUNDS = 3000;

struct Decimal
{
    BigInt magnitude;
    int exponent;
    bool negative;
};

Decimal RandomDecimal(RandomValues& random, int maxDigits)
{
    Decimal value{0, random.Uniform(-40, 20), 0 == random.Uniform(0, 1)};
    const int digits = random.Uniform(1, maxDigits);
    for (int i = 0; i < digits; ++i)
    {
        // Runs of zeros and nines are where carries and trailing zeros go wrong.
        const int kind = random.Uniform(0, 3);
        value.magnitude = value.magnitude * 10 + (0 == kind ? 0 : (1 == kind ? 9 : random.Uniform(0, 9)));
    }
    return value;
}

std::string Text(const Decimal& value)
{
    return (value.negative ? "-" : "") + value.magnitude.str() + "e" + std::to_string(value.exponent);
}

// The printed form of sign x magnitude x 10^exponent with trailing fraction zeros dropped.
std::string Printed(const BigInt& magnitude, int exponent, bool negative, bool leadingZero)
{
    if (0 == magnitude)
    {
        return exponent < 0 ? "0." + std::string(static_cast<size_t>(-exponent), '0') : "0";
    }
    std::string digits = magnitude.str();
    std::string text;
    if (exponent >= 0)
    {
        text = digits + std::string(static_cast<size_t>(exponent), '0');
    }
    else
    {
        const size_t scale = static_cast<size_t>(-exponent);
        if (digits.size() <= scale)
        {
            digits = std::string(scale - digits.size() + 1, '0') + digits;
        }
        std::string integer = digits.substr(0, digits.size() - scale);
        std::string fraction = digits.substr(digits.size() - scale);
        while (!fraction.empty() && '0' == fraction.back())
        {
            fraction.pop_back();
        }
        if ("0" == integer && !leadingZero)
        {
            integer.clear();
        }
        text = fraction.empty() ? (integer.empty() ? "0" : integer) : integer + "." + fraction;
    }
    return (negative ? "-" : "") + text;
}

// sign x magnitude scaled to 10^-scale, as an integer: truncated, or rounded half away from zero.
BigInt Rescaled(const BigInt& magnitude, int exponent, int scale, bool round)
{
    const int shift = exponent + scale;
    if (shift >= 0)
    {
        return magnitude * Pow(10, static_cast<unsigned>(shift));
    }
    const BigInt divisor = Pow(10, static_cast<unsigned>(-shift));
    return round ? BigInt((magnitude + divisor / 2) / divisor) : BigInt(magnitude / divisor);
}

} // namespace

TEST(ExactNumericOracle, TextRoundTripsAndPrintsAsTheOracle)
{
    RandomValues random(1234);
    for (int round = 0; round < ROUNDS; ++round)
    {
        const Decimal d = RandomDecimal(random, 134);
        const TDWExactNumericType value(Text(d), true);
        // Equal as a value (trailing zeros of an integer text may move into the exponent).
        const int shift = value.GetExponent() - d.exponent;
        ASSERT_GE(shift, 0) << Text(d);
        EXPECT_EQ(d.magnitude, ToBig(value.GetMagnitude()) * Pow(10, static_cast<unsigned>(shift))) << Text(d);
        const bool negative = d.negative && 0 != d.magnitude;
        for (bool leadingZero : {false, true})
        {
            const std::string printed = value.ToString(leadingZero);
            EXPECT_EQ(Printed(ToBig(value.GetMagnitude()), value.GetExponent(), negative, leadingZero), printed)
                << Text(d);
            EXPECT_EQ(0, TDWExactNumericType(printed, true).Compare(value)) << printed;
        }
    }
}

TEST(ExactNumericOracle, RoundAndTruncateAgree)
{
    RandomValues random(77);
    for (int round = 0; round < ROUNDS; ++round)
    {
        const Decimal d = RandomDecimal(random, 60);
        const int scale = random.Uniform(-10, 50);
        TDWExactNumericType rounded(Text(d), true);
        TDWExactNumericType truncated(Text(d), true);
        rounded.Round(scale);
        truncated.Truncate(scale);
        EXPECT_EQ(Rescaled(d.magnitude, d.exponent, scale, true), ToBig(rounded.GetMagnitude())) << Text(d) << " to " << scale;
        EXPECT_EQ(Rescaled(d.magnitude, d.exponent, scale, false), ToBig(truncated.GetMagnitude())) << Text(d) << " to " << scale;
        EXPECT_EQ(-scale, rounded.GetExponent());

        TDWExactNumericType rescaled(Text(d), true);
        bool overflow = true;
        const bool dropped = rescaled.SetScale(scale, overflow);
        const BigInt exact = Rescaled(d.magnitude, d.exponent, scale, false);
        const bool lost = exact * Pow(10, 60) != Rescaled(d.magnitude, d.exponent, scale + 60, false);
        if (scale < 0 && lost)
        {
            EXPECT_TRUE(overflow);
        }
        else
        {
            EXPECT_FALSE(overflow);
            EXPECT_EQ(lost, dropped) << Text(d) << " to " << scale;
            EXPECT_EQ(exact, ToBig(rescaled.GetMagnitude()));
        }
    }
}

TEST(ExactNumericOracle, CompareAndAddAgree)
{
    RandomValues random(2024);
    for (int round = 0; round < ROUNDS; ++round)
    {
        const Decimal a = RandomDecimal(random, 40);
        const Decimal b = RandomDecimal(random, 40);
        const TDWExactNumericType x(Text(a), true);
        const TDWExactNumericType y(Text(b), true);
        // Both scaled to 10^-60 are integers.
        const BigInt ax = (a.negative ? -1 : 1) * Rescaled(a.magnitude, a.exponent, 60, false);
        const BigInt bx = (b.negative ? -1 : 1) * Rescaled(b.magnitude, b.exponent, 60, false);
        EXPECT_EQ(ax < bx ? -1 : (ax > bx ? 1 : 0), x.Compare(y)) << Text(a) << " vs " << Text(b);

        const TDWExactNumericType sum = x + y;
        const TDWExactNumericType difference = x - y;
        const auto scaled = [](const TDWExactNumericType& v) {
            const BigInt m = Rescaled(ToBig(v.GetMagnitude()), v.GetExponent(), 60, false);
            return v.IsPositive() ? m : BigInt(-m);
        };
        EXPECT_EQ(ax + bx, scaled(sum)) << Text(a) << " + " << Text(b);
        EXPECT_EQ(ax - bx, scaled(difference)) << Text(a) << " - " << Text(b);
        if (0 == x.Compare(y))
        {
            EXPECT_EQ(x.Hash(1), y.Hash(1));
        }
    }
}
