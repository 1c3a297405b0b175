#include "support/conversions/sqltosql/DateCvt.h"
#include "support/conversions/sqltosql/SqlToSqlTable.h"
#include "support/conversions/sqltosql/TimeCvt.h"
#include "support/conversions/sqltosql/TimestampCvt.h"

namespace Kelvra {
namespace Support {

using namespace SqlToSqlCells;

void FillDateTimeCells(SqlToSqlTable table)
{
    Set<DateCvt<char*>>(table, TDW_SQL_TYPE_DATE, CHAR_TYPES);
    Set<DateCvt<wchar_t*>>(table, TDW_SQL_TYPE_DATE, WCHAR_TYPES);
    Set<DateCvt<TDWTimestamp>>(table, TDW_SQL_TYPE_DATE, TDW_SQL_TYPE_TIMESTAMP);
    Set<TimeCvt<char*>>(table, TDW_SQL_TYPE_TIME, CHAR_TYPES);
    Set<TimeCvt<wchar_t*>>(table, TDW_SQL_TYPE_TIME, WCHAR_TYPES);
    Set<TimeCvt<TDWTime>>(table, TDW_SQL_TYPE_TIME, TDW_SQL_TYPE_TIME);
    Set<TimeCvt<TDWTimestamp>>(table, TDW_SQL_TYPE_TIME, TDW_SQL_TYPE_TIMESTAMP);
    Set<TimestampCvt<char*>>(table, TDW_SQL_TYPE_TIMESTAMP, CHAR_TYPES);
    Set<TimestampCvt<wchar_t*>>(table, TDW_SQL_TYPE_TIMESTAMP, WCHAR_TYPES);
    Set<TimestampCvt<TDWDate>>(table, TDW_SQL_TYPE_TIMESTAMP, TDW_SQL_TYPE_DATE);
    Set<TimestampCvt<TDWTime>>(table, TDW_SQL_TYPE_TIMESTAMP, TDW_SQL_TYPE_TIME);
    Set<TimestampCvt<TDWTimestamp>>(table, TDW_SQL_TYPE_TIMESTAMP, TDW_SQL_TYPE_TIMESTAMP);
}

} // namespace Support
} // namespace Kelvra
