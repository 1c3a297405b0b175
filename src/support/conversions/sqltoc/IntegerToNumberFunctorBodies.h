#ifndef KELVRA_SUPPORT_INTEGERTONUMBERFUNCTORBODIES_H
#define KELVRA_SUPPORT_INTEGERTONUMBERFUNCTORBODIES_H

#include "support/conversions/ConversionResult.h"
#include "support/conversions/IConversionListener.h"
#include "support/conversions/sqltoc/StringTypesConversion.h"
#include "support/types/SqlCTypeMetadata.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/TDWExactNumericType.h"

#include <sqltypes.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

namespace Kelvra {
namespace Support {
namespace SqlToCFunctorBodies {

// Bodies of the functors from the integer SQL types (stored as S) into bits, integer
// C types, SQL_C_NUMERIC and floating point. The length is the target's size on
// every path; a value the target cannot hold is refused with NumericValOutOfRange,
// direction 0 (too large) or 1 (too small), and nothing is written.

/// -1 when the value fits T, else the direction of the overflow.
template <typename T, typename S>
inline int IntegerRangeDirection(S value)
{
    if constexpr (std::is_signed<S>::value)
    {
        if (value < 0)
        {
            if constexpr (!std::is_signed<T>::value)
            {
                return CONV_OVERFLOW_TOO_SMALL;
            }
            else
            {
                return static_cast<long long>(value) < static_cast<long long>(std::numeric_limits<T>::min())
                           ? CONV_OVERFLOW_TOO_SMALL
                           : -1;
            }
        }
    }
    if (static_cast<unsigned long long>(value) > static_cast<unsigned long long>(std::numeric_limits<T>::max()))
    {
        return CONV_OVERFLOW_TOO_LARGE;
    }
    return -1;
}

template <typename S>
inline S ReadInteger(const void* source)
{
    S value;
    std::memcpy(&value, source, sizeof(value));
    return value;
}

template <typename S>
struct IntegerToBit
{
    IntegerToBit(const SqlTypeMetadata&, const SqlCTypeMetadata&) {}
    void Run(const void* source, long long sourceLength, void* target, long long& length,
             IConversionListener& listener) const
    {
        (void)sourceLength;
        length = 1;
        const S value = ReadInteger<S>(source);
        const int direction = IntegerRangeDirection<bool>(value);
        if (direction >= 0)
        {
            listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(direction));
            return;
        }
        if (nullptr != target)
        {
            const unsigned char bit = 0 == value ? 0 : 1;
            std::memcpy(target, &bit, 1);
        }
    }
};

/// An integer into an integer C type T, range-checked (sign- or zero-extended when
/// it fits).
template <typename S, typename T>
struct IntegerToInteger
{
    IntegerToInteger(const SqlTypeMetadata&, const SqlCTypeMetadata&) {}
    void Run(const void* source, long long sourceLength, void* target, long long& length,
             IConversionListener& listener) const
    {
        (void)sourceLength;
        length = static_cast<long long>(sizeof(T));
        const S value = ReadInteger<S>(source);
        const int direction = IntegerRangeDirection<T>(value);
        if (direction >= 0)
        {
            listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(direction));
            return;
        }
        if (nullptr != target)
        {
            const T converted = static_cast<T>(value);
            std::memcpy(target, &converted, sizeof(converted));
        }
    }
};

/// An integer into SQL_C_NUMERIC with the buffer's precision and scale; digits a
/// negative scale would drop count as an overflow, as they are integer digits.
template <typename S>
struct IntegerToNumeric
{
    IntegerToNumeric(const SqlTypeMetadata&, const SqlCTypeMetadata& c)
        : m_precision(c.GetPrecision()), m_scale(c.GetScale())
    {
    }
    void Run(const void* source, long long sourceLength, void* target, long long& length,
             IConversionListener& listener) const
    {
        (void)sourceLength;
        length = static_cast<long long>(sizeof(SQL_NUMERIC_STRUCT));
        typedef typename std::conditional<std::is_signed<S>::value, long long, unsigned long long>::type Wide;
        const TDWExactNumericType number(static_cast<Wide>(ReadInteger<S>(source)));
        SQL_NUMERIC_STRUCT result;
        std::memset(&result, 0, sizeof(result));
        bool overflow = false;
        bool truncated = false;
        number.ToSqlNumericStruct(result, m_precision, m_scale, overflow, truncated);
        if (overflow || truncated)
        {
            listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(number.IsPositive() ? CONV_OVERFLOW_TOO_LARGE
                                                                                          : CONV_OVERFLOW_TOO_SMALL));
            return;
        }
        if (nullptr != target)
        {
            std::memcpy(target, &result, sizeof(result));
        }
    }
    std::int16_t m_precision;
    std::int16_t m_scale;
};

/// An integer into SQL_C_FLOAT or SQL_C_DOUBLE, rounded to nearest; never refused.
template <typename S, typename F>
struct IntegerToFloat
{
    IntegerToFloat(const SqlTypeMetadata&, const SqlCTypeMetadata&) {}
    void Run(const void* source, long long sourceLength, void* target, long long& length,
             IConversionListener& listener) const
    {
        (void)sourceLength;
        (void)listener;
        length = static_cast<long long>(sizeof(F));
        if (nullptr != target)
        {
            const F value = static_cast<F>(ReadInteger<S>(source));
            std::memcpy(target, &value, sizeof(value));
        }
    }
};

} // namespace SqlToCFunctorBodies
} // namespace Support
} // namespace Kelvra

#endif
