#include "support/numbers/DecimalToBinary.h"

#include <cstring>

namespace Kelvra {
namespace Support {

namespace {

typedef unsigned __int128 Uint128;

constexpr uint64_t FivePower(int k)
{
    return k == 0 ? 1 : 5 * FivePower(k - 1);
}

// 10^k = 5^k x 2^k: the power of two goes into the binary exponent, so only
// powers of five are multiplied or divided by.
constexpr uint64_t FIVES[DecimalToBinary::MAX_EXPONENT + 1] = {
    FivePower(0),  FivePower(1),  FivePower(2),  FivePower(3),  FivePower(4),  FivePower(5),  FivePower(6),
    FivePower(7),  FivePower(8),  FivePower(9),  FivePower(10), FivePower(11), FivePower(12), FivePower(13),
    FivePower(14), FivePower(15), FivePower(16), FivePower(17), FivePower(18), FivePower(19), FivePower(20),
    FivePower(21), FivePower(22), FivePower(23), FivePower(24), FivePower(25), FivePower(26), FivePower(27)};

int WideBitLength(Uint128 value)
{
    const uint64_t high = static_cast<uint64_t>(value >> 64);
    if (high != 0)
    {
        return 128 - __builtin_clzll(high);
    }
    const uint64_t low = static_cast<uint64_t>(value);
    return low == 0 ? 0 : 64 - __builtin_clzll(low);
}

/// numerator / divisor when the quotient fits 64 bits (numerator below
/// divisor x 2^64), with the remainder: one machine division where there is one.
uint64_t DivideNarrow(Uint128 numerator, uint64_t divisor, uint64_t& remainder)
{
#if defined(__x86_64__)
    uint64_t quotient = 0;
    __asm__("divq %4"
            : "=a"(quotient), "=d"(remainder)
            : "a"(static_cast<uint64_t>(numerator)), "d"(static_cast<uint64_t>(numerator >> 64)), "rm"(divisor));
    return quotient;
#else
    const uint64_t quotient = static_cast<uint64_t>(numerator / divisor);
    remainder = static_cast<uint64_t>(numerator - static_cast<Uint128>(quotient) * divisor);
    return quotient;
#endif
}

/// The IEEE image of significand x 10^exponent with BITS significand bits
/// (the hidden one included) and the exponent bias BIAS; false beyond the
/// reach of the method or the type's normal range.
template <int BITS, int BIAS>
bool RoundToImage(uint64_t significand, int exponent, DecimalToBinary::Ties ties, uint64_t& image)
{
    if (exponent < -DecimalToBinary::MAX_EXPONENT || exponent > DecimalToBinary::MAX_EXPONENT)
    {
        return false;
    }
    if (significand == 0)
    {
        image = 0;
        return true;
    }
    // value = quotient x 2^binary, with `inexact` standing for a non-zero
    // remainder below the quotient's last bit.
    Uint128 quotient;
    int binary;
    bool inexact = false;
    if (exponent >= 0)
    {
        quotient = static_cast<Uint128>(significand) * FIVES[exponent];
        binary = exponent;
    }
    else
    {
        // Enough quotient bits to round on: BITS and two more.
        const uint64_t divisor = FIVES[-exponent];
        int shift = BITS + 2 + WideBitLength(divisor) - WideBitLength(significand);
        shift = shift < 0 ? 0 : shift;
        const Uint128 numerator = static_cast<Uint128>(significand) << shift;
        uint64_t remainder = 0;
        quotient = DivideNarrow(numerator, divisor, remainder);
        inexact = remainder != 0;
        binary = exponent - shift;
    }
    int length = WideBitLength(quotient);
    if (length > BITS)
    {
        const int drop = length - BITS;
        const Uint128 dropped = quotient & ((static_cast<Uint128>(1) << drop) - 1);
        const Uint128 half = static_cast<Uint128>(1) << (drop - 1);
        quotient >>= drop;
        binary += drop;
        const bool tieUp = ties == DecimalToBinary::TIES_AWAY || inexact || (quotient & 1) != 0;
        if (dropped > half || (dropped == half && tieUp))
        {
            ++quotient;
            if ((quotient >> BITS) != 0)
            {
                quotient >>= 1;
                ++binary;
            }
        }
        length = BITS;
    }
    const int top = binary + length - 1;
    if (top > BIAS || top < 1 - BIAS)
    {
        return false;
    }
    const uint64_t normalised = static_cast<uint64_t>(quotient) << (BITS - length);
    image = (static_cast<uint64_t>(top + BIAS) << (BITS - 1)) | (normalised & ((1ULL << (BITS - 1)) - 1));
    return true;
}

} // namespace

bool DecimalToBinary::ToDouble(uint64_t significand, int exponent, Ties ties, double& value)
{
    uint64_t image = 0;
    if (!RoundToImage<53, 1023>(significand, exponent, ties, image))
    {
        return false;
    }
    std::memcpy(&value, &image, sizeof value);
    return true;
}

bool DecimalToBinary::ToFloat(uint64_t significand, int exponent, Ties ties, float& value)
{
    uint64_t image = 0;
    if (!RoundToImage<24, 127>(significand, exponent, ties, image))
    {
        return false;
    }
    const uint32_t narrow = static_cast<uint32_t>(image);
    std::memcpy(&value, &narrow, sizeof value);
    return true;
}

} // namespace Support
} // namespace Kelvra
