#include "SqlToSqlTestSupport.h"

#include "support/exceptions/InvalidOperationException.h"

#include <gtest/gtest.h>

#include <string>

namespace Kelvra {
namespace Support {
namespace SqlToSqlTesting {
namespace {

// Integers into integers, floating point and bits: the bounds are exact, and a value
// that does not fit leaves the target's value as it was (9 here) while its converted
// length is set.
TEST(IntegerToNumber, BoundsAreExact)
{
    const struct
    {
        TDWType source;
        const char* value;
        TDWType target;
        const char* expected;
    } rows[] = {
        {TDW_SQL_SBIGINT, "2147483648", TDW_SQL_SINTEGER, "9|22003/0"},
        {TDW_SQL_SBIGINT, "-2147483649", TDW_SQL_SINTEGER, "9|22003/1"},
        {TDW_SQL_SBIGINT, "-2147483648", TDW_SQL_SINTEGER, "-2147483648|"},
        {TDW_SQL_SBIGINT, "2147483647", TDW_SQL_SINTEGER, "2147483647|"},
        {TDW_SQL_SBIGINT, "4294967296", TDW_SQL_UINTEGER, "9|22003/0"},
        {TDW_SQL_SBIGINT, "4294967295", TDW_SQL_UINTEGER, "4294967295|"},
        {TDW_SQL_SSMALLINT, "-1", TDW_SQL_UTINYINT, "9|22003/1"},
        {TDW_SQL_SSMALLINT, "256", TDW_SQL_UTINYINT, "9|22003/0"},
        {TDW_SQL_SSMALLINT, "255", TDW_SQL_UTINYINT, "255|"},
        {TDW_SQL_SINTEGER, "-1", TDW_SQL_USMALLINT, "9|22003/1"},
        {TDW_SQL_STINYINT, "-1", TDW_SQL_UBIGINT, "9|22003/1"},
        {TDW_SQL_STINYINT, "127", TDW_SQL_UBIGINT, "127|"},
        {TDW_SQL_SBIGINT, "-1", TDW_SQL_UBIGINT, "9|22003/1"},
        {TDW_SQL_SBIGINT, "9223372036854775807", TDW_SQL_UBIGINT, "9223372036854775807|"},
        {TDW_SQL_UBIGINT, "9223372036854775808", TDW_SQL_SBIGINT, "9|22003/0"},
        {TDW_SQL_UBIGINT, "9223372036854775807", TDW_SQL_SBIGINT, "9223372036854775807|"},
        {TDW_SQL_UBIGINT, "18446744073709551615", TDW_SQL_UINTEGER, "9|22003/0"},
        {TDW_SQL_UTINYINT, "128", TDW_SQL_STINYINT, "9|22003/0"},
        {TDW_SQL_UTINYINT, "127", TDW_SQL_STINYINT, "127|"},
        {TDW_SQL_USMALLINT, "32768", TDW_SQL_SSMALLINT, "9|22003/0"},
        {TDW_SQL_UINTEGER, "4294967295", TDW_SQL_UBIGINT, "4294967295|"},
        {TDW_SQL_UINTEGER, "4294967295", TDW_SQL_SBIGINT, "4294967295|"},
        {TDW_SQL_UTINYINT, "200", TDW_SQL_SSMALLINT, "200|"},
        {TDW_SQL_STINYINT, "-5", TDW_SQL_SBIGINT, "-5|"},
        {TDW_SQL_SSMALLINT, "-32768", TDW_SQL_SSMALLINT, "-32768|"},
        {TDW_SQL_SBIGINT, "9007199254740993", TDW_SQL_DOUBLE, "9007199254740992|"},
        {TDW_SQL_UBIGINT, "18446744073709551615", TDW_SQL_FLOAT, "1.8446744073709552e+19|"},
        {TDW_SQL_SINTEGER, "16777217", TDW_SQL_REAL, "16777216|"},
        {TDW_SQL_SBIGINT, "-9223372036854775808", TDW_SQL_REAL, "-9.22337204e+18|"},
        {TDW_SQL_REAL, "0.1", TDW_SQL_DOUBLE, "0.10000000149011612|"},
        {TDW_SQL_SINTEGER, "2", TDW_SQL_BIT, "9|22003/0"},
        {TDW_SQL_SINTEGER, "-1", TDW_SQL_BIT, "9|22003/1"},
        {TDW_SQL_UBIGINT, "18446744073709551615", TDW_SQL_BIT, "9|22003/0"},
        {TDW_SQL_STINYINT, "0", TDW_SQL_BIT, "0|"},
        {TDW_SQL_UTINYINT, "1", TDW_SQL_BIT, "1|"},
        {TDW_SQL_NUMERIC, "0.5", TDW_SQL_BIT, "0|01S07/0"},
        {TDW_SQL_NUMERIC, "1.5", TDW_SQL_BIT, "1|01S07/1"},
        {TDW_SQL_DECIMAL, "1.000", TDW_SQL_BIT, "1|"},
        {TDW_SQL_NUMERIC, "-0.5", TDW_SQL_BIT, "9|22003/1"},
        {TDW_SQL_DECIMAL, "2.0", TDW_SQL_BIT, "9|22003/0"},
    };
    const struct
    {
        TDWType type;
        std::int64_t size;
    } sizes[] = {{TDW_SQL_STINYINT, 1}, {TDW_SQL_UTINYINT, 1}, {TDW_SQL_SSMALLINT, 2}, {TDW_SQL_USMALLINT, 2},
                 {TDW_SQL_SINTEGER, 4}, {TDW_SQL_UINTEGER, 4}, {TDW_SQL_SBIGINT, 8},   {TDW_SQL_UBIGINT, 8},
                 {TDW_SQL_REAL, 4},     {TDW_SQL_FLOAT, 8},    {TDW_SQL_DOUBLE, 8},    {TDW_SQL_BIT, 1}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(row.value) + " from " + std::to_string(row.source) + " into " +
                     std::to_string(row.target));
        Value source(row.source);
        Value target(row.target);
        source.Set(row.value);
        target.Set("9");
        const std::string outcome = Convert(source, target);
        EXPECT_EQ(row.expected, target.Show() + "|" + outcome);
        for (const auto& size : sizes)
        {
            if (size.type == row.target)
            {
                EXPECT_EQ(size.size, target.Data().GetConvertedLength());
            }
        }
    }
}

TEST(IntegerToChar, WholeTextWithoutTerminator)
{
    const struct
    {
        TDWType source;
        const char* value;
    } rows[] = {
        {TDW_SQL_SBIGINT, "-9223372036854775808"}, {TDW_SQL_SBIGINT, "0"},
        {TDW_SQL_STINYINT, "-128"},                {TDW_SQL_SSMALLINT, "32767"},
        {TDW_SQL_UTINYINT, "255"},                 {TDW_SQL_UBIGINT, "18446744073709551615"},
        {TDW_SQL_SINTEGER, "-5"},                  {TDW_SQL_UINTEGER, "4294967295"},
        {TDW_SQL_USMALLINT, "65535"},              {TDW_SQL_SINTEGER, "12345"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.value);
        const std::string text = row.value;
        Value source(row.source);
        source.Set(row.value);
        // The declared length of the target is not consulted.
        Value narrow(TDW_SQL_CHAR);
        narrow.Metadata().SetLengthOrIntervalPrecision(2);
        EXPECT_EQ("", Convert(source, narrow));
        EXPECT_EQ(text, narrow.Bytes());
        EXPECT_EQ(static_cast<std::int64_t>(text.size()), narrow.Data().GetConvertedLength());
        for (const WideEncoding& wide : WIDE_ENCODINGS)
        {
            Value target(TDW_SQL_WVARCHAR, wide.encoding);
            EXPECT_EQ("", Convert(source, target));
            EXPECT_EQ(Encode(text, wide.encoding), target.Bytes()) << wide.name;
            EXPECT_EQ(static_cast<std::int64_t>(target.Bytes().size()), target.Data().GetConvertedLength());
        }
    }
}

TEST(IntegerToChar, TargetThatCannotHoldTheWholeTextKeepsNothing)
{
    Value source(TDW_SQL_SINTEGER);
    source.Set("-12345");
    Value narrow(TDW_SQL_VARCHAR);
    FixedRoomHolder small(&narrow.Metadata(), 5);
    EXPECT_EQ("22003/2", Convert(source.Data(), small));
    EXPECT_EQ(0u, small.GetLength());
    EXPECT_TRUE(small.GuardIntact());
    FixedRoomHolder exact(&narrow.Metadata(), 6);
    EXPECT_EQ("", Convert(source.Data(), exact));
    EXPECT_EQ("-12345", exact.Bytes());
    EXPECT_TRUE(exact.GuardIntact());

    Value attached(TDW_SQL_VARCHAR, ENC_UTF_16LE, true);
    EXPECT_THROW(Convert(source, attached), InvalidOperationException);
}

} // namespace
} // namespace SqlToSqlTesting
} // namespace Support
} // namespace Kelvra
