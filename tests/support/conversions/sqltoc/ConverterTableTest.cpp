#include "RecordingConversionListener.h"

#include "support/conversions/ConversionUtilities.h"
#include "support/conversions/SqlConverterFactory.h"
#include "support/exceptions/InvalidTypeConversionException.h"
#include "support/text/kelvra_wstring.h"
#include "support/types/SqlCData.h"
#include "support/types/SqlCTypeMetadata.h"
#include "support/types/SqlCTypeMetadataFactory.h"
#include "support/types/SqlData.h"
#include "support/types/SqlDataFactory.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/SqlTypeMetadataFactory.h"
#include "support/types/TDWExactNumericType.h"
#include "support/types/TDWTime.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <cstring>
#include <string>

namespace Kelvra {
namespace Support {
namespace {

// ---- The supported set, written from the table of pairs -----------------------------

bool InRange(int v, int low, int high)
{
    return low <= v && v <= high;
}

bool IsDayTime(int c)
{
    return InRange(c, 21, 29) || 31 == c;
}

bool IsYearMonth(int c)
{
    return 30 == c || 32 == c || 33 == c;
}

bool IsSupported(int s, int c)
{
    if (s >= 39 && s <= 44)
        return InRange(c, 0, 34);
    if (45 == s || InRange(s, 49, 61))
        return InRange(c, 0, 17) || InRange(c, 21, 33);
    if (InRange(s, 46, 48))
        return 0 == c || 2 == c || 3 == c;
    if (62 == s)
        return 0 == c || 2 == c || 3 == c || 18 == c || 20 == c;
    if (63 == s)
        return 0 == c || 2 == c || 3 == c || 19 == c || 20 == c;
    if (64 == s)
        return 0 == c || 2 == c || 3 == c || InRange(c, 18, 20);
    if (65 == s || 69 == s || 72 == s || 75 == s)
        return InRange(c, 0, 15) && 1 != c ? true : IsDayTime(c);
    if (66 == s || 67 == s || 68 == s || 70 == s || 71 == s || 73 == s)
        return 0 == c || 2 == c || 3 == c || IsDayTime(c);
    if (74 == s || 76 == s)
        return (InRange(c, 0, 15) && 1 != c) || IsYearMonth(c);
    if (77 == s)
        return 0 == c || 2 == c || 3 == c || IsYearMonth(c);
    if (78 == s)
        return 0 == c || 2 == c || 3 == c || 34 == c;
    return false;
}

TEST(SqlToCTableTest, SupportedSetMatchesThePairTableCellByCell)
{
    SqlConverterFactory factory;
    int supported = 0;
    int built = 0;
    for (int s = 0; s < TDW_CONVERTER_TABLE_SIZE; ++s)
    {
        for (int c = 0; c < TDW_CONVERTER_TABLE_SIZE; ++c)
        {
            const bool expected = IsSupported(s, c);
            supported += expected ? 1 : 0;
            const bool present = nullptr != factory.GetSqlToCBuilder(s, c);
            built += present ? 1 : 0;
            EXPECT_EQ(expected, present) << "cell " << s << ", " << c;
        }
    }
    EXPECT_EQ(893, supported);
    EXPECT_EQ(893, built);
    // Every SQL type whose conversions are built has its default C type.
    for (int s : {39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63,
                  64})
    {
        EXPECT_TRUE(IsSupported(s, 0)) << s;
    }
}

// ---- Converters through the real holders and factories -------------------------------

struct Column
{
    explicit Column(std::int16_t sqlType, TDWBufferOwnership ownership = TDW_BUFFER_OWNED)
        : metadata(SqlTypeMetadataFactory().CreateNewSqlTypeMetadata(sqlType, false, ownership))
    {
        value.Attach(SqlDataFactory().CreateNewSqlData(metadata.Get()));
    }
    template <typename T>
    void Set(const T& stored)
    {
        std::memcpy(value->GetBuffer(), &stored, sizeof(T));
    }
    void SetBytes(const std::string& bytes)
    {
        value->SetLength(static_cast<std::uint32_t>(bytes.size()));
        std::memcpy(value->GetBuffer(), bytes.data(), bytes.size());
    }
    AutoPtr<SqlTypeMetadata> metadata;
    AutoPtr<SqlData> value;
};

// A value kept in its stored form, for types whose holders live elsewhere.
class StoredValue : public SqlData
{
public:
    StoredValue(SqlTypeMetadata* metadata, const void* bytes, size_t size) : SqlData(metadata), m_bytes(size, '\0')
    {
        std::memcpy(&m_bytes[0], bytes, size);
        StoreLength(static_cast<std::uint32_t>(size));
    }
    std::uint8_t* GetBuffer() override { return reinterpret_cast<std::uint8_t*>(&m_bytes[0]); }

private:
    std::string m_bytes;
};

struct Buffer
{
    Buffer(std::int16_t cType, long long bufferLength) : bytes(static_cast<size_t>(bufferLength < 32 ? 32 : bufferLength) + 8, '#'), data(factory, cType)
    {
        data.GetMetadata()->SetOctetLength(static_cast<std::uint64_t>(bufferLength));
        data.SetBuffer(&bytes[0]);
    }
    SqlCTypeMetadataFactory factory;
    std::string bytes;
    SqlCData data;
};

struct CellOutcome
{
    std::string state;
    long long length;
};

CellOutcome ConvertOne(Column& column, Buffer& buffer)
{
    AutoPtr<ISqlToCConverter> converter =
        SqlConverterFactory::GetProcessWide().CreateNewSqlToCConverter(*column.value, buffer.data, nullptr);
    AutoPtr<ConversionResult> result(converter->Convert(*column.value, buffer.data));
    return {Describe(result.Get()), buffer.data.GetConvertedLength()};
}

TEST(SqlToCConverterTest, CharacterCopyCutsAndReportsTheWholeLength)
{
    Column column(SQL_VARCHAR);
    column.metadata->SetEncoding(ENC_UTF_8);
    column.SetBytes("abcdefghijklmnopqrst");
    Buffer buffer(SQL_C_CHAR, 10);
    const CellOutcome outcome = ConvertOne(column, buffer);
    EXPECT_EQ("01004", outcome.state);
    EXPECT_EQ(20, outcome.length);
    EXPECT_EQ(std::string("abcdefghi\0########", 18), buffer.bytes.substr(0, 18));
}

TEST(SqlToCConverterTest, WideColumnCopiesItsCodeUnitsIntoEitherTextBuffer)
{
    for (std::int16_t cType : {SQL_C_WCHAR, SQL_C_CHAR})
    {
        Column column(SQL_WVARCHAR);
        column.metadata->SetEncoding(ENC_UTF_16LE);
        column.SetBytes(std::string("h\0i\0", 4));
        Buffer buffer(cType, 6);
        const CellOutcome outcome = ConvertOne(column, buffer);
        EXPECT_EQ("", outcome.state);
        EXPECT_EQ(4, outcome.length);
        EXPECT_EQ(std::string("h\0i\0\0\0########", 14), buffer.bytes.substr(0, 14));
    }
}

TEST(SqlToCConverterTest, NullValuesAndLengthOnlyTargets)
{
    Column column(SQL_INTEGER);
    column.Set(12345);
    Buffer buffer(SQL_C_CHAR, 0);
    AutoPtr<ISqlToCConverter> converter =
        SqlConverterFactory::GetProcessWide().CreateNewSqlToCConverter(*column.value, buffer.data, nullptr);

    // A NULL value: the target is marked NULL, nothing else changes and nothing is posted
    // (a zero-length buffer would otherwise be out of range).
    buffer.data.SetConvertedLength(77);
    column.value->SetNull(true);
    EXPECT_EQ(nullptr, converter->Convert(*column.value, buffer.data));
    EXPECT_TRUE(buffer.data.IsNull());
    EXPECT_EQ(77, buffer.data.GetConvertedLength());

    // The next value clears the flag again; without a buffer only the length comes back.
    column.value->SetNull(false);
    buffer.data.SetHasBuffer(false);
    EXPECT_EQ(nullptr, converter->Convert(*column.value, buffer.data));
    EXPECT_FALSE(buffer.data.IsNull());
    EXPECT_EQ(5, buffer.data.GetConvertedLength());
    EXPECT_EQ(std::string(buffer.bytes.size(), '#'), buffer.bytes);

    // With the buffer back, a zero capacity is out of range.
    buffer.data.SetHasBuffer(true);
    AutoPtr<ConversionResult> result(converter->Convert(*column.value, buffer.data));
    EXPECT_EQ("22003/2", Describe(result.Get()));
}

TEST(SqlToCConverterTest, TheOffsetPlacesThePiece)
{
    Column column(SQL_DOUBLE);
    column.Set(-2.5);
    Buffer buffer(SQL_C_CHAR, 16);
    buffer.data.SetOffset(4);
    buffer.data.GetMetadata()->SetOctetLength(8);
    const CellOutcome outcome = ConvertOne(column, buffer);
    EXPECT_EQ("", outcome.state);
    EXPECT_EQ(4, outcome.length);
    EXPECT_EQ(std::string("####-2.5\0", 9), buffer.bytes.substr(0, 9));
}

TEST(SqlToCConverterTest, DefaultTypeAndFixedCapacities)
{
    Column column(SQL_BIGINT);
    column.Set(-9000000000LL);
    Buffer buffer(SQL_C_DEFAULT, 0);
    const CellOutcome outcome = ConvertOne(column, buffer);
    EXPECT_EQ("", outcome.state);
    EXPECT_EQ(8, outcome.length);
    long long copied = 0;
    std::memcpy(&copied, buffer.bytes.data(), 8);
    EXPECT_EQ(-9000000000LL, copied);

    Column real(SQL_REAL);
    real.Set(1.5f);
    Buffer asDouble(SQL_C_DOUBLE, 0); // the fixed size holds, whatever the buffer length says
    EXPECT_EQ(8, ConvertOne(real, asDouble).length);
    double widened = 0;
    std::memcpy(&widened, asDouble.bytes.data(), 8);
    EXPECT_EQ(1.5, widened);
}

TEST(SqlToCConverterTest, SettingsAreTakenWhenTheConverterIsBuilt)
{
    const EncodingType saved = kelvra_wstring::s_driverManagerEncoding;
    Column bit(SQL_BIT);
    bit.Set(static_cast<unsigned char>(1));
    Buffer buffer(SQL_C_WCHAR, 8);
    kelvra_wstring::s_driverManagerEncoding = ENC_UTF_32LE;
    AutoPtr<ISqlToCConverter> converter =
        SqlConverterFactory::GetProcessWide().CreateNewSqlToCConverter(*bit.value, buffer.data, nullptr);
    kelvra_wstring::s_driverManagerEncoding = ENC_UTF_16LE;
    AutoPtr<ConversionResult> result(converter->Convert(*bit.value, buffer.data));
    kelvra_wstring::s_driverManagerEncoding = saved;
    EXPECT_EQ(nullptr, result.Get());
    EXPECT_EQ(4, buffer.data.GetConvertedLength());
    EXPECT_EQ(std::string("1\0\0\0\0\0\0\0", 8), buffer.bytes.substr(0, 8));

    // Integers into wide text use the buffer's own encoding.
    Column integer(SQL_INTEGER);
    integer.Set(-7);
    Buffer wide(SQL_C_WCHAR, 6);
    wide.data.GetMetadata()->SetEncoding(ENC_UTF_16LE);
    const CellOutcome outcome = ConvertOne(integer, wide);
    EXPECT_EQ("", outcome.state);
    EXPECT_EQ(4, outcome.length);
    EXPECT_EQ(std::string("-\0" "7\0\0\0", 6), wide.bytes.substr(0, 6));
}

TEST(SqlToCConverterTest, ExactAndTimestampColumnsUseTheirPrecisions)
{
    Column decimal(SQL_DECIMAL);
    decimal.value.Get();
    *reinterpret_cast<TDWExactNumericType*>(decimal.value->GetBuffer()) = TDWExactNumericType("-1.25", false);
    Buffer numeric(SQL_C_NUMERIC, 0);
    numeric.data.GetMetadata()->SetPrecision(10);
    numeric.data.GetMetadata()->SetScale(1);
    const CellOutcome outcome = ConvertOne(decimal, numeric);
    EXPECT_EQ("01S07/0", outcome.state);
    EXPECT_EQ(19, outcome.length);
    SQL_NUMERIC_STRUCT out;
    std::memcpy(&out, numeric.bytes.data(), sizeof(out));
    EXPECT_EQ(12, out.val[0]);
    EXPECT_EQ(0, out.sign);
    EXPECT_EQ(1, out.scale);

    // A timestamp held in its 16-byte stored form.
    AutoPtr<SqlTypeMetadata> metadata(
        SqlTypeMetadataFactory().CreateNewSqlTypeMetadata(SQL_TYPE_TIMESTAMP, false, TDW_BUFFER_OWNED));
    metadata->SetPrecision(3);
    const SQL_TIMESTAMP_STRUCT value{2024, 1, 2, 3, 4, 5, 123456789};
    StoredValue stamp(metadata.Get(), &value, sizeof(value));
    Buffer text(SQL_C_CHAR, 40);
    AutoPtr<ISqlToCConverter> converter =
        SqlConverterFactory::GetProcessWide().CreateNewSqlToCConverter(stamp, text.data, nullptr);
    AutoPtr<ConversionResult> result(converter->Convert(stamp, text.data));
    const CellOutcome textOutcome{Describe(result.Get()), text.data.GetConvertedLength()};
    EXPECT_EQ("01004", textOutcome.state); // digits beyond the column's precision
    EXPECT_EQ(23, textOutcome.length);
    EXPECT_STREQ("2024-01-02 03:04:05.123", text.bytes.c_str());
}

TEST(SqlToCConverterTest, TimeTextUsesTheColumnsPrecisionAndTheStructureTheBuffers)
{
    AutoPtr<SqlTypeMetadata> metadata(
        SqlTypeMetadataFactory().CreateNewSqlTypeMetadata(SQL_TYPE_TIME, false, TDW_BUFFER_OWNED));
    metadata->SetPrecision(2);
    const TDWTime time(10, 11, 12, 345678900);
    StoredValue value(metadata.Get(), &time, sizeof(time));

    Buffer text(SQL_C_CHAR, 20);
    text.data.GetMetadata()->SetPrecision(7);
    AutoPtr<ISqlToCConverter> toText =
        SqlConverterFactory::GetProcessWide().CreateNewSqlToCConverter(value, text.data, nullptr);
    AutoPtr<ConversionResult> textResult(toText->Convert(value, text.data));
    EXPECT_STREQ("10:11:12.34", text.bytes.c_str());
    EXPECT_EQ("01004", Describe(textResult.Get()));

    Buffer stamp(SQL_C_TYPE_TIMESTAMP, 0);
    stamp.data.GetMetadata()->SetPrecision(4);
    AutoPtr<ISqlToCConverter> toStamp =
        SqlConverterFactory::GetProcessWide().CreateNewSqlToCConverter(value, stamp.data, nullptr);
    AutoPtr<ConversionResult> stampResult(toStamp->Convert(value, stamp.data));
    SQL_TIMESTAMP_STRUCT out;
    std::memcpy(&out, stamp.bytes.data(), sizeof(out));
    EXPECT_EQ(16, stamp.data.GetConvertedLength());
    EXPECT_EQ(10, out.hour);
    EXPECT_EQ(345600000u, out.fraction);
    EXPECT_EQ("01S07/1", Describe(stampResult.Get()));
}

TEST(SqlToCConverterTest, NumbersNeverFillMultiFieldIntervals)
{
    Column decimal(SQL_DECIMAL);
    *reinterpret_cast<TDWExactNumericType*>(decimal.value->GetBuffer()) = TDWExactNumericType("12.5", false);
    Column integer(SQL_INTEGER);
    integer.Set(3);
    Column bit(SQL_BIT);
    bit.Set(static_cast<unsigned char>(1));
    Column real(SQL_REAL);
    real.Set(1.0f);
    for (Column* column : {&decimal, &integer, &bit, &real})
    {
        for (std::int16_t cType : {SQL_C_INTERVAL_DAY_TO_HOUR, SQL_C_INTERVAL_MINUTE_TO_SECOND,
                                   SQL_C_INTERVAL_YEAR_TO_MONTH})
        {
            Buffer buffer(cType, 0);
            buffer.data.SetConvertedLength(-5);
            AutoPtr<ISqlToCConverter> converter =
                SqlConverterFactory::GetProcessWide().CreateNewSqlToCConverter(*column->value, buffer.data, nullptr);
            AutoPtr<ConversionResult> result(converter->Convert(*column->value, buffer.data));
            EXPECT_EQ("22015/2", Describe(result.Get()));
            // The length stays the captured capacity it entered with; nothing is written.
            EXPECT_EQ(28, buffer.data.GetConvertedLength());
            EXPECT_EQ(std::string(buffer.bytes.size(), '#'), buffer.bytes);
        }
    }
}

TEST(SqlToCConverterTest, UnsupportedPairsAreRefusedByTheFactory)
{
    Column bit(SQL_BIT);
    Buffer date(SQL_C_TYPE_DATE, 0);
    EXPECT_THROW(SqlConverterFactory::GetProcessWide().CreateNewSqlToCConverter(*bit.value, date.data, nullptr),
                 InvalidTypeConversionException);
}

} // namespace
} // namespace Support
} // namespace Kelvra
