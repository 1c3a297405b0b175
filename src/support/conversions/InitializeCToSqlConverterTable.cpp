#include "support/conversions/SqlConverterFactory.h"

namespace Kelvra {
namespace Support {

// The C-to-SQL converter family registers its builders here. With no family linked
// in every cell stays empty, and the factory refuses each pair it is asked for.
void InitializeCToSqlConverterTable(CToSqlConverterBuilder (*)[TDW_CONVERTER_TABLE_SIZE])
{
}

} // namespace Support
} // namespace Kelvra
