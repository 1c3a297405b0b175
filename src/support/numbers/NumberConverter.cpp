/*
 * Turns floating-point numbers into text and text back into numbers, and counts the decimal digits
 * of unsigned integers. On the way out, NaN and the infinities become fixed words, while other
 * values go through one of two writers and then a clean-up of exponent and point. On the way in,
 * special words and the empty text are handled first, and a static switch then selects which of
 * two parsers reads the rest. Strict parsing reports failures through a shared helper that can
 * trace before it throws.
 */
#include "support/numbers/NumberConverter.h"

#include "support/exceptions/KelvraThrow.h"
#include "support/exceptions/NumberConversionInvalidDataException.h"
#include "support/exceptions/NumberConversionOutOfRangeException.h"
#include "support/numbers/kelvra_strtod.h"
#include "support/numbers/modp_numtoa.h"
#include "support/platform/Impl.h"
#include "support/text/StringUtilities.h"
#include "support/types/TypeNameConstants.h"
#include "tools/atod.h"
#include "tools/kelvra_trace.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace Kelvra {
namespace Support {

// Shared by all conversions and read without a lock at each parse, so set it before other threads
// convert text.
bool NumberConverter::s_useStdlibStrtod = false;

// The two digits of v start at index 2 * v: 47 is at 94 and 95.
const char s_digitPairs[201] =
    "00010203040506070809"
    "10111213141516171819"
    "20212223242526272829"
    "30313233343536373839"
    "40414243444546474849"
    "50515253545556575859"
    "60616263646566676869"
    "70717273747576777879"
    "80818283848586878889"
    "90919293949596979899";

unsigned char ComputeDecimalDigits(unsigned char value)
{
    return value < 10 ? 1 : (value < 100 ? 2 : 3);
}

unsigned char ComputeDecimalDigits(unsigned short value)
{
    if (value < 100)
    {
        return value < 10 ? 1 : 2;
    }
    return value < 1000 ? 3 : (value < 10000 ? 4 : 5);
}

unsigned char ComputeDecimalDigits(unsigned int value)
{
    return ComputeDecimalDigits(static_cast<unsigned long long>(value));
}

// Zero counts as one digit. The nested ranges settle a value in at most six comparisons; the
// largest, 18446744073709551615, has 20 digits.
unsigned char ComputeDecimalDigits(unsigned long long value)
{
    if (value <= 99999ULL)
    {
        if (value < 100ULL)
        {
            return value < 10ULL ? 1 : 2;
        }
        return value < 1000ULL ? 3 : (value < 10000ULL ? 4 : 5);
    }
    if (value < 10000000000ULL)
    {
        if (value < 10000000ULL)
        {
            return value < 1000000ULL ? 6 : 7;
        }
        return value < 100000000ULL ? 8 : (value < 1000000000ULL ? 9 : 10);
    }
    if (value < 1000000000000000ULL)
    {
        if (value < 1000000000000ULL)
        {
            return value < 100000000000ULL ? 11 : 12;
        }
        return value < 10000000000000ULL ? 13 : (value < 100000000000000ULL ? 14 : 15);
    }
    if (value < 100000000000000000ULL)
    {
        return value < 10000000000000000ULL ? 16 : 17;
    }
    return value < 1000000000000000000ULL ? 18 : (value < 10000000000000000000ULL ? 19 : 20);
}

namespace NumberConverterImpl
{

void ThrowNumToStr()
{
    throw NumberConversionInvalidDataException(L"NumToStrConvFailed");
}

// Does not return. The failure kind selects both the exception type and its message, and the input
// text goes along as the parameter.
void ThrowStrToNum(StrToNumFailure failure, const char* functionName, const char* text, unsigned long length)
{
    // The whole input is the parameter, also what lies past the stop.
    int count = length > static_cast<unsigned long>(std::numeric_limits<int>::max())
                    ? std::numeric_limits<int>::max()
                    : static_cast<int>(length);
    std::vector<kelvra_wstring> msgParams{kelvra_wstring(text, count)};
    const char* construction = nullptr;
    switch (failure)
    {
    case STR_TO_NUM_INVALID:
        construction = "NumberConversionInvalidDataException((L\"StrToNumConvFailed\"), msgParams)";
        break;
    case STR_TO_NUM_OVERFLOW:
        construction = "NumberConversionOutOfRangeException((L\"StrToNumConvFailedOverflow\"), msgParams)";
        break;
    case STR_TO_NUM_UNDERFLOW:
        construction = "NumberConversionOutOfRangeException((L\"StrToNumConvFailedUnderflow\"), msgParams)";
        break;
    case STR_TO_NUM_UNSIGNED:
        construction = "NumberConversionOutOfRangeException((L\"StrToNumConvFailedUnsigned\"), msgParams)";
        break;
    }
    if (kelvra_trace_mode != 0)
    {
        Impl::Trace(1, functionName, "PlatformAbstraction/NumberConverter", __LINE__, "Throwing: %s", construction);
    }
    switch (failure)
    {
    case STR_TO_NUM_INVALID:
        throw NumberConversionInvalidDataException(L"StrToNumConvFailed", msgParams);
    case STR_TO_NUM_OVERFLOW:
        throw NumberConversionOutOfRangeException(L"StrToNumConvFailedOverflow", msgParams);
    case STR_TO_NUM_UNDERFLOW:
        throw NumberConversionOutOfRangeException(L"StrToNumConvFailedUnderflow", msgParams);
    case STR_TO_NUM_UNSIGNED:
    // Sharing the last case makes every path end in a throw.
    default:
        throw NumberConversionOutOfRangeException(L"StrToNumConvFailedUnsigned", msgParams);
    }
}

} // namespace NumberConverterImpl

// The magnitude 9223372036854775808 is one above the largest long long, so this value cannot be
// negated and is copied as text. Its 20 characters end just before `end`, without a terminator,
// and the result points at the minus sign.
template <>
char* CopyMinimumIntToBuffer<long long>(unsigned short room, char* end)
{
    static const char kMinimum[] = "-9223372036854775808";
    if (room < 20)
    {
        std::vector<kelvra_wstring> msgParams{kelvra_wstring(kMinimum)};
        if (kelvra_trace_mode != 0)
        {
            Impl::Trace(1, "CopyMinimumIntToBuffer", "PlatformAbstraction/NumberConverter", __LINE__,
                        "Throwing: %s", "NumberConversionInvalidDataException((L\"StrToNumConvFailed\"), msgParams)");
        }
        throw NumberConversionInvalidDataException(L"StrToNumConvFailed", msgParams);
    }
    std::memcpy(end - 20, kMinimum, 20);
    return end - 20;
}

namespace
{

// Copies a special text with its terminator; returns its length.
unsigned long CopySpecial(const std::string& text, char* buffer)
{
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return text.size();
}

// Exponents get at least three digits (1e+20 becomes 1e+020), and the text
// never ends in a point nor has one right before the exponent.
unsigned long FinishExponent(char* buffer, int n)
{
    // Relies on a terminator at buffer[n] and one spare character. For 1e+20, n is 5 and buffer[1]
    // is the e: the 20 and the terminator move right by one and a 0 fills the gap. In 1e+100 the e
    // is one place further from the end, so nothing changes.
    if (n >= 5 && buffer[n - 4] == 'e')
    {
        std::memmove(buffer + n - 1, buffer + n - 2, 3);
        buffer[n - 2] = '0';
        ++n;
    }
    if (n > 0 && buffer[n - 1] == '.')
    {
        buffer[--n] = '\0';
    }
    else if (n >= 6 && buffer[n - 5] == 'e' && buffer[n - 6] == '.')
    {
        // The padding has already run, so the exponent part is five characters wide. 1.e+020
        // becomes 1e+020; the six bytes moved include the terminator.
        std::memmove(buffer + n - 6, buffer + n - 5, 6);
        --n;
    }
    return static_cast<unsigned long>(n);
}

} // namespace

// Precision picks the writer: up to 15 the fixed-point one, above that modp_ctoa, capped at 17
// digits, which are enough to bring any double back. The buffer needs room for the 26 characters
// granted there plus the digit that FinishExponent may add.
template <typename T>
unsigned long DoubleToCharArrayHelper(T value, unsigned short precision, char* buffer)
{
    // Tested first because ordered comparisons with NaN are false, so it would slip past both
    // infinity tests into a writer.
    if (NumberConverter::IsNan(value))
    {
        return CopySpecial(NAN_STR, buffer);
    }
    if (value >= std::numeric_limits<T>::infinity())
    {
        return CopySpecial(POS_INF_STR, buffer);
    }
    if (value <= -std::numeric_limits<T>::infinity())
    {
        return CopySpecial(NEG_INF_STR, buffer);
    }
    int n;
    if (precision <= 15)
    {
        n = modp_dtoa3(static_cast<double>(value), buffer, precision);
    }
    else
    {
        // Round-trip texts need 16 or 17 significant digits, beyond the
        // fixed-point writer.
        n = modp_ctoa(static_cast<double>(value), buffer, 26, precision > 17 ? 17 : precision, 1);
    }
    return FinishExponent(buffer, n);
}

// The template body is defined here, so these instantiations are what other translation units link
// against.
template unsigned long DoubleToCharArrayHelper<float>(float, unsigned short, char*);
template unsigned long DoubleToCharArrayHelper<double>(double, unsigned short, char*);

// Non-strict parsing keeps the leading number and ignores what follows; strict parsing throws when
// the parser stops early.
template <typename T>
T ConvertStringToFloatingPoint(const char* text, unsigned long length, bool strict)
{
    using namespace NumberConverterImpl;
    if (length >= 3 && length <= 9)
    {
        // Looks past a minus, which is in bounds because length is at least 3. Testing one letter
        // spares ordinary numbers the word comparisons; a text that matches no word goes on to the
        // parser.
        char first = text[0] == '-' ? text[1] : text[0];
        if (first == 'i' || first == 'I' || first == 'n' || first == 'N')
        {
            // The words are ASCII: compared by ASCII's case rules in every locale.
            if (DoesStringBeginWithCI(POS_INF_STR, text, length))
            {
                return std::numeric_limits<T>::infinity();
            }
            if (IsEqualCI(NAN_STR, text, length))
            {
                return std::numeric_limits<T>::quiet_NaN();
            }
            // Four characters mean the minus and three letters, as many as the unsigned form must
            // have.
            if (length >= 4 && DoesStringBeginWithCI(NEG_INF_STR, text, length))
            {
                return -std::numeric_limits<T>::infinity();
            }
        }
    }
    // An empty text is not a number; without this check both parsers would
    // report it as a clean 0.
    if (length == 0)
    {
        if (strict)
        {
            ThrowStrToNum(STR_TO_NUM_INVALID, "ConvertStringToFloatingPoint", text, length);
        }
        return 0;
    }
    double value;
    if (NumberConverter::s_useStdlibStrtod)
    {
        // kelvra_strtod takes no length, so it gets a terminated copy: up to 127 characters on the
        // stack, longer ones in `heap`, which is declared at this level to outlive the parse and
        // the check of `end`.
        char local[128];
        std::string heap;
        char* copy = local;
        if (length >= sizeof local)
        {
            heap.assign(text, length);
            copy = &heap[0];
        }
        else
        {
            std::memcpy(local, text, length);
            local[length] = '\0';
        }
        char* end = nullptr;
        value = kelvra_strtod(copy, &end);
        if (strict && *end != '\0')
        {
            ThrowStrToNum(STR_TO_NUM_INVALID, "ConvertStringToFloatingPoint", text, length);
        }
    }
    else
    {
        // Goes in as the number of characters offered and comes back as the number used, which
        // strict parsing compares with the full length. A text over 1280 characters offers only
        // its first 1280.
        int consumed = length > 1280 ? 1280 : static_cast<int>(length);
        value = atod(text, &consumed);
        if (strict && static_cast<unsigned long>(consumed) != length)
        {
            ThrowStrToNum(STR_TO_NUM_INVALID, "ConvertStringToFloatingPoint", text, length);
        }
    }
    return static_cast<T>(value);
}

template float ConvertStringToFloatingPoint<float>(const char*, unsigned long, bool);
template double ConvertStringToFloatingPoint<double>(const char*, unsigned long, bool);

// An exponent of all ones means NaN or infinity, and a non-zero fraction marks NaN:
// 0x7FF8000000000000 is NaN, 0x7FF0000000000000 is infinity. Testing bits works even where the
// compiler may assume that NaN never occurs.
bool NumberConverter::IsNan(const double& value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return (bits & 0x7FF0000000000000ULL) == 0x7FF0000000000000ULL && (bits & 0x000FFFFFFFFFFFFFULL) != 0;
}

bool NumberConverter::IsNan(const float& value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return (bits & 0x7F800000u) == 0x7F800000u && (bits & 0x007FFFFFu) != 0;
}

std::string NumberConverter::ConvertDouble64ToRoundTripString(double value)
{
    // The helper fills `work` while the arguments are evaluated, before the string constructor
    // reads it.
    char work[32];
    return std::string(work, DoubleToCharArrayHelper<double>(value, 17, work));
}

std::string NumberConverter::ConvertDouble32ToRoundTripString(float value)
{
    // The direct call of modp_ctoa below bypasses the helper's handling of special values, so they
    // are sent off first.
    if (IsNan(value) || std::isinf(value))
    {
        return ConvertToString(value);
    }
    // Nine significant digits always bring a float back exactly.
    char work[32];
    // Going through the helper would not do here: it gives a precision of 9 to the fixed-point
    // writer.
    int n = modp_ctoa(static_cast<double>(value), work, sizeof work, 9, 1);
    return std::string(work, FinishExponent(work, n));
}

} // namespace Support
} // namespace Kelvra
