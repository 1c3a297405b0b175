#ifndef KELVRA_DSI_FIXEDLENTYPEHASHER_H
#define KELVRA_DSI_FIXEDLENTYPEHASHER_H

#include "dsi/collation/DSIBinaryHasher.h"

#include <algorithm>
#include <cstddef>

namespace Kelvra {
namespace DSI {

/// Hashes the leading N bytes of a fixed-length value record (a date, time,
/// timestamp, interval or GUID): the fields that decide equality, so that a time's
/// fraction, for one, does not count. Never reads past the length it is given.
template <size_t N>
class FixedLenTypeHasher : public DSIBinaryHasher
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
