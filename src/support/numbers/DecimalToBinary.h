#ifndef KELVRA_SUPPORT_NUMBERS_DECIMALTOBINARY_H
#define KELVRA_SUPPORT_NUMBERS_DECIMALTOBINARY_H

#include <cstdint>

namespace Kelvra {
namespace Support {

/// The short road from an exact decimal to a binary floating-point value:
/// significand x 10^exponent with a 64-bit significand and a small exponent,
/// rounded in integer arithmetic, so the answer never depends on the
/// floating-point environment's rounding mode and no mode is read. Most
/// values the service writes (up to 19 digits, a point somewhere among them)
/// take it; callers take their general road for the rest.
class DecimalToBinary
{
public:
    /// How a value exactly halfway between two neighbours is rounded: to the
    /// even one (IEEE, text read as a number), or on the first dropped bit
    /// alone, away from zero (the exact decimal type's rule).
    enum Ties
    {
        TIES_TO_EVEN,
        TIES_AWAY
    };

    /// The largest |exponent| taken: 5^27 still fits 63 bits.
    static const int MAX_EXPONENT = 27;

    /// False (nothing written) for an exponent beyond MAX_EXPONENT, and for a
    /// result beyond the type's finite range; the value is never subnormal.
    /// A zero significand gives +0. Anything but a tie is rounded to nearest.
    static bool ToDouble(uint64_t significand, int exponent, Ties ties, double& value);
    static bool ToFloat(uint64_t significand, int exponent, Ties ties, float& value);
};

} // namespace Support
} // namespace Kelvra

#endif
