/* Broken-down times without the C library's time-zone lock at a fork. */
#define _DEFAULT_SOURCE
#include "tools/kelvra_clock.h"

#include <errno.h>
#include <limits.h>
#include <pthread.h>
#include <string.h>

static pthread_mutex_t clock_lock = PTHREAD_MUTEX_INITIALIZER;

/* Division and remainder that round towards minus infinity, for times
 * before 1970. */
static int64_t floor_div(int64_t value, int64_t divisor)
{
    int64_t quotient = value / divisor;
    if (value % divisor != 0 && (value < 0) != (divisor < 0))
        --quotient;
    return quotient;
}

int kelvra_utc_time(int64_t seconds, struct tm *out)
{
    static const int days_before_month[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    /* Rounded down without a product that could overflow at the limits. */
    const int64_t of_day = seconds % 86400 + (seconds % 86400 < 0 ? 86400 : 0);
    const int64_t days = seconds / 86400 - (seconds % 86400 < 0);
    /* The civil date of a day count: years of 400 (146097 days) counted from
     * 0000-03-01, so that a leap day ends its year; the month of a day of
     * such a year follows from 153 days a five months, March first. */
    const int64_t shifted = days + 719468;
    const int64_t era = floor_div(shifted, 146097);
    const int64_t of_era = shifted - era * 146097;
    const int64_t year_of_era = (of_era - of_era / 1460 + of_era / 36524 - of_era / 146096) / 365;
    const int64_t day_of_year = of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const int64_t month_index = (5 * day_of_year + 2) / 153;
    const int month = (int)(month_index < 10 ? month_index + 3 : month_index - 9);
    const int64_t year = year_of_era + era * 400 + (month <= 2);
    const int leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;

    if (year - 1900 > INT_MAX || year - 1900 < INT_MIN)
        return 0;
    memset(out, 0, sizeof *out);
    out->tm_year = (int)(year - 1900);
    out->tm_mon = month - 1;
    out->tm_mday = (int)(day_of_year - (153 * month_index + 2) / 5 + 1);
    out->tm_hour = (int)(of_day / 3600);
    out->tm_min = (int)(of_day / 60 % 60);
    out->tm_sec = (int)(of_day % 60);
    /* 1970-01-01 was a Thursday. */
    out->tm_wday = (int)(days - floor_div(days + 4, 7) * 7 + 4);
    out->tm_yday = days_before_month[month - 1] + out->tm_mday - 1 + (leap && month > 2);
    out->tm_isdst = 0;
    out->tm_gmtoff = 0;
    out->tm_zone = "GMT";
    return 1;
}

int kelvra_local_time(time_t seconds, struct tm *out)
{
    const int saved_errno = errno;
    int converted;

    pthread_mutex_lock(&clock_lock);
    converted = localtime_r(&seconds, out) != NULL;
    pthread_mutex_unlock(&clock_lock);
    if (!converted)
        memset(out, 0, sizeof *out);
    errno = saved_errno;
    return converted;
}

void kelvra_clock_prepare_fork(void)
{
    pthread_mutex_lock(&clock_lock);
}

void kelvra_clock_after_fork_in_parent(void)
{
    pthread_mutex_unlock(&clock_lock);
}

void kelvra_clock_after_fork_in_child(void)
{
    /* The child's one thread is the one that took it. */
    pthread_mutex_unlock(&clock_lock);
}
