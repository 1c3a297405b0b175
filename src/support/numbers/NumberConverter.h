#ifndef KELVRA_SUPPORT_NUMBERCONVERTER_H
#define KELVRA_SUPPORT_NUMBERCONVERTER_H

#include "support/text/kelvra_wstring.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

namespace Kelvra {
namespace Support {

/// "00" to "99": the pair for n sits at 2n and 2n+1.
extern const char s_digitPairs[201];

unsigned char ComputeDecimalDigits(unsigned char value);
unsigned char ComputeDecimalDigits(unsigned short value);
unsigned char ComputeDecimalDigits(unsigned int value);
unsigned char ComputeDecimalDigits(unsigned long long value);

namespace NumberConverterImpl
{

/// Writes the digits of `magnitude` so that the last one is at end[-1];
/// returns the first. The caller guarantees room for 20 digits.
inline char* WriteDigitsBackward(unsigned long long magnitude, char* end)
{
    while (magnitude >= 100)
    {
        unsigned pair = static_cast<unsigned>(magnitude % 100) * 2;
        magnitude /= 100;
        *--end = s_digitPairs[pair + 1];
        *--end = s_digitPairs[pair];
    }
    if (magnitude >= 10)
    {
        unsigned pair = static_cast<unsigned>(magnitude) * 2;
        *--end = s_digitPairs[pair + 1];
        *--end = s_digitPairs[pair];
    }
    else
    {
        *--end = static_cast<char>('0' + magnitude);
    }
    return end;
}

/// The magnitude of any integer in the unsigned 64-bit domain, so that every
/// minimum is formatted without negation overflow.
template <typename T>
inline unsigned long long Magnitude(T value)
{
    if (std::is_signed<T>::value && value < 0)
    {
        return 0ULL - static_cast<unsigned long long>(static_cast<long long>(value));
    }
    return static_cast<unsigned long long>(value);
}

/// Raises "NumToStrConvFailed" (no parameters).
[[noreturn]] void ThrowNumToStr();

/// The four text-to-number failures, each with the whole input as parameter.
enum StrToNumFailure
{
    STR_TO_NUM_INVALID,
    STR_TO_NUM_OVERFLOW,
    STR_TO_NUM_UNDERFLOW,
    STR_TO_NUM_UNSIGNED
};

[[noreturn]] void ThrowStrToNum(StrToNumFailure failure, const char* functionName, const char* text,
                                unsigned long length);

} // namespace NumberConverterImpl

/// Writes the text of the smallest 64-bit value so that it ends just before
/// `end`; `room` is the number of bytes available in front of `end`. Raises
/// "StrToNumConvFailed" with the text as parameter when the room is under 20.
template <typename T>
char* CopyMinimumIntToBuffer(unsigned short room, char* end);

/// The integer buffer formatter: the text right-aligned in `buffer`, a zero
/// byte at length-1, the result pointing at the first character.
template <typename T, typename SignedT, typename UnsignedT, bool IsUnsigned>
char* IntegerToString(T value, unsigned short length, char* buffer)
{
    if (length < 2)
    {
        NumberConverterImpl::ThrowNumToStr();
    }
    char* end = buffer + length - 1;
    if (!IsUnsigned && static_cast<SignedT>(value) == std::numeric_limits<SignedT>::min() &&
        sizeof(T) == sizeof(SignedT))
    {
        *end = '\0';
        return CopyMinimumIntToBuffer<SignedT>(static_cast<unsigned short>(length - 1), end);
    }
    unsigned long long magnitude = NumberConverterImpl::Magnitude(value);
    bool negative = !IsUnsigned && value < 0;
    unsigned needed = ComputeDecimalDigits(magnitude) + (negative ? 1u : 0u);
    if (needed > static_cast<unsigned>(length - 1))
    {
        NumberConverterImpl::ThrowNumToStr();
    }
    *end = '\0';
    char* first = NumberConverterImpl::WriteDigitsBackward(magnitude, end);
    if (negative)
    {
        *--first = '-';
    }
    return first;
}

/// The floating-point formatter behind every float and double form: "NaN",
/// "INFINITY", "-INFINITY", or the fixed/"%.*g" text with a three-digit
/// exponent. Precisions up to 15 write at most 22 characters; 16 and 17 (for
/// round-trip texts) at most 25. Returns the length; the text is terminated.
template <typename T>
unsigned long DoubleToCharArrayHelper(T value, unsigned short precision, char* buffer);

/// Integer parsers with exact range checks: zero-terminated and length forms.
template <typename T, bool ThrowOnError>
T StringToInteger(const char* text, bool strict);
template <typename T, bool ThrowOnError>
T StringToInteger(const char* text, unsigned long length, bool strict);

/// Floating-point parser over exactly `length` bytes (atod, or kelvra_strtod
/// when NumberConverter::s_useStdlibStrtod is on).
template <typename T>
T ConvertStringToFloatingPoint(const char* text, unsigned long length, bool strict);

/// Numbers to decimal text and decimal text to numbers; stateless but for one switch.
class NumberConverter
{
public:
    /// Parse floating-point text with the correctly rounded kelvra_strtod instead of
    /// the fast atod. Off by default; set once at driver start-up (through
    /// ConversionUtilities::SetUseStdlibStrtod) and read without a lock.
    static bool s_useStdlibStrtod;

    // Number to text.
    template <typename T>
    static std::string ConvertToString(T value);
    template <typename T>
    static kelvra_wstring ConvertToWString(T value);
    /// Integers: right-aligned, result points at the first character. float and
    /// double: from the start of the buffer, result is the buffer.
    template <typename T>
    static char* ConvertToString(T value, unsigned short length, char* buffer);

    static std::string ConvertInt8ToString(signed char value) { return ConvertToString(value); }
    static std::string ConvertUInt8ToString(unsigned char value) { return ConvertToString(value); }
    static std::string ConvertInt16ToString(short value) { return ConvertToString(value); }
    static std::string ConvertUInt16ToString(unsigned short value) { return ConvertToString(value); }
    static std::string ConvertInt32ToString(int value) { return ConvertToString(value); }
    static std::string ConvertUInt32ToString(unsigned int value) { return ConvertToString(value); }
    static std::string ConvertInt64ToString(long long value) { return ConvertToString(value); }
    static std::string ConvertUInt64ToString(unsigned long long value) { return ConvertToString(value); }
    static std::string ConvertIntNativeToString(long long value) { return ConvertToString(value); }
    static std::string ConvertUIntNativeToString(unsigned long long value) { return ConvertToString(value); }
    static std::string ConvertDouble32ToString(float value) { return ConvertToString(value); }
    static std::string ConvertDouble64ToString(double value) { return ConvertToString(value); }

    static char* ConvertInt8ToString(signed char value, unsigned short length, char* buffer)
    {
        return ConvertToString(value, length, buffer);
    }
    static char* ConvertUInt8ToString(unsigned char value, unsigned short length, char* buffer)
    {
        return ConvertToString(value, length, buffer);
    }
    static char* ConvertInt16ToString(short value, unsigned short length, char* buffer)
    {
        return ConvertToString(value, length, buffer);
    }
    static char* ConvertUInt16ToString(unsigned short value, unsigned short length, char* buffer)
    {
        return ConvertToString(value, length, buffer);
    }
    static char* ConvertInt32ToString(int value, unsigned short length, char* buffer)
    {
        return ConvertToString(value, length, buffer);
    }
    static char* ConvertUInt32ToString(unsigned int value, unsigned short length, char* buffer)
    {
        return ConvertToString(value, length, buffer);
    }
    static char* ConvertInt64ToString(long long value, unsigned short length, char* buffer)
    {
        return ConvertToString(value, length, buffer);
    }
    static char* ConvertUInt64ToString(unsigned long long value, unsigned short length, char* buffer)
    {
        return ConvertToString(value, length, buffer);
    }
    /// From the start of the buffer (23 bytes); returns the text length.
    static unsigned long ConvertDouble32ToCharArray(float value, char* buffer)
    {
        return DoubleToCharArrayHelper<float>(value, 7, buffer);
    }
    static unsigned long ConvertDouble64ToCharArray(double value, char* buffer)
    {
        return DoubleToCharArrayHelper<double>(value, 15, buffer);
    }

    static kelvra_wstring ConvertInt8ToWString(signed char value) { return ConvertToWString(value); }
    static kelvra_wstring ConvertUInt8ToWString(unsigned char value) { return ConvertToWString(value); }
    static kelvra_wstring ConvertInt16ToWString(short value) { return ConvertToWString(value); }
    static kelvra_wstring ConvertUInt16ToWString(unsigned short value) { return ConvertToWString(value); }
    static kelvra_wstring ConvertInt32ToWString(int value) { return ConvertToWString(value); }
    static kelvra_wstring ConvertUInt32ToWString(unsigned int value) { return ConvertToWString(value); }
    static kelvra_wstring ConvertInt64ToWString(long long value) { return ConvertToWString(value); }
    static kelvra_wstring ConvertUInt64ToWString(unsigned long long value) { return ConvertToWString(value); }
    static kelvra_wstring ConvertIntNativeToWString(long long value) { return ConvertToWString(value); }
    static kelvra_wstring ConvertUIntNativeToWString(unsigned long long value) { return ConvertToWString(value); }
    static kelvra_wstring ConvertDouble32ToWString(float value) { return ConvertToWString(value); }
    static kelvra_wstring ConvertDouble64ToWString(double value) { return ConvertToWString(value); }

    /// Texts that read back as the same value (17 digits for double, 9 for
    /// float), for SQL literals; the 7/15-digit forms above are for display.
    static std::string ConvertDouble64ToRoundTripString(double value);
    static std::string ConvertDouble32ToRoundTripString(float value);

    template <typename T>
    static unsigned char GetNumberOfDigits(T value)
    {
        return ComputeDecimalDigits(NumberConverterImpl::Magnitude(value));
    }

    static bool IsNan(const double& value);
    static bool IsNan(const float& value);

    // Text to number.
    template <typename T>
    static T ConvertStringToType(const char* text, bool strict);
    template <typename T>
    static T ConvertStringToType(const char* text, unsigned long length, bool strict);
    template <typename T>
    static T ConvertStringToType(const std::string& text, bool strict);
    template <typename T>
    static T ConvertWStringToType(const kelvra_wstring& text, bool strict);

    // Named parsers, four forms each: ConvertStringTo<Name>(text, strict),
    // ConvertStringTo<Name>(text, length, strict), ConvertStringTo<Name>(std::string,
    // strict) and ConvertWStringTo<Name>(kelvra_wstring, strict), the wide text read as
    // UTF-8. The std::string and wide forms of Int64 and UInt64 read every byte; the
    // others read up to the first zero byte.
#define KELVRA_NAMED_INTEGER_PARSER(Name, T, EveryByte)                                                    \
    static T ConvertStringTo##Name(const char* text, bool strict)                                          \
    {                                                                                                      \
        return StringToInteger<T, true>(text, strict);                                                     \
    }                                                                                                      \
    static T ConvertStringTo##Name(const char* text, unsigned long length, bool strict)                    \
    {                                                                                                      \
        return StringToInteger<T, true>(text, length, strict);                                             \
    }                                                                                                      \
    static T ConvertStringTo##Name(const std::string& text, bool strict)                                   \
    {                                                                                                      \
        return ReadStdString<T, EveryByte>(text, strict);                                                  \
    }                                                                                                      \
    static T ConvertWStringTo##Name(const kelvra_wstring& text, bool strict)                               \
    {                                                                                                      \
        return ReadStdString<T, EveryByte>(text.GetAsAnsiString(ENC_UTF_8), strict);                       \
    }
    KELVRA_NAMED_INTEGER_PARSER(Int8, signed char, false)
    KELVRA_NAMED_INTEGER_PARSER(UInt8, unsigned char, false)
    KELVRA_NAMED_INTEGER_PARSER(Int16, short, false)
    KELVRA_NAMED_INTEGER_PARSER(UInt16, unsigned short, false)
    KELVRA_NAMED_INTEGER_PARSER(Int32, int, false)
    KELVRA_NAMED_INTEGER_PARSER(UInt32, unsigned int, false)
    KELVRA_NAMED_INTEGER_PARSER(Int64, long long, true)
    KELVRA_NAMED_INTEGER_PARSER(UInt64, unsigned long long, true)
    KELVRA_NAMED_INTEGER_PARSER(IntNative, long long, false)
    KELVRA_NAMED_INTEGER_PARSER(UIntNative, unsigned long long, false)
#undef KELVRA_NAMED_INTEGER_PARSER

    static float ConvertWStringToSingle(const kelvra_wstring& text, bool strict)
    {
        return ConvertWStringToType<float>(text, strict);
    }
    static double ConvertWStringToDouble(const kelvra_wstring& text, bool strict)
    {
        return ConvertWStringToType<double>(text, strict);
    }

    /// Unchecked: the caller guarantees an optional sign and digits that fit;
    /// arithmetic wraps in T and no character is tested.
    template <typename T>
    static T ConvertStringToIntegerTypeUnsafe(const char* text, unsigned long length);
    template <typename T>
    static T ConvertStringToIntegerTypeUnsafe(const std::string& text)
    {
        return ConvertStringToIntegerTypeUnsafe<T>(text.data(), text.size());
    }
    template <typename T>
    static T ConvertWStringToIntegerTypeUnsafe(const kelvra_wstring& text)
    {
        std::string utf8 = text.GetAsAnsiString(ENC_UTF_8);
        return ConvertStringToIntegerTypeUnsafe<T>(utf8.data(), utf8.size());
    }

private:
    template <typename T, bool EveryByte>
    static T ReadStdString(const std::string& text, bool strict)
    {
        return EveryByte ? StringToInteger<T, true>(text.data(), text.size(), strict)
                         : StringToInteger<T, true>(text.c_str(), strict);
    }
};

// ---------------------------------------------------------------------------
// Integer parsing, kept inline: it sits on the fetch path of every cell.

namespace NumberConverterImpl
{

/// One digit step with the exact range check; false once the value would
/// leave T's range.
template <typename T>
inline bool Accumulate(T& value, unsigned digit, bool negative)
{
    const T maximum = std::numeric_limits<T>::max();
    const T minimum = std::numeric_limits<T>::min();
    if (!negative)
    {
        if (value > maximum / 10 || static_cast<T>(value * 10) > static_cast<T>(maximum - digit))
        {
            return false;
        }
        value = static_cast<T>(value * 10 + digit);
    }
    else
    {
        if (value < minimum / 10 || static_cast<T>(value * 10) < static_cast<T>(minimum + digit))
        {
            return false;
        }
        value = static_cast<T>(value * 10 - digit);
    }
    return true;
}

/// True when the eight bytes (little-endian load) are all ASCII digits.
inline bool AreEightDigits(uint64_t chunk)
{
    return ((chunk & 0xF0F0F0F0F0F0F0F0ULL) |
            (((chunk + 0x0606060606060606ULL) & 0xF0F0F0F0F0F0F0F0ULL) >> 4)) == 0x3333333333333333ULL;
}

/// The value of eight ASCII digits loaded little-endian (first digit lowest).
__attribute__((always_inline)) inline uint32_t EightDigitsValue(uint64_t chunk)
{
    chunk -= 0x3030303030303030ULL;
    chunk = (chunk * 10) + (chunk >> 8);
    chunk = (((chunk & 0x000000FF000000FFULL) * 0x000F424000000064ULL) +
             (((chunk >> 16) & 0x000000FF000000FFULL) * 0x0000271000000001ULL)) >>
            32;
    return static_cast<uint32_t>(chunk);
}

/// Up to eight bytes of [p, end) in a little-endian word; bytes past the
/// end read as zero (a non-digit). Never reads outside [begin, end): short
/// tails use overlapping loads instead of a loop per byte.
__attribute__((always_inline)) inline uint64_t LoadUpToEight(const char* begin, const char* p, const char* end)
{
    uint64_t chunk = 0;
    size_t rest = static_cast<size_t>(end - p);
    if (rest >= 8)
    {
        std::memcpy(&chunk, p, 8);
        return chunk;
    }
    if (rest == 0)
    {
        return 0;
    }
    if (end - begin >= 8)
    {
        std::memcpy(&chunk, end - 8, 8);
        return chunk >> (8 * (8 - rest));
    }
    if (rest >= 4)
    {
        uint32_t low;
        uint32_t high;
        std::memcpy(&low, p, 4);
        std::memcpy(&high, end - 4, 4);
        return static_cast<uint64_t>(low) | (static_cast<uint64_t>(high) << (8 * (rest - 4)));
    }
    return static_cast<uint64_t>(static_cast<unsigned char>(p[0])) |
           (static_cast<uint64_t>(static_cast<unsigned char>(p[rest >> 1])) << (8 * (rest >> 1))) |
           (static_cast<uint64_t>(static_cast<unsigned char>(p[rest - 1])) << (8 * (rest - 1)));
}

/// Reads a run of at most 19 digits from [p, end) into `value` (exact in 64
/// bits), eight bytes per step without a branch per digit. Returns false,
/// leaving the caller to take the exact digit-by-digit path, when the run is
/// longer.
__attribute__((always_inline)) inline bool ReadShortDigitRun(const char* begin, const char*& p, const char* end, uint64_t& value)
{
    static const uint64_t kTens[9] = {1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL,
                                      10000000ULL, 100000000ULL};
    uint64_t acc = 0;
    int count = 0;
    for (int step = 0; step < 3; ++step)
    {
        uint64_t chunk = LoadUpToEight(begin, p, end);
        // A zero byte marks each digit; a carry out of a non-digit byte can
        // only disturb the bytes after the first non-digit, which are not used.
        uint64_t marks = ((chunk & 0xF0F0F0F0F0F0F0F0ULL) |
                          (((chunk + 0x0606060606060606ULL) & 0xF0F0F0F0F0F0F0F0ULL) >> 4)) ^
                         0x3333333333333333ULL;
        unsigned k = marks != 0 ? static_cast<unsigned>(__builtin_ctzll(marks)) >> 3 : 8u;
        if (count + static_cast<int>(k) > 19)
        {
            return false;
        }
        uint64_t high = k != 0 ? chunk << (64 - 8 * k) : 0;
        uint64_t low = k != 8 ? 0x3030303030303030ULL >> (8 * k) : 0;
        acc = acc * kTens[k] + EightDigitsValue(high | low);
        count += static_cast<int>(k);
        p += k;
        if (k != 8)
        {
            break;
        }
    }
    value = acc;
    return true;
}

} // namespace NumberConverterImpl

template <typename T, bool ThrowOnError>
T StringToInteger(const char* text, bool strict)
{
    using namespace NumberConverterImpl;
    const char* p = text;
    bool negative = false;
    if (*p == '+')
    {
        ++p;
    }
    else if (*p == '-')
    {
        if (!std::is_signed<T>::value)
        {
            ThrowStrToNum(STR_TO_NUM_UNSIGNED, "StringToInteger", text, std::char_traits<char>::length(text));
        }
        negative = true;
        ++p;
    }
    if (*p == '\0')
    {
        if (strict)
        {
            ThrowStrToNum(STR_TO_NUM_INVALID, "StringToInteger", text, std::char_traits<char>::length(text));
        }
        return 0;
    }
    T value = 0;
    bool overflow = false;
    for (;; ++p)
    {
        unsigned digit = static_cast<unsigned char>(*p - '0');
        if (digit > 9)
        {
            if (*p != '\0' && strict)
            {
                ThrowStrToNum(STR_TO_NUM_INVALID, "StringToInteger", text, std::char_traits<char>::length(text));
            }
            break;
        }
        if (!overflow && !Accumulate(value, digit, negative))
        {
            overflow = true;
        }
    }
    if (overflow)
    {
        ThrowStrToNum(negative ? STR_TO_NUM_UNDERFLOW : STR_TO_NUM_OVERFLOW, "StringToInteger", text,
                      std::char_traits<char>::length(text));
    }
    return value;
}

namespace NumberConverterImpl
{

/// Every rule of the length form, for the texts the inline path leaves.
template <typename T>
__attribute__((noinline)) T StringToIntegerFull(const char* text, unsigned long length, bool strict);

} // namespace NumberConverterImpl

template <typename T, bool ThrowOnError>
inline T StringToInteger(const char* text, unsigned long length, bool strict)
{
    using namespace NumberConverterImpl;
    // The common cell: an optional sign and 1 to 19 digits filling the text.
    // Anything else, errors included, takes the full path.
    if (length != 0)
    {
        const char* end = text + length;
        bool negative = *text == '-';
        const char* p = text + ((negative || *text == '+') ? 1 : 0);
        if (p != end && (std::is_signed<T>::value || !negative))
        {
            uint64_t magnitude;
            const char* q = p;
            if (ReadShortDigitRun(text, q, end, magnitude) && q == end && q != p)
            {
                const uint64_t limit =
                    negative ? 0ULL - static_cast<uint64_t>(static_cast<long long>(std::numeric_limits<T>::min()))
                             : static_cast<uint64_t>(std::numeric_limits<T>::max());
                if (magnitude <= limit)
                {
                    return negative ? static_cast<T>(0ULL - magnitude) : static_cast<T>(magnitude);
                }
            }
        }
    }
    return StringToIntegerFull<T>(text, length, strict);
}

template <typename T>
T NumberConverterImpl::StringToIntegerFull(const char* text, unsigned long length, bool strict)
{
    if (length == 0)
    {
        ThrowStrToNum(STR_TO_NUM_INVALID, "StringToInteger", text, length);
    }
    const char* p = text;
    const char* end = text + length;
    bool negative = false;
    if (*p == '+')
    {
        ++p;
    }
    else if (*p == '-')
    {
        if (!std::is_signed<T>::value)
        {
            if (strict)
            {
                bool bad = length == 1;
                for (const char* q = p + 1; q < end && !bad; ++q)
                {
                    bad = static_cast<unsigned char>(*q - '0') > 9;
                }
                if (bad)
                {
                    ThrowStrToNum(STR_TO_NUM_INVALID, "StringToInteger", text, length);
                }
            }
            ThrowStrToNum(STR_TO_NUM_UNSIGNED, "StringToInteger", text, length);
        }
        negative = true;
        ++p;
    }
    if (p == end)
    {
        if (strict)
        {
            ThrowStrToNum(STR_TO_NUM_INVALID, "StringToInteger", text, length);
        }
        return 0;
    }
    // Common case: at most 19 digits, read exactly in 64 bits and checked
    // against the range once.
    const char* q = p;
    uint64_t magnitude;
    if (ReadShortDigitRun(text, q, end, magnitude))
    {
        if (q < end && strict)
        {
            ThrowStrToNum(STR_TO_NUM_INVALID, "StringToInteger", text, length);
        }
        const uint64_t limit = negative ? 0ULL - static_cast<uint64_t>(static_cast<long long>(std::numeric_limits<T>::min()))
                                        : static_cast<uint64_t>(std::numeric_limits<T>::max());
        if (magnitude > limit)
        {
            ThrowStrToNum(negative ? STR_TO_NUM_UNDERFLOW : STR_TO_NUM_OVERFLOW, "StringToInteger", text, length);
        }
        return negative ? static_cast<T>(0ULL - magnitude) : static_cast<T>(magnitude);
    }
    T value = 0;
    bool overflow = false;
    for (; p < end; ++p)
    {
        unsigned digit = static_cast<unsigned char>(*p - '0');
        if (digit > 9)
        {
            if (strict)
            {
                ThrowStrToNum(STR_TO_NUM_INVALID, "StringToInteger", text, length);
            }
            break;
        }
        if (!overflow && !Accumulate(value, digit, negative))
        {
            overflow = true;
        }
    }
    if (overflow)
    {
        ThrowStrToNum(negative ? STR_TO_NUM_UNDERFLOW : STR_TO_NUM_OVERFLOW, "StringToInteger", text, length);
    }
    return value;
}

template <typename T>
T NumberConverter::ConvertStringToIntegerTypeUnsafe(const char* text, unsigned long length)
{
    typedef typename std::make_unsigned<T>::type U;
    U value = 0; // wraps modulo the width, as documented
    if (length == 0)
    {
        return 0;
    }
    unsigned long i = 0;
    bool negative = text[0] == '-';
    if (negative || text[0] == '+')
    {
        i = 1;
    }
    for (; i < length; ++i)
    {
        U digit = static_cast<U>(text[i] - '0');
        value = negative ? static_cast<U>(value * 10u - digit) : static_cast<U>(value * 10u + digit);
    }
    return static_cast<T>(value);
}

template <typename T>
T NumberConverter::ConvertStringToType(const char* text, bool strict)
{
    if constexpr (std::is_floating_point<T>::value)
    {
        return ConvertStringToFloatingPoint<T>(text, std::char_traits<char>::length(text), strict);
    }
    else
    {
        return StringToInteger<T, true>(text, strict);
    }
}

template <typename T>
T NumberConverter::ConvertStringToType(const char* text, unsigned long length, bool strict)
{
    if constexpr (std::is_floating_point<T>::value)
    {
        return ConvertStringToFloatingPoint<T>(text, length, strict);
    }
    else
    {
        return StringToInteger<T, true>(text, length, strict);
    }
}

template <typename T>
T NumberConverter::ConvertStringToType(const std::string& text, bool strict)
{
    return ConvertStringToType<T>(text.data(), text.size(), strict);
}

template <typename T>
T NumberConverter::ConvertWStringToType(const kelvra_wstring& text, bool strict)
{
    std::string utf8 = text.GetAsAnsiString(ENC_UTF_8);
    return ConvertStringToType<T>(utf8.data(), utf8.size(), strict);
}

// ---------------------------------------------------------------------------
// Number to text.

template <typename T>
std::string NumberConverter::ConvertToString(T value)
{
    char work[32];
    if constexpr (std::is_floating_point<T>::value)
    {
        unsigned long n = DoubleToCharArrayHelper<T>(value, std::is_same<T, float>::value ? 7 : 15, work);
        return std::string(work, n);
    }
    else
    {
        char* end = work + sizeof work;
        char* first = NumberConverterImpl::WriteDigitsBackward(NumberConverterImpl::Magnitude(value), end);
        if (std::is_signed<T>::value && value < 0)
        {
            *--first = '-';
        }
        return std::string(first, end);
    }
}

template <typename T>
kelvra_wstring NumberConverter::ConvertToWString(T value)
{
    std::string text = ConvertToString(value);
    return kelvra_wstring(text.data(), static_cast<int>(text.size()));
}

template <typename T>
char* NumberConverter::ConvertToString(T value, unsigned short length, char* buffer)
{
    if constexpr (std::is_floating_point<T>::value)
    {
        char work[32];
        unsigned long n = DoubleToCharArrayHelper<T>(value, std::is_same<T, float>::value ? 7 : 15, work);
        if (length < n + 1)
        {
            NumberConverterImpl::ThrowNumToStr();
        }
        std::char_traits<char>::copy(buffer, work, n + 1);
        return buffer;
    }
    else
    {
        return IntegerToString<T, long long, unsigned long long, !std::is_signed<T>::value>(value, length, buffer);
    }
}

} // namespace Support
} // namespace Kelvra

#endif
