#ifndef KELVRA_DSI_DSIHASHERFACTORY_H
#define KELVRA_DSI_DSIHASHERFACTORY_H

#include "dsi/collation/IHasher.h"
#include "support/platform/AutoPtr.h"

#include <cstdint>

namespace Kelvra {
namespace DSI {

class IColumn;

/// Picks a hasher for a column's values from its SQL type.
class DSIHasherFactory
{
public:
    /// A seeded hasher; empty for approximate numeric types and for columns with a
    /// user data type, whose values are not hashed.
    static Kelvra::Support::AutoPtr<Kelvra::Support::IHasher> CreateHasher(const IColumn& column, uint32_t seed);
};

} // namespace DSI
} // namespace Kelvra

#endif
