/*
 * Computes a 128-bit digest by feeding 16-byte blocks into two 64-bit halves, then the 0 to 15
 * bytes left over, then the length and a final mix. Hash runs the same computation and keeps the
 * first word. The arithmetic relies on unsigned wrap-around, and the order of the steps is part of
 * the result.
 */
#include "support/types/MurmurHashUtility.h"

#include <cstring>

namespace Kelvra
{
namespace Support
{

namespace
{

const unsigned long long C1 = 0x87c37b91114253d5ULL;
const unsigned long long C2 = 0x4cf5ad432745937fULL;

// bits must lie between 1 and 63, because 0 would shift right by the full 64 bits, which is
// undefined. The calls here pass 27, 31 and 33.
inline unsigned long long RotateLeft(unsigned long long value, int bits)
{
    return (value << bits) | (value >> (64 - bits));
}

// Little-endian read, whatever the alignment of the bytes.
inline unsigned long long ReadBlock(const unsigned char* bytes)
{
    unsigned long long value = 0;
    for (int i = 7; i >= 0; --i)
    {
        value = (value << 8) | bytes[i];
    }
    return value;
}

inline unsigned long long FinalMix(unsigned long long k)
{
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdULL;
    k ^= k >> 33;
    k *= 0xc4ceb9fe1a85ec53ULL;
    k ^= k >> 33;
    return k;
}

} // namespace

void MurmurHashUtility::Hash128(const void* bytes, unsigned int length, unsigned int seed,
                                unsigned long long (&out)[2])
{
    unsigned long long h1 = seed;
    unsigned long long h2 = seed;
    if (nullptr == bytes)
    {
        out[0] = seed;
        out[1] = seed;
        return;
    }
    const unsigned char* data = static_cast<const unsigned char*>(bytes);
    const unsigned int blocks = length / 16;

    for (unsigned int i = 0; i < blocks; ++i)
    {
        unsigned long long k1 = ReadBlock(data + 16 * i);
        unsigned long long k2 = ReadBlock(data + 16 * i + 8);

        k1 *= C1;
        k1 = RotateLeft(k1, 31);
        k1 *= C2;
        h1 ^= k1;
        h1 = RotateLeft(h1, 27);
        h1 += h2;
        h1 = h1 * 5 + 0x52dce729;

        k2 *= C2;
        k2 = RotateLeft(k2, 33);
        k2 *= C1;
        h2 ^= k2;
        h2 = RotateLeft(h2, 31);
        // h1 already holds this block's new value here, so the two halves cannot be updated in the
        // other order.
        h2 += h1;
        h2 = h2 * 5 + 0x38495ab5;
    }

    // A length of 37 gives 2 blocks, a tail that starts at byte 32 and a rest of 5.
    const unsigned char* tail = data + 16 * blocks;
    const unsigned int rest = length & 15;
    unsigned long long k1 = 0;
    unsigned long long k2 = 0;
    // Tail bytes 8 to 14 fill k2 from its low end: i = 9 places tail[8] with shift 0.
    for (unsigned int i = rest; i > 8; --i)
    {
        k2 ^= static_cast<unsigned long long>(tail[i - 1]) << (8 * (i - 9));
    }
    if (rest > 8)
    {
        k2 *= C2;
        k2 = RotateLeft(k2, 33);
        k2 *= C1;
        h2 ^= k2;
    }
    for (unsigned int i = rest < 8 ? rest : 8; i > 0; --i)
    {
        k1 ^= static_cast<unsigned long long>(tail[i - 1]) << (8 * (i - 1));
    }
    if (rest > 0)
    {
        k1 *= C1;
        k1 = RotateLeft(k1, 31);
        k1 *= C2;
        h1 ^= k1;
    }

    // Zero tail bytes leave k1 and k2 at 0 and change neither half, so the length is what
    // separates inputs that differ only in trailing zeros.
    h1 ^= length;
    h2 ^= length;
    h1 += h2;
    h2 += h1;
    h1 = FinalMix(h1);
    h2 = FinalMix(h2);
    h1 += h2;
    h2 += h1;
    out[0] = h1;
    out[1] = h2;
}

unsigned long long MurmurHashUtility::Hash(const void* bytes, unsigned int length, unsigned int seed)
{
    unsigned long long digest[2];
    Hash128(bytes, length, seed, digest);
    return digest[0];
}

} // namespace Support
} // namespace Kelvra
