#include "support/conversions/sqltoc/ApproxNumTypesConversion.h"

#include "support/numbers/modp_numtoa.h"

#include <charconv>

namespace Kelvra {
namespace Support {
namespace ApproxNumTypesConversion {

namespace {

// 10^-p for p = 0 .. 15: below it a value is written in "%g" notation.
const double s_smallestFixed[16] = {1e0,  1e-1, 1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                    1e-8, 1e-9, 1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15};

// Above 2^31 - 1 a value is written in "%g" notation.
constexpr double LARGEST_FIXED = 2147483647.0;

void SetSpecial(const char* text, ApproxText& out)
{
    const size_t length = std::strlen(text);
    std::memcpy(out.text, text, length + 1);
    out.length = static_cast<int>(length);
    out.isSpecial = true;
    out.isExponent = false;
    out.wholeLength = out.length;
}

// Chooses the characters that go into a buffer with room for `room` characters beside
// its terminator: the whole text; a fixed form cut after its whole part; an exponent
// form with mantissa digits dropped before its exponent; or nothing at all.
FitOutcome Fit(const ApproxText& text, long long room, char* out, long long& outLength)
{
    if (text.length <= room)
    {
        std::memcpy(out, text.text, static_cast<size_t>(text.length));
        outLength = text.length;
        return FIT_WHOLE;
    }
    if (text.isSpecial)
    {
        return FIT_NONE;
    }
    if (text.isExponent)
    {
        const char* exponent = static_cast<const char*>(std::memchr(text.text, 'e', static_cast<size_t>(text.length)));
        const long long exponentAt = exponent - text.text;
        const long long exponentLength = text.length - exponentAt;
        const long long smallest = ('-' == text.text[0] ? 1 : 0) + 1 + exponentLength;
        if (room < smallest)
        {
            return FIT_NONE;
        }
        long long kept = room - exponentLength;
        if ('.' == text.text[kept - 1])
        {
            --kept;
        }
        std::memcpy(out, text.text, static_cast<size_t>(kept));
        std::memcpy(out + kept, exponent, static_cast<size_t>(exponentLength));
        outLength = kept + exponentLength;
        return FIT_CUT;
    }
    if (text.wholeLength > room)
    {
        return FIT_NONE;
    }
    std::memcpy(out, text.text, static_cast<size_t>(room));
    outLength = room;
    return FIT_CUT;
}

template <typename T>
int TextPrecision()
{
    return sizeof(T) == sizeof(float) ? 7 : 15;
}

} // namespace

FitOutcome FitApproximateText(const ApproxText& text, long long room, char* out, long long& outLength)
{
    return Fit(text, room, out, outLength);
}

void FormatApproximate(double value, int precision, ApproxText& out)
{
    if (std::isnan(value))
    {
        SetSpecial("NaN", out);
        return;
    }
    if (std::isinf(value))
    {
        SetSpecial(value > 0 ? "INFINITY" : "-INFINITY", out);
        return;
    }
    if (0.0 == value)
    {
        value = 0.0; // negative zero is written as 0
    }
    const int digits = precision < 1 ? 1 : (precision > 15 ? 15 : precision);
    const double magnitude = value < 0 ? -value : value;
    out.isSpecial = false;
    if (magnitude <= LARGEST_FIXED && magnitude >= s_smallestFixed[digits])
    {
        out.length = modp_dtoa3(value, out.text, static_cast<uint16_t>(digits));
        out.isExponent = false;
        const char* point = static_cast<const char*>(std::memchr(out.text, '.', static_cast<size_t>(out.length)));
        out.wholeLength = nullptr == point ? out.length : static_cast<int>(point - out.text);
        return;
    }
    // std::to_chars writes "%g" as in the C locale, whatever the process locale.
    const std::to_chars_result written =
        std::to_chars(out.text, out.text + MAX_APPROX_TEXT - 2, value, std::chars_format::general, digits);
    int length = static_cast<int>(written.ptr - out.text);
    const char* exponent = static_cast<const char*>(std::memchr(out.text, 'e', static_cast<size_t>(length)));
    if (nullptr != exponent)
    {
        // Exponents get at least three digits: 1e+20 becomes 1e+020.
        const int digitsAt = static_cast<int>(exponent - out.text) + 2;
        if (length - digitsAt == 2)
        {
            std::memmove(out.text + digitsAt + 1, out.text + digitsAt, 2);
            out.text[digitsAt] = '0';
            ++length;
        }
    }
    out.text[length] = '\0';
    out.length = length;
    out.isExponent = nullptr != exponent;
    if (out.isExponent)
    {
        out.wholeLength = 0;
    }
    else
    {
        const char* point = static_cast<const char*>(std::memchr(out.text, '.', static_cast<size_t>(length)));
        out.wholeLength = nullptr == point ? length : static_cast<int>(point - out.text);
    }
}

template <typename T>
void ConvertToChar(const void* source, long long /*sourceLength*/, void* target, long long& targetLength,
                   IConversionListener& listener)
{
    const T value = ReadValue<T>(source);
    ApproxText text;
    FormatApproximate(static_cast<double>(value), TextPrecision<T>(), text);
    const long long capacity = targetLength;
    targetLength = text.length;
    if (nullptr == target)
    {
        return;
    }
    char fitted[MAX_APPROX_TEXT];
    long long fittedLength = 0;
    const FitOutcome outcome = Fit(text, capacity <= 0 ? -1 : capacity - 1, fitted, fittedLength);
    if (FIT_NONE == outcome)
    {
        listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
        return;
    }
    char* out = static_cast<char*>(target);
    std::memcpy(out, fitted, static_cast<size_t>(fittedLength));
    out[fittedLength] = '\0';
    if (FIT_CUT == outcome)
    {
        listener.Post(ConversionResult::MAKE_FRACTIONAL_TRUNCATION(value < 0 ? CONV_TRUNCATION_ROUNDED_UP
                                                                             : CONV_TRUNCATION_ROUNDED_DOWN));
    }
}

template <typename T>
void ConvertToWChar(const void* source, long long /*sourceLength*/, void* target, long long& targetLength,
                    EncodingType encoding, IConversionListener& listener)
{
    const T value = ReadValue<T>(source);
    ApproxText text;
    FormatApproximate(static_cast<double>(value), TextPrecision<T>(), text);
    const long long unit = EncodingInfo::GetNumBytesInCodeUnit(encoding);
    const long long capacity = SqlToCBufferUtilities::NormaliseCapacity(targetLength);
    targetLength = text.length * unit;
    if (nullptr == target)
    {
        return;
    }
    const long long room = capacity < unit ? -1 : (capacity - unit) / unit;
    char fitted[MAX_APPROX_TEXT];
    long long fittedLength = 0;
    const FitOutcome outcome = Fit(text, room, fitted, fittedLength);
    if (FIT_NONE == outcome ||
        !SqlToCBufferUtilities::WidenAscii(fitted, fittedLength, target, capacity, encoding, true))
    {
        listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
        return;
    }
    if (FIT_CUT == outcome)
    {
        listener.Post(ConversionResult::MAKE_FRACTIONAL_TRUNCATION(value < 0 ? CONV_TRUNCATION_ROUNDED_UP
                                                                             : CONV_TRUNCATION_ROUNDED_DOWN));
    }
}

template void ConvertToChar<float>(const void*, long long, void*, long long&, IConversionListener&);
template void ConvertToChar<double>(const void*, long long, void*, long long&, IConversionListener&);
template void ConvertToWChar<float>(const void*, long long, void*, long long&, EncodingType,
                                    IConversionListener&);
template void ConvertToWChar<double>(const void*, long long, void*, long long&, EncodingType,
                                     IConversionListener&);

} // namespace ApproxNumTypesConversion
} // namespace Support
} // namespace Kelvra
