#ifndef KELVRA_DSI_TABLECOLUMNSINITIALIZER_H
#define KELVRA_DSI_TABLECOLUMNSINITIALIZER_H

#include "dsi/bulk/SqlToCBulkBuilderTable.h"
#include "support/types/TDWType.h"

namespace Kelvra {
namespace DSI {
namespace Impl {

struct DefaultSqlToCBulkBuilderFuncGenerator;

/// One link of the filling of a bulk converter table, whose cells start null: row N
/// and the rows after it up to the next link get Gen's builder in the cells of the
/// pairs that have one (C columns 0 to 37); then the next link runs, until End. The
/// connection is only handed on. No cell outside rows 39 to 80 and columns 0 to 37
/// is ever written.
template <int N, int End, typename Gen>
struct TableColumnsInitializer
{
    static void Initialize(SqlToCBulkBuilderTable& table, IConnection& connection);
};

// The links of the default table, each filling one family of source types in a
// translation unit of its own, which keeps the compilation of its converters apart.
template <>
void TableColumnsInitializer<Support::TDW_SQL_CHAR, Support::TDW_TYPE_COUNT,
                             DefaultSqlToCBulkBuilderFuncGenerator>::Initialize(SqlToCBulkBuilderTable& table,
                                                                                 IConnection& connection);
template <>
void TableColumnsInitializer<Support::TDW_SQL_WCHAR, Support::TDW_TYPE_COUNT,
                             DefaultSqlToCBulkBuilderFuncGenerator>::Initialize(SqlToCBulkBuilderTable& table,
                                                                                 IConnection& connection);
template <>
void TableColumnsInitializer<Support::TDW_SQL_BIT, Support::TDW_TYPE_COUNT,
                             DefaultSqlToCBulkBuilderFuncGenerator>::Initialize(SqlToCBulkBuilderTable& table,
                                                                                 IConnection& connection);
template <>
void TableColumnsInitializer<Support::TDW_SQL_STINYINT, Support::TDW_TYPE_COUNT,
                             DefaultSqlToCBulkBuilderFuncGenerator>::Initialize(SqlToCBulkBuilderTable& table,
                                                                                 IConnection& connection);
template <>
void TableColumnsInitializer<Support::TDW_SQL_REAL, Support::TDW_TYPE_COUNT,
                             DefaultSqlToCBulkBuilderFuncGenerator>::Initialize(SqlToCBulkBuilderTable& table,
                                                                                 IConnection& connection);
template <>
void TableColumnsInitializer<Support::TDW_SQL_INTERVAL_DAY, Support::TDW_TYPE_COUNT,
                             DefaultSqlToCBulkBuilderFuncGenerator>::Initialize(SqlToCBulkBuilderTable& table,
                                                                                 IConnection& connection);
template <>
void TableColumnsInitializer<Support::TDW_SQL_INTERVAL_MINUTE_TO_SECOND, Support::TDW_TYPE_COUNT,
                             DefaultSqlToCBulkBuilderFuncGenerator>::Initialize(SqlToCBulkBuilderTable& table,
                                                                                 IConnection& connection);

/// The end of the chain: the table is complete.
template <>
inline void TableColumnsInitializer<Support::TDW_TYPE_COUNT, Support::TDW_TYPE_COUNT,
                                    DefaultSqlToCBulkBuilderFuncGenerator>::Initialize(SqlToCBulkBuilderTable&,
                                                                                        IConnection&)
{
}

/// The body of a link: Gen fills the rows N to Next - 1, then the link at Next runs.
/// Used by the links' translation units, which see Gen's builders.
template <int N, int Next, typename Gen>
void FillSqlToCBulkRowsAndHandOn(SqlToCBulkBuilderTable& table, IConnection& connection)
{
    Gen::template FillRows<N, Next>(table);
    TableColumnsInitializer<Next, Support::TDW_TYPE_COUNT, Gen>::Initialize(table, connection);
}

} // namespace Impl
} // namespace DSI
} // namespace Kelvra

#endif
