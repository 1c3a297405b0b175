#ifndef KELVRA_SUPPORT_NUMBERS_LARGEINTEGER_H
#define KELVRA_SUPPORT_NUMBERS_LARGEINTEGER_H

#include <array>
#include <cstddef>
#include <string>

namespace Kelvra
{
namespace Support
{

/// The unsigned magnitude of an exact decimal: a fixed-size, heap-free integer of up
/// to 448 bits held as fourteen 32-bit words, least significant first. The sign and
/// the decimal exponent belong to the owning value.
///
/// Invariants kept by every operation: words at index m_usedWords and above are zero,
/// the word at m_usedWords - 1 is non-zero, and zero has m_usedWords == 0.
class LargeInteger
{
public:
    /// The number of 32-bit words of a value (448 bits, 135 decimal digits).
    static const unsigned short MAX_WORDS = 14;

    /// Entry k holds 10^(k+1) (10^1 .. 10^134).
    static const std::array<LargeInteger, 134> s_powersOfTen;

    /// Entry k holds 5^(k+1) (5^1 .. 5^165).
    static const std::array<LargeInteger, 165> s_powersOfFive;

    /// Entry b holds the number of decimal digits of 2^b - 1 (1 for b = 0).
    static const std::array<unsigned char, 449> s_maxDigits;

    // Construction and assignment ---------------------------------------------------

    constexpr LargeInteger() : m_words{}, m_usedWords(0) {}

    /// Takes words 0..count-1 from the arguments. A count above MAX_WORDS sets no word
    /// and is kept as passed so that Validate() reports it.
    constexpr LargeInteger(unsigned short count, unsigned int w0, unsigned int w1, unsigned int w2,
                           unsigned int w3, unsigned int w4, unsigned int w5, unsigned int w6,
                           unsigned int w7, unsigned int w8, unsigned int w9, unsigned int w10,
                           unsigned int w11, unsigned int w12, unsigned int w13)
        : m_words{}, m_usedWords(count)
    {
        if (count <= MAX_WORDS)
        {
            const unsigned int all[MAX_WORDS] = {w0, w1, w2, w3, w4, w5, w6, w7, w8, w9, w10, w11, w12, w13};
            for (unsigned short i = 0; i < count; ++i)
            {
                m_words[i] = all[i];
            }
            NormaliseFrom(count);
        }
    }

    /// Copies all fourteen words; the count is the index of the highest non-zero
    /// word plus one.
    explicit LargeInteger(const unsigned int* words);

    /// Copies `count` words (at most MAX_WORDS). A count above MAX_WORDS is kept as
    /// passed so that Validate() reports it; otherwise the count is normalised.
    constexpr LargeInteger(const unsigned int* words, unsigned short count)
        : m_words{}, m_usedWords(count)
    {
        if (count <= MAX_WORDS)
        {
            for (unsigned short i = 0; i < count; ++i)
            {
                m_words[i] = words[i];
            }
            NormaliseFrom(count);
        }
        else
        {
            for (unsigned short i = 0; i < MAX_WORDS; ++i)
            {
                m_words[i] = words[i];
            }
        }
    }

    explicit LargeInteger(const std::string& text);
    LargeInteger(const char* text, int length);

    LargeInteger(const unsigned char& value);
    LargeInteger(const unsigned short& value);
    LargeInteger(const unsigned int& value);
    LargeInteger(const unsigned long long& value);

    LargeInteger(const LargeInteger& other) = default;
    LargeInteger& operator=(const LargeInteger& other) = default;
    LargeInteger& Copy(const LargeInteger& other);

    LargeInteger& operator=(const unsigned int& value);
    LargeInteger& operator=(const unsigned long long& value);
    /// The magnitude of the value.
    LargeInteger& operator=(const int& value);
    /// The magnitude of the value.
    LargeInteger& operator=(const long long& value);

    void Clear();

    // Arithmetic ------------------------------------------------------------------------

    LargeInteger& operator+=(const LargeInteger& other);
    LargeInteger& operator+=(const unsigned int& other);
    LargeInteger& operator+=(const unsigned long long& other);
    LargeInteger operator+(const LargeInteger& other) const;
    LargeInteger operator+(const unsigned int& other) const;
    LargeInteger operator+(const unsigned long long& other) const;

    /// The subtrahend must not exceed the minuend (invalid-argument error otherwise).
    LargeInteger& operator-=(const LargeInteger& other);
    LargeInteger& operator-=(const unsigned int& other);
    LargeInteger& operator-=(const unsigned long long& other);
    LargeInteger operator-(const LargeInteger& other) const;
    LargeInteger operator-(const unsigned int& other) const;
    LargeInteger operator-(const unsigned long long& other) const;

    LargeInteger& operator*=(const LargeInteger& other);
    LargeInteger& operator*=(const unsigned int& other);
    LargeInteger& operator*=(const unsigned long long& other);
    LargeInteger operator*(const LargeInteger& other) const;
    LargeInteger operator*(const unsigned int& other) const;
    LargeInteger operator*(const unsigned long long& other) const;

    /// Quotient truncated toward zero; a zero divisor is an invalid-argument error.
    LargeInteger& operator/=(const LargeInteger& other);
    LargeInteger& operator/=(const unsigned int& other);
    LargeInteger& operator/=(const unsigned long long& other);
    LargeInteger operator/(const LargeInteger& other) const;
    LargeInteger operator/(const unsigned int& other) const;
    LargeInteger operator/(const unsigned long long& other) const;

    LargeInteger& operator%=(const LargeInteger& other);
    LargeInteger& operator%=(const unsigned int& other);
    LargeInteger& operator%=(const unsigned long long& other);
    LargeInteger operator%(const LargeInteger& other) const;
    LargeInteger operator%(const unsigned int& other) const;
    LargeInteger operator%(const unsigned long long& other) const;

    // Comparison ------------------------------------------------------------------------

    /// -1, 0 or 1 as this value is less than, equal to or greater than `other`.
    int Compare(const LargeInteger& other) const;

    bool operator<(const LargeInteger& other) const { return Compare(other) < 0; }
    bool operator>(const LargeInteger& other) const { return Compare(other) > 0; }
    bool operator<=(const LargeInteger& other) const { return Compare(other) <= 0; }
    bool operator>=(const LargeInteger& other) const { return Compare(other) >= 0; }
    bool operator==(const LargeInteger& other) const { return Compare(other) == 0; }
    bool operator!=(const LargeInteger& other) const { return Compare(other) != 0; }

    bool operator<(const unsigned int& other) const { return CompareUInt64(other) < 0; }
    bool operator>(const unsigned int& other) const { return CompareUInt64(other) > 0; }
    bool operator<=(const unsigned int& other) const { return CompareUInt64(other) <= 0; }
    bool operator>=(const unsigned int& other) const { return CompareUInt64(other) >= 0; }
    bool operator==(const unsigned int& other) const { return CompareUInt64(other) == 0; }
    bool operator!=(const unsigned int& other) const { return CompareUInt64(other) != 0; }

    bool operator<(const unsigned long long& other) const { return CompareUInt64(other) < 0; }
    bool operator>(const unsigned long long& other) const { return CompareUInt64(other) > 0; }
    bool operator<=(const unsigned long long& other) const { return CompareUInt64(other) <= 0; }
    bool operator>=(const unsigned long long& other) const { return CompareUInt64(other) >= 0; }
    bool operator==(const unsigned long long& other) const { return CompareUInt64(other) == 0; }
    bool operator!=(const unsigned long long& other) const { return CompareUInt64(other) != 0; }

    // A negative operand is less than every value.
    bool operator<(const int& other) const { return CompareInt64(other) < 0; }
    bool operator>(const int& other) const { return CompareInt64(other) > 0; }
    bool operator<=(const int& other) const { return CompareInt64(other) <= 0; }
    bool operator>=(const int& other) const { return CompareInt64(other) >= 0; }
    bool operator==(const int& other) const { return CompareInt64(other) == 0; }
    bool operator!=(const int& other) const { return CompareInt64(other) != 0; }

    bool operator<(const long long& other) const { return CompareInt64(other) < 0; }
    bool operator>(const long long& other) const { return CompareInt64(other) > 0; }
    bool operator<=(const long long& other) const { return CompareInt64(other) <= 0; }
    bool operator>=(const long long& other) const { return CompareInt64(other) >= 0; }
    bool operator==(const long long& other) const { return CompareInt64(other) == 0; }
    bool operator!=(const long long& other) const { return CompareInt64(other) != 0; }

    // Extraction: the flag is always written; see the class notes for the values
    // returned on overflow.

    unsigned char GetUInt8(bool& overflow) const;
    unsigned short GetUInt16(bool& overflow) const;
    unsigned int GetUInt32(bool& overflow) const;
    unsigned long long GetUInt64(bool& overflow) const;
    signed char GetInt8(bool negative, bool& overflow) const;
    short GetInt16(bool negative, bool& overflow) const;
    int GetInt32(bool negative, bool& overflow) const;
    /// On overflow with at most two words in use, the low 64 bits (negated when asked).
    long long GetInt64(bool negative, bool& overflow) const;

    // Export and checking ---------------------------------------------------------------

    /// `length` enters as the size of `out` in bytes and leaves as the bytes copied;
    /// returns true when bytes were left out.
    bool CopyTo(unsigned int* out, unsigned long long& length) const;

    /// Raises "InvalidNumeric" when the word count is above MAX_WORDS.
    void Validate() const;

    unsigned short GetUsedWords() const { return m_usedWords; }
    unsigned int GetWord(unsigned short index) const { return index < MAX_WORDS ? m_words[index] : 0; }
    const unsigned int* GetWords() const { return m_words; }
    bool IsZero() const { return 0 == m_usedWords; }

    // Decimal scaling, digit count and text ---------------------------------------------

    /// Multiplies by 10^exponent (exponent > 0) or divides by 10^-exponent truncating
    /// (exponent < 0); with a negative exponent `remainder` (when given) receives the
    /// exact remainder. Returns true only when a multiplication overflowed, in which
    /// case the value is partly multiplied and must be discarded.
    bool ScaleByPow10(int exponent, LargeInteger* remainder = nullptr);

    /// As ScaleByPow10 for exponent >= 0; for a negative exponent divides and rounds
    /// half up on the first dropped digit, returning false.
    bool ScaleByPow10AndRound(int exponent);

    /// The number of decimal digits; 1 for zero.
    unsigned short DigitCount() const;

    /// The 16-byte little-endian value field of the ODBC numeric structure and the
    /// digit count. Above four words the outputs stay unchanged and `overflow` is set;
    /// above 38 digits they are written and `overflow` is set.
    void GetAsSqlStructArr(unsigned char (&bytes)[16], unsigned char& precision, bool& overflow) const;

    /// Decimal text with a '.' before the last `scale` digits (scale > 0), trailing
    /// fraction zeros kept, no '0' before a leading point; NUL-terminated. The buffer
    /// holds at least max(digits, scale) + 2 bytes. Returns the characters before the NUL.
    size_t ToString(char* out, int scale) const;

    /// Parses decimal digits only (leading zeros allowed). Raises the invalid-argument
    /// error for an empty or negative length or a non-digit, and the arithmetic error
    /// for a value of 2^448 or more.
    void FromString(const char* text, int length);

    // Binary floating-point support -----------------------------------------------------

    /// The 24-bit significand of value x 10^exponent rounded on the first dropped bit,
    /// and its binary exponent (-127 for zero and subnormal results).
    unsigned int GetTop24Bits(int exponent, short& binaryExponent) const;

    /// The 53-bit significand of value x 10^exponent rounded on the first dropped bit,
    /// and its binary exponent (-1023 for zero and subnormal results).
    unsigned long long GetTop53Bits(int exponent, short& binaryExponent) const;

    /// Rewrites value x 10^exponent as an integer times a power of 2^32: afterwards
    /// value x 10^exponent ~ value' x 2^(32 (wordExponent - count(value') + 2)).
    static void AdjustLargeIntegerToScale(LargeInteger& value, int exponent, short& wordExponent);

    /// Sets this object to N and returns E with mantissa x 2^pow2 ~ N x 10^E (exact
    /// while no more than 19 digits need to be kept between steps).
    short SetValueScaleByPow2(unsigned long long mantissa, short pow2);

private:
    /// The common start of GetTop24Bits and GetTop53Bits: false, with binaryExponent
    /// set to zeroExponent (zero, underflow) or 32767 (overflow), when no significand
    /// is to be read; otherwise value x 2^(32 wordExponent) stands for this x 10^exponent.
    bool ScaleForSignificand(int exponent, short zeroExponent, LargeInteger& value, short& wordExponent,
                             short& binaryExponent) const;

    constexpr void NormaliseFrom(unsigned short count)
    {
        while (count > 0 && 0 == m_words[count - 1])
        {
            --count;
        }
        m_usedWords = count;
    }

    void Normalise() { NormaliseFrom(MAX_WORDS); }
    void SetUInt64(unsigned long long value);

    int CompareUInt64(unsigned long long value) const;
    int CompareInt64(long long value) const;

    void AddWords(const unsigned int* words, unsigned short count, const char* operation);
    void SubtractWords(const unsigned int* words, unsigned short count);
    void Multiply(const LargeInteger& other);
    void Divide(const LargeInteger& divisor, bool keepRemainder, const char* operation, int line);
    unsigned int DivideByWord(unsigned int divisor);
    /// this = this x factor + addend; true when the result outgrows the words (the value
    /// is then lost).
    bool MultiplyByWord(unsigned int factor, unsigned int addend = 0);
    unsigned int ShortDivide(unsigned int divisor);
    void ShiftWordsUp(unsigned short words);
    void RoundTo19Digits(int& decimalExponent);

    /// The significant bits of a word (0 for 0).
    static constexpr unsigned short BitLength(unsigned int word)
    {
        return 0 == word ? 0 : static_cast<unsigned short>(32 - __builtin_clz(word));
    }

    static void KnuthsDivision(const unsigned int* u, unsigned short m, const unsigned int* v,
                               unsigned short n, unsigned int* quotient, unsigned int* remainder);

    [[noreturn]] static void ThrowArithmeticError(const char* operation);
    [[noreturn]] static void ThrowInvalidArgument(const char* function, const char* operation, int line);

    unsigned int m_words[MAX_WORDS];
    unsigned short m_usedWords;
};

} // namespace Support
} // namespace Kelvra

#endif
