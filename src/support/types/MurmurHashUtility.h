#ifndef KELVRA_SUPPORT_TYPES_MURMURHASHUTILITY_H
#define KELVRA_SUPPORT_TYPES_MURMURHASHUTILITY_H

namespace Kelvra
{
namespace Support
{

/// The byte hash of the typed values: MurmurHash3, x64 128-bit variant.
class MurmurHashUtility
{
public:
    /// The first 64-bit word of the digest of `length` bytes with `seed` in both
    /// halves; the seed itself for a null pointer. Stateless and thread-safe.
    static unsigned long long Hash(const void* bytes, unsigned int length, unsigned int seed);

    /// The whole 128-bit digest, first word in out[0].
    static void Hash128(const void* bytes, unsigned int length, unsigned int seed, unsigned long long (&out)[2]);
};

} // namespace Support
} // namespace Kelvra

#endif
