// Values that go into SQL values as parameters and come back through the fetch
// conversions unchanged: integers at their bounds, floating-point values bit for bit,
// decimal structures, date-time values, GUIDs, bits and the binary image of every
// fixed-size type.
#include "CToSqlTestSupport.h"

#include "support/conversions/ISqlToCConverter.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace Kelvra {
namespace Support {
namespace {

using namespace CToSqlTesting;

/// The SQL value fetched into a buffer of the C type number c; the bytes delivered.
std::string FetchAs(Column& column, int c, int precision = -1, int scale = -1)
{
    // A negative precision leaves the buffer's own metadata as it is, and the scale is then
    // ignored too. The converter is asked for only after the buffer, its length, precision and
    // scale are set, because it is chosen for this exact pair of value and buffer.
    Param buffer(c);
    std::string bytes(256, '\0');
    buffer.data.SetBuffer(&bytes[0]);
    buffer.data.GetMetadata()->SetOctetLength(bytes.size());
    if (precision >= 0)
    {
        buffer.data.GetMetadata()->SetPrecision(static_cast<std::int16_t>(precision));
        buffer.data.GetMetadata()->SetScale(static_cast<std::int16_t>(scale));
    }
    AutoPtr<ISqlToCConverter> converter =
        SqlConverterFactory::GetProcessWide().CreateNewSqlToCConverter(*column.value, buffer.data, nullptr);
    AutoPtr<ConversionResult> result(converter->Convert(*column.value, buffer.data));
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value. A
    // failed fetch is recorded and whatever bytes arrived are still returned.
    EXPECT_EQ("", StateOf(result.Get()));
    // Cuts the 256-byte buffer down to the length the conversion reported, so a comparison with
    // the sent bytes checks the length as well as the content.
    bytes.resize(static_cast<size_t>(buffer.data.GetConvertedLength()));
    return bytes;
}

// Copies the object representation with an explicit size, so embedded zero bytes survive and
// values that compare equal but differ in bits, such as 0.0 and -0.0, stay distinct.
template <typename T>
std::string BytesOf(const T& value)
{
    return std::string(reinterpret_cast<const char*>(&value), sizeof(T));
}

/// Sends `bytes` of C type c into a column of SQL type s and fetches it back as c.
void ExpectRoundTrip(int c, const std::string& bytes, int s, int precision = -1, int scale = -1)
{
    // Column and parameter get the same precision and scale, and the fetch gets them again, so no
    // step has cause to rescale or cut the value.
    Column column(s);
    if (precision >= 0)
    {
        column.metadata->SetPrecision(static_cast<std::int16_t>(precision));
        column.metadata->SetScale(static_cast<std::int16_t>(scale));
    }
    Param param(c);
    if (precision >= 0)
    {
        param.data.GetMetadata()->SetPrecision(static_cast<std::int16_t>(precision));
        param.data.GetMetadata()->SetScale(static_cast<std::int16_t>(scale));
    }
    param.SetBytes(bytes);
    // ASSERT leaves only this helper, before anything is fetched from a column that was not
    // filled. The caller's loop goes on with its next value.
    ASSERT_EQ("", Convert(param, column));
    EXPECT_EQ(bytes, FetchAs(column, c, precision, scale));
}

TEST(RoundTripTest, IntegersAtTheirBounds)
{
    // The width is the size in bytes of both the value sent and the value expected back, so it has
    // to match the C type.
    struct Pair
    {
        int c;
        int s;
        int width;
        bool isSigned;
    };
    const std::vector<Pair> pairs = {{5, 51, 1, true},  {6, 52, 1, false}, {10, 53, 2, true}, {11, 54, 2, false},
                                     {13, 55, 4, true}, {14, 56, 4, false}, {8, 57, 8, true}, {9, 58, 8, false}};
    for (const Pair& p : pairs)
    {
        // The third pass changes nothing in the zeroed bytes and so sends 0. For unsigned types
        // that equals the first pass.
        for (int which = 0; which < 3; ++which)
        {
            SCOPED_TRACE(std::to_string(p.c) + " #" + std::to_string(which));
            std::string bytes(static_cast<size_t>(p.width), '\0');
            if (0 == which)
            {
                // The least: 0, or only the sign bit.
                bytes.back() = p.isSigned ? '\x80' : '\0';
            }
            else if (1 == which)
            {
                // The greatest.
                bytes.assign(static_cast<size_t>(p.width), '\xFF');
                if (p.isSigned)
                {
                    // Clears the sign bit of the all-ones pattern: FF 7F is 32767, while the
                    // unsigned FF FF stays 65535.
                    bytes.back() = '\x7F';
                }
            }
            ExpectRoundTrip(p.c, bytes, p.s);
        }
    }
}

TEST(RoundTripTest, FloatingPointValuesBitForBit)
{
    // Covers both zeros, the smallest subnormal, the subnormal next to DBL_MIN, the extremes, and
    // fractions such as 0.1 that have no exact binary form. Each value goes through two SQL types.
    const std::vector<double> doubles = {-0.0,      0.0,      4.9406564584124654e-324, -2.2250738585072009e-308,
                                         DBL_MIN,   DBL_MAX,  -DBL_MAX,                0.1,
                                         1.0 / 3.0, 1e308,    -123456789.123456789};
    for (double value : doubles)
    {
        SCOPED_TRACE(value);
        ExpectRoundTrip(17, BytesOf(value), 61);
        ExpectRoundTrip(17, BytesOf(value), 60);
    }
    // 16777217 needs 25 bits and a float holds 24, so that literal is already 16777216 before it
    // is sent. The bytes compared are those of the rounded float.
    const std::vector<float> floats = {-0.0f, 1.4e-45f, FLT_MIN, FLT_MAX, -FLT_MAX, 0.1f, 16777217.0f};
    for (float value : floats)
    {
        SCOPED_TRACE(value);
        ExpectRoundTrip(16, BytesOf(value), 59);
    }
}

TEST(RoundTripTest, DecimalStructuresAtTheirPrecisionAndScale)
{
    // The fixed seed gives repeated runs of one build the same 200 cases, so a failure can be
    // reproduced.
    std::mt19937_64 random(20240229);
    for (int i = 0; i < 200; ++i)
    {
        const int precision = 1 + static_cast<int>(random() % 38);
        // The modulus is precision + 1 so that the scale can equal the precision, which leaves no
        // digits before the decimal point: precision 5 allows scales 0 to 5.
        const int scale = static_cast<int>(random() % static_cast<unsigned>(precision + 1));
        // A magnitude of at most `precision` digits.
        unsigned __int128 limit = 1;
        // Computes 10 to the power of the precision. The largest, 10^38, still fits in 128 bits,
        // whose limit is about 3.4 * 10^38.
        for (int d = 0; d < precision; ++d)
        {
            limit *= 10;
        }
        const unsigned __int128 wide = (static_cast<unsigned __int128>(random()) << 64) | random();
        unsigned __int128 magnitude = wide % limit;
        SQL_NUMERIC_STRUCT value;
        std::memset(&value, 0, sizeof(value));
        value.precision = static_cast<SQLCHAR>(precision);
        value.scale = static_cast<SQLSCHAR>(scale);
        // Sign 1 is positive and 0 negative. Zero is always made positive, so no negative zero is
        // sent. This has to come before the loop below, which shifts the magnitude down to 0.
        value.sign = (0 == magnitude || 0 == random() % 2) ? 1 : 0;
        // Stores the magnitude with its least significant byte first: 1000, or 0x3E8, becomes E8
        // 03 and then zeros.
        for (int b = 0; b < SQL_MAX_NUMERIC_LEN; ++b)
        {
            value.val[b] = static_cast<SQLCHAR>(magnitude & 0xFF);
            magnitude >>= 8;
        }
        SCOPED_TRACE(std::to_string(precision) + "," + std::to_string(scale));
        ExpectRoundTrip(4, BytesOf(value), 49, precision, scale);
    }
}

TEST(RoundTripTest, DatesTimesTimestampsGuidsAndBits)
{
    const SQL_DATE_STRUCT dates[] = {{1, 1, 1}, {2024, 2, 29}, {9999, 12, 31}};
    for (const SQL_DATE_STRUCT& date : dates)
    {
        ExpectRoundTrip(18, BytesOf(date), 62);
    }
    const SQL_TIME_STRUCT times[] = {{0, 0, 0}, {23, 59, 59}};
    for (const SQL_TIME_STRUCT& time : times)
    {
        // Precision 0 is not the same as leaving it out: it is set explicitly on both sides, while
        // the default of -1 would leave the metadata alone.
        ExpectRoundTrip(19, BytesOf(time), 63, 0, 0);
    }
    for (int precision : {0, 3, 6, 9})
    {
        // The fraction counts billionths of a second. Digits beyond the precision are divided away
        // and replaced by zeros: at precision 3, 123456789 becomes 123 and then 123000000. At 9
        // neither loop runs.
        unsigned fraction = 123456789;
        for (int d = precision; d < 9; ++d)
        {
            fraction = fraction / 10 * 1;
        }
        for (int d = precision; d < 9; ++d)
        {
            fraction *= 10;
        }
        const SQL_TIMESTAMP_STRUCT stamp = {2024, 12, 31, 23, 59, 58, fraction};
        SCOPED_TRACE(precision);
        ExpectRoundTrip(20, BytesOf(stamp), 64, precision, 0);
    }
    // The bytes within each field differ, so a field stored in the wrong byte order would show.
    const SQLGUID guid = {0xDEADBEEF, 0x0123, 0xFEDC, {0, 1, 2, 3, 4, 5, 6, 0xFF}};
    ExpectRoundTrip(34, BytesOf(guid), 78);
    // The count constructor is needed here, because a string built from the literal "\0" would be
    // empty instead of holding one zero byte.
    ExpectRoundTrip(1, std::string(1, '\0'), 45);
    ExpectRoundTrip(1, std::string(1, '\1'), 45);
}

// Text fills a first column, its binary image fills a second column of the same type, and the two
// must then agree both in stored bytes and in the image fetched again.
TEST(RoundTripTest, TheBinaryImageOfEveryFixedTypeComesBackByteForByte)
{
    struct Sample
    {
        int s;
        const char* text;
    };
    const std::vector<Sample> samples = {
        {45, "1"},          {49, "-123.456"},  {50, "0.5"},        {51, "-128"},       {52, "255"},
        {53, "-32768"},     {54, "65535"},     {55, "-2147483648"}, {56, "4294967295"}, {57, "-9"},
        {58, "18446744073709551615"}, {59, "-1.5"}, {60, "1e300"}, {61, "-0.25"},
        {62, "2024-02-29"}, {63, "23:59:59"},  {64, "2024-02-29 23:59:59.999999"}, {65, "-99"},
        {66, "1 23"},       {67, "-1 23:59"},  {68, "1 23:59:59.5"}, {69, "99"},       {70, "-99:59"},
        {71, "99:59:59.25"}, {72, "-99"},      {73, "99:59.999999"}, {74, "99"},       {75, "-99.5"},
        {76, "99"},         {77, "-99-11"},    {78, "FFFFFFFF-0000-ABCD-1234-0123456789AB"}};
    // Guards the table against a sample being dropped: type 45 plus the 30 types from 49 to 78.
    ASSERT_EQ(31u, samples.size());
    for (const Sample& sample : samples)
    {
        SCOPED_TRACE(sample.s);
        Column original(sample.s);
        // Both columns get the same precision and scale, so the image means the same in each. The
        // sample -123.456 uses exactly these 6 digits with 3 after the point.
        original.metadata->SetPrecision(6);
        original.metadata->SetScale(3);
        Param text(0);
        text.SetBytes(sample.text);
        // Unlike the ASSERT inside ExpectRoundTrip, this one ends the whole test, so later samples
        // are not tried after a failure.
        ASSERT_EQ("", Convert(text, original));
        const std::string image = FetchAs(original, 3);
        Column copy(sample.s);
        copy.metadata->SetPrecision(6);
        copy.metadata->SetScale(3);
        Param binary(3);
        binary.SetBytes(image);
        ASSERT_EQ("", Convert(binary, copy));
        EXPECT_EQ(original.Bytes(), copy.Bytes());
        EXPECT_EQ(image, FetchAs(copy, 3));
    }
}

} // namespace
} // namespace Support
} // namespace Kelvra
