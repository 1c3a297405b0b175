// The bulk converter table's link for CHAR, VARCHAR and LONGVARCHAR columns.
#include "dsi/bulk/DefaultSqlToCBulkBuilderFuncGenerator.h"
#include "dsi/bulk/TableColumnsInitializer.h"

namespace Kelvra {
namespace DSI {
namespace Impl {

template <>
void TableColumnsInitializer<Support::TDW_SQL_CHAR, Support::TDW_TYPE_COUNT, DefaultSqlToCBulkBuilderFuncGenerator>::Initialize(
    SqlToCBulkBuilderTable& table, IConnection& connection)
{
    FillSqlToCBulkRowsAndHandOn<Support::TDW_SQL_CHAR, Support::TDW_SQL_WCHAR, DefaultSqlToCBulkBuilderFuncGenerator>(table,
                                                                                                     connection);
}

} // namespace Impl
} // namespace DSI
} // namespace Kelvra
