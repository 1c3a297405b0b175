/*
 * Fills the converter table's cells for date, time, timestamp and GUID sources through one call
 * that registers them.
 */
#include "support/conversions/ctosql/CToSqlFillSteps.h"
#include "support/conversions/ctosql/DateTimeSourceCToSqlFunctors.h"

namespace Kelvra {
namespace Support {

void FillDateTimeSourceCToSqlCells(CToSqlConverterBuilder (*table)[TDW_CONVERTER_TABLE_SIZE])
{
    RegisterDateTimeSourceCToSqlPairs(table);
}

} // namespace Support
} // namespace Kelvra
