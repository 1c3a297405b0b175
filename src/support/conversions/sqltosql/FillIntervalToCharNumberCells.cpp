#include "support/conversions/sqltosql/STSIntervalDayHourCvt.h"
#include "support/conversions/sqltosql/STSIntervalDayMinuteCvt.h"
#include "support/conversions/sqltosql/STSIntervalDaySecondCvt.h"
#include "support/conversions/sqltosql/STSIntervalHourMinuteCvt.h"
#include "support/conversions/sqltosql/STSIntervalHourSecondCvt.h"
#include "support/conversions/sqltosql/STSIntervalMinuteSecondCvt.h"
#include "support/conversions/sqltosql/STSIntervalSecondCvt.h"
#include "support/conversions/sqltosql/STSIntervalSingleFieldCvt.h"
#include "support/conversions/sqltosql/STSIntervalYearMonthCvt.h"
#include "support/conversions/sqltosql/SqlToSqlTable.h"

namespace Kelvra {
namespace Support {

using namespace SqlToSqlCells;

namespace {

/// The text and number cells of the interval sources that class Cvt serves.
template <template <typename> class Cvt, typename Sources>
void SetIntervalSources(SqlToSqlTable table, const Sources& sources)
{
    Set<Cvt<char*>>(table, sources, CHAR_TYPES);
    Set<Cvt<wchar_t*>>(table, sources, WCHAR_TYPES);
    Set<Cvt<TDWExactNumericType>>(table, sources, EXACT_TYPES);
    ForEachInteger([table, &sources](auto n) {
        Set<Cvt<IntegerValueType<decltype(n)::value>>>(table, sources, IntegerType(n));
    });
}

template <template <typename> class Cvt>
void SetIntervalSource(SqlToSqlTable table, TDWType source)
{
    SetIntervalSources<Cvt>(table, std::array<TDWType, 1>{source});
}

} // namespace

void FillIntervalToCharNumberCells(SqlToSqlTable table)
{
    SetIntervalSources<STSIntervalSingleFieldCvt>(table, SINGLE_FIELD_INTERVAL_TYPES);
    SetIntervalSource<STSIntervalSecondCvt>(table, TDW_SQL_INTERVAL_SECOND);
    SetIntervalSource<STSIntervalYearMonthCvt>(table, TDW_SQL_INTERVAL_YEAR_TO_MONTH);
    SetIntervalSource<STSIntervalDayHourCvt>(table, TDW_SQL_INTERVAL_DAY_TO_HOUR);
    SetIntervalSource<STSIntervalDayMinuteCvt>(table, TDW_SQL_INTERVAL_DAY_TO_MINUTE);
    SetIntervalSource<STSIntervalDaySecondCvt>(table, TDW_SQL_INTERVAL_DAY_TO_SECOND);
    SetIntervalSource<STSIntervalHourMinuteCvt>(table, TDW_SQL_INTERVAL_HOUR_TO_MINUTE);
    SetIntervalSource<STSIntervalHourSecondCvt>(table, TDW_SQL_INTERVAL_HOUR_TO_SECOND);
    SetIntervalSource<STSIntervalMinuteSecondCvt>(table, TDW_SQL_INTERVAL_MINUTE_TO_SECOND);
}

} // namespace Support
} // namespace Kelvra
