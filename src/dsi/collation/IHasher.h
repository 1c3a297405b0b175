#ifndef KELVRA_SUPPORT_IHASHER_H
#define KELVRA_SUPPORT_IHASHER_H

#include <cstdint>

namespace Kelvra {
namespace Support {

/// Hashes column values of one type; owned by its user and not shared.
class IHasher
{
public:
    virtual ~IHasher() {}

    /// The hash of length bytes of one value.
    virtual uint32_t Hash(const uint8_t* value, uint32_t length) = 0;

    /// Replaces the seed that later hashes start from.
    virtual void Seed(uint32_t seed) = 0;
};

} // namespace Support
} // namespace Kelvra

#endif
