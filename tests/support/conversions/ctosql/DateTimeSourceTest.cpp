// Date, time, timestamp and GUID parameters: validation whatever the target, the
// text forms, the column's fractional precision, and today's date for a time.
#include "CToSqlTestSupport.h"

#include "support/conversions/ConversionUtilities.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace Kelvra {
namespace Support {
namespace {

using namespace CToSqlTesting;

// Copies the memory of a value into a string, the form in which Param takes its bytes. The length
// comes from the type, so zero bytes inside the value are kept.
template <typename T>
std::string ValueBytesOf(const T& value)
{
    return std::string(reinterpret_cast<const char*>(&value), sizeof(T));
}

// Does not check the date: the table needs impossible ones such as 30 February to see the
// conversion refuse them. The year is signed, which allows -44, while month and day are unsigned.
// The casts are required because braces do not accept a narrowing from int.
std::string Date(int year, int month, int day)
{
    const SQL_DATE_STRUCT value = {static_cast<SQLSMALLINT>(year), static_cast<SQLUSMALLINT>(month),
                                   static_cast<SQLUSMALLINT>(day)};
    return ValueBytesOf(value);
}

std::string Time(int hour, int minute, int second)
{
    const SQL_TIME_STRUCT value = {static_cast<SQLUSMALLINT>(hour), static_cast<SQLUSMALLINT>(minute),
                                   static_cast<SQLUSMALLINT>(second)};
    return ValueBytesOf(value);
}

// The fraction counts billionths of a second, so 123456000 means .123456 and 500 means .000000500.
std::string Stamp(int year, int month, int day, int hour, int minute, int second, unsigned fraction)
{
    const SQL_TIMESTAMP_STRUCT value = {static_cast<SQLSMALLINT>(year),   static_cast<SQLUSMALLINT>(month),
                                        static_cast<SQLUSMALLINT>(day),    static_cast<SQLUSMALLINT>(hour),
                                        static_cast<SQLUSMALLINT>(minute), static_cast<SQLUSMALLINT>(second),
                                        fraction};
    return ValueBytesOf(value);
}

// The first three parts are integers in the machine's byte order and the last eight bytes are
// stored as written, so the expected text matches the digits here, not a plain dump of memory.
std::string Guid()
{
    const SQLGUID value = {0x01234567, 0x89AB, 0xCDEF, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};
    return ValueBytesOf(value);
}

// One row: the C type number and raw bytes of the parameter, the SQL type number and settings of
// the column, and the expected outcome. A setting of -1 is left at its default, since 0 is a
// meaningful precision.
struct DateTimeCase
{
    const char* name;
    int c;
    std::string bytes;
    int s;
    /// Column length (text), or the column's fractional precision (TIME, TIMESTAMP).
    long long length;
    int precision;
    /// The application's fraction digits: TIME's length, TIMESTAMP's precision.
    int cPrecision;
    const char* state;
    /// The SQL value fetched back as text (the text itself for character columns).
    const char* value;
};

// The table is built on the first call and shared afterwards. Its rows separate three kinds of
// outcome for text. A fraction of 120000000 needs two digits, so it prints as .120 when the
// parameter allows three and is refused with 22015/2 when it allows one. A column of 10 characters
// cuts a timestamp to its date with 22001. A GUID needs 36 characters and is refused whole at 30,
// with 22003/2.
const std::vector<DateTimeCase>& DateTimeCases()
{
    static const std::vector<DateTimeCase> cases = {
        {"date into DATE", 18, Date(2024, 2, 29), 62, -1, -1, -1, "", "2024-02-29"},
        {"invalid date into DATE", 18, Date(2024, 2, 30), 62, -1, -1, -1, "22008", ""},
        {"date into TIMESTAMP", 18, Date(2024, 1, 5), 64, -1, 0, -1, "", "2024-01-05 00:00:00"},
        {"invalid date into TIMESTAMP", 18, Date(2023, 2, 29), 64, -1, 0, -1, "22008", ""},
        {"date text", 18, Date(2024, 1, 5), 40, 10, -1, -1, "", "2024-01-05"},
        {"date text, wide column", 18, Date(2024, 1, 5), 40, 30, -1, -1, "", "2024-01-05"},
        {"negative year text", 18, Date(-44, 3, 15), 40, 11, -1, -1, "", "-0044-03-15"},
        {"negative year text cut", 18, Date(-44, 3, 15), 40, 10, -1, -1, "22001", "-0044-03-1"},
        {"invalid date text", 18, Date(2023, 2, 30), 40, 10, -1, -1, "22008", ""},
        {"year 12345 text", 18, Date(12345, 1, 1), 40, 20, -1, -1, "22008", ""},
        {"time into TIME", 19, Time(12, 30, 15), 63, -1, 0, -1, "", "12:30:15"},
        {"invalid time into TIME", 19, Time(25, 0, 0), 63, -1, 0, -1, "22008", ""},
        {"time text", 19, Time(12, 30, 15), 40, 8, -1, 0, "", "12:30:15"},
        {"time text cut", 19, Time(12, 30, 15), 40, 7, -1, 0, "22001", "12:30:1"},
        {"invalid time text", 19, Time(23, 60, 0), 40, 8, -1, 0, "22008", ""},
        {"timestamp into TIMESTAMP", 20, Stamp(2024, 1, 2, 3, 4, 5, 123456000), 64, -1, 6, -1, "",
         "2024-01-02 03:04:05.123456"},
        {"timestamp finer than TIMESTAMP(0)", 20, Stamp(2024, 1, 2, 3, 4, 5, 5), 64, -1, 0, -1, "22008", ""},
        {"timestamp at TIMESTAMP(9)", 20, Stamp(2024, 1, 2, 3, 4, 5, 500), 64, -1, 9, -1, "",
         "2024-01-02 03:04:05.000000500"},
        {"invalid timestamp into TIMESTAMP", 20, Stamp(2024, 2, 30, 0, 0, 0, 0), 64, -1, 6, -1, "22008", ""},
        {"timestamp into TIME(3)", 20, Stamp(2024, 1, 2, 3, 4, 5, 123000000), 63, -1, 3, -1, "", "03:04:05.123"},
        {"timestamp finer than TIME(3)", 20, Stamp(2024, 1, 2, 3, 4, 5, 123456789), 63, -1, 3, -1, "22008", ""},
        {"midnight into DATE", 20, Stamp(2024, 1, 2, 0, 0, 0, 0), 62, -1, -1, -1, "", "2024-01-02"},
        {"time part into DATE", 20, Stamp(2024, 1, 2, 0, 0, 1, 0), 62, -1, -1, -1, "22008", ""},
        {"timestamp text", 20, Stamp(2024, 1, 2, 3, 4, 5, 120000000), 40, 30, -1, 3, "",
         "2024-01-02 03:04:05.120"},
        {"timestamp text, too many digits", 20, Stamp(2024, 1, 2, 3, 4, 5, 120000000), 40, 30, -1, 1, "22015/2",
         ""},
        {"timestamp text cut", 20, Stamp(2024, 1, 2, 3, 4, 5, 0), 40, 10, -1, 6, "22001", "2024-01-02"},
        {"guid into GUID", 34, Guid(), 78, -1, -1, -1, "", "01234567-89AB-CDEF-0123-456789ABCDEF"},
        {"guid text", 34, Guid(), 40, 36, -1, -1, "", "01234567-89AB-CDEF-0123-456789ABCDEF"},
        {"guid text, column too short", 34, Guid(), 40, 30, -1, -1, "22003/2", ""},
        {"guid wide text, column too short", 34, Guid(), 43, 30, -1, -1, "22003/2", ""},
        {"guid wide text", 34, Guid(), 43, 40, -1, -1, "", "01234567-89AB-CDEF-0123-456789ABCDEF"},
    };
    return cases;
}

// Sets up the column and parameter, converts, then checks the state and what the column holds.
// `wide` matters only for type 43, the wide character column; other rows ignore it.
void RunCase(const DateTimeCase& c, EncodingType wide)
{
    Column column(c.s);
    if (c.length >= 0)
    {
        column.metadata->SetLengthOrIntervalPrecision(static_cast<std::uint64_t>(c.length));
    }
    if (c.precision >= 0)
    {
        column.metadata->SetPrecision(static_cast<std::int16_t>(c.precision));
    }
    if (43 == c.s)
    {
        column.metadata->SetEncoding(wide);
    }
    Param param(c.c);
    // The application's digit count is stored in a different setting for each type, and this
    // count, not the column's precision, governs the fraction when the target is text.
    if (19 == c.c && c.cPrecision >= 0)
    {
        param.data.GetMetadata()->SetLengthOrIntervalPrecision(static_cast<std::uint64_t>(c.cPrecision));
    }
    if (20 == c.c && c.cPrecision >= 0)
    {
        param.data.GetMetadata()->SetPrecision(static_cast<std::int16_t>(c.cPrecision));
    }
    param.SetBytes(c.bytes);
    // Taken after the settings and just before the conversion, so that a later difference can come
    // only from Convert.
    const std::string before = column.Bytes();
    const std::string state = Convert(param, column);
    EXPECT_EQ(c.state, state);
    // A cut text has both an error state and a value: 12:30:15 into 7 characters gives 22001 and
    // leaves "12:30:1".
    if ('\0' != c.value[0])
    {
        // Narrow text is compared as stored, without a second conversion that could hide a
        // difference. Other types go through the fetch, and a wide column is fetched in its own
        // encoding.
        if (40 == c.s)
        {
            EXPECT_EQ(c.value, column.Bytes());
        }
        else
        {
            EXPECT_EQ(c.value, FetchAsText(column, 43 == c.s ? wide : ENC_UTF_8));
        }
    }
    else if (39 > c.s || c.s > 44)
    {
        // Refused: nothing written.
        EXPECT_EQ(before, column.Bytes());
    }
    else
    {
        // Types 39 to 44 are the character columns. After a refusal they must report a length of
        // zero, whereas the other types must keep their earlier bytes.
        EXPECT_EQ(0, column.value->GetConvertedLength());
    }
}

TEST(DateTimeSourceTest, ValuesTextsAndRefusals)
{
    for (const DateTimeCase& c : DateTimeCases())
    {
        // Repeats each row for both wide encodings, though only the rows with a type 43 column
        // differ between the two passes.
        for (EncodingType wide : {ENC_UTF_16LE, ENC_UTF_32LE})
        {
            SCOPED_TRACE(std::string(c.name) + " / " + std::to_string(wide));
            RunCase(c, wide);
        }
    }
}

TEST(DateTimeSourceTest, ZeroFractionsFollowTheKeepSwitches)
{
    // The switches are static and shared with other tests, so their values are saved here and put
    // back at the end. RunCase checks with EXPECT, which does not return early, so a mismatch does
    // not prevent that.
    const bool keepTime = ConversionUtilities::s_keepZeroTimeFraction;
    const bool keepStamp = ConversionUtilities::s_keepZeroTimestampFraction;
    ConversionUtilities::s_keepZeroTimeFraction = true;
    ConversionUtilities::s_keepZeroTimestampFraction = true;
    RunCase({"time", 19, Time(1, 2, 3), 40, 20, -1, 2, "", "01:02:03.00"}, ENC_UTF_8);
    RunCase({"stamp", 20, Stamp(2024, 1, 2, 3, 4, 5, 0), 40, 30, -1, 3, "", "2024-01-02 03:04:05.000"}, ENC_UTF_8);
    ConversionUtilities::s_keepZeroTimeFraction = false;
    ConversionUtilities::s_keepZeroTimestampFraction = false;
    // With the switches off, a zero fraction disappears together with its point, even though the
    // parameter asks for two digits: 01:02:03.00 becomes 01:02:03.
    RunCase({"time", 19, Time(1, 2, 3), 40, 20, -1, 2, "", "01:02:03"}, ENC_UTF_8);
    RunCase({"stamp", 20, Stamp(2024, 1, 2, 3, 4, 5, 0), 40, 30, -1, 3, "", "2024-01-02 03:04:05"}, ENC_UTF_8);
    ConversionUtilities::s_keepZeroTimeFraction = keepTime;
    ConversionUtilities::s_keepZeroTimestampFraction = keepStamp;
}

TEST(DateTimeSourceTest, ATimeTakesTodaysLocalDate)
{
    const char* oldZone = std::getenv("TZ");
    // Copied into a string because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    const std::string saved = (nullptr != oldZone) ? oldZone : "";
    // A zone far from UTC, so that a date taken in UTC would differ for half the day.
    setenv("TZ", "Pacific/Kiritimati", 1);
    // Makes the C library read the new TZ; localtime_r alone is not required to. This zone is 14
    // hours ahead of UTC, so from 10:00 UTC its date is already the next day.
    tzset();
    Column column(64);
    // Without fraction digits the fetched text has the same form as the strftime result below.
    column.metadata->SetPrecision(0);
    Param param(19);
    param.SetBytes(Time(13, 14, 15));
    // Clock readings on both sides of the conversion allow for midnight passing in between. If
    // `before` falls on 1 May and `after` on 2 May, either date is accepted.
    const std::time_t before = std::time(nullptr);
    ASSERT_EQ("", Convert(param, column));
    const std::time_t after = std::time(nullptr);
    char expected[2][32];
    for (int i = 0; i < 2; ++i)
    {
        const std::time_t at = (0 == i) ? before : after;
        std::tm local;
        localtime_r(&at, &local);
        // Only the date comes from the clock; 13:14:15 is literal text matching the parameter. The
        // result has 19 characters and fits the 32 bytes with its terminator.
        std::strftime(expected[i], sizeof(expected[i]), "%Y-%m-%d 13:14:15", &local);
    }
    const std::string fetched = FetchAsText(column);
    EXPECT_TRUE(fetched == expected[0] || fetched == expected[1]) << fetched;
    if (saved.empty())
    {
        unsetenv("TZ");
    }
    else
    {
        setenv("TZ", saved.c_str(), 1);
    }
    // Applies the restored zone, so that later tests in this process do not keep the one set
    // above.
    tzset();
}

} // namespace
} // namespace Support
} // namespace Kelvra
