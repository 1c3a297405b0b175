#include "RecordingConversionListener.h"

#include "support/conversions/sqltoc/BinaryTypesConversion.h"
#include "support/conversions/sqltoc/BitTypesConversion.h"

#include <gtest/gtest.h>

#include <string>

namespace Kelvra {
namespace Support {
namespace {

TEST(BinaryHexTest, NarrowTextKeepsWholeBytes)
{
    const unsigned char bytes[] = {0x01, 0xAB, 0xFF};
    const struct
    {
        long long sourceLength;
        long long capacity;
        const char* written; // nullptr: nothing written
        long long length;
        bool truncated;
    } rows[] = {
        {3, 7, "01ABFF", 6, false}, {3, 6, "01AB", 6, true}, {3, 1, "", 6, true},
        {0, 1, "", 0, false},       {0, 0, nullptr, 0, true}, {1, 3, "01", 2, false},
        {-2, 8, "01AB", 4, true},
    };
    for (const auto& row : rows)
    {
        std::string buffer(static_cast<size_t>(row.capacity) + 4, '#');
        RecordingConversionListener listener;
        long long length = row.capacity;
        BinaryTypesConversion::ConvertBinaryToChar(bytes, row.sourceLength, &buffer[0], row.capacity, length,
                                                   listener);
        SCOPED_TRACE(std::to_string(row.sourceLength) + " into " + std::to_string(row.capacity));
        EXPECT_EQ(row.length, length);
        EXPECT_EQ(row.truncated ? "01004" : "", Describe(listener.Last()));
        if (nullptr == row.written)
        {
            EXPECT_EQ(std::string(buffer.size(), '#'), buffer);
        }
        else
        {
            EXPECT_STREQ(row.written, buffer.c_str());
            EXPECT_EQ(std::string(4, '#'), buffer.substr(static_cast<size_t>(row.capacity)));
        }
    }
    RecordingConversionListener listener;
    long long length = 0;
    BinaryTypesConversion::ConvertBinaryToChar(bytes, 3, nullptr, 2, length, listener);
    EXPECT_EQ(6, length);
    EXPECT_EQ(0u, listener.Count());
}

TEST(BinaryHexTest, WideTextInBothWidths)
{
    const unsigned char bytes[] = {0x01, 0xAB, 0xFF};
    const struct
    {
        EncodingType encoding;
        long long capacity;
        const char* written; // nullptr: the whole capacity cleared
        bool truncated;
    } rows[] = {
        {ENC_UTF_16LE, 14, "01ABFF", false}, {ENC_UTF_16LE, 12, "01AB", true}, {ENC_UTF_16LE, 1, nullptr, true},
        {ENC_UTF_16LE, 0, nullptr, true},    {ENC_UTF_32LE, 28, "01ABFF", false}, {ENC_UTF_32LE, 27, "01AB", true},
        {ENC_UTF_32BE, 28, "01ABFF", false}, {ENC_UTF_32LE, 11, "", true},
    };
    for (const auto& row : rows)
    {
        const int unit = EncodingInfo::GetNumBytesInCodeUnit(row.encoding);
        std::string buffer(static_cast<size_t>(row.capacity) + 4, '#');
        RecordingConversionListener listener;
        long long length = row.capacity;
        BinaryTypesConversion::ConvertBinaryToWChar(bytes, 3, &buffer[0], row.capacity, length, row.encoding,
                                                    listener);
        SCOPED_TRACE(std::to_string(row.encoding) + " cap " + std::to_string(row.capacity));
        EXPECT_EQ(6 * unit, length);
        EXPECT_EQ(row.truncated ? "01004" : "", Describe(listener.Last()));
        const std::string expected = nullptr == row.written
                                         ? std::string(static_cast<size_t>(row.capacity), '\0')
                                         : WideBytes(row.written, unit, ENC_UTF_32BE == row.encoding, true);
        EXPECT_EQ(expected, buffer.substr(0, expected.size()));
        EXPECT_EQ(std::string(4, '#'), buffer.substr(static_cast<size_t>(row.capacity)));
    }
}

TEST(BitTest, FixedTargetsCheckTheCapacity)
{
    const unsigned char one = 1;
    const unsigned char zero = 0;
    RecordingConversionListener listener;
    long long length = 0;
    char text[4] = "###";
    BitTypesConversion::ConvertBitToChar(&one, text, 2, length, listener);
    EXPECT_STREQ("1", text);
    EXPECT_EQ(1, length);
    EXPECT_EQ(0u, listener.Count());
    std::memcpy(text, "###", 4);
    BitTypesConversion::ConvertBitToChar(&one, text, 1, length, listener);
    EXPECT_STREQ("###", text);
    EXPECT_EQ(1, length);
    EXPECT_EQ("22003/2", Describe(listener.Last()));

    listener.Clear();
    SQL_NUMERIC_STRUCT numeric;
    std::memset(&numeric, 0x55, sizeof(numeric));
    BitTypesConversion::ConvertBitToNumeric(&one, &numeric, 19, length, listener);
    EXPECT_EQ(19, length);
    EXPECT_EQ(1, numeric.precision);
    EXPECT_EQ(0, numeric.scale);
    EXPECT_EQ(1, numeric.sign);
    EXPECT_EQ(1, numeric.val[0]);
    EXPECT_EQ(0, numeric.val[15]);
    BitTypesConversion::ConvertBitToNumeric(&one, &numeric, 18, length, listener);
    EXPECT_EQ("22003/2", Describe(listener.Last()));

    listener.Clear();
    double number = 5;
    BitTypesConversion::ConvertBitToNumber<double>(&zero, &number, 8, length, listener);
    EXPECT_EQ(0.0, number);
    EXPECT_EQ(8, length);
    BitTypesConversion::ConvertBitToNumber<double>(&one, &number, 7, length, listener);
    EXPECT_EQ(0.0, number);
    EXPECT_EQ("22003/2", Describe(listener.Last()));
    listener.Clear();
    BitTypesConversion::ConvertBitToNumber<double>(&one, nullptr, 7, length, listener);
    EXPECT_EQ("22003/2", Describe(listener.Last())) << "the capacity test runs without a buffer too";

    // Any non-zero byte is a set bit.
    const unsigned char odd = 0x40;
    long long wide = 0;
    BitTypesConversion::ConvertBitToNumber<long long>(&odd, &wide, 8, length, listener);
    EXPECT_EQ(1, wide);
}

TEST(BitTest, WideTextAndIntervals)
{
    const unsigned char one = 1;
    for (EncodingType encoding : {ENC_UTF_16LE, ENC_UTF_32LE})
    {
        const int unit = EncodingInfo::GetNumBytesInCodeUnit(encoding);
        std::string buffer(12, '#');
        RecordingConversionListener listener;
        long long length = 0;
        BitTypesConversion::ConvertBitToWChar(&one, &buffer[0], 2 * unit, length, encoding, listener);
        EXPECT_EQ(unit, length);
        EXPECT_EQ(WideBytes("1", unit, false, true), buffer.substr(0, 2 * unit));
        EXPECT_EQ(0u, listener.Count());
        buffer.assign(12, '#');
        BitTypesConversion::ConvertBitToWChar(&one, &buffer[0], 2 * unit - 1, length, encoding, listener);
        EXPECT_EQ(unit, length);
        EXPECT_EQ(std::string(2 * unit - 1, '\0') + std::string(13 - 2 * unit, '#'), buffer);
        EXPECT_EQ("22003/2", Describe(listener.Last()));
    }

    SQL_INTERVAL_STRUCT interval;
    RecordingConversionListener listener;
    long long length = 0;
    BitTypesConversion::ConvertBitToSingleFieldInterval(&one, &interval, length, SQL_IS_HOUR, 2, listener);
    EXPECT_EQ(28, length);
    EXPECT_EQ(SQL_IS_HOUR, interval.interval_type);
    EXPECT_EQ(0, interval.interval_sign);
    EXPECT_EQ(1u, interval.intval.day_second.hour);
    EXPECT_EQ(0u, listener.Count());
    BitTypesConversion::ConvertBitToSingleFieldInterval(&one, &interval, length, SQL_IS_HOUR, 0, listener);
    EXPECT_EQ("22015/0", Describe(listener.Last()));
    EXPECT_EQ(0u, interval.intval.day_second.hour);
}

} // namespace
} // namespace Support
} // namespace Kelvra
