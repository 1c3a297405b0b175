/*
 * Fills the SQL_C_BINARY row of the converter table by handing the table to the registration
 * template.
 */
#include "support/conversions/ctosql/BinarySourceCToSqlFunctors.h"
#include "support/conversions/ctosql/CToSqlFillSteps.h"

namespace Kelvra {
namespace Support {

void FillBinarySourceCToSqlCells(CToSqlConverterBuilder (*table)[TDW_CONVERTER_TABLE_SIZE])
{
    RegisterBinarySourceCToSqlPairs(table);
}

} // namespace Support
} // namespace Kelvra
