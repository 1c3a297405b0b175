#ifndef KELVRA_DSI_DSIBINARYHASHER_H
#define KELVRA_DSI_DSIBINARYHASHER_H

#include "dsi/collation/IHasher.h"

namespace Kelvra {
namespace DSI {

/// MurmurHash3 of the whole value with the seed (0 when made); a null value
/// hashes to the seed.
class DSIBinaryHasher : public Kelvra::Support::IHasher
{
public:
    DSIBinaryHasher();
    ~DSIBinaryHasher() override;

    uint32_t Hash(const uint8_t* value, uint32_t length) override;
    void Seed(uint32_t seed) override;

protected:
    /// The low 32 bits of the first word of MurmurHash3 x64 128 with the seed.
    uint32_t HashBytes(const void* bytes, uint32_t length) const;

    uint32_t m_seed;
};

} // namespace DSI
} // namespace Kelvra

#endif
