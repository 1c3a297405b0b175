#include "support/conversions/ctosql/CToSqlFillSteps.h"
#include "support/conversions/ctosql/CToSqlIdentCharCvtBuilder.h"
#include "support/conversions/ctosql/CharSourceCToSqlFunctors.h"

namespace Kelvra {
namespace Support {

void FillCharSourceCToSqlCells(CToSqlConverterBuilder (*table)[TDW_CONVERTER_TABLE_SIZE])
{
    RegisterCharSourceCToSqlPairs(table, &CToSqlIdentCharCvtBuilder);
}

} // namespace Support
} // namespace Kelvra
