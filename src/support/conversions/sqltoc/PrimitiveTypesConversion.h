#ifndef KELVRA_SUPPORT_PRIMITIVETYPESCONVERSION_H
#define KELVRA_SUPPORT_PRIMITIVETYPESCONVERSION_H

#include "support/conversions/ConversionResult.h"
#include "support/conversions/IConversionListener.h"
#include "support/conversions/sqltoc/SqlToCBufferUtilities.h"
#include "support/text/EncodingType.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace Kelvra {
namespace Support {

/// Integer values written into application text buffers. The text is the plain
/// decimal form; it fits whole with its terminator or the value is refused as out of
/// range, so a number is never cut short.
namespace PrimitiveTypesConversion {

/// The longest integer text (a signed or unsigned 64-bit value) and its terminator.
constexpr int MAX_INTEGER_TEXT = 21;

/// Writes the digits of `value`, least significant first, after an optional sign,
/// into out[0 .. end). Returns the number of bytes written; `complete` tells whether
/// every digit found room. The sign of a negative value comes from each remainder,
/// so the most negative value needs no negation.
template <typename T>
inline long long WriteReversedDigits(T value, char* out, long long end, bool& complete)
{
    long long pos = 0;
    complete = true;
    if (std::is_signed<T>::value && value < 0)
    {
        out[pos++] = '-';
        do
        {
            if (pos == end)
            {
                complete = false;
                return pos;
            }
            const T quotient = static_cast<T>(value / 10);
            out[pos++] = static_cast<char>('0' - static_cast<int>(value - quotient * 10));
            value = quotient;
        } while (0 != value);
        return pos;
    }
    do
    {
        if (pos == end)
        {
            complete = false;
            return pos;
        }
        const T quotient = static_cast<T>(value / 10);
        out[pos++] = static_cast<char>('0' + static_cast<int>(value - quotient * 10));
        value = quotient;
    } while (0 != value);
    return pos;
}

/// Puts the digits written by WriteReversedDigits in reading order (a leading sign
/// stays where it is).
inline void ReverseDigits(char* text, long long length)
{
    long long first = ('-' == text[0]) ? 1 : 0;
    long long last = length - 1;
    while (first < last)
    {
        const char swap = text[first];
        text[first++] = text[last];
        text[last--] = swap;
    }
}

/// The decimal text of `value` and its terminator in `scratch`; returns the length.
template <typename T>
inline long long FormatInteger(T value, char (&scratch)[MAX_INTEGER_TEXT])
{
    bool complete = true;
    const long long length = WriteReversedDigits(value, scratch, MAX_INTEGER_TEXT - 1, complete);
    scratch[length] = '\0';
    ReverseDigits(scratch, length);
    return length;
}

/// One integer of type T read from `source` written as 8-bit text. targetLength
/// enters as the capacity (read only with a target) and leaves as the text length.
/// When the text and its terminator do not fit, NumericValOutOfRange is posted; the
/// buffer then holds what fitted and targetLength is the capacity.
template <typename T>
inline void ConvertIntToChar(const void* source, void* target, long long& targetLength,
                             IConversionListener& listener)
{
    T value;
    std::memcpy(&value, source, sizeof(T));
    if (nullptr == target)
    {
        char scratch[MAX_INTEGER_TEXT];
        targetLength = FormatInteger(value, scratch);
        return;
    }
    const long long capacity = targetLength;
    if (capacity <= 0)
    {
        listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
        targetLength = 0;
        return;
    }
    char* out = static_cast<char*>(target);
    bool complete = true;
    const long long length = WriteReversedDigits(value, out, capacity, complete);
    if (!complete || length == capacity)
    {
        listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
        targetLength = capacity;
        return;
    }
    out[length] = '\0';
    ReverseDigits(out, length);
    targetLength = length;
}

/// One integer of type T written as wide text in `encoding`. targetLength leaves as
/// the text's length in bytes, also when the buffer is too small; then the first
/// capacity bytes are zeroed and NumericValOutOfRange is posted.
template <typename T>
inline void ConvertIntToWChar(const void* source, void* target, long long capacity, long long& targetLength,
                              EncodingType encoding, IConversionListener& listener)
{
    T value;
    std::memcpy(&value, source, sizeof(T));
    char scratch[MAX_INTEGER_TEXT];
    const long long length = FormatInteger(value, scratch);
    targetLength = length * EncodingInfo::GetNumBytesInCodeUnit(encoding);
    if (nullptr == target)
    {
        return;
    }
    if (!SqlToCBufferUtilities::WidenAscii(scratch, length, target, capacity, encoding, true))
    {
        listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
    }
}

/// An integer copied into the C integer of the same width and sign: length only
/// without a target, never an outcome.
template <typename T>
inline void CopyInteger(const void* source, void* target, long long& targetLength)
{
    targetLength = static_cast<long long>(sizeof(T));
    if (nullptr != target)
    {
        std::memcpy(target, source, sizeof(T));
    }
}

} // namespace PrimitiveTypesConversion
} // namespace Support
} // namespace Kelvra

#endif
