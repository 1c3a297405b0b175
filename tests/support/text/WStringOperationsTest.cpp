/*
 * Pins down how the nullable UTF-16 string searches, edits, trims, splits, joins, runs regular
 * expressions and classifies characters. Most tests walk a table, turn wide literals into strings
 * through W and compare texts through Text or EXPECT_WTEXT, which keep the null string apart from
 * the empty one. Positions and lengths count UTF-16 code units, so a character beyond the BMP
 * takes two. Edits return the string they changed, and where a test runs several on one string,
 * each expected text is the input of the next step.
 */
#include "support/exceptions/ErrorException.h"
#include "support/text/kelvra_wstring.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace {

using Kelvra::Support::ErrorException;
using Kelvra::Support::kelvra_wstring;

// Wide literals decode as UTF-32, whatever the application encoding is.
kelvra_wstring W(const wchar_t* text)
{
    return kelvra_wstring(std::wstring(text));
}

// Not the same as W(L""), which is empty but not null; the cases below rely on the difference.
const kelvra_wstring NUL;   // the null string

// The text for comparisons; "<null>" for the null string.
std::wstring Text(const kelvra_wstring& s)
{
    return s.IsNull() ? L"<null>" : s.GetAsPlatformWString();
}

#define EXPECT_WTEXT(expected, actual) EXPECT_TRUE(std::wstring(expected) == Text(actual)) \
    << "got " << Text(actual).size() << " units"

TEST(WStringOperations, Search)
{
    // One `start` serves both searches: it is the lowest index a match may begin at, also for
    // FindLast, which looks for the rightmost match from there on.
    struct Case
    {
        const kelvra_wstring text;
        const kelvra_wstring what;
        int start;
        int find;
        int findLast;
    };
    // An empty pattern is not found, unlike with std::wstring::find. In "abab" the "ba" at index 1
    // begins before start 2, so it does not count.
    const Case cases[] = {
        {W(L"abc"), W(L""), 0, -1, -1},
        {W(L"abc"), NUL, 0, -1, -1},
        {NUL, W(L"a"), 0, -1, -1},
        {W(L"abc"), W(L"b"), 99, -1, -1},   // clipped to the length
        {W(L"abca"), W(L"a"), 0, 0, 3},
        {W(L"abca"), W(L"a"), 1, 3, 3},
        {W(L"abca"), W(L"a"), -5, 0, 3},    // negative counts as 0
        {W(L"abab"), W(L"ab"), 1, 2, 2},
        {W(L"abab"), W(L"ba"), 2, -1, -1},  // must lie wholly behind start
        {W(L""), W(L"a"), 0, -1, -1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.find, c.text.Find(c.what, c.start)) << &c - cases;
        EXPECT_EQ(c.findLast, c.text.FindLast(c.what, c.start)) << &c - cases;
    }
}

TEST(WStringOperations, FindFirstNotOf)
{
    struct Case
    {
        const kelvra_wstring text;
        const kelvra_wstring set;
        int start;
        int expected;
    };
    // A null set gives -1 where an empty one gives start. In the last row the units are D835 DC00
    // D835 DC01 and the set holds D835 and DC00, so the first unit outside it is the low half at
    // index 3, not the character at 2.
    const Case cases[] = {
        {W(L"  x"), W(L" "), 0, 2},
        {W(L"   "), W(L" "), 0, -1},
        {W(L"ab"), W(L""), 1, 1},        // an empty set returns start
        {W(L"ab"), W(L""), 2, -1},       // ... unless start is at the end
        {W(L" \tx "), W(L"\t "), -3, 2},
        {W(L"ab"), W(L"a"), 9, -1},
        {NUL, W(L" "), 0, -1},
        {W(L"ab"), NUL, 0, -1},
        // Surrogates are compared one code unit at a time: U+1D400 and U+1D401
        // share their high surrogate.
        {W(L"\U0001D400\U0001D401"), W(L"\U0001D400"), 0, 3},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.expected, c.text.FindFirstNotOf(c.set, c.start)) << &c - cases;
    }
}

TEST(WStringOperations, EditingInPlace)
{
    kelvra_wstring s = W(L"abcd");
    EXPECT_WTEXT(L"aXYbcd", s.Insert(1, W(L"XY")));
    EXPECT_WTEXT(L"aXYbcd!", s.Insert(99, W(L"!")));
    EXPECT_WTEXT(L"<aXYbcd!", s.Insert(-4, W(L"<")));
    EXPECT_WTEXT(L"<aXYbcd!", s.Insert(0, NUL));
    EXPECT_WTEXT(L"<abcd!", s.Remove(2, 2));
    // A negative start uses up part of the count: -2 with 4 covers -2 to 1, of which 0 and 1
    // exist, so "<a" goes. Insert above treats a negative position as 0 instead.
    EXPECT_WTEXT(L"bcd!", s.Remove(-2, 4));      // the range clipped to the string
    EXPECT_WTEXT(L"bcd!", s.Remove(3, -1));
    EXPECT_WTEXT(L"bc", s.Remove(2, 1000));
    EXPECT_WTEXT(L"b*", s.Replace(1, 5, L'*'));
    EXPECT_WTEXT(L"\u1234*", s.Replace(0, 1, static_cast<wchar_t>(0x51234)));   // low 16 bits

    kelvra_wstring r = W(L"aaa-aa");
    EXPECT_WTEXT(L"ba-b", r.Replace(W(L"aa"), W(L"b")));   // left to right, no overlap
    EXPECT_WTEXT(L"ba-b", r.Replace(W(L""), W(L"x")));
    EXPECT_WTEXT(L"ba-b", r.Replace(NUL, W(L"x")));
    // A null replacement leaves the text alone; an empty one, as in the next step, deletes the
    // matches.
    EXPECT_WTEXT(L"ba-b", r.Replace(W(L"b"), NUL));
    EXPECT_WTEXT(L"a-", r.Replace(W(L"b"), W(L"")));
    EXPECT_WTEXT(L"", r.Replace(r, W(L"")));               // the argument is the string itself

    const wchar_t units[] = {L'a', L'b', 0, L'c', L'd', 0, L'e'};
    kelvra_wstring z(units, 7);
    // The zero is looked for from index 3, so the one at 2 stays inside and the text is cut before
    // the one at 5. A copy is cut, because the next step needs the first zero.
    EXPECT_WTEXT(std::wstring(units, 5), kelvra_wstring(z).ShrinkToNullChar(3));
    EXPECT_WTEXT(L"ab", z.ShrinkToNullChar(0));
    EXPECT_WTEXT(L"ab", z.ShrinkToNullChar(0));            // none left: unchanged

    // The null string stays null through every edit.
    kelvra_wstring n;
    n.Insert(0, W(L"x")).Remove(0, 1).Replace(W(L"a"), W(L"b")).Replace(0, 1, L'x');
    // The pattern "(" is malformed and raises on real text; here it must not, so null has to be
    // handled before the pattern matters.
    n.ShrinkToNullChar(0).Trim().LTrim().RTrim().ToUpper().ToLower().RegexReplace(W(L"("), W(L""));
    EXPECT_TRUE(n.IsNull());
}

TEST(WStringOperations, PadTrailing)
{
    kelvra_wstring n;
    // Null pads like a text of length 0. The result tells whether padding was added; a text that
    // already has the length is not cut.
    EXPECT_TRUE(n.PadTrailing(3, L'*'));
    EXPECT_WTEXT(L"***", n);
    kelvra_wstring s = W(L"abcd");
    EXPECT_FALSE(s.PadTrailing(3, L'*'));
    EXPECT_FALSE(s.PadTrailing(4, L'*'));
    EXPECT_WTEXT(L"abcd", s);
    kelvra_wstring e;
    EXPECT_FALSE(e.PadTrailing(0, L'*'));
    EXPECT_WTEXT(L"", e);                                   // null became empty
}

TEST(WStringOperations, Trimming)
{
    struct Case
    {
        const wchar_t* text;
        const wchar_t* trim;
        const wchar_t* ltrim;
        const wchar_t* rtrim;
    };
    // Trim is not LTrim and RTrim together: it takes Unicode white space except the no-break
    // kinds, while the one-sided forms stop at a newline. "\n x  " becomes "x" with Trim, yet
    // LTrim leaves it whole.
    const Case cases[] = {
        {L"\n x  ", L"x", L"\n x  ", L"\n x"},
        {L"\tx\t", L"x", L"x\t", L"\tx"},
        {L"x\n", L"x", L"x\n", L"x\n"},                     // RTrim: spaces and tabs only
        {L" \t ", L"", L"", L""},
        {L"\u2028\u3000x\u001F\u000B", L"x", L"\u2028\u3000x\u001F\u000B", L"\u2028\u3000x\u001F\u000B"},
        {L"\u00A0x\u202F\u2007", L"\u00A0x\u202F\u2007", L"\u00A0x\u202F\u2007", L"\u00A0x\u202F\u2007"},
        {L"", L"", L"", L""},
    };
    for (const Case& c : cases)
    {
        kelvra_wstring t = W(c.text), l = W(c.text), r = W(c.text);
        EXPECT_WTEXT(c.trim, t.Trim());
        EXPECT_WTEXT(c.ltrim, l.LTrim());
        EXPECT_WTEXT(c.rtrim, r.RTrim());
    }
}

TEST(WStringOperations, CaseMapping)
{
    kelvra_wstring s = W(L"Straße ǅ");
    EXPECT_WTEXT(L"STRASSE Ǆ", s.ToUpper());
    // Lowering starts from "STRASSE", so the sharp s does not return. The digraph is a title-case
    // letter and has a separate upper and lower form.
    EXPECT_WTEXT(L"strasse ǆ", s.ToLower());
}

TEST(WStringOperations, SubstrAndRepeat)
{
    const kelvra_wstring s = W(L"abcd");
    EXPECT_WTEXT(L"cd", s.Substr(2, 100));
    EXPECT_WTEXT(L"ab", s.Substr(-1, 3));
    EXPECT_WTEXT(L"", s.Substr(9, 1));
    EXPECT_WTEXT(L"", s.Substr(1, 0));
    EXPECT_WTEXT(L"bcd", s.Substr(1));
    EXPECT_WTEXT(L"abcd", s.Substr(-7));
    EXPECT_WTEXT(L"", s.Substr(4));
    EXPECT_TRUE(NUL.Substr(0, 1).IsNull());
    EXPECT_TRUE(NUL.Substr(0).IsNull());

    EXPECT_WTEXT(L"", W(L"ab").Repeat(0));
    EXPECT_WTEXT(L"", W(L"").Repeat(5));
    EXPECT_TRUE(NUL.Repeat(3).IsNull());
    EXPECT_WTEXT(L"ababab", W(L"ab").Repeat(3));
    // The result would need 2 to the power 41 units. Cut to 32 bits that count is 0, so a size
    // narrowed without a check would give an empty string instead of the exception.
    EXPECT_THROW(W(L"ab").Repeat(static_cast<size_t>(1) << 40), std::bad_alloc);
}

TEST(WStringOperations, Tokenize)
{
    struct Case
    {
        const wchar_t* text;
        const wchar_t* delimiter;
        // Each token and the position after it; "<null>" with -1 ends.
        std::vector<std::pair<std::wstring, int> > steps;
    };
    // A delimiter at the front or doubled yields an empty token, one at the end does not: "a:"
    // gives "a" with position 2, then null. In the first escaped row the colon at 2 is kept
    // without its backslash and the token ends at the colon at 4, so position becomes 5.
    const Case cases[] = {
        {L"a:b", L":", {{L"a", 2}, {L"b", -1}}},
        {L":a", L":", {{L"", 1}, {L"a", -1}}},
        {L"a:", L":", {{L"a", 2}, {L"<null>", -1}}},
        {L"a::b", L":", {{L"a", 2}, {L"", 3}, {L"b", -1}}},
        {L"a, b, c", L", ", {{L"a", 3}, {L"b", 6}, {L"c", -1}}},
        {L"abc", L"", {{L"abc", -1}}},
        {L"", L":", {{L"<null>", -1}}},
        // A backslash right before the delimiter escapes it.
        {L"a\\:b:c", L":", {{L"a:b", 5}, {L"c", -1}}},
        {L"a\\:b\\:c", L":", {{L"a:b:c", -1}}},
        {L"x\\y:z", L":", {{L"x\\y", 4}, {L"z", -1}}},
        {L"a\\:", L":", {{L"a:", -1}}},
    };
    for (const Case& c : cases)
    {
        const kelvra_wstring text = W(c.text);
        int position = 0;
        for (const auto& step : c.steps)
        {
            kelvra_wstring token = text.Tokenize(position, W(c.delimiter));
            EXPECT_TRUE(step.first == Text(token)) << "case " << &c - cases;
            EXPECT_EQ(step.second, position) << "case " << &c - cases;
        }
        // -1 is the mark of the end and keeps giving null; another negative position, such as -7
        // below, starts from 0.
        EXPECT_TRUE(text.Tokenize(position, W(c.delimiter)).IsNull());
        EXPECT_EQ(-1, position);
    }
    int position = 0;
    EXPECT_TRUE(NUL.Tokenize(position, W(L":")).IsNull());
    EXPECT_EQ(-1, position);
    position = 0;
    EXPECT_WTEXT(L"a:b", W(L"a:b").Tokenize(position, NUL));   // a null delimiter as empty
    position = -7;                                             // negative searches from 0
    EXPECT_WTEXT(L"a", W(L"a:b").Tokenize(position, W(L":")));
    EXPECT_EQ(2, position);
}

TEST(WStringOperations, Join)
{
    const std::vector<kelvra_wstring> none;
    // An empty range is the case that gives null; the range of one empty and one null string below
    // gives an empty string.
    EXPECT_TRUE(kelvra_wstring::Join(none.begin(), none.end(), W(L",")).IsNull());

    const std::vector<kelvra_wstring> parts = {W(L"a"), NUL, W(L"b")};
    // A null part counts as empty but keeps its place, hence two commas.
    EXPECT_WTEXT(L"a,,b", kelvra_wstring::Join(parts.begin(), parts.end(), W(L",")));
    EXPECT_WTEXT(L"ab", kelvra_wstring::Join(parts.begin(), parts.end(), NUL));
    EXPECT_WTEXT(L"a", kelvra_wstring::Join(parts.begin(), parts.begin() + 1, W(L",")));

    // A list, because its iterators can only step, so Join must not need random access.
    const std::list<kelvra_wstring> empties = {W(L""), NUL};
    kelvra_wstring joined = kelvra_wstring::Join(empties.begin(), empties.end(), W(L""));
    EXPECT_FALSE(joined.IsNull());
    EXPECT_WTEXT(L"", joined);

    const std::vector<kelvra_wstring> wide = {W(L"\U0001D400"), W(L"ß")};
    EXPECT_WTEXT(L"\U0001D400 - ß", kelvra_wstring::Join(wide.begin(), wide.end(), W(L" - ")));
}

// Checks that an operation raises "ICURegexError" with the pattern as parameter.
template <typename Operation>
void ExpectRegexError(Operation operation, const kelvra_wstring& pattern)
{
    try
    {
        operation();
        ADD_FAILURE() << "no exception";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ(Kelvra::Support::DIAG_GENERAL_ERROR, e.GetStateKey());
        EXPECT_EQ(Kelvra::Support::SUPPORT_ERROR, e.GetComponentId());
        EXPECT_TRUE(W(L"ICURegexError") == e.GetMessageKeyOrText());
        ASSERT_EQ(1u, e.GetMessageParams().size());
        EXPECT_TRUE(pattern == e.GetMessageParams()[0]);
        EXPECT_EQ(-1, e.GetRowNumber());
        EXPECT_EQ(-1, e.GetColumnNumber());
    }
}

TEST(WStringOperations, RegexReplace)
{
    struct Case
    {
        const wchar_t* text;
        const wchar_t* pattern;
        const wchar_t* replacement;
        unsigned int flags;
        const wchar_t* expected;
    };
    const unsigned int firstOnly = kelvra_wstring::KELVRA_REGEX_REPLACE_FIRST_ONLY;
    // Without the multiline flag "^" matches just the start of the text, so "b" behind the newline
    // stays. With the comments flag the pattern "a b # comment" shrinks to "ab".
    const Case cases[] = {
        {L"a1b22", L"[0-9]+", L"#", 0, L"a#b#"},
        {L"a1b22", L"[0-9]+", L"#", firstOnly, L"a#b22"},
        {L"key=value", L"(\\w+)=(\\w+)", L"$2=$1", 0, L"value=key"},
        {L"ABC abc", L"abc", L"x", kelvra_wstring::KELVRA_REGEX_CASE_INSENSITIVE, L"x x"},
        {L"a\nb", L"^b", L"B", 0, L"a\nb"},
        {L"a\nb", L"^b", L"B", kelvra_wstring::KELVRA_REGEX_MULTILINE, L"a\nB"},
        {L"a\nb", L"a.b", L"-", kelvra_wstring::KELVRA_REGEX_DOTALL, L"-"},
        {L"ab", L"a b # comment", L"-", kelvra_wstring::KELVRA_REGEX_COMMENTS, L"-"},
        // Bits outside the valid set (here ICU's literal flag, 16) never reach ICU.
        {L"a.b", L"a.b", L"-", 16, L"-"},
        {L"xyz", L"q", L"-", 0, L"xyz"},
    };
    for (const Case& c : cases)
    {
        kelvra_wstring s = W(c.text);
        EXPECT_WTEXT(c.expected, s.RegexReplace(W(c.pattern), W(c.replacement), c.flags)) << &c - cases;
    }
    const kelvra_wstring bad = W(L"(");
    ExpectRegexError([&] { W(L"abc").RegexReplace(bad, W(L"x")); }, bad);
    // The pattern is valid but has no group 9, so the failure comes from the replacement text; the
    // error still names the pattern.
    ExpectRegexError([&] { W(L"abc").RegexReplace(W(L"b"), W(L"$9")); }, W(L"b"));
}

TEST(WStringOperations, RegexMatch)
{
    const kelvra_wstring text = W(L"ab12c");
    int start = 0;
    int length = -1;
    EXPECT_TRUE(text.RegexMatch(W(L"[0-9]+"), start, length));
    EXPECT_EQ(2, start);
    EXPECT_EQ(2, length);

    // The search begins at `start`, and a failure leaves both arguments as they were: from 4 on
    // just "c" is left.
    start = 4;
    length = -1;
    EXPECT_FALSE(text.RegexMatch(W(L"[0-9]+"), start, length));
    EXPECT_EQ(4, start);
    EXPECT_EQ(-1, length);

    start = 5;   // the end itself is inside
    EXPECT_FALSE(text.RegexMatch(W(L"[0-9]+"), start, length));

    start = 0;
    EXPECT_TRUE(text.RegexMatch(W(L"C"), start, length, kelvra_wstring::KELVRA_REGEX_CASE_INSENSITIVE));
    EXPECT_EQ(4, start);

    const kelvra_wstring digits = W(L"[0-9]+");
    // A start beyond the end or below 0 raises, where Find clips it. The locals are needed because
    // both numbers are passed by reference.
    ExpectRegexError([&] { int s = 6, l = 0; text.RegexMatch(digits, s, l); }, digits);
    ExpectRegexError([&] { int s = -1, l = 0; text.RegexMatch(digits, s, l); }, digits);
    const kelvra_wstring bad = W(L"[a-");
    ExpectRegexError([&] { int s = 0, l = 0; text.RegexMatch(bad, s, l); }, bad);
}

TEST(WStringOperations, Characters)
{
    // 'a', U+1D400 (a surrogate pair), an unpaired low surrogate, '7', a space.
    const wchar_t units[] = {L'a', 0xD835, 0xDC00, 0xDC00, L'7', L' '};
    kelvra_wstring s;
    // Sizes are in bytes, 6 units of 2. Writing the units directly keeps the unpaired surrogate,
    // which decoding would replace.
    UChar* buffer = s.GetWritableBuffer(12);
    for (int i = 0; i < 6; ++i)
    {
        buffer[i] = static_cast<UChar>(units[i]);
    }
    s.ReleaseWritableBuffer(12);
    ASSERT_EQ(6, s.GetLength());

    struct Case
    {
        int index;
        UChar unit;
        UChar32 point;
        bool alpha;
        bool alnum;
        bool digit;
        bool space;
    };
    // 0xFFFF is the answer for an index outside the string. The letter test looks at the whole
    // pair, as neither half is a letter by itself.
    const Case cases[] = {
        {-1, 0xFFFF, 0xFFFF, false, false, false, false},
        {0, L'a', L'a', true, true, false, false},
        {1, 0xD835, 0x1D400, true, true, false, false},   // either half gives the pair
        {2, 0xDC00, 0x1D400, true, true, false, false},
        {3, 0xDC00, 0xDC00, false, false, false, false},  // unpaired: itself
        {4, L'7', L'7', false, true, true, false},
        {5, L' ', L' ', false, false, false, true},
        {6, 0xFFFF, 0xFFFF, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.unit, s.CodeUnitAt(c.index)) << c.index;
        EXPECT_EQ(c.point, s.CharAt(c.index)) << c.index;
        EXPECT_EQ(c.point, s.Char32At(c.index)) << c.index;
        EXPECT_EQ(c.alpha, s.IsAlpha(c.index)) << c.index;
        EXPECT_EQ(c.alnum, s.IsAlphaNumeric(c.index)) << c.index;
        EXPECT_EQ(c.digit, s.IsDigit(c.index)) << c.index;
        EXPECT_EQ(c.space, s.IsWhitespace(c.index)) << c.index;
    }

    EXPECT_EQ(3, s.MoveIndex32(0, 2));    // 'a', then the whole pair
    EXPECT_EQ(6, s.MoveIndex32(0, 99));   // stops at the end
    // Back from 4, the unpaired half at 3 counts as one character, then the pair that begins at 1
    // as the next.
    EXPECT_EQ(1, s.MoveIndex32(4, -2));
    EXPECT_EQ(0, s.MoveIndex32(4, -99));
    EXPECT_EQ(0xFFFF, NUL.CharAt(0));
    EXPECT_FALSE(NUL.IsAlpha(0));
    EXPECT_EQ(0, NUL.MoveIndex32(0, 1));
}

} // namespace
