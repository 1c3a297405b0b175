// Fixed cases of the non-character sources through the bulk converters: what each
// row writes, its length and its result, where the buffers are short, the values do
// not fit or the wide text width matters.
#include "BulkTestSupport.h"

#include "support/conversions/ConversionResult.h"
#include "support/conversions/bulk/DataLengthColumnSegment.h"
#include "support/text/kelvra_wstring.h"
#include "support/types/TDWDayHourInterval.h"
#include "support/types/TDWExactNumericType.h"
#include "support/types/TDWGuid.h"
#include "support/types/TDWSecondInterval.h"
#include "support/types/TDWTimestamp.h"
#include "testlib/RecordingBulkListener.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace Kelvra {
namespace Testing {
namespace {

using namespace Support;

std::string Exact(const char* text)
{
    // The cell holds the value object's bytes as stored, not its text; the test takes the cell's
    // length from the size of this string.
    return Bytes(TDWExactNumericType(text, true));
}

// Little-endian UTF-16 of ASCII text only, with a zero byte after each character: "0" gives 30 00.
// No terminator is added, so a case that expects one appends two zero bytes itself.
std::string Utf16(const char* text)
{
    std::string out;
    for (const char* p = text; *p != '\0'; ++p)
    {
        out += *p;
        out += '\0';
    }
    return out;
}

// Four bytes for each ASCII character, low byte first: "1" gives 31 00 00 00. The terminator, four
// zero bytes here, is again left to the case.
std::string Utf32(const char* text)
{
    std::string out;
    for (const char* p = text; *p != '\0'; ++p)
    {
        out += *p;
        out += std::string(3, '\0');
    }
    return out;
}

// Stands in FixtureCase::state for a row that posts no result; any other value there asks for
// exactly one post.
const int NONE = -1;

/// An ODBC interval structure with its fields (day-time or year-month by the kind).
std::string Interval(SQLINTERVAL kind, bool negative, SQLUINTEGER first, SQLUINTEGER second = 0,
                     SQLUINTEGER third = 0, SQLUINTEGER fourth = 0, SQLUINTEGER fraction = 0)
{
    SQL_INTERVAL_STRUCT value;
    // The test compares bytes, the padding after the sign included, so the whole structure is
    // cleared first. An expected value built here therefore asks for zeros in the padding and in
    // the fields that the kind does not use.
    std::memset(&value, 0, sizeof(value));
    value.interval_type = kind;
    value.interval_sign = negative ? SQL_TRUE : SQL_FALSE;
    // The slots go by field and not by the kind's leading field: months belong in second even for
    // SQL_IS_MONTH, where first is still the year.
    if (SQL_IS_YEAR == kind || SQL_IS_MONTH == kind || SQL_IS_YEAR_TO_MONTH == kind)
    {
        value.intval.year_month.year = first;
        value.intval.year_month.month = second;
    }
    else
    {
        // Likewise a plain seconds interval passes 0 for day, hour and minute:
        // Interval(SQL_IS_SECOND, false, 0, 0, 0, 12, 199) is 12 seconds with a fraction of 199,
        // in units of the buffer's precision.
        value.intval.day_second.day = first;
        value.intval.day_second.hour = second;
        value.intval.day_second.minute = third;
        value.intval.day_second.second = fourth;
        value.intval.day_second.fraction = fraction;
    }
    return Bytes(value);
}

// The stored form of a timestamp, used as a source. The fraction counts billionths of a second:
// 123456789 gives .123 in text when the column's precision is 3.
std::string Stamp(int year, unsigned month, unsigned day, unsigned hour, unsigned minute, unsigned second,
                  std::uint32_t fraction)
{
    TDWTimestamp stamp;
    stamp.year = static_cast<std::int16_t>(year);
    stamp.month = static_cast<std::uint16_t>(month);
    stamp.day = static_cast<std::uint16_t>(day);
    stamp.hour = static_cast<std::uint16_t>(hour);
    stamp.minute = static_cast<std::uint16_t>(minute);
    stamp.second = static_cast<std::uint16_t>(second);
    stamp.fraction = fraction;
    return Bytes(stamp);
}

// The ODBC structure that a date target holds, three 16-bit fields and so 6 bytes, whereas Stamp
// builds a source cell.
std::string Date(int year, unsigned month, unsigned day)
{
    SQL_DATE_STRUCT date = {static_cast<SQLSMALLINT>(year), static_cast<SQLUSMALLINT>(month),
                            static_cast<SQLUSMALLINT>(day)};
    return Bytes(date);
}

// Only the seconds are set; the sign and the fraction stay as the default constructor leaves them.
std::string SecondInterval(std::uint32_t seconds)
{
    TDWSecondInterval value;
    value.second = seconds;
    return Bytes(value);
}

std::string DayHourInterval(std::uint32_t days, std::uint32_t hours)
{
    TDWDayHourInterval value;
    value.day = days;
    value.hour = hours;
    return Bytes(value);
}

std::string Guid()
{
    // The same value that GUID_TEXT spells out, so the two have to change together.
    const std::uint8_t tail[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    return Bytes(TDWGuid(0x01234567u, 0x89AB, 0xCDEF, tail));
}

// The eight tail bytes are split into a group of two and a group of six. With 32 digits and 4
// hyphens the text has 36 characters and needs 37 bytes with its terminator.
const char* const GUID_TEXT = "01234567-89AB-CDEF-0123-456789ABCDEF";

// One conversion and what a row of it must leave behind. The cases fill the members in this order
// with braces, so a new member belongs at the end with a default, as cPrecision has; anywhere else
// each case would need changing.
struct FixtureCase
{
    const char* name;
    int sqlType;
    int sqlPrecision; // -1: the type's default
    int sqlScale;
    // The cell's raw bytes. A value with a zero byte must be built with an explicit length, as the
    // BIT of 0 is with std::string(1, '\0'): a plain literal would end at the zero.
    std::string source;
    int cType;
    // The buffer's size in bytes, terminator included, for text and binary targets; the fixed-size
    // targets pass 0. Timestamp text at precision 3 has 23 characters: 22 bytes keep 21 of them
    // and the terminator, while 21 bytes keep 19, as the twentieth would be a bare decimal point.
    long long octetLength;
    // Decides the wide text width of BIT and binary sources even against cEncoding: with UTF-16
    // here and UTF-32 there, a BIT of 0 comes out as 30 00 and a two-byte terminator. Exact
    // numbers go by cEncoding instead.
    EncodingType driverManagerEncoding;
    int cEncoding;        // -2: the C type's default
    // The most digits the leading field may have: with 2, 99 days are written and 100 overflow;
    // with 3, 100 days are written.
    long long leading;    // -1: the C type's default
    // A terminator that is written belongs in this string, as the bytes after it must still be
    // fill. For -12.5 into SQL_C_NUMERIC the bytes are 0x26 (precision 38), scale 0, 0 for a
    // negative sign and then 12, the fraction being cut.
    std::string written;  // the element's first bytes; the rest keep the fill
    // For cut text this is the full length without the terminator, not what was written: three
    // binary bytes into 6 bytes of text write 01AB and a terminator but report 6. A binary target
    // that is too small reports its own size: 67 for the 68-byte exact number.
    long long length;
    // A result does not mean an untouched element. 99.5 days write 99 and post a fractional
    // truncation. 100 days at leading precision 2 overflow, yet an exact source leaves 28 zero
    // bytes and an interval source writes the kind with zero fields.
    int state;            // the row's result, or NONE
    // RealSecondsJustBelowTheirText sets 3: the float nearest to 12.2 is about 12.1999998, which
    // is cut to 12.199 and not rounded to 12.200.
    int cPrecision = -1;  // the buffer's precision; -1: the C type's default
};

void PrintTo(const FixtureCase& c, std::ostream* os)
{
    *os << c.name;
}

class ValueSourceFixturesTest : public BulkFactoryTest, public ::testing::WithParamInterface<FixtureCase>
{
protected:
    // Only saves the width; the test sets it from its case. The destructor puts it back even when
    // an ASSERT has left the test early, so the next test starts from the old width.
    ValueSourceFixturesTest() : m_saved(kelvra_wstring::s_driverManagerEncoding) {}
    ~ValueSourceFixturesTest() override { kelvra_wstring::s_driverManagerEncoding = m_saved; }

    EncodingType m_saved;
};

TEST_P(ValueSourceFixturesTest, RowWritesItsValueLengthAndResult)
{
    const FixtureCase& c = GetParam();
    // Set before the converter is created, so that creation and conversion both see the case's
    // width.
    kelvra_wstring::s_driverManagerEncoding = c.driverManagerEncoding;
    AutoPtr<SqlTypeMetadata> sql = SqlMetadataFor(c.sqlType);
    // Zero is a real precision, and below a real scale, so only a negative number leaves the
    // type's default.
    if (c.sqlPrecision >= 0)
    {
        sql->SetPrecision(static_cast<std::int16_t>(c.sqlPrecision));
    }
    if (c.sqlScale >= 0)
    {
        sql->SetScale(static_cast<std::int16_t>(c.sqlScale));
    }
    AutoPtr<SqlCTypeMetadata> cMetadata = CMetadataFor(c.cType);
    cMetadata->SetOctetLength(static_cast<std::uint64_t>(c.octetLength));
    // The bound is -1 here and not 0 as in the other checks: only -2 keeps the default, and -1
    // would be passed on as an encoding value.
    if (c.cEncoding >= -1)
    {
        cMetadata->SetEncoding(static_cast<EncodingType>(c.cEncoding));
    }
    if (c.leading >= 0)
    {
        cMetadata->SetLengthOrIntervalPrecision(static_cast<std::uint64_t>(c.leading));
    }
    if (c.cPrecision >= 0)
    {
        cMetadata->SetPrecision(static_cast<std::int16_t>(c.cPrecision));
    }
    // The factory is given the metadata with the overrides above in it, so any further setter has
    // to come before this call.
    AutoPtr<ISqlToCBulkConverter> converter = Factory().Create(*sql, *cMetadata, m_warnings);
    ASSERT_FALSE(converter.IsNull());

    // The value, a NULL and the value again: the NULL row changes nothing around it.
    const DataLengthColumn cells[3] = {{c.source.data(), static_cast<long long>(c.source.size())},
                                       DataLengthColumn(),
                                       {c.source.data(), static_cast<long long>(c.source.size())}};
    // Wider than any buffer in the cases, the largest being 64 bytes, so at least 32 bytes of fill
    // follow each element and show a write past its end.
    const size_t stride = 96;
    // The fill is not 0, so a written zero, such as a terminator, can be told from a byte left
    // alone.
    std::vector<unsigned char> target(3 * stride, 0xEE);
    long long lengths[3] = {0, 0, 0};
    RecordingBulkListener listener;
    const long long capacity = GetSqlToCTargetCapacity(*cMetadata);
    // The call returns 3 even in the cases whose rows fail: a row's failure goes to the listener
    // and does not stop the rows after it. The 8 is the distance in bytes between two lengths, the
    // size of a long long.
    ASSERT_EQ(3, converter->Convert(DataLengthColumnSegment(3, cells), target.data(), capacity,
                                     static_cast<long long>(stride), lengths, 8, listener));
    // The first and the last row hold the same value and must leave the same traces. The listener
    // counts rows from 1, hence row + 1 below.
    for (size_t row : {0u, 2u})
    {
        SCOPED_TRACE("row " + std::to_string(row + 1));
        const std::string element(reinterpret_cast<const char*>(&target[row * stride]), stride);
        EXPECT_EQ(c.written, element.substr(0, c.written.size()));
        // The rest of the element is compared with the fill. When written is NOTHING, the check
        // above compares two empty strings and this one covers all 96 bytes.
        EXPECT_EQ(std::string(stride - c.written.size(), '\xEE'), element.substr(c.written.size()));
        EXPECT_EQ(c.length, lengths[row]);
        const std::vector<ConversionResult>& posts = listener.PostsOf(row + 1);
        if (NONE == c.state)
        {
            EXPECT_TRUE(posts.empty());
        }
        else
        {
            // Fatal, because posts[0] on the next line needs an element. It also catches a row
            // that posts twice.
            ASSERT_EQ(1u, posts.size());
            EXPECT_EQ(c.state, posts[0].GetConversionState());
        }
    }
    // The NULL row is marked by its length alone: it posts no result, and its element keeps the
    // fill even when the rows around it fail.
    EXPECT_EQ(CONV_NULL_DATA_LENGTH, lengths[1]);
    EXPECT_TRUE(listener.PostsOf(2).empty());
    EXPECT_EQ(std::string(stride, '\xEE'), std::string(reinterpret_cast<const char*>(&target[stride]), stride));
}

// For the cases whose element must keep the fill from its first byte to its last.
const std::string NOTHING;
// Short names for the driver manager's width in the cases; a case without wide text passes U16.
const EncodingType U16 = ENC_UTF_16LE;
const EncodingType U32 = ENC_UTF_32LE;

// Many cases stand in pairs on both sides of a limit. 1.5e-008 has 8 characters: 8 bytes cannot
// hold it with a terminator, so the fraction goes and 1e-008 is written, while 6 bytes are too few
// even for that and the row is refused. As a signed byte -128.0 fits, but 127.5 is out of range
// although its integer part would fit. Case names become test names, so each must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueSourceFixturesTest,
    ::testing::Values(
        // BIT into text needs room for the digit and its terminator.
        FixtureCase{"BitIntoCharOfOneByte", TDW_SQL_BIT, -1, -1, "\x01", TDW_SQL_C_CHAR, 1, U16, -2, -1, NOTHING, 1,
                    CONV_NUMERIC_OUT_OF_RANGE},
        FixtureCase{"BitIntoCharOfTwoBytes", TDW_SQL_BIT, -1, -1, "\x01", TDW_SQL_C_CHAR, 2, U16, -2, -1,
                    std::string("1\0", 2), 1, NONE},
        FixtureCase{"NonZeroBitIsOne", TDW_SQL_BIT, -1, -1, "\x7F", TDW_SQL_C_CHAR, 2, U16, -2, -1,
                    std::string("1\0", 2), 1, NONE},
        // BIT and binary wide text follow the driver manager, not the buffer's encoding.
        FixtureCase{"BitIntoUtf16WhateverTheBuffer", TDW_SQL_BIT, -1, -1, std::string(1, '\0'), TDW_SQL_C_WCHAR, 8,
                    U16, ENC_UTF_32LE, -1, Utf16("0") + std::string(2, '\0'), 2, NONE},
        FixtureCase{"BitIntoUtf32", TDW_SQL_BIT, -1, -1, "\x01", TDW_SQL_C_WCHAR, 8, U32, -2, -1,
                    Utf32("1") + std::string(4, '\0'), 4, NONE},
        // n bytes of binary are 2n hex digits and need 2n + 1 bytes.
        FixtureCase{"BinaryIntoCharOf2n", TDW_SQL_VARBINARY, -1, -1, "\x01\xAB\xFF", TDW_SQL_C_CHAR, 6, U16, -2, -1,
                    std::string("01AB\0", 5), 6, CONV_STRING_TRUNCATION},
        FixtureCase{"BinaryIntoCharOf2nPlusOne", TDW_SQL_BINARY, -1, -1, "\x01\xAB\xFF", TDW_SQL_C_CHAR, 7, U16, -2,
                    -1, std::string("01ABFF\0", 7), 6, NONE},
        FixtureCase{"BinaryIntoCharOfNothing", TDW_SQL_LONGVARBINARY, -1, -1, "\x01\xAB\xFF", TDW_SQL_C_CHAR, 0, U16,
                    -2, -1, NOTHING, 6, CONV_STRING_TRUNCATION},
        FixtureCase{"BinaryIntoUtf16", TDW_SQL_VARBINARY, -1, -1, "\x01\xAB", TDW_SQL_C_WCHAR, 64, U16, ENC_UTF_32LE,
                    -1, Utf16("01AB") + std::string(2, '\0'), 8, NONE},
        FixtureCase{"BinaryIntoUtf32", TDW_SQL_VARBINARY, -1, -1, "\x01\xAB", TDW_SQL_C_WCHAR, 64, U32, -2, -1,
                    Utf32("01AB") + std::string(4, '\0'), 16, NONE},
        FixtureCase{"EmptyBinaryIntoBinary", TDW_SQL_VARBINARY, -1, -1, "", TDW_SQL_C_BINARY, 8, U16, -2, -1,
                    NOTHING, 0, NONE},
        // The exact number's binary image is 68 bytes; SQL_C_NUMERIC is the 19-byte
        // structure at the buffer's precision and scale (38 and 0 unless set).
        FixtureCase{"NumericIntoBinaryOf67", TDW_SQL_NUMERIC, 10, 2, Exact("12.5"), TDW_SQL_C_BINARY, 67, U16, -2,
                    -1, NOTHING, 67, CONV_NUMERIC_OUT_OF_RANGE},
        FixtureCase{"DecimalIntoNumericIsNineteenBytes", TDW_SQL_DECIMAL, 18, 4, Exact("-12.5"), TDW_SQL_C_NUMERIC,
                    0, U16, -2, -1, std::string("\x26\x00\x00\x0C", 4) + std::string(15, '\0'), 19,
                    CONV_FRACTIONAL_TRUNCATION},
        // The exact number's wide text follows the buffer's encoding.
        FixtureCase{"DecimalIntoBufferEncoding", TDW_SQL_DECIMAL, 18, 4, Exact("-1.25"), TDW_SQL_C_WCHAR, 64, U16,
                    ENC_UTF_32LE, -1, Utf32("-1.25") + std::string(4, '\0'), 20, NONE},
        FixtureCase{"DecimalIntoCharCutInTheFraction", TDW_SQL_DECIMAL, 18, 4, Exact("12.3456"), TDW_SQL_C_CHAR, 5,
                    U16, -2, -1, std::string("12.3\0", 5), 7, CONV_STRING_TRUNCATION},
        // Leading precision 2 takes 99 and refuses 100.
        FixtureCase{"DecimalNinetyNineDays", TDW_SQL_DECIMAL, 18, 4, Exact("99"), TDW_SQL_C_INTERVAL_DAY, 0, U16, -2,
                    2, Bytes(SQLINTERVAL(SQL_IS_DAY)) + std::string(4, '\0') + Bytes(SQLUINTEGER(99)) + std::string(16, '\0'),
                    28, NONE},
        FixtureCase{"DecimalHundredDays", TDW_SQL_DECIMAL, 18, 4, Exact("100"), TDW_SQL_C_INTERVAL_DAY, 0, U16, -2,
                    2, std::string(28, '\0'), 28, CONV_INTERVAL_FIELD_OVERFLOW},
        FixtureCase{"IntegerIntoMultiFieldInterval", TDW_SQL_SINTEGER, -1, -1, Bytes(5), TDW_SQL_C_INTERVAL_DAY_TO_HOUR,
                    0, U16, -2, -1, NOTHING, 28, CONV_INTERVAL_FIELD_OVERFLOW},
        // SQL_C_TINYINT is signed: 200 does not fit.
        FixtureCase{"UnsignedTinyIntIntoTinyInt", TDW_SQL_UTINYINT, -1, -1, "\xC8", TDW_SQL_C_TINYINT, 0, U16, -2, -1,
                    NOTHING, 1, CONV_NUMERIC_OUT_OF_RANGE},
        FixtureCase{"UnsignedTinyIntIntoUTinyInt", TDW_SQL_UTINYINT, -1, -1, "\xC8", TDW_SQL_C_UTINYINT, 0, U16, -2,
                    -1, "\xC8", 1, NONE},
        FixtureCase{"BigIntBoundIntoSignedLong", TDW_SQL_SBIGINT, -1, -1, Bytes(2147483648LL), TDW_SQL_C_SLONG, 0,
                    U16, -2, -1, NOTHING, 4, CONV_NUMERIC_OUT_OF_RANGE},
        FixtureCase{"UBigIntTopBitIntoBigInt", TDW_SQL_UBIGINT, -1, -1, Bytes(1ULL << 63), TDW_SQL_C_SBIGINT, 0, U16,
                    -2, -1, NOTHING, 8, CONV_NUMERIC_OUT_OF_RANGE},
        FixtureCase{"SmallIntWidened", TDW_SQL_SSMALLINT, -1, -1, Bytes(short(-2)), TDW_SQL_C_SLONG, 0, U16, -2, -1,
                    Bytes(-2), 4, NONE},
        FixtureCase{"IntegerMinimumAsText", TDW_SQL_SINTEGER, -1, -1, Bytes(-2147483647 - 1), TDW_SQL_C_CHAR, 12, U16,
                    -2, -1, std::string("-2147483648\0", 12), 11, NONE},
        FixtureCase{"IntegerTextThatJustFits", TDW_SQL_SINTEGER, -1, -1, Bytes(12345), TDW_SQL_C_CHAR, 6, U16, -2, -1,
                    std::string("12345\0", 6), 5, NONE},
        // Floating-point text: shortest digits, three-digit exponents, only fraction
        // digits cut, never the exponent.
        FixtureCase{"RealTenthAsText", TDW_SQL_REAL, -1, -1, Bytes(0.1f), TDW_SQL_C_CHAR, 64, U16, -2, -1,
                    std::string("0.1\0", 4), 3, NONE},
        FixtureCase{"DoubleTenthAsText", TDW_SQL_DOUBLE, -1, -1, Bytes(0.1), TDW_SQL_C_CHAR, 64, U16, -2, -1,
                    std::string("0.1\0", 4), 3, NONE},
        FixtureCase{"RealThreeBillionAsText", TDW_SQL_REAL, -1, -1, Bytes(3e9f), TDW_SQL_C_CHAR, 64, U16, -2, -1,
                    std::string("3e+009\0", 7), 6, NONE},
        FixtureCase{"RealSmallAsText", TDW_SQL_REAL, -1, -1, Bytes(1.5e-8f), TDW_SQL_C_CHAR, 64, U16, -2, -1,
                    std::string("1.5e-008\0", 9), 8, NONE},
        FixtureCase{"MantissaCutExponentKept", TDW_SQL_REAL, -1, -1, Bytes(1.5e-8f), TDW_SQL_C_CHAR, 8, U16, -2, -1,
                    std::string("1e-008\0", 7), 8, CONV_FRACTIONAL_TRUNCATION},
        FixtureCase{"ExponentDoesNotFit", TDW_SQL_REAL, -1, -1, Bytes(1.5e-8f), TDW_SQL_C_CHAR, 6, U16, -2, -1,
                    NOTHING, 8, CONV_NUMERIC_OUT_OF_RANGE},
        FixtureCase{"RealCutToFourBytes", TDW_SQL_REAL, -1, -1, Bytes(123.456f), TDW_SQL_C_CHAR, 4, U16, -2, -1,
                    std::string("123\0", 4), 7, CONV_FRACTIONAL_TRUNCATION},
        FixtureCase{"RealIntoThreeBytes", TDW_SQL_REAL, -1, -1, Bytes(123.456f), TDW_SQL_C_CHAR, 3, U16, -2, -1,
                    NOTHING, 7, CONV_NUMERIC_OUT_OF_RANGE},
        FixtureCase{"NaNIntoThreeBytes", TDW_SQL_DOUBLE, -1, -1, Bytes(std::nan("")), TDW_SQL_C_CHAR, 3, U16, -2, -1,
                    NOTHING, 3, CONV_NUMERIC_OUT_OF_RANGE},
        FixtureCase{"NaNIntoFourBytes", TDW_SQL_DOUBLE, -1, -1, Bytes(std::nan("")), TDW_SQL_C_CHAR, 4, U16, -2, -1,
                    std::string("NaN\0", 4), 3, NONE},
        FixtureCase{"RealIntoFourBinaryBytes", TDW_SQL_REAL, -1, -1, Bytes(2.5f), TDW_SQL_C_BINARY, 4, U16, -2, -1,
                    Bytes(2.5f), 4, NONE},
        FixtureCase{"DoubleIntoFourBinaryBytes", TDW_SQL_DOUBLE, -1, -1, Bytes(2.5), TDW_SQL_C_BINARY, 4, U16, -2, -1,
                    NOTHING, 4, CONV_NUMERIC_OUT_OF_RANGE},
        // Floating point into integers, bits and intervals.
        FixtureCase{"TinyIntAboveTheTop", TDW_SQL_REAL, -1, -1, Bytes(127.5f), TDW_SQL_C_STINYINT, 0, U16, -2, -1,
                    NOTHING, 1, CONV_NUMERIC_OUT_OF_RANGE},
        FixtureCase{"TinyIntAtTheBottom", TDW_SQL_REAL, -1, -1, Bytes(-128.0f), TDW_SQL_C_STINYINT, 0, U16, -2, -1,
                    "\x80", 1, NONE},
        FixtureCase{"TinyIntFractionCut", TDW_SQL_DOUBLE, -1, -1, Bytes(3.7), TDW_SQL_C_STINYINT, 0, U16, -2, -1,
                    "\x03", 1, CONV_FRACTIONAL_TRUNCATION},
        FixtureCase{"RealTwoToThe31IntoSLong", TDW_SQL_REAL, -1, -1, Bytes(2147483648.0f), TDW_SQL_C_SLONG, 0, U16, -2,
                    -1, NOTHING, 4, CONV_NUMERIC_OUT_OF_RANGE},
        FixtureCase{"RealBelowTwoToThe31IntoSLong", TDW_SQL_REAL, -1, -1, Bytes(2147483520.0f), TDW_SQL_C_SLONG, 0,
                    U16, -2, -1, Bytes(2147483520), 4, NONE},
        FixtureCase{"NegativeHalfIntoULong", TDW_SQL_DOUBLE, -1, -1, Bytes(-0.5), TDW_SQL_C_ULONG, 0, U16, -2, -1,
                    NOTHING, 4, CONV_NUMERIC_OUT_OF_RANGE},
        FixtureCase{"NaNIntoSLong", TDW_SQL_DOUBLE, -1, -1, Bytes(std::nan("")), TDW_SQL_C_SLONG, 0, U16, -2, -1,
                    NOTHING, 4, CONV_NUMERIC_OUT_OF_RANGE},
        FixtureCase{"HalfIntoBit", TDW_SQL_DOUBLE, -1, -1, Bytes(0.5), TDW_SQL_C_BIT, 0, U16, -2, -1,
                    std::string(1, '\0'), 1, CONV_FRACTIONAL_TRUNCATION},
        FixtureCase{"TwoIntoBit", TDW_SQL_DOUBLE, -1, -1, Bytes(2.0), TDW_SQL_C_BIT, 0, U16, -2, -1, NOTHING, 1,
                    CONV_NUMERIC_OUT_OF_RANGE},
        FixtureCase{"NinetyNineAndAHalfDays", TDW_SQL_DOUBLE, -1, -1, Bytes(99.5), TDW_SQL_C_INTERVAL_DAY, 0, U16, -2,
                    2, Interval(SQL_IS_DAY, false, 99), 28, CONV_FRACTIONAL_TRUNCATION},
        FixtureCase{"MinusFiveDays", TDW_SQL_DOUBLE, -1, -1, Bytes(-5.0), TDW_SQL_C_INTERVAL_DAY, 0, U16, -2, 2,
                    Interval(SQL_IS_DAY, true, 5), 28, NONE},
        FixtureCase{"RealSecondsJustBelowTheirText", TDW_SQL_REAL, -1, -1, Bytes(12.2f), TDW_SQL_C_INTERVAL_SECOND, 0,
                    U16, -2, -1, Interval(SQL_IS_SECOND, false, 0, 0, 0, 12, 199), 28, CONV_FRACTIONAL_TRUNCATION, 3},
        FixtureCase{"DoubleIntoMultiFieldInterval", TDW_SQL_DOUBLE, -1, -1, Bytes(1.0),
                    TDW_SQL_C_INTERVAL_DAY_TO_SECOND, 0, U16, -2, -1, NOTHING, 28, CONV_INTERVAL_FIELD_OVERFLOW},
        // Timestamp text at precision 3 around its length of 23.
        FixtureCase{"TimestampTextCutToItsPrecision", TDW_SQL_TYPE_TIMESTAMP, 3, 0, Stamp(2024, 1, 2, 3, 4, 5, 123456789),
                    TDW_SQL_C_CHAR, 64, U16, -2, -1, std::string("2024-01-02 03:04:05.123\0", 24), 23,
                    CONV_STRING_TRUNCATION},
        FixtureCase{"TimestampTextInTwentyTwoBytes", TDW_SQL_TYPE_TIMESTAMP, 3, 0, Stamp(2024, 1, 2, 3, 4, 5, 123456789),
                    TDW_SQL_C_CHAR, 22, U16, -2, -1, std::string("2024-01-02 03:04:05.1\0", 22), 23,
                    CONV_STRING_TRUNCATION},
        FixtureCase{"TimestampTextInTwentyOneBytes", TDW_SQL_TYPE_TIMESTAMP, 3, 0, Stamp(2024, 1, 2, 3, 4, 5, 123456789),
                    TDW_SQL_C_CHAR, 21, U16, -2, -1, std::string("2024-01-02 03:04:05\0", 20), 23,
                    CONV_STRING_TRUNCATION},
        FixtureCase{"TimestampTextInTwentyBytes", TDW_SQL_TYPE_TIMESTAMP, 3, 0, Stamp(2024, 1, 2, 3, 4, 5, 123456789),
                    TDW_SQL_C_CHAR, 20, U16, -2, -1, NOTHING, 23, CONV_NUMERIC_OUT_OF_RANGE},
        FixtureCase{"TimestampAtMidnightIntoDate", TDW_SQL_TYPE_TIMESTAMP, 9, 0, Stamp(2024, 1, 2, 0, 0, 0, 0),
                    TDW_SQL_C_TYPE_DATE, 0, U16, -2, -1, Date(2024, 1, 2), 6, NONE},
        FixtureCase{"TimestampAfterMidnightIntoDate", TDW_SQL_TYPE_TIMESTAMP, 9, 0, Stamp(2024, 1, 2, 0, 0, 0, 1),
                    TDW_SQL_C_TYPE_DATE, 0, U16, -2, -1, Date(2024, 1, 2), 6, CONV_FRACTIONAL_TRUNCATION},
        // GUIDs: 36 characters and a terminator; a 20-byte image with zeroed padding.
        FixtureCase{"GuidIntoThirtySixBytes", TDW_SQL_GUID, -1, -1, Guid(), TDW_SQL_C_CHAR, 36, U16, -2, -1, NOTHING,
                    36, CONV_NUMERIC_OUT_OF_RANGE},
        FixtureCase{"GuidIntoThirtySevenBytes", TDW_SQL_GUID, -1, -1, Guid(), TDW_SQL_C_CHAR, 37, U16, -2, -1,
                    std::string(GUID_TEXT) + std::string(1, '\0'), 36, NONE},
        FixtureCase{"GuidIntoBinary", TDW_SQL_GUID, -1, -1, Guid(), TDW_SQL_C_BINARY, 20, U16, -2, -1,
                    Guid().substr(0, 16) + std::string("\x01\0\0\0", 4), 20, NONE},
        // An interval bound as SQL_C_DEFAULT keeps the leading precision 2.
        FixtureCase{"NinetyNineSecondsByDefault", TDW_SQL_INTERVAL_SECOND, 6, -1, SecondInterval(99),
                    TDW_SQL_C_DEFAULT, 0, U16, -2, -1, Interval(SQL_IS_SECOND, false, 0, 0, 0, 99), 28, NONE},
        FixtureCase{"HundredSecondsByDefault", TDW_SQL_INTERVAL_SECOND, 6, -1, SecondInterval(100),
                    TDW_SQL_C_DEFAULT, 0, U16, -2, -1, Interval(SQL_IS_SECOND, false, 0), 28,
                    CONV_INTERVAL_FIELD_OVERFLOW},
        FixtureCase{"NinetyNineDaysByDefault", TDW_SQL_INTERVAL_DAY_TO_HOUR, 6, -1, DayHourInterval(99, 23),
                    TDW_SQL_C_DEFAULT, 0, U16, -2, -1, Interval(SQL_IS_DAY_TO_HOUR, false, 99, 23), 28, NONE},
        FixtureCase{"HundredDaysByDefault", TDW_SQL_INTERVAL_DAY_TO_HOUR, 6, -1, DayHourInterval(100, 0),
                    TDW_SQL_C_DEFAULT, 0, U16, -2, -1, Interval(SQL_IS_DAY_TO_HOUR, false, 0), 28,
                    CONV_INTERVAL_FIELD_OVERFLOW},
        FixtureCase{"HundredDaysWithLeadingPrecisionThree", TDW_SQL_INTERVAL_DAY_TO_HOUR, 6, -1, DayHourInterval(100, 0),
                    TDW_SQL_C_INTERVAL_DAY_TO_HOUR, 0, U16, -2, 3, Interval(SQL_IS_DAY_TO_HOUR, false, 100), 28,
                    NONE}),
    [](const ::testing::TestParamInfo<FixtureCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Testing
} // namespace Kelvra
