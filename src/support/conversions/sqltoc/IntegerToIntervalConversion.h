#ifndef KELVRA_SUPPORT_INTEGERTOINTERVALCONVERSION_H
#define KELVRA_SUPPORT_INTEGERTOINTERVALCONVERSION_H

#include "support/conversions/ConversionResult.h"
#include "support/conversions/IConversionListener.h"
#include "support/conversions/sqltoc/SqlToCBufferUtilities.h"

#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace Kelvra {
namespace Support {

/// Integer values fetched into single-field interval structures: the integer is the
/// count in the interval's one field, its digits bounded by the buffer's leading
/// precision.
namespace IntegerToIntervalConversion {

inline std::uint64_t DigitCount(std::uint64_t value)
{
    std::uint64_t digits = 1;
    while (value >= 10)
    {
        value /= 10;
        ++digits;
    }
    return digits;
}

/// T is the stored integer type; `kind` the interval code of the target.
template <typename T>
void ConvertIntegerToInterval(const void* source, void* target, long long& targetLength, SQLINTERVAL kind,
                              std::uint64_t leadingPrecision, IConversionListener& listener)
{
    targetLength = static_cast<long long>(sizeof(SQL_INTERVAL_STRUCT));
    if (nullptr == target)
    {
        return;
    }
    T value;
    std::memcpy(&value, source, sizeof(T));
    SQL_INTERVAL_STRUCT out;
    std::memset(&out, 0, sizeof(out));
    bool negative = false;
    std::uint64_t magnitude = 0;
    if constexpr (std::is_signed<T>::value)
    {
        negative = value < 0;
        magnitude = negative ? 0ULL - static_cast<std::uint64_t>(static_cast<long long>(value))
                             : static_cast<std::uint64_t>(value);
    }
    else
    {
        magnitude = static_cast<std::uint64_t>(value);
    }
    out.interval_type = kind;
    out.interval_sign = negative ? SQL_TRUE : SQL_FALSE;

    const std::int32_t tooLarge = CONV_OVERFLOW_TOO_LARGE;
    if (DigitCount(magnitude) > leadingPrecision)
    {
        std::memcpy(target, &out, sizeof(out));
        listener.Post(ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(0 == magnitude ? CONV_OVERFLOW_TOO_SMALL
                                                                                    : tooLarge));
        return;
    }
    const bool beyondField = magnitude >= 1000000000ULL;
    if (std::is_signed<T>::value)
    {
        SqlToCBufferUtilities::SetSingleField(out, kind, static_cast<SQLUINTEGER>(magnitude & 0xFFFFFFFFULL));
        std::memcpy(target, &out, sizeof(out));
        if (beyondField)
        {
            listener.Post(ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(negative ? CONV_OVERFLOW_TOO_SMALL
                                                                                  : tooLarge));
        }
        return;
    }
    if (!beyondField)
    {
        SqlToCBufferUtilities::SetSingleField(out, kind, static_cast<SQLUINTEGER>(magnitude));
    }
    std::memcpy(target, &out, sizeof(out));
    if (beyondField)
    {
        listener.Post(ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(tooLarge));
    }
}

} // namespace IntegerToIntervalConversion

} // namespace Support
} // namespace Kelvra

#endif
