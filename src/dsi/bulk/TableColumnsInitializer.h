#ifndef KELVRA_DSI_TABLECOLUMNSINITIALIZER_H
#define KELVRA_DSI_TABLECOLUMNSINITIALIZER_H

#include "dsi/bulk/SqlToCBulkBuilderTable.h"
#include "support/types/TDWType.h"

#include <utility>

namespace Kelvra {
namespace DSI {
namespace Impl {

struct DefaultSqlToCBulkBuilderFuncGenerator;

/// One link of the filling of a bulk converter table: row N and the rows after it up
/// to the next link, every C column (0 to 37), each cell getting Gen's builder of its
/// pair or null; then the next link, until End. The connection is only handed on.
/// The cells outside rows 39 to 80 and columns 0 to 37 are never written.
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

/// The body of a link: rows N to Next - 1, then the link at Next. Used by the links'
/// translation units, which see Gen's builders.
template <int N, int Next, typename Gen>
void FillSqlToCBulkRowsAndHandOn(SqlToCBulkBuilderTable& table, IConnection& connection);

namespace TableColumnsDetail {

template <typename Gen, int S, int... C>
void FillRow(SqlToCBulkBuilderTable& table, std::integer_sequence<int, C...>)
{
    ((table[S][C] = Gen::template GetBuilder<static_cast<Support::TDWType>(S), static_cast<Support::TDWType>(C)>()),
     ...);
}

template <typename Gen, int N, int... R>
void FillRows(SqlToCBulkBuilderTable& table, std::integer_sequence<int, R...>)
{
    (FillRow<Gen, N + R>(table, std::make_integer_sequence<int, Support::TDW_LAST_C_TYPE>()), ...);
}

} // namespace TableColumnsDetail

template <int N, int Next, typename Gen>
void FillSqlToCBulkRowsAndHandOn(SqlToCBulkBuilderTable& table, IConnection& connection)
{
    TableColumnsDetail::FillRows<Gen, N>(table, std::make_integer_sequence<int, Next - N>());
    TableColumnsInitializer<Next, Support::TDW_TYPE_COUNT, Gen>::Initialize(table, connection);
}

} // namespace Impl
} // namespace DSI
} // namespace Kelvra

#endif
