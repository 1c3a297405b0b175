#ifndef KELVRA_DSI_DSISQLTOCBULKCONVERTERWRAPPERMAP_H
#define KELVRA_DSI_DSISQLTOCBULKCONVERTERWRAPPERMAP_H

#include "support/conversions/bulk/SqlToCBulkConverter.h"

namespace Kelvra {
namespace DSI {
namespace Impl {

/// The converter class over a per-value functor: the one bulk frame for every pair.
template <typename F>
struct DSISqlToCBulkConverterWrapperMap
{
    typedef Support::SqlToCBulkConverter<F> Converter;
};

} // namespace Impl
} // namespace DSI
} // namespace Kelvra

#endif
