#include "tools/kelvra_ascii.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <strings.h>

namespace {

int Sign(int value)
{
    return (value > 0) - (value < 0);
}

// The C library's strcasecmp in the C locale is the rule: the same sign for
// every pair, so that maps ordered by either keep one order.
TEST(AsciiCase, ComparesAsTheCLocaleDoes)
{
    ASSERT_STREQ("C", std::setlocale(LC_CTYPE, "C"));
    const char* const texts[] = {"", "a", "A", "ab", "AB", "a_", "A[", "a`", "z", "Z{", "i", "I",
                                 "\xC4\xB0", "\xC4\xB1", "\xFD", "\xDD", "abc", "ABD", "ab\x7F"};
    for (const char* left : texts)
    {
        for (const char* right : texts)
        {
            EXPECT_EQ(Sign(strcasecmp(left, right)), Sign(kelvra_ascii_casecmp(left, right))) << left << " " << right;
            for (size_t count = 0; count <= 3; ++count)
            {
                EXPECT_EQ(Sign(strncasecmp(left, right, count)), Sign(kelvra_ascii_ncasecmp(left, right, count)))
                    << left << " " << right << " " << count;
            }
        }
    }
}

TEST(AsciiCase, OnlyAsciiLettersChange)
{
    for (int c = 0; c < 256; ++c)
    {
        const bool upper = c >= 'A' && c <= 'Z';
        const bool lower = c >= 'a' && c <= 'z';
        EXPECT_EQ(upper ? c + 32 : c, kelvra_ascii_tolower(c)) << c;
        EXPECT_EQ(lower ? c - 32 : c, kelvra_ascii_toupper(c)) << c;
    }
}

} // namespace
