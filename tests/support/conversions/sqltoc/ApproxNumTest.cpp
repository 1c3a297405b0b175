/*
 * Checks how REAL and DOUBLE values become text, integers, bits, other floating-point types,
 * decimal structures and intervals. Most tests walk a table or a run of values, call one
 * conversion, and compare the stored value, the reported length and the outcome that a
 * RecordingConversionListener caught. Outcomes read as a state, a slash and a digit: after 01S07,
 * 0 means the stored result lies above the source value and 1 below it. After 22003 or 22015, 0
 * means too large and 1 too small, while 22003/2 stands for NaN or for text that does not fit.
 * Targets are often filled with a known pattern first, so that a refused value can be shown to
 * leave them untouched.
 */
#include "RecordingConversionListener.h"

#include "support/conversions/sqltoc/ApproxNumTypesConversion.h"
#include "support/numbers/NumberConverter.h"
#include "support/numbers/modp_numtoa.h"
#include "testlib/SkipUnlessStrict.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <limits>
#include <string>

namespace Kelvra {
namespace Support {
namespace {

using namespace ApproxNumTypesConversion;

// Builds the string from the reported length rather than up to a terminator, so a wrong length
// shows up as a mismatch.
std::string Text(double value, int precision)
{
    ApproxText text;
    FormatApproximate(value, precision, text);
    return std::string(text.text, static_cast<size_t>(text.length));
}

TEST(ApproxNumTest, DisplayText)
{
    const double inf = std::numeric_limits<double>::infinity();
    // The rows pin down where plain digits give way to an exponent, which has at least three
    // digits: 1e-15 is written out, 1e-16 is not. Precision 7 suits widened floats: a third as a
    // float would show as 0.333333343267441 at 15 digits. Whole numbers may exceed the precision,
    // as 12345678 does at 7, and negative zero loses its sign.
    const struct
    {
        double value;
        int precision;
        const char* text;
    } rows[] = {
        {0.1, 15, "0.1"},
        {-123.456, 15, "-123.456"},
        {100.0, 15, "100"},
        {2147483648.0, 15, "2147483648"},
        {1.5e10, 15, "15000000000"},
        {1e20, 15, "1e+020"},
        {1e-16, 15, "1e-016"},
        {1e-15, 15, "0.000000000000001"},
        {1.0 / 3, 15, "0.333333333333333"},
        {static_cast<double>(1.0f / 3), 7, "0.3333333"},
        {static_cast<double>(3.14159274f), 7, "3.141593"},
        {12345678.0, 7, "12345678"},
        {3e9, 7, "3e+009"},
        {static_cast<double>(0.1f), 7, "0.1"},
        {-0.0, 15, "0"},
        {0.0, 15, "0"},
        {-2.5e-16, 15, "-2.5e-016"},
        {1.7976931348623157e308, 15, "1.79769313486232e+308"},
        {std::nan(""), 15, "NaN"},
        {inf, 15, "INFINITY"},
        {-inf, 15, "-INFINITY"},
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ(row.text, Text(row.value, row.precision));
    }
}

TEST(ApproxNumTest, DisplayTextIgnoresTheProcessLocale)
{
    // A locale with a decimal comma, compiled into a temporary folder, must not reach
    // the text: numbers are always written as in the C locale.
    char folder[] = "/tmp/sqltoc-locale-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(folder));
    const std::string command =
        std::string("localedef -i de_DE -f UTF-8 ") + folder + "/de_DE.UTF-8 >/dev/null 2>&1";
    if (0 != std::system(command.c_str()))
    {
        KELVRA_SKIP_UNLESS_STRICT("localedef cannot build a German locale here (the locales package is missing)");
    }
    // LOCPATH has to be set before setlocale, which looks there for the compiled locale.
    setenv("LOCPATH", folder, 1);
    ASSERT_NE(nullptr, std::setlocale(LC_NUMERIC, "de_DE.UTF-8"));
    // Proves that the decimal comma is in force. Without this check the expectations below could
    // pass under a locale that uses a point anyway.
    char probe[16];
    std::snprintf(probe, sizeof(probe), "%.1f", 2.5);
    EXPECT_STREQ("2,5", probe) << "the locale should use a decimal comma";
    EXPECT_EQ("1.5e+020", Text(1.5e20, 15));
    EXPECT_EQ("2.5", Text(2.5, 15));
    EXPECT_EQ("1.25e-008", Text(1.25e-8, 7));
    // The number writers underneath: the printf-form fallbacks and the
    // round-trip literals.
    char written[32];
    // These writers keep the two-digit exponent of printf, 1.5e+20, where the display text above
    // has 1.5e+020.
    modp_dtoa3(1.5e20, written, 15);
    EXPECT_STREQ("1.5e+20", written);
    modp_dtoa(2.5e-30, written, 6);
    EXPECT_STREQ("2.500000e-30", written);
    // Round-trip text has 17 significant digits for a double and 9 for a float, enough to read
    // back the same bits, so the digits that the display text rounds away appear here.
    EXPECT_EQ("0.10000000000000001", NumberConverter::ConvertDouble64ToRoundTripString(0.1));
    EXPECT_EQ("0.100000001", NumberConverter::ConvertDouble32ToRoundTripString(0.1f));
    // The locale and the environment belong to the whole process, so both are put back before
    // later tests run.
    std::setlocale(LC_NUMERIC, "C");
    unsetenv("LOCPATH");
    std::system((std::string("rm -rf ") + folder).c_str());
}

// The capacity counts the terminator, while the length is that of the whole text without it, even
// when the text is cut or refused.
struct CharRow
{
    double value;
    long long capacity;
    const char* written; // nullptr: nothing written
    long long length;
    const char* outcome;
};

TEST(ApproxNumTest, NarrowDelivery)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Fraction digits may be cut, whole digits may not: 123.456 in 6 characters leaves room for 5
    // and gives "123.4", but in 3 it is refused. In exponent form a point with no digit after it
    // is dropped as well: -1.25e-20 in 9 leaves room for 8 and gives "-1e-020". NaN and the
    // infinities are delivered whole or not at all.
    const CharRow rows[] = {
        {123.456, 8, "123.456", 7, ""},
        {123.456, 6, "123.4", 7, "01S07/1"},
        {123.456, 4, "123", 7, "01S07/1"},
        {123.456, 3, nullptr, 7, "22003/2"},
        {-123.456, 6, "-123.", 8, "01S07/0"},
        // An exponent is never cut: mantissa digits may go, the exponent stays whole.
        {1e20, 4, nullptr, 6, "22003/2"},
        {1e20, 7, "1e+020", 6, ""},
        {1.25e20, 7, "1e+020", 9, "01S07/1"},
        {1.25e20, 8, "1e+020", 9, "01S07/1"},
        {-1.25e-20, 10, "-1.2e-020", 10, "01S07/0"},
        {-1.25e-20, 9, "-1e-020", 10, "01S07/0"},
        {-1.25e-20, 7, nullptr, 10, "22003/2"},
        {1e20, 0, nullptr, 6, "22003/2"},
        {std::nan(""), 3, nullptr, 3, "22003/2"},
        {std::nan(""), 4, "NaN", 3, ""},
        {-inf, 10, "-INFINITY", 9, ""},
        {-inf, 9, nullptr, 9, "22003/2"},
    };
    for (const CharRow& row : rows)
    {
        // Four extra bytes past the stated capacity act as a guard that no conversion may touch.
        std::string buffer(static_cast<size_t>(row.capacity) + 4, '#');
        RecordingConversionListener listener;
        // The length works both ways: it goes in as the capacity and comes out as the length of
        // the whole text.
        long long length = row.capacity;
        ConvertToChar<double>(&row.value, 8, &buffer[0], length, listener);
        SCOPED_TRACE(std::to_string(row.value) + " cap " + std::to_string(row.capacity));
        EXPECT_EQ(row.length, length);
        EXPECT_EQ(row.outcome, Describe(listener.Last()));
        // At most one report per conversion, so Last() cannot hide an earlier one.
        EXPECT_GE(1u, listener.Count());
        if (nullptr == row.written)
        {
            // A refused value leaves the buffer entirely alone; not even a terminator is written.
            EXPECT_EQ(std::string(buffer.size(), '#'), buffer);
        }
        else
        {
            EXPECT_STREQ(row.written, buffer.c_str());
            EXPECT_EQ(std::string(4, '#'), buffer.substr(static_cast<size_t>(row.capacity)));
        }
    }
    RecordingConversionListener listener;
    // With no target the call only measures: it gives the full length and reports nothing, whereas
    // a real buffer of capacity 0 is refused in the table above.
    long long length = 0;
    const double value = 123.456;
    ConvertToChar<double>(&value, 8, nullptr, length, listener);
    EXPECT_EQ(7, length);
    EXPECT_EQ(0u, listener.Count());
    // A float is written with 7 digits. With the 15 used for a double, 0.1f would read
    // 0.100000001490116.
    const float real = 0.1f;
    char buffer[16];
    length = sizeof(buffer);
    ConvertToChar<float>(&real, 4, buffer, length, listener);
    EXPECT_STREQ("0.1", buffer);
}

TEST(ApproxNumTest, WideDeliveryInBothWidths)
{
    // Capacities are in bytes, and only whole code units count: 15 bytes of UTF-32 hold 3 units,
    // so two characters and a terminator, too few for the "123" of 123.456. With 20 bytes there
    // are 5 units, enough for "123." and the terminator.
    const struct
    {
        double value;
        EncodingType encoding;
        long long capacity;
        const char* written;
        long long characters; // of the whole text, which the length reports in bytes
        const char* outcome;
    } rows[] = {
        {123.456, ENC_UTF_16LE, 16, "123.456", 7, ""},
        {123.456, ENC_UTF_16LE, 10, "123.", 7, "01S07/1"},
        {123.456, ENC_UTF_32LE, 20, "123.", 7, "01S07/1"},
        {123.456, ENC_UTF_32LE, 15, nullptr, 7, "22003/2"},
        {-1.5e300, ENC_UTF_32LE, 40, "-1.5e+300", 9, ""},
        {-1.5e300, ENC_UTF_32LE, 36, "-1e+300", 9, "01S07/0"},
        {std::nan(""), ENC_UTF_16LE, 8, "NaN", 3, ""},
        {std::nan(""), ENC_UTF_16LE, 7, nullptr, 3, "22003/2"},
        {1e20, ENC_UTF_16BE, 14, "1e+020", 6, ""},
    };
    for (const auto& row : rows)
    {
        const int unit = EncodingInfo::GetNumBytesInCodeUnit(row.encoding);
        const bool bigEndian = ENC_UTF_16BE == row.encoding;
        std::string buffer(static_cast<size_t>(row.capacity) + 4, '#');
        RecordingConversionListener listener;
        long long length = row.capacity;
        ConvertToWChar<double>(&row.value, 8, &buffer[0], length, row.encoding, listener);
        SCOPED_TRACE(std::to_string(row.value) + " cap " + std::to_string(row.capacity));
        // The length is that of the uncut text in bytes: 7 characters make 14 in UTF-16 and 28 in
        // UTF-32.
        EXPECT_EQ(row.characters * unit, length);
        EXPECT_EQ(row.outcome, Describe(listener.Last()));
        if (nullptr != row.written)
        {
            const std::string expected = WideBytes(row.written, unit, bigEndian, true);
            EXPECT_EQ(expected, buffer.substr(0, expected.size()));
        }
        // Checked for refused rows too, since nothing may be written past the capacity in either
        // case.
        EXPECT_EQ(std::string(4, '#'), buffer.substr(static_cast<size_t>(row.capacity)));
    }
}

// The target type is deduced from the variable passed in, which also keeps its old value when the
// conversion refuses. The length has to be the size of the target even then.
template <typename T, typename I>
std::string IntegerOutcome(T value, I& stored)
{
    RecordingConversionListener listener;
    long long length = 0;
    ConvertToInteger<T, I>(&value, &stored, length, listener);
    EXPECT_EQ(static_cast<long long>(sizeof(I)), length);
    return Describe(listener.Last());
}

TEST(ApproxNumTest, IntegersCompareTheWholeValueWithExactBounds)
{
    int slong = 7;
    EXPECT_EQ("01S07/0", IntegerOutcome(-2.5, slong));
    EXPECT_EQ(-2, slong);
    EXPECT_EQ("", IntegerOutcome(2147483647.0, slong));
    EXPECT_EQ(2147483647, slong);
    // Cutting the fraction first would give 2147483647, which fits. The value is refused because
    // the comparison is made before the fraction is dropped.
    EXPECT_EQ("22003/0", IntegerOutcome(2147483647.9, slong));
    EXPECT_EQ("22003/1", IntegerOutcome(-2147483648.5, slong));
    // A float cannot hold 2147483647 and rounds it up to 2147483648, so a comparison against the
    // maximum converted to float would let this value through.
    EXPECT_EQ("22003/0", IntegerOutcome(2147483648.0f, slong));
    EXPECT_EQ("22003/2", IntegerOutcome(std::nan(""), slong));
    EXPECT_EQ(2147483647, slong) << "nothing written for a refused value";

    signed char tiny = 0;
    EXPECT_EQ("22003/0", IntegerOutcome(127.5, tiny));
    EXPECT_EQ("", IntegerOutcome(-128.0, tiny));
    EXPECT_EQ(-128, tiny);

    unsigned char utiny = 9;
    // Refused although it would truncate to 0: a value below the least bound is out of range,
    // however small the difference. Negative zero equals 0 and is accepted.
    EXPECT_EQ("22003/1", IntegerOutcome(-0.5, utiny));
    EXPECT_EQ("", IntegerOutcome(-0.0, utiny));
    EXPECT_EQ(0, utiny);

    long long big = 0;
    // This is 2^63, one more than the greatest long long, and that maximum itself rounds to 2^63
    // as a double. The negative counterpart below is exactly the minimum and is accepted.
    EXPECT_EQ("22003/0", IntegerOutcome(9223372036854775808.0, big));
    EXPECT_EQ("", IntegerOutcome(-9223372036854775808.0, big));
    EXPECT_EQ(std::numeric_limits<long long>::min(), big);
    EXPECT_EQ("22003/1", IntegerOutcome(-std::numeric_limits<double>::infinity(), big));

    unsigned long long ubig = 0;
    EXPECT_EQ("22003/0", IntegerOutcome(18446744073709551616.0, ubig));
    // 2^64 - 2048 is the greatest double below 2^64, so it is the largest one an unsigned 64-bit
    // target can take.
    EXPECT_EQ("", IntegerOutcome(18446744073709549568.0, ubig));
    EXPECT_EQ(18446744073709549568ULL, ubig);

    unsigned int ulong = 0;
    EXPECT_EQ("22003/0", IntegerOutcome(4294967296.0f, ulong));
    EXPECT_EQ("01S07/1", IntegerOutcome(2.7f, ulong));
    EXPECT_EQ(2u, ulong);
}

TEST(ApproxNumTest, BitFloatAndDouble)
{
    // Values from 0 up to but not including 2 are cut to 0 or 1. Anything negative is refused,
    // even -0.1, which would otherwise be cut to 0.
    const struct
    {
        double value;
        const char* outcome;
        int stored; // -1: nothing written
    } bits[] = {
        {0.0, "", 0},      {1.0, "", 1},        {0.5, "01S07/1", 0}, {1.5, "01S07/1", 1},
        {2.0, "22003/0", -1}, {-0.1, "22003/1", -1}, {std::nan(""), "22003/2", -1},
    };
    for (const auto& row : bits)
    {
        unsigned char bit = 0x55;
        RecordingConversionListener listener;
        long long length = 0;
        ConvertToBit<double>(&row.value, &bit, length, listener);
        EXPECT_EQ(1, length);
        EXPECT_EQ(row.outcome, Describe(listener.Last())) << row.value;
        // 0x55 is neither 0 nor 1, so finding it still there proves that a refused value wrote
        // nothing.
        EXPECT_EQ(row.stored < 0 ? 0x55 : row.stored, bit) << row.value;
    }

    RecordingConversionListener listener;
    long long length = 0;
    float single = 0;
    // Just above FLT_MAX, which is about 3.4028e38.
    const double huge = 3.5e38;
    ConvertDoubleToFloat(&huge, &single, length, listener);
    EXPECT_EQ(4, length);
    EXPECT_EQ("22003/0", Describe(listener.Last()));
    // The listener is shared by these checks, so it is cleared to let the count below show that
    // NaN passes without a report.
    listener.Clear();
    const double nan = std::nan("");
    ConvertDoubleToFloat(&nan, &single, length, listener);
    EXPECT_TRUE(std::isnan(single));
    EXPECT_EQ(0u, listener.Count());
    const double negative = -3.5e38;
    // The range is checked and reported even when there is no target to store into.
    ConvertDoubleToFloat(&negative, nullptr, length, listener);
    EXPECT_EQ("22003/1", Describe(listener.Last()));

    const float real = 0.1f;
    double widened = 0;
    ConvertToWiderFloat<float, double>(&real, &widened, length);
    EXPECT_EQ(8, length);
    // Widening keeps the exact value of the float, about 0.10000000149, so the expected value is
    // the widened 0.1f and not the double 0.1.
    EXPECT_EQ(static_cast<double>(0.1f), widened);
}

TEST(ApproxNumTest, NumericStructure)
{
    RecordingConversionListener listener;
    long long length = 0;
    SQL_NUMERIC_STRUCT numeric;
    std::memset(&numeric, 0x55, sizeof(numeric));
    const double tenth = 0.1;
    // Precision 10 and scale 2: 0.1 is stored as the whole number 10, whose low byte comes first.
    // The length of 19 is three one-byte fields and 16 bytes of magnitude.
    ConvertToNumeric<double>(&tenth, &numeric, length, 10, 2, listener);
    EXPECT_EQ(19, length);
    EXPECT_EQ(10, numeric.val[0]);
    EXPECT_EQ(2, numeric.scale);
    EXPECT_EQ(1, numeric.sign);

    listener.Clear();
    const double negative = -1.25;
    // At scale 1, -1.25 becomes 12 with sign 0. The extra digit is cut towards zero, so the
    // result, -1.2, lies above the source.
    ConvertToNumeric<double>(&negative, &numeric, length, 10, 1, listener);
    EXPECT_EQ(12, numeric.val[0]);
    EXPECT_EQ(0, numeric.sign);
    EXPECT_EQ("01S07/0", Describe(listener.Last()));

    // 12345.6 has five whole digits and the precision allows 4, so it is refused in the same way
    // as NaN and infinity.
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), 12345.6})
    {
        listener.Clear();
        std::memset(&numeric, 0x55, sizeof(numeric));
        ConvertToNumeric<double>(&bad, &numeric, length, 4, 0, listener);
        EXPECT_EQ(CONV_NUMERIC_OUT_OF_RANGE, listener.Last()->GetConversionState()) << bad;
        EXPECT_EQ(0x55, numeric.precision) << "nothing written";
    }
}

TEST(ApproxNumTest, SingleFieldIntervals)
{
    // The leading precision limits whole digits, and never beyond 9: 1000000000 is refused even at
    // 18. The bound applies to the whole value, so 999999999.5 fails as well. Fractions of a
    // second count in units of the seconds precision: .75 at 6 digits is 750000, and .3456 at 2
    // digits is cut to 34.
    const struct
    {
        double value;
        SQLINTERVAL kind;
        std::uint64_t leading;
        std::int16_t seconds;
        const char* outcome;
        SQLSMALLINT sign;
        SQLUINTEGER field;
        SQLUINTEGER fraction;
    } rows[] = {
        {-3.75, SQL_IS_DAY, 2, 0, "01S07/0", 1, 3, 0},
        {-100.0, SQL_IS_DAY, 2, 0, "22015/1", 1, 0, 0},
        {100.0, SQL_IS_HOUR, 2, 0, "22015/0", 0, 0, 0},
        {999999999.0, SQL_IS_DAY, 9, 0, "", 0, 999999999, 0},
        {999999999.5, SQL_IS_DAY, 9, 0, "22015/0", 0, 0, 0},
        {1000000000.0, SQL_IS_YEAR, 18, 0, "22015/0", 0, 0, 0},
        {12.75, SQL_IS_SECOND, 2, 6, "", 0, 12, 750000},
        {12.3456, SQL_IS_SECOND, 2, 2, "01S07/1", 0, 12, 34},
        {-7.0, SQL_IS_MONTH, 2, 0, "", 1, 7, 0},
        {0.0, SQL_IS_MINUTE, 1, 0, "", 0, 0, 0},
    };
    for (const auto& row : rows)
    {
        SQL_INTERVAL_STRUCT interval;
        std::memset(&interval, 0x55, sizeof(interval));
        RecordingConversionListener listener;
        long long length = 0;
        ConvertToSingleFieldInterval<double>(&row.value, &interval, length, row.kind, row.leading, row.seconds,
                                             listener);
        SCOPED_TRACE(std::to_string(row.value));
        EXPECT_EQ(28, length);
        EXPECT_EQ(row.outcome, Describe(listener.Last()));
        // Type and sign are expected on overflowing rows as well, with the field set to 0, so an
        // interval overflow still fills in the structure.
        EXPECT_EQ(row.kind, interval.interval_type);
        EXPECT_EQ(row.sign, interval.interval_sign);
        SQLUINTEGER field = 0;
        // The value sits in a different member for each kind. Only seconds have a fraction to
        // compare.
        switch (row.kind)
        {
        case SQL_IS_YEAR:
            field = interval.intval.year_month.year;
            break;
        case SQL_IS_MONTH:
            field = interval.intval.year_month.month;
            break;
        case SQL_IS_DAY:
            field = interval.intval.day_second.day;
            break;
        case SQL_IS_HOUR:
            field = interval.intval.day_second.hour;
            break;
        case SQL_IS_MINUTE:
            field = interval.intval.day_second.minute;
            break;
        default:
            field = interval.intval.day_second.second;
            EXPECT_EQ(row.fraction, interval.intval.day_second.fraction);
            break;
        }
        EXPECT_EQ(row.field, field);
    }
    // NaN is out of range and writes nothing; REAL keeps its own precision.
    SQL_INTERVAL_STRUCT interval;
    std::memset(&interval, 0x55, sizeof(interval));
    RecordingConversionListener listener;
    long long length = 0;
    const double nan = std::nan("");
    ConvertToSingleFieldInterval<double>(&nan, &interval, length, SQL_IS_DAY, 9, 0, listener);
    EXPECT_EQ("22003/2", Describe(listener.Last()));
    // The pattern is not a valid interval type, so its bytes are copied into an integer instead of
    // being read through the enumeration.
    std::uint32_t rawType = 0;
    std::memcpy(&rawType, &interval.interval_type, sizeof(rawType));
    EXPECT_EQ(0x55555555u, rawType) << "nothing written";
    // 12.5 with one fractional digit gives 12 seconds and a fraction of 5 tenths.
    const float real = 12.5f;
    ConvertToSingleFieldInterval<float>(&real, &interval, length, SQL_IS_SECOND, 2, 1, listener);
    EXPECT_EQ(12u, interval.intval.day_second.second);
    EXPECT_EQ(5u, interval.intval.day_second.fraction);
}

} // namespace
} // namespace Support
} // namespace Kelvra
