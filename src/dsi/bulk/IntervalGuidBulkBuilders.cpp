// The bulk converter table's link for the intervals from MINUTE TO SECOND to YEAR TO MONTH, GUID and the last two type numbers.
#include "dsi/bulk/DefaultSqlToCBulkBuilderFuncGenerator.h"
#include "dsi/bulk/TableColumnsInitializer.h"

namespace Kelvra {
namespace DSI {
namespace Impl {

template <>
void TableColumnsInitializer<Support::TDW_SQL_INTERVAL_MINUTE_TO_SECOND, Support::TDW_TYPE_COUNT, DefaultSqlToCBulkBuilderFuncGenerator>::Initialize(
    SqlToCBulkBuilderTable& table, IConnection& connection)
{
    FillSqlToCBulkRowsAndHandOn<Support::TDW_SQL_INTERVAL_MINUTE_TO_SECOND, Support::TDW_TYPE_COUNT, DefaultSqlToCBulkBuilderFuncGenerator>(table,
                                                                                                     connection);
}

} // namespace Impl
} // namespace DSI
} // namespace Kelvra
