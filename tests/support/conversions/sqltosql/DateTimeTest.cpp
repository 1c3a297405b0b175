#include "SqlToSqlTestSupport.h"

#include "support/conversions/ConversionUtilities.h"
#include "support/exceptions/InvalidOperationException.h"
#include "support/types/TDWDate.h"
#include "support/types/TDWTime.h"
#include "support/types/TDWTimestamp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace Kelvra {
namespace Support {
namespace SqlToSqlTesting {
namespace {

/// Restores the two zero-fraction switches when a test ends.
struct FractionSwitchesRestored
{
    bool time = ConversionUtilities::s_keepZeroTimeFraction;
    bool timestamp = ConversionUtilities::s_keepZeroTimestampFraction;
    ~FractionSwitchesRestored()
    {
        ConversionUtilities::s_keepZeroTimeFraction = time;
        ConversionUtilities::s_keepZeroTimestampFraction = timestamp;
    }
};

/// A date-time value of the given precision into text (or into another date-time
/// type of the given precision).
std::string DateTimeInto(TDWType source, const std::string& value, short sourcePrecision, TDWType target,
                         short targetPrecision = 0, EncodingType encoding = ENC_UTF_16LE)
{
    Value from(source);
    Value to(target, encoding);
    from.Set(value);
    if (TDW_SQL_TYPE_DATE != source)
    {
        from.Metadata().SetPrecision(sourcePrecision);
    }
    if (TDW_SQL_TYPE_TIME == target || TDW_SQL_TYPE_TIMESTAMP == target)
    {
        to.Metadata().SetPrecision(targetPrecision);
    }
    const std::string outcome = Convert(from, to);
    return to.Show() + "|" + outcome;
}

TEST(DateTimeToText, FieldsFractionsAndSwitches)
{
    FractionSwitchesRestored restored;
    const struct
    {
        TDWType source;
        const char* value;
        short precision;
        bool keepZero;
        const char* expected;
    } rows[] = {
        {TDW_SQL_TYPE_DATE, "1999-12-31", 0, false, "1999-12-31|"},
        {TDW_SQL_TYPE_DATE, "-44-03-15", 0, false, "-0044-03-15|"},
        {TDW_SQL_TYPE_DATE, "2024-02-29", 0, false, "2024-02-29|"},
        {TDW_SQL_TYPE_DATE, "2023-02-29", 0, false, "|22008"},
        {TDW_SQL_TYPE_DATE, "2023-13-01", 0, false, "|22008"},
        {TDW_SQL_TYPE_TIME, "08:05:09", 3, false, "08:05:09|"},
        {TDW_SQL_TYPE_TIME, "08:05:09", 3, true, "08:05:09.000|"},
        {TDW_SQL_TYPE_TIME, "08:05:09", 0, true, "08:05:09|"},
        {TDW_SQL_TYPE_TIME, "10:20:30.123456789", 3, false, "10:20:30.123|01S07/2"},
        {TDW_SQL_TYPE_TIME, "10:20:30.120000000", 2, false, "10:20:30.12|"},
        {TDW_SQL_TYPE_TIME, "10:20:30.500000000", 0, false, "10:20:30|01S07/2"},
        {TDW_SQL_TYPE_TIME, "10:20:30.000000001", 9, false, "10:20:30.000000001|"},
        {TDW_SQL_TYPE_TIME, "24:00:00", 0, false, "|22008"},
        {TDW_SQL_TYPE_TIMESTAMP, "2020-01-02 03:04:05", 6, false, "2020-01-02 03:04:05|"},
        {TDW_SQL_TYPE_TIMESTAMP, "2020-01-02 03:04:05", 6, true, "2020-01-02 03:04:05.000000|"},
        {TDW_SQL_TYPE_TIMESTAMP, "2020-01-02 03:04:05.123456789", 3, false, "2020-01-02 03:04:05.123|01S07/2"},
        {TDW_SQL_TYPE_TIMESTAMP, "-44-03-15 12:00:00.5", 1, false, "-0044-03-15 12:00:00.5|"},
        {TDW_SQL_TYPE_TIMESTAMP, "2021-02-30 00:00:00", 0, false, "|22008"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.value);
        ConversionUtilities::s_keepZeroTimeFraction = row.keepZero;
        ConversionUtilities::s_keepZeroTimestampFraction = row.keepZero;
        EXPECT_EQ(row.expected, DateTimeInto(row.source, row.value, row.precision, TDW_SQL_VARCHAR));
        const std::string expected = row.expected;
        const std::string text = expected.substr(0, expected.find('|'));
        for (const WideEncoding& wide : WIDE_ENCODINGS)
        {
            Value from(row.source);
            Value to(TDW_SQL_WCHAR, wide.encoding);
            from.Set(row.value);
            if (TDW_SQL_TYPE_DATE != row.source)
            {
                from.Metadata().SetPrecision(row.precision);
            }
            Convert(from, to);
            EXPECT_EQ(Encode(text, wide.encoding), to.Bytes()) << wide.name;
        }
    }
    Value date(TDW_SQL_TYPE_DATE);
    Value wide(TDW_SQL_WVARCHAR, ENC_UTF_32LE);
    date.Set("1999-12-31");
    Convert(date, wide);
    EXPECT_EQ(40, wide.Data().GetConvertedLength());
}

// A target that cannot grow gives up fraction digits first; a dropped digit that is
// not zero is reported, also when no digit remains.
TEST(DateTimeToText, TextIntoATargetThatCannotGrow)
{
    const struct
    {
        TDWType source;
        const char* value;
        std::uint32_t room;
        const char* kept;
        const char* outcome;
    } rows[] = {
        {TDW_SQL_TYPE_TIME, "10:20:30.123456000", 11, "10:20:30.12", "01S07/2"},
        {TDW_SQL_TYPE_TIME, "10:20:30.123456000", 10, "10:20:30.1", "01S07/2"},
        {TDW_SQL_TYPE_TIME, "10:20:30.123456000", 9, "10:20:30", "01S07/2"},
        {TDW_SQL_TYPE_TIME, "10:20:30.100000000", 10, "10:20:30.1", ""},
        {TDW_SQL_TYPE_TIME, "10:20:30.123456000", 7, "", "22003/2"},
        {TDW_SQL_TYPE_DATE, "2021-06-01", 9, "", "22003/2"},
        {TDW_SQL_TYPE_TIMESTAMP, "2021-06-01 10:20:30.5", 20, "2021-06-01 10:20:30", "01S07/2"},
        {TDW_SQL_TYPE_TIMESTAMP, "2021-06-01 10:20:30.5", 21, "2021-06-01 10:20:30.5", ""},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(row.value) + " in " + std::to_string(row.room));
        Value source(row.source);
        source.Set(row.value);
        if (TDW_SQL_TYPE_DATE != row.source)
        {
            source.Metadata().SetPrecision(6);
        }
        Value text(TDW_SQL_CHAR);
        FixedRoomHolder target(&text.Metadata(), row.room);
        EXPECT_EQ(row.outcome, Convert(source.Data(), target));
        EXPECT_EQ(row.kept, target.Bytes());
        EXPECT_TRUE(target.GuardIntact());
    }
    Value time(TDW_SQL_TYPE_TIME);
    Value attached(TDW_SQL_VARCHAR, ENC_UTF_16LE, true);
    EXPECT_THROW(Convert(time, attached), InvalidOperationException);
}

TEST(DateTimeToDateTime, CopiesCutsAndValidation)
{
    const struct
    {
        TDWType source;
        const char* value;
        TDWType target;
        short targetPrecision;
        const char* expected;
    } rows[] = {
        {TDW_SQL_TYPE_DATE, "2021-06-01", TDW_SQL_TYPE_TIMESTAMP, 6, "2021-06-01 00:00:00.000000000|"},
        {TDW_SQL_TYPE_DATE, "2021-06-31", TDW_SQL_TYPE_TIMESTAMP, 6, "2000-01-01 01:01:01.000000000|22008"},
        {TDW_SQL_TYPE_TIME, "10:20:30.5", TDW_SQL_TYPE_TIME, 0, "10:20:30.000000000|01S07/1"},
        {TDW_SQL_TYPE_TIME, "10:20:30.500000000", TDW_SQL_TYPE_TIME, 9, "10:20:30.500000000|"},
        {TDW_SQL_TYPE_TIME, "10:20:30.123456789", TDW_SQL_TYPE_TIME, 4, "10:20:30.123400000|01S07/1"},
        {TDW_SQL_TYPE_TIME, "10:20:30.100000000", TDW_SQL_TYPE_TIME, 1, "10:20:30.100000000|"},
        {TDW_SQL_TYPE_TIMESTAMP, "2021-06-01 00:00:00", TDW_SQL_TYPE_DATE, 0, "2021-06-01|"},
        {TDW_SQL_TYPE_TIMESTAMP, "2021-06-01 00:00:00.000000001", TDW_SQL_TYPE_DATE, 0, "2021-06-01|01S07/1"},
        {TDW_SQL_TYPE_TIMESTAMP, "2021-06-01 10:20:30.25", TDW_SQL_TYPE_TIME, 1, "10:20:30.200000000|01S07/1"},
        {TDW_SQL_TYPE_TIMESTAMP, "2021-06-01 10:20:30.25", TDW_SQL_TYPE_TIMESTAMP, 2,
         "2021-06-01 10:20:30.250000000|"},
        {TDW_SQL_TYPE_TIMESTAMP, "2021-06-01 10:20:30.25", TDW_SQL_TYPE_TIMESTAMP, 0,
         "2021-06-01 10:20:30.000000000|01S07/1"},
        {TDW_SQL_TYPE_TIMESTAMP, "2021-00-01 10:20:30", TDW_SQL_TYPE_TIMESTAMP, 0,
         "2000-01-01 01:01:01.000000000|22008"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(row.value) + " into " + std::to_string(row.target));
        Value from(row.source);
        Value to(row.target);
        from.Set(row.value);
        to.Set(TDW_SQL_TYPE_TIME == row.target ? "01:01:01" : "2000-01-01 01:01:01");
        if (TDW_SQL_TYPE_DATE != row.target)
        {
            to.Metadata().SetPrecision(row.targetPrecision);
        }
        const std::string outcome = Convert(from, to);
        EXPECT_EQ(row.expected, to.Show() + "|" + outcome);
    }
}

TEST(DateTimeToDateTime, TimeIntoTimestampTakesTodaysLocalDate)
{
    const char* const zone = std::getenv("TZ");
    const std::string oldZone = nullptr != zone ? zone : "";
    setenv("TZ", "Pacific/Kiritimati", 1);
    tzset();
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        const std::string before = Today();
        Value time(TDW_SQL_TYPE_TIME);
        Value timestamp(TDW_SQL_TYPE_TIMESTAMP);
        time.Set("12:00:00");
        timestamp.Metadata().SetPrecision(6);
        const std::string outcome = Convert(time, timestamp);
        if (before == Today())
        {
            EXPECT_EQ(before + " 12:00:00.000000000|", timestamp.Show() + "|" + outcome);
            break;
        }
    }
    if (nullptr != zone)
    {
        setenv("TZ", oldZone.c_str(), 1);
    }
    else
    {
        unsetenv("TZ");
    }
    tzset();
}

} // namespace
} // namespace SqlToSqlTesting
} // namespace Support
} // namespace Kelvra
