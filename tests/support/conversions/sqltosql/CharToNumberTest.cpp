/*
 * Checks how 8-bit and wide character text is read into integers, approximate and exact numbers
 * and bits. Each case goes through the shared ConvertShown or Convert helper and compares a
 * string: ConvertShown gives the value, a bar and the outcome, Convert the outcome alone. The
 * first test runs a table of readings, the second looks at the reported length, and the third
 * repeats a few readings in the wide encodings. The first test also flips the static switch
 * ConversionUtilities::s_UseStdlibStrtod for two checks and leaves it off.
 */
#include "SqlToSqlTestSupport.h"

#include "support/conversions/ConversionUtilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Kelvra {
namespace Support {
namespace SqlToSqlTesting {
namespace {

// One case, run once from VARCHAR and once from WCHAR; both sources must give the same expected
// string.
struct Row
{
    TDWType target;
    std::string text;
    // Starting value of the target. "12a" into an integer that starts at 9 must still show 9,
    // which proves that the refusal wrote nothing.
    std::string initial;
    std::string expected;
};

// Character data into numbers and bits: the value kept (the initial value when
// nothing was written) and the outcome.
TEST(CharToNumber, TextIntoNumbersAndBits)
{
    // The same 135 digits end differently by target: SBIGINT refuses them with 22018, like text
    // that is no number, and NUMERIC with 22003/2.
    const std::string digits135(135, '7');
    // The digit after the slash tells cases of one code apart. For integers, 12.7 keeps 12 with
    // 01S07/1 and -12.7 keeps -12 with 01S07/0, while 22003 ends in 0 above the range, 1 below it
    // and 2 for nan. The fraction is dropped before the sign counts: -0.5 into UBIGINT gives 0
    // with a truncation, but -1 is refused. Bits are stricter: -0.1 is already below the range,
    // and blank text gives 22003/2 instead of 22018.
    const Row rows[] = {
        {TDW_SQL_SINTEGER, "  42  ", "9", "42|"},
        {TDW_SQL_SINTEGER, "", "9", "9|22018"},
        {TDW_SQL_SINTEGER, "   ", "9", "9|22018"},
        {TDW_SQL_SSMALLINT, "12.7", "9", "12|01S07/1"},
        {TDW_SQL_SSMALLINT, "-12.7", "9", "-12|01S07/0"},
        {TDW_SQL_SSMALLINT, "12.000", "9", "12|"},
        {TDW_SQL_STINYINT, "128", "9", "9|22003/0"},
        {TDW_SQL_STINYINT, "-129", "9", "9|22003/1"},
        {TDW_SQL_UTINYINT, "255", "9", "255|"},
        {TDW_SQL_UTINYINT, "256", "9", "9|22003/0"},
        {TDW_SQL_UINTEGER, "-1", "9", "9|22003/1"},
        {TDW_SQL_UBIGINT, "-1", "9", "9|22003/1"},
        {TDW_SQL_UBIGINT, "-0.5", "9", "0|01S07/0"},
        {TDW_SQL_SINTEGER, "1e3", "9", "1000|"},
        {TDW_SQL_SINTEGER, "1.5e1", "9", "15|"},
        {TDW_SQL_SINTEGER, "2147483648", "9", "9|22003/0"},
        {TDW_SQL_SINTEGER, "-2147483648", "9", "-2147483648|"},
        {TDW_SQL_SBIGINT, "9223372036854775808", "9", "9|22003/0"},
        {TDW_SQL_SBIGINT, "-9223372036854775808", "9", "-9223372036854775808|"},
        {TDW_SQL_UBIGINT, "18446744073709551615", "9", "18446744073709551615|"},
        {TDW_SQL_UBIGINT, "18446744073709551616", "9", "9|22003/0"},
        {TDW_SQL_SBIGINT, "inf", "9", "9|22003/0"},
        {TDW_SQL_SBIGINT, "Infinity", "9", "9|22003/0"},
        {TDW_SQL_SBIGINT, " inf ", "9", "9|22003/0"},
        {TDW_SQL_SBIGINT, "-INF", "9", "9|22003/1"},
        {TDW_SQL_SBIGINT, "nan", "9", "9|22003/2"},
        {TDW_SQL_SBIGINT, "in", "9", "9|22018"},
        {TDW_SQL_SBIGINT, "infinityx", "9", "9|22018"},
        {TDW_SQL_SINTEGER, "abc", "9", "9|22018"},
        {TDW_SQL_SINTEGER, "12a", "9", "9|22018"},
        {TDW_SQL_SINTEGER, "1.2.3", "9", "9|22018"},
        {TDW_SQL_SINTEGER, "\t12", "9", "9|22018"},
        {TDW_SQL_SBIGINT, digits135, "9", "9|22018"},
        {TDW_SQL_DOUBLE, "-infinity", "", "-inf|"},
        {TDW_SQL_DOUBLE, "NaN", "", "nan|"},
        {TDW_SQL_DOUBLE, "1e400", "9", "9|22003/0"},
        {TDW_SQL_DOUBLE, "-1e400", "9", "9|22003/1"},
        {TDW_SQL_DOUBLE, "1e-400", "9", "0|"},
        {TDW_SQL_DOUBLE, "-1e-320", "9", "0|"},
        {TDW_SQL_FLOAT, "1.7976931348623157e308", "", "1.7976931348623157e+308|"},
        {TDW_SQL_DOUBLE, "0.1", "", "0.10000000000000001|"},
        {TDW_SQL_REAL, "3.4e38", "9", "3.39999995e+38|"},
        {TDW_SQL_REAL, "3.5e38", "9", "9|22003/0"},
        {TDW_SQL_REAL, "-3.5e38", "9", "9|22003/1"},
        {TDW_SQL_REAL, "-1e-40", "9", "0|"},
        {TDW_SQL_REAL, "", "9", "9|22018"},
        {TDW_SQL_BIT, "1", "", "1|"},
        {TDW_SQL_BIT, "  0  ", "1", "0|"},
        {TDW_SQL_BIT, "0.00", "1", "0|"},
        {TDW_SQL_BIT, "+1", "", "1|"},
        {TDW_SQL_BIT, "1e0", "", "1|"},
        {TDW_SQL_BIT, "0.5", "1", "0|01S07/0"},
        {TDW_SQL_BIT, "1.5", "", "1|01S07/1"},
        {TDW_SQL_BIT, "2", "0", "0|22003/0"},
        {TDW_SQL_BIT, "-0.1", "0", "0|22003/1"},
        {TDW_SQL_BIT, "", "0", "0|22003/2"},
        {TDW_SQL_BIT, "   ", "0", "0|22003/2"},
        {TDW_SQL_BIT, "inf", "0", "0|22003/2"},
        {TDW_SQL_BIT, "x", "0", "0|22018"},
        {TDW_SQL_NUMERIC, " 12.5 ", "", "12@0|01S07/1"},
        {TDW_SQL_NUMERIC, "-12.5", "", "-12@0|01S07/0"},
        {TDW_SQL_NUMERIC, digits135, "7", "7@0|22003/2"},
        {TDW_SQL_NUMERIC, "1e38", "7", "7@0|22003/0"},
        {TDW_SQL_DECIMAL, "-1e38", "7", "7@0|22003/1"},
        {TDW_SQL_NUMERIC, "-inf", "7", "7@0|22003/1"},
        {TDW_SQL_NUMERIC, "", "7", "7@0|22018"},
        {TDW_SQL_NUMERIC, "1,5", "7", "7@0|22018"},
    };
    // The correctly rounded reading, as the service driver configures it: the largest
    // float itself is stored.
    ConversionUtilities::s_UseStdlibStrtod = true;
    // The value is shown with nine significant digits, so 3.4028234663852886e38 comes back as
    // 3.40282347e+38.
    EXPECT_EQ("3.40282347e+38|", ConvertShown(TDW_SQL_VARCHAR, "3.4028234663852886e38", TDW_SQL_REAL));
    EXPECT_EQ("-3.40282347e+38|", ConvertShown(TDW_SQL_WCHAR, "-3.4028234663852886e38", TDW_SQL_REAL));
    // The switch is static and outlives this test, so it is set back before the rows, which run
    // with it off. EXPECT_EQ carries on after a mismatch, so a failed comparison above still
    // reaches this statement.
    ConversionUtilities::s_UseStdlibStrtod = false;
    for (const Row& row : rows)
    {
        for (TDWType source : {TDW_SQL_VARCHAR, TDW_SQL_WCHAR})
        {
            SCOPED_TRACE(row.text + " into " + std::to_string(row.target) + " from " + std::to_string(source));
            EXPECT_EQ(row.expected, ConvertShown(source, row.text, row.target, row.initial));
        }
    }
}

// The length is reported even for refused text: "oops" into SBIGINT still gives 8, and the target
// does not become NULL.
TEST(CharToNumber, ConvertedLengthIsTheTargetSizeWhateverTheText)
{
    const struct
    {
        TDWType target;
        std::int64_t size;
    } rows[] = {{TDW_SQL_STINYINT, 1}, {TDW_SQL_SSMALLINT, 2}, {TDW_SQL_UINTEGER, 4}, {TDW_SQL_SBIGINT, 8},
                {TDW_SQL_REAL, 4},     {TDW_SQL_DOUBLE, 8},    {TDW_SQL_BIT, 1},      {TDW_SQL_NUMERIC, 68}};
    for (const auto& row : rows)
    {
        for (const char* text : {"1", "oops"})
        {
            // Both values are new in each pass, so a length left behind by "1" cannot satisfy the
            // check for "oops".
            Value source(TDW_SQL_CHAR);
            Value target(row.target);
            source.SetText(text);
            Convert(source, target);
            EXPECT_EQ(row.size, target.Data().GetConvertedLength()) << row.target << " " << text;
            EXPECT_FALSE(target.Data().IsNull());
        }
    }
}

// Wide text of every encoding is narrowed before it is read; a character that 8-bit
// text cannot hold is refused before any reading.
TEST(CharToNumber, WideTextInEveryEncoding)
{
    for (const WideEncoding& wide : WIDE_ENCODINGS)
    {
        SCOPED_TRACE(wide.name);
        EXPECT_EQ("-12|01S07/0", ConvertShown(TDW_SQL_WVARCHAR, "-12.5", TDW_SQL_SINTEGER, "", wide.encoding));
        EXPECT_EQ("2@0|01S07/1", ConvertShown(TDW_SQL_WCHAR, "2.5", TDW_SQL_NUMERIC, "", wide.encoding));
        EXPECT_EQ("0.25|", ConvertShown(TDW_SQL_WLONGVARCHAR, "0.25", TDW_SQL_DOUBLE, "", wide.encoding));
        EXPECT_EQ("1|", ConvertShown(TDW_SQL_WVARCHAR, "1", TDW_SQL_BIT, "", wide.encoding));

        // The encoded digit has two uses: its byte count is the width of one character, and it
        // puts a readable character in front of the one that cannot be narrowed.
        const std::string one = Encode("1", wide.encoding);
        const bool bigEndian = ENC_UTF_16BE == wide.encoding || ENC_UTF_32BE == wide.encoding;
        const size_t unit = one.size();
        // 0x0100 is the first code above 0xFF and has a low byte of 0; U+FF11 is the fullwidth
        // digit one. Keeping just the low byte would turn either into a different character
        // instead of a refusal.
        for (unsigned code : {0x0100u, 0xFF11u})
        {
            std::string high(unit, '\0');
            // The low byte goes last in big endian and first in little endian, with the high byte
            // beside it. For 0xFF11 in UTF-32BE the unit is 4, so byte 3 gets 0x11, byte 2 gets
            // 0xFF, and bytes 0 and 1 stay zero.
            high[bigEndian ? unit - 1 : 0] = static_cast<char>(code & 0xFF);
            high[bigEndian ? unit - 2 : 1] = static_cast<char>(code >> 8);
            for (TDWType target : {TDW_SQL_SINTEGER, TDW_SQL_NUMERIC, TDW_SQL_DOUBLE, TDW_SQL_BIT})
            {
                Value source(TDW_SQL_WVARCHAR, wide.encoding);
                Value into(target, wide.encoding);
                source.SetBytes(one + high);
                // The leading "1" would be a valid number by itself, so 22018 shows that the text
                // is refused as a whole and not read up to the bad character.
                EXPECT_EQ("22018", Convert(source, into)) << code << " into " << target;
            }
        }
    }
}

} // namespace
} // namespace SqlToSqlTesting
} // namespace Support
} // namespace Kelvra
