#ifndef KELVRA_DSI_DSISQLTOCBULKCONVERTERFUNCTORMAP_H
#define KELVRA_DSI_DSISQLTOCBULKCONVERTERFUNCTORMAP_H

#include "support/conversions/ConversionFunctors.h"
#include "support/types/TDWType.h"

namespace Kelvra {
namespace DSI {
namespace Impl {

/// The per-value functor of a pair: the single-value converter's own, so that both
/// paths convert alike.
template <Support::TDWType S, Support::TDWType C>
struct DSISqlToCBulkConverterFunctorMap
{
    typedef Support::SqlToCFunctor<S, C> Functor;
};

} // namespace Impl
} // namespace DSI
} // namespace Kelvra

#endif
