#ifndef KELVRA_TESTLIB_ZORBEL_STREAMEDRANGES_H
#define KELVRA_TESTLIB_ZORBEL_STREAMEDRANGES_H

#include "zorbel/storage/ResultFileSource.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace Kelvra {
namespace Testing {

/// 1,000 bytes of digits: the object the stores' range tests read.
inline std::string ThousandDigits()
{
    std::string text;
    for (int i = 0; i < 100; ++i)
    {
        text += "0123456789";
    }
    return text;
}

/// A streamed read of bytes offset..end of one object, as a store client
/// makes it: the bytes handed to the sink.
using StreamRangeCall =
    std::function<long long(long long offset, long long end, const zorbel::ResultFileSource::RangeSink& sink)>;

/// Streams ranges of an object holding ThousandDigits(): whole, cut by the
/// object's end, one byte, and stopped by the sink after one piece and read
/// on from the next byte; every byte arrives once, in order.
inline void ExpectStreamedRangeTable(const StreamRangeCall& stream)
{
    const std::string thousand = ThousandDigits();
    std::string text;
    const zorbel::ResultFileSource::RangeSink collect = [&text](const char* data, size_t size) {
        text.append(data, size);
        return true;
    };
    const struct
    {
        long long m_offset;
        long long m_end;
        long long m_handed;
    } cases[] = {{100, 899, 800}, {0, 999, 1000}, {999, 999, 1}, {990, 1500, 10}};
    for (const auto& c : cases)
    {
        text.clear();
        EXPECT_EQ(c.m_handed, stream(c.m_offset, c.m_end, collect)) << c.m_offset;
        EXPECT_EQ(thousand.substr(static_cast<size_t>(c.m_offset), static_cast<size_t>(c.m_handed)), text)
            << c.m_offset;
    }

    text.clear();
    bool once = true;
    const long long first = stream(100, 899, [&](const char* data, size_t size) {
        text.append(data, size);
        return !std::exchange(once, false);
    });
    ASSERT_LT(0, first);
    EXPECT_EQ(static_cast<size_t>(first), text.size());
    EXPECT_EQ(800 - first, stream(100 + first, 899, collect));
    EXPECT_EQ(thousand.substr(100, 800), text);
}

} // namespace Testing
} // namespace Kelvra

#endif
