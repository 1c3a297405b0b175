/*
 * Converts dates, times, timestamps and GUIDs from character text and compares the stored value
 * and the posted diagnostic with expected ones. The first tests call the conversion functions
 * directly; the later ones go through SqlToCFunctor objects built from PairMetadata, for narrow
 * text and for wide text in several encodings. A RecordingConversionListener collects what a
 * conversion posts, and Outcome turns that into a short string, empty when nothing was posted.
 * Some targets are prefilled with a value that no accepted text yields, so an untouched target can
 * be told from a stored one. A listener that serves a second call must be empty or cleared first,
 * or the earlier diagnostic would mix into the later check.
 */
#include "CharSourceTestSupport.h"

#include "support/conversions/sqltoc/StringTypesConversion.h"
#include "support/conversions/sqltoc/ValueReaderSqlToCFunctors.h"
#include "support/types/TDWTimestamp.h"
#include "testlib/PinnedTimeZone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace Kelvra {
namespace Support {
namespace {

using namespace StringTypesConversion;

// Fields are written without zero padding, so 29 February 2020 gives "2020-2-29", and the signed
// year keeps its minus, as in "-44-3-15". Expected strings in the tables must use the same form.
std::string DateText(short year, unsigned short month, unsigned short day)
{
    return std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day);
}

// What happens to a lost time of day depends on the direction: "2020-01-01 10:00:00" stores the
// date both ways, but posts 01S07/1 when cToSql is false and 22008 when it is true. A time of
// exactly midnight loses nothing and stays silent, while a fraction of .5 after midnight is enough
// to post 01S07/1.
TEST(CharSourceDateTimeTest, Dates)
{
    // With cToSql false, blank text and malformed brace forms post 22003/2, other unreadable text
    // 22018. Surrounding spaces are skipped but tabs are not. The brace keyword must be in lower
    // case and fit its content, month and day need two digits, and no space may stand between the
    // closing quote and the brace.
    const struct
    {
        const char* text;
        bool cToSql;
        const char* date; // "" when nothing is stored
        // Empty when nothing is posted, otherwise the SQLSTATE, followed in some cases by a slash
        // and a number.
        const char* outcome;
    } rows[] = {
        {"2020-02-29", false, "2020-2-29", ""},
        {"  2020-02-29  ", false, "2020-2-29", ""},
        {"2019-02-29", false, "", "22018"},
        {"2020-13-01", false, "", "22018"},
        {"2020-01-01 10:00:00", false, "2020-1-1", "01S07/1"},
        {"2020-01-01 10:00:00", true, "2020-1-1", "22008"},
        {"2020-01-01 00:00:00", false, "2020-1-1", ""},
        {"2020-01-01 00:00:00.5", false, "2020-1-1", "01S07/1"},
        {"-0044-03-15", false, "-44-3-15", ""},
        {"10:00:00", false, "", "22018"},
        {"", false, "", "22003/2"},
        {"   ", false, "", "22003/2"},
        {"", true, "", "22018"},
        {"{d '2020-01-01'}", false, "2020-1-1", ""},
        {"   {d '2020-01-01'}  ", false, "2020-1-1", ""},
        {"{ts '2020-01-01 00:00:00'}", false, "2020-1-1", ""},
        {"{D '2020-01-01'}", false, "", "22003/2"},
        {"{t '2020-01-01'}", false, "", "22003/2"},
        {"{d '2020-1-1'}", false, "", "22003/2"},
        {"{d '2020-01-01' }", false, "", "22003/2"},
        {"2020-01-01T10:00:00", false, "", "22018"},
        {"20-01-01", false, "", "22018"},
        {"2020-01-01 10:00", false, "", "22018"},
        {"\t2020-01-01", false, "", "22018"},
        {"2020-01-01\t", false, "", "22018"},
    };
    for (const auto& row : rows)
    {
        RecordingConversionListener listener;
        short year = 0;
        // No valid date has month 0, so a month that is still 0 after the call means that nothing
        // was stored. The comparison of the date below relies on this.
        unsigned short month = 0;
        unsigned short day = 0;
        StringToDate(row.text, static_cast<unsigned long>(std::strlen(row.text)), row.cToSql, year, month, day,
                     listener);
        SCOPED_TRACE(std::string(row.text) + (row.cToSql ? " (parameter)" : ""));
        // A conversion may post one diagnostic at most, so a text with several problems must not
        // report each of them.
        EXPECT_LE(listener.Count(), 1u);
        EXPECT_EQ(row.outcome, Outcome(listener));
        EXPECT_EQ(row.date, 0 == month ? std::string() : DateText(year, month, day));
    }
}

// The fraction counts billionths of a second, so .5 is 500000000. Digits beyond the precision are
// cut, not rounded: .123456 at precision 3 gives 123000000 and 01S07/1, while .123000 loses only
// zeros and posts nothing. As a parameter, .5 at precision 0 posts 22008 and the fraction keeps
// its full 500000000.
TEST(CharSourceDateTimeTest, TimesAndTheirFractions)
{
    // Hour 24 and minute 60 are refused, yet second 61 is accepted. A timestamp text gives its
    // time part with no diagnostic for the unused date. Blank text and malformed brace forms post
    // 22018 here, where the date table has 22003/2 for cToSql false, and a tenth fraction digit
    // makes the text invalid.
    const struct
    {
        const char* text;
        bool cToSql;
        short precision;
        const char* time; // "" when nothing is stored
        // Compared only when a time was stored; in the other rows it is a mere filler.
        unsigned int fraction;
        const char* outcome;
    } rows[] = {
        {"10:00:00", false, 0, "10:0:0", 0, ""},
        {"00:00:00", false, 0, "0:0:0", 0, ""},
        {"23:59:61", false, 0, "23:59:61", 0, ""},
        {"24:00:00", false, 0, "", 0, "22018"},
        {"10:60:00", false, 0, "", 0, "22018"},
        {"10:00", false, 0, "", 0, "22018"},
        {"2020-01-01", false, 0, "", 0, "22018"},
        {"2020-01-01 12:30:45", false, 0, "12:30:45", 0, ""},
        {"10:00:00.5", false, 0, "10:0:0", 0, "01S07/1"},
        {"10:00:00.5", true, 0, "10:0:0", 500000000, "22008"},
        {"10:00:00.000", false, 0, "10:0:0", 0, ""},
        {"10:00:00.123456", false, 3, "10:0:0", 123000000, "01S07/1"},
        {"10:00:00.123000", false, 3, "10:0:0", 123000000, ""},
        {"10:00:00.123456789", false, 9, "10:0:0", 123456789, ""},
        {"10:00:00.1", false, 1, "10:0:0", 100000000, ""},
        {"10:00:00.12", false, 1, "10:0:0", 100000000, "01S07/1"},
        {"10:00:00.1234567891", false, 9, "", 0, "22018"},
        {"", true, 0, "", 0, "22018"},
        {"", false, 0, "", 0, "22018"},
        {"{t '10:11:12'}", false, 0, "10:11:12", 0, ""},
        {"{ts '2020-01-01 10:11:12'}", false, 0, "10:11:12", 0, ""},
        {"{d '2020-01-01'}", false, 0, "", 0, "22018"},
        {"{T '10:11:12'}", false, 0, "", 0, "22018"},
        {"{t '10:11'}", false, 0, "", 0, "22018"},
    };
    for (const auto& row : rows)
    {
        RecordingConversionListener listener;
        // Hour 0 is a valid result, as the "00:00:00" row shows, so zero cannot mark an untouched
        // target. 0xFFFF can, because no time has such an hour.
        unsigned short hour = 0xFFFF;
        unsigned short minute = 0;
        unsigned short second = 0;
        unsigned int fraction = 0;
        StringToTime(row.text, static_cast<unsigned long>(std::strlen(row.text)), row.cToSql, row.precision, hour,
                     minute, second, fraction, listener);
        SCOPED_TRACE(std::string(row.text) + " p" + std::to_string(row.precision) + (row.cToSql ? " (parameter)" : ""));
        EXPECT_LE(listener.Count(), 1u);
        EXPECT_EQ(row.outcome, Outcome(listener));
        const std::string time = 0xFFFF == hour ? std::string()
                                                : std::to_string(hour) + ":" + std::to_string(minute) + ":" +
                                                      std::to_string(second);
        EXPECT_EQ(row.time, time);
        if (0xFFFF != hour)
        {
            EXPECT_EQ(row.fraction, fraction);
        }
    }
}

// A date alone is completed with midnight. The direction decides what a fraction that is too long
// leaves behind: .123456 at precision 3 becomes 123000000 with 01S07/1 when cToSql is false, but
// stays 123456000 with 22008 when it is true.
TEST(CharSourceDateTimeTest, Timestamps)
{
    // The same bad text can post different states by direction: empty text and the upper-case {TS
    // form give 22003/2 when cToSql is false and 22018 when it is true. A {d form gives 22018 even
    // when cToSql is false. Two spaces between date and time are refused, and so is a decimal
    // point with no digit after it.
    const struct
    {
        const char* text;
        bool cToSql;
        short precision;
        const char* stamp; // "" when nothing is stored
        const char* outcome;
    } rows[] = {
        {"2020-01-01", false, 9, "2020-1-1 0:0:0.0", ""},
        {"2020-01-01 10:00:00.123456", false, 3, "2020-1-1 10:0:0.123000000", "01S07/1"},
        {"2020-01-01 10:00:00.123456", true, 3, "2020-1-1 10:0:0.123456000", "22008"},
        {"2020-01-01 10:00:00.123000", false, 3, "2020-1-1 10:0:0.123000000", ""},
        {"2020-01-01 10:00:00.999999999", false, 9, "2020-1-1 10:0:0.999999999", ""},
        {"2020-01-01 10:00:00.999999999", false, 0, "2020-1-1 10:0:0.0", "01S07/1"},
        {"{ts '2020-01-01 10:00:00'}", false, 0, "2020-1-1 10:0:0.0", ""},
        {"  {ts '2020-01-01 10:00:00'} ", false, 0, "2020-1-1 10:0:0.0", ""},
        {"{TS '2020-01-01 10:00:00'}", false, 0, "", "22003/2"},
        {"{TS '2020-01-01 10:00:00'}", true, 0, "", "22018"},
        {"{d '2020-01-01'}", false, 0, "", "22018"},
        {"", false, 0, "", "22003/2"},
        {"", true, 0, "", "22018"},
        {"2020-02-30 00:00:00", false, 0, "", "22018"},
        {"2020-01-01  10:00:00", false, 0, "", "22018"},
        {"2020-01-01 10:00:00.", false, 0, "", "22018"},
    };
    for (const auto& row : rows)
    {
        RecordingConversionListener listener;
        TDWTimestamp value;
        value.month = 0;
        StringToTimestamp(row.text, static_cast<unsigned long>(std::strlen(row.text)), row.cToSql, row.precision,
                          &value, listener);
        SCOPED_TRACE(std::string(row.text) + " p" + std::to_string(row.precision) + (row.cToSql ? " (parameter)" : ""));
        EXPECT_LE(listener.Count(), 1u);
        EXPECT_EQ(row.outcome, Outcome(listener));
        // The content after an invalid text is not defined.
        if ('\0' != row.stamp[0])
        {
            // The fraction is printed as a plain integer, so zero appears as ".0" and not as nine
            // zeros, while 123000000 shows all its digits.
            const std::string stamp = DateText(value.year, value.month, value.day) + " " +
                                                std::to_string(value.hour) + ":" + std::to_string(value.minute) +
                                                ":" + std::to_string(value.second) + "." +
                                                std::to_string(value.fraction);
            EXPECT_EQ(row.stamp, stamp);
        }
    }
}

// Runs one text through each precision from 0 to 9, so an error in a single power of ten would
// show.
TEST(CharSourceDateTimeTest, EveryFractionPrecision)
{
    // Its length is 29, the number passed below: 10 for the date, 1 space, 8 for the time, 1 point
    // and 9 fraction digits.
    const char* text = "2020-01-01 10:00:00.123456789";
    // Indexed by precision: entry p holds the first p digits followed by zeros. Entry 8 is
    // 123456780 and not 123456790, because the ninth digit is cut without rounding.
    const unsigned int kept[] = {0,         100000000, 120000000, 123000000, 123400000,
                                 123450000, 123456000, 123456700, 123456780, 123456789};
    for (short precision = 0; precision <= 9; ++precision)
    {
        RecordingConversionListener listener;
        TDWTimestamp value;
        StringToTimestamp(text, 29, false, precision, &value, listener);
        EXPECT_EQ(kept[precision], value.fraction) << precision;
        // Only precision 9 keeps all nine digits, so it alone posts nothing.
        EXPECT_EQ(9 == precision ? "" : "01S07/1", Outcome(listener)) << precision;
    }
    // Precisions outside 0..9: below keeps no digit, above keeps all.
    for (short precision : {-3, 12})
    {
        RecordingConversionListener listener;
        TDWTimestamp value;
        StringToTimestamp(text, 29, false, precision, &value, listener);
        EXPECT_EQ(precision < 0 ? 0u : 123456789u, value.fraction) << precision;
    }
}

// A time without a date is completed with the current local date, so the expected value depends on
// the clock and has to be worked out around the call.
TEST(CharSourceDateTimeTest, TimeAloneTakesTodaysLocalDate)
{
    // A zone far from UTC, so a date taken in UTC instead would differ for half the day.
    Kelvra::Testing::PinnedTimeZone zone("Pacific/Kiritimati");
    // The second attempt runs only if the day changed during the first; otherwise the break at the
    // end leaves the loop.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        // The clock is read before and after the conversion. If both readings fall on the same
        // local day, the date taken in between must be that day too.
        const std::time_t before = std::time(nullptr);
        RecordingConversionListener listener;
        TDWTimestamp value;
        StringToTimestamp("10:00:00.25", 11, false, 9, &value, listener);
        const std::time_t after = std::time(nullptr);
        std::tm local;
        localtime_r(&after, &local);
        std::tm earlier;
        localtime_r(&before, &earlier);
        if (earlier.tm_mday != local.tm_mday)
        {
            continue; // midnight passed during the call: try again
        }
        EXPECT_EQ(0u, listener.Count());
        // tm_year counts from 1900 and tm_mon from 0, hence the two offsets.
        EXPECT_EQ(local.tm_year + 1900, value.year);
        EXPECT_EQ(local.tm_mon + 1, value.month);
        EXPECT_EQ(local.tm_mday, value.day);
        EXPECT_EQ(10, value.hour);
        EXPECT_EQ(250000000u, value.fraction);
        break;
    }
}

// ---- GUIDs ----------------------------------------------------------------------------------

TEST(CharSourceDateTimeTest, Guids)
{
    const char* upper = "01234567-89AB-CDEF-0123-456789ABCDEF";
    // Accepted are the bare text, the text in braces and the {guid '...'} form, with hex digits in
    // either case and spaces around them. A missing or extra character, a misplaced dash, an
    // upper-case keyword or a space before the closing brace is refused, and each refusal posts
    // the same 22003/2, blank text included.
    const struct
    {
        std::string text;
        bool stored;
    } rows[] = {
        {upper, true},
        {"01234567-89ab-cdef-0123-456789abcdef", true},
        {std::string("{") + upper + "}", true},
        {std::string("{guid '") + upper + "'}", true},
        {std::string("  {guid '") + upper + "'}  ", true},
        {std::string("  ") + upper, true},
        {"01234567-89AB-CDEF-0123-456789ABCDE", false},
        {"01234567-89AB-CDEF-0123-456789ABCDEG", false},
        {"0123456789AB-CDEF-0123-456789ABCDEF-", false},
        {std::string("{GUID '") + upper + "'}", false},
        {std::string("{guid '") + upper + "' }", false},
        {"", false},
        {"   ", false},
    };
    for (const auto& row : rows)
    {
        RecordingConversionListener listener;
        SQLGUID guid;
        // The filler lets the rejected rows prove that the target was left alone: Data1 must still
        // read 0xEEEEEEEE.
        std::memset(&guid, 0xEE, sizeof(guid));
        long long length = 0;
        ConvertCharToGuid(row.text.data(), row.text.size(), &guid, length, listener);
        SCOPED_TRACE(row.text);
        // The length is the size of the GUID structure, and it is reported for rejected text as
        // well.
        EXPECT_EQ(16, length);
        EXPECT_EQ(row.stored ? "" : "22003/2", Outcome(listener));
        if (row.stored)
        {
            // The first three groups become integers. The last two, 0123 and 456789ABCDEF, fill
            // the eight bytes of Data4 in the order in which they are written.
            EXPECT_EQ(0x01234567u, guid.Data1);
            EXPECT_EQ(0x89AB, guid.Data2);
            EXPECT_EQ(0xCDEF, guid.Data3);
            const unsigned char data4[] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
            EXPECT_EQ(0, std::memcmp(data4, guid.Data4, 8));
        }
        else
        {
            EXPECT_EQ(0xEEEEEEEEu, guid.Data1);
        }
    }
}

// ---- Functors over narrow and wide sources ---------------------------------------------------

TEST(CharSourceDateTimeTest, WideSourcesInEveryWidth)
{
    // The list covers two-byte and four-byte code units and both byte orders. The encoding is set
    // on the SQL metadata before each functor is built, so it is in place however early the
    // functor reads it.
    for (EncodingType encoding : {ENC_UTF_16LE, ENC_UTF_32LE, ENC_UTF_32BE})
    {
        SCOPED_TRACE(std::to_string(encoding));
        {
            PairMetadata meta(SQL_WVARCHAR, false, SQL_C_TYPE_DATE);
            meta.sql->SetEncoding(encoding);
            SqlToCFunctor<TDW_SQL_WVARCHAR, TDW_SQL_C_TYPE_DATE> functor(*meta.sql, *meta.c);
            const std::string text = Encode("{d '2024-03-01'}", encoding);
            SQL_DATE_STRUCT date = {0, 0, 0};
            long long length = 0;
            RecordingConversionListener listener;
            // The source length is in bytes, not characters: these 16 characters take 32 bytes in
            // UTF-16 and 64 in UTF-32.
            functor(text.data(), static_cast<long long>(text.size()), &date, length, listener);
            EXPECT_EQ(6, length);
            EXPECT_EQ(0u, listener.Count());
            EXPECT_EQ(2024, date.year);
            EXPECT_EQ(3, date.month);
            EXPECT_EQ(1, date.day);

            // A character above U+00FF: invalid, the length still reported.
            const std::string bad = Encode("2024-03-0~", encoding);
            // Reset so that the 6 checked next must come from the second call. The listener needs
            // no clearing, since the first call was just shown to post nothing.
            length = 0;
            functor(bad.data(), static_cast<long long>(bad.size()), &date, length, listener);
            EXPECT_EQ(6, length);
            EXPECT_EQ("22018", Outcome(listener));
        }
        {
            PairMetadata meta(SQL_WCHAR, false, SQL_C_TYPE_TIME);
            meta.sql->SetEncoding(encoding);
            SqlToCFunctor<TDW_SQL_WCHAR, TDW_SQL_C_TYPE_TIME> functor(*meta.sql, *meta.c);
            const std::string text = Encode("13:14:15.5", encoding);
            // SQL_TIME_STRUCT has no field for a fraction, so the .5 in the text is dropped and
            // posts 01S07/1.
            SQL_TIME_STRUCT time = {0, 0, 0};
            long long length = 0;
            RecordingConversionListener listener;
            functor(text.data(), static_cast<long long>(text.size()), &time, length, listener);
            EXPECT_EQ(6, length);
            EXPECT_EQ("01S07/1", Outcome(listener));
            EXPECT_EQ(13, time.hour);
            EXPECT_EQ(15, time.second);
        }
        {
            PairMetadata meta(SQL_WLONGVARCHAR, false, SQL_C_TYPE_TIMESTAMP);
            meta.sql->SetEncoding(encoding);
            // Six digits are kept, so the seventh digit of .1234567 is cut and the fraction
            // becomes 123456000.
            meta.c->SetPrecision(6);
            SqlToCFunctor<TDW_SQL_WLONGVARCHAR, TDW_SQL_C_TYPE_TIMESTAMP> functor(*meta.sql, *meta.c);
            const std::string text = Encode("2020-01-01 10:00:00.1234567", encoding);
            SQL_TIMESTAMP_STRUCT stamp;
            std::memset(&stamp, 0, sizeof(stamp));
            long long length = 0;
            RecordingConversionListener listener;
            functor(text.data(), static_cast<long long>(text.size()), &stamp, length, listener);
            // Six two-byte fields and the four-byte fraction make 16.
            EXPECT_EQ(16, length);
            EXPECT_EQ("01S07/1", Outcome(listener));
            EXPECT_EQ(123456000u, stamp.fraction);
            EXPECT_EQ(2020, stamp.year);
        }
        {
            PairMetadata meta(SQL_WVARCHAR, false, SQL_C_GUID);
            meta.sql->SetEncoding(encoding);
            SqlToCFunctor<TDW_SQL_WVARCHAR, TDW_SQL_C_GUID> functor(*meta.sql, *meta.c);
            const std::string text = Encode("{guid '01234567-89AB-CDEF-0123-456789ABCDEF'}", encoding);
            SQLGUID guid;
            std::memset(&guid, 0, sizeof(guid));
            long long length = 0;
            RecordingConversionListener listener;
            functor(text.data(), static_cast<long long>(text.size()), &guid, length, listener);
            EXPECT_EQ(16, length);
            EXPECT_EQ(0u, listener.Count());
            EXPECT_EQ(0x01234567u, guid.Data1);

            // A text that cannot be narrowed leaves the length as it came in.
            const std::string bad = Encode("~1234567-89AB-CDEF-0123-456789ABCDEF", encoding);
            // A marker value that must survive the call. This differs from the date functor above,
            // which reports its length even for text that cannot be narrowed.
            length = 77;
            functor(bad.data(), static_cast<long long>(bad.size()), &guid, length, listener);
            EXPECT_EQ(77, length);
            EXPECT_EQ("22018", Outcome(listener));
        }
    }
}

// A null target does not skip the work: the text is still read, and the length and the diagnostic
// are still reported.
TEST(CharSourceDateTimeTest, NarrowFunctorsWithoutATarget)
{
    PairMetadata meta(SQL_CHAR, false, SQL_C_TYPE_TIMESTAMP);
    meta.c->SetPrecision(0);
    SqlToCFunctor<TDW_SQL_CHAR, TDW_SQL_C_TYPE_TIMESTAMP> functor(*meta.sql, *meta.c);
    long long length = 0;
    RecordingConversionListener listener;
    functor("2020-01-01 10:00:00.5", 21, nullptr, length, listener);
    EXPECT_EQ(16, length);
    EXPECT_EQ("01S07/1", Outcome(listener));

    PairMetadata guidMeta(SQL_LONGVARCHAR, false, SQL_C_GUID);
    SqlToCFunctor<TDW_SQL_LONGVARCHAR, TDW_SQL_C_GUID> guid(*guidMeta.sql, *guidMeta.c);
    // The timestamp call left its 01S07 in the listener, which would otherwise mix with the GUID
    // result.
    listener.Clear();
    length = 0;
    // The text has 35 characters, one hex digit short of a GUID, so the error shows that the
    // content is checked without a target.
    guid("01234567-89AB-CDEF-0123-456789ABCDE", 35, nullptr, length, listener);
    EXPECT_EQ(16, length);
    EXPECT_EQ("22003/2", Outcome(listener));

    // The source length bounds the read: the date's text stops before the junk.
    PairMetadata dateMeta(SQL_VARCHAR, false, SQL_C_TYPE_DATE);
    SqlToCFunctor<TDW_SQL_VARCHAR, TDW_SQL_C_TYPE_DATE> date(*dateMeta.sql, *dateMeta.c);
    SQL_DATE_STRUCT value = {0, 0, 0};
    listener.Clear();
    date("2021-12-31XXXX", 10, &value, length, listener);
    EXPECT_EQ(0u, listener.Count());
    EXPECT_EQ(31, value.day);
}

} // namespace
} // namespace Support
} // namespace Kelvra
