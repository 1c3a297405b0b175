#ifndef KELVRA_DSI_INTEGERTYPEHASHER_H
#define KELVRA_DSI_INTEGERTYPEHASHER_H

#include "dsi/collation/DSIBinaryHasher.h"

#include <algorithm>
#include <cstddef>

namespace Kelvra {
namespace DSI {

/// Hashes the N bytes of an integer value. A shorter buffer is hashed as far as it
/// goes: the hasher never reads past the length it is given.
template <size_t N>
class IntegerTypeHasher : public DSIBinaryHasher
{
public:
    uint32_t Hash(const uint8_t* value, uint32_t length) override
    {
        return HashBytes(value, std::min<uint32_t>(static_cast<uint32_t>(N), length));
    }
};

} // namespace DSI
} // namespace Kelvra

#endif
