#include "support/conversions/ctosql/SqlIntervalRecords.h"

#include "support/types/TDWDayHourInterval.h"
#include "support/types/TDWDayMinuteInterval.h"
#include "support/types/TDWDaySecondInterval.h"
#include "support/types/TDWHourMinuteInterval.h"
#include "support/types/TDWHourSecondInterval.h"
#include "support/types/TDWMinuteSecondInterval.h"
#include "support/types/TDWSecondInterval.h"
#include "support/types/TDWSingleFieldInterval.h"
#include "support/types/TDWYearMonthInterval.h"

#include <sqlext.h>

#include <cstring>

namespace Kelvra {
namespace Support {
namespace SqlIntervalRecords {

std::uint32_t GetRecordSize(TDWType sqlType)
{
    switch (sqlType)
    {
    case TDW_SQL_INTERVAL_DAY:
    case TDW_SQL_INTERVAL_HOUR:
    case TDW_SQL_INTERVAL_MINUTE:
    case TDW_SQL_INTERVAL_MONTH:
    case TDW_SQL_INTERVAL_YEAR:
        return sizeof(TDWSingleFieldInterval);
    case TDW_SQL_INTERVAL_DAY_TO_HOUR:
        return sizeof(TDWDayHourInterval);
    case TDW_SQL_INTERVAL_DAY_TO_MINUTE:
        return sizeof(TDWDayMinuteInterval);
    case TDW_SQL_INTERVAL_DAY_TO_SECOND:
        return sizeof(TDWDaySecondInterval);
    case TDW_SQL_INTERVAL_HOUR_TO_MINUTE:
        return sizeof(TDWHourMinuteInterval);
    case TDW_SQL_INTERVAL_HOUR_TO_SECOND:
        return sizeof(TDWHourSecondInterval);
    case TDW_SQL_INTERVAL_MINUTE_TO_SECOND:
        return sizeof(TDWMinuteSecondInterval);
    case TDW_SQL_INTERVAL_SECOND:
        return sizeof(TDWSecondInterval);
    case TDW_SQL_INTERVAL_YEAR_TO_MONTH:
        return sizeof(TDWYearMonthInterval);
    default:
        return 0;
    }
}

namespace {

// The record's fields set one by one: the value constructors check the fields and
// raise for values out of their units, and a conversion never raises for data.
template <typename R>
R* Cleared(void* target)
{
    std::memset(target, 0, sizeof(R));
    return static_cast<R*>(target);
}

} // namespace

void Store(TDWType sqlType, const SQL_INTERVAL_STRUCT& value, void* target)
{
    const SQL_DAY_SECOND_STRUCT& ds = value.intval.day_second;
    const SQL_YEAR_MONTH_STRUCT& ym = value.intval.year_month;
    bool zero = true;
    switch (sqlType)
    {
    case TDW_SQL_INTERVAL_DAY:
    case TDW_SQL_INTERVAL_HOUR:
    case TDW_SQL_INTERVAL_MINUTE:
    case TDW_SQL_INTERVAL_MONTH:
    case TDW_SQL_INTERVAL_YEAR:
    {
        TDWSingleFieldInterval* r = Cleared<TDWSingleFieldInterval>(target);
        r->value = (TDW_SQL_INTERVAL_DAY == sqlType)      ? ds.day
                   : (TDW_SQL_INTERVAL_HOUR == sqlType)   ? ds.hour
                   : (TDW_SQL_INTERVAL_MINUTE == sqlType) ? ds.minute
                   : (TDW_SQL_INTERVAL_MONTH == sqlType)  ? ym.month
                                                          : ym.year;
        zero = 0 == r->value;
        r->isNegative = !zero && SQL_TRUE == value.interval_sign;
        return;
    }
    case TDW_SQL_INTERVAL_YEAR_TO_MONTH:
    {
        TDWYearMonthInterval* r = Cleared<TDWYearMonthInterval>(target);
        r->year = ym.year;
        r->month = ym.month;
        r->isNegative = (0 != r->year || 0 != r->month) && SQL_TRUE == value.interval_sign;
        return;
    }
    case TDW_SQL_INTERVAL_DAY_TO_HOUR:
    {
        TDWDayHourInterval* r = Cleared<TDWDayHourInterval>(target);
        r->day = ds.day;
        r->hour = ds.hour;
        r->isNegative = (0 != r->day || 0 != r->hour) && SQL_TRUE == value.interval_sign;
        return;
    }
    case TDW_SQL_INTERVAL_DAY_TO_MINUTE:
    {
        TDWDayMinuteInterval* r = Cleared<TDWDayMinuteInterval>(target);
        r->day = ds.day;
        r->hour = ds.hour;
        r->minute = ds.minute;
        r->isNegative = (0 != r->day || 0 != r->hour || 0 != r->minute) && SQL_TRUE == value.interval_sign;
        return;
    }
    case TDW_SQL_INTERVAL_DAY_TO_SECOND:
    {
        TDWDaySecondInterval* r = Cleared<TDWDaySecondInterval>(target);
        r->day = ds.day;
        r->hour = ds.hour;
        r->minute = ds.minute;
        r->second = ds.second;
        r->fraction = ds.fraction;
        r->isNegative = (0 != r->day || 0 != r->hour || 0 != r->minute || 0 != r->second || 0 != r->fraction) &&
                        SQL_TRUE == value.interval_sign;
        return;
    }
    case TDW_SQL_INTERVAL_HOUR_TO_MINUTE:
    {
        TDWHourMinuteInterval* r = Cleared<TDWHourMinuteInterval>(target);
        r->hour = ds.hour;
        r->minute = ds.minute;
        r->isNegative = (0 != r->hour || 0 != r->minute) && SQL_TRUE == value.interval_sign;
        return;
    }
    case TDW_SQL_INTERVAL_HOUR_TO_SECOND:
    {
        TDWHourSecondInterval* r = Cleared<TDWHourSecondInterval>(target);
        r->hour = ds.hour;
        r->minute = ds.minute;
        r->second = ds.second;
        r->fraction = ds.fraction;
        r->isNegative =
            (0 != r->hour || 0 != r->minute || 0 != r->second || 0 != r->fraction) && SQL_TRUE == value.interval_sign;
        return;
    }
    case TDW_SQL_INTERVAL_MINUTE_TO_SECOND:
    {
        TDWMinuteSecondInterval* r = Cleared<TDWMinuteSecondInterval>(target);
        r->minute = ds.minute;
        r->second = ds.second;
        r->fraction = ds.fraction;
        r->isNegative = (0 != r->minute || 0 != r->second || 0 != r->fraction) && SQL_TRUE == value.interval_sign;
        return;
    }
    case TDW_SQL_INTERVAL_SECOND:
    {
        TDWSecondInterval* r = Cleared<TDWSecondInterval>(target);
        r->second = ds.second;
        r->fraction = ds.fraction;
        r->isNegative = (0 != r->second || 0 != r->fraction) && SQL_TRUE == value.interval_sign;
        return;
    }
    default:
        (void)zero;
        return;
    }
}

} // namespace SqlIntervalRecords
} // namespace Support
} // namespace Kelvra
