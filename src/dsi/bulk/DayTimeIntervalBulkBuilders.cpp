// The bulk converter table's link for the intervals from DAY to MINUTE.
#include "dsi/bulk/DefaultSqlToCBulkBuilderFuncGenerator.h"
#include "dsi/bulk/TableColumnsInitializer.h"

namespace Kelvra {
namespace DSI {
namespace Impl {

template <>
void TableColumnsInitializer<Support::TDW_SQL_INTERVAL_DAY, Support::TDW_TYPE_COUNT, DefaultSqlToCBulkBuilderFuncGenerator>::Initialize(
    SqlToCBulkBuilderTable& table, IConnection& connection)
{
    FillSqlToCBulkRowsAndHandOn<Support::TDW_SQL_INTERVAL_DAY, Support::TDW_SQL_INTERVAL_MINUTE_TO_SECOND, DefaultSqlToCBulkBuilderFuncGenerator>(table,
                                                                                                     connection);
}

} // namespace Impl
} // namespace DSI
} // namespace Kelvra
