/*
 * Runs PrimitiveTypesConversion on integers and compares the bytes, the reported length and the
 * listener's outcome with fixed expectations. The text buffers are filled with '#' and are four
 * bytes longer than the capacity passed in, so a write past the end shows up. Narrow text that
 * does not fit leaves digits behind and reports the capacity as its length, while wide text that
 * does not fit leaves zero bytes and reports the full length. Null targets ask for the length
 * alone.
 */
#include "RecordingConversionListener.h"

#include "support/conversions/sqltoc/PrimitiveTypesConversion.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace Kelvra {
namespace Support {
namespace {

struct NarrowResult
{
    std::string bytes; // the buffer's first `capacity` bytes
    long long length;
    std::string outcome;
};

template <typename T>
NarrowResult ToChar(T value, long long capacity)
{
    // The extra bytes also keep &buffer[0] a pointer to real storage at capacity 0, so that row
    // tests a full buffer and not a null-target length request.
    std::string buffer(static_cast<size_t>(capacity) + 4, '#');
    RecordingConversionListener listener;
    // In and out: the call reads the capacity from it and leaves the reported length in it, so the
    // checks below have to use `capacity`.
    long long length = capacity;
    PrimitiveTypesConversion::ConvertIntToChar<T>(&value, &buffer[0], length, listener);
    EXPECT_EQ(std::string(4, '#'), buffer.substr(static_cast<size_t>(capacity))) << "write past the capacity";
    return {buffer.substr(0, static_cast<size_t>(capacity)), length, Describe(listener.Last())};
}

// A row fits when sign, digits and terminator all have room: -128 needs 5 bytes. With 4 the
// expected bytes are "-821", the sign and then the digits from the least significant up. In the
// same way 12345 in 3 bytes leaves "543".
TEST(IntegerTextTest, NarrowTextFitsWholeOrIsOutOfRange)
{
    using std::string;
    const struct
    {
        NarrowResult actual;
        // The rows that fit build `bytes` with an explicit size, because a string made from a
        // plain literal would stop at the NUL and drop the terminator from the comparison.
        NarrowResult expected;
    } rows[] = {
        {ToChar<int>(0, 2), {string("0\0", 2), 1, ""}},
        {ToChar<int>(0, 1), {"0", 1, "22003/2"}},
        {ToChar<int>(-1, 1), {"-", 1, "22003/2"}},
        {ToChar<int>(-1, 3), {string("-1\0", 3), 2, ""}},
        {ToChar<signed char>(-128, 5), {string("-128\0", 5), 4, ""}},
        {ToChar<signed char>(-128, 4), {"-821", 4, "22003/2"}},
        {ToChar<long long>(std::numeric_limits<long long>::min(), 21),
         {string("-9223372036854775808\0", 21), 20, ""}},
        {ToChar<long long>(std::numeric_limits<long long>::min(), 20), {"-8085774586302733229", 20, "22003/2"}},
        {ToChar<unsigned long long>(std::numeric_limits<unsigned long long>::max(), 21),
         {string("18446744073709551615\0", 21), 20, ""}},
        {ToChar<unsigned long long>(std::numeric_limits<unsigned long long>::max(), 20),
         {"51615590737044764481", 20, "22003/2"}},
        {ToChar<int>(12345, 3), {"543", 3, "22003/2"}},
        {ToChar<int>(12345, 0), {"", 0, "22003/2"}},
        {ToChar<unsigned char>(255, 4), {string("255\0", 4), 3, ""}},
        {ToChar<unsigned short>(65535, 6), {string("65535\0", 6), 5, ""}},
        {ToChar<short>(-32768, 7), {string("-32768\0", 7), 6, ""}},
        {ToChar<unsigned int>(4294967295u, 11), {string("4294967295\0", 11), 10, ""}},
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ(row.expected.bytes, row.actual.bytes);
        EXPECT_EQ(row.expected.length, row.actual.length) << row.expected.bytes;
        EXPECT_EQ(row.expected.outcome, row.actual.outcome) << row.expected.bytes;
    }
}

// -1234567 has eight characters of one byte. 42 has two UTF-32 units of four bytes, which is eight
// again. Neither length counts a terminator.
TEST(IntegerTextTest, NullTargetReportsTheTextLengthWhateverTheCapacity)
{
    RecordingConversionListener listener;
    const long long value = -1234567;
    long long length = 0;
    PrimitiveTypesConversion::ConvertIntToChar<long long>(&value, nullptr, length, listener);
    EXPECT_EQ(8, length);
    const unsigned int wide = 42;
    PrimitiveTypesConversion::ConvertIntToWChar<unsigned int>(&wide, nullptr, 0, length, ENC_UTF_32LE, listener);
    EXPECT_EQ(8, length);
    EXPECT_EQ(0u, listener.Count());
}

TEST(IntegerTextTest, WideTextInEveryUnitWidth)
{
    struct Case
    {
        long long value;
        EncodingType encoding;
        // In bytes, terminator included: 123 in UTF-16 needs (3 + 1) * 2 = 8, so 7 fails, and the
        // smallest long long has 20 characters and needs 21 * 4 = 84 in UTF-32.
        long long capacity;
        bool fits;
    };
    const Case cases[] = {
        {123, ENC_UTF_16LE, 8, true},   {123, ENC_UTF_16LE, 7, false}, {7, ENC_UTF_32BE, 8, true},
        {-45, ENC_UTF_32LE, 16, true},  {-45, ENC_UTF_32LE, 15, false}, {-45, ENC_UTF_16BE, 8, true},
        {9, ENC_UTF_16LE, 0, false},    {std::numeric_limits<long long>::min(), ENC_UTF_32LE, 84, true},
        {0, ENC_UTF_8, 2, true},
    };
    for (const Case& c : cases)
    {
        const std::string text = std::to_string(c.value);
        const int unit = EncodingInfo::GetNumBytesInCodeUnit(c.encoding);
        const bool bigEndian = ENC_UTF_16BE == c.encoding || ENC_UTF_32BE == c.encoding;
        std::string buffer(static_cast<size_t>(c.capacity) + 4, '#');
        RecordingConversionListener listener;
        long long length = c.capacity;
        PrimitiveTypesConversion::ConvertIntToWChar<long long>(&c.value, &buffer[0], c.capacity, length, c.encoding,
                                                               listener);
        SCOPED_TRACE(text + " enc " + std::to_string(c.encoding) + " cap " + std::to_string(c.capacity));
        EXPECT_EQ(static_cast<long long>(text.size()) * unit, length);
        // Where the text does not fit, zeros must cover the whole capacity, 15 of them for -45 in
        // 15 bytes, with no partial digits.
        const std::string expected = c.fits ? WideBytes(text, unit, bigEndian, true)
                                            : std::string(static_cast<size_t>(c.capacity), '\0');
        EXPECT_EQ(expected, buffer.substr(0, expected.size()));
        EXPECT_EQ(std::string(4, '#'), buffer.substr(static_cast<size_t>(c.capacity)));
        EXPECT_EQ(c.fits ? "" : "22003/2", Describe(listener.Last()));
    }
}

// CopyInteger takes no listener, and a value outside the target's range keeps its bits: 200 reads
// as 200 - 256 = -56 in a signed char. The reported length is the size of the integer type.
TEST(IntegerTextTest, CopiesKeepTheBitPattern)
{
    const unsigned char big = 200;
    signed char target = 0;
    long long length = 0;
    PrimitiveTypesConversion::CopyInteger<unsigned char>(&big, &target, length);
    EXPECT_EQ(1, length);
    EXPECT_EQ(static_cast<signed char>(200 - 256), target);
    const long long minusOne = -1;
    long long copy = 0;
    PrimitiveTypesConversion::CopyInteger<long long>(&minusOne, &copy, length);
    EXPECT_EQ(8, length);
    EXPECT_EQ(-1, copy);
}

} // namespace
} // namespace Support
} // namespace Kelvra
