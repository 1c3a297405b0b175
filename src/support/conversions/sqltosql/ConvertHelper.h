#ifndef KELVRA_SUPPORT_CONVERTHELPER_H
#define KELVRA_SUPPORT_CONVERTHELPER_H

#include "support/conversions/ConversionResult.h"
#include "support/numbers/NumberConverter.h"
#include "support/types/SqlData.h"

#include <cstring>

namespace Kelvra {
namespace Support {

/// The most characters an integer's text takes (-9223372036854775808,
/// 18446744073709551615), and the room that holds it with a terminator.
const unsigned INTEGER_TEXT_ROOM = 21;

/// Writes the decimal text of the source's integer of type T ('-' and the digits, no
/// leading zeros, no blanks) at `buffer`, with a NUL after it when `terminate` is set,
/// and sets `length` to the number of characters (terminator not counted). A buffer
/// that is null or cannot take the text (and the NUL) is numeric value out of range
/// with no direction; `length` is then not written.
template <typename T, typename Data>
ConversionResult* ConvertHelper(Data& source, void* buffer, unsigned long long capacity, unsigned int& length,
                                bool terminate)
{
    T value;
    std::memcpy(&value, source.GetBuffer(), sizeof(T));
    char text[INTEGER_TEXT_ROOM];
    const char* first = NumberConverter::ConvertToString<T>(value, INTEGER_TEXT_ROOM, text);
    const unsigned count = static_cast<unsigned>(text + INTEGER_TEXT_ROOM - 1 - first);
    if (nullptr == buffer || capacity < count + (terminate ? 1u : 0u))
    {
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(CONV_OVERFLOW_INVALID);
    }
    std::memcpy(buffer, first, count + (terminate ? 1u : 0u));
    length = count;
    return nullptr;
}

} // namespace Support
} // namespace Kelvra

#endif
