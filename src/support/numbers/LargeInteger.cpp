/*
 * Does exact unsigned arithmetic, comparison, narrowing and export on fourteen 32-bit words and a
 * count of the words in use. Arithmetic operators bring narrower operands into word form, and the
 * non-assigning ones work on a copy, so the real work lies in AddWords, SubtractWords, Multiply
 * and Divide. Divide settles the trivial cases itself and hands the others to ShortDivide or
 * KnuthsDivision. Code that changes the words must leave the count exact and the words above it
 * zero, because comparison and extraction judge size by the count. Results beyond 448 bits raise
 * the arithmetic error; a negative difference or a zero divisor raises the invalid-argument error.
 */
#include "support/numbers/LargeInteger.h"

#include "support/exceptions/InvalidArgumentException.h"
#include "support/exceptions/SupportException.h"
#include "support/numbers/NumberConverter.h"
#include "support/platform/Impl.h"
#include "tools/kelvra_trace.h"

#include <cstring>
#include <string>
#include <vector>

namespace Kelvra
{
namespace Support
{

namespace
{

// One more than the largest 32-bit digit. KnuthsDivision tests its digit estimate and partial
// remainder against it, so it must be a 64-bit constant.
const unsigned long long WORD_BASE = 0x100000000ULL;

// The source name that the invalid-argument parameters report.
const char* const SOURCE_FILE = "TypedDataWrapper/LargeInteger";

} // namespace

// Construction and assignment ---------------------------------------------------------

LargeInteger::LargeInteger(const unsigned int* words) : m_words{}, m_usedWords(0)
{
    // Reads the full size of m_words, so the caller's array must hold all fourteen words even when
    // the value is small.
    std::memcpy(m_words, words, sizeof(m_words));
    Normalise();
}

// FromString raises its errors from inside the constructor, so bad text leaves no object behind.
LargeInteger::LargeInteger(const std::string& text) : m_words{}, m_usedWords(0)
{
    FromString(text.data(), static_cast<int>(text.size()));
}

LargeInteger::LargeInteger(const char* text, int length) : m_words{}, m_usedWords(0)
{
    FromString(text, length);
}

// An unsigned char counts as a small number, not as a digit character: the byte 0x37 gives 55.
LargeInteger::LargeInteger(const unsigned char& value) : m_words{}, m_usedWords(0)
{
    SetUInt64(value);
}

LargeInteger::LargeInteger(const unsigned short& value) : m_words{}, m_usedWords(0)
{
    SetUInt64(value);
}

LargeInteger::LargeInteger(const unsigned int& value) : m_words{}, m_usedWords(0)
{
    SetUInt64(value);
}

LargeInteger::LargeInteger(const unsigned long long& value) : m_words{}, m_usedWords(0)
{
    SetUInt64(value);
}

LargeInteger& LargeInteger::Copy(const LargeInteger& other)
{
    *this = other;
    return *this;
}

LargeInteger& LargeInteger::operator=(const unsigned int& value)
{
    SetUInt64(value);
    return *this;
}

LargeInteger& LargeInteger::operator=(const unsigned long long& value)
{
    SetUInt64(value);
    return *this;
}

LargeInteger& LargeInteger::operator=(const int& value)
{
    // Through unsigned arithmetic, so that the most negative value gives 2^31.
    const unsigned int magnitude =
        value < 0 ? 0U - static_cast<unsigned int>(value) : static_cast<unsigned int>(value);
    SetUInt64(magnitude);
    return *this;
}

LargeInteger& LargeInteger::operator=(const long long& value)
{
    // Negation in unsigned arithmetic is defined for the most negative value too: -2^63 gives
    // 2^63, which a signed negation could not hold.
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    SetUInt64(magnitude);
    return *this;
}

// Wipes the words as well as the count, since AddWords and GetUInt64 may read words above the
// count and rely on finding zeros there.
void LargeInteger::Clear()
{
    std::memset(m_words, 0, sizeof(m_words));
    m_usedWords = 0;
}

void LargeInteger::SetUInt64(unsigned long long value)
{
    Clear();
    m_words[0] = static_cast<unsigned int>(value);
    m_words[1] = static_cast<unsigned int>(value >> 32);
    // The count follows the highest non-zero word, not the number of non-zero words: 2^32 is
    // stored as {0, 1} and has count 2.
    m_usedWords = 0 != m_words[1] ? 2 : (0 != m_words[0] ? 1 : 0);
}

// Addition and subtraction ------------------------------------------------------------

void LargeInteger::AddWords(const unsigned int* words, unsigned short count, const char* operation)
{
    // Low zero words of the operand change nothing and cannot start a carry, so the sum begins at
    // the first non-zero word. Adding 2^64, for example, skips words 0 and 1.
    unsigned short start = 0;
    while (start < count && 0 == words[start])
    {
        ++start;
    }
    // Reached for a count of 0 as well as for words that are all zero; the value stays as it is.
    if (start == count)
    {
        return;
    }
    // The sum runs over the longer operand. Words of this value between its count and `top` are
    // zero by the invariant and need no special case.
    const unsigned short top = count > m_usedWords ? count : m_usedWords;
    unsigned long long carry = 0;
    unsigned short i = start;
    for (; i < top; ++i)
    {
        // The largest sum is 2 x (2^32 - 1) + 1 = 2^33 - 1, so the carry is 0 or 1. Adding 1 to
        // 0xFFFFFFFF gives 2^32: word 0 becomes 0 and the carry of 1 ends up as a new word 1.
        const unsigned long long sum =
            static_cast<unsigned long long>(m_words[i]) + (i < count ? words[i] : 0U) + carry;
        m_words[i] = static_cast<unsigned int>(sum);
        carry = sum >> 32;
        if (0 == carry && i >= count)
        {
            // The operand is used up and nothing carries: the words above stay.
            break;
        }
    }
    if (0 != carry)
    {
        // The words have already been overwritten at this point and hold the sum less 2^448, so a
        // caller that catches the error must not go on using the value.
        if (top >= MAX_WORDS)
        {
            ThrowArithmeticError(operation);
        }
        m_words[top] = static_cast<unsigned int>(carry);
        m_usedWords = static_cast<unsigned short>(top + 1);
    }
    else if (top > m_usedWords)
    {
        // Without a final carry the count grows only when the operand was the longer one; its top
        // word is then the new top word.
        m_usedWords = top;
    }
}

// The operand must not exceed this value, which operator-= checks beforehand; a borrow left over
// after the top word would be lost. For 2^32 - 1, word 0 becomes 0 - 1 = 0xFFFFFFFF with a borrow,
// word 1 becomes 1 - 1 = 0, and the count drops from 2 to 1.
void LargeInteger::SubtractWords(const unsigned int* words, unsigned short count)
{
    // Algorithm S: borrow from the least significant word upward.
    long long borrow = 0;
    for (unsigned short i = 0; i < m_usedWords; ++i)
    {
        // With the operand used up and no borrow pending, the words above keep their values.
        if (i >= count && 0 == borrow)
        {
            break;
        }
        const long long difference =
            static_cast<long long>(m_words[i]) - (i < count ? words[i] : 0U) - borrow;
        // The cast keeps the difference modulo 2^32, which is the right digit once the borrow is
        // passed on to the next word.
        m_words[i] = static_cast<unsigned int>(difference);
        borrow = difference < 0 ? 1 : 0;
    }
    // Cancellation may clear several top words at once, so the count is searched downward from the
    // old one.
    NormaliseFrom(m_usedWords);
}

LargeInteger& LargeInteger::operator+=(const LargeInteger& other)
{
    AddWords(other.m_words, other.m_usedWords, "Add");
    return *this;
}

LargeInteger& LargeInteger::operator+=(const unsigned int& other)
{
    // The operand's address serves as a one-word array, which avoids building a temporary
    // LargeInteger.
    AddWords(&other, 1, "Add");
    return *this;
}

LargeInteger& LargeInteger::operator+=(const unsigned long long& other)
{
    const LargeInteger operand(other);
    return *this += operand;
}

LargeInteger LargeInteger::operator+(const LargeInteger& other) const
{
    // The sum is formed in a copy, so this value also survives an overflow error. The other
    // non-assigning operators follow the same pattern.
    LargeInteger result(*this);
    return result += other;
}

LargeInteger LargeInteger::operator+(const unsigned int& other) const
{
    LargeInteger result(*this);
    return result += other;
}

LargeInteger LargeInteger::operator+(const unsigned long long& other) const
{
    LargeInteger result(*this);
    return result += other;
}

LargeInteger& LargeInteger::operator-=(const LargeInteger& other)
{
    // The test comes before any word is changed, so a refused subtraction leaves the value intact.
    if (Compare(other) < 0)
    {
        ThrowInvalidArgument("operator-=", "Subtract", __LINE__);
    }
    SubtractWords(other.m_words, other.m_usedWords);
    return *this;
}

LargeInteger& LargeInteger::operator-=(const unsigned int& other)
{
    const LargeInteger operand(other);
    return *this -= operand;
}

LargeInteger& LargeInteger::operator-=(const unsigned long long& other)
{
    const LargeInteger operand(other);
    return *this -= operand;
}

LargeInteger LargeInteger::operator-(const LargeInteger& other) const
{
    LargeInteger result(*this);
    return result -= other;
}

LargeInteger LargeInteger::operator-(const unsigned int& other) const
{
    LargeInteger result(*this);
    return result -= other;
}

LargeInteger LargeInteger::operator-(const unsigned long long& other) const
{
    LargeInteger result(*this);
    return result -= other;
}

// Multiplication ----------------------------------------------------------------------

void LargeInteger::Multiply(const LargeInteger& other)
{
    if (0 == m_usedWords || 0 == other.m_usedWords)
    {
        Clear();
        return;
    }
    // Multiplying by one leaves the value alone, and the mirrored case below copies the other
    // factor; neither can overflow.
    if (1 == other.m_usedWords && 1 == other.m_words[0])
    {
        return;
    }
    if (1 == m_usedWords && 1 == m_words[0])
    {
        *this = other;
        return;
    }

    // Schoolbook, row by row; each row is added into the accumulator, which replaces
    // this value only at the end so that multiplying a value by itself works.
    LargeInteger accumulator;
    for (unsigned short j = 0; j < m_usedWords; ++j)
    {
        if (0 == m_words[j])
        {
            continue;
        }
        // Each row starts from zeros, so the positions below j stay zero and place the partial
        // product at the right power of 2^32.
        LargeInteger row;
        unsigned long long carry = 0;
        for (unsigned short k = 0; k < other.m_usedWords; ++k)
        {
            // The largest result, (2^32 - 1)^2 + (2^32 - 1) = (2^32 - 1) x 2^32, still fits 64
            // bits, so adding the carry cannot wrap.
            const unsigned long long product =
                static_cast<unsigned long long>(m_words[j]) * other.m_words[k] + carry;
            const unsigned int index = j + k;
            // Word 14 and above do not exist, so only a zero may fall there. For 2^224 x 2^224
            // both factors have a 1 in word 7, the product lands on index 14 and the error is
            // raised. This value has not been changed by then.
            if (index >= MAX_WORDS)
            {
                if (0 != product)
                {
                    ThrowArithmeticError("Multiply");
                }
                carry = 0;
                continue;
            }
            row.m_words[index] = static_cast<unsigned int>(product);
            carry = product >> 32;
        }
        // The last carry belongs one place above the row's highest product and must fit the array
        // as well.
        const unsigned int carryIndex = j + other.m_usedWords;
        if (0 != carry)
        {
            if (carryIndex >= MAX_WORDS)
            {
                ThrowArithmeticError("Multiply");
            }
            row.m_words[carryIndex] = static_cast<unsigned int>(carry);
        }
        row.Normalise();
        // The count set by Normalise is the operand length here. If the rows fit one by one but
        // their sum does not, the error names "Add" as the operation.
        accumulator.AddWords(row.m_words, row.m_usedWords, "Add");
    }
    *this = accumulator;
}

LargeInteger& LargeInteger::operator*=(const LargeInteger& other)
{
    Multiply(other);
    return *this;
}

LargeInteger& LargeInteger::operator*=(const unsigned int& other)
{
    const LargeInteger operand(other);
    Multiply(operand);
    return *this;
}

LargeInteger& LargeInteger::operator*=(const unsigned long long& other)
{
    const LargeInteger operand(other);
    Multiply(operand);
    return *this;
}

LargeInteger LargeInteger::operator*(const LargeInteger& other) const
{
    LargeInteger result(*this);
    return result *= other;
}

LargeInteger LargeInteger::operator*(const unsigned int& other) const
{
    LargeInteger result(*this);
    return result *= other;
}

LargeInteger LargeInteger::operator*(const unsigned long long& other) const
{
    LargeInteger result(*this);
    return result *= other;
}

// Division ----------------------------------------------------------------------------

unsigned int LargeInteger::ShortDivide(unsigned int divisor)
{
    // Long division from the top word down, with the quotient written over the dividend. The
    // divisor must not be zero. As the remainder stays below the divisor, each quotient digit fits
    // 32 bits. For 2^32 / 10, word 1 gives 0 remainder 1, then word 0 gives 2^32 / 10 = 429496729
    // remainder 6.
    unsigned long long remainder = 0;
    for (int i = m_usedWords - 1; i >= 0; --i)
    {
        const unsigned long long current = (remainder << 32) | m_words[i];
        m_words[i] = static_cast<unsigned int>(current / divisor);
        remainder = current % divisor;
    }
    NormaliseFrom(m_usedWords);
    return static_cast<unsigned int>(remainder);
}

void LargeInteger::KnuthsDivision(const unsigned int* u, unsigned short m, const unsigned int* v,
                                  unsigned short n, unsigned int* quotient, unsigned int* remainder)
{
    // Algorithm D with 32-bit digits: `u` has m words, `v` has n >= 2 words with a
    // non-zero top word, m >= n.
    if (m < n || n < 1 || 0 == v[n - 1])
    {
        return;
    }
    // Shifting both operands left until the divisor's top bit is set leaves the quotient unchanged
    // and keeps the digit estimates close. A top word of 1 gives a shift of 31. The count of
    // leading zeros is undefined for 0, which the guard above excludes.
    const int s = __builtin_clz(v[n - 1]);
    unsigned int vn[MAX_WORDS] = {};
    // One word longer than the dividend, because the shift can push bits out of its top word.
    unsigned int un[MAX_WORDS + 1] = {};
    for (int i = n - 1; i > 0; --i)
    {
        // A zero shift is treated apart, since the neighbouring word then contributes no bits.
        vn[i] = (v[i] << s) | (0 == s ? 0 : static_cast<unsigned int>(static_cast<unsigned long long>(v[i - 1]) >> (32 - s)));
    }
    vn[0] = v[0] << s;
    un[m] = 0 == s ? 0 : static_cast<unsigned int>(static_cast<unsigned long long>(u[m - 1]) >> (32 - s));
    for (int i = m - 1; i > 0; --i)
    {
        un[i] = (u[i] << s) | (0 == s ? 0 : static_cast<unsigned int>(static_cast<unsigned long long>(u[i - 1]) >> (32 - s)));
    }
    un[0] = u[0] << s;

    for (int j = m - n; j >= 0; --j)
    {
        // Estimates a quotient digit from the top two words of the current remainder and the
        // divisor's top word.
        const unsigned long long top = (static_cast<unsigned long long>(un[j + n]) << 32) | un[j + n - 1];
        unsigned long long qhat = top / vn[n - 1];
        unsigned long long rhat = top % vn[n - 1];
        // The second divisor digit corrects the estimate downward, leaving it at most one too
        // large. Testing the base first also keeps the product within 64 bits.
        while (qhat >= WORD_BASE ||
               qhat * vn[n - 2] > ((rhat << 32) | un[j + n - 2]))
        {
            --qhat;
            rhat += vn[n - 1];
            // Once rhat needs more than 32 bits the test can no longer succeed, and shifting it by
            // 32 would lose its top bits.
            if (rhat >= WORD_BASE)
            {
                break;
            }
        }

        // Multiply and subtract.
        long long borrow = 0;
        unsigned long long carry = 0;
        for (int i = 0; i < n; ++i)
        {
            const unsigned long long product = qhat * vn[i] + carry;
            carry = product >> 32;
            // The difference is no lower than -2^32, so a borrow of 0 or 1 describes it fully; the
            // cast keeps the low 32 bits.
            const long long difference =
                static_cast<long long>(un[i + j]) - static_cast<long long>(product & 0xFFFFFFFFULL) - borrow;
            un[i + j] = static_cast<unsigned int>(difference);
            borrow = difference < 0 ? 1 : 0;
        }
        const long long last = static_cast<long long>(un[j + n]) - static_cast<long long>(carry) - borrow;
        un[j + n] = static_cast<unsigned int>(last);

        // A negative top word means that qhat times the divisor exceeded the current remainder.
        if (last < 0)
        {
            // The estimate was one too large: add the divisor back.
            --qhat;
            unsigned long long addCarry = 0;
            for (int i = 0; i < n; ++i)
            {
                const unsigned long long sum = static_cast<unsigned long long>(un[i + j]) + vn[i] + addCarry;
                un[i + j] = static_cast<unsigned int>(sum);
                addCarry = sum >> 32;
            }
            // A carry out of this word is dropped on purpose: it cancels the borrow that made the
            // word negative.
            un[j + n] = static_cast<unsigned int>(un[j + n] + addCarry);
        }
        quotient[j] = static_cast<unsigned int>(qhat);
    }

    // What is left in un is the remainder, still shifted by s, so it is moved back down. A caller
    // that wants only the quotient passes null.
    if (nullptr != remainder)
    {
        for (int i = 0; i < n - 1; ++i)
        {
            remainder[i] = (un[i] >> s) | (0 == s ? 0 : static_cast<unsigned int>(static_cast<unsigned long long>(un[i + 1]) << (32 - s)));
        }
        remainder[n - 1] = un[n - 1] >> s;
    }
}

// Replaces this value with the quotient or, when keepRemainder is set, with the remainder. The
// function name, operation and line serve only the zero-divisor error, which is raised before
// anything changes.
void LargeInteger::Divide(const LargeInteger& divisor, bool keepRemainder, const char* operation, int line)
{
    if (0 == divisor.m_usedWords)
    {
        ThrowInvalidArgument(keepRemainder ? "operator%=" : "operator/=", operation, line);
    }
    // Comparing first settles the smaller and equal cases, including a value divided by itself,
    // and ensures that KnuthsDivision gets a dividend at least as long as the divisor.
    const int order = Compare(divisor);
    if (order < 0)
    {
        // Quotient 0, remainder the dividend.
        if (!keepRemainder)
        {
            Clear();
        }
        return;
    }
    if (0 == order)
    {
        if (keepRemainder)
        {
            Clear();
        }
        else
        {
            SetUInt64(1);
        }
        return;
    }
    // KnuthsDivision reads the divisor's second-highest word, so a one-word divisor has to go to
    // ShortDivide, which already leaves the quotient in place.
    if (1 == divisor.m_usedWords)
    {
        const unsigned int remainder = ShortDivide(divisor.m_words[0]);
        if (keepRemainder)
        {
            SetUInt64(remainder);
        }
        return;
    }

    // Both arrays start as zeros because KnuthsDivision fills only the low words, while all
    // fourteen are copied back below.
    unsigned int quotient[MAX_WORDS] = {};
    unsigned int remainder[MAX_WORDS] = {};
    KnuthsDivision(m_words, m_usedWords, divisor.m_words, divisor.m_usedWords, quotient,
                   keepRemainder ? remainder : nullptr);
    std::memcpy(m_words, keepRemainder ? remainder : quotient, sizeof(m_words));
    Normalise();
}

LargeInteger& LargeInteger::operator/=(const LargeInteger& other)
{
    // The line is taken here rather than in Divide, so that a zero-divisor error points to the
    // operator that was called.
    Divide(other, false, "Divide", __LINE__);
    return *this;
}

LargeInteger& LargeInteger::operator/=(const unsigned int& other)
{
    const LargeInteger operand(other);
    Divide(operand, false, "Divide", __LINE__);
    return *this;
}

LargeInteger& LargeInteger::operator/=(const unsigned long long& other)
{
    const LargeInteger operand(other);
    Divide(operand, false, "Divide", __LINE__);
    return *this;
}

LargeInteger LargeInteger::operator/(const LargeInteger& other) const
{
    LargeInteger result(*this);
    return result /= other;
}

LargeInteger LargeInteger::operator/(const unsigned int& other) const
{
    LargeInteger result(*this);
    return result /= other;
}

LargeInteger LargeInteger::operator/(const unsigned long long& other) const
{
    LargeInteger result(*this);
    return result /= other;
}

LargeInteger& LargeInteger::operator%=(const LargeInteger& other)
{
    Divide(other, true, "Modulus", __LINE__);
    return *this;
}

LargeInteger& LargeInteger::operator%=(const unsigned int& other)
{
    const LargeInteger operand(other);
    Divide(operand, true, "Modulus", __LINE__);
    return *this;
}

LargeInteger& LargeInteger::operator%=(const unsigned long long& other)
{
    const LargeInteger operand(other);
    Divide(operand, true, "Modulus", __LINE__);
    return *this;
}

LargeInteger LargeInteger::operator%(const LargeInteger& other) const
{
    LargeInteger result(*this);
    return result %= other;
}

LargeInteger LargeInteger::operator%(const unsigned int& other) const
{
    LargeInteger result(*this);
    return result %= other;
}

LargeInteger LargeInteger::operator%(const unsigned long long& other) const
{
    LargeInteger result(*this);
    return result %= other;
}

// Comparison --------------------------------------------------------------------------

int LargeInteger::Compare(const LargeInteger& other) const
{
    // A longer value is larger only because top words in use are non-zero; a stale count would
    // give a wrong order here. With equal counts the highest differing word decides.
    if (m_usedWords != other.m_usedWords)
    {
        return m_usedWords < other.m_usedWords ? -1 : 1;
    }
    for (int i = m_usedWords - 1; i >= 0; --i)
    {
        if (m_words[i] != other.m_words[i])
        {
            return m_words[i] < other.m_words[i] ? -1 : 1;
        }
    }
    return 0;
}

int LargeInteger::CompareUInt64(unsigned long long value) const
{
    // Three or more words in use mean at least 2^64, more than any operand. Otherwise the low two
    // words are the whole value, with word 1 zero if unused.
    if (m_usedWords > 2)
    {
        return 1;
    }
    const unsigned long long low = (static_cast<unsigned long long>(m_words[1]) << 32) | m_words[0];
    return low < value ? -1 : (low > value ? 1 : 0);
}

int LargeInteger::CompareInt64(long long value) const
{
    // Magnitudes are never negative, so even zero is greater than a negative operand. Converting
    // the operand to unsigned first would turn -1 into 2^64 - 1.
    if (value < 0)
    {
        return 1;
    }
    return CompareUInt64(static_cast<unsigned long long>(value));
}

// Extraction --------------------------------------------------------------------------

unsigned char LargeInteger::GetUInt8(bool& overflow) const
{
    // The unsigned getters return the low bits even on overflow: 256 gives 0 with the flag set, so
    // the result means nothing until the flag is checked.
    overflow = m_usedWords > 1 || m_words[0] > 0xFFU;
    return static_cast<unsigned char>(m_words[0]);
}

unsigned short LargeInteger::GetUInt16(bool& overflow) const
{
    overflow = m_usedWords > 1 || m_words[0] > 0xFFFFU;
    return static_cast<unsigned short>(m_words[0]);
}

unsigned int LargeInteger::GetUInt32(bool& overflow) const
{
    overflow = m_usedWords > 1;
    return m_words[0];
}

unsigned long long LargeInteger::GetUInt64(bool& overflow) const
{
    overflow = m_usedWords > 2;
    return (static_cast<unsigned long long>(m_words[1]) << 32) | m_words[0];
}

signed char LargeInteger::GetInt8(bool negative, bool& overflow) const
{
    // The negative range reaches one further: a magnitude of 128 gives -128 when negative, but
    // overflows and returns 0 when positive. The 16-bit and 32-bit getters follow the same rule.
    const unsigned int limit = negative ? 128U : 127U;
    overflow = m_usedWords > 1 || m_words[0] > limit;
    if (overflow)
    {
        return 0;
    }
    return static_cast<signed char>(negative ? -static_cast<int>(m_words[0]) : static_cast<int>(m_words[0]));
}

short LargeInteger::GetInt16(bool negative, bool& overflow) const
{
    const unsigned int limit = negative ? 32768U : 32767U;
    overflow = m_usedWords > 1 || m_words[0] > limit;
    if (overflow)
    {
        return 0;
    }
    return static_cast<short>(negative ? -static_cast<int>(m_words[0]) : static_cast<int>(m_words[0]));
}

int LargeInteger::GetInt32(bool negative, bool& overflow) const
{
    const unsigned int limit = negative ? 2147483648U : 2147483647U;
    overflow = m_usedWords > 1 || m_words[0] > limit;
    if (overflow)
    {
        return 0;
    }
    // The negation stays unsigned because 2^31 has no positive int; 0 - 2^31 wraps to the bit
    // pattern of -2^31.
    return static_cast<int>(negative ? 0U - m_words[0] : m_words[0]);
}

long long LargeInteger::GetInt64(bool negative, bool& overflow) const
{
    if (m_usedWords > 2)
    {
        overflow = true;
        return 0;
    }
    const unsigned long long magnitude = (static_cast<unsigned long long>(m_words[1]) << 32) | m_words[0];
    const unsigned long long limit = negative ? 0x8000000000000000ULL : 0x7FFFFFFFFFFFFFFFULL;
    // The value is returned even when it is out of range: a positive 2^63 sets the flag and comes
    // back with the bits of -2^63.
    overflow = magnitude > limit;
    return static_cast<long long>(negative ? 0ULL - magnitude : magnitude);
}

// Export and checking -----------------------------------------------------------------

bool LargeInteger::CopyTo(unsigned int* out, unsigned long long& length) const
{
    // Only words in use count as available, so zero copies nothing and sets `length` to 0. Bytes
    // of `out` past the copied ones are not cleared. For 2^32, 8 bytes are available: a length of
    // 6 copies 6 and returns true, a length of 20 copies 8 and returns false.
    const unsigned long long available = 4ULL * m_usedWords;
    const unsigned long long copied = length < available ? length : available;
    std::memcpy(out, m_words, static_cast<size_t>(copied));
    length = copied;
    return copied < available;
}

void LargeInteger::Validate() const
{
    // The constructors that take a count may leave one above the limit, and the word loops run up
    // to that count, so this check belongs before any arithmetic on such a value.
    if (m_usedWords > MAX_WORDS)
    {
        throw SupportException(SupportError(KL_ERR_INVALID_NUMERIC));
    }
}

// Error raising -----------------------------------------------------------------------

void LargeInteger::ThrowArithmeticError(const char* operation)
{
    // The trace entry is written before the throw and only in trace mode; the exception is the
    // same either way.
    if (kelvra_trace_mode)
    {
        Impl::Trace(1, operation, SOURCE_FILE, __LINE__,
                    "Throwing: SupportException(KL_ERR_TDW_NUMERIC_ARITHMETIC, msgParams)");
    }
    std::vector<kelvra_wstring> msgParams;
    msgParams.push_back(kelvra_wstring(operation));
    throw SupportException(SupportError(KL_ERR_TDW_NUMERIC_ARITHMETIC), msgParams);
}

// `function` appears only in the trace, while `operation` goes into the error itself, followed by
// the source name and the line as text.
void LargeInteger::ThrowInvalidArgument(const char* function, const char* operation, int line)
{
    if (kelvra_trace_mode)
    {
        Impl::Trace(1, function, SOURCE_FILE, line,
                    "Throwing: InvalidArgumentException(KL_ERR_INVALID_ARG_PARAM, msgParams)");
    }
    std::vector<kelvra_wstring> msgParams;
    msgParams.push_back(kelvra_wstring(operation));
    msgParams.push_back(kelvra_wstring(SOURCE_FILE));
    msgParams.push_back(NumberConverter::ConvertInt32ToWString(line));
    throw InvalidArgumentException(SupportError(KL_ERR_INVALID_ARG_PARAM), msgParams);
}

} // namespace Support
} // namespace Kelvra
