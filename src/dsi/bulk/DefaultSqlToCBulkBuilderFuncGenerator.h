#ifndef KELVRA_DSI_DEFAULTSQLTOCBULKBUILDERFUNCGENERATOR_H
#define KELVRA_DSI_DEFAULTSQLTOCBULKBUILDERFUNCGENERATOR_H

#include "dsi/bulk/DSISqlToCBulkConverterFunctorMap.h"
#include "dsi/bulk/DSISqlToCBulkConverterWrapperMap.h"
#include "dsi/bulk/SqlToCBulkBuilderFuncGenerator.h"
#include "support/conversions/sqltoc/CharToCharIdentEncCvtFunctor.h"
#include "support/conversions/sqltoc/CharToFromWCharCvtFunctor.h"
#include "support/conversions/sqltoc/IntervalSqlToCFunctors.h"
#include "support/conversions/sqltoc/SqlToCFunctor.h"
#include "support/conversions/sqltoc/ValueReaderSqlToCFunctors.h"

namespace Kelvra {
namespace DSI {
namespace Impl {

/// The builder policy of every connection's bulk converter table: which pairs have a
/// bulk converter, and the builder of each. A pair without one is converted value by
/// value by the cursor.
struct DefaultSqlToCBulkBuilderFuncGenerator
{
    /// Whether the pair (SQL type number s, C type number c) has a bulk converter.
    static constexpr bool HasBuilder(int s, int c)
    {
        using namespace Support;
        const bool upToGuid = TDW_SQL_C_CHAR <= c && c <= TDW_SQL_C_GUID;
        switch (s)
        {
        case TDW_SQL_CHAR:
        case TDW_SQL_VARCHAR:
        case TDW_SQL_WCHAR:
        case TDW_SQL_WVARCHAR:
        case TDW_SQL_WLONGVARCHAR:
            return upToGuid && TDW_SQL_C_LONG != c;
        case TDW_SQL_LONGVARCHAR:
            return upToGuid;
        default:
            return false;
        }
    }

    /// The builder of the pair, or null.
    template <Support::TDWType S, Support::TDWType C>
    static constexpr SqlToCBulkBuilder GetBuilder()
    {
        if constexpr (HasBuilder(S, C))
        {
            return &SqlToCBulkBuilderFuncGenerator<true, S, C, DSISqlToCBulkConverterFunctorMap,
                                                   DSISqlToCBulkConverterWrapperMap,
                                                   Support::CharToCharIdentEncCvtFunctor,
                                                   Support::CharToFromWCharCvtFunctor>::Builder;
        }
        else
        {
            return nullptr;
        }
    }
};

} // namespace Impl
} // namespace DSI
} // namespace Kelvra

#endif
