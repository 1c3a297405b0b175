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

void Store(TDWType sqlType, const SQL_INTERVAL_STRUCT& value, void* target)
{
    const bool negative = SQL_TRUE == value.interval_sign;
    const SQL_DAY_SECOND_STRUCT& ds = value.intval.day_second;
    const SQL_YEAR_MONTH_STRUCT& ym = value.intval.year_month;
    switch (sqlType)
    {
    case TDW_SQL_INTERVAL_DAY:
        *static_cast<TDWSingleFieldInterval*>(target) = TDWSingleFieldInterval(ds.day, negative);
        break;
    case TDW_SQL_INTERVAL_HOUR:
        *static_cast<TDWSingleFieldInterval*>(target) = TDWSingleFieldInterval(ds.hour, negative);
        break;
    case TDW_SQL_INTERVAL_MINUTE:
        *static_cast<TDWSingleFieldInterval*>(target) = TDWSingleFieldInterval(ds.minute, negative);
        break;
    case TDW_SQL_INTERVAL_MONTH:
        *static_cast<TDWSingleFieldInterval*>(target) = TDWSingleFieldInterval(ym.month, negative);
        break;
    case TDW_SQL_INTERVAL_YEAR:
        *static_cast<TDWSingleFieldInterval*>(target) = TDWSingleFieldInterval(ym.year, negative);
        break;
    case TDW_SQL_INTERVAL_YEAR_TO_MONTH:
        *static_cast<TDWYearMonthInterval*>(target) = TDWYearMonthInterval(ym.year, ym.month, negative);
        break;
    case TDW_SQL_INTERVAL_DAY_TO_HOUR:
        *static_cast<TDWDayHourInterval*>(target) = TDWDayHourInterval(ds.day, ds.hour, negative);
        break;
    case TDW_SQL_INTERVAL_DAY_TO_MINUTE:
        *static_cast<TDWDayMinuteInterval*>(target) = TDWDayMinuteInterval(ds.day, ds.hour, ds.minute, negative);
        break;
    case TDW_SQL_INTERVAL_DAY_TO_SECOND:
        *static_cast<TDWDaySecondInterval*>(target) =
            TDWDaySecondInterval(ds.day, ds.hour, ds.minute, ds.second, ds.fraction, negative);
        break;
    case TDW_SQL_INTERVAL_HOUR_TO_MINUTE:
        *static_cast<TDWHourMinuteInterval*>(target) = TDWHourMinuteInterval(ds.hour, ds.minute, negative);
        break;
    case TDW_SQL_INTERVAL_HOUR_TO_SECOND:
        *static_cast<TDWHourSecondInterval*>(target) =
            TDWHourSecondInterval(ds.hour, ds.minute, ds.second, ds.fraction, negative);
        break;
    case TDW_SQL_INTERVAL_MINUTE_TO_SECOND:
        *static_cast<TDWMinuteSecondInterval*>(target) =
            TDWMinuteSecondInterval(ds.minute, ds.second, ds.fraction, negative);
        break;
    case TDW_SQL_INTERVAL_SECOND:
        *static_cast<TDWSecondInterval*>(target) = TDWSecondInterval(ds.second, ds.fraction, negative);
        break;
    default:
        break;
    }
}

} // namespace SqlIntervalRecords
} // namespace Support
} // namespace Kelvra
