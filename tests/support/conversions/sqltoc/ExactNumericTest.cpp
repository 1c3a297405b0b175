/*
 * Checks how exact decimals are converted into C buffers: narrow and wide text, bits, integers,
 * floats, the numeric structure and single-field intervals. Most tests walk a table, build a
 * TDWExactNumericType from text, convert it into a prefilled buffer, and compare the bytes, the
 * reported length and the result posted to a RecordingConversionListener. Results are compared as
 * an SQLSTATE, some with a suffix after a slash; for integers, 22003/0 is a value too large and
 * 22003/1 one too small. Narrow text also depends on two static switches, which is why the tests
 * share a fixture that resets them.
 */
#include "RecordingConversionListener.h"

#include "support/conversions/ConversionUtilities.h"
#include "support/conversions/sqltoc/NumericTypesConversion.h"
#include "support/text/EncodingInfo.h"
#include "support/types/TDWExactNumericType.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace Kelvra {
namespace Support {
namespace {

using namespace NumericTypesConversion;

// Sets the two text switches for one test and restores the defaults afterwards.
class ExactNumericTest : public ::testing::Test
{
protected:
    // Both switches are static members, so a value left behind would carry over into whichever
    // test runs next in the same process.
    void TearDown() override { Switches(false, true); }

    static void Switches(bool keepLeadingZero, bool truncateZeros)
    {
        ConversionUtilities::s_keepNumstringLeadingZero = keepLeadingZero;
        ConversionUtilities::s_numstringTruncateZero = truncateZeros;
    }
};

struct TextRow
{
    const char* value;
    bool keepLeadingZero;
    bool truncateZeros;
    // Bytes offered, terminator included: "123.45" has six characters and needs 7.
    long long capacity;
    const char* written; // nullptr: nothing written
    // After a full or cut write this is the length of the whole text without its terminator, so a
    // caller can size a second attempt. After a refusal it is the capacity passed in, unchanged.
    long long length;
    // The SQLSTATE expected: 01004 for text that was cut, 22003 for a number whose integer part
    // does not fit.
    const char* outcome;
};

// With "123.45" and 6 bytes, five characters fit beside the terminator, giving "123.4". With 5
// bytes the four characters would be "123.", so the point goes too and "123" remains. With 3 bytes
// even the integer part has no room, and since "12" would be another number, the conversion is
// refused.
TEST_F(ExactNumericTest, NarrowTextFollowsTheSwitchesAndCutsOnlyTheFraction)
{
    // Zero has its own fallback. "0.000" without a leading zero is ".000", length 4, and 3 bytes
    // hold ".0". In 2 bytes only a bare point would fit, so "0" is written instead and the length
    // becomes 5, that of "0.000". The nonzero "0.05" in 2 bytes gets no such fallback, because "0"
    // would hide its digits.
    const TextRow rows[] = {
        {"123.45", false, true, 7, "123.45", 6, ""},
        {"123.45", false, true, 6, "123.4", 6, "01004"},
        {"123.45", false, true, 5, "123", 6, "01004"},
        {"123.45", false, true, 4, "123", 6, "01004"},
        {"123.45", false, true, 3, nullptr, 3, "22003/2"},
        {"-0.5", false, true, 10, "-.5", 3, ""},
        {"-0.5", true, true, 10, "-0.5", 4, ""},
        {"1.50", false, true, 10, "1.5", 3, ""},
        {"1.50", false, false, 10, "1.50", 4, ""},
        {"2.00", false, true, 10, "2", 1, ""},
        {"2.00", false, false, 10, "2.00", 4, ""},
        {"0.500", true, false, 10, "0.500", 5, ""},
        {"0.05", false, true, 10, ".05", 3, ""},
        {"0.00", false, true, 10, "0", 1, ""},
        {"0.00", false, false, 10, ".00", 3, ""},
        {"0.00", true, false, 10, "0.00", 4, ""},
        {"0", false, false, 10, "0", 1, ""},
        {"0.000", false, false, 3, ".0", 4, "01004"},
        {"0.000", false, false, 2, "0", 5, "01004"},
        {"0.000", false, false, 1, nullptr, 1, "22003/2"},
        {"12e2", false, true, 5, "1200", 4, ""},
        {"12e2", false, true, 4, nullptr, 4, "22003/2"},
        {"-7e3", false, true, 6, "-7000", 5, ""},
        // A cut keeps a digit: a bare point or a lone sign is refused.
        {"0.05", false, true, 2, nullptr, 2, "22003/2"},
        {"-0.5", false, true, 3, nullptr, 3, "22003/2"},
        {"-0.5", true, true, 3, "-0", 4, "01004"},
        {"12345678901234567890123456789.123456789", false, true, 33, "12345678901234567890123456789.12", 39,
         "01004"},
        {"-98765432109876543210", false, true, 22, "-98765432109876543210", 21, ""},
    };
    for (const TextRow& row : rows)
    {
        Switches(row.keepLeadingZero, row.truncateZeros);
        const TDWExactNumericType value(row.value, false);
        // Four extra '#' bytes lie behind the capacity that the conversion is told about, so a
        // write past the end shows up in the check below.
        std::string buffer(static_cast<size_t>(row.capacity) + 4, '#');
        RecordingConversionListener listener;
        // The length goes in as the capacity and comes back as the text length, so it has to be
        // set again for each row.
        long long length = row.capacity;
        ConvertExactNumericToChar(&value, 0, &buffer[0], length, listener, true);
        SCOPED_TRACE(std::string(row.value) + " cap " + std::to_string(row.capacity) + " lead " +
                     std::to_string(row.keepLeadingZero) + " trunc " + std::to_string(row.truncateZeros));
        EXPECT_EQ(row.length, length);
        EXPECT_EQ(row.outcome, Describe(listener.Last()));
        EXPECT_GE(1u, listener.Count());
        if (nullptr == row.written)
        {
            // A refusal must leave the whole buffer as it was, without even a terminator at the
            // front.
            EXPECT_EQ(std::string(buffer.size(), '#'), buffer);
        }
        else
        {
            EXPECT_STREQ(row.written, buffer.c_str());
            EXPECT_EQ(std::string(4, '#'), buffer.substr(static_cast<size_t>(row.capacity)));
        }
    }
}

// Without a terminator, all of the capacity is open to characters. Three bytes take "123" exactly;
// four would end in "123.", so the point is dropped and the fourth byte keeps its '#'. Both report
// the full length 6 and a cut.
TEST_F(ExactNumericTest, UnterminatedTextAndLengthOnly)
{
    const TDWExactNumericType value("123.45", false);
    for (long long capacity : {3, 4})
    {
        char buffer[8] = "#######";
        RecordingConversionListener listener;
        long long length = capacity;
        ConvertExactNumericToChar(&value, 0, buffer, length, listener, false);
        EXPECT_EQ(std::string("123####"), std::string(buffer, 7));
        EXPECT_EQ(6, length);
        EXPECT_EQ("01004", Describe(listener.Last()));
    }
    // With no buffer the call just measures: the incoming length, 0 here, is not treated as a
    // capacity and nothing is posted.
    RecordingConversionListener listener;
    long long length = 0;
    ConvertExactNumericToChar(&value, 0, nullptr, length, listener, true);
    EXPECT_EQ(6, length);
    const TDWExactNumericType huge("1e300", false);
    ConvertExactNumericToChar(&huge, 0, nullptr, length, listener, true);
    // 1e300 is written out in full, a 1 and 300 zeros, which makes 301 characters.
    EXPECT_EQ(301, length);
    std::string buffer(310, '#');
    // 301 digits and the terminator fill this capacity exactly.
    length = 302;
    ConvertExactNumericToChar(&huge, 0, &buffer[0], length, listener, true);
    EXPECT_EQ("1" + std::string(300, '0'), std::string(buffer.c_str()));
    // The listener is shared by the three calls above, so this covers the two measuring calls as
    // well as the full write.
    EXPECT_EQ(0u, listener.Count());
}

// Wide text is not cut at the fraction as narrow text is. "123.45" with its terminator is 7 code
// units, 14 bytes in UTF-16 and 28 in UTF-32; one byte less and the whole capacity is zeroed and
// 22003/2 posted.
TEST_F(ExactNumericTest, WideTextIsWholeOrZeroFilled)
{
    const TDWExactNumericType value("123.45", false);
    const struct
    {
        EncodingType encoding;
        long long capacity;
        bool fits;
    } rows[] = {
        {ENC_UTF_16LE, 14, true}, {ENC_UTF_16LE, 13, false}, {ENC_UTF_32LE, 28, true},
        {ENC_UTF_32LE, 27, false}, {ENC_UTF_32BE, 28, true},  {ENC_UTF_16LE, 0, false},
    };
    for (const auto& row : rows)
    {
        const int unit = EncodingInfo::GetNumBytesInCodeUnit(row.encoding);
        std::string buffer(static_cast<size_t>(row.capacity) + 4, '#');
        RecordingConversionListener listener;
        long long length = row.capacity;
        // Here the capacity is an argument of its own, and the length is purely a result.
        ConvertExactNumericToWChar(&value, &buffer[0], row.capacity, length, row.encoding, listener);
        SCOPED_TRACE(std::to_string(row.encoding) + " cap " + std::to_string(row.capacity));
        // The length counts bytes without the terminator, 12 for UTF-16 and 24 for UTF-32, and is
        // reported even when the text was refused.
        EXPECT_EQ(6 * unit, length);
        const std::string expected = row.fits ? WideBytes("123.45", unit, ENC_UTF_32BE == row.encoding, true)
                                              : std::string(static_cast<size_t>(row.capacity), '\0');
        EXPECT_EQ(expected + "####", buffer);
        EXPECT_EQ(row.fits ? "" : "22003/2", Describe(listener.Last()));
    }
}

TEST_F(ExactNumericTest, BitIntegersAndFloats)
{
    // A fraction is dropped with a warning, so 0.4 gives 0 and 1.9 gives 1. The sign is judged
    // before the cut: -0.1 is refused as too small although its integer part is 0.
    const struct
    {
        const char* value;
        const char* outcome;
        int stored; // -1: untouched
    } bits[] = {
        {"0", "", 0}, {"1", "", 1}, {"0.4", "01S07/1", 0}, {"1.9", "01S07/1", 1}, {"2", "22003/0", -1},
        {"-0.1", "22003/1", -1},
    };
    for (const auto& row : bits)
    {
        const TDWExactNumericType value(row.value, false);
        // 0x55 is neither 0 nor 1, so an untouched target can be told from a stored bit.
        unsigned char bit = 0x55;
        RecordingConversionListener listener;
        long long length = 0;
        ConvertExactNumericToBit(&value, &bit, length, listener);
        EXPECT_EQ(1, length);
        EXPECT_EQ(row.outcome, Describe(listener.Last())) << row.value;
        EXPECT_EQ(row.stored < 0 ? 0x55 : row.stored, bit) << row.value;
    }

    // The target is the caller's variable and keeps its value between calls, which lets the
    // refusal below be checked against the -3 stored before it.
    auto slong = [](const char* text, int& stored) {
        const TDWExactNumericType value(text, false);
        RecordingConversionListener listener;
        long long length = 0;
        ConvertExactNumericToInteger<int>(&value, &stored, length, listener);
        EXPECT_EQ(4, length);
        return Describe(listener.Last());
    };
    int stored = 0;
    // Cutting goes toward zero. 3.7 falls to 3 and posts suffix 1, while -3.7 rises to -3 and
    // posts suffix 0.
    EXPECT_EQ("01S07/1", slong("3.7", stored));
    EXPECT_EQ(3, stored);
    EXPECT_EQ("01S07/0", slong("-3.7", stored));
    EXPECT_EQ(-3, stored);
    EXPECT_EQ("22003/0", slong("2147483648", stored));
    EXPECT_EQ(-3, stored) << "a refused value leaves the buffer alone";

    auto stiny = [](const char* text) {
        const TDWExactNumericType value(text, false);
        RecordingConversionListener listener;
        long long length = 0;
        signed char stored = 0;
        ConvertExactNumericToInteger<signed char>(&value, &stored, length, listener);
        return Describe(listener.Last()) + "=" + std::to_string(stored);
    };
    EXPECT_EQ("=127", stiny("127"));
    EXPECT_EQ("22003/0=0", stiny("128"));
    EXPECT_EQ("=-128", stiny("-128"));
    EXPECT_EQ("22003/1=0", stiny("-129"));

    auto utiny = [](const char* text) {
        const TDWExactNumericType value(text, false);
        RecordingConversionListener listener;
        long long length = 0;
        // The 9 tells a refusal from a stored zero: -1 leaves 9 behind, whereas -0.5 is cut to 0,
        // which fits an unsigned target, and is stored with a warning. The bit conversion refuses
        // such a value.
        unsigned char stored = 9;
        ConvertExactNumericToInteger<unsigned char>(&value, &stored, length, listener);
        return Describe(listener.Last()) + "=" + std::to_string(stored);
    };
    EXPECT_EQ("22003/1=9", utiny("-1"));
    EXPECT_EQ("01S07/0=0", utiny("-0.5"));

    auto ubig = [](const char* text) {
        const TDWExactNumericType value(text, false);
        RecordingConversionListener listener;
        long long length = 0;
        unsigned long long stored = 0;
        // The first call has no target and must get through without one; the second stores the
        // value that is compared.
        ConvertExactNumericToInteger<unsigned long long>(&value, nullptr, length, listener);
        ConvertExactNumericToInteger<unsigned long long>(&value, &stored, length, listener);
        return Describe(listener.Last()) + "=" + std::to_string(stored);
    };
    EXPECT_EQ("=18446744073709551615", ubig("18446744073709551615"));
    EXPECT_EQ("22003/0=0", ubig("18446744073709551616"));

    RecordingConversionListener listener;
    long long length = 0;
    // Floats differ from integers on overflow: 1e39 exceeds the float range, and the target is set
    // to 0 rather than left at 5.
    float single = 5;
    const TDWExactNumericType huge("1e39", false);
    ConvertExactNumericToFloat<float>(&huge, &single, length, listener);
    EXPECT_EQ(4, length);
    EXPECT_EQ(0.0f, single);
    EXPECT_EQ("22003/0", Describe(listener.Last()));
    double number = 0;
    const TDWExactNumericType half("-0.5", false);
    // The overflow above is still recorded, so it is cleared before the count is expected to be
    // zero.
    listener.Clear();
    ConvertExactNumericToFloat<double>(&half, &number, length, listener);
    EXPECT_EQ(8, length);
    EXPECT_EQ(-0.5, number);
    EXPECT_EQ(0u, listener.Count());
}

// The value is scaled by ten to the power of the scale and cut to an integer: 1.25 at scale 1
// becomes 12.5 and is stored as 12. 123 at scale 2 becomes 12300, which is 0x300C, so the lowest
// byte is 0x0C. At scale -2, 1200 is stored as 12 but still needs precision 4; precision 3 is
// refused.
TEST_F(ExactNumericTest, NumericStructureTruncatesAndRefuses)
{
    const struct
    {
        const char* value;
        std::int16_t precision;
        std::int16_t scale;
        const char* outcome;
        int firstByte; // -1: untouched
        // 1 for positive and 0 for negative, as ODBC defines it. This and the scale are not
        // compared in refused rows.
        int sign;
        int scaleOut;
    } rows[] = {
        {"1.25", 10, 1, "01S07/1", 12, 1, 1},     {"-1.25", 10, 1, "01S07/0", 12, 0, 1},
        {"12345.6", 4, 0, "22003/0", -1, 0, 0},   {"-12345.6", 4, 0, "22003/1", -1, 0, 0},
        {"123", 38, 2, "", 0x0C, 1, 2},            {"5", -3, 0, "22003/0", -1, 0, 0},
        {"1200", 4, -2, "", 12, 1, -2}, {"1200", 3, -2, "22003/0", -1, 0, 0},
    };
    for (const auto& row : rows)
    {
        const TDWExactNumericType value(row.value, false);
        SQL_NUMERIC_STRUCT numeric;
        std::memset(&numeric, 0x55, sizeof(numeric));
        RecordingConversionListener listener;
        long long length = 0;
        ConvertExactNumericToNumeric(&value, &numeric, length, row.precision, row.scale, listener);
        SCOPED_TRACE(row.value);
        // One byte each for precision, scale and sign plus the 16 bytes of the magnitude.
        EXPECT_EQ(19, length);
        EXPECT_EQ(row.outcome, Describe(listener.Last()));
        if (row.firstByte < 0)
        {
            EXPECT_EQ(0x55, numeric.val[0]);
            EXPECT_EQ(0x55, numeric.precision);
            continue;
        }
        EXPECT_EQ(row.firstByte, numeric.val[0]);
        EXPECT_EQ(row.sign, numeric.sign);
        EXPECT_EQ(row.scaleOut, numeric.scale);
        EXPECT_EQ(row.precision, numeric.precision);
    }
}

TEST_F(ExactNumericTest, SingleFieldIntervals)
{
    RecordingConversionListener listener;
    long long length = 0;
    SQL_INTERVAL_STRUCT interval;

    const TDWExactNumericType hundred("100", false);
    // 100 has three digits and the leading precision allows two. The structure was not
    // initialised, so the zero day checked below has to come from the call itself.
    ConvertExactNumToSingleFieldInterval(&hundred, &interval, length, SQL_IS_DAY, 2, listener);
    EXPECT_EQ(28, length);
    EXPECT_EQ("22015/0", Describe(listener.Last()));
    EXPECT_EQ(0u, interval.intval.day_second.day);

    listener.Clear();
    // The fraction is cut before the digits are counted. Rounding would give 100, which no longer
    // fits two digits.
    const TDWExactNumericType almost("99.9", false);
    ConvertExactNumToSingleFieldInterval(&almost, &interval, length, SQL_IS_DAY, 2, listener);
    EXPECT_EQ(SQL_IS_DAY, interval.interval_type);
    EXPECT_EQ(99u, interval.intval.day_second.day);
    EXPECT_EQ("01S07/1", Describe(listener.Last()));

    listener.Clear();
    const TDWExactNumericType minusFive("-5", false);
    ConvertExactNumToSingleFieldInterval(&minusFive, &interval, length, SQL_IS_YEAR, 2, listener);
    // The sign is kept apart, with 1 for negative, and the field holds the magnitude 5.
    EXPECT_EQ(1, interval.interval_sign);
    EXPECT_EQ(5u, interval.intval.year_month.year);
    EXPECT_EQ(0u, listener.Count());

    // 1000000000 would fit both 32 bits and 18 digits, yet it is refused, so neither of those is
    // the limit that applies here.
    const TDWExactNumericType tooBig("1000000000", false);
    ConvertExactNumToSingleFieldInterval(&tooBig, &interval, length, SQL_IS_MONTH, 18, listener);
    EXPECT_EQ("22015/0", Describe(listener.Last()));
    // The listener is not cleared here; the suffix 1 for a negative value shows that the last
    // result is the new one.
    const TDWExactNumericType beyond32("-99999999999", false);
    ConvertExactNumToSingleFieldInterval(&beyond32, &interval, length, SQL_IS_HOUR, 18, listener);
    EXPECT_EQ("22015/1", Describe(listener.Last()));

    // The fraction counts units of the given precision: .34567 at precision 3 is 345 with 67 lost,
    // and at precision 6 it is 345670. A precision of 42 acts like 9, so .5 becomes 500000000. A
    // cut posts suffix 1 even for -12.56, unlike the integer conversion of -3.7.
    const struct
    {
        const char* value;
        std::int16_t precision;
        SQLSMALLINT sign;
        SQLUINTEGER second;
        SQLUINTEGER fraction;
        const char* outcome;
    } seconds[] = {
        {"12.34567", 3, 0, 12, 345, "01S07/1"}, {"12.34567", 6, 0, 12, 345670, ""},
        {"-12.5", 1, 1, 12, 5, ""},             {"-12.56", 1, 1, 12, 5, "01S07/1"},
        {"7", 6, 0, 7, 0, ""},                  {"1.5", 42, 0, 1, 500000000, ""},
    };
    for (const auto& row : seconds)
    {
        const TDWExactNumericType value(row.value, false);
        listener.Clear();
        ConvertExactNumToSingleFieldInterval<SQL_IS_SECOND>(&value, &interval, length, row.precision, 2, listener);
        SCOPED_TRACE(row.value);
        EXPECT_EQ(SQL_IS_SECOND, interval.interval_type);
        EXPECT_EQ(row.sign, interval.interval_sign);
        EXPECT_EQ(row.second, interval.intval.day_second.second);
        EXPECT_EQ(row.fraction, interval.intval.day_second.fraction);
        EXPECT_EQ(row.outcome, Describe(listener.Last()));
    }
}

} // namespace
} // namespace Support
} // namespace Kelvra
