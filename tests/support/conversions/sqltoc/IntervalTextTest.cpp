/*
 * Runs tables of interval text through three layers and compares the results with literal
 * expectations. The lowest layer is the two readers, which turn text into field values and a
 * numeric code. Above them, the text conversions carry fields into the requested C interval and
 * post an outcome to a RecordingConversionListener, and the last tests reach the same work through
 * converters made by SqlConverterFactory. TARGET_CASES is shared: the narrow test checks it
 * against written expectations, and the wide test then uses the narrow result as its own
 * expectation. Outcomes are compared as the short strings that Describe() builds.
 */
#include "RecordingConversionListener.h"

#include "support/conversions/SqlConverterFactory.h"
#include "support/conversions/sqltoc/CharToIntervalConversion.h"
#include "support/conversions/sqltoc/IntervalTextReaders.h"
#include "support/types/SqlCData.h"
#include "support/types/SqlCTypeMetadata.h"
#include "support/types/SqlCTypeMetadataFactory.h"
#include "support/types/SqlData.h"
#include "support/types/SqlDataFactory.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/SqlTypeMetadataFactory.h"
#include "support/types/TDWSecondInterval.h"
#include "support/types/intervalparser/IntervalParserFacade.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <string>

namespace Kelvra {
namespace Support {
namespace {

using namespace CharToIntervalTypesConversion;

// ---- The readers ---------------------------------------------------------------------

struct DayTimeRead
{
    const char* text;
    // Decides what the fields mean when the text has no qualifier of its own: "10:20" is minute
    // 10, second 20 for INTERVAL_SECOND, but hour 10, minute 20 for INTERVAL_HOUR_TO_MINUTE. A
    // literal must name a qualifier that agrees with it, so '5 10' DAY TO HOUR read as
    // INTERVAL_DAY_TO_SECOND gives code 1.
    IntervalType kind;
    // Number of fraction digits wanted, which sets the unit of f. "10:20.5" at precision 6 gives
    // 500000, while "1.05" at precision 2 gives 5, meaning five hundredths.
    short precision;
    // In these cases 0 is a value and 1 is text that cannot be read. Code 2 is a fraction of ten
    // digits, and 4 and 3 are a ten-digit leading field without and with a minus sign. Digits are
    // counted, not their value, so "0000000005" is also 4. Bad characters win over excess digits:
    // "1.12345678912x" is 1, not 2. Inside an INTERVAL literal the ten-digit field gives 1 instead
    // of 4.
    std::uint32_t code;
    // day hour minute second fraction, sign, cut mark; only checked for code 0.
    std::uint32_t d, h, m, s, f;
    bool negative;
    // Set when a nonzero digit is dropped: "1.05" at precision 1 keeps the 0, loses the 5 and is
    // still code 0.
    bool cut;
};

// The reader reports fields as written and leaves carrying to its caller. Bare "5 24:00:00"
// therefore comes back as day 5, hour 24, while the same text inside an INTERVAL literal is
// refused with code 1.
TEST(IntervalTextReaderTest, DayTimeLiteralsAndBareValues)
{
    // One parser serves the whole table, so a case that fails is followed by cases that must still
    // read correctly with the same object.
    IntervalParserFacade parser;
    const DayTimeRead cases[] = {
        {"INTERVAL '5' DAY", INTERVAL_DAY, 6, 0, 5, 0, 0, 0, 0, false, false},
        {"interval '5' day", INTERVAL_DAY, 6, 0, 5, 0, 0, 0, 0, false, false},
        {"{INTERVAL '5' DAY}\n", INTERVAL_DAY, 6, 0, 5, 0, 0, 0, 0, false, false},
        {"INTERVAL '5' DAYS", INTERVAL_DAY, 6, 1, 0, 0, 0, 0, 0, false, false},
        {"INTERVAL '5' DAY xyz", INTERVAL_DAY, 6, 1, 0, 0, 0, 0, 0, false, false},
        {"INTERVAL '5' DAY)", INTERVAL_DAY, 6, 1, 0, 0, 0, 0, 0, false, false},
        {"{INTERVAL '5' DAY}x", INTERVAL_DAY, 6, 1, 0, 0, 0, 0, 0, false, false},
        {"{ interval '5' day(3) }", INTERVAL_DAY, 6, 0, 5, 0, 0, 0, 0, false, false},
        {"INTERVAL 'it''s' DAY", INTERVAL_DAY, 6, 1, 0, 0, 0, 0, 0, false, false},
        {"5 24:00:00", INTERVAL_DAY_TO_SECOND, 6, 0, 5, 24, 0, 0, 0, false, false},
        {"INTERVAL '5 24:00:00' DAY TO SECOND", INTERVAL_DAY_TO_SECOND, 6, 1, 0, 0, 0, 0, 0, false, false},
        {"INTERVAL '5 10' DAY TO HOUR", INTERVAL_DAY_TO_SECOND, 6, 1, 0, 0, 0, 0, 0, false, false},
        {"INTERVAL '5 10:20' DAY TO HOUR", INTERVAL_DAY_TO_HOUR, 6, 1, 0, 0, 0, 0, 0, false, false},
        {"INTERVAL '5' HOUR TO DAY", INTERVAL_DAY, 6, 1, 0, 0, 0, 0, 0, false, false},
        {"1234567890", INTERVAL_DAY, 6, 4, 0, 0, 0, 0, 0, false, false},
        {"-1234567890", INTERVAL_DAY, 6, 3, 0, 0, 0, 0, 0, false, false},
        {"0000000005", INTERVAL_DAY, 6, 4, 0, 0, 0, 0, 0, false, false},
        {"INTERVAL '1234567890' DAY", INTERVAL_DAY, 6, 1, 0, 0, 0, 0, 0, false, false},
        {"1.1234567891", INTERVAL_SECOND, 6, 2, 0, 0, 0, 0, 0, false, false},
        {"1.12345678912x", INTERVAL_SECOND, 6, 1, 0, 0, 0, 0, 0, false, false},
        {"5 10:", INTERVAL_DAY_TO_HOUR, 6, 0, 5, 10, 0, 0, 0, false, false},
        {"5  10:20:30", INTERVAL_DAY_TO_SECOND, 6, 1, 0, 0, 0, 0, 0, false, false},
        {"5 -10:20:30", INTERVAL_DAY_TO_SECOND, 6, 1, 0, 0, 0, 0, 0, false, false},
        {"5x", INTERVAL_DAY, 6, 1, 0, 0, 0, 0, 0, false, false},
        {"\t5", INTERVAL_DAY, 6, 1, 0, 0, 0, 0, 0, false, false},
        {"- 5", INTERVAL_DAY, 6, 1, 0, 0, 0, 0, 0, false, false},
        {"", INTERVAL_DAY, 6, 1, 0, 0, 0, 0, 0, false, false},
        {"   ", INTERVAL_DAY, 6, 1, 0, 0, 0, 0, 0, false, false},
        {"10:20", INTERVAL_SECOND, 6, 0, 0, 0, 10, 20, 0, false, false},
        {"10:20", INTERVAL_MINUTE_TO_SECOND, 6, 0, 0, 0, 10, 20, 0, false, false},
        {"10:20", INTERVAL_HOUR_TO_MINUTE, 6, 0, 0, 10, 20, 0, 0, false, false},
        {"10:20.5", INTERVAL_MINUTE_TO_SECOND, 6, 0, 0, 0, 10, 20, 500000, false, false},
        {" -5 10:20:30.5 ", INTERVAL_DAY_TO_SECOND, 6, 0, 5, 10, 20, 30, 500000, true, false},
        {"30.", INTERVAL_SECOND, 6, 0, 0, 0, 0, 30, 0, false, false},
        {"1.05", INTERVAL_SECOND, 2, 0, 0, 0, 0, 1, 5, false, false},
        {"1.05", INTERVAL_SECOND, 1, 0, 0, 0, 0, 1, 0, false, true},
        // Zeros cut from the right lose nothing, so they are no truncation.
        {"1.500000", INTERVAL_SECOND, 3, 0, 0, 0, 0, 1, 500, false, false},
        {"INTERVAL -'5 10:20:30.5' DAY TO SECOND", INTERVAL_DAY_TO_SECOND, 6, 0, 5, 10, 20, 30, 500000, true, false},
        // A sign inside the quotes counts; with one outside as well they cancel.
        {"INTERVAL '-5' DAY", INTERVAL_DAY, 6, 0, 5, 0, 0, 0, 0, true, false},
        {"INTERVAL -'-5' DAY", INTERVAL_DAY, 6, 0, 5, 0, 0, 0, 0, false, false},
        {"INTERVAL '+5' DAY", INTERVAL_DAY, 6, 0, 5, 0, 0, 0, 0, false, false},
        {"INTERVAL'5'DAY", INTERVAL_DAY, 6, 0, 5, 0, 0, 0, 0, false, false},
        // A literal's own fractional precision decides the first fit.
        {"INTERVAL '1.123456' SECOND(2,3)", INTERVAL_SECOND, 6, 0, 0, 0, 0, 1, 123, false, true},
        // Text after a NUL never reaches the literal parser.
        {"5\0x", INTERVAL_DAY, 6, 1, 0, 0, 0, 0, 0, false, false},
    };
    for (const DayTimeRead& c : cases)
    {
        // strlen() would stop at the NUL in "5\0x" and hide the x, so that entry gets its true
        // length of 3. strcmp() also stops there, which is why the test compares with "5". A plain
        // "5" entry would get length 3 as well, one byte past its own storage, so it must not be
        // added to this table.
        const unsigned long length =
            (0 == std::strcmp(c.text, "5")) ? 3 : static_cast<unsigned long>(std::strlen(c.text));
        DaySecondValueStruct value;
        // Starting from zero makes a field that the text does not mention compare as 0 rather than
        // as stack contents.
        std::memset(&value, 0, sizeof(value));
        const std::uint32_t code =
            CharIntervalLiteralToDaySecondInterval(c.text, length, value, c.kind, parser, c.precision);
        EXPECT_EQ(c.code, code) << "'" << c.text << "'";
        // Fields are compared only when a value was both expected and returned. A wrong code has
        // already been reported by the line above, and the fields after an error are not part of
        // what is tested.
        if (0 == c.code && 0 == code)
        {
            EXPECT_EQ(c.d, value.day) << c.text;
            EXPECT_EQ(c.h, value.hour) << c.text;
            EXPECT_EQ(c.m, value.minute) << c.text;
            EXPECT_EQ(c.s, value.second) << c.text;
            EXPECT_EQ(c.f, value.fraction) << c.text;
            EXPECT_EQ(c.negative, value.isNegative) << c.text;
            EXPECT_EQ(c.cut, value.isFractionTruncated) << c.text;
        }
    }
}

TEST(IntervalTextReaderTest, YearMonthValues)
{
    IntervalParserFacade parser;
    struct Case
    {
        const char* text;
        IntervalType kind;
        std::uint32_t code;
        // A lone number is expected in year even when the kind is INTERVAL_MONTH: "INTERVAL '7'
        // MONTH" gives year 7, month 0 with single set. The caller has to look at single and the
        // kind to know that 7 means months.
        std::uint32_t year, month;
        bool single, negative;
    } const cases[] = {
        {"5-3", INTERVAL_YEAR_TO_MONTH, 0, 5, 3, false, false},
        {"5", INTERVAL_YEAR_TO_MONTH, 0, 5, 0, true, false},
        {"5-12", INTERVAL_YEAR_TO_MONTH, 1, 0, 0, false, false},
        {"5-", INTERVAL_YEAR_TO_MONTH, 1, 0, 0, false, false},
        {"5-003", INTERVAL_YEAR_TO_MONTH, 1, 0, 0, false, false},
        {"-1234567890", INTERVAL_YEAR, 3, 0, 0, false, false},
        {"INTERVAL '5-3' YEAR TO MONTH", INTERVAL_YEAR_TO_MONTH, 0, 5, 3, false, false},
        {"INTERVAL '5-3' YEAR", INTERVAL_YEAR, 1, 0, 0, false, false},
        {"INTERVAL '7' MONTH", INTERVAL_MONTH, 0, 7, 0, true, false},
        {"INTERVAL '-7' MONTH", INTERVAL_MONTH, 0, 7, 0, true, true},
        {"INTERVAL -'-7' MONTH", INTERVAL_MONTH, 0, 7, 0, true, false},
        {"INTERVAL '7' YEAR", INTERVAL_MONTH, 1, 0, 0, false, false},
    };
    for (const Case& c : cases)
    {
        YearMonthValueStruct value;
        std::memset(&value, 0, sizeof(value));
        // Preset to the opposite of what "5-3" expects, so that case passes only if the reader
        // itself clears the flag for a two-part value.
        value.isSingleNumber = true;
        const std::uint32_t code = CharIntervalLiteralToYearMonthInterval(
            c.text, static_cast<unsigned long>(std::strlen(c.text)), value, c.kind, parser);
        EXPECT_EQ(c.code, code) << c.text;
        if (0 == c.code && 0 == code)
        {
            EXPECT_EQ(c.year, value.year) << c.text;
            EXPECT_EQ(c.month, value.month) << c.text;
            EXPECT_EQ(c.single, value.isSingleNumber) << c.text;
            EXPECT_EQ(c.negative, value.isNegative) << c.text;
        }
    }
}

// ---- Text into the interval structures -------------------------------------------------

std::string ShowIntervalStruct(const SQL_INTERVAL_STRUCT& v)
{
    // The sign is printed apart from the fields because they are unsigned and cannot carry it.
    // That keeps "-0" distinguishable, which is expected as "3 -0 0:0:0.0".
    std::string out = std::to_string(v.interval_type) + (v.interval_sign ? " -" : " +");
    if (v.interval_type == SQL_IS_YEAR || v.interval_type == SQL_IS_MONTH || v.interval_type == SQL_IS_YEAR_TO_MONTH)
    {
        return out + std::to_string(v.intval.year_month.year) + "-" + std::to_string(v.intval.year_month.month);
    }
    const SQL_DAY_SECOND_STRUCT& d = v.intval.day_second;
    return out + std::to_string(d.day) + " " + std::to_string(d.hour) + ":" + std::to_string(d.minute) + ":" +
           std::to_string(d.second) + "." + std::to_string(d.fraction);
}

// One conversion of text into a C interval: the input, the target type with its two precisions,
// and the outcome and structure expected from it.
struct TargetCase
{
    const char* text;
    TDWType target;
    // Fraction digits the target holds. A literal's own precision cuts first and the rest is
    // scaled to this one: '1.123456' SECOND(2,3) is cut to 123 and, with p 6, stored as 123000
    // with a truncation outcome.
    short p;
    // Digits allowed in the target's leading field, tested after smaller and larger units have
    // been combined. "10:20" into seconds is 620 and needs 3. A literal's own precision does not
    // widen it: '123' DAY(3) with P 2 still overflows.
    std::uint64_t P;
    // Compared with Describe(), where "" means nothing was posted. The digit after the slash gives
    // the direction, and it differs by state: truncation has 1 for positive and 0 for negative
    // values, overflow has 0 for positive and 1 for negative. "22015/2" marks a fraction or
    // seconds precision out of range, and "state 11" covers text that cannot be read and totals
    // that do not fit the field.
    const char* outcome;
    const char* value; // ShowIntervalStruct() of the structure; null when an error leaves it unspecified
};

// Fields are folded into the units the target has. "1 2:3:4.5" into minutes is 1440 + 120 + 3 =
// 1563, and the 4.5 seconds left over are the truncation. "5-3" into months is 5 * 12 + 3 = 63.
// Precision is tested before storage size: 50000 days are 4320000000 seconds, ten digits, so P 9
// gives the overflow outcome, while P 10 lets it through to fail as too large for a 32-bit field.
const TargetCase TARGET_CASES[] = {
    {"5", TDW_SQL_C_INTERVAL_DAY_TO_SECOND, 6, 2, "", "10 +5 0:0:0.0"},
    {"5", TDW_SQL_C_INTERVAL_HOUR_TO_SECOND, 6, 2, "", "12 +0 5:0:0.0"},
    {"5", TDW_SQL_C_INTERVAL_MINUTE_TO_SECOND, 6, 2, "", "13 +0 0:5:0.0"},
    {"5", TDW_SQL_C_INTERVAL_SECOND, 6, 2, "", "6 +0 0:0:5.0"},
    {"10:20", TDW_SQL_C_INTERVAL_HOUR_TO_MINUTE, 0, 2, "", "11 +0 10:20:0.0"},
    {"10:20", TDW_SQL_C_INTERVAL_SECOND, 6, 3, "", "6 +0 0:0:620.0"},
    {" -5 10:20:30.5 ", TDW_SQL_C_INTERVAL_DAY_TO_SECOND, 6, 2, "", "10 -5 10:20:30.500000"},
    {"5 24:00:00", TDW_SQL_C_INTERVAL_DAY_TO_SECOND, 6, 2, "", "10 +6 0:0:0.0"},
    {"5 10:20:30", TDW_SQL_C_INTERVAL_DAY, 0, 2, "01S07/1", "3 +5 0:0:0.0"},
    {"-5 10", TDW_SQL_C_INTERVAL_DAY, 0, 2, "01S07/0", "3 -5 0:0:0.0"},
    {"5 23:60", TDW_SQL_C_INTERVAL_DAY, 0, 2, "01S07/1", "3 +5 0:0:0.0"},
    {"48:00", TDW_SQL_C_INTERVAL_DAY_TO_HOUR, 0, 2, "", "8 +2 0:0:0.0"},
    {"1:30", TDW_SQL_C_INTERVAL_HOUR, 0, 2, "01S07/1", "4 +0 1:0:0.0"},
    {"1 2:3:4.5", TDW_SQL_C_INTERVAL_MINUTE, 0, 4, "01S07/1", "5 +0 0:1563:0.0"},
    {"1.05", TDW_SQL_C_INTERVAL_SECOND, 1, 2, "01S07/1", "6 +0 0:0:1.0"},
    {"1.05", TDW_SQL_C_INTERVAL_SECOND, 2, 2, "", "6 +0 0:0:1.5"},
    {"1.000005", TDW_SQL_C_INTERVAL_SECOND, 2, 2, "01S07/1", "6 +0 0:0:1.0"},
    {"1.000000000", TDW_SQL_C_INTERVAL_SECOND, 3, 2, "", "6 +0 0:0:1.0"},
    {"1.1234567891", TDW_SQL_C_INTERVAL_SECOND, 6, 2, "22015/2", nullptr},
    {"1.12345678912x", TDW_SQL_C_INTERVAL_SECOND, 6, 2, "state 11", nullptr},
    {"123", TDW_SQL_C_INTERVAL_DAY, 0, 2, "22015/0", nullptr},
    {"123", TDW_SQL_C_INTERVAL_DAY, 0, 3, "", "3 +123 0:0:0.0"},
    {"-123", TDW_SQL_C_INTERVAL_DAY, 0, 2, "22015/1", nullptr},
    {"1234567890", TDW_SQL_C_INTERVAL_DAY, 0, 12, "22015/0", nullptr},
    {"5 100:20:30", TDW_SQL_C_INTERVAL_DAY_TO_SECOND, 6, 2, "state 11", nullptr},
    {"5 10.5", TDW_SQL_C_INTERVAL_DAY_TO_SECOND, 6, 2, "state 11", nullptr},
    {"5-3", TDW_SQL_C_INTERVAL_YEAR_TO_MONTH, 0, 2, "", "7 +5-3"},
    {"5-3", TDW_SQL_C_INTERVAL_MONTH, 0, 2, "", "2 +0-63"},
    {"5-3", TDW_SQL_C_INTERVAL_YEAR, 0, 2, "01S07/1", "1 +5-0"},
    {"5-0", TDW_SQL_C_INTERVAL_YEAR, 0, 2, "", "1 +5-0"},
    {"5", TDW_SQL_C_INTERVAL_YEAR_TO_MONTH, 0, 2, "", "7 +5-0"},
    {"7", TDW_SQL_C_INTERVAL_MONTH, 0, 2, "", "2 +0-7"},
    {"-0", TDW_SQL_C_INTERVAL_DAY, 0, 2, "", "3 -0 0:0:0.0"},
    {"INTERVAL '5' DAY(0)", TDW_SQL_C_INTERVAL_DAY, 0, 2, "22015/0", nullptr},
    {"INTERVAL '123' DAY(3)", TDW_SQL_C_INTERVAL_DAY, 0, 2, "22015/0", nullptr},
    {"INTERVAL '1234567890' DAY", TDW_SQL_C_INTERVAL_DAY, 0, 12, "state 11", nullptr},
    {"INTERVAL '1.123456' SECOND(2,3)", TDW_SQL_C_INTERVAL_SECOND, 6, 2, "01S07/1", "6 +0 0:0:1.123000"},
    {"INTERVAL '1.5' SECOND(2,1)", TDW_SQL_C_INTERVAL_SECOND, 6, 2, "", "6 +0 0:0:1.500000"},
    {"INTERVAL '-5 10:20:30.5' DAY TO SECOND", TDW_SQL_C_INTERVAL_DAY_TO_SECOND, 6, 2, "", "10 -5 10:20:30.500000"},
    {"INTERVAL '-3-4' YEAR TO MONTH", TDW_SQL_C_INTERVAL_YEAR_TO_MONTH, 0, 2, "", "7 -3-4"},
    {"50000 00:00:00", TDW_SQL_C_INTERVAL_SECOND, 6, 9, "22015/0", nullptr},
    {"50000 00:00:00", TDW_SQL_C_INTERVAL_SECOND, 6, 10, "state 11", nullptr},
    {"999999999 23:59:59", TDW_SQL_C_INTERVAL_MINUTE, 0, 20, "state 11", nullptr},
    // The application's seconds precision counts the fraction's digits: 0 to 9 only.
    {"1.5", TDW_SQL_C_INTERVAL_SECOND, 10, 2, "22015/2", nullptr},
    {"1.5", TDW_SQL_C_INTERVAL_SECOND, -1, 2, "22015/2", nullptr},
};

// Runs one narrow case and returns its described outcome, leaving the structure in out. The
// listener keeps pointers and not copies, so a posted result has to stay alive after the
// conversion returns for Describe() to read it here.
std::string Convert(const TargetCase& c, const std::string& text, IntervalParserFacade& parser,
                    SQL_INTERVAL_STRUCT& out, RecordingConversionListener& listener)
{
    // Any start value other than 28 will do: the check below then proves that the length was
    // written, including for cases that end in an error.
    long long length = 7;
    // A nonzero fill makes a field that the conversion forgets to write visible, where zeros would
    // look like a correct result.
    std::memset(&out, 0x5A, sizeof(out));
    ConvertTextToCInterval(c.target, text.data(), static_cast<unsigned long>(text.size()), &out, length, c.p, c.P,
                           listener, parser);
    EXPECT_EQ(28, length);
    return Describe(listener.Last());
}

TEST(TextToIntervalTest, EveryTargetNormalisesItsFields)
{
    IntervalParserFacade parser;
    for (const TargetCase& c : TARGET_CASES)
    {
        SQL_INTERVAL_STRUCT out;
        RecordingConversionListener listener;
        const std::string outcome = Convert(c, c.text, parser, out, listener);
        EXPECT_EQ(c.outcome, outcome) << c.text << " into " << c.target;
        // A conversion posts one outcome at the most, so Last() cannot be hiding an earlier one.
        EXPECT_LE(listener.Count(), 1u) << c.text;
        if (nullptr != c.value)
        {
            EXPECT_EQ(c.value, ShowIntervalStruct(out)) << c.text << " into " << c.target;
        }
    }
}

// Makes little-endian code units by putting each byte in the lowest position and zeros above it:
// "5 " at unit 2 becomes 35 00 20 00 in hex. This is right for characters up to U+00FF only.
std::string Widen(const std::string& text, int unit)
{
    std::string out;
    for (char ch : text)
    {
        std::string codeUnit(static_cast<size_t>(unit), '\0');
        codeUnit[0] = ch;
        out += codeUnit;
    }
    return out;
}

TEST(TextToIntervalTest, WideTextInBothWidthsMatchesNarrowText)
{
    IntervalParserFacade parser;
    for (EncodingType encoding : {ENC_UTF_16LE, ENC_UTF_32LE})
    {
        const int unit = ENC_UTF_16LE == encoding ? 2 : 4;
        for (const TargetCase& c : TARGET_CASES)
        {
            SQL_INTERVAL_STRUCT narrow;
            RecordingConversionListener narrowListener;
            const std::string expected = Convert(c, c.text, parser, narrow, narrowListener);

            // The trailing 'z' bytes are one short of a full code unit, so the byte length is not
            // a multiple of the unit. The conversion must ignore that remainder, since the outcome
            // is expected to match the narrow one.
            const std::string wide = Widen(c.text, unit) + std::string(static_cast<size_t>(unit - 1), 'z');
            SQL_INTERVAL_STRUCT out;
            // Must be the same fill that Convert() uses. The memcmp() below covers the padding and
            // unused union bytes too, and those match only if both structures began alike.
            std::memset(&out, 0x5A, sizeof(out));
            long long length = 0;
            RecordingConversionListener listener;
            ConvertWideTextToCInterval(c.target, wide.data(), static_cast<long long>(wide.size()), encoding, &out,
                                       length, c.p, c.P, listener, &parser);
            EXPECT_EQ(28, length);
            EXPECT_EQ(expected, Describe(listener.Last())) << c.text << " unit " << unit;
            if (nullptr != c.value)
            {
                EXPECT_EQ(0, std::memcmp(&narrow, &out, sizeof(out))) << c.text << " unit " << unit;
            }
        }
    }
}

TEST(TextToIntervalTest, WideCharactersAboveLatin1AreInvalidAndLeaveZeros)
{
    for (EncodingType encoding : {ENC_UTF_16LE, ENC_UTF_32LE})
    {
        const int unit = ENC_UTF_16LE == encoding ? 2 : 4;
        std::string wide = Widen("5 10", unit);
        // Offset unit is the low byte of the second code unit, where the blank was. In UTF-32 the
        // two bytes above stay zero, so both encodings hold the same character.
        wide[static_cast<size_t>(unit)] = '\xAC';
        wide[static_cast<size_t>(unit) + 1] = '\x20'; // U+20AC in place of the blank
        SQL_INTERVAL_STRUCT out;
        std::memset(&out, 0x5A, sizeof(out));
        long long length = 0;
        RecordingConversionListener listener;
        ConvertWideTextToCInterval(TDW_SQL_C_INTERVAL_DAY_TO_HOUR, wide.data(), static_cast<long long>(wide.size()),
                                   encoding, &out, length, 0, 2, listener, nullptr);
        EXPECT_EQ("state 11", Describe(listener.Last()));
        EXPECT_EQ(28, length);
        // The structure was filled with 0x5A, so 28 zero bytes show that the wide path clears it
        // even when the text is refused.
        EXPECT_EQ(std::string(28, '\0'), std::string(reinterpret_cast<const char*>(&out), sizeof(out)));

        // U+00E9 narrows to one byte that no interval text holds.
        std::string latin = Widen("5\xE9", unit);
        // Without this, the "state 11" of the first conversion would still be the last post, and
        // the check below would pass even if the second one posted nothing.
        listener.Clear();
        ConvertWideTextToCInterval(TDW_SQL_C_INTERVAL_DAY, latin.data(), static_cast<long long>(latin.size()), encoding,
                                   &out, length, 0, 2, listener, nullptr);
        EXPECT_EQ("state 11", Describe(listener.Last()));
    }
}

TEST(TextToIntervalTest, LengthOnlyRequestParsesNothing)
{
    IntervalParserFacade parser;
    RecordingConversionListener listener;
    long long length = 0;
    // With no target buffer the call only reports the size. "garbage" would be refused if it were
    // parsed, so an empty listener shows that the text was not looked at.
    ConvertTextToCInterval(TDW_SQL_C_INTERVAL_DAY, "garbage", 7, nullptr, length, 0, 2, listener, parser);
    EXPECT_EQ(28, length);
    EXPECT_EQ(0u, listener.Count());
}

// ---- Through the converter factory ---------------------------------------------------

TEST(IntervalConverterTest, WideColumnIntoDayToSecondReusesItsParser)
{
    for (EncodingType encoding : {ENC_UTF_16LE, ENC_UTF_32LE})
    {
        const int unit = ENC_UTF_16LE == encoding ? 2 : 4;
        AutoPtr<SqlTypeMetadata> metadata(
            SqlTypeMetadataFactory().CreateNewSqlTypeMetadata(SQL_WVARCHAR, false, TDW_BUFFER_OWNED));
        metadata->SetEncoding(encoding);
        AutoPtr<SqlData> value(SqlDataFactory().CreateNewSqlData(metadata.Get()));
        SqlCTypeMetadataFactory cFactory;
        SqlCData target(cFactory, SQL_C_INTERVAL_DAY_TO_SECOND);
        // Three digits make the first text lose its last one: .5678 becomes 567 and the outcome is
        // a truncation, with direction 0 because the value is negative.
        target.GetMetadata()->SetPrecision(3);
        SQL_INTERVAL_STRUCT out;
        target.SetBuffer(&out);
        AutoPtr<ISqlToCConverter> converter =
            SqlConverterFactory::GetProcessWide().CreateNewSqlToCConverter(*value, target, nullptr);

        // The order matters: a negative, truncated literal comes first and a plain positive value
        // second, through the same converter. A sign, fraction or outcome left over from the first
        // would show in the second.
        const char* const texts[] = {"INTERVAL '-1 02:03:04.5678' DAY TO SECOND", "3 4:5:6"};
        const char* const shown[] = {"10 -1 2:3:4.567", "10 +3 4:5:6.0"};
        const char* const outcomes[] = {"01S07/0", ""};
        for (int i = 0; i < 2; ++i)
        {
            const std::string bytes = Widen(texts[i], unit);
            // The length is in bytes, not characters, so it is the widened size and changes with
            // the encoding.
            value->SetLength(static_cast<std::uint32_t>(bytes.size()));
            std::memcpy(value->GetBuffer(), bytes.data(), bytes.size());
            AutoPtr<ConversionResult> result(converter->Convert(*value, target));
            EXPECT_EQ(outcomes[i], Describe(result.Get())) << texts[i];
            EXPECT_EQ(shown[i], ShowIntervalStruct(out)) << texts[i];
            EXPECT_EQ(28, target.GetConvertedLength());
        }
    }
}

TEST(IntervalConverterTest, DefaultBufferHasLeadingPrecisionTwo)
{
    AutoPtr<SqlTypeMetadata> metadata(
        SqlTypeMetadataFactory().CreateNewSqlTypeMetadata(SQL_INTERVAL_SECOND, false, TDW_BUFFER_OWNED));
    // The column itself allows nine leading digits, so the overflow at 100 seconds can only come
    // from the target's own limit.
    metadata->SetLengthOrIntervalPrecision(9);
    AutoPtr<SqlData> value(SqlDataFactory().CreateNewSqlData(metadata.Get()));
    SqlCTypeMetadataFactory cFactory;
    SqlCData target(cFactory, SQL_C_DEFAULT);
    SQL_INTERVAL_STRUCT out;
    target.SetBuffer(&out);
    AutoPtr<ISqlToCConverter> converter =
        SqlConverterFactory::GetProcessWide().CreateNewSqlToCConverter(*value, target, nullptr);
    // The two values on either side of a two-digit limit: 99 fits, and 100 is the first that does
    // not. Only 99 has its structure checked, as an overflow leaves it unspecified.
    for (std::uint32_t seconds : {99u, 100u})
    {
        TDWSecondInterval stored;
        stored.second = seconds, stored.fraction = 250000, stored.isNegative = false;
        std::memcpy(value->GetBuffer(), &stored, sizeof(stored));
        AutoPtr<ConversionResult> result(converter->Convert(*value, target));
        EXPECT_EQ(99u == seconds ? "" : "22015/0", Describe(result.Get()));
        if (99u == seconds)
        {
            EXPECT_EQ("6 +0 0:0:99.250000", ShowIntervalStruct(out));
        }
    }
}

} // namespace
} // namespace Support
} // namespace Kelvra
