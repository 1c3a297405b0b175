// Application text into character columns: the copy or re-encoding, the fit counted
// in characters of the column, cuts at whole characters, and broken text.
#include "CToSqlTestSupport.h"

#include "support/conversions/ctosql/CToSqlDiffEncodingFunctor.h"
#include "support/conversions/ctosql/CToSqlIdentEncodingFunctor.h"
#include "support/conversions/ctosql/KelCToSqlConverter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kelvra {
namespace Support {
namespace {

using namespace CToSqlTesting;

int UnitOf(EncodingType encoding)
{
    return ENC_UTF_16LE == encoding ? 2 : ENC_UTF_32LE == encoding ? 4 : 1;
}

/// A text parameter in `from` bound to a character column of `size` characters in `to`.
struct TextPair
{
    TextPair(EncodingType from, EncodingType to, std::uint64_t size)
        : param(ENC_UTF_8 == from ? 0 : 2), column(ENC_UTF_8 == to ? 40 : 43)
    {
        param.data.GetMetadata()->SetEncoding(from);
        column.metadata->SetEncoding(to);
        column.metadata->SetLengthOrIntervalPrecision(size);
        converter = SqlConverterFactory::GetProcessWide().CreateNewCToSqlConverter(param.data, *column.value, nullptr);
    }
    std::string Convert(const std::string& bytes)
    {
        param.SetBytes(bytes);
        AutoPtr<ConversionResult> result(converter->Convert(param.data, *column.value));
        return StateOf(result.Get());
    }
    Param param;
    Column column;
    AutoPtr<ICToSqlConverter> converter;
};

struct FitCase
{
    std::uint64_t size;
    const char* text;
    const char* kept;
};

// Texts in UTF-8 source form: "é" is two bytes in UTF-8, "€" three, "😀" four (a
// surrogate pair in UTF-16); each is one character.
const std::vector<FitCase> FIT_CASES = {
    {5, "abcde", "abcde"},          // exactly the column's size
    {5, "abcdef", "abcde"},         // one more
    {5, "", ""},                    // empty
    {4, "ab\xC3\xA9\xE2\x82\xAC", "ab\xC3\xA9\xE2\x82\xAC"},            // multi-byte, whole
    {3, "ab\xC3\xA9\xE2\x82\xAC", "ab\xC3\xA9"},                        // cut before a 3-byte character
    {3, "ab\xF0\x9F\x98\x80", "ab\xF0\x9F\x98\x80"},                    // a surrogate pair counts once
    {2, "ab\xF0\x9F\x98\x80", "ab"},                                    // never split
    {1, "\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    {0, "a", ""},                   // a column of no characters
};

TEST(CharToCharTest, TextFitsByCharactersOfTheColumnAndIsCutAtWholeCharacters)
{
    const EncodingType encodings[] = {ENC_UTF_8, ENC_UTF_16LE, ENC_UTF_32LE};
    for (EncodingType from : encodings)
    {
        for (EncodingType to : encodings)
        {
            for (const FitCase& c : FIT_CASES)
            {
                SCOPED_TRACE(std::to_string(from) + " -> " + std::to_string(to) + ", size " +
                             std::to_string(c.size) + ", '" + c.text + "'");
                TextPair pair(from, to, c.size);
                const std::string kept = Encode(c.kept, to);
                const bool cut = std::string(c.kept) != c.text;
                EXPECT_EQ(cut ? "22001" : "", pair.Convert(Encode(c.text, from)));
                // Exactly the bytes kept, then one zero code unit.
                EXPECT_EQ(static_cast<long long>(kept.size()), pair.column.value->GetConvertedLength());
                EXPECT_EQ(kept, pair.column.Bytes());
                EXPECT_EQ(std::string(static_cast<size_t>(UnitOf(to)), '\0'),
                          std::string(reinterpret_cast<const char*>(pair.column.value->GetBuffer()) + kept.size(),
                                      static_cast<size_t>(UnitOf(to))));
            }
        }
    }
}

TEST(CharToCharTest, SameEncodingsCopyAndDifferentOnesReEncode)
{
    TextPair narrow(ENC_UTF_8, ENC_UTF_8, 8);
    EXPECT_NE(nullptr, dynamic_cast<KelCToSqlConverter<CToSqlIdentEncodingFunctor<1> >*>(narrow.converter.Get()));
    TextPair wide(ENC_UTF_16LE, ENC_UTF_16LE, 8);
    EXPECT_NE(nullptr, dynamic_cast<KelCToSqlConverter<CToSqlIdentEncodingFunctor<2> >*>(wide.converter.Get()));
    TextPair wider(ENC_UTF_32LE, ENC_UTF_32LE, 8);
    EXPECT_NE(nullptr, dynamic_cast<KelCToSqlConverter<CToSqlIdentEncodingFunctor<4> >*>(wider.converter.Get()));

    // The captured length: the column's most bytes and one terminator.
    EXPECT_EQ(8u * 4 + 1, dynamic_cast<KelCToSqlConverter<CToSqlIdentEncodingFunctor<1> >&>(*narrow.converter)
                              .GetFunctor()
                              .GetCapturedLength());
    EXPECT_EQ(8u * 2 * 2 + 2, dynamic_cast<KelCToSqlConverter<CToSqlIdentEncodingFunctor<2> >&>(*wide.converter)
                                  .GetFunctor()
                                  .GetCapturedLength());

    TextPair recoded(ENC_UTF_16LE, ENC_UTF_8, 8);
    auto* transcoding = dynamic_cast<KelCToSqlConverter<CToSqlDiffEncodingFunctor>*>(recoded.converter.Get());
    ASSERT_NE(nullptr, transcoding);
    EXPECT_FALSE(transcoding->GetFunctor().HasStreamConverter());
    // The stream converter is made once and reused for the next values.
    EXPECT_EQ("", recoded.Convert(Encode("caf\xC3\xA9", ENC_UTF_16LE)));
    EXPECT_EQ("caf\xC3\xA9", recoded.column.Bytes());
    EXPECT_TRUE(transcoding->GetFunctor().HasStreamConverter());
    EXPECT_EQ("", recoded.Convert(Encode("na\xC3\xAFve", ENC_UTF_16LE)));
    EXPECT_EQ("na\xC3\xAFve", recoded.column.Bytes());

    // Latin-1 into UTF-8: one byte a character on one side, two on the other.
    TextPair latin(ENC_LATIN1, ENC_UTF_8, 3);
    EXPECT_EQ("", latin.Convert("a\xE9z"));
    EXPECT_EQ("a\xC3\xA9z", latin.column.Bytes());
    EXPECT_EQ("22001", latin.Convert("a\xE9z!"));
    EXPECT_EQ("a\xC3\xA9z", latin.column.Bytes());
}

TEST(CharToCharTest, BrokenUnicodeTextIsAnInvalidCharacterValue)
{
    struct Broken
    {
        EncodingType encoding;
        std::string bytes;
    };
    const std::vector<Broken> cases = {
        {ENC_UTF_8, "ab\xC3"},                          // cut sequence
        {ENC_UTF_8, "\xC0\xAF"},                        // overlong
        {ENC_UTF_8, "\xED\xA0\x80"},                    // a surrogate
        {ENC_UTF_8, "\xF4\x90\x80\x80"},                // above U+10FFFF
        {ENC_UTF_16LE, std::string("a\0\x00\xD8", 4)},  // lone high surrogate
        {ENC_UTF_16LE, std::string("\x00\xDC", 2)},     // lone low surrogate
        {ENC_UTF_16LE, std::string("a\0b", 3)},         // half a code unit
        {ENC_UTF_32LE, std::string("\x00\x00\x11\x00", 4)},
        {ENC_UTF_32LE, std::string("\x00\xD8\x00\x00", 4)},
    };
    for (const Broken& c : cases)
    {
        for (EncodingType to : {ENC_UTF_8, ENC_UTF_16LE})
        {
            SCOPED_TRACE(std::to_string(c.encoding) + " -> " + std::to_string(to));
            TextPair pair(c.encoding, to, 10);
            EXPECT_EQ("22018", pair.Convert(c.bytes));
            EXPECT_EQ(0, pair.column.value->GetConvertedLength());
        }
    }
}

TEST(CharToCharTest, ALongValueGrowsItsOwnedBufferAndKeepsEveryByte)
{
    std::string text;
    for (int i = 0; i < 600; ++i)
    {
        text += static_cast<char>('a' + i % 26);
    }
    for (EncodingType to : {ENC_UTF_8, ENC_UTF_32LE})
    {
        TextPair pair(ENC_UTF_8, to, 600);
        EXPECT_EQ("", pair.Convert(text));
        EXPECT_EQ(Encode(text, to), pair.column.Bytes());
        EXPECT_EQ("22001", pair.Convert(text + "z"));
        EXPECT_EQ(Encode(text, to), pair.column.Bytes());
    }
}

} // namespace
} // namespace Support
} // namespace Kelvra
