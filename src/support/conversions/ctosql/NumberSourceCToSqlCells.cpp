#include "support/conversions/ctosql/CToSqlFillSteps.h"
#include "support/conversions/ctosql/NumberSourceCToSqlFunctors.h"

namespace Kelvra {
namespace Support {

void FillNumberSourceCToSqlCells(CToSqlConverterBuilder (*table)[TDW_CONVERTER_TABLE_SIZE])
{
    RegisterNumberSourceCToSqlPairs(table);
}

} // namespace Support
} // namespace Kelvra
