// The decimal side of LargeInteger: the constant tables of powers, scaling by powers
// of ten, the digit count, the ODBC numeric structure's value bytes, and text.
#include "support/numbers/LargeInteger.h"
#include "support/numbers/PowersOfTen.h"

#include <cstring>
#include <utility>

namespace Kelvra
{
namespace Support
{

namespace
{

const unsigned int GROUP_BASE = 1000000000U; // 10^9, the largest power of ten in one word

// Both tables share this type, so it has the 165 rows that the powers of five need; the powers of
// ten fill only the first 134.
struct PowerTable
{
    unsigned int words[165][LargeInteger::MAX_WORDS];
    unsigned short counts[165];
};

// Successive powers of `base`, computed when the library is compiled so that the
// tables are constant data, ready before any load-time initialiser runs.
constexpr PowerTable MakePowers(unsigned int base, int entries)
{
    PowerTable table{};
    unsigned int current[LargeInteger::MAX_WORDS] = {1U};
    for (int k = 0; k < entries; ++k)
    {
        // Multiplying before storing makes row k hold base^(k+1): for base 10, row 0 is 10 and row
        // 2 is 1000. Lookups of 10^n therefore use index n - 1.
        unsigned long long carry = 0;
        for (int i = 0; i < LargeInteger::MAX_WORDS; ++i)
        {
            const unsigned long long product = static_cast<unsigned long long>(current[i]) * base + carry;
            current[i] = static_cast<unsigned int>(product);
            carry = product >> 32;
        }
        unsigned short count = LargeInteger::MAX_WORDS;
        while (count > 0 && 0 == current[count - 1])
        {
            --count;
        }
        for (int i = 0; i < LargeInteger::MAX_WORDS; ++i)
        {
            table.words[k][i] = current[i];
        }
        table.counts[k] = count;
    }
    return table;
}

// 10^134 needs 446 bits and 10^135 would need 449, one more than the 448 available. 5^165 needs
// 384 bits, exactly 12 words, which leaves two words for a 64-bit mantissa multiplied by it.
constexpr PowerTable TEN_TABLE = MakePowers(10U, 134);
constexpr PowerTable FIVE_TABLE = MakePowers(5U, 165);

template <size_t... I>
constexpr std::array<LargeInteger, sizeof...(I)> ToArray(const PowerTable& table, std::index_sequence<I...>)
{
    return {{LargeInteger(table.words[I], table.counts[I])...}};
}

// Digits of 2^b - 1: for b >= 1 the same as 2^b (never a power of ten), which is
// floor(b log10 2) + 1; log10 2 to 15 places is exact enough for b <= 448.
constexpr std::array<unsigned char, 449> MakeMaxDigits()
{
    std::array<unsigned char, 449> table{};
    table[0] = 1;
    for (unsigned long long b = 1; b < 449; ++b)
    {
        table[b] = static_cast<unsigned char>(b * 301029995663981ULL / 1000000000000000ULL + 1);
    }
    return table;
}

// The value of exactly `count` (1 to 9) decimal digits; any other count gives 0.
// A character other than '0' to '9' gives a value above 999999999, which the caller
// turns into its invalid-argument error.
unsigned int FastStringToInt(const char* text, int count)
{
    if (count < 1 || count > 9)
    {
        return 0;
    }
    unsigned int value = 0;
    for (int i = 0; i < count; ++i)
    {
        // A character below '0' wraps to a huge unsigned number, so one comparison catches both
        // sides of the digit range.
        const unsigned int digit = static_cast<unsigned int>(static_cast<unsigned char>(text[i])) - '0';
        if (digit > 9)
        {
            return 0xFFFFFFFFU;
        }
        value = value * 10 + digit;
    }
    return value;
}

} // namespace

const std::array<LargeInteger, 134> LargeInteger::s_powersOfTen =
    ToArray(TEN_TABLE, std::make_index_sequence<134>());
const std::array<LargeInteger, 165> LargeInteger::s_powersOfFive =
    ToArray(FIVE_TABLE, std::make_index_sequence<165>());
const std::array<unsigned char, 449> LargeInteger::s_maxDigits = MakeMaxDigits();

// Computes value * factor + addend in place and returns true if the result does not fit; the words
// are overwritten by then. The factor must not be 0, which would leave zero words counted as used.
// On a zero value the addend simply becomes the first word, which is how FromString starts.
bool LargeInteger::MultiplyByWord(unsigned int factor, unsigned int addend)
{
    unsigned long long carry = addend;
    for (unsigned short i = 0; i < m_usedWords; ++i)
    {
        const unsigned long long product = static_cast<unsigned long long>(m_words[i]) * factor + carry;
        m_words[i] = static_cast<unsigned int>(product);
        carry = product >> 32;
    }
    if (0 != carry)
    {
        if (m_usedWords >= MAX_WORDS)
        {
            return true;
        }
        m_words[m_usedWords++] = static_cast<unsigned int>(carry);
    }
    return false;
}

// Works in steps of up to nine digits, because 10^9 is the largest power that fits in one word.
// Only multiplying can return true, and the value is then already changed. Dividing truncates and
// adds up what it cuts off in `remainder`, if given; for an exponent of zero or above `remainder`
// is left untouched.
bool LargeInteger::ScaleByPow10(int exponent, LargeInteger* remainder)
{
    if (nullptr != remainder && exponent < 0)
    {
        remainder->Clear();
    }
    if (0 == exponent || 0 == m_usedWords)
    {
        return false;
    }
    if (exponent > 0)
    {
        int left = exponent;
        while (left > 8)
        {
            if (MultiplyByWord(GROUP_BASE))
            {
                return true;
            }
            left -= 9;
        }
        return left > 0 && MultiplyByWord(static_cast<unsigned int>(POWERS_OF_TEN[left]));
    }

    // Widened before negating, because the lowest int has no positive counterpart. The loop also
    // stops once the value is zero, so a huge exponent costs at most 15 steps.
    long long left = -static_cast<long long>(exponent);
    int step = 0;
    while (left > 0 && 0 != m_usedWords)
    {
        const int digits = left > 9 ? 9 : static_cast<int>(left);
        const unsigned int stepRemainder = ShortDivide(static_cast<unsigned int>(POWERS_OF_TEN[digits]));
        if (nullptr != remainder && 0 != stepRemainder)
        {
            // Each step's remainder counts at the decimal weight of the digits
            // already divided off.
            LargeInteger part(stepRemainder);
            // Dividing 12345678901234567890 by 10^12 takes off 234567890 at weight 0, then 901 at
            // weight 9, which add up to 901234567890.
            const int weight = 9 * step;
            if (weight > 0 && weight <= 134)
            {
                part *= s_powersOfTen[weight - 1];
            }
            *remainder += part;
        }
        left -= digits;
        ++step;
    }
    return false;
}

// Half-up rounding depends only on the highest dropped digit, so the division stops one digit
// short and that digit is split off by itself. With exponent -3, 12500 becomes 125, then 12 with 5
// dropped, then 13; 12499 ends as 12.
bool LargeInteger::ScaleByPow10AndRound(int exponent)
{
    if (exponent >= 0)
    {
        return ScaleByPow10(exponent, nullptr);
    }
    if (0 == m_usedWords)
    {
        return false;
    }
    const long long digits = -static_cast<long long>(exponent);
    if (digits > 1)
    {
        ScaleByPow10(static_cast<int>(-(digits - 1)), nullptr);
    }
    const unsigned int dropped = ShortDivide(10U);
    if (dropped >= 5)
    {
        *this += 1U;
    }
    return false;
}

// The bit length gives the digit count of the largest number of that length, and one comparison
// with 10^(digits - 1) tells whether this value has one fewer. 999 and 1000 both have 10 bits and
// start at 4; 999 is below 1000 and gets 3. Zero counts as one digit.
unsigned short LargeInteger::DigitCount() const
{
    if (0 == m_usedWords)
    {
        return 1;
    }
    const unsigned int bits = 32U * (m_usedWords - 1) + BitLength(m_words[m_usedWords - 1]);
    const unsigned short digits = s_maxDigits[bits];
    // Below 4 bits the table gives 1 digit and the index would be negative. At 448 bits it gives
    // 135, whose index 133 is the last entry.
    if (bits >= 4 && Compare(s_powersOfTen[digits - 2]) < 0)
    {
        return static_cast<unsigned short>(digits - 1);
    }
    return digits;
}

// Writes the words as little-endian bytes: 0x01020304 becomes 04 03 02 01. Above four words only
// `overflow` is set, and the other outputs keep their old contents.
void LargeInteger::GetAsSqlStructArr(unsigned char (&bytes)[16], unsigned char& precision, bool& overflow) const
{
    if (m_usedWords > 4)
    {
        overflow = true;
        return;
    }
    overflow = false;
    std::memset(bytes, 0, sizeof(bytes));
    for (unsigned short i = 0; i < m_usedWords; ++i)
    {
        for (int b = 0; b < 4; ++b)
        {
            bytes[4 * i + b] = static_cast<unsigned char>(m_words[i] >> (8 * b));
        }
    }
    const unsigned short digits = DigitCount();
    precision = static_cast<unsigned char>(digits);
    // Four words can reach 39 digits, as 2^128 is about 3.4 x 10^38. The bytes and the precision
    // are filled in even then.
    if (digits > 38)
    {
        overflow = true;
    }
}

// Returns the length without the terminator. The buffer needs the larger of digit count and scale,
// plus 2 for the point and the terminator. Zero is written as 0 whatever the scale.
size_t LargeInteger::ToString(char* out, int scale) const
{
    if (0 == m_usedWords)
    {
        out[0] = '0';
        out[1] = '\0';
        return 1;
    }

    // Base 10^9 groups, least significant first (at most 15 for 135 digits).
    unsigned int groups[16];
    int groupCount = 0;
    LargeInteger rest(*this);
    while (0 != rest.m_usedWords)
    {
        groups[groupCount++] = rest.ShortDivide(GROUP_BASE);
    }

    char digits[16 * 9 + 1];
    size_t length = 0;
    for (int g = groupCount - 1; g >= 0; --g)
    {
        char group[9];
        unsigned int value = groups[g];
        for (int i = 8; i >= 0; --i)
        {
            group[i] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
        // Only the top group loses its leading zeros; in lower groups they belong to the number,
        // so groups 1 and 5 give 1000000005.
        int first = 0;
        if (g == groupCount - 1)
        {
            while (first < 8 && '0' == group[first])
            {
                ++first;
            }
        }
        std::memcpy(digits + length, group + first, static_cast<size_t>(9 - first));
        length += static_cast<size_t>(9 - first);
    }

    size_t written = 0;
    if (scale <= 0)
    {
        std::memcpy(out, digits, length);
        written = length;
    }
    else if (length > static_cast<size_t>(scale))
    {
        const size_t integerDigits = length - static_cast<size_t>(scale);
        std::memcpy(out, digits, integerDigits);
        out[integerDigits] = '.';
        std::memcpy(out + integerDigits + 1, digits + integerDigits, static_cast<size_t>(scale));
        written = length + 1;
    }
    else
    {
        // No zero goes before the point: 45 with scale 4 gives .0045, and with scale 2 it gives
        // .45.
        out[0] = '.';
        const size_t zeros = static_cast<size_t>(scale) - length;
        std::memset(out + 1, '0', zeros);
        std::memcpy(out + 1 + zeros, digits, length);
        written = 1 + zeros + length;
    }
    out[written] = '\0';
    return written;
}

// Accepts digits only, with no sign, point or blank. The character and length checks come before
// Clear, so input they reject leaves the old value in place; an overflow found while multiplying
// does not.
void LargeInteger::FromString(const char* text, int length)
{
    // A negative length is a caller's fault like a zero one, not the value zero.
    if (length <= 0 || nullptr == text)
    {
        ThrowInvalidArgument("FromString", "FromString", __LINE__);
    }
    for (int i = 0; i < length; ++i)
    {
        if (text[i] < '0' || text[i] > '9')
        {
            ThrowInvalidArgument("FromString", "FromString", __LINE__);
        }
    }
    int start = 0;
    while (start < length - 1 && '0' == text[start])
    {
        ++start;
    }
    const int count = length - start;
    if (count > 135)
    {
        // At least 10^135, above 2^448 - 1.
        ThrowArithmeticError("RadixTwoConversion");
    }

    Clear();
    int position = start;
    // The first group takes the odd digits so that the others have nine: 20 digits are read as 2,
    // 9 and 9.
    int groupLength = count % 9;
    if (0 == groupLength)
    {
        groupLength = 9;
    }
    while (position < length)
    {
        const unsigned int group = FastStringToInt(text + position, groupLength);
        if (group > 999999999U)
        {
            ThrowInvalidArgument("FromString", "FromString", __LINE__);
        }
        // value = value * 10^groupLength + group, in one pass.
        if (MultiplyByWord(static_cast<unsigned int>(POWERS_OF_TEN[groupLength]), group))
        {
            // Reached by 135-digit numbers above 2^448 - 1, about 7.27 x 10^134, which the length
            // check lets through.
            ThrowArithmeticError("RadixTwoConversion");
        }
        position += groupLength;
        groupLength = 9;
    }
}

} // namespace Support
} // namespace Kelvra
