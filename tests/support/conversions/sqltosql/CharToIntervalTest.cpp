/*
 * Checks how text is parsed into interval targets of one or several fields. A helper builds both
 * Values, sets the leading and seconds precision, converts, and joins the shown target with the
 * outcome into one string for the table to compare. Rows that are refused expect a target of zero,
 * and narrow and wide sources must give the same result.
 */
#include "SqlToSqlTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace Kelvra {
namespace Support {
namespace SqlToSqlTesting {
namespace {

/// Text into an interval target of the given leading and seconds precision.
std::string IntoInterval(const std::string& text, TDWType target, unsigned leading, short precision,
                         TDWType source = TDW_SQL_VARCHAR, EncodingType encoding = ENC_UTF_16LE)
{
    Value from(source, encoding);
    Value to(target);
    from.SetText(text);
    // Both limits must be set before Convert, which checks the leading field and fits the fraction
    // by them.
    to.Metadata().SetLengthOrIntervalPrecision(leading);
    to.Metadata().SetPrecision(precision);
    // Kept apart from the return expression so that the conversion is finished when Show reads the
    // target.
    const std::string outcome = Convert(from, to);
    return to.Show() + "|" + outcome;
}

// The target decides how text is read: 10:30 is hours and minutes for HOUR_MINUTE, but for SECOND
// it is 10 * 60 + 30 = 630. Oversized lower fields carry, so 1 25:61 becomes 2:2:1. Months do not:
// 2-12 is refused with 22018, and even 1-0 does not fold into YEAR.
TEST(CharToInterval, BareValuesFoldIntoEveryTarget)
{
    const struct
    {
        const char* text;
        TDWType target;
        // Digits allowed in the leading field: at 2, 99 passes and 100 fails. The folded total
        // counts: 83333333-3 is 999999999 months and just fits 9, while 49711 days are 4295030400
        // seconds, too many even for 32 bits.
        unsigned leading;
        short precision;
        // After 22015 the digit is 0 for a positive overflow, 1 for a negative one, and 2 when a
        // finer field does not fold evenly or the fraction is too long. The uneven remainder wins
        // over overflow, as the two rows of 999999999 days into MINUTE show.
        const char* expected;
    } rows[] = {
        // A lone number counts in the target's leading unit.
        {"5", DAY, 2, 0, "5|"},
        {"5", HOUR, 2, 0, "5|"},
        {"5", MINUTE, 2, 0, "5|"},
        {"5", SECOND, 2, 6, "5.0|"},
        {"5", MONTH, 2, 0, "5|"},
        {"5", YEAR, 2, 0, "5|"},
        {"5", DAY_HOUR, 2, 0, "5:0|"},
        {"5", DAY_MINUTE, 2, 0, "5:0:0|"},
        {"5", DAY_SECOND, 2, 6, "5:0:0:0.0|"},
        {"5", HOUR_MINUTE, 2, 0, "5:0|"},
        {"5", HOUR_SECOND, 2, 6, "5:0:0.0|"},
        {"5", MINUTE_SECOND, 2, 6, "5:0.0|"},
        {"5", YEAR_MONTH, 2, 0, "5:0|"},
        // Finer fields fold into coarser ones, evenly or not at all.
        {"1 12", HOUR, 2, 0, "36|"},
        {"1 12", DAY, 2, 0, "0|22015/2"},
        {"2 24", DAY, 2, 0, "3|"},
        {"10:30", HOUR_MINUTE, 2, 0, "10:30|"},
        {"10:30", MINUTE_SECOND, 2, 6, "10:30.0|"},
        {"10:30", SECOND, 3, 6, "630.0|"},
        {"10:30", HOUR, 2, 0, "0|22015/2"},
        {"1:75", HOUR_MINUTE, 2, 0, "2:15|"},
        {"0:00:90", MINUTE_SECOND, 2, 6, "1:30.0|"},
        {"1 25:61", DAY_MINUTE, 2, 0, "2:2:1|"},
        {"1 0:0:30", DAY_MINUTE, 2, 0, "0:0:0|22015/2"},
        {"1 2:3:4.5", DAY_MINUTE, 2, 0, "0:0:0|22015/2"},
        {"1 2:3:4", SECOND, 9, 0, "93784.0|"},
        {"-3 04:05:06.5", DAY_SECOND, 2, 6, "-3:4:5:6.500000|"},
        {"+3 04:05:06", DAY_SECOND, 2, 6, "3:4:5:6.0|"},
        {"12:30.5", MINUTE_SECOND, 2, 1, "12:30.5|"},
        // The fraction is fitted to the target's precision.
        {"1.123456789", SECOND, 2, 3, "1.123|01S07/1"},
        {"-1.05", SECOND, 2, 1, "-1.0|01S07/0"},
        {"1.50", SECOND, 2, 1, "1.5|"},
        {"1.5", SECOND, 2, 3, "1.500|"},
        {"1.1234567890", SECOND, 2, 9, "0.0|22015/2"},
        {"1.12x", SECOND, 2, 3, "0.0|22018"},
        // The leading field against the leading precision and the 32-bit fields.
        {"1234567890", DAY, 9, 0, "0|22015/0"},
        {"-1234567890", DAY, 9, 0, "0|22015/1"},
        {"100", DAY, 2, 0, "0|22015/0"},
        {"-100", HOUR, 2, 0, "0|22015/1"},
        {"99", DAY, 2, 0, "99|"},
        {"49711 0:0:0", SECOND, 9, 0, "0.0|22015/0"},
        {"999999999 23:59:00", MINUTE, 9, 0, "0|22015/0"},
        {"999999999 23:59:59", MINUTE, 9, 0, "0|22015/2"},
        {"-999999999 23:59:59.999999999", SECOND, 9, 9, "0.0|22015/1"},
        // Text that is no bare interval value.
        {"1 123", DAY_HOUR, 2, 0, "0:0|22018"},
        {"5d", DAY, 2, 0, "0|22018"},
        {"INTERVAL '5' DAY", DAY, 2, 0, "0|22018"},
        {"", DAY, 2, 0, "0|22018"},
        {"- 5", DAY, 2, 0, "0|22018"},
        {"5 ", DAY, 2, 0, "5|"},
        // Years and months.
        {"2-6", YEAR_MONTH, 2, 0, "2:6|"},
        {"2-6", MONTH, 2, 0, "30|"},
        {"2-6", YEAR, 2, 0, "0|22015/2"},
        {"1-0", YEAR, 2, 0, "0|22015/2"},
        {"2-12", YEAR_MONTH, 2, 0, "0:0|22018"},
        {"-2-6", YEAR_MONTH, 2, 0, "-2:6|"},
        {"400000000-0", MONTH, 9, 0, "0|22015/0"},
        {"-400000000-0", MONTH, 9, 0, "0|22015/1"},
        {"83333333-3", MONTH, 9, 0, "999999999|"},
        {"100-0", YEAR_MONTH, 2, 0, "0:0|22015/0"},
        {"1234567890", MONTH, 9, 0, "0|22015/0"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(row.text) + " into " + std::to_string(row.target));
        EXPECT_EQ(row.expected, IntoInterval(row.text, row.target, row.leading, row.precision));
        EXPECT_EQ(row.expected,
                  IntoInterval(row.text, row.target, row.leading, row.precision, TDW_SQL_WCHAR, ENC_UTF_32BE));
    }
}

TEST(CharToInterval, WideTextBeyondEightBitsIsRefused)
{
    for (const WideEncoding& wide : WIDE_ENCODINGS)
    {
        Value source(TDW_SQL_WVARCHAR, wide.encoding);
        Value target(DAY);
        std::string bytes = Encode("55", wide.encoding);
        const bool bigEndian = ENC_UTF_16BE == wide.encoding || ENC_UTF_32BE == wide.encoding;
        // Changes the second 5 from 0x0035 to 0x0135 by setting the byte above its lowest one:
        // index 4 / 2 + 1 = 3 in UTF-16LE, 8 - 2 = 6 in UTF-32BE. A parser that looked at the low
        // byte alone would accept the text as 55.
        bytes[bigEndian ? bytes.size() - 2 : bytes.size() / 2 + 1] = '\x01';
        source.SetBytes(bytes);
        EXPECT_EQ("22018", Convert(source, target)) << wide.name;
        // The converted length is reported although the text is refused, and is the same for each
        // source encoding.
        EXPECT_EQ(8, target.Data().GetConvertedLength());
    }
}

} // namespace
} // namespace SqlToSqlTesting
} // namespace Support
} // namespace Kelvra
