// Fixed cases of the non-character sources through the bulk converters: what each
// row writes, its length and its result, where the buffers are short, the values do
// not fit or the wide text width matters.
#include "BulkTestSupport.h"

#include "support/conversions/ConversionResult.h"
#include "support/conversions/bulk/DataLengthColumnSegment.h"
#include "support/text/kelvra_wstring.h"
#include "support/types/TDWExactNumericType.h"
#include "testlib/RecordingBulkListener.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Kelvra {
namespace Testing {
namespace {

using namespace Support;

std::string Exact(const char* text)
{
    return Bytes(TDWExactNumericType(text, true));
}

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

const int NONE = -1;

struct FixtureCase
{
    const char* name;
    int sqlType;
    int sqlPrecision; // -1: the type's default
    int sqlScale;
    std::string source;
    int cType;
    long long octetLength;
    EncodingType driverManagerEncoding;
    int cEncoding;        // -2: the C type's default
    long long leading;    // -1: the C type's default
    std::string written;  // the element's first bytes; the rest keep the fill
    long long length;
    int state;            // the row's result, or NONE
};

void PrintTo(const FixtureCase& c, std::ostream* os)
{
    *os << c.name;
}

class ValueSourceFixturesTest : public BulkFactoryTest, public ::testing::WithParamInterface<FixtureCase>
{
protected:
    ValueSourceFixturesTest() : m_saved(kelvra_wstring::s_driverManagerEncoding) {}
    ~ValueSourceFixturesTest() override { kelvra_wstring::s_driverManagerEncoding = m_saved; }

    EncodingType m_saved;
};

TEST_P(ValueSourceFixturesTest, RowWritesItsValueLengthAndResult)
{
    const FixtureCase& c = GetParam();
    kelvra_wstring::s_driverManagerEncoding = c.driverManagerEncoding;
    AutoPtr<SqlTypeMetadata> sql = SqlMetadataFor(c.sqlType);
    if (c.sqlPrecision >= 0)
    {
        sql->SetPrecision(static_cast<std::int16_t>(c.sqlPrecision));
        sql->SetScale(static_cast<std::int16_t>(c.sqlScale));
    }
    AutoPtr<SqlCTypeMetadata> cMetadata = CMetadataFor(c.cType);
    cMetadata->SetOctetLength(static_cast<std::uint64_t>(c.octetLength));
    if (c.cEncoding >= -1)
    {
        cMetadata->SetEncoding(static_cast<EncodingType>(c.cEncoding));
    }
    if (c.leading >= 0)
    {
        cMetadata->SetLengthOrIntervalPrecision(static_cast<std::uint64_t>(c.leading));
    }
    AutoPtr<ISqlToCBulkConverter> converter = Factory().Create(*sql, *cMetadata, m_warnings);
    ASSERT_FALSE(converter.IsNull());

    // The value, a NULL and the value again: the NULL row changes nothing around it.
    const DataLengthColumn cells[3] = {{c.source.data(), static_cast<long long>(c.source.size())},
                                       DataLengthColumn(),
                                       {c.source.data(), static_cast<long long>(c.source.size())}};
    const size_t stride = 96;
    std::vector<unsigned char> target(3 * stride, 0xEE);
    long long lengths[3] = {0, 0, 0};
    RecordingBulkListener listener;
    const long long capacity = GetSqlToCTargetCapacity(*cMetadata);
    ASSERT_EQ(3, converter->Convert(DataLengthColumnSegment(3, cells), target.data(), capacity,
                                     static_cast<long long>(stride), lengths, 8, listener));
    for (size_t row : {0u, 2u})
    {
        SCOPED_TRACE("row " + std::to_string(row + 1));
        const std::string element(reinterpret_cast<const char*>(&target[row * stride]), stride);
        EXPECT_EQ(c.written, element.substr(0, c.written.size()));
        EXPECT_EQ(std::string(stride - c.written.size(), '\xEE'), element.substr(c.written.size()));
        EXPECT_EQ(c.length, lengths[row]);
        const std::vector<ConversionResult>& posts = listener.PostsOf(row + 1);
        if (NONE == c.state)
        {
            EXPECT_TRUE(posts.empty());
        }
        else
        {
            ASSERT_EQ(1u, posts.size());
            EXPECT_EQ(c.state, posts[0].GetConversionState());
        }
    }
    EXPECT_EQ(CONV_NULL_DATA_LENGTH, lengths[1]);
    EXPECT_TRUE(listener.PostsOf(2).empty());
    EXPECT_EQ(std::string(stride, '\xEE'), std::string(reinterpret_cast<const char*>(&target[stride]), stride));
}

const std::string NOTHING;
const EncodingType U16 = ENC_UTF_16LE;
const EncodingType U32 = ENC_UTF_32LE;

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
                    std::string("12345\0", 6), 5, NONE}),
    [](const ::testing::TestParamInfo<FixtureCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Testing
} // namespace Kelvra
