#include "RecordingConversionListener.h"

#include "support/conversions/sqltoc/CharToFromWCharCvtFunctor.h"

#include <gtest/gtest.h>

#include <string>

namespace Kelvra {
namespace Support {
namespace {

TEST(CharToFromWCharTest, ReencodesIntoBothWideWidths)
{
    const std::string utf8 = "a\xC3\xA9z"; // a, e acute, z
    const struct
    {
        EncodingType target;
        std::string expected; // with its terminator
    } rows[] = {
        {ENC_UTF_16LE, std::string("a\0\xE9\0z\0\0\0", 8)},
        {ENC_UTF_32LE, std::string("a\0\0\0\xE9\0\0\0z\0\0\0\0\0\0\0", 16)},
    };
    for (const auto& row : rows)
    {
        CharToFromWCharCvtFunctor functor(ENC_UTF_8, row.target);
        std::string buffer(32, '#');
        RecordingConversionListener listener;
        long long length = 32;
        functor(utf8.data(), static_cast<long long>(utf8.size()), &buffer[0], length, listener);
        EXPECT_EQ(static_cast<long long>(row.expected.size()) - (ENC_UTF_16LE == row.target ? 2 : 4), length);
        EXPECT_EQ(row.expected, buffer.substr(0, row.expected.size()));
        EXPECT_EQ(0u, listener.Count());
        // The functor keeps its converter: a second value converts the same way.
        length = 32;
        functor(utf8.data(), static_cast<long long>(utf8.size()), &buffer[0], length, listener);
        EXPECT_EQ(row.expected, buffer.substr(0, row.expected.size()));
    }
}

TEST(CharToFromWCharTest, CutsAtWholeCharactersAndMeasuresTheWholeText)
{
    std::string source;
    for (int i = 0; i < 1500; ++i)
    {
        source += (i % 3) ? "x" : "\xE2\x82\xAC"; // the euro sign every third character
    }
    for (EncodingType target : {ENC_UTF_16LE, ENC_UTF_32LE})
    {
        const long long unit = ENC_UTF_16LE == target ? 2 : 4;
        CharToFromWCharCvtFunctor functor(ENC_UTF_8, target);
        std::string buffer(24, '#');
        RecordingConversionListener listener;
        long long length = 10;
        functor(source.data(), static_cast<long long>(source.size()), &buffer[0], length, listener);
        EXPECT_EQ(1500 * unit, length);
        EXPECT_EQ("01004", Describe(listener.Last()));
        const std::string euro = ENC_UTF_16LE == target ? std::string("\xAC\x20", 2) : std::string("\xAC\x20\0\0", 4);
        EXPECT_EQ(euro, buffer.substr(0, euro.size()));
        EXPECT_EQ(std::string(static_cast<size_t>(unit), '\0'),
                  buffer.substr(static_cast<size_t>((10 / unit - 1) * unit), static_cast<size_t>(unit)));
        EXPECT_EQ(std::string(14, '#'), buffer.substr(10));

        // Without a target only the length, and no warning.
        listener.Clear();
        length = 0;
        functor(source.data(), static_cast<long long>(source.size()), nullptr, length, listener);
        EXPECT_EQ(1500 * unit, length);
        EXPECT_EQ(0u, listener.Count());

        // A capacity below one terminator writes nothing.
        buffer.assign(24, '#');
        length = unit - 1;
        functor(source.data(), static_cast<long long>(source.size()), &buffer[0], length, listener);
        EXPECT_EQ(1500 * unit, length);
        EXPECT_EQ(std::string(24, '#'), buffer);
        EXPECT_EQ("01004", Describe(listener.Last()));
    }
}

TEST(CharToFromWCharTest, RetrievalLength)
{
    EXPECT_EQ(400, CharToFromWCharCvtFunctor(ENC_UTF_8, ENC_UTF_16LE).GetRetrievalLength(102));
    EXPECT_EQ(0, CharToFromWCharCvtFunctor(ENC_UTF_8, ENC_UTF_16LE).GetRetrievalLength(1));
}

} // namespace
} // namespace Support
} // namespace Kelvra
