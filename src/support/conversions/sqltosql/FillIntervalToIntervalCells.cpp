#include "support/conversions/sqltosql/STSIntervalDayHourToIntervalCvt.h"
#include "support/conversions/sqltosql/STSIntervalDayMinuteToIntervalCvt.h"
#include "support/conversions/sqltosql/STSIntervalDaySecondToIntervalCvt.h"
#include "support/conversions/sqltosql/STSIntervalDayToIntervalCvt.h"
#include "support/conversions/sqltosql/STSIntervalHourMinuteToIntervalCvt.h"
#include "support/conversions/sqltosql/STSIntervalHourSecondToIntervalCvt.h"
#include "support/conversions/sqltosql/STSIntervalHourToIntervalCvt.h"
#include "support/conversions/sqltosql/STSIntervalMinuteSecondToIntervalCvt.h"
#include "support/conversions/sqltosql/STSIntervalMinuteToIntervalCvt.h"
#include "support/conversions/sqltosql/STSIntervalMonthToIntervalCvt.h"
#include "support/conversions/sqltosql/STSIntervalSecondToIntervalCvt.h"
#include "support/conversions/sqltosql/STSIntervalYearMonthToIntervalCvt.h"
#include "support/conversions/sqltosql/STSIntervalYearToIntervalCvt.h"
#include "support/conversions/sqltosql/SqlToSqlTable.h"

#include <utility>

namespace Kelvra {
namespace Support {

using namespace SqlToSqlCells;

namespace {

/// The cells of one interval source into every target T of its class, the class
/// named by the source and its argument by the target.
template <template <TDWType> class Cvt, const auto& TARGETS, std::size_t... N>
void SetTargets(SqlToSqlTable table, TDWType source, std::index_sequence<N...>)
{
    (Set<Cvt<TARGETS[N]>>(table, source, TARGETS[N]), ...);
}

template <template <TDWType> class Cvt>
void SetDayTimeSource(SqlToSqlTable table, TDWType source)
{
    SetTargets<Cvt, DAY_TIME_INTERVAL_TYPES>(table, source,
                                             std::make_index_sequence<DAY_TIME_INTERVAL_TYPES.size()>());
}

template <template <TDWType> class Cvt>
void SetYearMonthSource(SqlToSqlTable table, TDWType source)
{
    SetTargets<Cvt, YEAR_MONTH_INTERVAL_TYPES>(table, source,
                                               std::make_index_sequence<YEAR_MONTH_INTERVAL_TYPES.size()>());
}

} // namespace

void FillIntervalToIntervalCells(SqlToSqlTable table)
{
    SetDayTimeSource<STSIntervalDayToIntervalCvt>(table, TDW_SQL_INTERVAL_DAY);
    SetDayTimeSource<STSIntervalDayHourToIntervalCvt>(table, TDW_SQL_INTERVAL_DAY_TO_HOUR);
    SetDayTimeSource<STSIntervalDayMinuteToIntervalCvt>(table, TDW_SQL_INTERVAL_DAY_TO_MINUTE);
    SetDayTimeSource<STSIntervalDaySecondToIntervalCvt>(table, TDW_SQL_INTERVAL_DAY_TO_SECOND);
    SetDayTimeSource<STSIntervalHourToIntervalCvt>(table, TDW_SQL_INTERVAL_HOUR);
    SetDayTimeSource<STSIntervalHourMinuteToIntervalCvt>(table, TDW_SQL_INTERVAL_HOUR_TO_MINUTE);
    SetDayTimeSource<STSIntervalHourSecondToIntervalCvt>(table, TDW_SQL_INTERVAL_HOUR_TO_SECOND);
    SetDayTimeSource<STSIntervalMinuteToIntervalCvt>(table, TDW_SQL_INTERVAL_MINUTE);
    SetDayTimeSource<STSIntervalMinuteSecondToIntervalCvt>(table, TDW_SQL_INTERVAL_MINUTE_TO_SECOND);
    SetDayTimeSource<STSIntervalSecondToIntervalCvt>(table, TDW_SQL_INTERVAL_SECOND);
    SetYearMonthSource<STSIntervalYearToIntervalCvt>(table, TDW_SQL_INTERVAL_YEAR);
    SetYearMonthSource<STSIntervalYearMonthToIntervalCvt>(table, TDW_SQL_INTERVAL_YEAR_TO_MONTH);
    SetYearMonthSource<STSIntervalMonthToIntervalCvt>(table, TDW_SQL_INTERVAL_MONTH);
}

} // namespace Support
} // namespace Kelvra
