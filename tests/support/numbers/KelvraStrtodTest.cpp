/*
 * Checks kelvra_strtod for its value, its end pointer and its independence from errno, rounding
 * mode and other threads. A table fixes the syntax, including the places where it departs from the
 * standard strtod. Hard and random texts are compared with the C library's strtod, first on one
 * thread and then on two at once. Values are mostly compared by their bits, so the sign of zero
 * counts.
 */
#include "support/numbers/kelvra_strtod.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace
{

struct Case
{
    const char* text;
    double value;
    int used; // characters consumed
};

// With == the table could not tell -0.0 from 0.0, and "-0" must keep its sign.
bool SameDouble(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The classic hard inputs, each checked against glibc's strtod.
std::vector<std::string> HardCases()
{
    std::vector<std::string> texts = {
        "9007199254740993", "9007199254740995", "9007199254740993.0000000000000000000001",
        "2.2250738585072011e-308", "2.2250738585072012e-308", "2.2250738585072014e-308",
        "4.9e-324", "2.4703282292062327e-324", "2.4703282292062328e-324",
        "1.7976931348623157e308", "1.7976931348623158e308", "1.7976931348623159e308",
        "0.1", "0.3", "123456789012345678901234567890", "1e23", "8.0e-1", "7.038531e-26",
        "5e-324", "1e-323", "2.225073858507201136057409796709131975934819546351645648e-308",
        "179769313486231580793728971405303415079934132710037826936173778980444968292764750946649017977587207096330286416692887910946555547851940402630657488671505820681908902000708383676273854845817711531764475730270069855571366959622842914819860834936475292719074168444365510704342711559699508093042880177904174497791.9999999999999999999999999999999999999999999999999999999999999999999999"};
    // 500-digit texts within a hair of the tie between two doubles.
    std::string tie = "9007199254740993";
    // Only the 501st digit after the point lifts this above the tie, so it must round up to
    // 9007199254740994, where the bare tie goes to 9007199254740992. Dropping late digits would
    // give the wrong neighbour.
    texts.push_back(tie + "." + std::string(500, '0') + "1");
    // The mirror case: just below the same tie, so it must round down to 9007199254740992.
    texts.push_back("9007199254740992." + std::string(500, '9'));
    texts.push_back("0." + std::string(300, '0') + "49406564584124654417656879286822137236505980");
    return texts;
}

std::vector<std::string> RandomTexts(unsigned seed, int count)
{
    std::mt19937_64 rng(seed);
    std::uniform_int_distribution<int> digits(1, 25);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> exponent(-340, 320);
    std::uniform_int_distribution<int> shape(0, 3);
    std::vector<std::string> texts;
    texts.reserve(count);
    for (int i = 0; i < count; ++i)
    {
        std::string t = (i % 3 == 0) ? "-" : "";
        int n = digits(rng);
        // -1 means no point. A point at 0 gives texts like ".123", and one at n is never reached
        // by the loop, so it leaves the text without a point too.
        int point = shape(rng) == 0 ? -1 : std::uniform_int_distribution<int>(0, n)(rng);
        for (int k = 0; k < n; ++k)
        {
            if (k == point)
            {
                t += '.';
            }
            t += static_cast<char>('0' + digit(rng));
        }
        if (shape(rng) != 0)
        {
            // Most exponents stay within 25 of zero; about a quarter are drawn from -340 to 320,
            // which reaches overflow, subnormals and zero.
            int e = (shape(rng) == 1) ? exponent(rng) : std::uniform_int_distribution<int>(-25, 25)(rng);
            t += "e" + std::to_string(e);
        }
        texts.push_back(t);
    }
    return texts;
}

// Returns the number of texts whose value or end differ from glibc's.
int Mismatches(const std::vector<std::string>& texts)
{
    int bad = 0;
    for (const std::string& t : texts)
    {
        char* e1 = nullptr;
        char* e2 = nullptr;
        double ours = kelvra_strtod(t.c_str(), &e1);
        double ref = std::strtod(t.c_str(), &e2);
        // Both end pointers point into the same text, so they can be compared directly.
        if (!SameDouble(ours, ref) || e1 != e2)
        {
            ++bad;
            ADD_FAILURE() << t;
        }
    }
    return bad;
}

} // namespace

TEST(KelvraStrtod, SyntaxAndEdges)
{
    // Where no number is found, nothing is consumed, not even blanks or a sign. An exponent mark
    // without digits is left unread, so "1e+" uses 1 character. Infinity, NaN and hexadecimal are
    // not recognised: "0x10" is 0 with only the "0" used.
    const Case cases[] = {
        {"  -1.5e3xyz", -1500.0, 8},
        {"1e", 1.0, 1},
        {"1e+", 1.0, 1},
        {"1e00", 1.0, 4},
        {"+", 0.0, 0},
        {"", 0.0, 0},
        {"   ", 0.0, 0},
        {"-x", 0.0, 0},
        {".", 0.0, 0},
        {"-.", 0.0, 0},
        {".5", 0.5, 2},
        {"5.", 5.0, 2},
        {"-0", -0.0, 2},
        {"-0.000", -0.0, 6},
        {"-0e10", -0.0, 5},
        {"0", 0.0, 1},
        {"inf", 0.0, 0},
        {"infinity", 0.0, 0},
        {"nan", 0.0, 0},
        {"0x10", 0.0, 1},
        {"-0x1p3", -0.0, 2},
        {"1e400", HUGE_VAL, 5},
        {"-1e400", -HUGE_VAL, 6},
        {"1e-400", 0.0, 6},
        {"-1e-400", -0.0, 7},
        {"4.9e-324", 4.9406564584124654e-324, 8},
        {"2.4703282292062327e-324", 0.0, 23},
        {"1e99999999999", HUGE_VAL, 13},
        {"-1e-99999999999", -0.0, 15},
        {"9007199254740993", 9007199254740992.0, 16},
        {"9007199254740995", 9007199254740996.0, 16},
        {"1,5", 1.0, 1},
        {"\t\n\v\f\r 7", 7.0, 7},
        {"1.2.3", 1.2, 3},
        {"12345678901234567890123", 1.2345678901234568e22, 23},
    };
    for (const Case& c : cases)
    {
        char* end = nullptr;
        // Cleared before each call, so the check below shows that errno stays untouched even for
        // "1e400", where the standard strtod reports ERANGE.
        errno = 0;
        double v = kelvra_strtod(c.text, &end);
        EXPECT_TRUE(SameDouble(c.value, v)) << c.text << " -> " << v;
        EXPECT_EQ(c.used, end - c.text) << c.text;
        EXPECT_EQ(0, errno) << c.text;
    }
    // The end pointer is optional.
    EXPECT_EQ(1.5, kelvra_strtod("1.5", nullptr));

    // Exponents above 19,999 count as 19,999 (glibc would give 1e-2 here).
    std::string zeros = "0." + std::string(20002, '0') + "1e20001";
    char* end = nullptr;
    // The 1 stands at decimal place 20003, so with the exponent held at 19,999 the result is
    // 10^(19999 - 20003) = 1e-4.
    EXPECT_EQ(1e-4, kelvra_strtod(zeros.c_str(), &end));
    // The exponent's digits are all consumed even though its value is capped.
    EXPECT_EQ(zeros.size(), static_cast<size_t>(end - zeros.c_str()));
    // The cap goes by value, not by digit count: leading zeros in the exponent are harmless, and
    // 1e-101 * 10^101 gives 1.
    std::string ones = "0." + std::string(100, '0') + "1e00000000000000101";
    EXPECT_EQ(1.0, kelvra_strtod(ones.c_str(), &end));
}

TEST(KelvraStrtod, RoundsToNearestInEveryRoundingMode)
{
    const int modes[] = {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};
    for (int mode : modes)
    {
        std::fesetround(mode);
        double tenth = kelvra_strtod("0.1", nullptr);
        // 1 + 2^-53, the tie between 1 and the next double, ends in ...125; this text ends in
        // ...126, just above it. Rounding down or toward zero would give 1.0.
        double big = kelvra_strtod("1.00000000000000011102230246251565404236316680908203126", nullptr);
        // Restored before the checks, so that they and later tests run in the default mode.
        std::fesetround(FE_TONEAREST);
        EXPECT_EQ(0.1, tenth) << mode;
        EXPECT_EQ(1.0000000000000002, big) << mode;
    }
}

// Differential against glibc over random texts and the hard cases, on two
// threads at once; each thread must agree with the single-threaded answer.
TEST(KelvraStrtod, AgreesWithGlibcOnTwoThreads)
{
    std::vector<std::string> hard = HardCases();
    EXPECT_EQ(0, Mismatches(hard));

    std::vector<std::string> a = RandomTexts(1, 150000);
    std::vector<std::string> b = RandomTexts(2, 150000);
    // Both threads also get the hard texts, so the long inputs are parsed by each of them.
    a.insert(a.end(), hard.begin(), hard.end());
    b.insert(b.end(), hard.begin(), hard.end());
    // Mismatches never returns a negative count, so a -1 left here would mean that a thread stored
    // no result.
    int badA = -1;
    int badB = -1;
    std::thread ta([&] { badA = Mismatches(a); });
    std::thread tb([&] { badB = Mismatches(b); });
    // Each thread writes only its own counter, and the counters may be read only after both joins.
    ta.join();
    tb.join();
    EXPECT_EQ(0, badA);
    EXPECT_EQ(0, badB);
}
