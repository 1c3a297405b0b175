/*
 * Exercises the interval conversions: interval to narrow and wide text, to other intervals, to
 * integers and numerics, and integers to intervals. The tests share a pattern: fill a source, run
 * the conversion with a RecordingConversionListener, then compare the target, the length and
 * Describe(listener.Last()). Many targets are pre-filled with a marker, so bytes that were wrongly
 * written or left unset become visible. Sources often travel as untyped pointers, so the TDWType
 * tag must match the struct that is passed. Cuts and overflows arrive through the listener as
 * SQLSTATE text, while a field too wide for its formatter is thrown as
 * NumberConversionInvalidDataException.
 */
#include "RecordingConversionListener.h"

#include "support/conversions/ConversionUtilities.h"
#include "support/conversions/sqltoc/IntegerToIntervalConversion.h"
#include "support/conversions/sqltoc/IntervalTypesConversion.h"
#include "support/exceptions/NumberConversionInvalidDataException.h"
#include "support/types/TDWDayHourInterval.h"
#include "support/types/TDWDaySecondInterval.h"
#include "support/types/TDWHourMinuteInterval.h"
#include "support/types/TDWHourSecondInterval.h"
#include "support/types/TDWMinuteSecondInterval.h"
#include "support/types/TDWSecondInterval.h"
#include "support/types/TDWSingleFieldInterval.h"
#include "support/types/TDWYearMonthInterval.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace Kelvra {
namespace Support {
namespace {

using namespace IntervalToOtherTypesConversion;

// Gives 5 days 10:20:30 with a fraction that reads as .500000 at seconds precision 6. The sign is
// a separate flag, so the fields are the same for the negative value.
TDWDaySecondInterval DaySecond(bool negative)
{
    TDWDaySecondInterval v;
    v.day = 5, v.hour = 10, v.minute = 20, v.second = 30, v.fraction = 500000, v.isNegative = negative;
    return v;
}

// Sets the static padding switch for one scope. The old value is saved in the initializer list,
// before the constructor body overwrites it, and the destructor puts it back even when an
// exception leaves the scope. Without that, later tests in the same process would run with padding
// left on.
struct PadSwitch
{
    explicit PadSwitch(bool on) : saved(ConversionUtilities::s_padIntervalLeadingField)
    {
        ConversionUtilities::s_padIntervalLeadingField = on;
    }
    ~PadSwitch() { ConversionUtilities::s_padIntervalLeadingField = saved; }
    bool saved;
};

// ---- Into SQL_C_CHAR ---------------------------------------------------------------

struct CharCase
{
    bool negative;
    short precision;
    // In bytes, terminator included: the 17 characters of "5 10:20:30.500000" need 18.
    long long capacity;
    const char* written; // null: nothing written
    // A cut text reports the characters that were kept, 16 at capacity 17, while a refused one
    // reports the uncut length, 17.
    long long length;
    const char* outcome;
};

// The shortest accepted cut ends after the whole seconds: "5 10:20:30" needs 11 bytes, and with 10
// the result is 22003. A minus sign costs one fraction digit, so capacity 17 keeps four digits
// instead of five. At precision 0 the stored fraction is not part of the text, so 11 bytes hold it
// complete and no 01S07 is expected.
TEST(IntervalToCharTest, DaySecondTextAndItsCuts)
{
    const CharCase cases[] = {
        {false, 6, 64, "5 10:20:30.500000", 17, ""},
        {true, 6, 64, "-5 10:20:30.500000", 18, ""},
        {false, 0, 11, "5 10:20:30", 10, ""},
        {false, 0, 10, nullptr, 10, "22003/2"},
        {false, 6, 18, "5 10:20:30.500000", 17, ""},
        // Only fraction digits and the point may go, never a whole field.
        {false, 6, 17, "5 10:20:30.50000", 16, "01S07/1"},
        {true, 6, 17, "-5 10:20:30.5000", 16, "01S07/0"},
        {false, 6, 12, "5 10:20:30.", 11, "01S07/1"},
        {false, 6, 11, "5 10:20:30", 10, "01S07/1"},
        {false, 6, 10, nullptr, 17, "22003/2"},
        {false, 6, 4, nullptr, 17, "22003/2"},
        {false, 6, 3, nullptr, 17, "22003/2"},
        {false, 6, 0, nullptr, 17, "22003/2"},
    };
    for (const CharCase& c : cases)
    {
        const TDWDaySecondInterval value = DaySecond(c.negative);
        std::string buffer(80, '#');
        // No row expects -99, so a call that leaves the length alone fails the check.
        long long length = -99;
        RecordingConversionListener listener;
        ConvertIntervalToChar(TDW_SQL_INTERVAL_DAY_TO_SECOND, &value, &buffer[0], c.capacity, length, 2, c.precision,
                              listener);
        const std::string row = std::to_string(c.capacity) + "/" + std::to_string(c.precision);
        EXPECT_EQ(c.outcome, Describe(listener.Last())) << row;
        EXPECT_EQ(c.length, length) << row;
        if (nullptr == c.written)
        {
            // A refusal must not write even a terminator.
            EXPECT_EQ(std::string(80, '#'), buffer) << row;
        }
        else
        {
            const size_t n = std::strlen(c.written);
            EXPECT_EQ(std::string(c.written) + '\0', buffer.substr(0, n + 1)) << row;
            // The bytes after the terminator must still be '#', which catches stray writes inside
            // the capacity as well as beyond it.
            EXPECT_EQ(std::string(80 - n - 1, '#'), buffer.substr(n + 1)) << row;
        }
    }
}

// Fields after the leading one are padded to two digits, so hour 0 is "00" behind a day but "0" in
// front of minutes. The fraction counts units of the given precision: 5 at precision 2 is .05, and
// 7 at precision 3 is .007.
TEST(IntervalToCharTest, EveryKindWritesItsFields)
{
    TDWYearMonthInterval yearMonth;
    yearMonth.year = 3, yearMonth.month = 7, yearMonth.isNegative = false;
    TDWDayHourInterval dayHour;
    dayHour.day = 1, dayHour.hour = 0, dayHour.isNegative = false;
    TDWHourMinuteInterval hourMinute;
    hourMinute.hour = 100, hourMinute.minute = 5, hourMinute.isNegative = false;
    TDWSecondInterval second;
    second.second = 7, second.fraction = 5, second.isNegative = false;
    TDWMinuteSecondInterval minuteSecond;
    minuteSecond.minute = 3, minuteSecond.second = 4, minuteSecond.fraction = 0, minuteSecond.isNegative = true;
    TDWHourSecondInterval hourSecond;
    hourSecond.hour = 0, hourSecond.minute = 1, hourSecond.second = 2, hourSecond.fraction = 7,
    hourSecond.isNegative = false;
    TDWSingleFieldInterval day;
    day.value = 1234, day.isNegative = false;
    TDWSingleFieldInterval negativeDay;
    negativeDay.value = 123, negativeDay.isNegative = true;
    struct Case
    {
        TDWType type;
        // Untyped, so the tag beside it decides how the bytes are read. DAY goes with
        // TDWSingleFieldInterval, but SECOND goes with TDWSecondInterval, which has a fraction
        // too.
        const void* value;
        short precision;
        const char* text;
    } const cases[] = {
        {TDW_SQL_INTERVAL_YEAR_TO_MONTH, &yearMonth, 0, "3-07"},
        {TDW_SQL_INTERVAL_DAY_TO_HOUR, &dayHour, 0, "1 00"},
        {TDW_SQL_INTERVAL_HOUR_TO_MINUTE, &hourMinute, 0, "100:05"},
        {TDW_SQL_INTERVAL_SECOND, &second, 2, "7.05"},
        {TDW_SQL_INTERVAL_MINUTE_TO_SECOND, &minuteSecond, 3, "-3:04.000"},
        {TDW_SQL_INTERVAL_HOUR_TO_SECOND, &hourSecond, 3, "0:01:02.007"},
        // The leading field is written whole, beyond its leading precision too.
        {TDW_SQL_INTERVAL_DAY, &day, 0, "1234"},
        // A negative leading field of LP + 1 digits keeps its sign inside the buffer.
        {TDW_SQL_INTERVAL_DAY, &negativeDay, 0, "-123"},
    };
    for (const Case& c : cases)
    {
        char buffer[32];
        long long length = 0;
        RecordingConversionListener listener;
        ConvertIntervalToChar(c.type, c.value, buffer, sizeof(buffer), length, 2, c.precision, listener);
        EXPECT_STREQ(c.text, buffer);
        EXPECT_EQ(static_cast<long long>(std::strlen(c.text)), length);
        EXPECT_EQ(0u, listener.Count()) << c.text;
    }

    // YEAR TO MONTH without room for its terminator: nothing, the whole length, 22003.
    char small[8] = "#######";
    long long length = 0;
    RecordingConversionListener listener;
    // "3-07" needs five bytes with its terminator. It has no fraction digits to give up, so the
    // shortage is a refusal and not a cut.
    ConvertIntervalToChar(TDW_SQL_INTERVAL_YEAR_TO_MONTH, &yearMonth, small, 4, length, 2, 0, listener);
    EXPECT_STREQ("#######", small);
    EXPECT_EQ(4, length);
    EXPECT_EQ("22003/2", Describe(listener.Last()));

    // A length-only request posts nothing.
    listener.Clear();
    ConvertIntervalToChar(TDW_SQL_INTERVAL_YEAR_TO_MONTH, &yearMonth, nullptr, 0, length, 2, 0, listener);
    EXPECT_EQ(4, length);
    EXPECT_EQ(0u, listener.Count());
}

TEST(IntervalToCharTest, PaddedLeadingFieldAndImpossibleFields)
{
    // Stays in scope to the end of the test, so the later calls run with padding on too.
    PadSwitch pad(true);
    // The sign stands in front of the padding and does not count towards the leading precision of
    // 2: day 5 becomes "05" or "-05".
    for (bool negative : {false, true})
    {
        const TDWDaySecondInterval value = DaySecond(negative);
        char buffer[32];
        long long length = 0;
        RecordingConversionListener listener;
        ConvertIntervalToChar(TDW_SQL_INTERVAL_DAY_TO_SECOND, &value, buffer, sizeof(buffer), length, 2, 6, listener);
        EXPECT_STREQ(negative ? "-05 10:20:30.500000" : "05 10:20:30.500000", buffer);
    }
    TDWSingleFieldInterval minute;
    minute.value = 7, minute.isNegative = true;
    char buffer[32];
    long long length = 0;
    RecordingConversionListener listener;
    ConvertIntervalToChar(TDW_SQL_INTERVAL_MINUTE, &minute, buffer, sizeof(buffer), length, 2, 0, listener);
    EXPECT_STREQ("-07", buffer);

    // Padding never grows past the ten digits a field can have.
    ConvertIntervalToChar(TDW_SQL_INTERVAL_MINUTE, &minute, buffer, sizeof(buffer), length, 1000, 0, listener);
    EXPECT_STREQ("-0000000007", buffer);

    // The leading field's sign and zeros go in front of its digits inside the buffer,
    // or the field is refused: never a byte before the buffer.
    char field[5];
    // Five bytes hold "-123" and its terminator exactly, so a size of 4 throws. For 7 at precision
    // 5 the text would be "00007", six bytes with the terminator, which makes precision 4 the
    // widest that fits.
    EXPECT_STREQ("-123", GetLeadingIntervalField(123, true, 2, field, sizeof(field)));
    EXPECT_THROW(GetLeadingIntervalField(123, true, 2, field, 4), NumberConversionInvalidDataException);
    EXPECT_THROW(GetLeadingIntervalField(7, false, 5, field, 5), NumberConversionInvalidDataException);
    EXPECT_STREQ("0007", GetLeadingIntervalField(7, false, 4, field, 5));

    // Fields no interval type holds are refused by the number formatter.
    TDWDayHourInterval dayHour;
    // The hour follows the day here and has two digits, so 100 throws, although it is accepted as
    // the leading hour of an HOUR TO MINUTE interval. The exception passes through
    // ConvertIntervalToChar to the caller.
    dayHour.day = 1, dayHour.hour = 100, dayHour.isNegative = false;
    EXPECT_THROW(ConvertIntervalToChar(TDW_SQL_INTERVAL_DAY_TO_HOUR, &dayHour, buffer, sizeof(buffer), length, 2, 0,
                                       listener),
                 NumberConversionInvalidDataException);
    TDWSecondInterval second;
    // At precision 2 the fraction can run from 0 to 99, and 100 would need a third digit.
    second.second = 1, second.fraction = 100, second.isNegative = false;
    EXPECT_THROW(ConvertIntervalToChar(TDW_SQL_INTERVAL_SECOND, &second, buffer, sizeof(buffer), length, 2, 2,
                                       listener),
                 NumberConversionInvalidDataException);
}

// ---- Into SQL_C_WCHAR, in both SQLWCHAR widths -------------------------------------

TEST(IntervalToWCharTest, WidenedTextAndItsCuts)
{
    TDWSingleFieldInterval day;
    day.value = 42, day.isNegative = false;
    // Capacity and length are both in bytes, so the rows are scaled by the unit: "42" with its
    // terminator takes 6 bytes in UTF-16 and 12 in UTF-32.
    for (EncodingType encoding : {ENC_UTF_16LE, ENC_UTF_32LE})
    {
        const int unit = ENC_UTF_16LE == encoding ? 2 : 4;
        struct Case
        {
            TDWType type;
            const void* value;
            // One byte short of 3 * unit leaves the last unit incomplete. It cannot carry the
            // terminator, so the row is refused just as if two units had been offered.
            long long capacity;
            const char* text; // what the buffer holds, null when nothing
            // The uncut length, even where the text is cut: at 14 units 13 characters are kept,
            // yet 17 are reported. The narrow conversion reports the kept characters instead, so
            // the two must not share expectations.
            long long lengthInChars;
            const char* outcome;
        };
        const TDWDaySecondInterval daySecond = DaySecond(false);
        const Case cases[] = {
            {TDW_SQL_INTERVAL_DAY, &day, 3LL * unit, "42", 2, ""},
            {TDW_SQL_INTERVAL_DAY, &day, 3LL * unit - 1, nullptr, 2, "22003/2"},
            {TDW_SQL_INTERVAL_DAY_TO_SECOND, &daySecond, 18LL * unit, "5 10:20:30.500000", 17, ""},
            {TDW_SQL_INTERVAL_DAY_TO_SECOND, &daySecond, 14LL * unit, "5 10:20:30.50", 17, "01S07/1"},
            {TDW_SQL_INTERVAL_DAY_TO_SECOND, &daySecond, 11LL * unit, "5 10:20:30", 17, "01S07/1"},
            {TDW_SQL_INTERVAL_DAY_TO_SECOND, &daySecond, 11LL * unit - 1, nullptr, 17, "22003/2"},
        };
        for (const Case& c : cases)
        {
            std::string buffer(100, '#');
            long long length = 0;
            RecordingConversionListener listener;
            ConvertIntervalToWChar(c.type, c.value, &buffer[0], c.capacity, length, 2, 6, encoding, listener);
            const std::string row = std::to_string(unit) + "/" + std::to_string(c.capacity);
            EXPECT_EQ(c.outcome, Describe(listener.Last())) << row;
            EXPECT_EQ(c.lengthInChars * unit, length) << row;
            if (nullptr == c.text)
            {
                EXPECT_EQ(std::string(100, '#'), buffer) << row;
            }
            else
            {
                // Little-endian units are right for both encodings in the loop; a big-endian one
                // added there would need this argument changed.
                const std::string expected = WideBytes(c.text, unit, false, true);
                EXPECT_EQ(expected, buffer.substr(0, expected.size())) << row;
                EXPECT_LE(static_cast<long long>(expected.size()), c.capacity) << row;
                EXPECT_EQ(std::string(100 - expected.size(), '#'), buffer.substr(expected.size())) << row;
            }
        }
        long long length = 0;
        RecordingConversionListener listener;
        // A null target gets the length without a terminator, 4 or 8 bytes, and the capacity of 0
        // is not an error.
        ConvertIntervalToWChar(TDW_SQL_INTERVAL_DAY, &day, nullptr, 0, length, 2, 0, encoding, listener);
        EXPECT_EQ(2LL * unit, length);
        EXPECT_EQ(0u, listener.Count());
    }
}

// ---- Into interval structures ------------------------------------------------------

std::string Show(const SQL_INTERVAL_STRUCT& v)
{
    // interval_type tells which member of the union holds the value, so it has to be looked at
    // before the fields. The fields a type does not use are printed too, so a leftover there
    // changes the text: 3 years as months must read "2 +0-36", with the year at 0.
    std::string out = std::to_string(v.interval_type) + (v.interval_sign ? " -" : " +");
    if (v.interval_type == SQL_IS_YEAR || v.interval_type == SQL_IS_MONTH || v.interval_type == SQL_IS_YEAR_TO_MONTH)
    {
        return out + std::to_string(v.intval.year_month.year) + "-" + std::to_string(v.intval.year_month.month);
    }
    const SQL_DAY_SECOND_STRUCT& d = v.intval.day_second;
    return out + std::to_string(d.day) + " " + std::to_string(d.hour) + ":" + std::to_string(d.minute) + ":" +
           std::to_string(d.second) + "." + std::to_string(d.fraction);
}

// Values are carried across fields to suit the target. 999999999 seconds are 11574 days with 6399
// seconds left, and those split into 1:46:39. 25 months give 2 years, and the month left over is
// reported as 01S07, while 24 months divide evenly and report nothing.
TEST(IntervalToIntervalTest, CarrySplitTruncateAndRescale)
{
    TDWSingleFieldInterval month25;
    month25.value = 25, month25.isNegative = false;
    TDWSingleFieldInterval month24;
    month24.value = 24, month24.isNegative = true;
    TDWSingleFieldInterval year3;
    year3.value = 3, year3.isNegative = false;
    TDWSingleFieldInterval bigYear;
    // 400000000 * 12 is 4800000000, above the 32-bit limit of 4294967295. The 200000000 days below
    // reach the same product when multiplied by 24. Both rows expect zero fields, with the type
    // and the sign still set.
    bigYear.value = 400000000, bigYear.isNegative = false;
    TDWSecondInterval seconds;
    seconds.second = 999999999, seconds.fraction = 123456789, seconds.isNegative = false;
    TDWDayHourInterval dayHour;
    // 2 days 3 hours are 51 hours, or 183600 seconds. That is six digits, so leading precision 6
    // accepts it as seconds and 5 gives 22015.
    dayHour.day = 2, dayHour.hour = 3, dayHour.isNegative = false;
    TDWDayHourInterval dayHour123;
    dayHour123.day = 123, dayHour123.hour = 4, dayHour123.isNegative = false;
    TDWMinuteSecondInterval minuteSecond;
    // 1565 minutes are 26 hours 5 minutes. A DAY TO HOUR target takes 1 day 2 hours, and the
    // remaining 5 minutes 30.25 seconds are lost with 01S07.
    minuteSecond.minute = 1565, minuteSecond.second = 30, minuteSecond.fraction = 250000000,
    minuteSecond.isNegative = false;
    TDWHourSecondInterval hourSecond;
    // At source precision 1 this fraction is half a second, so it becomes 500000 at target
    // precision 6. The 26 hours fit DAY TO HOUR exactly, which leaves the fraction as the sole
    // cause of that row's 01S07.
    hourSecond.hour = 26, hourSecond.minute = 0, hourSecond.second = 0, hourSecond.fraction = 5,
    hourSecond.isNegative = false;
    TDWSingleFieldInterval day1;
    day1.value = 1, day1.isNegative = false;
    TDWSingleFieldInterval bigDay;
    bigDay.value = 200000000, bigDay.isNegative = true;
    TDWSingleFieldInterval zeroNegative;
    // The sign flag survives a zero value: the expected text is "3 -0 0:0:0.0".
    zeroNegative.value = 0, zeroNegative.isNegative = true;
    struct Case
    {
        TDWType s;
        TDWType c;
        const void* value;
        std::uint64_t lp;
        // Tells what the source fraction counts. Going from 9 digits to 6 turns 123456789 into
        // 123456, and the dropped 789 is reported.
        short sourceP;
        short targetP;
        const char* outcome;
        // Null where just the outcome and the length are checked and the fields are left open.
        const char* shown;
    } const cases[] = {
        {TDW_SQL_INTERVAL_MONTH, TDW_SQL_C_INTERVAL_YEAR, &month25, 2, 0, 0, "01S07/1", "1 +2-0"},
        {TDW_SQL_INTERVAL_MONTH, TDW_SQL_C_INTERVAL_YEAR_TO_MONTH, &month24, 2, 0, 0, "", "7 -2-0"},
        {TDW_SQL_INTERVAL_YEAR, TDW_SQL_C_INTERVAL_MONTH, &year3, 2, 0, 0, "", "2 +0-36"},
        {TDW_SQL_INTERVAL_YEAR, TDW_SQL_C_INTERVAL_YEAR_TO_MONTH, &year3, 2, 0, 0, "", "7 +3-0"},
        // A carried leading field past 32 bits overflows instead of wrapping.
        {TDW_SQL_INTERVAL_YEAR, TDW_SQL_C_INTERVAL_MONTH, &bigYear, 2, 0, 0, "22015/0", "2 +0-0"},
        {TDW_SQL_INTERVAL_DAY, TDW_SQL_C_INTERVAL_HOUR, &bigDay, 2, 0, 0, "22015/1", "4 -0 0:0:0.0"},
        {TDW_SQL_INTERVAL_SECOND, TDW_SQL_C_INTERVAL_DAY_TO_SECOND, &seconds, 2, 9, 9, "",
         "10 +11574 1:46:39.123456789"},
        // The fraction is rescaled from the column's precision to the buffer's.
        {TDW_SQL_INTERVAL_SECOND, TDW_SQL_C_INTERVAL_DAY_TO_SECOND, &seconds, 2, 9, 6, "01S07/1",
         "10 +11574 1:46:39.123456"},
        {TDW_SQL_INTERVAL_HOUR_TO_SECOND, TDW_SQL_C_INTERVAL_HOUR_TO_SECOND, &hourSecond, 2, 1, 6, "",
         "12 +0 26:0:0.500000"},
        {TDW_SQL_INTERVAL_DAY_TO_HOUR, TDW_SQL_C_INTERVAL_SECOND, &dayHour, 6, 0, 6, "", "6 +0 0:0:183600.0"},
        {TDW_SQL_INTERVAL_DAY_TO_HOUR, TDW_SQL_C_INTERVAL_SECOND, &dayHour, 5, 0, 6, "22015/0", nullptr},
        {TDW_SQL_INTERVAL_DAY, TDW_SQL_C_INTERVAL_SECOND, &day1, 2, 0, 6, "22015/0", nullptr},
        {TDW_SQL_INTERVAL_DAY, TDW_SQL_C_INTERVAL_SECOND, &day1, 5, 0, 6, "", "6 +0 0:0:86400.0"},
        {TDW_SQL_INTERVAL_DAY_TO_HOUR, TDW_SQL_C_INTERVAL_DAY_TO_MINUTE, &dayHour123, 2, 0, 0, "22015/0", nullptr},
        {TDW_SQL_INTERVAL_DAY_TO_HOUR, TDW_SQL_C_INTERVAL_DAY_TO_MINUTE, &dayHour123, 3, 0, 0, "", "9 +123 4:0:0.0"},
        {TDW_SQL_INTERVAL_DAY, TDW_SQL_C_INTERVAL_HOUR, &day1, 1, 0, 0, "", "4 +0 24:0:0.0"},
        {TDW_SQL_INTERVAL_MINUTE_TO_SECOND, TDW_SQL_C_INTERVAL_DAY_TO_HOUR, &minuteSecond, 2, 9, 0, "01S07/1",
         "8 +1 2:0:0.0"},
        {TDW_SQL_INTERVAL_HOUR_TO_SECOND, TDW_SQL_C_INTERVAL_DAY_TO_HOUR, &hourSecond, 2, 1, 0, "01S07/1",
         "8 +1 2:0:0.0"},
        {TDW_SQL_INTERVAL_DAY, TDW_SQL_C_INTERVAL_DAY, &zeroNegative, 2, 0, 0, "", "3 -0 0:0:0.0"},
        // The buffer's seconds precision is checked before it scales anything.
        {TDW_SQL_INTERVAL_SECOND, TDW_SQL_C_INTERVAL_SECOND, &seconds, 12, 9, 10, "22015/2", nullptr},
        {TDW_SQL_INTERVAL_SECOND, TDW_SQL_C_INTERVAL_SECOND, &seconds, 12, 9, -3, "22015/2", nullptr},
    };
    for (const Case& c : cases)
    {
        SQL_INTERVAL_STRUCT out;
        // The pattern makes a field that the conversion does not set stand out in Show, where
        // fresh memory might happen to be zero.
        std::memset(&out, 0x5A, sizeof(out));
        long long length = 3;
        RecordingConversionListener listener;
        ConvertIntervalToInterval(c.s, c.c, c.value, &out, length, c.lp, c.sourceP, c.targetP, listener);
        const std::string row = std::to_string(c.s) + "->" + std::to_string(c.c);
        // 28 is the size of the structure: a four-byte type, a two-byte sign padded to four, and
        // five four-byte fields. The overflow rows expect it as well.
        EXPECT_EQ(28, length) << row;
        EXPECT_EQ(c.outcome, Describe(listener.Last())) << row;
        // Several losses still make one report: the 1565-minute row drops minutes, seconds and a
        // fraction, and expects a single 01S07.
        EXPECT_LE(listener.Count(), 1u) << row;
        if (nullptr != c.shown)
        {
            EXPECT_EQ(c.shown, Show(out)) << row;
        }
    }
}

// ---- Into numbers ------------------------------------------------------------------

TEST(IntervalToNumberTest, IntegerTargetsRangeAndFraction)
{
    auto single = [](std::uint32_t v, bool negative) {
        TDWSingleFieldInterval value;
        value.value = v, value.isNegative = negative;
        return value;
    };
    // One listener serves the whole test, so it is cleared between calls: an entry left from an
    // earlier call could satisfy a later check on Last or spoil one on Count.
    RecordingConversionListener listener;
    long long length = 0;
    signed char tiny = 0;

    TDWSingleFieldInterval v = single(127, false);
    ConvertIntervalToInteger<signed char>(TDW_SQL_INTERVAL_DAY, &v, &tiny, 1, length, listener);
    EXPECT_EQ(127, tiny);
    EXPECT_EQ(0u, listener.Count());
    v = single(128, false);
    ConvertIntervalToInteger<signed char>(TDW_SQL_INTERVAL_DAY, &v, &tiny, 1, length, listener);
    EXPECT_EQ("22003/0", Describe(listener.Last()));
    // Magnitude and sign are stored apart, so the limit depends on the sign: 128 fits a signed
    // char when negative and not when positive, and 129 is too far even when negative.
    v = single(128, true);
    listener.Clear();
    ConvertIntervalToInteger<signed char>(TDW_SQL_INTERVAL_DAY, &v, &tiny, 1, length, listener);
    EXPECT_EQ(-128, tiny);
    EXPECT_EQ(0u, listener.Count());
    v = single(129, true);
    ConvertIntervalToInteger<signed char>(TDW_SQL_INTERVAL_DAY, &v, &tiny, 1, length, listener);
    EXPECT_EQ("22003/1", Describe(listener.Last()));

    unsigned char utiny = 0;
    // For an unsigned target the sign flag alone causes the refusal, even though the value is 0.
    v = single(0, true);
    listener.Clear();
    ConvertIntervalToInteger<unsigned char>(TDW_SQL_INTERVAL_HOUR, &v, &utiny, 1, length, listener);
    EXPECT_EQ("22003/1", Describe(listener.Last()));

    unsigned long long ubig = 0;
    v = single(5, true);
    listener.Clear();
    ConvertIntervalToInteger<unsigned long long>(TDW_SQL_INTERVAL_MONTH, &v, &ubig, 8, length, listener);
    EXPECT_EQ("22003/1", Describe(listener.Last()));
    long long big = 0;
    listener.Clear();
    ConvertIntervalToInteger<long long>(TDW_SQL_INTERVAL_MONTH, &v, &big, 8, length, listener);
    EXPECT_EQ(-5, big);
    EXPECT_EQ(8, length);
    EXPECT_EQ(0u, listener.Count());

    int slong = 0;
    // A capacity of 0 cannot take the four bytes of an int. The outcome ends in /2, which sets it
    // apart from the range failures above with /0 and /1.
    ConvertIntervalToInteger<int>(TDW_SQL_INTERVAL_MONTH, &v, &slong, 0, length, listener);
    EXPECT_EQ("22003/2", Describe(listener.Last()));
    EXPECT_EQ(0, length);

    TDWSecondInterval second;
    // The fraction is dropped towards zero, so the result is -2 and not -3, with 01S07 for the
    // loss.
    second.second = 2, second.fraction = 9, second.isNegative = true;
    listener.Clear();
    ConvertIntervalToInteger<int>(TDW_SQL_INTERVAL_SECOND, &second, &slong, 4, length, listener);
    EXPECT_EQ(-2, slong);
    EXPECT_EQ("01S07/0", Describe(listener.Last()));
    unsigned int ulong = 0;
    listener.Clear();
    // For an unsigned target this value has both a sign and a fraction against it. The sign
    // decides, and no 01S07 is added to the 22003.
    ConvertIntervalToInteger<unsigned int>(TDW_SQL_INTERVAL_SECOND, &second, &ulong, 4, length, listener);
    EXPECT_EQ("22003/1", Describe(listener.Last()));
    EXPECT_EQ(1u, listener.Count());
}

// Rebuilds the magnitude from the low eight bytes, least significant first, by starting at the
// high end: 12345 is stored as 0x39, 0x30 and comes back as (0x30 << 8) | 0x39. Bytes 8 to 15 are
// ignored, so it serves for values below 2^64.
std::uint64_t Val(const SQL_NUMERIC_STRUCT& n)
{
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
    {
        v = (v << 8) | n.val[i];
    }
    return v;
}

TEST(IntervalToNumberTest, NumericTargetsAndTheirScales)
{
    TDWSingleFieldInterval day;
    day.value = 12345, day.isNegative = false;
    SQL_NUMERIC_STRUCT out;
    long long length = 0;
    RecordingConversionListener listener;
    ConvertSingleFieldToNumeric(TDW_SQL_INTERVAL_DAY, &day, &out, length, 6, 5, 0, listener);
    // 19 is the size of SQL_NUMERIC_STRUCT: one byte each for precision, scale and sign, and 16
    // for the magnitude.
    EXPECT_EQ(19, length);
    EXPECT_EQ(6, out.precision);
    EXPECT_EQ(0, out.scale);
    // In this structure 1 means positive and 0 negative, the reverse of the isNegative flag in the
    // sources.
    EXPECT_EQ(1, out.sign);
    EXPECT_EQ(12345u, Val(out));
    EXPECT_EQ(0u, listener.Count());
    ConvertSingleFieldToNumeric(TDW_SQL_INTERVAL_DAY, &day, &out, length, 6, 5, 1, listener);
    EXPECT_EQ("22003/0", Describe(listener.Last()));

    struct Case
    {
        std::uint32_t second;
        std::uint32_t fraction;
        bool negative;
        // P is the number of digits the fraction stands for, so 5000 at P 6 is .005, and 500 at P
        // 2 has a digit too many and gives 22015. The result is the value times 10^scale: 2.005 at
        // scale 2 is stored as 200, and the lost 5 gives 01S07. 123 at scale 1 becomes 1230, four
        // digits, which a precision of 3 refuses.
        short P, precision, scale;
        const char* outcome;
        std::uint64_t val;
    } const cases[] = {
        {5, 500000, false, 6, 10, 3, "", 5500},
        {2, 5000, false, 6, 10, 3, "", 2005},
        {2, 5000, false, 6, 10, 2, "01S07/1", 200},
        {2, 5000, false, 6, 10, 1, "01S07/1", 20},
        {2, 5000, false, 6, 10, 5, "", 200500},
        {5, 0, false, 6, 10, 2, "", 500},
        {2, 123456, true, 6, 10, 2, "01S07/0", 212},
        {7, 500, false, 2, 10, 2, "22015/2", 0},
        {123, 0, false, 6, 3, 1, "22003/0", 0},
        // Scales that no 128-bit magnitude can carry are out of range, not wrapped.
        {5, 0, false, 6, 38, -1, "22003/0", 0},
        {5, 0, true, 6, 127, 38, "22003/1", 0},
        // A scale beyond 19 still fits the structure's 128 bits.
        {4294967295u, 0, false, 6, 127, 20, "", 0},
    };
    for (const Case& c : cases)
    {
        TDWSecondInterval value;
        value.second = c.second, value.fraction = c.fraction, value.isNegative = c.negative;
        std::memset(&out, 0, sizeof(out));
        // A refused row must leave this 77 in place.
        length = 77;
        listener.Clear();
        ConvertSecondsToNumeric(&value, &out, length, c.P, c.precision, c.scale, listener);
        const std::string row = std::to_string(c.second) + "." + std::to_string(c.fraction) + " s" +
                                std::to_string(c.scale);
        EXPECT_EQ(c.outcome, Describe(listener.Last())) << row;
        // Accepted rows have either no outcome or the warning 01S07, which starts with 0. The
        // errors in this table, 22003 and 22015, start with 2 and take the other branch.
        if (c.outcome[0] == '\0' || c.outcome[0] == '0')
        {
            EXPECT_EQ(19, length) << row;
            EXPECT_EQ(c.negative ? 0 : 1, out.sign) << row;
            EXPECT_EQ(c.scale, out.scale) << row;
            // At scale 20 the value no longer fits the 64 bits that Val returns, so it is checked
            // after the loop.
            if (c.scale <= 19)
            {
                EXPECT_EQ(c.val, Val(out)) << row;
            }
        }
        else
        {
            EXPECT_EQ(77, length) << row;
        }
    }
    // 4294967295 * 10^20 as 16 bytes, least significant first.
    unsigned __int128 expected = 4294967295u;
    for (int i = 0; i < 20; ++i)
    {
        expected *= 10;
    }
    // `out` still holds the result of the last row, so the scale 20 row has to stay last in the
    // table. All 16 bytes are needed: the product is about 4.3 * 10^29, past 64 bits but below the
    // 128-bit limit of about 3.4 * 10^38. The 5 * 10^38 of the row before it exceeds that limit.
    unsigned __int128 got = 0;
    for (int i = 15; i >= 0; --i)
    {
        got = (got << 8) | out.val[i];
    }
    EXPECT_TRUE(expected == got);
}

// ---- Integers into intervals -------------------------------------------------------

TEST(IntegerToIntervalTest, DigitAndFieldTests)
{
    struct Outcome
    {
        std::string shown;
        std::string outcome;
    };
    // decltype(value) hands the argument's own type to the conversion, so the casts and literal
    // suffixes at the calls choose which integer type is tested.
    auto run = [](auto value, SQLINTERVAL kind, std::uint64_t precision) {
        SQL_INTERVAL_STRUCT out;
        std::memset(&out, 0x5A, sizeof(out));
        long long length = 0;
        RecordingConversionListener listener;
        IntegerToIntervalConversion::ConvertIntegerToInterval<decltype(value)>(&value, &out, length, kind, precision,
                                                                              listener);
        EXPECT_EQ(28, length);
        EXPECT_LE(listener.Count(), 1u);
        return Outcome{Show(out), Describe(listener.Last())};
    };
    Outcome o = run(-5, SQL_IS_DAY, 2);
    EXPECT_EQ("3 -5 0:0:0.0", o.shown);
    EXPECT_EQ("", o.outcome);
    // Precision 0 has no room even for the single digit of 0.
    o = run(0, SQL_IS_YEAR, 0);
    EXPECT_EQ("22015/1", o.outcome);
    // Three digits against a precision of 2: the field becomes 0, but the type and the sign are
    // still filled in.
    o = run(static_cast<short>(-100), SQL_IS_HOUR, 2);
    EXPECT_EQ("4 -0 0:0:0.0", o.shown);
    EXPECT_EQ("22015/0", o.outcome);
    o = run(static_cast<unsigned char>(255), SQL_IS_MONTH, 3);
    EXPECT_EQ("2 +0-255", o.shown);
    // Ten digits satisfy a precision of 10, yet the value is reported as an overflow, and the
    // field holds it all the same. 999999999 at precision 9 passes below, so a written field does
    // not by itself mean success.
    o = run(1500000000, SQL_IS_MINUTE, 10);
    EXPECT_EQ("5 +0 0:1500000000:0.0", o.shown);
    EXPECT_EQ("22015/0", o.outcome);
    // Written as a subtraction because 2147483648 does not fit an int. The magnitude appears in
    // full, since the field is unsigned.
    o = run(static_cast<int>(-2147483647 - 1), SQL_IS_SECOND, 10);
    EXPECT_EQ("6 -0 0:0:2147483648.0", o.shown);
    EXPECT_EQ("22015/1", o.outcome);
    o = run(4000000000u, SQL_IS_SECOND, 10);
    EXPECT_EQ("6 +0 0:0:0.0", o.shown);
    EXPECT_EQ("22015/0", o.outcome);
    o = run(18446744073709551615ULL, SQL_IS_DAY, 20);
    EXPECT_EQ("22015/0", o.outcome);
    o = run(static_cast<long long>(-9223372036854775807LL - 1), SQL_IS_DAY, 18);
    EXPECT_EQ("22015/0", o.outcome);
    // The value has 19 digits, so precision 18 above ends in /0 for too many digits. At 19 the
    // digits fit and the outcome is /1, from the size of the negative value. The field shows 0
    // because the low 32 bits of 2^63 are all zero.
    o = run(static_cast<long long>(-9223372036854775807LL - 1), SQL_IS_DAY, 19);
    EXPECT_EQ("3 -0 0:0:0.0", o.shown);
    EXPECT_EQ("22015/1", o.outcome);
    // The field shows the low 32 bits, 5000000000 - 4294967296 = 705032704, so the 22015 is the
    // one sign that it is not the source value.
    o = run(5000000000LL, SQL_IS_DAY, 12);
    EXPECT_EQ("3 +705032704 0:0:0.0", o.shown);
    EXPECT_EQ("22015/0", o.outcome);
    o = run(999999999, SQL_IS_YEAR, 9);
    EXPECT_EQ("1 +999999999-0", o.shown);
    EXPECT_EQ("", o.outcome);

    long long length = 0;
    RecordingConversionListener listener;
    const int five = 5;
    // With a buffer, precision 0 leads to 22015, as the year call above shows. A null target asks
    // for the length alone, so the digits are not reported.
    IntegerToIntervalConversion::ConvertIntegerToInterval<int>(&five, nullptr, length, SQL_IS_DAY, 0, listener);
    EXPECT_EQ(28, length);
    EXPECT_EQ(0u, listener.Count());
}

} // namespace
} // namespace Support
} // namespace Kelvra
