#include "tools/atod.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace
{

struct AtodCase
{
    const char* text;
    int length;        // bytes offered; -2 = pass no length
    double value;
    int consumed;      // *length afterwards
};

// Ulps between two finite doubles of the same sign.
long long UlpDistance(double a, double b)
{
    long long x;
    long long y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return std::llabs(x - y);
}

} // namespace

TEST(Atod, Table)
{
    const AtodCase cases[] = {
        {"  -12.5e2", 9, -1250.0, 9},
        {".5", -2, 0.5, 0},
        {"5.", 2, 5.0, 2},
        {"abc", 3, 0.0, -1},
        {"1e", 2, 1.0, -1},
        {"1e+", 3, 1.0, -1},
        {"-", 1, 0.0, -1},
        {"   ", 3, 0.0, -1},
        {".", 1, 0.0, -1},
        {"0x10", 4, 0.0, 1},
        {"1e4000", 6, HUGE_VAL, 5},
        {"-1e4000", 7, -HUGE_VAL, 6},
        {"1.7976931348623157e308", -2, DBL_MAX, 0},
        {"2e308", -2, HUGE_VAL, 0},
        {"1e-400", -2, 0.0, 0},
        {"123456", 3, 123.0, 3},
        {"12\0" "34", 5, 12.0, 2},
        {"0.000", 5, 0.0, 5},
        {"-0", 2, -0.0, 2},
        {"e5", 2, 0.0, -1},    // an exponent without a mantissa is no number
        {".e5", 3, 0.0, -1},
        {"+.5e1", 5, 5.0, 5},
        {"1.5 ", 4, 1.5, 3},
        {"18446744073709551615", 20, 18446744073709551615.0, 20},
        {"99999999999999999999999", 23, 1e23, 23},
        {"5e-324", 6, 4.9406564584124654e-324, 6},
    };
    for (const AtodCase& c : cases)
    {
        int length = c.length;
        double got = atod(c.text, c.length == -2 ? nullptr : &length);
        EXPECT_EQ(c.value, got) << c.text;
        EXPECT_EQ(std::signbit(c.value), std::signbit(got)) << c.text;
        if (c.length != -2)
        {
            EXPECT_EQ(c.consumed, length) << c.text;
        }
    }
}

TEST(Atod, LengthLimits)
{
    int zero = 0;
    EXPECT_EQ(0.0, atod(nullptr, &zero)); // a length of 0 reads nothing
    EXPECT_EQ(0, zero);

    std::string digits = "2." + std::string(1297, '0') + "9";
    int length = 1300;
    EXPECT_EQ(2.0, atod(digits.c_str(), &length)); // the final 9 lies beyond 1279
    EXPECT_EQ(1279, length);

    // A negative length reads up to the zero byte, never a fixed 1279 bytes.
    char* shortText = static_cast<char*>(std::malloc(4));
    std::memcpy(shortText, "4.5", 4);
    int negative = -1;
    EXPECT_EQ(4.5, atod(shortText, &negative));
    EXPECT_EQ(3, negative);
    std::free(shortText);
}

// atod is documented as inexact; its error must stay within a couple of ulps
// for the texts the service sends (up to 17 significant digits, normal range).
TEST(Atod, InexactnessIsBounded)
{
    std::mt19937_64 rng(7);
    std::uniform_int_distribution<int> exponent(-300, 300);
    std::uniform_int_distribution<int> digitCount(1, 17);
    std::uniform_int_distribution<int> digit(0, 9);
    long long worst = 0;
    int inexact = 0;
    const int total = 200000;
    for (int i = 0; i < total; ++i)
    {
        std::string text = std::to_string(1 + digit(rng) % 9) + ".";
        int n = digitCount(rng);
        for (int k = 1; k < n; ++k)
        {
            text += static_cast<char>('0' + digit(rng));
        }
        text += "e" + std::to_string(exponent(rng));
        int length = static_cast<int>(text.size());
        double fast = atod(text.c_str(), &length);
        ASSERT_EQ(static_cast<int>(text.size()), length);
        double exact = std::strtod(text.c_str(), nullptr);
        long long d = UlpDistance(fast, exact);
        worst = std::max(worst, d);
        inexact += d != 0;
    }
    EXPECT_LE(worst, 2);
    std::printf("atod: %d of %d texts of up to 17 digits not correctly rounded, worst %lld ulp\n",
                inexact, total, worst);
}
