#include "SqlToSqlTestSupport.h"

#include "support/exceptions/InvalidOperationException.h"
#include "support/types/TDWExactNumericType.h"
#include "support/types/TDWTime.h"

#include <gtest/gtest.h>

#include <string>

namespace Kelvra {
namespace Support {
namespace SqlToSqlTesting {
namespace {

TEST(BitSource, EveryTargetOfABit)
{
    const struct
    {
        const char* bit;
        TDWType target;
        const char* expected;
    } rows[] = {
        {"1", TDW_SQL_STINYINT, "1|"},    {"1", TDW_SQL_UTINYINT, "1|"}, {"1", TDW_SQL_SSMALLINT, "1|"},
        {"1", TDW_SQL_USMALLINT, "1|"},   {"1", TDW_SQL_SINTEGER, "1|"}, {"1", TDW_SQL_UINTEGER, "1|"},
        {"1", TDW_SQL_SBIGINT, "1|"},     {"1", TDW_SQL_UBIGINT, "1|"},  {"1", TDW_SQL_REAL, "1|"},
        {"1", TDW_SQL_DOUBLE, "1|"},      {"1", TDW_SQL_NUMERIC, "1@0|"}, {"1", TDW_SQL_VARCHAR, "1|"},
        {"0", TDW_SQL_CHAR, "0|"},        {"1", TDW_SQL_VARBINARY, "01|"}, {"1", TDW_SQL_BIT, "1|"},
        {"5", TDW_SQL_SINTEGER, "5|"},    {"5", TDW_SQL_VARCHAR, "1|"},   {"5", TDW_SQL_BINARY, "05|"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(row.bit) + " into " + std::to_string(row.target));
        EXPECT_EQ(row.expected, ConvertShown(TDW_SQL_BIT, row.bit, row.target));
    }
    for (const WideEncoding& wide : WIDE_ENCODINGS)
    {
        Value bit(TDW_SQL_BIT);
        Value text(TDW_SQL_WVARCHAR, wide.encoding);
        bit.Set("1");
        EXPECT_EQ("", Convert(bit, text));
        EXPECT_EQ(Encode("1", wide.encoding), text.Bytes()) << wide.name;
        EXPECT_EQ(static_cast<std::int64_t>(text.Bytes().size()), text.Data().GetConvertedLength());
    }
    Value bit(TDW_SQL_BIT);
    Value narrow(TDW_SQL_VARCHAR);
    Value binary(TDW_SQL_VARBINARY);
    FixedRoomHolder noText(&narrow.Metadata(), 0);
    FixedRoomHolder noBytes(&binary.Metadata(), 0);
    EXPECT_EQ("22003/2", Convert(bit.Data(), noText));
    EXPECT_EQ("22003/2", Convert(bit.Data(), noBytes));
    EXPECT_TRUE(noText.GuardIntact() && noBytes.GuardIntact());
}

TEST(BinarySource, HexadecimalTextOut)
{
    EXPECT_EQ("0AFF|", ConvertShown(TDW_SQL_BINARY, "0AFF", TDW_SQL_VARCHAR));
    EXPECT_EQ("|", ConvertShown(TDW_SQL_VARBINARY, "", TDW_SQL_LONGVARCHAR));
    Value bytes(TDW_SQL_VARBINARY);
    bytes.Set("0AFF");
    Value text(TDW_SQL_CHAR);
    Convert(bytes, text);
    EXPECT_EQ(4, text.Data().GetConvertedLength());
    for (const WideEncoding& wide : WIDE_ENCODINGS)
    {
        Value target(TDW_SQL_WCHAR, wide.encoding);
        EXPECT_EQ("", Convert(bytes, target));
        EXPECT_EQ(Encode("0AFF", wide.encoding), target.Bytes()) << wide.name;
        EXPECT_EQ(static_cast<std::int64_t>(Encode("0AFF", wide.encoding).size()), target.Data().GetConvertedLength());
    }
}

// A target that cannot grow keeps whole bytes' digits, the most that leave one
// character of its room free, in 8-bit and in wide text alike.
TEST(BinarySource, HexadecimalTextIntoATargetThatCannotGrow)
{
    const struct
    {
        EncodingType encoding;
        std::uint32_t room;
        const char* kept;
    } rows[] = {
        {ENC_UTF_8, 5, "0AFF"},   {ENC_UTF_8, 4, "0A"},       {ENC_UTF_8, 1, ""},
        {ENC_UTF_8, 0, ""},       {ENC_UTF_16LE, 10, "0AFF"}, {ENC_UTF_16LE, 9, "0A"},
        {ENC_UTF_32BE, 20, "0AFF"}, {ENC_UTF_32BE, 3, ""},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.encoding) + " in " + std::to_string(row.room));
        Value bytes(TDW_SQL_BINARY);
        bytes.Set("0AFF01");
        Value text(TDW_SQL_WVARCHAR, row.encoding);
        text.Metadata().SetEncoding(row.encoding);
        FixedRoomHolder target(&text.Metadata(), row.room);
        EXPECT_EQ("01004", Convert(bytes.Data(), target));
        EXPECT_EQ(Encode(row.kept, row.encoding), target.Bytes());
        EXPECT_EQ(static_cast<std::int64_t>(Encode("0AFF01", row.encoding).size()), target.GetConvertedLength());
        EXPECT_TRUE(target.GuardIntact());
    }
}

TEST(CharToBinary, HexadecimalTextIn)
{
    const struct
    {
        const char* text;
        const char* expected;
        std::int64_t converted;
    } rows[] = {
        {"0aff", "0AFF|", 2}, {"0AFF", "0AFF|", 2},   {"", "|", 0},           {"0AF", "|22018", 1},
        {"0AXF", "|22018", 2}, {"0A FF", "|22018", 2}, {"0x0A", "|22018", 2}, {" 0A", "|22018", 1},
    };
    for (const auto& row : rows)
    {
        for (TDWType source : {TDW_SQL_VARCHAR, TDW_SQL_WCHAR})
        {
            SCOPED_TRACE(row.text);
            Value text(source);
            Value bytes(TDW_SQL_VARBINARY);
            text.SetText(row.text);
            const std::string outcome = Convert(text, bytes);
            EXPECT_EQ(row.expected, bytes.Show() + "|" + outcome);
            EXPECT_EQ(row.converted, bytes.Data().GetConvertedLength());
        }
    }
    Value text(TDW_SQL_CHAR);
    Value binary(TDW_SQL_BINARY);
    text.SetText("0AFF01");
    FixedRoomHolder target(&binary.Metadata(), 2);
    EXPECT_EQ("01004", Convert(text.Data(), target));
    EXPECT_EQ("0AFF", Hex(target.Bytes()));
    EXPECT_TRUE(target.GuardIntact());
}

// Fixed-size values stored into binary types as their little-endian images, with
// every alignment byte zero.
TEST(FixedToBinary, ImagesOfFixedSizeValues)
{
    const struct
    {
        TDWType source;
        const char* value;
        std::string image;
    } rows[] = {
        {TDW_SQL_TYPE_TIME, "10:20:30.500000000", "0A0014001E000065CD1D"},
        {TDW_SQL_SINTEGER, "-2", "FEFFFFFF"},
        {TDW_SQL_TYPE_DATE, "2021-03-04", "E50703000400"},
        {TDW_SQL_TYPE_TIMESTAMP, "2021-03-04 10:20:30.500000000", "E507030004000A0014001E000065CD1D"},
        {TDW_SQL_UTINYINT, "255", "FF"},
        {TDW_SQL_SBIGINT, "1", "0100000000000000"},
        {TDW_SQL_REAL, "1", "0000803F"},
        {TDW_SQL_DOUBLE, "-2", "00000000000000C0"},
        {TDW_SQL_INTERVAL_DAY, "-5", "0500000001000000"},
        {TDW_SQL_INTERVAL_SECOND, "7.25", "0700000019000000" "00000000"},
        {TDW_SQL_INTERVAL_YEAR_TO_MONTH, "1:2", "0100000002000000" "00000000"},
        {TDW_SQL_INTERVAL_DAY_TO_SECOND, "-1:2:3:4.5",
         "01000000020000000300000004000000" "05000000" "01000000"},
        {TDW_SQL_NUMERIC, "-1.5",
         // exponent -1; magnitude 15 in the first of 14 words; one word used; 2 zero bytes;
         // sign -1; valid; 2 zero bytes
         "FFFFFFFF" "0F000000" + std::string(13 * 8, '0') + "0100" "0000" "FF" "00" "0000"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.value);
        Value source(row.source);
        source.Set(row.value);
        for (TDWType target : {TDW_SQL_BINARY, TDW_SQL_VARBINARY, TDW_SQL_LONGVARBINARY})
        {
            Value bytes(target);
            EXPECT_EQ("", Convert(source, bytes));
            EXPECT_EQ(row.image, Hex(bytes.Bytes()));
            EXPECT_EQ(static_cast<std::int64_t>(row.image.size() / 2), bytes.Data().GetConvertedLength());
        }
    }
}

TEST(FixedToBinary, InvalidDatesAndShortTargetsKeepNothing)
{
    Value date(TDW_SQL_TYPE_DATE);
    date.Set("2021-02-29");
    Value bytes(TDW_SQL_VARBINARY);
    EXPECT_EQ("22008", Convert(date, bytes));
    Value time(TDW_SQL_TYPE_TIME);
    time.As<TDWTime>().hour = 24;
    EXPECT_EQ("22008", Convert(time, bytes));

    Value integer(TDW_SQL_SBIGINT);
    integer.Set("-1");
    FixedRoomHolder small(&bytes.Metadata(), 7);
    EXPECT_EQ("22003/2", Convert(integer.Data(), small));
    EXPECT_EQ(0u, small.GetLength());
    EXPECT_TRUE(small.GuardIntact());

    Value attached(TDW_SQL_VARBINARY, ENC_UTF_16LE, true);
    EXPECT_THROW(Convert(integer, attached), InvalidOperationException);
}

TEST(Identity, CopiesBetweenEqualTypes)
{
    EXPECT_EQ("0.25|", ConvertShown(TDW_SQL_FLOAT, "0.25", TDW_SQL_DOUBLE));
    EXPECT_EQ("0.10000000000000001|", ConvertShown(TDW_SQL_DOUBLE, "0.1", TDW_SQL_FLOAT));
    EXPECT_EQ("0.100000001|", ConvertShown(TDW_SQL_REAL, "0.1", TDW_SQL_REAL));
    EXPECT_EQ("1|", ConvertShown(TDW_SQL_BIT, "1", TDW_SQL_BIT));
    EXPECT_EQ("2021-03-04|", ConvertShown(TDW_SQL_TYPE_DATE, "2021-03-04", TDW_SQL_TYPE_DATE));
    EXPECT_EQ("2000-01-01|22008", ConvertShown(TDW_SQL_TYPE_DATE, "2021-13-04", TDW_SQL_TYPE_DATE, "2000-01-01"));
    EXPECT_EQ("01234567-89AB-CDEF-0123-456789ABCDEF|",
              ConvertShown(TDW_SQL_GUID, "01234567-89ab-cdef-0123-456789abcdef", TDW_SQL_GUID));
    EXPECT_EQ("00FF10|", ConvertShown(TDW_SQL_BINARY, "00FF10", TDW_SQL_LONGVARBINARY));

    Value bytes(TDW_SQL_VARBINARY);
    bytes.Set("00FF10");
    FixedRoomHolder small(&bytes.Metadata(), 2);
    EXPECT_EQ("01004", Convert(bytes.Data(), small));
    EXPECT_EQ("00FF", Hex(small.Bytes()));
    EXPECT_EQ(3, small.GetConvertedLength());
    EXPECT_TRUE(small.GuardIntact());
}

} // namespace
} // namespace SqlToSqlTesting
} // namespace Support
} // namespace Kelvra
