#include "CharSourceTestSupport.h"

#include "support/conversions/SqlConverterFactory.h"
#include "support/conversions/sqltoc/ValueReaderSqlToCFunctors.h"
#include "support/types/SqlCData.h"
#include "support/types/SqlData.h"
#include "support/types/SqlDataFactory.h"
#include "support/types/TDWDaySecondInterval.h"
#include "support/types/TDWExactNumericType.h"
#include "support/types/TDWGuid.h"
#include "support/types/TDWSingleFieldInterval.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace Kelvra {
namespace Support {
namespace {

std::string Hex(const unsigned char* bytes, size_t count)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < count; ++i)
    {
        if (i > 0)
            out += ' ';
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

/// Runs the SQL_C_BINARY functor of S over `stored` into a buffer of `capacity`
/// bytes; returns the bytes written as hex (the buffer starts as 0xEE).
template <TDWType S>
std::string IntoBinary(short sqlCode, const void* stored, long long capacity, long long& length, std::string& outcome)
{
    PairMetadata meta(sqlCode, false, SQL_C_BINARY);
    meta.c->SetOctetLength(static_cast<std::uint64_t>(capacity));
    SqlToCFunctor<S, TDW_SQL_C_BINARY> functor(*meta.sql, *meta.c);
    unsigned char buffer[80];
    std::memset(buffer, 0xEE, sizeof(buffer));
    RecordingConversionListener listener;
    length = -1;
    functor(stored, 0, buffer, length, listener);
    outcome = Outcome(listener);
    size_t written = 0;
    while (written < sizeof(buffer) && 0xEE != buffer[written])
        ++written;
    EXPECT_EQ(0xEE, buffer[length > 0 ? length : 0]) << "nothing beyond the image";
    return Hex(buffer, written);
}

TEST(BinaryImageTest, ImagesAreWholeOrRefused)
{
    long long length = 0;
    std::string outcome;
    const long long one = 1;
    EXPECT_EQ("01 00 00 00 00 00 00 00", IntoBinary<TDW_SQL_SBIGINT>(SQL_BIGINT, &one, 8, length, outcome));
    EXPECT_EQ(8, length);
    EXPECT_EQ("", outcome);
    EXPECT_EQ("", IntoBinary<TDW_SQL_SBIGINT>(SQL_BIGINT, &one, 7, length, outcome));
    EXPECT_EQ(7, length);
    EXPECT_EQ("22003/2", outcome);

    // A stored time keeps 2 alignment bytes before its fraction; the image has none.
    const unsigned char time[12] = {13, 0, 14, 0, 15, 0, 0xAA, 0xAA, 0xE8, 0x03, 0, 0};
    EXPECT_EQ("0D 00 0E 00 0F 00 E8 03 00 00", IntoBinary<TDW_SQL_TYPE_TIME>(SQL_TYPE_TIME, time, 12, length, outcome));
    EXPECT_EQ(10, length);
    EXPECT_EQ("", IntoBinary<TDW_SQL_TYPE_TIME>(SQL_TYPE_TIME, time, 9, length, outcome));
    EXPECT_EQ("22003/2", outcome);
    EXPECT_EQ(9, length);

    const unsigned char date[6] = {0xE8, 0x07, 3, 0, 1, 0};
    EXPECT_EQ("E8 07 03 00 01 00", IntoBinary<TDW_SQL_TYPE_DATE>(SQL_TYPE_DATE, date, 6, length, outcome));
    EXPECT_EQ(6, length);

    const double pi = 3.25;
    EXPECT_EQ("00 00 00 00 00 00 0A 40", IntoBinary<TDW_SQL_DOUBLE>(SQL_DOUBLE, &pi, 40, length, outcome));
    EXPECT_EQ(8, length);
}

TEST(BinaryImageTest, AlignmentBytesAreZeroed)
{
    long long length = 0;
    std::string outcome;
    // An interval whose stored form holds junk in its alignment bytes.
    TDWDaySecondInterval interval;
    std::memset(static_cast<void*>(&interval), 0xAA, sizeof(interval));
    interval.day = 1;
    interval.hour = 2;
    interval.minute = 3;
    interval.second = 4;
    interval.fraction = 500000000;
    interval.isNegative = true;
    EXPECT_EQ("01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 00 65 CD 1D 01 00 00 00",
              IntoBinary<TDW_SQL_INTERVAL_DAY_TO_SECOND>(SQL_INTERVAL_DAY_TO_SECOND, &interval, 24, length,
                                                         outcome));
    EXPECT_EQ(24, length);

    TDWSingleFieldInterval single;
    std::memset(static_cast<void*>(&single), 0xAA, sizeof(single));
    single.value = 7;
    single.isNegative = false;
    EXPECT_EQ("07 00 00 00 00 00 00 00",
              IntoBinary<TDW_SQL_INTERVAL_DAY>(SQL_INTERVAL_DAY, &single, 8, length, outcome));

    // The exact numeric record: its two gaps come out zero.
    unsigned char exact[68];
    std::memset(exact, 0xAA, sizeof(exact));
    const TDWExactNumericType number(-12345LL, 2);
    std::memcpy(exact, static_cast<const void*>(&number), 62);
    std::memcpy(exact + 64, reinterpret_cast<const unsigned char*>(&number) + 64, 2);
    long long numericLength = 0;
    const std::string image = IntoBinary<TDW_SQL_NUMERIC>(SQL_NUMERIC, exact, 68, numericLength, outcome);
    EXPECT_EQ(68, numericLength);
    EXPECT_EQ("FE FF FF FF 39 30 00 00", image.substr(0, 23)) << "exponent -2, magnitude 12345";
    EXPECT_EQ("00 00 FF 00 00 00", image.substr(image.size() - 17)) << "gap, sign -1, valid, gap";
    EXPECT_EQ("", IntoBinary<TDW_SQL_DECIMAL>(SQL_DECIMAL, exact, 67, numericLength, outcome));
    EXPECT_EQ("22003/2", outcome);
}

TDWGuid SampleGuid()
{
    const unsigned char data4[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    return TDWGuid(0x0102ABCD, 0x89AB, 0xCDEF, data4);
}

TEST(BinaryImageTest, GuidColumns)
{
    TDWGuid guid = SampleGuid();
    unsigned char stored[sizeof(TDWGuid)];
    std::memset(stored, 0xAA, sizeof(stored));
    std::memcpy(stored, static_cast<const void*>(&guid), 17);
    long long length = 0;
    std::string outcome;
    EXPECT_EQ("CD AB 02 01 AB 89 EF CD 01 23 45 67 89 AB CD EF 01 00 00 00",
              IntoBinary<TDW_SQL_GUID>(SQL_GUID, stored, 20, length, outcome));
    EXPECT_EQ(20, length);

    const std::string text = "0102ABCD-89AB-CDEF-0123-456789ABCDEF";
    for (long long capacity : {37LL, 36LL, 100LL})
    {
        PairMetadata meta(SQL_GUID, false, SQL_C_CHAR);
        meta.c->SetOctetLength(static_cast<std::uint64_t>(capacity));
        SqlToCFunctor<TDW_SQL_GUID, TDW_SQL_C_CHAR> functor(*meta.sql, *meta.c);
        std::string buffer(110, '#');
        long long got = 0;
        RecordingConversionListener listener;
        functor(stored, 20, &buffer[0], got, listener);
        SCOPED_TRACE(capacity);
        if (capacity <= 36)
        {
            EXPECT_EQ("22003/2", Outcome(listener));
            EXPECT_EQ(capacity, got);
            EXPECT_EQ(std::string(110, '#'), buffer);
        }
        else
        {
            EXPECT_EQ("", Outcome(listener));
            EXPECT_EQ(36, got);
            EXPECT_EQ(text + '\0' + '#', buffer.substr(0, 38));
        }
    }

    for (EncodingType encoding : {ENC_UTF_16LE, ENC_UTF_32LE})
    {
        const long long unit = EncodingInfo::GetNumBytesInCodeUnit(encoding);
        for (long long capacity : {unit * 37 - 1, unit * 37})
        {
            PairMetadata meta(SQL_GUID, false, SQL_C_WCHAR);
            meta.c->SetEncoding(encoding);
            meta.c->SetOctetLength(static_cast<std::uint64_t>(capacity));
            SqlToCFunctor<TDW_SQL_GUID, TDW_SQL_C_WCHAR> functor(*meta.sql, *meta.c);
            std::string buffer(200, '#');
            long long got = 0;
            RecordingConversionListener listener;
            functor(stored, 20, &buffer[0], got, listener);
            SCOPED_TRACE(std::to_string(encoding) + " cap " + std::to_string(capacity));
            if (capacity < unit * 37)
            {
                EXPECT_EQ("22003/2", Outcome(listener));
                EXPECT_EQ(capacity, got);
                EXPECT_EQ(std::string(200, '#'), buffer);
            }
            else
            {
                EXPECT_EQ("", Outcome(listener));
                EXPECT_EQ(unit * 36, got);
                EXPECT_EQ(Encode(text, encoding) + std::string(static_cast<size_t>(unit), '\0'),
                          buffer.substr(0, static_cast<size_t>(unit * 37)));
                EXPECT_EQ('#', buffer[static_cast<size_t>(unit * 37)]);
            }
        }
    }

    PairMetadata meta(SQL_GUID, false, SQL_C_GUID);
    SqlToCFunctor<TDW_SQL_GUID, TDW_SQL_C_GUID> functor(*meta.sql, *meta.c);
    SQLGUID value;
    std::memset(&value, 0, sizeof(value));
    RecordingConversionListener listener;
    long long got = 0;
    functor(stored, 20, nullptr, got, listener);
    EXPECT_EQ(16, got);
    functor(stored, 20, &value, got, listener);
    EXPECT_EQ(0x0102ABCDu, value.Data1);
    EXPECT_EQ(0xCDEF, value.Data3);
    EXPECT_EQ(0xEF, value.Data4[7]);
    EXPECT_EQ(0u, listener.Count());
}

TEST(BinaryImageTest, TableBuildsTheNewPairs)
{
    SqlConverterFactory factory;
    for (int s : {39, 42, 44})
        for (int c : {1, 4, 5, 7, 9, 12, 15, 16, 17, 18, 19, 20, 34})
            EXPECT_NE(nullptr, factory.GetSqlToCBuilder(s, c)) << s << ", " << c;
    for (int s = 49; s <= 78; ++s)
        EXPECT_NE(nullptr, factory.GetSqlToCBuilder(s, 3)) << s;
    for (int c : {0, 2, 34})
        EXPECT_NE(nullptr, factory.GetSqlToCBuilder(78, c)) << c;
    EXPECT_EQ(nullptr, factory.GetSqlToCBuilder(78, 1));
    EXPECT_EQ(nullptr, factory.GetSqlToCBuilder(45, 34));
}

TEST(BinaryImageTest, ConvertersFromTheProcessWideFactory)
{
    // Text through the real holders: a VARCHAR cell fetched into SQL_C_SLONG.
    AutoPtr<SqlTypeMetadata> textType(SqlTypeMetadataFactory().CreateNewSqlTypeMetadata(SQL_VARCHAR, false,
                                                                                        TDW_BUFFER_OWNED));
    textType->SetEncoding(ENC_UTF_8);
    AutoPtr<SqlData> text(SqlDataFactory().CreateNewSqlData(textType.Get()));
    const std::string digits = " -42.5 ";
    text->SetLength(static_cast<std::uint32_t>(digits.size()));
    std::memcpy(text->GetBuffer(), digits.data(), digits.size());
    SqlCTypeMetadataFactory cFactory;
    SqlCData slong(cFactory, SQL_C_SLONG);
    std::int32_t value = 0;
    slong.SetBuffer(&value);
    AutoPtr<ISqlToCConverter> converter =
        SqlConverterFactory::GetProcessWide().CreateNewSqlToCConverter(*text, slong, nullptr);
    AutoPtr<ConversionResult> result(converter->Convert(*text, slong));
    EXPECT_EQ(-42, value);
    EXPECT_EQ(4, slong.GetConvertedLength());
    EXPECT_EQ("01S07/0", Describe(result.Get()));

    // A BIGINT cell fetched as SQL_C_BINARY through a buffer of 8 bytes.
    AutoPtr<SqlTypeMetadata> bigType(SqlTypeMetadataFactory().CreateNewSqlTypeMetadata(SQL_BIGINT, false,
                                                                                       TDW_BUFFER_OWNED));
    AutoPtr<SqlData> big(SqlDataFactory().CreateNewSqlData(bigType.Get()));
    const long long stored = 0x0102030405060708LL;
    std::memcpy(big->GetBuffer(), &stored, sizeof(stored));
    SqlCData binary(cFactory, SQL_C_BINARY);
    binary.GetMetadata()->SetOctetLength(8);
    unsigned char bytes[9];
    std::memset(bytes, 0xEE, sizeof(bytes));
    binary.SetBuffer(bytes);
    AutoPtr<ISqlToCConverter> imageConverter =
        SqlConverterFactory::GetProcessWide().CreateNewSqlToCConverter(*big, binary, nullptr);
    AutoPtr<ConversionResult> imageResult(imageConverter->Convert(*big, binary));
    EXPECT_EQ(nullptr, imageResult.Get());
    EXPECT_EQ(8, binary.GetConvertedLength());
    EXPECT_EQ("08 07 06 05 04 03 02 01 EE", Hex(bytes, 9));
}

} // namespace
} // namespace Support
} // namespace Kelvra
