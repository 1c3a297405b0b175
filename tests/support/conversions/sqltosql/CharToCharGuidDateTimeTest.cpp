/*
 * Checks conversions of character data to other encodings, GUIDs, dates, times and timestamps, and
 * of GUIDs back to text. Most tests pass a source and a target Value to Convert and compare
 * content, converted length and outcome; others call a converter object directly, to watch the
 * state it keeps or to feed it application buffers. Targets of fixed room show where text may be
 * cut. Two tests depend on process-wide settings, the driver manager encoding and the time zone,
 * and set them before converting.
 */
#include "SqlToSqlTestSupport.h"

#include "support/conversions/sqltosql/CharToCharCvt.h"
#include "support/conversions/sqltosql/CharToGuidCvt.h"
#include "support/exceptions/InvalidOperationException.h"
#include "support/text/kelvra_wstring.h"
#include "support/types/SqlCData.h"
#include "support/types/SqlCTypeMetadataFactory.h"
#include "testlib/PinnedTimeZone.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <cstdlib>
#include <string>

namespace Kelvra {
namespace Support {
namespace SqlToSqlTesting {
namespace {

// Converted lengths are bytes in the target's encoding: abc reports 6 in UTF-16, and the two
// characters of the accented sample report 3 in UTF-8.
TEST(CharToChar, TextIsReencodedIntoTheTargetsEncoding)
{
    Value source(TDW_SQL_VARCHAR);
    Value target(TDW_SQL_WVARCHAR, ENC_UTF_16LE);
    source.SetText("abc");
    // One byte is too little for the six needed, so the conversion has to enlarge the target
    // itself.
    target.Data().SetLength(1);
    EXPECT_EQ("", Convert(source, target));
    EXPECT_EQ(Encode("abc", ENC_UTF_16LE), target.Bytes());
    EXPECT_EQ(6, target.Data().GetConvertedLength());

    // Characters beyond ASCII, both ways.
    source.SetBytes("h\xC3\xA9");
    EXPECT_EQ("", Convert(source, target));
    // The size is spelled out because UTF-16 text contains zero bytes, at which a plain literal
    // would end.
    EXPECT_EQ(std::string("h\0\xE9\0", 4), target.Bytes());
    Value back(TDW_SQL_CHAR);
    EXPECT_EQ("", Convert(target, back));
    EXPECT_EQ("h\xC3\xA9", back.Bytes());
    EXPECT_EQ(3, back.Data().GetConvertedLength());

    Value utf32(TDW_SQL_WCHAR, ENC_UTF_32BE);
    // The earlier target now serves as the source, which covers wide to wide with a change of both
    // unit size and byte order.
    EXPECT_EQ("", Convert(target, utf32));
    EXPECT_EQ(std::string("\0\0\0h\0\0\0\xE9", 8), utf32.Bytes());
}

// The stream converter is created on first use and kept while the pair of encodings stays the
// same; another target encoding replaces it.
TEST(CharToChar, StreamConverterIsReusedForOnePairAndReplacedForAnother)
{
    Value source(TDW_SQL_VARCHAR);
    Value utf16(TDW_SQL_WVARCHAR, ENC_UTF_16LE);
    Value utf32(TDW_SQL_WVARCHAR, ENC_UTF_32LE);
    source.SetText("xy");
    // One named object is used for all three conversions, because the kept stream converter lives
    // in it and has to survive between calls.
    CharToCharCvt<unsigned char*> converter;
    EXPECT_EQ(nullptr, converter.GetStreamConverter());

    AutoPtr<ConversionResult> result(converter.Convert(source.Data(), utf16.Data()));
    const IWStreamConverter* first = converter.GetStreamConverter();
    ASSERT_NE(nullptr, first);
    result.Attach(converter.Convert(source.Data(), utf16.Data()));
    EXPECT_EQ(first, converter.GetStreamConverter());
    EXPECT_EQ(Encode("xy", ENC_UTF_16LE), utf16.Bytes());

    result.Attach(converter.Convert(source.Data(), utf32.Data()));
    EXPECT_NE(first, converter.GetStreamConverter());
    EXPECT_EQ(Encode("xy", ENC_UTF_32LE), utf32.Bytes());
}

TEST(CharToChar, TargetThatCannotGrowKeepsWholeCharacters)
{
    Value source(TDW_SQL_VARCHAR);
    Value wide(TDW_SQL_WVARCHAR, ENC_UTF_16LE);
    source.SetText("abcdef");
    // Five bytes hold two UTF-16 units; the fifth byte stays unused, as half a unit is not
    // written. 01004 reports the cut.
    FixedRoomHolder target(&wide.Metadata(), 5);
    EXPECT_EQ("01004", Convert(source.Data(), target));
    EXPECT_EQ(Encode("ab", ENC_UTF_16LE), target.Bytes());
    EXPECT_TRUE(target.GuardIntact());

    // A character of several bytes is kept whole or not at all.
    Value narrow(TDW_SQL_VARCHAR);
    wide.SetText("a\xE9");
    // In UTF-8 the a takes one byte and the accented letter two, three in all, so a room of two
    // keeps only the a.
    FixedRoomHolder utf8(&narrow.Metadata(), 2);
    EXPECT_EQ("01004", Convert(wide.Data(), utf8));
    EXPECT_EQ("a", utf8.Bytes());
    EXPECT_TRUE(utf8.GuardIntact());

    source.SetBytes("a\xF0\x9F\x98\x80");
    // The second character needs a surrogate pair, and 2 + 4 bytes do not fit in 5. The first half
    // of the pair would fit, but writing it alone would leave broken text.
    FixedRoomHolder pair(&wide.Metadata(), 5);
    EXPECT_EQ("01004", Convert(source.Data(), pair));
    EXPECT_EQ(Encode("a", ENC_UTF_16LE), pair.Bytes());
    EXPECT_TRUE(pair.GuardIntact());
    Value narrowCopy(TDW_SQL_CHAR);
    // The same rule holds from narrow to narrow: the character takes four bytes in UTF-8, so 1 + 4
    // misses this room by one.
    FixedRoomHolder utf8Copy(&narrowCopy.Metadata(), 4);
    EXPECT_EQ("01004", Convert(source.Data(), utf8Copy));
    EXPECT_EQ("a", utf8Copy.Bytes());

    // Equal encodings copy the bytes, cut to whole code units.
    Value same(TDW_SQL_WCHAR, ENC_UTF_16LE);
    wide.SetText("abc");
    FixedRoomHolder copy(&same.Metadata(), 5);
    EXPECT_EQ("01004", Convert(wide.Data(), copy));
    EXPECT_EQ(Encode("ab", ENC_UTF_16LE), copy.Bytes());
    // The converted length stays that of the whole text, 6, although only 4 bytes were kept, so a
    // caller can tell how much room was needed.
    EXPECT_EQ(6, copy.GetConvertedLength());
    EXPECT_TRUE(copy.GuardIntact());
}

// Both a wide and a narrow attached target throw, so such a target must have enough room before
// the conversion starts.
TEST(CharToChar, AttachedTargetRefusesToGrow)
{
    Value source(TDW_SQL_VARCHAR);
    Value target(TDW_SQL_WVARCHAR, ENC_UTF_16LE, true);
    source.SetText("abc");
    EXPECT_THROW(Convert(source, target), InvalidOperationException);
    Value copy(TDW_SQL_CHAR, ENC_UTF_16LE, true);
    EXPECT_THROW(Convert(source, copy), InvalidOperationException);
}

// The escape form is strict: guid in lower case, followed by one blank and not two. Braces alone
// or the bare digits work as well, blanks around the text are ignored, and hex digits may have
// either case, though the result is shown in upper case. A missing digit, a letter beyond F and
// blank text give 22003/2.
TEST(CharToGuid, TextFormsOfAGuid)
{
    const std::string guid = "01234567-89AB-CDEF-0123-456789ABCDEF";
    const struct
    {
        std::string text;
        std::string expected;
    } rows[] = {
        {"{guid '01234567-89ab-cdef-0123-456789ABCDEF'}", guid + "|"},
        {"  {01234567-89AB-CDEF-0123-456789ABCDEF}  ", guid + "|"},
        {"01234567-89ab-cdef-0123-456789abcdef", guid + "|"},
        {"{GUID '01234567-89ab-cdef-0123-456789ABCDEF'}", "invalid|22003/2"},
        {"{guid  '01234567-89ab-cdef-0123-456789ABCDEF'}", "invalid|22003/2"},
        {"01234567-89AB-CDEF-0123-456789ABCDE", "invalid|22003/2"},
        {"01234567-89AB-CDEF-0123-456789ABCDEg", "invalid|22003/2"},
        {"", "invalid|22003/2"},
        {"   ", "invalid|22003/2"},
    };
    for (const auto& row : rows)
    {
        for (TDWType source : {TDW_SQL_CHAR, TDW_SQL_WLONGVARCHAR})
        {
            SCOPED_TRACE(row.text);
            EXPECT_EQ(row.expected, ConvertShown(source, row.text, TDW_SQL_GUID));
        }
    }
}

// Malformed application text yields 22018, where malformed text from an SQL source yields 22003/2.
TEST(CharToGuid, ApplicationTextFailsAsAnInvalidCharacterValue)
{
    SqlCTypeMetadataFactory cFactory;
    Value target(TDW_SQL_GUID);
    // The setting is static, so the old value is kept and put back at the end; otherwise later
    // tests would run with UTF-32LE. The wide rows are encoded to match the temporary value.
    const EncodingType driverManager = kelvra_wstring::s_driverManagerEncoding;
    kelvra_wstring::s_driverManagerEncoding = ENC_UTF_32LE;
    const std::string good = "{01234567-89AB-CDEF-0123-456789ABCDEF}";
    const struct
    {
        std::int16_t cType;
        std::string bytes;
        // Counted in bytes, four for each UTF-32 character. With SQL_NTS the end is found by the
        // terminator, which those rows therefore append.
        long long length;
        const char* outcome;
    } rows[] = {
        {SQL_C_CHAR, good, static_cast<long long>(good.size()), ""},
        {SQL_C_CHAR, good + std::string(1, '\0'), SQL_NTS, ""},
        {SQL_C_CHAR, "x" + good, static_cast<long long>(good.size()) + 1, "22018"},
        {SQL_C_CHAR, "   ", 3, "22018"},
        {SQL_C_WCHAR, Encode(good, ENC_UTF_32LE), static_cast<long long>(good.size()) * 4, ""},
        {SQL_C_WCHAR, Encode(good + std::string(1, '\0'), ENC_UTF_32LE), SQL_NTS, ""},
        {SQL_C_WCHAR, Encode("zz", ENC_UTF_32LE), 8, "22018"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.bytes);
        SqlCData source(cFactory, row.cType);
        // The rows are const, so SetBuffer gets a pointer into a writable copy that stays alive
        // through the conversion.
        std::string bytes = row.bytes;
        source.SetBuffer(&bytes[0]);
        source.SetInputLength(row.length);
        CharToGuidCvt<char*> narrow;
        CharToGuidCvt<wchar_t*> wide;
        ICToSqlConverter& converter =
            SQL_C_CHAR == row.cType ? static_cast<ICToSqlConverter&>(narrow) : static_cast<ICToSqlConverter&>(wide);
        // Reset for each row, so that the GUID of an earlier success cannot make a later row pass.
        target.Set("00000000-0000-0000-0000-000000000000");
        AutoPtr<ConversionResult> result(converter.Convert(source, target.Data()));
        EXPECT_EQ(row.outcome, Outcome(result.Get()));
        // Failing rows check the outcome only, not what the target holds.
        if (0 == *row.outcome)
        {
            EXPECT_EQ("01234567-89AB-CDEF-0123-456789ABCDEF", target.Show());
        }
    }
    kelvra_wstring::s_driverManagerEncoding = driverManager;
}

// Lower-case input comes out in upper case, with a length that counts no terminator.
TEST(GuidToChar, ThirtySixCharactersInTheTargetsEncoding)
{
    const std::string text = "01234567-89AB-CDEF-0123-456789ABCDEF";
    Value guid(TDW_SQL_GUID);
    guid.Set("01234567-89ab-cdef-0123-456789abcdef");
    Value narrow(TDW_SQL_VARCHAR);
    EXPECT_EQ("", Convert(guid, narrow));
    EXPECT_EQ(text, narrow.Bytes());
    EXPECT_EQ(36, narrow.Data().GetConvertedLength());
    for (const WideEncoding& wide : WIDE_ENCODINGS)
    {
        Value target(TDW_SQL_WCHAR, wide.encoding);
        EXPECT_EQ("", Convert(guid, target));
        EXPECT_EQ(Encode(text, wide.encoding), target.Bytes());
        EXPECT_EQ(static_cast<std::int64_t>(Encode(text, wide.encoding).size()), target.Data().GetConvertedLength());
    }
    // A GUID is not shortened: one byte too few gives an error and length 0, unlike plain text,
    // which is cut with 01004.
    FixedRoomHolder small(&narrow.Metadata(), 35);
    EXPECT_EQ("22003/2", Convert(guid.Data(), small));
    EXPECT_EQ(0u, small.GetLength());
    EXPECT_TRUE(small.GuardIntact());
}

// A DATE target warns when it drops a time other than midnight, while a TIME target drops the date
// silently. Empty text gives 22003/2 for dates and timestamps but 22018 for times. An unknown
// escape or a wrong closing bracket gives 22003/2, and an impossible value such as 2021-02-29
// gives 22018.
TEST(CharToDateTime, DatesTimesAndTimestampsFromText)
{
    const struct
    {
        const char* text;
        TDWType target;
        // Digits kept in the fraction of a second: .123456789 at 3 becomes .123 with a warning,
        // while .120 at 2 loses only a zero and gives none.
        short precision;
        const char* expected;
    } rows[] = {
        {"2021-03-04", TDW_SQL_TYPE_DATE, 0, "2021-03-04|"},
        {" 2021-03-04 ", TDW_SQL_TYPE_DATE, 0, "2021-03-04|"},
        {"2021-03-04 10:00:00", TDW_SQL_TYPE_DATE, 0, "2021-03-04|01S07/1"},
        {"2021-03-04 00:00:00", TDW_SQL_TYPE_DATE, 0, "2021-03-04|"},
        {"{d '2021-03-04'}", TDW_SQL_TYPE_DATE, 0, "2021-03-04|"},
        {"{ts '2021-03-04 00:00:00'}", TDW_SQL_TYPE_DATE, 0, "2021-03-04|"},
        {"{x '2021-03-04'}", TDW_SQL_TYPE_DATE, 0, "0001-01-01|22003/2"},
        {"10:00:00", TDW_SQL_TYPE_DATE, 0, "0001-01-01|22018"},
        {"2021-02-29", TDW_SQL_TYPE_DATE, 0, "0001-01-01|22018"},
        {"", TDW_SQL_TYPE_DATE, 0, "0001-01-01|22003/2"},
        {"{t '10:11:12'}", TDW_SQL_TYPE_TIME, 0, "10:11:12.000000000|"},
        {"10:11:12.123456789", TDW_SQL_TYPE_TIME, 3, "10:11:12.123000000|01S07/1"},
        {"10:11:12.120", TDW_SQL_TYPE_TIME, 2, "10:11:12.120000000|"},
        {"2021-03-04 10:11:12", TDW_SQL_TYPE_TIME, 0, "10:11:12.000000000|"},
        {"2021-03-04", TDW_SQL_TYPE_TIME, 0, "00:00:00.000000000|22018"},
        {"", TDW_SQL_TYPE_TIME, 0, "00:00:00.000000000|22018"},
        {"25:00:00", TDW_SQL_TYPE_TIME, 0, "00:00:00.000000000|22018"},
        {"2021-03-04", TDW_SQL_TYPE_TIMESTAMP, 6, "2021-03-04 00:00:00.000000000|"},
        {"2021-03-04 10:11:12.5", TDW_SQL_TYPE_TIMESTAMP, 6, "2021-03-04 10:11:12.500000000|"},
        {"2021-03-04 10:11:12.1234567", TDW_SQL_TYPE_TIMESTAMP, 6, "2021-03-04 10:11:12.123456000|01S07/1"},
        {"{ts '2021-03-04 10:11:12'}", TDW_SQL_TYPE_TIMESTAMP, 0, "2021-03-04 10:11:12.000000000|"},
        {"{ts '2021-03-04 10:11:12')", TDW_SQL_TYPE_TIMESTAMP, 0, "0001-01-01 00:00:00.000000000|22003/2"},
        {"", TDW_SQL_TYPE_TIMESTAMP, 0, "0001-01-01 00:00:00.000000000|22003/2"},
        {"noon", TDW_SQL_TYPE_TIMESTAMP, 0, "0001-01-01 00:00:00.000000000|22018"},
    };
    for (const auto& row : rows)
    {
        for (TDWType source : {TDW_SQL_VARCHAR, TDW_SQL_WVARCHAR})
        {
            SCOPED_TRACE(std::string(row.text) + " into " + std::to_string(row.target));
            Value text(source);
            Value target(row.target);
            text.SetText(row.text);
            target.Metadata().SetPrecision(row.precision);
            // Failing rows must still show this preset, which proves that a refused text does not
            // touch the target.
            target.Set(TDW_SQL_TYPE_TIME == row.target ? "00:00:00" : "0001-01-01 00:00:00");
            const std::string outcome = Convert(text, target);
            EXPECT_EQ(row.expected, target.Show() + "|" + outcome);
        }
    }
}

TEST(CharToDateTime, TimeAloneTakesTodaysLocalDate)
{
    // This zone is 14 hours ahead of UTC, so its date differs from the UTC date for 14 hours of
    // each day, and a conversion that used the UTC date would fail during them.
    Kelvra::Testing::PinnedTimeZone zone("Pacific/Kiritimati");
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        const std::string before = Today();
        const std::string shown = ConvertShown(TDW_SQL_CHAR, "10:11:12", TDW_SQL_TYPE_TIMESTAMP);
        // The result counts only if the date was the same before and after the conversion. A
        // midnight in between leads to one more try, and a second one is reported as a failure.
        if (before == Today())
        {
            EXPECT_EQ(before + " 10:11:12.000000000|", shown);
            return;
        }
    }
    ADD_FAILURE() << "the date kept changing";
}

} // namespace
} // namespace SqlToSqlTesting
} // namespace Support
} // namespace Kelvra
