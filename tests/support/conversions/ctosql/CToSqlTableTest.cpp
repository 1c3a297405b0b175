// The C-to-SQL table against the pair matrix, cell by cell, and the behaviour every
// filled cell shares: NULL values and one sample value.
#include "CToSqlTestSupport.h"

#include "support/conversions/ConversionFunctors.h"
#include "support/conversions/ctosql/CToSqlIdentCharCvtBuilder.h"
#include "support/exceptions/InvalidTypeConversionException.h"
#include "support/text/kelvra_wstring.h"
#include "support/types/TypeConversionInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Kelvra {
namespace Support {
namespace {

using namespace CToSqlTesting;

// ---- The pair matrix, one row per C type, as the table of pairs lists it ------------

bool In(int v, int low, int high)
{
    return low <= v && v <= high;
}

bool IsPairOfTheMatrix(int c, int s)
{
    const bool numberRow = In(s, 39, 45) || In(s, 49, 61) || 65 == s || 69 == s || 72 == s || In(s, 74, 76);
    if (0 == c || 2 == c || 3 == c)
        return In(s, 39, 78);
    if (1 == c || In(c, 4, 17))
        return numberRow;
    if (18 == c)
        return In(s, 39, 44) || 62 == s || 64 == s;
    if (19 == c)
        return In(s, 39, 44) || In(s, 63, 64);
    if (20 == c)
        return In(s, 39, 44) || In(s, 62, 64);
    if (21 == c || 25 == c || 28 == c || 31 == c)
        return In(s, 39, 44) || In(s, 49, 58) || In(s, 65, 73) || 75 == s;
    if (In(c, 22, 24) || 26 == c || 27 == c || 29 == c)
        return In(s, 39, 44) || In(s, 65, 73) || 75 == s;
    if (30 == c || 32 == c)
        return In(s, 39, 44) || In(s, 49, 58) || 74 == s || In(s, 76, 77);
    if (33 == c)
        return In(s, 39, 44) || 74 == s || In(s, 76, 77);
    if (34 == c)
        return In(s, 39, 44) || 78 == s;
    return false;
}

// The rows whose builders exist so far; the others stay empty until their sources
// are built.
const std::set<int> SWITCHED_ON_ROWS = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                                        18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34};

TEST(CToSqlTableTest, MatrixHasItsCountsPerRow)
{
    const std::map<int, int> counts = {{0, 40},  {1, 26},  {2, 40},  {3, 40},  {18, 8},  {19, 8},  {20, 9},
                                       {21, 26}, {22, 16}, {23, 16}, {24, 16}, {25, 26}, {26, 16}, {27, 16},
                                       {28, 26}, {29, 16}, {30, 19}, {31, 26}, {32, 19}, {33, 9},  {34, 7}};
    int total = 0;
    for (int c = 0; c < TDW_CONVERTER_TABLE_SIZE; ++c)
    {
        int row = 0;
        for (int s = 0; s < TDW_CONVERTER_TABLE_SIZE; ++s)
        {
            row += IsPairOfTheMatrix(c, s) ? 1 : 0;
            // The contract's own pair predicate names the same pairs.
            EXPECT_EQ(IsPairOfTheMatrix(c, s), IsCToSqlFunctorPair(c, s)) << c << ", " << s;
        }
        const auto known = counts.find(c);
        EXPECT_EQ(known != counts.end() ? known->second : (In(c, 4, 17) ? 26 : 0), row) << "row " << c;
        total += row;
    }
    EXPECT_EQ(789, total);
}

TEST(CToSqlTableTest, EachFilledCellHoldsItsOwnPairsBuilder)
{
    SqlConverterFactory factory;
    std::set<CToSqlConverterBuilder> defaults;
    int filled = 0;
    for (int c = 0; c < TDW_CONVERTER_TABLE_SIZE; ++c)
    {
        for (int s = 0; s < TDW_CONVERTER_TABLE_SIZE; ++s)
        {
            const CToSqlConverterBuilder builder = factory.GetCToSqlBuilder(c, s);
            const bool expected = IsPairOfTheMatrix(c, s) && SWITCHED_ON_ROWS.count(c) > 0;
            ASSERT_EQ(expected, nullptr != builder) << "cell " << c << ", " << s;
            if (nullptr == builder)
            {
                continue;
            }
            ++filled;
            const bool textCell = (0 == c || 2 == c) && In(s, 39, 44);
            if (textCell)
            {
                EXPECT_EQ(&CToSqlIdentCharCvtBuilder, builder) << c << ", " << s;
            }
            else
            {
                EXPECT_TRUE(defaults.insert(builder).second) << "builder shared by cell " << c << ", " << s;
                EXPECT_NE(&CToSqlIdentCharCvtBuilder, builder);
            }
        }
    }
    EXPECT_EQ(filled, static_cast<int>(defaults.size()) + 12);
    EXPECT_EQ(nullptr, factory.GetCToSqlBuilder(0, 79));
    EXPECT_EQ(nullptr, factory.GetCToSqlBuilder(35, 39));
    EXPECT_EQ(nullptr, factory.GetCToSqlBuilder(34, 45));
}

std::vector<std::string> RefusalParams(Param& param, Column& column)
{
    try
    {
        SqlConverterFactory::GetProcessWide().CreateNewCToSqlConverter(param.data, *column.value, nullptr);
    }
    catch (const InvalidTypeConversionException& e)
    {
        EXPECT_EQ(kelvra_wstring("DataConvAlgorithmNotSupported"), e.GetMessageKeyOrText());
        std::vector<std::string> names;
        for (const kelvra_wstring& name : e.GetMessageParams())
        {
            names.push_back(name.GetAsAnsiString(ENC_UTF_8));
        }
        return names;
    }
    ADD_FAILURE() << "no refusal";
    return {};
}

TEST(CToSqlTableTest, AnEmptyPairIsRefusedNamingTheCTypeThenTheSqlType)
{
    Param guid(34);
    Column bit(45);
    EXPECT_EQ((std::vector<std::string>{"SQL_C_GUID", "SQL_BIT"}), RefusalParams(guid, bit));
    Param date(18);
    Column time(63);
    EXPECT_EQ((std::vector<std::string>{"SQL_C_TYPE_DATE", "SQL_TYPE_TIME"}), RefusalParams(date, time));
}

TEST(CToSqlTableTest, ConvertibilityOfCodesFollowsTheTable)
{
    const TypeConversionInfo& info = TypeConversionInfo::s_instance;
    EXPECT_TRUE(info.CanConvertCToSql(SQL_C_CHAR, SQL_INTEGER));
    EXPECT_TRUE(info.CanConvertCToSql(SQL_C_WCHAR, SQL_INTERVAL_DAY_TO_SECOND));
    EXPECT_TRUE(info.CanConvertCToSql(SQL_C_DEFAULT, SQL_VARCHAR));
    EXPECT_FALSE(info.CanConvertCToSql(SQL_C_GUID, SQL_BIT));
    EXPECT_FALSE(info.CanConvertCToSql(SQL_C_CHAR, 12345));
    EXPECT_FALSE(info.CanConvertCToSql(12345, SQL_VARCHAR));
}

// ---- Every filled cell: NULL, then one sample value ----------------------------------

/// A text that each SQL type reads as a value.
std::string SampleText(int s)
{
    static const std::map<int, std::string> SAMPLES = {
        {45, "1"},           {46, "0AFF"},        {47, "0AFF"},        {48, "0AFF"},
        {49, "12.5"},        {50, "-12.5"},       {59, "1.5"},         {60, "-2.25"},
        {61, "1e10"},        {62, "2024-02-29"},  {63, "10:11:12"},    {64, "2024-02-29 10:11:12.5"},
        {65, "5"},           {66, "5 10"},        {67, "5 10:20"},     {68, "5 10:20:30.5"},
        {69, "7"},           {70, "7:20"},        {71, "7:20:30"},     {72, "59"},
        {73, "59:30.25"},    {74, "11"},          {75, "12.5"},        {76, "-3"},
        {77, "3-11"},        {78, "01234567-89ab-CDEF-0123-456789ABCDEF"}};
    const auto found = SAMPLES.find(s);
    return found != SAMPLES.end() ? found->second : (In(s, 51, 58) ? "42" : "abc");
}

void PrepareColumn(Column& column, int s)
{
    if (In(s, 39, 48))
    {
        column.metadata->SetLengthOrIntervalPrecision(40);
    }
}

/// The stored image of the sample value of an SQL type, as SQL_C_BINARY carries it.
std::string SampleImage(int s)
{
    Column column(s);
    PrepareColumn(column, s);
    Param text(0);
    text.SetBytes(SampleText(s));
    EXPECT_EQ("", Convert(text, column));
    std::string image = column.Bytes();
    if (63 == s)
    {
        // TIME travels packed: the fraction follows the seconds.
        image = image.substr(0, 6) + image.substr(8, 4);
    }
    return (In(s, 39, 44) || In(s, 46, 48)) ? std::string("ab") : image;
}

/// The sample value of the C type c for the SQL type s, as the application's bytes.
std::string SampleBytes(int c, int s)
{
    switch (c)
    {
    case 0:
        return SampleText(s);
    case 2:
        return Encode(SampleText(s), kelvra_wstring::s_driverManagerEncoding);
    case 1:
        return std::string(1, '\1');
    case 3:
        return SampleImage(s);
    case 4:
    {
        SQL_NUMERIC_STRUCT one;
        std::memset(&one, 0, sizeof(one));
        one.precision = 1;
        one.sign = 1;
        one.val[0] = 1;
        return std::string(reinterpret_cast<const char*>(&one), sizeof(one));
    }
    case 16:
    {
        const float one = 1.0f;
        return std::string(reinterpret_cast<const char*>(&one), sizeof(one));
    }
    case 17:
    {
        const double one = 1.0;
        return std::string(reinterpret_cast<const char*>(&one), sizeof(one));
    }
    case 18:
    {
        const SQL_DATE_STRUCT date = {2024, 2, 29};
        return std::string(reinterpret_cast<const char*>(&date), sizeof(date));
    }
    case 19:
    {
        const SQL_TIME_STRUCT time = {10, 11, 12};
        return std::string(reinterpret_cast<const char*>(&time), sizeof(time));
    }
    case 20:
    {
        const SQL_TIMESTAMP_STRUCT stamp = {2024, 2, 29, 0, 0, 0, 0};
        return std::string(reinterpret_cast<const char*>(&stamp), sizeof(stamp));
    }
    case 34:
    {
        const SQLGUID guid = {0x01234567, 0x89AB, 0xCDEF, {1, 2, 3, 4, 5, 6, 7, 8}};
        return std::string(reinterpret_cast<const char*>(&guid), sizeof(guid));
    }
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
    case 29:
    case 30:
    case 31:
    case 32:
    case 33:
    {
        // A zero interval: every target of the class can hold it.
        SQL_INTERVAL_STRUCT one;
        std::memset(&one, 0, sizeof(one));
        return std::string(reinterpret_cast<const char*>(&one), sizeof(one));
    }
    default:
    {
        // The integer types: 1 at the source's width.
        const unsigned long long one = 1;
        const size_t widths[] = {1, 1, 1, 8, 8, 2, 2, 2, 4, 4, 4};
        return std::string(reinterpret_cast<const char*>(&one), widths[c - 5]);
    }
    }
}

/// The text of a value of SQL type s, as it is fetched back into SQL_C_CHAR,
/// when the value is the sample of s (SampleText).
std::string FetchedSample(int s)
{
    static const std::map<int, std::string> TEXTS = {
        {45, "1"},           {46, "0AFF"},       {47, "0AFF"},
        {48, "0AFF"},        {49, "12.5"},       {50, "-12.5"},
        {59, "1.5"},         {60, "-2.25"},      {61, "10000000000"},
        {62, "2024-02-29"},  {63, "10:11:12"},   {64, "2024-02-29 10:11:12.500000"},
        {65, "5"},           {66, "5 10"},       {67, "5 10:20"},
        {68, "5 10:20:30.500000"}, {69, "7"},    {70, "7:20"},
        {71, "7:20:30.000000"},    {72, "59"},   {73, "59:30.250000"},
        {74, "11"},          {75, "12.500000"},  {76, "-3"},
        {77, "3-11"},        {78, "01234567-89AB-CDEF-0123-456789ABCDEF"}};
    const auto found = TEXTS.find(s);
    return found != TEXTS.end() ? found->second : (In(s, 51, 58) ? "42" : "abc");
}

/// The text of a zero interval of SQL type s (65 to 77), as fetched into SQL_C_CHAR.
std::string ZeroInterval(int s)
{
    static const char* const TEXTS[] = {"0",   "0 00",     "0 00:00",        "0 00:00:00.000000", "0",
                                        "0:00", "0:00:00.000000", "0", "0:00.000000", "0",
                                        "0.000000", "0", "0-00"};
    return TEXTS[s - 65];
}

std::string Today()
{
    const time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    char text[16];
    strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

/// What the sample of C type c (SampleBytes) becomes in SQL type s, fetched
/// back as text.
std::string ExpectedText(int c, int s)
{
    const bool toText = In(s, 39, 44);
    if (0 == c || 2 == c)
    {
        return FetchedSample(s);
    }
    if (3 == c)
    {
        // The stored image of the sample; text and binary columns take the bytes "ab".
        return toText ? "ab" : In(s, 46, 48) ? "6162" : FetchedSample(s);
    }
    if (1 == c || In(c, 4, 17))
    {
        return 75 == s ? "1.000000" : "1"; // the value 1; an interval of seconds shows its fraction
    }
    switch (c)
    {
    case 18:
        return 64 == s ? "2024-02-29 00:00:00" : "2024-02-29";
    case 19:
        // A time becomes a timestamp of the current date.
        return 64 == s ? Today() + " 10:11:12" : "10:11:12";
    case 20:
        return 62 == s ? "2024-02-29" : 63 == s ? "00:00:00" : "2024-02-29 00:00:00";
    case 34:
        return "01234567-89AB-CDEF-0102-030405060708";
    default:
        // A zero interval: 0 as a number, the target's zero as an interval, and
        // as text the zero of its own type (C interval c matches SQL type c + 44).
        return In(s, 49, 58) ? "0" : ZeroInterval(toText ? c + 44 : s);
    }
}

TEST(CToSqlTableTest, EveryFilledCellKeepsNullsAndConvertsASample)
{
    int cells = 0;
    for (int c : SWITCHED_ON_ROWS)
    {
        for (int s = 39; s <= 78; ++s)
        {
            if (!IsPairOfTheMatrix(c, s))
            {
                continue;
            }
            SCOPED_TRACE(std::to_string(c) + " -> " + std::to_string(s));
            ++cells;
            Column column(s);
            PrepareColumn(column, s);
            Param param(c);
            param.SetBytes(SampleBytes(c, s));
            AutoPtr<ICToSqlConverter> converter =
                SqlConverterFactory::GetProcessWide().CreateNewCToSqlConverter(param.data, *column.value, nullptr);

            // NULL: the target is marked NULL and nothing else moves.
            param.data.SetNull(true);
            column.value->SetConvertedLength(-77);
            const std::uint32_t lengthBefore = column.value->GetLength();
            AutoPtr<ConversionResult> none(converter->Convert(param.data, *column.value));
            EXPECT_TRUE(none.IsNull());
            EXPECT_TRUE(column.value->IsNull());
            EXPECT_EQ(-77, column.value->GetConvertedLength());
            EXPECT_EQ(lengthBefore, column.value->GetLength());

            // The sample converts cleanly into its value.
            param.data.SetNull(false);
            const std::string today = Today();
            AutoPtr<ConversionResult> result(converter->Convert(param.data, *column.value));
            EXPECT_EQ("", StateOf(result.Get()));
            EXPECT_FALSE(column.value->IsNull());
            EXPECT_GT(column.value->GetConvertedLength(), 0);
            EXPECT_EQ(static_cast<std::uint32_t>(column.value->GetConvertedLength()), column.value->GetLength());
            const std::string fetched = FetchAsText(column);
            if (19 == c && 64 == s && today != Today())
            {
                continue; // midnight passed while converting
            }
            EXPECT_EQ(ExpectedText(c, s), fetched);
        }
    }
    EXPECT_EQ(789, cells);
}

} // namespace
} // namespace Support
} // namespace Kelvra
