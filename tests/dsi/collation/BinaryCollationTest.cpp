#include "dsi/collation/DSIBinaryCollation.h"
#include "dsi/collation/DSIBinaryCollator.h"
#include "dsi/collation/DSIBinaryLikeMatcher.h"
#include "support/exceptions/ErrorException.h"
#include "support/text/kelvra_wstring.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace Kelvra::DSI;
using namespace Kelvra::Support;

namespace {

const EncodingType kEncodings[] = {ENC_UTF_8, ENC_UTF_16LE, ENC_UTF_32LE};

std::string Encode(const std::string& utf8, EncodingType encoding)
{
    kelvra_wstring text;
    text.SetFromUTF8(utf8);
    return text.GetAsAnsiString(encoding);
}

const uint8_t* Bytes(const std::string& text)
{
    return reinterpret_cast<const uint8_t*>(text.data());
}

AutoPtr<ILikeMatcher> Compile(const std::string& pattern, const std::string& escape, EncodingType encoding)
{
    DSIBinaryCollation collation;
    const std::string p = Encode(pattern, encoding);
    const std::string e = Encode(escape, encoding);
    return collation.CreateLikeMatcher(Bytes(p), static_cast<uint32_t>(p.size()), Bytes(e),
                                       static_cast<uint32_t>(e.size()), encoding);
}

bool Like(const std::string& value, const std::string& pattern, const std::string& escape,
          EncodingType encoding)
{
    AutoPtr<ILikeMatcher> matcher = Compile(pattern, escape, encoding);
    const std::string v = Encode(value, encoding);
    return matcher->Match(v.data(), static_cast<uint32_t>(v.size()));
}

struct LikeCase
{
    const char* pattern;
    const char* escape;
    const char* value;
    bool matches;
};

const LikeCase kLikeCases[] = {
    {"ab%", "", "abc", true},
    {"ab%", "", "ab", true},
    {"ab%", "", "ab  ", true},
    {"ab%", "", "xab", false},
    {"%b", "", "ab", true},
    {"%b", "", "ab   ", true},
    {"%b", "", "ba", false},
    {"a_", "", "ab", true},
    {"a_", "", "ab ", true},
    {"a_", "", "a", false},
    {"a_", "", "abc", false},
    {"%a_", "", "aab", true},
    {"%a_c%a%c", "", "bcbaaacbc", false},
    {"%a_c%a%c", "", "xabcyazc", true},
    {"ab  ", "", "ab", false},
    {"ab", "", "ab\t", false},
    {"%%", "", "", true},
    {"%_%", "", "", false},
    {"%_%", "", "x", true},
    {"_%", "", "", false},
    {"%_", "", "xy", true},
    {"", "", "", true},
    {"", "", "   ", true},
    {"", "", "a", false},
    {"TAB%", "", "TABLE1", true},
    {"TAB%", "", "TAB", true},
    {"TAB%", "", "tab", false},
    {"a\\%", "\\", "a%", true},
    {"a\\%", "\\", "ab", false},
    {"\\\\", "\\", "\\", true},
    {"\\\\\\%", "\\", "\\%", true},
    {"a\\_c", "\\", "abc", false},
    {"a\\_c", "\\", "a_c", true},
    {"%\\%%", "\\", "50% off", true},
    {"%\\%%", "\\", "50 off", false},
    {"a%b%c", "", "aXbYc", true},
    {"a%b%c", "", "acb", false},
    {"a%b_", "", "abbb", true},
    {"a%b_", "", "ab", false},
    {"a%b_", "", "abxbb", true},
    {"__", "", "\xc3\xa9\xc3\xa9", true},  // two accented letters: one code point each in every width
    {"%\xe2\x82\xac", "", "price \xe2\x82\xac", true},
    // "_" is one character: a surrogate pair in UTF-16, four bytes in UTF-8.
    {"_clef", "", "\xf0\x9d\x84\x9e" "clef", true},
    {"__clef", "", "\xf0\x9d\x84\x9e" "clef", false},
    {"%_", "", "\xf0\x9d\x84\x9e", true},
    {"%__", "", "\xf0\x9d\x84\x9e", false},
    {"a_c", "", "a\xf0\x9d\x84\x9e" "c", true},
    {"a%_c", "", "a\xf0\x9d\x84\x9e\xf0\x9d\x84\x9e" "c", true},
    {"\xf0\x9d\x84\x9e%", "", "\xf0\x9d\x84\x9e" "clef", true},
    {"_\xc3\xa9_", "", "x\xc3\xa9\xf0\x9d\x84\x9e", true},
};

} // namespace

TEST(BinaryLikeMatcherTest, TableInEveryWidth)
{
    for (EncodingType encoding : kEncodings)
    {
        for (const LikeCase& c : kLikeCases)
        {
            EXPECT_EQ(c.matches, Like(c.value, c.pattern, c.escape, encoding))
                << "pattern '" << c.pattern << "' value '" << c.value << "' encoding " << encoding;
        }
    }
}

TEST(BinaryLikeMatcherTest, EscapeErrors)
{
    struct ErrorCase
    {
        const char* pattern;
        const char* escape;
        DiagState state;
        const char* key;
    };
    const ErrorCase cases[] = {
        {"a\\", "\\", DIAG_INVALID_ESC_SQNCE, "InvalidEscapeSequence"},
        {"\\x", "\\", DIAG_INVALID_ESC_SQNCE, "InvalidEscapeSequence"},
        {"a", "%", DIAG_INVALID_ESC_CHAR, "InvalidEscapeChar"},
        {"a", "_", DIAG_INVALID_ESC_CHAR, "InvalidEscapeChar"},
        {"a", "\\\\", DIAG_INVALID_ESC_CHAR, "InvalidEscapeChar"},
    };
    for (EncodingType encoding : kEncodings)
    {
        for (const ErrorCase& c : cases)
        {
            try
            {
                Compile(c.pattern, c.escape, encoding);
                ADD_FAILURE() << "no error for pattern " << c.pattern << " escape " << c.escape;
            }
            catch (const ErrorException& e)
            {
                EXPECT_EQ(c.state, e.GetStateKey());
                EXPECT_EQ(DSI_ERROR, e.GetComponentId());
                EXPECT_EQ(kelvra_wstring(c.key), e.GetMessageKeyOrText());
            }
        }
    }
}

TEST(BinaryLikeMatcherTest, LiteralNeverFoundInsideACodeUnit)
{
    // U+4142 then U+0100 in UTF-16LE is 42 41 00 01: the bytes 41 00 ("A") sit at
    // an odd offset and must not be found.
    const uint8_t value[] = {0x42, 0x41, 0x00, 0x01};
    EXPECT_FALSE(Compile("%A%", "", ENC_UTF_16LE)->Match(value, sizeof(value)));
    EXPECT_TRUE(Compile("%\xe4\x85\x82%", "", ENC_UTF_16LE)->Match(value, sizeof(value)));
}

TEST(BinaryLikeMatcherTest, TrailingPartialUnitsAreNeverOverreadOrBlank)
{
    // A UTF-16 value with a dangling byte: no match against whole-unit patterns,
    // and the matcher reads only the given bytes (checked under ASan).
    std::vector<uint8_t> value = {'a', 0, ' '};
    EXPECT_FALSE(Compile("a", "", ENC_UTF_16LE)->Match(value.data(), 3));
    EXPECT_TRUE(Compile("a%", "", ENC_UTF_16LE)->Match(value.data(), 3));
    EXPECT_FALSE(Compile("a_", "", ENC_UTF_16LE)->Match(value.data(), 3));
    // A pattern with a dangling byte compiles and matches only the same bytes.
    const uint8_t odd[] = {'a', 0, 'b'};
    DSIBinaryCollation collation;
    AutoPtr<ILikeMatcher> matcher = collation.CreateLikeMatcher(odd, 3, nullptr, 0, ENC_UTF_16LE);
    EXPECT_TRUE(matcher->Match(odd, 3));
    EXPECT_FALSE(matcher->Match(odd, 2));
    // A null value is the empty value.
    EXPECT_TRUE(Compile("%", "", ENC_UTF_8)->Match(nullptr, 0));
    EXPECT_FALSE(Compile("_", "", ENC_UTF_8)->Match(nullptr, 0));
}

TEST(BinaryLikeMatcherTest, NodesCollapseWildcardRuns)
{
    AutoPtr<ILikeMatcher> matcher = Compile("a%_%%b_", "", ENC_UTF_8);
    const std::vector<LikeNode>& nodes = static_cast<DSIBinaryLikeMatcher*>(matcher.Get())->GetNodes();
    ASSERT_EQ(4u, nodes.size());
    EXPECT_EQ(LIKE_NODE_LITERAL, nodes[0].kind);
    EXPECT_EQ(LIKE_NODE_UNDERSCORE, nodes[1].kind);
    EXPECT_EQ(1, nodes[1].count);
    EXPECT_EQ(-1, nodes[1].percentIndex);
    EXPECT_EQ(LIKE_NODE_PERCENT, nodes[2].kind);
    EXPECT_EQ(1, nodes[2].length);
    EXPECT_EQ(-1, nodes[2].percentIndex);
    EXPECT_EQ(LIKE_NODE_UNDERSCORE, nodes[3].kind);
    EXPECT_EQ(2, nodes[3].percentIndex);
}

namespace {

// Whether the whole value matches the tokens (kind 0 a literal, 1 a percent, 2 an
// underscore), by plain dynamic programming over its characters.
template <typename Text>
bool TokensMatch(const std::vector<std::pair<int, typename Text::value_type>>& tokens, const Text& value)
{
    std::vector<std::vector<bool>> m(tokens.size() + 1, std::vector<bool>(value.size() + 1, false));
    m[0][0] = true;
    for (size_t t = 1; t <= tokens.size(); ++t)
    {
        for (size_t i = 0; i <= value.size(); ++i)
        {
            const auto& token = tokens[t - 1];
            if (token.first == 1)
            {
                m[t][i] = m[t - 1][i] || (i > 0 && m[t][i - 1]);
            }
            else if (i > 0)
            {
                m[t][i] = m[t - 1][i - 1] && (token.first == 2 || token.second == value[i - 1]);
            }
        }
    }
    return m[tokens.size()][value.size()];
}

// A plain dynamic-programming LIKE over ASCII: the reference for the matcher.
bool ReferenceLike(const std::string& value, const std::string& pattern, char escape)
{
    std::vector<std::pair<int, char>> tokens;  // 0 literal, 1 percent, 2 underscore
    for (size_t i = 0; i < pattern.size(); ++i)
    {
        const char c = pattern[i];
        if (escape != 0 && c == escape)
        {
            tokens.push_back({0, pattern[++i]});
        }
        else if (c == '%')
        {
            tokens.push_back({1, c});
        }
        else if (c == '_')
        {
            tokens.push_back({2, c});
        }
        else
        {
            tokens.push_back({0, c});
        }
    }
    auto strict = [&tokens](const std::string& v) { return TokensMatch(tokens, v); };
    std::string trimmed = value;
    for (;;)
    {
        if (strict(trimmed))
        {
            return true;
        }
        if (trimmed.empty() || trimmed.back() != ' ')
        {
            return false;
        }
        trimmed.pop_back();
    }
}

} // namespace

TEST(BinaryLikeMatcherTest, AgreesWithAReferenceOnRandomPatterns)
{
    std::mt19937 random(20261216);
    const char patternAlphabet[] = {'a', 'b', '%', '_', ' ', '!'};
    const char valueAlphabet[] = {'a', 'b', ' '};
    for (int round = 0; round < 4000; ++round)
    {
        std::string pattern;
        const int patternLength = static_cast<int>(random() % 8);
        for (int i = 0; i < patternLength; ++i)
        {
            const char c = patternAlphabet[random() % sizeof(patternAlphabet)];
            if (c == '!')
            {
                // An escaped wildcard or escape.
                pattern += '!';
                pattern += "%_!"[random() % 3];
            }
            else
            {
                pattern += c;
            }
        }
        std::string value;
        const int valueLength = static_cast<int>(random() % 9);
        for (int i = 0; i < valueLength; ++i)
        {
            value += valueAlphabet[random() % sizeof(valueAlphabet)];
        }
        const bool expected = ReferenceLike(value, pattern, '!');
        for (EncodingType encoding : kEncodings)
        {
            ASSERT_EQ(expected, Like(value, pattern, "!", encoding))
                << "pattern '" << pattern << "' value '" << value << "' encoding " << encoding;
        }
    }
}

namespace {

// The search patterns of ODBC's catalog functions over code points: the escape
// escapes "%", "_" and itself and is an ordinary character elsewhere; nothing
// is trimmed.
bool ReferenceSearchPattern(const std::u32string& value, const std::u32string& pattern, char32_t escape)
{
    std::vector<std::pair<int, char32_t>> tokens;  // 0 literal, 1 percent, 2 underscore
    for (size_t i = 0; i < pattern.size(); ++i)
    {
        const char32_t c = pattern[i];
        if (c == escape && i + 1 < pattern.size() &&
            (pattern[i + 1] == escape || pattern[i + 1] == U'%' || pattern[i + 1] == U'_'))
        {
            tokens.push_back({0, pattern[++i]});
        }
        else
        {
            tokens.push_back({c == U'%' ? 1 : c == U'_' ? 2 : 0, c});
        }
    }
    return TokensMatch(tokens, value);
}

std::string Utf8(const std::u32string& text)
{
    std::string out;
    for (char32_t c : text)
    {
        if (c < 0x80)
        {
            out += static_cast<char>(c);
        }
        else if (c < 0x800)
        {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        else
        {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool SearchPattern(const std::string& value, const std::string& pattern, const std::string& escape,
                   EncodingType encoding)
{
    DSIBinaryCollation collation;
    const std::string p = Encode(pattern, encoding);
    const std::string e = Encode(escape, encoding);
    AutoPtr<ILikeMatcher> matcher = collation.CreateSearchPatternMatcher(
        Bytes(p), static_cast<uint32_t>(p.size()), Bytes(e), static_cast<uint32_t>(e.size()), encoding);
    const std::string v = Encode(value, encoding);
    return matcher->Match(v.data(), static_cast<uint32_t>(v.size()));
}

} // namespace

TEST(BinaryLikeMatcherTest, SearchPatternsAgreeWithAReferenceOnRandomPatterns)
{
    // Characters of one, two and four UTF-8 bytes (one and two UTF-16 units),
    // blanks, wildcards and the escape "!" before anything.
    std::mt19937 random(20261217);
    const char32_t patternAlphabet[] = {U'a', U'\u00e9', U'\U0001d11e', U' ', U'%', U'_', U'!'};
    const char32_t valueAlphabet[] = {U'a', U'\u00e9', U'\U0001d11e', U' ', U'%', U'_', U'!'};
    for (int round = 0; round < 3000; ++round)
    {
        std::u32string pattern;
        const int patternLength = static_cast<int>(random() % 7);
        for (int i = 0; i < patternLength; ++i)
        {
            pattern += patternAlphabet[random() % (sizeof(patternAlphabet) / sizeof(char32_t))];
        }
        std::u32string value;
        const int valueLength = static_cast<int>(random() % 7);
        for (int i = 0; i < valueLength; ++i)
        {
            value += valueAlphabet[random() % (sizeof(valueAlphabet) / sizeof(char32_t))];
        }
        const bool expected = ReferenceSearchPattern(value, pattern, U'!');
        for (EncodingType encoding : kEncodings)
        {
            ASSERT_EQ(expected, SearchPattern(Utf8(value), Utf8(pattern), "!", encoding))
                << "pattern '" << Utf8(pattern) << "' value '" << Utf8(value) << "' encoding " << encoding;
        }
    }
}

TEST(BinaryLikeMatcherTest, SearchPatternRulesBesideSqlRules)
{
    // The same patterns under SQL's LIKE and as catalog search patterns.
    struct Case
    {
        const char* pattern;
        const char* value;
        bool sql;
        bool search;
    };
    const Case cases[] = {
        {"trail", "trail ", true, false}, {"trail%", "trail ", true, true}, {"a_", "ab ", true, false},
        {"", " ", true, false},           {"trail ", "trail ", true, true}, {"ab  ", "ab", false, false},
    };
    for (EncodingType encoding : kEncodings)
    {
        for (const Case& c : cases)
        {
            EXPECT_EQ(c.sql, Like(c.value, c.pattern, "\\", encoding)) << c.pattern << " / '" << c.value << "'";
            EXPECT_EQ(c.search, SearchPattern(c.value, c.pattern, "\\", encoding))
                << c.pattern << " / '" << c.value << "'";
        }
        // An escape before an ordinary character, or at the end: an error in
        // SQL, the character itself in a search pattern.
        for (const char* pattern : {"\\x", "a\\"})
        {
            EXPECT_THROW(Compile(pattern, "\\", encoding), ErrorException);
            const std::string value = pattern;
            EXPECT_TRUE(SearchPattern(value, pattern, "\\", encoding)) << pattern;
        }
        EXPECT_THROW(SearchPattern("a", "a", "%", encoding), ErrorException);
    }
}

TEST(BinaryLikeMatcherTest, AdversarialPatternsStayPolynomial)
{
    // A long run of '%' collapses; a long chain of "%a" retries each percent only
    // forward. Exponential backtracking would not finish here.
    const std::string value(20000, 'a');
    EXPECT_FALSE(Like(value, std::string(20000, '%') + "b", "", ENC_UTF_16LE));
    EXPECT_TRUE(Like(value, std::string(20000, '%'), "", ENC_UTF_32LE));
    std::string chain;
    for (int i = 0; i < 500; ++i)
    {
        chain += "%a";
    }
    EXPECT_FALSE(Like(value, chain + "%b", "", ENC_UTF_8));
    EXPECT_FALSE(Like(value, chain + "_b", "", ENC_UTF_8));
    EXPECT_TRUE(Like(value, chain + "_", "", ENC_UTF_16LE));
    std::string underscoreChain;
    for (int i = 0; i < 300; ++i)
    {
        underscoreChain += "%a_";
    }
    EXPECT_FALSE(Like(value, underscoreChain + "b", "", ENC_UTF_8));
}

TEST(BinaryCollatorTest, ComparesAfterRightTrim)
{
    for (EncodingType encoding : kEncodings)
    {
        DSIBinaryCollation collation;
        AutoPtr<ICollator> collator = collation.CreateCollator(encoding);
        auto compare = [&](const std::string& left, const std::string& right) {
            const std::string l = Encode(left, encoding);
            const std::string r = Encode(right, encoding);
            return collator->Compare(Bytes(l), static_cast<uint32_t>(l.size()), Bytes(r),
                                     static_cast<uint32_t>(r.size()));
        };
        EXPECT_EQ(0, compare("a", "a\t"));
        EXPECT_EQ(0, compare("ab", "ab  "));
        EXPECT_LT(compare("a", "b"), 0);
        EXPECT_EQ(1, compare("ab", "a"));
        EXPECT_EQ(-1, compare("ab", "ab c"));
        EXPECT_EQ(0, compare("", "   "));
    }
}

TEST(BinaryCollationTest, NameTypeAndEquality)
{
    DSIBinaryCollation first;
    DSIBinaryCollation second;
    EXPECT_EQ(kelvra_wstring("BINARY"), first.GetCollationName());
    EXPECT_TRUE(first.IsEqual(second));
    EXPECT_EQ(0x2A, first.GetTypeID()[0]);
    EXPECT_EQ(0xC7, first.GetTypeID()[15]);
}

TEST(BinaryCollationTest, HasherIgnoresTrailingBlanks)
{
    for (EncodingType encoding : kEncodings)
    {
        DSIBinaryCollation collation;
        AutoPtr<IHasher> hasher = collation.CreateHasher(encoding);
        hasher->Seed(7);
        const std::string a = Encode("key", encoding);
        const std::string b = Encode("key \t ", encoding);
        const std::string c = Encode("kez", encoding);
        EXPECT_EQ(hasher->Hash(Bytes(a), static_cast<uint32_t>(a.size())),
                  hasher->Hash(Bytes(b), static_cast<uint32_t>(b.size())));
        EXPECT_NE(hasher->Hash(Bytes(a), static_cast<uint32_t>(a.size())),
                  hasher->Hash(Bytes(c), static_cast<uint32_t>(c.size())));
        EXPECT_EQ(7u, hasher->Hash(nullptr, 0));
    }
}
