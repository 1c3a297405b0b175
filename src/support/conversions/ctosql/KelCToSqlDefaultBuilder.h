#ifndef KELVRA_SUPPORT_KELCTOSQLDEFAULTBUILDER_H
#define KELVRA_SUPPORT_KELCTOSQLDEFAULTBUILDER_H

#include "support/conversions/ConversionFunctors.h"
#include "support/conversions/ctosql/KelCToSqlConverter.h"
#include "support/platform/AutoPtr.h"

namespace Kelvra {
namespace Support {

class SqlCTypeMetadata;
class SqlTypeMetadata;

/// The builder of the table cell (C, S): a converter over the pair's functor, which
/// copies what it needs from the two metadata.
template <TDWType C, TDWType S>
struct KelCToSqlDefaultBuilder
{
    static AutoPtr<ICToSqlConverter> Builder(const SqlCTypeMetadata& cMeta, const SqlTypeMetadata& sqlMeta)
    {
        return AutoPtr<ICToSqlConverter>(new KelCToSqlConverter<CToSqlFunctor<C, S>>(cMeta, sqlMeta));
    }
};

} // namespace Support
} // namespace Kelvra

#endif
