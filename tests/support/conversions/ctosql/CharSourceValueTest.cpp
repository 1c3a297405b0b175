// Application text read into non-character SQL values: the outcomes of each target
// family, narrow and wide (UTF-16 and UTF-32), and round trips through the fetch
// conversions back to text.
#include "CToSqlTestSupport.h"

#include "support/conversions/ISqlToCConverter.h"
#include "support/text/kelvra_wstring.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace Kelvra {
namespace Support {
namespace {

using namespace CToSqlTesting;

// One row of the value table: a text, the column it is converted into, and the expected outcome.
// `target` uses the numbering of SqlCodeOf, which starts at 39, so 55 is index 16, a signed
// INTEGER, and 78 is a GUID.
struct ValueCase
{
    int target;
    const char* text;
    // Written in the form StateOf returns. In the number rows the digit after the slash tells the
    // direction: 2147483648 into INTEGER gives 22003/0, and -1 into an unsigned TINYINT gives
    // 22003/1.
    const char* state;
    /// The value fetched back as text when the state is "".
    const char* fetched;
    /// Column settings: length (or leading precision), precision, scale; -1 keeps the default.
    long long length;
    // With precision 5 and scale 2, three integer digits remain, so 123.45 fits and 1234.5 is
    // refused.
    int precision;
    int scale;
};

// Applies a row's settings to the column before a converter is created for it. Zero is a real
// setting, so only negative numbers are skipped: a TIME column with precision 0 refuses
// 10:11:12.5, which a skipped precision would not test. The round-trip test shares this function.
void Prepare(Column& column, const ValueCase& c)
{
    if (c.length >= 0)
    {
        column.metadata->SetLengthOrIntervalPrecision(static_cast<std::uint64_t>(c.length));
    }
    if (c.precision >= 0)
    {
        column.metadata->SetPrecision(static_cast<std::int16_t>(c.precision));
    }
    if (c.scale >= 0)
    {
        column.metadata->SetScale(static_cast<std::int16_t>(c.scale));
    }
}

// '~' in a text stands for U+0151, which wide text can hold and 8-bit text cannot.
const std::vector<ValueCase> VALUE_CASES = {
    // Integers: a fraction is refused, not dropped.
    {55, " -7 ", "", "-7", -1, -1, -1},
    {55, "1.5", "22001", "", -1, -1, -1},
    {55, "abc", "22018", "", -1, -1, -1},
    {55, "2147483648", "22003/0", "", -1, -1, -1},
    {52, "255", "", "255", -1, -1, -1},
    {52, "-1", "22003/1", "", -1, -1, -1},
    {58, "18446744073709551615", "", "18446744073709551615", -1, -1, -1},
    {57, "-9223372036854775808", "", "-9223372036854775808", -1, -1, -1},
    {45, "1", "", "1", -1, -1, -1},
    {45, "x", "22018", "", -1, -1, -1},
    {61, "-1.5e3", "", "-1500", -1, -1, -1},
    {59, "0.25", "", "0.25", -1, -1, -1},
    {61, "1.5.1", "22018", "", -1, -1, -1},
    // NUMERIC and DECIMAL keep their integer digits within precision minus scale.
    {49, "123.45", "", "123.45", -1, 5, 2},
    {50, "1234.5", "22003/0", "", -1, 5, 2},
    {50, "-1234", "22003/1", "", -1, 5, 2},
    {50, "0.001", "", ".001", -1, 2, 2},
    // Dates and times: bad text is an invalid character value.
    {62, "2024-02-29", "", "2024-02-29", -1, -1, -1},
    {62, "{d '1999-12-31'}", "", "1999-12-31", -1, -1, -1},
    {62, "2023-02-29", "22018", "", -1, -1, -1},
    {62, "yesterday", "22018", "", -1, -1, -1},
    {63, "10:11:12", "", "10:11:12", -1, 0, -1},
    {63, "10:11:12.5", "22008", "", -1, 0, -1},
    {64, "2024-01-02 03:04:05.123", "", "2024-01-02 03:04:05.123", -1, 3, -1},
    {64, "2024-01-02 03:04:05.1234", "22008", "", -1, 3, -1},
    // Hexadecimal text into binary columns.
    {47, "0x1F2e", "", "1F2E", 10, -1, -1},
    {47, "1F2", "22018", "", 10, -1, -1},
    {47, "AB CD", "22018", "", 10, -1, -1},
    {47, "1F2G", "22018", "", 10, -1, -1},
    {47, "0x", "22018", "", 10, -1, -1},
    {46, "ABCDEF", "22001", "ABCD", 2, -1, -1},
    // GUIDs: bad text stays out of range.
    {78, " {guid '01234567-89ab-cdef-0123-456789abcdef'} ", "", "01234567-89AB-CDEF-0123-456789ABCDEF", -1, -1, -1},
    {78, "{guid 01234567-89ab-cdef-0123-456789abcdef}", "22003/2", "", -1, -1, -1},
    {78, "   ", "22003/2", "", -1, -1, -1},
    // Intervals, with the column's leading and seconds precision.
    {65, "12", "", "12", 2, -1, -1},
    {65, "123", "22015/0", "", 2, -1, -1},
    {65, "-123", "22015/1", "", 2, -1, -1},
    {65, "INTERVAL '5' HOUR", "22018", "", 2, -1, -1},
    {65, "1 12", "22015/0", "", 2, -1, -1},
    {69, "INTERVAL '1 02' DAY TO HOUR", "22018", "", 2, -1, -1},
    {69, "INTERVAL '26' HOUR", "", "26", 2, -1, -1},
    {68, "INTERVAL -'1 02:03:04.5' DAY TO SECOND", "", "-1 02:03:04.500000", 2, 6, -1},
    {75, "1.2345", "22015/0", "", 2, 2, -1},
    {77, "2-11", "", "2-11", 2, -1, -1},
    {74, "2-11", "", "35", 2, -1, -1},
    {76, "2-11", "22015/0", "", 2, -1, -1},
    // A character that 8-bit text cannot hold (wide sources only: see below).
    {55, "1~", "22018", "", -1, -1, -1},
    {65, "1~", "22018", "", 2, -1, -1},
};

// Runs one row with a new column and parameter, so nothing carries over from the row before.
// `cType` is 0 for SQL_C_CHAR or 2 for SQL_C_WCHAR, as indexed in CCodeOf.
void RunValueCase(const ValueCase& c, int cType, EncodingType encoding)
{
    const std::string text = c.text;
    const bool wideOnly = std::string::npos != text.find('~');
    // In a narrow run the '~' would be converted as an ordinary tilde, which is not the case the
    // row describes.
    if (wideOnly && 0 == cType)
    {
        return;
    }
    SCOPED_TRACE(std::to_string(cType) + "/" + std::to_string(encoding) + " -> " + std::to_string(c.target) + " '" +
                 text + "'");
    Column column(c.target);
    Prepare(column, c);
    Param param(cType);
    if (2 == cType)
    {
        std::string utf8;
        for (char ch : text)
        {
            // C5 91 is the UTF-8 form of U+0151: the payload bits 00101 and 010001 join to 0x151.
            // The text "1~" therefore reaches a UTF-16LE parameter as the bytes 31 00 51 01.
            // Wrapping the single character in a string gives both branches the same type.
            utf8 += ('~' == ch) ? std::string("\xC5\x91") : std::string(1, ch);
        }
        // The encoding tells the converter how to split the bytes, and SetBytes gives the length
        // in bytes, not characters: "-7" is 4 bytes in UTF-16 and 8 in UTF-32. Both must describe
        // the same data.
        param.data.GetMetadata()->SetEncoding(encoding);
        param.SetBytes(Encode(utf8, encoding));
    }
    else
    {
        // The narrow path leaves the parameter's encoding at its default; here `encoding` appears
        // only in the trace message.
        param.SetBytes(text);
    }
    EXPECT_EQ(c.state, Convert(param, column));
    // The expected text decides whether to fetch, not the state, because a cut value is still
    // stored: "ABCDEF" into a BINARY column of length 2 reports 22001 and reads back as ABCD.
    if ('\0' != c.fetched[0])
    {
        EXPECT_EQ(c.fetched, FetchAsText(column));
    }
}

TEST(CharSourceValueTest, NarrowTextIntoEachValueFamily)
{
    for (const ValueCase& c : VALUE_CASES)
    {
        RunValueCase(c, 0, ENC_UTF_8);
    }
}

// Expects the same outcomes as the narrow run, and adds the '~' rows that the narrow run skips.
TEST(CharSourceValueTest, WideTextInUtf16AndUtf32IsNarrowedFirst)
{
    for (EncodingType encoding : {ENC_UTF_16LE, ENC_UTF_32LE})
    {
        for (const ValueCase& c : VALUE_CASES)
        {
            RunValueCase(c, 2, encoding);
        }
    }
}

// Sends four texts through one converter. The shared Convert helper creates a new converter for
// each call and could not show state left over from an earlier value, so this test calls the
// converter itself.
TEST(CharSourceValueTest, IntervalConvertersReuseTheirParserAcrossValues)
{
    Column column(67);
    // Three leading digits let the 100 days of the first text fit.
    column.metadata->SetLengthOrIntervalPrecision(3);
    Param param(0);
    AutoPtr<ICToSqlConverter> converter =
        SqlConverterFactory::GetProcessWide().CreateNewCToSqlConverter(param.data, *column.value, nullptr);
    // The order matters: a literal, a refused text, a bare value and another literal. Days,
    // minutes or an error left behind by one text would show in the next, for example if "1 2:3"
    // did not read back as "1 02:03".
    const char* texts[] = {"INTERVAL '100 23:59' DAY TO MINUTE", "bad", "1 2:3", "INTERVAL '1 00:00' DAY TO MINUTE"};
    const char* states[] = {"", "22018", "", ""};
    const char* fetched[] = {"100 23:59", "", "1 02:03", "1 00:00"};
    for (int i = 0; i < 4; ++i)
    {
        // Replaces the buffer and length inside the same `param.data` that the converter was
        // created with.
        param.SetBytes(texts[i]);
        AutoPtr<ConversionResult> result(converter->Convert(param.data, *column.value));
        EXPECT_EQ(states[i], StateOf(result.Get())) << texts[i];
        if ('\0' == states[i][0])
        {
            EXPECT_EQ(fetched[i], FetchAsText(column)) << texts[i];
        }
    }
}

// ---- Round trips through the fetch conversions ---------------------------------------

struct RoundTrip
{
    int target;
    const char* text;
    int precision;
    int scale;
};

// Each text is already in the form the fetch writes, so one string serves as both input and
// expected result. That is why .5 has no leading zero, the seconds of the intervals carry six
// fraction digits and the GUID is in upper case. A new row must follow the same form.
TEST(CharSourceValueTest, CanonicalTextRoundTripsThroughItsType)
{
    const std::vector<RoundTrip> cases = {
        {55, "-2147483648", -1, -1},
        {58, "18446744073709551615", -1, -1},
        {61, "-1.5", -1, -1},
        {61, "1e+100", -1, -1},
        {49, "-123.45", 10, 2},
        {50, ".5", 4, 3},
        {62, "2024-02-29", -1, -1},
        {63, "23:59:59", 0, -1},
        {64, "2024-02-29 23:59:59.123456", 6, -1},
        {64, "1999-12-31 00:00:00", 0, -1},
        {65, "-99", -1, -1},
        {68, "3 04:05:06.789000", 6, -1},
        {73, "-59:01.000000", 6, -1},
        {77, "12-06", -1, -1},
        {78, "FFFFFFFF-0000-ABCD-1234-0123456789AB", -1, -1},
    };
    for (const RoundTrip& c : cases)
    {
        SCOPED_TRACE(c.text);
        Column column(c.target);
        // Prepare reads only the three settings, so the state and fetched text stay empty.
        Prepare(column, {c.target, c.text, "", "", -1, c.precision, c.scale});
        Param param(0);
        param.SetBytes(c.text);
        // A refused conversion leaves nothing worth comparing, so it ends the test, including the
        // remaining rows.
        ASSERT_EQ("", Convert(param, column));
        EXPECT_EQ(c.text, FetchAsText(column));
    }
}

TEST(CharSourceValueTest, TextRoundTripsThroughCharacterColumns)
{
    // Eight characters that take one to four bytes in UTF-8: 14 bytes there, 18 in UTF-16, where
    // the last one is a surrogate pair, and 32 in UTF-32. All fit the 20 characters of the column.
    const std::string text = "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80";
    for (EncodingType column : {ENC_UTF_8, ENC_UTF_16LE, ENC_UTF_32LE})
    {
        for (EncodingType source : {ENC_UTF_8, ENC_UTF_16LE, ENC_UTF_32LE})
        {
            SCOPED_TRACE(std::to_string(source) + " -> " + std::to_string(column));
            Column value(ENC_UTF_8 == column ? 40 : 43);
            value.metadata->SetEncoding(column);
            value.metadata->SetLengthOrIntervalPrecision(20);
            Param param(ENC_UTF_8 == source ? 0 : 2);
            param.data.GetMetadata()->SetEncoding(source);
            param.SetBytes(Encode(text, source));
            ASSERT_EQ("", Convert(param, value));
            // Compares the stored bytes directly, since FetchAsText narrows wide text by keeping
            // one byte per unit, which would damage the non-ASCII characters.
            EXPECT_EQ(Encode(text, column), value.Bytes());
        }
    }
    // And the stored text fetched back into the application's own text buffers.
    Column value(43);
    value.metadata->SetEncoding(kelvra_wstring::s_driverManagerEncoding);
    value.metadata->SetLengthOrIntervalPrecision(20);
    Param param(0);
    param.data.GetMetadata()->SetEncoding(ENC_UTF_8);
    // ASCII only, so that the narrowing in FetchAsText gives back the exact text.
    param.SetBytes("round trip");
    ASSERT_EQ("", Convert(param, value));
    EXPECT_EQ("round trip", FetchAsText(value, kelvra_wstring::s_driverManagerEncoding));
}

} // namespace
} // namespace Support
} // namespace Kelvra
