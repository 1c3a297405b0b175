// The binary floating-point side of LargeInteger: rounded 24- and 53-bit significands
// of value x 10^exponent, and the exact decimal expansion of mantissa x 2^power.
#include "support/numbers/LargeInteger.h"

namespace Kelvra
{
namespace Support
{

namespace
{

short ClampToShort(int value)
{
    return static_cast<short>(value > 32767 ? 32767 : (value < -32768 ? -32768 : value));
}

// Decimal orders beyond which a value (at most 135 digits) is certainly above the
// double range or below half its smallest subnormal: the result is then known
// without scaling, and absurd exponents cannot make the scaling loops run long.
const int OVERFLOW_ORDER = 330;
const int UNDERFLOW_ORDER = -400;

/// Rounds a significand of `bits` bits half-up at `roundBit`, carrying a
/// rounding overflow into the exponent `x`. At or below `minExponent` the value
/// is shifted into the subnormal range, rounded the same way, and `x` becomes
/// `minExponent`; a shift past `maxShift` leaves zero.
unsigned long long RoundSignificand(unsigned long long result, unsigned long long roundBit, int bits,
                                    int minExponent, int maxShift, int& x)
{
    if (x > minExponent)
    {
        result += roundBit;
        if (result == (1ULL << bits))
        {
            result >>= 1;
            ++x;
        }
        return result;
    }
    const int shift = minExponent + 1 - x;
    x = minExponent;
    if (shift > maxShift)
    {
        return 0;
    }
    result >>= (shift - 1);
    return result / 2 + (result & 1ULL);
}

} // namespace

void LargeInteger::ShiftWordsUp(unsigned short words)
{
    if (0 == words || 0 == m_usedWords)
    {
        return;
    }
    for (int i = m_usedWords - 1; i >= 0; --i)
    {
        if (i + words < MAX_WORDS)
        {
            m_words[i + words] = m_words[i];
        }
    }
    for (unsigned short i = 0; i < words && i < MAX_WORDS; ++i)
    {
        m_words[i] = 0;
    }
    const int count = m_usedWords + words;
    NormaliseFrom(static_cast<unsigned short>(count > MAX_WORDS ? MAX_WORDS : count));
}

void LargeInteger::RoundTo19Digits(int& decimalExponent)
{
    const int digits = DigitCount();
    ScaleByPow10AndRound(19 - digits);
    decimalExponent += digits - 19;
}

void LargeInteger::AdjustLargeIntegerToScale(LargeInteger& value, int exponent, short& wordExponent)
{
    wordExponent = 0;
    if (value.IsZero())
    {
        return;
    }
    int digits = value.DigitCount();
    if (digits >= 20)
    {
        value.ScaleByPow10(-(digits - 19), nullptr);
        exponent += digits - 19;
        digits = 19;
    }
    if (0 == exponent)
    {
        wordExponent = static_cast<short>(value.m_usedWords - 2);
        return;
    }

    int accumulated = 0;
    if (exponent > 0)
    {
        while (exponent + digits > 134)
        {
            value.ScaleByPow10(134 - digits, nullptr);
            accumulated += value.m_usedWords - 2;
            // Keep only the top two words; the dropped ones count in the word exponent.
            const unsigned int low = value.m_words[value.m_usedWords - 2];
            const unsigned int high = value.m_words[value.m_usedWords - 1];
            value.Clear();
            value.m_words[0] = low;
            value.m_words[1] = high;
            value.m_usedWords = 2;
            exponent -= 134 - digits;
            digits = value.DigitCount();
        }
        value.ScaleByPow10(exponent, nullptr);
        wordExponent = ClampToShort(value.m_usedWords - 2 + accumulated);
        return;
    }

    // Negative exponent: lift the (at most two-word) value to the top words so that
    // the division keeps enough bits.
    value.ShiftWordsUp(12);
    int liftedDigits = value.DigitCount();
    while (exponent + liftedDigits < 19)
    {
        value.ScaleByPow10(-(liftedDigits - 19), nullptr);
        accumulated += value.m_usedWords - 14;
        value.ShiftWordsUp(12);
        exponent += liftedDigits - 19;
        liftedDigits = value.DigitCount();
    }
    value.ScaleByPow10(exponent, nullptr);
    wordExponent = ClampToShort(value.m_usedWords - 14 + accumulated);
}

bool LargeInteger::ScaleForSignificand(int exponent, short zeroExponent, LargeInteger& value, short& wordExponent,
                                       short& binaryExponent) const
{
    if (0 == m_usedWords)
    {
        binaryExponent = zeroExponent;
        return false;
    }
    const long long order = static_cast<long long>(exponent) + DigitCount();
    if (order > OVERFLOW_ORDER || order < UNDERFLOW_ORDER)
    {
        binaryExponent = order > OVERFLOW_ORDER ? 32767 : zeroExponent;
        return false;
    }
    value = *this;
    if (0 != exponent)
    {
        AdjustLargeIntegerToScale(value, exponent, wordExponent);
    }
    else
    {
        wordExponent = static_cast<short>(m_usedWords - 2);
    }
    return true;
}

unsigned long long LargeInteger::GetTop53Bits(int exponent, short& binaryExponent) const
{
    LargeInteger value;
    short wordExponent = 0;
    if (!ScaleForSignificand(exponent, -1023, value, wordExponent, binaryExponent))
    {
        return 0;
    }
    const unsigned short count = value.m_usedWords;
    const unsigned long long top = value.m_words[count - 1];
    const int topBits = BitLength(value.m_words[count - 1]);
    const unsigned long long next = count >= 2 ? value.m_words[count - 2] : 0;
    const unsigned long long third = count >= 3 ? value.m_words[count - 3] : 0;
    int x = 32 * wordExponent + topBits + 31;

    unsigned long long result = 0;
    unsigned long long roundBit = 0;
    if (topBits > 21)
    {
        result = (top << (53 - topBits)) | (next >> (topBits - 21));
        roundBit = count >= 2 ? (next >> (topBits - 22)) & 1ULL : 0;
    }
    else
    {
        result = (top << (53 - topBits)) | (next << (21 - topBits));
        if (topBits < 21)
        {
            result |= third >> (topBits + 11);
        }
        roundBit = count >= 3 ? (third >> (topBits + 10)) & 1ULL : 0;
    }

    result = RoundSignificand(result, roundBit, 53, -1023, 63, x);
    binaryExponent = ClampToShort(x);
    return result;
}

unsigned int LargeInteger::GetTop24Bits(int exponent, short& binaryExponent) const
{
    LargeInteger value;
    short wordExponent = 0;
    if (!ScaleForSignificand(exponent, -127, value, wordExponent, binaryExponent))
    {
        return 0;
    }
    const unsigned short count = value.m_usedWords;
    const unsigned int top = value.m_words[count - 1];
    const int topBits = BitLength(top);
    const unsigned int next = count >= 2 ? value.m_words[count - 2] : 0;
    int x = 32 * wordExponent + topBits + 31;

    unsigned long long result = 0;
    unsigned long long roundBit = 0;
    if (topBits > 24)
    {
        result = top >> (topBits - 24);
        roundBit = (top >> (topBits - 25)) & 1U;
    }
    else
    {
        result = static_cast<unsigned long long>(top) << (24 - topBits);
        if (topBits < 24)
        {
            result |= next >> (topBits + 8);
        }
        roundBit = count >= 2 ? (next >> (topBits + 7)) & 1U : 0;
    }

    result = RoundSignificand(result, roundBit, 24, -127, 31, x);
    binaryExponent = ClampToShort(x);
    return static_cast<unsigned int>(result);
}

short LargeInteger::SetValueScaleByPow2(unsigned long long mantissa, short pow2)
{
    if (0 == mantissa)
    {
        Clear();
        return 0;
    }
    SetUInt64(mantissa);
    if (0 == pow2)
    {
        return 0;
    }

    int decimalExponent = 0;
    if (pow2 < 0)
    {
        // m x 2^-k = m x 5^k x 10^-k; past the largest tabled power of five the
        // product is rounded back to 19 digits between steps.
        int k = -pow2;
        while (k > 165)
        {
            *this *= s_powersOfFive[164];
            const int digits = DigitCount();
            ScaleByPow10AndRound(19 - digits);
            decimalExponent += digits - 184;
            k -= 165;
        }
        *this *= s_powersOfFive[k - 1];
        return static_cast<short>(decimalExponent - k);
    }

    int wordShift = pow2 / 32;
    const int bitShift = pow2 % 32;
    while (wordShift >= 12)
    {
        ShiftWordsUp(12);
        RoundTo19Digits(decimalExponent);
        wordShift -= 12;
    }
    ShiftWordsUp(static_cast<unsigned short>(wordShift));
    if (MAX_WORDS == m_usedWords)
    {
        RoundTo19Digits(decimalExponent);
    }
    if (0 != bitShift)
    {
        unsigned int carry = 0;
        for (unsigned short i = 0; i < m_usedWords; ++i)
        {
            const unsigned int word = m_words[i];
            m_words[i] = (word << bitShift) | carry;
            carry = word >> (32 - bitShift);
        }
        if (0 != carry && m_usedWords < MAX_WORDS)
        {
            m_words[m_usedWords++] = carry;
        }
    }
    return static_cast<short>(decimalExponent);
}

} // namespace Support
} // namespace Kelvra
