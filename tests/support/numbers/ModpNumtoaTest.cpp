/*
 * Checks the modp number writers against the standard library and against tables of expected
 * texts. The integer writers are compared with std::to_string at the edges of their types, the
 * double writers with fixed tables. Two helpers carry the floating-point part: one runs modp_dtoa3
 * and checks the length it returns, the other formats through snprintf. The last test sends random
 * values through both and wants equal text in the exponent range and a close value elsewhere.
 */
#include "support/numbers/modp_numtoa.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <limits>
#include <random>
#include <string>

namespace
{

std::string Dtoa3(double v, uint16_t p)
{
    // At 15 digits a text such as -1.23456789012345e-300 has 22 characters, so 23 bytes hold it
    // and its terminator with none to spare.
    char buf[23];
    int n = modp_dtoa3(v, buf, p);
    EXPECT_EQ(static_cast<int>(std::string(buf).size()), n);
    return buf;
}

// The format needs a .* precision before its conversion, because p is passed for the star and v
// after it.
std::string Printf(const char* format, int p, double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, format, p, v);
    return buf;
}

} // namespace

TEST(ModpNumtoa, IntegerWritersAtEveryBoundary)
{
    char buf[24];
    // INT32_MIN is the hard case: its magnitude, 2147483648, does not fit in an int32_t.
    const int32_t i32[] = {0, 1, -1, 9, 10, -10, INT32_MAX, INT32_MIN, 1000000000};
    for (int32_t v : i32)
    {
        modp_itoa10(v, buf);
        EXPECT_EQ(std::to_string(v), buf);
    }
    const uint32_t u32[] = {0, 9, 10, UINT32_MAX};
    for (uint32_t v : u32)
    {
        modp_uitoa10(v, buf);
        EXPECT_EQ(std::to_string(v), buf);
    }
    const int64_t i64[] = {0, -1, INT64_MAX, INT64_MIN, 1000000000000000000LL};
    for (int64_t v : i64)
    {
        modp_litoa10(v, buf);
        EXPECT_EQ(std::to_string(v), buf);
    }
    const uint64_t u64[] = {0, UINT64_MAX, 10000000000000000000ULL};
    for (uint64_t v : u64)
    {
        modp_ulitoa10(v, buf);
        EXPECT_EQ(std::to_string(v), buf);
    }
}

TEST(ModpNumtoa, Dtoa3Table)
{
    // Precision counts significant digits, and whole digits use it up first: 9.99 at 2 has one
    // decimal left and rounds to 10. 123456789.5 at 7 has none left, and the tie goes to the even
    // 123456790.
    struct Case
    {
        double value;
        uint16_t precision;
        const char* text;
    } cases[] = {
        {0.1, 15, "0.1"},
        {1.5, 15, "1.5"},
        {123.456, 15, "123.456"},
        {2147483647.0, 15, "2147483647"},
        {2147483648.0, 15, "2147483648"},
        {3e9, 15, "3000000000"},
        {123456789.5, 7, "123456790"},
        {123456790.5, 7, "123456790"},
        {0.000001, 7, "0.000001"},
        {0.00000001, 7, "1e-08"},
        {0.0, 15, "0"},
        {-0.0, 15, "0"},
        {-2.5, 0, "-2"},
        {-3.5, 0, "-4"},
        {0.9999999999999995, 15, "1"},
        {9.99, 2, "10"},
        {1.0 / 3.0, 7, "0.3333333"},
        {-1.0 / 3.0, 15, "-0.333333333333333"},
        {1.25, 99, "1.25"},
        {1e-5, 15, "0.00001"},
        {0.05, 1, "0.05"}, // below 10^-1: the %.1g path
        {-1.7976931348623157e308, 15, "-1.79769313486232e+308"},
        {-1.23456789012345e-300, 15, "-1.23456789012345e-300"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.text, Dtoa3(c.value, c.precision)) << c.value << " p=" << c.precision;
    }
    EXPECT_EQ(22u, Dtoa3(-1.23456789012345e-300, 15).size());
    EXPECT_EQ(Printf("%.*g", 15, HUGE_VAL), Dtoa3(HUGE_VAL, 15));
    EXPECT_EQ(Printf("%.*g", 15, -HUGE_VAL), Dtoa3(-HUGE_VAL, 15));
}

TEST(ModpNumtoa, DtoaAndDtoa2Forms)
{
    char buf[28];
    // Here precision counts decimals. The rows show that -4 acts as 0 and 99 as 15, and that the
    // trimmed form drops trailing zeros and a bare point.
    struct Case
    {
        double value;
        int precision;
        const char* fixed;
        const char* trimmed;
    } cases[] = {
        {1.0, 3, "1.000", "1"},
        {1.5, 3, "1.500", "1.5"},
        {2.5, 0, "2", "2"},
        {3.5, -4, "4", "4"},
        {0.125, 2, "0.12", "0.12"}, // a tie goes to the even neighbour
        {9.999, 2, "10.00", "10"},
        {123.25, 99, "123.250000000000000", "123.25"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(static_cast<int>(std::strlen(c.fixed)), modp_dtoa(c.value, buf, c.precision));
        EXPECT_STREQ(c.fixed, buf) << c.value;
        EXPECT_EQ(static_cast<int>(std::strlen(c.trimmed)), modp_dtoa2(c.value, buf, c.precision));
        EXPECT_STREQ(c.trimmed, buf) << c.value;
    }
    // 3e9 is past the fixed range, so the exponent form appears with six decimals although 2 were
    // asked for.
    modp_dtoa(3e9, buf, 2);
    EXPECT_STREQ("3.000000e+09", buf);
    // Unlike modp_dtoa3, this writer keeps the sign of negative zero.
    modp_dtoa2(-0.0, buf, 6);
    EXPECT_STREQ("-0", buf);
    modp_dtoa2(3e9, buf, 4);
    EXPECT_STREQ("3e+09", buf);
}

// Outside the fixed range the text must be exactly printf's %.*g; inside it,
// the text must have at most p significant digits (unless the whole part is
// longer) and lie within one unit of its last digit of printf's exact rounding.
TEST(ModpNumtoa, Dtoa3AgreesWithPrintf)
{
    std::mt19937_64 rng(20261216);
    std::uniform_real_distribution<double> mant(1.0, 10.0);
    std::uniform_int_distribution<int> exp(-20, 20);
    for (int i = 0; i < 200000; ++i)
    {
        double v = mant(rng) * std::pow(10.0, exp(rng));
        if (i & 1)
        {
            v = -v;
        }
        uint16_t p = static_cast<uint16_t>(i % 16);
        std::string got = Dtoa3(v, p);
        double a = std::fabs(v);
        if (a > 2147483647.0 || a < std::pow(10.0, -p))
        {
            ASSERT_EQ(Printf("%.*g", p, v), got) << v;
            continue;
        }
        // Digits left for the fraction: 123.4 at p=5 has three whole digits, so f is 2; at p=2 the
        // min keeps f at 0 instead of going negative.
        int whole = a < 1 ? 0 : static_cast<int>(std::to_string(static_cast<uint64_t>(a)).size());
        int f = p - std::min(p, static_cast<uint16_t>(whole));
        ASSERT_EQ(std::string::npos, got.find('e'));
        double exact = std::strtod(Printf("%.*f", f, v).c_str(), nullptr);
        // The factor just above 1 absorbs the rounding error of the subtraction and of pow.
        ASSERT_LE(std::fabs(std::strtod(got.c_str(), nullptr) - exact), std::pow(10.0, -f) * 1.000001)
            << v << " p=" << p << " got " << got;
        ASSERT_NE('.', got.back());
        // A final zero is wrong only after a point; 120 may end in one.
        ASSERT_FALSE(got.find('.') != std::string::npos && got.back() == '0') << got;
    }
}
