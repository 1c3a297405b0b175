#include "dsi/core/ISqlToCBulkConverterFactory.h"

namespace Kelvra {
namespace DSI {

// The bulk converters are not part of this build yet: every connection gets a
// factory that offers none, so that bulk fetches take the row-by-row path.
ISqlToCBulkConverterFactory* MakeSqlToCBulkConverterFactory(IConnection* /*connection*/)
{
    return new ISqlToCBulkConverterFactory();
}

} // namespace DSI
} // namespace Kelvra
