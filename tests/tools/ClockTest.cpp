#include "tools/kelvra_clock.h"

#include "testlib/PinnedTimeZone.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <string>

namespace {

std::string Fields(const std::tm& parts)
{
    return std::to_string(parts.tm_year + 1900) + "-" + std::to_string(parts.tm_mon + 1) + "-" +
           std::to_string(parts.tm_mday) + " " + std::to_string(parts.tm_hour) + ":" + std::to_string(parts.tm_min) +
           ":" + std::to_string(parts.tm_sec) + " wday " + std::to_string(parts.tm_wday) + " yday " +
           std::to_string(parts.tm_yday) + " dst " + std::to_string(parts.tm_isdst) + " off " +
           std::to_string(parts.tm_gmtoff);
}

std::string Utc(int64_t seconds)
{
    std::tm parts{};
    return kelvra_utc_time(seconds, &parts) ? Fields(parts) : "none";
}

} // namespace

// The calendar's edges: the epoch, the seconds on both sides of it, leap days
// of years divisible by 4, 100 and 400, and the last second of a year.
TEST(Clock, UtcTimesOfTheCalendarsEdges)
{
    const struct
    {
        int64_t seconds;
        const char* expected;
    } cases[] = {
        {0, "1970-1-1 0:0:0 wday 4 yday 0 dst 0 off 0"},
        {-1, "1969-12-31 23:59:59 wday 3 yday 364 dst 0 off 0"},
        {951782400, "2000-2-29 0:0:0 wday 2 yday 59 dst 0 off 0"},
        {951868800, "2000-3-1 0:0:0 wday 3 yday 60 dst 0 off 0"},
        {4107542400, "2100-3-1 0:0:0 wday 1 yday 59 dst 0 off 0"},
        {1735689599, "2024-12-31 23:59:59 wday 2 yday 365 dst 0 off 0"},
        {1798761599, "2026-12-31 23:59:59 wday 4 yday 364 dst 0 off 0"},
        {-62135596800, "1-1-1 0:0:0 wday 1 yday 0 dst 0 off 0"},
        {253402300799, "9999-12-31 23:59:59 wday 5 yday 364 dst 0 off 0"},
    };
    for (const auto& entry : cases)
    {
        EXPECT_EQ(entry.expected, Utc(entry.seconds)) << entry.seconds;
    }
}

// Every field as the C library gives it, over times from year -50000 to 50000
// and the years around the limits of an int.
TEST(Clock, UtcTimesAreTheCLibrarys)
{
    std::mt19937_64 random(20261229);
    std::uniform_int_distribution<int64_t> wide(-1640000000000LL, 1515000000000LL);
    std::uniform_int_distribution<int64_t> near(-4000000000LL, 4000000000LL);
    const int64_t lastYear = 67768036191676799LL; // 2147485547-12-31 23:59:59
    for (int i = 0; i < 100000; ++i)
    {
        const int64_t seconds = i % 2 == 0 ? wide(random) : near(random);
        const std::time_t time = static_cast<std::time_t>(seconds);
        std::tm expected{};
        ASSERT_NE(nullptr, gmtime_r(&time, &expected));
        EXPECT_EQ(Fields(expected), Utc(seconds)) << seconds;
    }
    for (const int64_t seconds : {lastYear, lastYear + 1, int64_t(INT64_MAX), int64_t(-67768040609740800LL), int64_t(INT64_MIN)})
    {
        const std::time_t time = static_cast<std::time_t>(seconds);
        std::tm expected{};
        EXPECT_EQ(gmtime_r(&time, &expected) != nullptr ? Fields(expected) : "none", Utc(seconds)) << seconds;
    }
}

// A zone with daylight saving time: the times around both changes, as the C
// library's local time; errno stays as it was, also when there is none.
TEST(Clock, LocalTimesAreTheCLibrarysAndLeaveErrnoAlone)
{
    Kelvra::Testing::PinnedTimeZone zone("America/New_York");
    for (const int64_t seconds : {1741503599LL, 1741503600LL, 1762063199LL, 1762063200LL, 0LL, -86400LL * 365})
    {
        const std::time_t time = static_cast<std::time_t>(seconds);
        std::tm expected{};
        ASSERT_NE(nullptr, localtime_r(&time, &expected));
        std::tm local{};
        errno = EINTR;
        EXPECT_EQ(1, kelvra_local_time(time, &local));
        EXPECT_EQ(EINTR, errno);
        EXPECT_EQ(Fields(expected), Fields(local)) << seconds;
        EXPECT_STREQ(expected.tm_zone, local.tm_zone);
    }
    std::tm none;
    std::memset(&none, 0x55, sizeof(none));
    errno = 0;
    EXPECT_EQ(0, kelvra_local_time(static_cast<std::time_t>(INT64_MAX), &none));
    EXPECT_EQ(0, errno);
    EXPECT_EQ(0, none.tm_year);
}
