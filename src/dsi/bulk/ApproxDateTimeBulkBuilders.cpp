// The bulk converter table's link for REAL, FLOAT, DOUBLE, DATE, TIME and TIMESTAMP.
#include "dsi/bulk/DefaultSqlToCBulkBuilderFuncGenerator.h"
#include "dsi/bulk/TableColumnsInitializer.h"

namespace Kelvra {
namespace DSI {
namespace Impl {

template <>
void TableColumnsInitializer<Support::TDW_SQL_REAL, Support::TDW_TYPE_COUNT, DefaultSqlToCBulkBuilderFuncGenerator>::Initialize(
    SqlToCBulkBuilderTable& table, IConnection& connection)
{
    FillSqlToCBulkRowsAndHandOn<Support::TDW_SQL_REAL, Support::TDW_SQL_INTERVAL_DAY, DefaultSqlToCBulkBuilderFuncGenerator>(table,
                                                                                                     connection);
}

} // namespace Impl
} // namespace DSI
} // namespace Kelvra
