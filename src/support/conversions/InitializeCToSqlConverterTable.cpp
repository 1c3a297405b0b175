#include "support/conversions/SqlConverterFactory.h"
#include "support/conversions/ctosql/CToSqlFillSteps.h"

namespace Kelvra {
namespace Support {

// One fill step per group of C source types; together they write exactly the pairs
// that IsCToSqlFunctorPair names, each cell once.
void InitializeCToSqlConverterTable(CToSqlConverterBuilder (*table)[TDW_CONVERTER_TABLE_SIZE])
{
    FillCharSourceCToSqlCells(table);
    FillNumberSourceCToSqlCells(table);
    FillDateTimeSourceCToSqlCells(table);
    FillBinarySourceCToSqlCells(table);
    FillIntervalSourceCToSqlCells(table);
}

} // namespace Support
} // namespace Kelvra
