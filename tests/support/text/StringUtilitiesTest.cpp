/*
 * Checks the helpers that compare, trim, edit and case-map byte strings, and the case mapping of
 * wide ones. Most tests hold a table of inputs with expected results, and a loop feeds each row to
 * the overloads, so the pointer and std::string forms must agree. The edits change their argument,
 * so each call gets a fresh copy. A text with a zero byte is built with its length, since a plain
 * literal would end there.
 */
#include "support/text/StringUtilities.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Kelvra::Support;

TEST(StringUtilities, CompareWithoutCase)
{
    struct Case
    {
        std::string text;
        std::string other;
        bool beginsWith;
        bool equal;
    };
    // The punctuation row guards the fold: '[' is 0x5B and '{' is 0x7B, 0x20 apart just like 'A'
    // and 'a', so setting that bit on each byte would call them equal. The two UTF-8 letters in
    // the last row differ by the same 0x20 in their second byte.
    const Case cases[] = {
        {"ABCdef", "abc", true, false},
        {"ABCdef", "abcdefg", false, false},
        {"Key", "KEY", true, true},
        {"Key", "Keys", false, false},
        {"", "", true, true},
        {"x", "", true, false},
        {"[\\]", "{|}", false, false},                            // not letters
        {std::string("a\0b", 3), std::string("A\0c", 3), false, false},   // bytes behind a zero count
        {std::string("a\0b", 3), std::string("A\0B", 3), true, true},
        {"\xC3\x89", "\xC3\xA9", false, false},                   // only ASCII letters fold
    };
    for (const Case& c : cases)
    {
        const char* t = c.text.data();
        const char* o = c.other.data();
        const size_t tl = c.text.size();
        const size_t ol = c.other.size();
        EXPECT_EQ(c.beginsWith, DoesStringBeginWithCI(c.text, c.other)) << c.text << "|" << c.other;
        EXPECT_EQ(c.beginsWith, DoesStringBeginWithCI(t, tl, o, ol));
        EXPECT_EQ(c.beginsWith, DoesStringBeginWithCI(t, tl, c.other));
        EXPECT_EQ(c.beginsWith, DoesStringBeginWithCI(c.text, o, ol));
        EXPECT_EQ(c.equal, IsEqualCI(c.text, c.other)) << c.text << "|" << c.other;
        EXPECT_EQ(c.equal, IsEqualCI(t, tl, o, ol));
        EXPECT_EQ(c.equal, IsEqualCI(t, tl, c.other));
        EXPECT_EQ(c.equal, IsEqualCI(c.text, o, ol));
    }
    // The count next to a null pointer is ignored: 5 here and 2 below both stand for no bytes.
    EXPECT_TRUE(IsEqualCI(nullptr, 5, "", 0));   // a null pointer is the empty text
    EXPECT_TRUE(DoesStringBeginWithCI("abc", 3, nullptr, 2));
}

TEST(StringUtilities, Trim)
{
    struct Case
    {
        std::string text;
        std::string left;
        std::string right;
    };
    // The trimmed set is the space and the bytes from tab to carriage return; a zero byte is
    // ordinary text and stops the trim.
    const Case cases[] = {
        {"\t\nx ", "x ", "\t\nx"},
        {"x\r ", "x\r ", "x"},
        {"  ", "", ""},
        {"", "", ""},
        {"\v\f a b \f\v", "a b \f\v", "\v\f a b"},
        {"\xA0x\xA0", "\xA0x\xA0", "\xA0x\xA0"},   // no-break space is not trimmed
        {std::string("\0x\0", 3), std::string("\0x\0", 3), std::string("\0x\0", 3)},
    };
    for (const Case& c : cases)
    {
        std::string l = c.text;
        std::string r = c.text;
        EXPECT_EQ(c.left, LTrim(l));
        EXPECT_EQ(c.right, RTrim(r));
        EXPECT_EQ(c.left, l);
        EXPECT_EQ(c.right, r);
    }
}

TEST(StringUtilities, RemoveAll)
{
    struct Case
    {
        std::string text;
        std::string what;
        std::string expected;
    };
    // In "aabb" the pair at index 1 goes and leaves "ab"; the search resumes at index 1, sees just
    // "b" and stops. A restart from the front would have emptied the text.
    const Case cases[] = {
        {"aaXa", "a", "X"},
        {"abab", "ab", ""},
        {"aabb", "ab", "ab"},   // the search goes on at the place of the removal
        {"abc", "", "abc"},
        {"", "x", ""},
        {std::string("a\0b\0", 4), std::string("\0", 1), "ab"},
    };
    for (const Case& c : cases)
    {
        std::string s1 = c.text, s2 = c.text, s3 = c.text;
        RemoveAll(s1, c.what);
        RemoveAll(s2, c.what.data(), c.what.size());
        EXPECT_EQ(c.expected, s1) << c.text << " - " << c.what;
        EXPECT_EQ(c.expected, s2);
        // This form finds the end of the pattern by its terminator, so a pattern that is itself a
        // zero byte would look empty.
        if (c.what.find('\0') == std::string::npos)
        {
            RemoveAll(s3, c.what.c_str());
            EXPECT_EQ(c.expected, s3);
        }
        if (c.what.size() == 1)
        {
            std::string s4 = c.text;
            RemoveAll(s4, c.what[0]);
            EXPECT_EQ(c.expected, s4);
        }
    }
    std::string s = "abc";
    RemoveAll(s, nullptr);
    RemoveAll(s, nullptr, 3);
    EXPECT_EQ("abc", s);
    std::string self = "xyxy";
    // Taking out the first "xy" shifts the bytes the pointer refers to, so the pattern must not be
    // read from the text once editing has begun.
    RemoveAll(self, self.data() + 2, 2);   // the text removed lives in the text itself
    EXPECT_EQ("", self);
}

TEST(StringUtilities, ReplaceAllEveryForm)
{
    const std::string a = "a", aa = "aa";
    // Takes a plain function pointer, to which a lambda converts only while it captures nothing;
    // the edit works on a copy, so `in` serves each form unchanged.
    auto run = [](void (*edit)(std::string&), const std::string& text) {
        std::string s = text;
        edit(s);
        return s;
    };
    // 'a' by 'aa' in 'aXa': the inserted text is not searched again.
    const std::string in = "aXa", out = "aaXaa";
    EXPECT_EQ(out, run([](std::string& s) { ReplaceAll(s, 'a', std::string("aa")); }, in));
    EXPECT_EQ(out, run([](std::string& s) { ReplaceAll(s, 'a', "aa", 2); }, in));
    EXPECT_EQ(out, run([](std::string& s) { ReplaceAll(s, 'a', "aa"); }, in));
    EXPECT_EQ(out, run([](std::string& s) { ReplaceAll(s, std::string("a"), std::string("aa")); }, in));
    EXPECT_EQ(out, run([](std::string& s) { ReplaceAll(s, std::string("a"), "aa", 2); }, in));
    EXPECT_EQ(out, run([](std::string& s) { ReplaceAll(s, std::string("a"), "aa"); }, in));
    EXPECT_EQ(out, run([](std::string& s) { ReplaceAll(s, "a", 1, "aa", 2); }, in));
    EXPECT_EQ(out, run([](std::string& s) { ReplaceAll(s, "a", 1, std::string("aa")); }, in));
    EXPECT_EQ(out, run([](std::string& s) { ReplaceAll(s, "a", std::string("aa")); }, in));
    EXPECT_EQ(out, run([](std::string& s) { ReplaceAll(s, "a", "aa"); }, in));
    // Texts by one byte.
    EXPECT_EQ("a:b:c", run([](std::string& s) { ReplaceAll(s, std::string("//"), ':'); }, "a//b//c"));
    // The count cuts the pattern to "//"; read up to its terminator, "//x" would match nowhere.
    EXPECT_EQ("a:b:c", run([](std::string& s) { ReplaceAll(s, "//x", 2, ':'); }, "a//b//c"));
    EXPECT_EQ("a:b:c", run([](std::string& s) { ReplaceAll(s, "//", ':'); }, "a//b//c"));
    EXPECT_EQ("a:b:c", run([](std::string& s) { ReplaceAll(s, '/', ':'); }, "a/b/c"));
    // The zero byte by backslash and '0'.
    EXPECT_EQ("a\\0b\\0", run([](std::string& s) { ReplaceAll(s, "\0", 1, "\\0", 2); },
                              std::string("a\0b\0", 4)));
    // Overlapping matches are taken left to right; empty or null `what` changes nothing.
    EXPECT_EQ("ba", run([](std::string& s) { ReplaceAll(s, "aa", "b"); }, "aaa"));
    EXPECT_EQ("abc", run([](std::string& s) { ReplaceAll(s, "", "x"); }, "abc"));
    EXPECT_EQ("abc", run([](std::string& s) { ReplaceAll(s, static_cast<const char*>(nullptr), "x"); }, "abc"));
    EXPECT_EQ("ac", run([](std::string& s) { ReplaceAll(s, "b", static_cast<const char*>(nullptr)); }, "abc"));
    std::string self = "ab-ab";
    // The first replacement turns the text into "--ab", where offset 0 no longer holds "ab" and
    // offset 2 no longer "-"; both arguments have to be secured before that.
    ReplaceAll(self, self.data(), 2, self.data() + 2, 1);   // both texts live in the text
    EXPECT_EQ("---", self);
}

TEST(StringUtilities, CaseMappingOfBytes)
{
    std::string upper = "straße Key 9";
    // The two UTF-8 bytes of the sharp s pass through, so the length does not change here, unlike
    // in the wide mapping below.
    StrToUpper(upper);
    EXPECT_EQ("STRAßE KEY 9", upper);   // bytes above 0x7F stay
    std::string lower = "MiXeD\xC3\x89";
    StrToLower(lower);
    EXPECT_EQ("mixed\xC3\x89", lower);
}

} // namespace

namespace {

TEST(StringUtilities, CaseMappingOfWideText)
{
    struct Case
    {
        std::wstring text;
        std::wstring upper;
        std::wstring lower;
    };
    const Case cases[] = {
        {L"straße", L"STRASSE", L"straße"},                  // the length changes
        {L"İx", L"İX", L"i\u0307x"},                         // dotted capital I lowers to two
        {L"\U0001D400a", L"\U0001D400A", L"\U0001D400a"},    // beyond the BMP
        {L"", L"", L""},
    };
    for (const Case& c : cases)
    {
        std::wstring upper = c.text;
        std::wstring lower = c.text;
        Kelvra::Support::StrToUpper(upper);
        Kelvra::Support::StrToLower(lower);
        EXPECT_TRUE(c.upper == upper);
        EXPECT_TRUE(c.lower == lower);
    }
}

} // namespace
