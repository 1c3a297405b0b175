#ifndef KELVRA_DSI_DEFAULTSQLTOCBULKBUILDERFUNCGENERATOR_H
#define KELVRA_DSI_DEFAULTSQLTOCBULKBUILDERFUNCGENERATOR_H

#include "dsi/bulk/DSISqlToCBulkConverterFunctorMap.h"
#include "dsi/bulk/DSISqlToCBulkConverterWrapperMap.h"
#include "dsi/bulk/SqlToCBulkBuilderFuncGenerator.h"
#include "support/conversions/sqltoc/CharToCharIdentEncCvtFunctor.h"
#include "support/conversions/sqltoc/CharToFromWCharCvtFunctor.h"
#include "support/conversions/sqltoc/SqlToCPairs.h"

namespace Kelvra {
namespace DSI {
namespace Impl {

/// The builder policy of every connection's bulk converter table. A pair has a bulk
/// converter when the single-value table serves it through a SqlToCFunctor, apart
/// from a few pairs that bulk fetches leave to the row path, and the twelve pairs of
/// character data into character buffers have one too. A pair without one is
/// converted value by value by the cursor.
struct DefaultSqlToCBulkBuilderFuncGenerator
{
    /// The single-value pairs that have no bulk converter: SQL_C_LONG from the
    /// character types other than LONGVARCHAR and from NUMERIC and DECIMAL,
    /// SQL_C_INTERVAL_MINUTE_TO_SECOND from INTEGER, SQL_C_TINYINT from INTERVAL MINUTE.
    static constexpr bool IsLeftToTheRowPath(int s, int c)
    {
        using namespace Support;
        switch (c)
        {
        case TDW_SQL_C_LONG:
            return TDW_SQL_CHAR == s || TDW_SQL_VARCHAR == s || (TDW_SQL_WCHAR <= s && s <= TDW_SQL_WLONGVARCHAR) ||
                   TDW_SQL_NUMERIC == s || TDW_SQL_DECIMAL == s;
        case TDW_SQL_C_INTERVAL_MINUTE_TO_SECOND:
            return TDW_SQL_SINTEGER == s;
        case TDW_SQL_C_TINYINT:
            return TDW_SQL_INTERVAL_MINUTE == s;
        default:
            return false;
        }
    }

    /// The builder of a pair.
    template <Support::TDWType S, Support::TDWType C>
    using Generator =
        SqlToCBulkBuilderFuncGenerator<true, S, C, DSISqlToCBulkConverterFunctorMap, DSISqlToCBulkConverterWrapperMap,
                                       Support::CharToCharIdentEncCvtFunctor, Support::CharToFromWCharCvtFunctor>;

    /// Stores the builder of every pair of the rows N to Next - 1 that has one; the
    /// other cells keep their null.
    template <int N, int Next>
    static void FillRows(SqlToCBulkBuilderTable& table)
    {
        // The lists name the type numbers as Kelvra::Support does.
        using namespace Support;
#define KELVRA_BULK_CELL(S, C, ...) SetCell<N, Next, S, C>(table);
#define KELVRA_BULK_TEXT_COPY_CELLS(X, S, ...) X(S, TDW_SQL_C_CHAR) X(S, TDW_SQL_C_WCHAR)
        // The text-copy pairs, which choose their functor when they are built.
        KELVRA_SQLTOC_CHAR_SOURCES(KELVRA_BULK_TEXT_COPY_CELLS, KELVRA_BULK_CELL, )
        KELVRA_SQLTOC_WCHAR_SOURCES(KELVRA_BULK_TEXT_COPY_CELLS, KELVRA_BULK_CELL, )
        KELVRA_SQLTOC_PAIRS(KELVRA_BULK_CELL)
#undef KELVRA_BULK_TEXT_COPY_CELLS
#undef KELVRA_BULK_CELL
    }

private:
    template <int N, int Next, Support::TDWType S, Support::TDWType C>
    static void SetCell(SqlToCBulkBuilderTable& table)
    {
        if constexpr (N <= S && S < Next && !IsLeftToTheRowPath(S, C))
        {
            table[S][C] = &Generator<S, C>::Builder;
        }
    }
};

} // namespace Impl
} // namespace DSI
} // namespace Kelvra

#endif
