#ifndef KELVRA_DSI_SQLTOCBULKBUILDERFUNCGENERATOR_H
#define KELVRA_DSI_SQLTOCBULKBUILDERFUNCGENERATOR_H

#include "dsi/bulk/SqlToCBulkBuilderTable.h"
#include "support/conversions/sqltoc/SqlToCFunctorBodies.h"
#include "support/text/EncodingInfo.h"
#include "support/types/SqlCTypeMetadata.h"
#include "support/types/SqlTypeMetadata.h"

#include <utility>

namespace Kelvra {
namespace DSI {
namespace Impl {

/// Whether a pair is character data into a character buffer: its converter is chosen
/// when it is built, by the two encodings.
constexpr bool IsSqlToCBulkTextCopyPair(Support::TDWType s, Support::TDWType c)
{
    return Support::TDW_SQL_CHAR <= s && s <= Support::TDW_SQL_WLONGVARCHAR &&
           (Support::TDW_SQL_C_CHAR == c || Support::TDW_SQL_C_WCHAR == c);
}

/// The builders of the bulk converter table. Only the form with Supported true has
/// one: a pair without a bulk converter has no builder at all, and its cell stays
/// empty. FunctorMap<S, C>::Functor is the pair's per-value functor and
/// ConverterMap<F>::Converter the converter class over it; the text-copy pairs use
/// IdentFunctor<W> (same encoding, W-byte code units) or TranscodeFunctor.
template <bool Supported, Support::TDWType S, Support::TDWType C, template <Support::TDWType, Support::TDWType> class FunctorMap,
          template <typename> class ConverterMap, template <int> class IdentFunctor, typename TranscodeFunctor>
struct SqlToCBulkBuilderFuncGenerator;

template <Support::TDWType S, Support::TDWType C, template <Support::TDWType, Support::TDWType> class FunctorMap,
          template <typename> class ConverterMap, template <int> class IdentFunctor, typename TranscodeFunctor>
struct SqlToCBulkBuilderFuncGenerator<true, S, C, FunctorMap, ConverterMap, IdentFunctor, TranscodeFunctor>
{
    /// A new converter of the pair over a functor set up from the two metadata, which
    /// it keeps nothing of. The connection is not read. Raises only what making the
    /// functor raises (memory, the interval parser), with nothing left allocated.
    static Support::AutoPtr<Support::ISqlToCBulkConverter> Builder(IConnection& connection,
                                                                   const Support::SqlTypeMetadata& sqlMetadata,
                                                                   const Support::SqlCTypeMetadata& cMetadata)
    {
        (void)connection;
        if constexpr (IsSqlToCBulkTextCopyPair(S, C))
        {
            // Same encoding on both sides: the code units are copied as they are, bounded
            // by the buffer's capacity; otherwise the text is re-encoded.
            const Support::EncodingType source = sqlMetadata.GetEncoding();
            const Support::EncodingType target = cMetadata.GetEncoding();
            if (source != target)
            {
                return Make<TranscodeFunctor>(source, target);
            }
            const long long capacity = Support::GetSqlToCTargetCapacity(cMetadata);
            switch (Support::EncodingInfo::GetNumBytesInCodeUnit(source))
            {
            case 2:
                return Make<IdentFunctor<2>>(capacity);
            case 1:
                return Make<IdentFunctor<1>>(capacity);
            default:
                return Make<IdentFunctor<4>>(capacity);
            }
        }
        else
        {
            return Make<typename FunctorMap<S, C>::Functor>(sqlMetadata, cMetadata);
        }
    }

private:
    template <typename F, typename... Args>
    static Support::AutoPtr<Support::ISqlToCBulkConverter> Make(Args&&... args)
    {
        return Support::AutoPtr<Support::ISqlToCBulkConverter>(
            new typename ConverterMap<F>::Converter(std::forward<Args>(args)...));
    }
};

} // namespace Impl
} // namespace DSI
} // namespace Kelvra

#endif
