#include "RecordingConversionListener.h"

#include "support/conversions/sqltoc/CharToCharIdentEncCvtFunctor.h"
#include "support/conversions/sqltoc/VariableTypesConversion.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace Kelvra {
namespace Support {
namespace {

struct CharCopyCase
{
    int width;
    long long capacity;
    long long sourceBytes;
    long long copiedBytes; // -1: nothing written, not even a terminator
    bool truncated;
};

template <int W>
void RunCharCopy(const CharCopyCase& c)
{
    std::string source;
    for (long long i = 0; i < c.sourceBytes; ++i)
    {
        source.push_back(static_cast<char>('a' + i % 26));
    }
    // Guard bytes around the buffer catch a write outside the capacity.
    std::string buffer(static_cast<size_t>(c.capacity) + 8, '#');
    CharToCharIdentEncCvtFunctor<W> functor(c.capacity);
    RecordingConversionListener listener;
    long long length = c.capacity;
    functor(source.data(), c.sourceBytes, &buffer[4], length, listener);
    SCOPED_TRACE("W=" + std::to_string(W) + " cap=" + std::to_string(c.capacity) + " n=" +
                 std::to_string(c.sourceBytes));
    EXPECT_EQ(c.sourceBytes, length);
    EXPECT_EQ(c.truncated ? 1u : 0u, listener.Count());
    EXPECT_EQ(std::string(4, '#'), buffer.substr(0, 4));
    if (c.copiedBytes < 0)
    {
        EXPECT_EQ(std::string(static_cast<size_t>(c.capacity) + 4, '#'), buffer.substr(4));
        return;
    }
    EXPECT_EQ(source.substr(0, static_cast<size_t>(c.copiedBytes)),
              buffer.substr(4, static_cast<size_t>(c.copiedBytes)));
    EXPECT_EQ(std::string(W, '\0'), buffer.substr(4 + static_cast<size_t>(c.copiedBytes), W));
    const size_t used = 4 + static_cast<size_t>(c.copiedBytes) + W;
    EXPECT_EQ(std::string(buffer.size() - used, '#'), buffer.substr(used));
}

TEST(CharCopyTest, CopiesWholeCodeUnitsAndKeepsTheTerminatorInside)
{
    const CharCopyCase cases[] = {
        {1, 10, 9, 9, false},  {1, 10, 10, 9, true}, {1, 1, 0, 0, false},  {1, 1, 5, 0, true},
        {1, 0, 5, -1, true},   {2, 10, 8, 8, false}, {2, 9, 8, 6, true},   {2, 2, 0, 0, false},
        {2, 1, 4, -1, true},   {2, 0, 0, -1, true},  {2, 10, 7, 7, false}, {4, 7, 4, 0, true},
        {4, 8, 4, 4, false},   {4, 3, 4, -1, true},  {4, 12, 12, 8, true}, {4, 4, 0, 0, false},
    };
    for (const CharCopyCase& c : cases)
    {
        switch (c.width)
        {
        case 1:
            RunCharCopy<1>(c);
            break;
        case 2:
            RunCharCopy<2>(c);
            break;
        default:
            RunCharCopy<4>(c);
            break;
        }
    }
}

TEST(CharCopyTest, NullTargetReportsTheLengthOnly)
{
    CharToCharIdentEncCvtFunctor<2> functor(0);
    RecordingConversionListener listener;
    long long length = 0;
    functor("abcd", 4, nullptr, length, listener);
    EXPECT_EQ(4, length);
    EXPECT_EQ(0u, listener.Count());
}

TEST(CharCopyTest, RetrievalLengthLeavesRoomForTheTerminator)
{
    EXPECT_EQ(0, CharToCharIdentEncCvtFunctor<2>::GetRetrievalLength(1));
    EXPECT_EQ(8, CharToCharIdentEncCvtFunctor<2>::GetRetrievalLength(10));
    EXPECT_EQ(0, CharToCharIdentEncCvtFunctor<1>::GetRetrievalLength(0));
    EXPECT_EQ(0, CharToCharIdentEncCvtFunctor<1>::GetRetrievalLength(-5));
    EXPECT_EQ(0, CharToCharIdentEncCvtFunctor<4>::GetRetrievalLength(4));
}

TEST(BinaryCopyTest, CopiesWithoutTerminatorAndReadsNegativeLengths)
{
    struct Case
    {
        long long sourceLength;
        long long capacity;
        long long copied;
        long long length;
        bool truncated;
    };
    const long long lowest = std::numeric_limits<long long>::min();
    const Case cases[] = {
        {5, 5, 5, 5, false}, {5, 0, 0, 5, true},     {5, 3, 3, 5, true},     {-7, 10, 7, 7, true},
        {-7, 4, 4, 7, true}, {lowest, 10, 0, 0, false}, {lowest + 3, 10, 0, 0, false}, {0, 0, 0, 0, false},
    };
    const std::string source = "0123456789";
    for (const Case& c : cases)
    {
        std::string buffer(16, '#');
        RecordingConversionListener listener;
        long long length = c.capacity;
        VariableTypesConversion::ConvertSqlToCIdent(source.data(), c.sourceLength, &buffer[0], length, listener);
        SCOPED_TRACE(std::to_string(c.sourceLength) + " into " + std::to_string(c.capacity));
        EXPECT_EQ(c.length, length);
        EXPECT_EQ(c.truncated ? 1u : 0u, listener.Count());
        EXPECT_EQ(source.substr(0, static_cast<size_t>(c.copied)) + std::string(16 - c.copied, '#'), buffer);
    }
    RecordingConversionListener listener;
    long long length = 2;
    VariableTypesConversion::ConvertSqlToCIdent(source.data(), 5, nullptr, length, listener);
    EXPECT_EQ(5, length);
    EXPECT_EQ(0u, listener.Count());
}

} // namespace
} // namespace Support
} // namespace Kelvra
