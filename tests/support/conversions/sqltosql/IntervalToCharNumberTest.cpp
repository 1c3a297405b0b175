#include "SqlToSqlTestSupport.h"

#include "support/conversions/ConversionUtilities.h"
#include "support/exceptions/InvalidOperationException.h"

#include <gtest/gtest.h>

#include <string>

namespace Kelvra {
namespace Support {
namespace SqlToSqlTesting {
namespace {

/// An interval of the given leading and seconds precision into a target; exact
/// targets get the precision and scale given, and start at 7, integers at 9.
std::string IntervalInto(TDWType source, const std::string& value, unsigned leading, short precision,
                         TDWType target, short targetPrecision = 38, short targetScale = 0,
                         EncodingType encoding = ENC_UTF_16LE)
{
    Value from(source);
    Value to(target, encoding);
    from.Set(value);
    from.Metadata().SetLengthOrIntervalPrecision(leading);
    from.Metadata().SetPrecision(precision);
    if (TDW_SQL_NUMERIC == target || TDW_SQL_DECIMAL == target)
    {
        to.Metadata().SetPrecision(targetPrecision);
        to.Metadata().SetScale(targetScale);
        to.Set("7");
    }
    else if (target >= TDW_SQL_STINYINT && target <= TDW_SQL_UBIGINT)
    {
        to.Set("9");
    }
    const std::string outcome = Convert(from, to);
    return to.Show() + "|" + outcome;
}

/// Restores the padding switch when a test ends.
struct PaddingRestored
{
    bool pad = ConversionUtilities::s_padIntervalLeadingField;
    ~PaddingRestored() { ConversionUtilities::s_padIntervalLeadingField = pad; }
};

TEST(IntervalToText, TheLiteralsValue)
{
    PaddingRestored restored;
    const struct
    {
        TDWType source;
        const char* value;
        unsigned leading;
        short precision;
        bool pad;
        const char* expected;
    } rows[] = {
        {DAY_HOUR, "5:7", 2, 0, false, "5 07|"},
        {DAY_HOUR, "5:7", 2, 0, true, "05 07|"},
        {DAY_HOUR, "-5:7", 2, 0, false, "-5 07|"},
        {DAY_HOUR, "-5:7", 2, 0, true, "-05 07|"},
        {DAY_SECOND, "-3:4:5:6.789", 3, 3, false, "-3 04:05:06.789|"},
        {DAY_SECOND, "-3:4:5:6.789", 5, 3, true, "-00003 04:05:06.789|"},
        {YEAR_MONTH, "12:3", 2, 0, false, "12-03|"},
        {HOUR_MINUTE, "100:0", 3, 0, false, "100:00|"},
        {HOUR_MINUTE, "100:0", 2, 0, false, "|22015/leading"},
        {SECOND, "5.0", 2, 6, false, "5.000000|"},
        {SECOND, "5.0", 2, 0, false, "5|"},
        {SECOND, "5.12", 2, 2, false, "5.12|"},
        {SECOND, "5.123", 2, 2, false, "|22015/2"},
        {MINUTE_SECOND, "1:2.0", 2, 0, false, "1:02|"},
        {HOUR_SECOND, "1:2:3.4", 2, 1, false, "1:02:03.4|"},
        {DAY_MINUTE, "1:2:60", 2, 0, false, "|22015/2"},
        {DAY_HOUR, "1:24", 2, 0, false, "|22015/2"},
        {YEAR_MONTH, "1:12", 2, 0, false, "|22015/2"},
        {HOUR, "24", 2, 0, false, "24|"},
        {DAY, "0", 2, 0, false, "0|"},
        {DAY, "-0", 2, 0, false, "-0|"},
        {MONTH, "999999999", 9, 0, false, "999999999|"},
        {MONTH, "1000000000", 9, 0, false, "|22015/2"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.value);
        ConversionUtilities::s_padIntervalLeadingField = row.pad;
        EXPECT_EQ(row.expected, IntervalInto(row.source, row.value, row.leading, row.precision, TDW_SQL_VARCHAR));
        const std::string expected = row.expected;
        const std::string text = expected.substr(0, expected.find('|'));
        for (const WideEncoding& wide : WIDE_ENCODINGS)
        {
            Value from(row.source);
            Value to(TDW_SQL_WVARCHAR, wide.encoding);
            from.Set(row.value);
            from.Metadata().SetLengthOrIntervalPrecision(row.leading);
            from.Metadata().SetPrecision(row.precision);
            Convert(from, to);
            EXPECT_EQ(Encode(text, wide.encoding), to.Bytes()) << wide.name;
            if (!text.empty())
            {
                EXPECT_EQ(static_cast<std::int64_t>(to.Bytes().size()), to.Data().GetConvertedLength());
            }
        }
    }
}

// Only fraction digits and the point may be cut; a dropped digit that is not zero is
// a fractional truncation by the sign.
TEST(IntervalToText, TextIntoATargetThatCannotGrow)
{
    const struct
    {
        const char* value;
        std::uint32_t room;
        const char* kept;
        const char* outcome;
    } rows[] = {
        {"-3:4:5:6.789", 14, "-3 04:05:06.78", "01S07/0"},
        {"3:4:5:6.789", 12, "3 04:05:06.7", "01S07/1"},
        {"3:4:5:6.789", 11, "3 04:05:06", "01S07/1"},
        {"3:4:5:6.700", 12, "3 04:05:06.7", ""},
        {"3:4:5:6.789", 9, "", "22003/2"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(row.value) + " in " + std::to_string(row.room));
        Value source(DAY_SECOND);
        source.Set(row.value);
        source.Metadata().SetPrecision(3);
        Value text(TDW_SQL_VARCHAR);
        FixedRoomHolder target(&text.Metadata(), row.room);
        EXPECT_EQ(row.outcome, Convert(source.Data(), target));
        EXPECT_EQ(row.kept, target.Bytes());
        EXPECT_TRUE(target.GuardIntact());
    }
    Value source(DAY);
    Value attached(TDW_SQL_CHAR, ENC_UTF_16LE, true);
    EXPECT_THROW(Convert(source, attached), InvalidOperationException);
}

TEST(IntervalToNumber, IntegersAndExactNumbers)
{
    const struct
    {
        TDWType source;
        const char* value;
        short precision;
        TDWType target;
        short targetPrecision;
        short targetScale;
        const char* expected;
    } rows[] = {
        {MONTH, "200", 0, TDW_SQL_STINYINT, 0, 0, "9|22003/0"},
        {MONTH, "-128", 0, TDW_SQL_STINYINT, 0, 0, "-128|"},
        {MONTH, "-129", 0, TDW_SQL_STINYINT, 0, 0, "9|22003/1"},
        {MONTH, "127", 0, TDW_SQL_STINYINT, 0, 0, "127|"},
        {DAY, "-0", 0, TDW_SQL_UTINYINT, 0, 0, "9|22003/1"},
        {DAY, "-0", 0, TDW_SQL_SSMALLINT, 0, 0, "0|"},
        {DAY, "999999999", 0, TDW_SQL_UINTEGER, 0, 0, "999999999|"},
        {DAY, "999999999", 0, TDW_SQL_SSMALLINT, 0, 0, "9|22003/0"},
        {HOUR, "-32768", 0, TDW_SQL_SSMALLINT, 0, 0, "-32768|"},
        {HOUR, "65535", 0, TDW_SQL_USMALLINT, 0, 0, "65535|"},
        {HOUR, "-999999999", 0, TDW_SQL_SBIGINT, 0, 0, "-999999999|"},
        {HOUR, "999999999", 0, TDW_SQL_UBIGINT, 0, 0, "999999999|"},
        {SECOND, "7.5", 1, TDW_SQL_SINTEGER, 0, 0, "7|01S07/1"},
        {SECOND, "-7.5", 1, TDW_SQL_SINTEGER, 0, 0, "-7|01S07/0"},
        {SECOND, "7.0", 1, TDW_SQL_SINTEGER, 0, 0, "7|"},
        {SECOND, "-7.5", 1, TDW_SQL_UINTEGER, 0, 0, "9|22003/1"},
        {SECOND, "7.25", 2, TDW_SQL_DECIMAL, 10, 1, "7.2@1|01S07/1"},
        {SECOND, "-7.25", 2, TDW_SQL_DECIMAL, 10, 1, "-7.2@1|01S07/0"},
        {SECOND, "7.25", 2, TDW_SQL_DECIMAL, 10, 3, "7.25@3|"},
        {SECOND, "7.05", 2, TDW_SQL_NUMERIC, 10, 1, "7@1|01S07/1"},
        {SECOND, "12345.0", 2, TDW_SQL_DECIMAL, 5, 2, "7@0|22003/0"},
        {SECOND, "999999999.999999999", 9, TDW_SQL_NUMERIC, 38, 20, "999999999.999999999@20|"},
        {SECOND, "1.5", 0, TDW_SQL_NUMERIC, 38, 0, "7@0|22015/2"},
        {DAY, "123", 0, TDW_SQL_DECIMAL, 3, 0, "123@0|"},
        {DAY, "123", 0, TDW_SQL_DECIMAL, 4, 2, "7@0|22003/0"},
        {DAY, "-123", 0, TDW_SQL_NUMERIC, 4, 2, "7@0|22003/1"},
        {YEAR_MONTH, "1:2", 0, TDW_SQL_SSMALLINT, 0, 0, "9|07006"},
        {DAY_SECOND, "1:2:3:4.5", 6, TDW_SQL_NUMERIC, 10, 2, "7@0|07006"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(row.value) + " into " + std::to_string(row.target));
        EXPECT_EQ(row.expected, IntervalInto(row.source, row.value, 9, row.precision, row.target, row.targetPrecision,
                                             row.targetScale));
    }
}

} // namespace
} // namespace SqlToSqlTesting
} // namespace Support
} // namespace Kelvra
