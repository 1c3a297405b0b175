#include "support/conversions/SqlConverterFactory.h"
#include "support/conversions/sqltosql/SqlToSqlTable.h"

namespace Kelvra {
namespace Support {

// Each converter family fills its own cells; every other cell stays empty, and the
// factory refuses those pairs.
void InitializeSqlToSqlConverterTable(SqlToSqlConverterBuilder (*table)[TDW_CONVERTER_TABLE_SIZE])
{
    FillCharToNumberCells(table);
    FillCharToCharGuidDateTimeCells(table);
    FillCharToIntervalCells(table);
    FillIdentityBitBinaryCells(table);
    FillIntegerToNumberCells(table);
    FillIntegerToCharCells(table);
    FillExactNumericCells(table);
    FillNumberToIntervalCells(table);
    FillApproxNumericCells(table);
    FillDateTimeCells(table);
    FillIntervalToCharNumberCells(table);
    FillIntervalToIntervalCells(table);
}

} // namespace Support
} // namespace Kelvra
