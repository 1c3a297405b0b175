#include "support/conversions/sqltosql/CharToIntervalCvt.h"
#include "support/conversions/sqltosql/SqlToSqlTable.h"

namespace Kelvra {
namespace Support {

using namespace SqlToSqlCells;

namespace {

template <TDWType I>
void SetIntervalTarget(SqlToSqlTable table)
{
    Set<CharToIntervalCvt<char*, I>>(table, CHAR_TYPES, I);
    Set<CharToIntervalCvt<wchar_t*, I>>(table, WCHAR_TYPES, I);
}

} // namespace

void FillCharToIntervalCells(SqlToSqlTable table)
{
    SetIntervalTarget<TDW_SQL_INTERVAL_DAY>(table);
    SetIntervalTarget<TDW_SQL_INTERVAL_DAY_TO_HOUR>(table);
    SetIntervalTarget<TDW_SQL_INTERVAL_DAY_TO_MINUTE>(table);
    SetIntervalTarget<TDW_SQL_INTERVAL_DAY_TO_SECOND>(table);
    SetIntervalTarget<TDW_SQL_INTERVAL_HOUR>(table);
    SetIntervalTarget<TDW_SQL_INTERVAL_HOUR_TO_MINUTE>(table);
    SetIntervalTarget<TDW_SQL_INTERVAL_HOUR_TO_SECOND>(table);
    SetIntervalTarget<TDW_SQL_INTERVAL_MINUTE>(table);
    SetIntervalTarget<TDW_SQL_INTERVAL_MINUTE_TO_SECOND>(table);
    SetIntervalTarget<TDW_SQL_INTERVAL_MONTH>(table);
    SetIntervalTarget<TDW_SQL_INTERVAL_SECOND>(table);
    SetIntervalTarget<TDW_SQL_INTERVAL_YEAR>(table);
    SetIntervalTarget<TDW_SQL_INTERVAL_YEAR_TO_MONTH>(table);
}

} // namespace Support
} // namespace Kelvra
