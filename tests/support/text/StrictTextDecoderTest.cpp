#include "support/text/StrictTextDecoder.h"
#include "support/text/kelvra_wstring.h"

#include <gtest/gtest.h>

#include <string>

using namespace Kelvra::Support;

namespace {

struct StrictDecodeCase
{
    const char* name;
    EncodingType encoding;
    std::string bytes;
    bool wellFormed;
    size_t faultOffset;
    size_t faultCharacter;
    // The decoded text (before the fault) as UTF-8.
    std::string decoded;
};

std::string StrictLe16(std::initializer_list<unsigned> units)
{
    std::string out;
    for (unsigned unit : units)
    {
        out += static_cast<char>(unit & 0xFF);
        out += static_cast<char>(unit >> 8);
    }
    return out;
}

std::string StrictLe32(std::initializer_list<unsigned long> units)
{
    std::string out;
    for (unsigned long unit : units)
    {
        for (int b = 0; b < 4; ++b)
        {
            out += static_cast<char>((unit >> (8 * b)) & 0xFF);
        }
    }
    return out;
}

const StrictDecodeCase STRICT_CASES[] = {
    {"Utf8WholeWithNul", ENC_UTF_8, std::string("a\0\xc3\xa9", 4), true, 4, 0, std::string("a\0\xc3\xa9", 4)},
    {"Utf8BrokenByte", ENC_UTF_8, "ab\xff" "cd", false, 2, 2, "ab"},
    {"Utf8Overlong", ENC_UTF_8, "ab\xc0\xaf", false, 2, 2, "ab"},
    {"Utf8Surrogate", ENC_UTF_8, "\xc3\xa9\xed\xa0\x80", false, 2, 1, "\xc3\xa9"},
    {"Utf8BeyondUnicode", ENC_UTF_8, "a\xf4\x90\x80\x80", false, 1, 1, "a"},
    {"Utf8CutAtTheEnd", ENC_UTF_8, "a\xe2\x82", false, 1, 1, "a"},
    {"Utf16Pair", ENC_UTF_16LE, StrictLe16({'a', 0xD83D, 0xDE00, 0}), true, 8, 0, std::string("a\xf0\x9f\x98\x80\0", 6)},
    {"Utf16LoneHigh", ENC_UTF_16LE, StrictLe16({'a', 0xD800, 'b'}), false, 2, 1, "a"},
    {"Utf16LoneLow", ENC_UTF_16LE, StrictLe16({0xDC00, 'b'}), false, 0, 0, ""},
    {"Utf16HighAtTheEnd", ENC_UTF_16LE, StrictLe16({'a', 'b', 0xDBFF}), false, 4, 2, "ab"},
    {"Utf32Surrogate", ENC_UTF_32LE, StrictLe32({'a', 0xD800, 'b'}), false, 4, 1, "a"},
    {"Utf32BeyondUnicode", ENC_UTF_32LE, StrictLe32({'a', 0x110000}), false, 4, 1, "a"},
    {"Utf32CutUnit", ENC_UTF_32LE, StrictLe32({'a'}) + "b", false, 4, 1, "a"},
    {"Empty", ENC_UTF_8, "", true, 0, 0, ""},
};

class StrictTextDecoderTest : public ::testing::TestWithParam<StrictDecodeCase>
{
};

std::string StrictCaseName(const ::testing::TestParamInfo<StrictDecodeCase>& info)
{
    return info.param.name;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Texts, StrictTextDecoderTest, ::testing::ValuesIn(STRICT_CASES), StrictCaseName);

// Text is taken whole, NULs included, or refused where it stops being text,
// with what came before it: never a U+FFFD in place of the fault.
TEST_P(StrictTextDecoderTest, DecodesWholeOrSaysWhereTheTextEnds)
{
    const StrictDecodeCase& c = GetParam();
    kelvra_wstring out;
    const StrictTextDecoder::Outcome outcome = StrictTextDecoder::Decode(c.bytes.data(), c.bytes.size(), c.encoding, out);
    EXPECT_EQ(c.wellFormed, outcome.wellFormed);
    EXPECT_EQ(c.faultOffset, outcome.faultOffset);
    if (!c.wellFormed)
    {
        EXPECT_EQ(c.faultCharacter, outcome.faultCharacter);
    }
    EXPECT_EQ(c.decoded, out.GetAsAnsiString(ENC_UTF_8));
}

TEST(StrictTextDecoderFindNul, CountsCharactersBeforeTheNul)
{
    kelvra_wstring text;
    text.SetFromUTF8(std::string("\xf0\x9f\x98\x80" "a\0b", 7));
    EXPECT_EQ(2, StrictTextDecoder::FindNul(text)); // the pair is one character
    text.SetFromUTF8(std::string("ab"));
    EXPECT_EQ(-1, StrictTextDecoder::FindNul(text));
    EXPECT_EQ(-1, StrictTextDecoder::FindNul(kelvra_wstring()));
}
