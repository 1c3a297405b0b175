/*
 * Fills the converter table's cells for all thirteen C interval source types through one call that
 * registers them.
 */
#include "support/conversions/ctosql/CToSqlFillSteps.h"
#include "support/conversions/ctosql/IntervalSourceCToSqlFunctors.h"

namespace Kelvra {
namespace Support {

void FillIntervalSourceCToSqlCells(CToSqlConverterBuilder (*table)[TDW_CONVERTER_TABLE_SIZE])
{
    RegisterIntervalSourceCToSqlPairs(table);
}

} // namespace Support
} // namespace Kelvra
