/*
 * Checks the conversion of a 64-bit significand times a power of ten to double and float, bit for
 * bit. The C library's strtod_l and strtof_l are the reference for ties to even, and a small table
 * with written-out results covers ties away from zero. The same edge and random cases are then run
 * under the other rounding modes, and through TDWExactNumericType, where a short and a long form
 * of one value must agree. The random cases come from fixed seeds, so a failure can be repeated.
 */
#include "support/numbers/DecimalToBinary.h"
#include "support/types/TDWExactNumericType.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <locale.h>

using Kelvra::Support::DecimalToBinary;
using Kelvra::Support::TDWExactNumericType;

namespace
{

// Stands for significand * 10^exponent, so {25, -2} is 0.25.
struct Decimal
{
    uint64_t significand;
    int exponent;
};

// Gives the exact value without a decimal point, for example "25e-2", for the C library to parse
// and for failure messages.
std::string Text(const Decimal& d)
{
    return std::to_string(d.significand) + "e" + std::to_string(d.exponent);
}

// Created once on first use and kept, so the reference parse does not depend on the process's
// current locale.
locale_t CLocale()
{
    static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

// Compares bytes, because == would take 0.0 and -0.0 for equal.
template <typename F>
bool SameBits(F a, F b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The hard ones: halfway cases of both widths, the edges of the 64-bit
// significand and of the exponent range, and values whose remainder is
// just above or below a tie.
std::vector<Decimal> EdgeCases()
{
    std::vector<Decimal> cases = {
        {0, 0},
        {1, 0},
        {1, -27},
        {1, 27},
        {UINT64_MAX, 27},
        {UINT64_MAX, -27},
        {UINT64_MAX, 0},
        {9007199254740993ULL, 0},   // 2^53 + 1: a tie, to even
        {9007199254740995ULL, 0},   // 2^53 + 3: a tie, up to even
        {18014398509481985ULL, 0},  // 2^54 + 1: below the tie
        {16777217ULL, 0},           // 2^24 + 1: a float tie
        {16777219ULL, 0},
        {1, -1},
        {3, -1},
        {5, -1},
        {25, -2},
        {9999999999999999999ULL, -19},
        {10000000000000000000ULL, -19},
        {17976931348623157ULL, 27},
        {34028234663852886ULL, 22}, // near the largest float
        {34028235677973366ULL, 22}, // halfway above it: beyond the range
        {4294967295ULL, -27},
        {12345678901234567890ULL, -7},
        {72057594037927937ULL, -1}, // 2^56 + 1
        {7038531, -26 + 6},
    };
    // Runs 1, the largest significand and the 2^53 + 1 tie through each exponent from -27 to 27,
    // the whole range the conversion accepts.
    for (int e = -27; e <= 27; ++e)
    {
        cases.push_back({1, e});
        cases.push_back({UINT64_MAX, e});
        cases.push_back({9007199254740993ULL, e});
    }
    return cases;
}

std::vector<Decimal> RandomCases(unsigned seed, int count)
{
    std::mt19937_64 rng(seed);
    std::uniform_int_distribution<int> bits(1, 64);
    std::uniform_int_distribution<int> exponent(-DecimalToBinary::MAX_EXPONENT, DecimalToBinary::MAX_EXPONENT);
    std::vector<Decimal> cases;
    for (int i = 0; i < count; ++i)
    {
        // The width is drawn first so that short significands come up as often as long ones; plain
        // 64-bit draws would nearly all be close to full width.
        const int width = bits(rng);
        // The width is at least 1, so the shift is at most 63; a shift by 64 would be undefined.
        uint64_t significand = rng() >> (64 - width);
        // Now and then a significand of up to 19 decimal digits ending in 5,
        // which puts more values on or next to a tie.
        if (i % 4 == 0)
        {
            // The remainder has at most 18 digits, so the result is at most 9999999999999999995,
            // which still fits 64 bits.
            significand = (significand % 1000000000000000000ULL) * 10 + 5;
        }
        cases.push_back({significand, exponent(rng)});
    }
    return cases;
}

void ExpectLikeTheCLibrary(const std::vector<Decimal>& cases)
{
    int bad = 0;
    for (const Decimal& d : cases)
    {
        const std::string text = Text(d);
        // No case is negative, so -1 cannot pass for a right answer if the call stores nothing.
        double value = -1;
        float narrow = -1;
        ASSERT_TRUE(DecimalToBinary::ToDouble(d.significand, d.exponent, DecimalToBinary::TIES_TO_EVEN, value)) << text;
        const double wanted = strtod_l(text.c_str(), nullptr, CLocale());
        const float wantedNarrow = strtof_l(text.c_str(), nullptr, CLocale());
        if (!SameBits(wanted, value))
        {
            ADD_FAILURE() << text << ": " << value << " instead of " << wanted;
            ++bad;
        }
        const bool fits = DecimalToBinary::ToFloat(d.significand, d.exponent, DecimalToBinary::TIES_TO_EVEN, narrow);
        // ToFloat must refuse exactly when strtof_l overflows to infinity, which is above the
        // largest float named here. For UINT64_MAX * 10^27, about 1.8e46, both sides agree on
        // "does not fit", and narrow is not compared since it holds no result.
        if (fits != (wantedNarrow <= 3.4028234663852886e38f) || (fits && !SameBits(wantedNarrow, narrow)))
        {
            ADD_FAILURE() << text << " as float: " << narrow << " (" << fits << ") instead of " << wantedNarrow;
            ++bad;
        }
        // Stops after about twenty failures, so that a broad error does not flood the log with
        // 200000 cases.
        if (bad > 20)
        {
            return;
        }
    }
}

} // namespace

TEST(DecimalToBinary, RoundsLikeTheCLibraryOnTheHardCases)
{
    ExpectLikeTheCLibrary(EdgeCases());
}

TEST(DecimalToBinary, RoundsLikeTheCLibraryOnRandomValues)
{
    ExpectLikeTheCLibrary(RandomCases(59, 200000));
}

TEST(DecimalToBinary, AnswersTheSameInEveryRoundingMode)
{
    std::vector<Decimal> cases = EdgeCases();
    const std::vector<Decimal> random = RandomCases(7, 20000);
    cases.insert(cases.end(), random.begin(), random.end());
    for (DecimalToBinary::Ties ties : {DecimalToBinary::TIES_TO_EVEN, DecimalToBinary::TIES_AWAY})
    {
        // The reference answers are taken in the default mode, before any switch.
        std::vector<double> nearest;
        for (const Decimal& d : cases)
        {
            double value = 0;
            DecimalToBinary::ToDouble(d.significand, d.exponent, ties, value);
            nearest.push_back(value);
        }
        for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO})
        {
            std::vector<double> other;
            std::fesetround(mode);
            for (const Decimal& d : cases)
            {
                double value = 0;
                DecimalToBinary::ToDouble(d.significand, d.exponent, ties, value);
                other.push_back(value);
            }
            // The mode is restored before the comparison, because a failing ASSERT leaves the test
            // at once and would otherwise carry the changed mode into later tests.
            std::fesetround(FE_TONEAREST);
            for (size_t i = 0; i < cases.size(); ++i)
            {
                ASSERT_TRUE(SameBits(nearest[i], other[i])) << Text(cases[i]) << " in mode " << mode;
            }
        }
    }
}

// Away from a tie both rules give the nearest value; at one, the exact
// decimal's rule goes away from zero where IEEE goes to the even neighbour.
TEST(DecimalToBinary, TiesGoToEvenOrAway)
{
    // Doubles are 2 apart just above 2^53, so 9007199254740993 is a tie and the rules part;
    // 9007199254740995 is also a tie, but there the even neighbour is the upper one. 2 * 10^23 is
    // a tie because 5^23 = 11920928955078125 is odd and needs 54 bits, one more than a double
    // holds. Above 2^54 the step is 4, so 2^54 + 1 is only a quarter of the way and both rules
    // round down.
    const struct
    {
        Decimal decimal;
        double even;
        double away;
    } cases[] = {
        {{9007199254740993ULL, 0}, 9007199254740992.0, 9007199254740994.0},
        {{9007199254740995ULL, 0}, 9007199254740996.0, 9007199254740996.0},
        {{2, 23}, 1.9999999999999998e23, 2.0000000000000002e23},
        {{18014398509481985ULL, 0}, 18014398509481984.0, 18014398509481984.0},
        {{1, -1}, 0.1, 0.1},
    };
    for (const auto& c : cases)
    {
        double even = 0;
        double away = 0;
        ASSERT_TRUE(DecimalToBinary::ToDouble(c.decimal.significand, c.decimal.exponent, DecimalToBinary::TIES_TO_EVEN, even));
        ASSERT_TRUE(DecimalToBinary::ToDouble(c.decimal.significand, c.decimal.exponent, DecimalToBinary::TIES_AWAY, away));
        EXPECT_TRUE(SameBits(c.even, even)) << Text(c.decimal) << ": " << even;
        EXPECT_TRUE(SameBits(c.away, away)) << Text(c.decimal) << ": " << away;
    }
    float narrow = 0;
    // Floats are 2 apart above 2^24, so 16777217 lies midway between 16777216 and 16777218.
    ASSERT_TRUE(DecimalToBinary::ToFloat(16777217, 0, DecimalToBinary::TIES_AWAY, narrow));
    EXPECT_EQ(16777218.0f, narrow);
    ASSERT_TRUE(DecimalToBinary::ToFloat(16777217, 0, DecimalToBinary::TIES_TO_EVEN, narrow));
    EXPECT_EQ(16777216.0f, narrow);
}

TEST(DecimalToBinary, LeavesWhatItCannotReach)
{
    double value = 7;
    float narrow = 7;
    // 1e28 would fit a double easily; it is the exponent, one past the limit of 27, that is
    // refused.
    EXPECT_FALSE(DecimalToBinary::ToDouble(1, 28, DecimalToBinary::TIES_TO_EVEN, value));
    EXPECT_FALSE(DecimalToBinary::ToDouble(1, -28, DecimalToBinary::TIES_TO_EVEN, value));
    // Beyond the largest float.
    EXPECT_FALSE(DecimalToBinary::ToFloat(UINT64_MAX, 27, DecimalToBinary::TIES_TO_EVEN, narrow));
    // A refused call must leave the caller's variable alone, so both still hold the 7 they started
    // with.
    EXPECT_EQ(7, value);
    EXPECT_EQ(7, narrow);
    EXPECT_TRUE(DecimalToBinary::ToDouble(0, -5, DecimalToBinary::TIES_AWAY, value));
    EXPECT_TRUE(SameBits(0.0, value));
}

// The exact decimal takes the short road when its magnitude fits 64 bits and
// the general one otherwise: the same value written with twenty more zeros
// after the point (a magnitude beyond 64 bits) must give the same bits, the
// same overflow flag, in both widths, ties included.
TEST(DecimalToBinary, ExactDecimalsGiveWhatTheGeneralRoadGives)
{
    std::vector<Decimal> cases = EdgeCases();
    const std::vector<Decimal> random = RandomCases(11, 20000);
    cases.insert(cases.end(), random.begin(), random.end());
    for (const Decimal& d : cases)
    {
        // More zeros leave a zero magnitude at zero, so it could not reach the general road.
        if (d.significand == 0)
        {
            continue;
        }
        for (short sign : {1, -1})
        {
            // The constructor takes a scale, the number of digits after the point, hence the
            // changed sign: {25, -2} has scale 2.
            const TDWExactNumericType quick(static_cast<unsigned long long>(d.significand), -d.exponent, sign);
            // For {25, -2} and sign -1 this is "-25.", twenty zeros and "e-2".
            const std::string text = std::string(sign < 0 ? "-" : "") + std::to_string(d.significand) + "." +
                                     std::string(20, '0') + "e" + std::to_string(d.exponent);
            TDWExactNumericType general;
            general.Set(text, true);
            // Makes sure the long form really is long; otherwise the short road would be compared
            // with itself. Even significand 1 becomes 10^20, above 2^64, which is about 1.8 *
            // 10^19.
            ASSERT_GT(general.GetMagnitude().GetUsedWords(), 2) << Text(d);
            bool quickOverflow = false;
            bool generalOverflow = false;
            const double a = quick.ToDouble(quickOverflow);
            const double b = general.ToDouble(generalOverflow);
            ASSERT_TRUE(SameBits(a, b)) << Text(d) << " sign " << sign << ": " << a << " and " << b;
            ASSERT_EQ(quickOverflow, generalOverflow) << Text(d);
            const float c = quick.ToSingle(quickOverflow);
            const float e = general.ToSingle(generalOverflow);
            ASSERT_TRUE(SameBits(c, e)) << Text(d) << " sign " << sign << " as float: " << c << " and " << e;
            ASSERT_EQ(quickOverflow, generalOverflow) << Text(d);
        }
    }
}
