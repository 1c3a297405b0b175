/*
 * Builds a temporary exact value from a native number and lets
 * KELExactNumToKELExactNumCvt::ConvertNumeric fit it to the target. NULL and non-finite numbers
 * are settled here; scale, precision and the final store belong to that call, whose result is
 * returned unchanged.
 */
#include "support/conversions/sqltosql/NumToKELExactNumCvt.h"

#include "support/conversions/sqltosql/KELExactNumToKELExactNumCvt.h"
#include "support/conversions/sqltosql/SqlToSqlHelpers.h"
#include "support/types/TDWExactNumericType.h"

#include <cmath>
#include <cstring>
#include <type_traits>

namespace Kelvra {
namespace Support {

template <typename T>
ConversionResult* NumToKELExactNumCvt<T>::Convert(SqlData& source, SqlData& target)
{
    if (SqlToSqlHelpers::ApplyNullRule(source, target))
    {
        return nullptr;
    }
    T number;
    // Copying the bytes asks no alignment for T of the source buffer.
    std::memcpy(&number, source.GetBuffer(), sizeof(T));
    if constexpr (std::is_floating_point<T>::value)
    {
        // Must come before the assignment to the exact value, as NaN and infinities have no
        // decimal digits. NaN is tested first because it compares false with 0 and would otherwise
        // be reported as too large.
        if (!std::isfinite(number))
        {
            return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(
                std::isnan(number) ? CONV_OVERFLOW_INVALID
                                   : (number < 0 ? CONV_OVERFLOW_TOO_SMALL : CONV_OVERFLOW_TOO_LARGE));
        }
    }
    TDWExactNumericType value;
    value = number;
    return KELExactNumToKELExactNumCvt::ConvertNumeric(
        value, *reinterpret_cast<TDWExactNumericType*>(target.GetBuffer()), *target.GetMetadata());
}

template class NumToKELExactNumCvt<signed char>;
template class NumToKELExactNumCvt<unsigned char>;
template class NumToKELExactNumCvt<short>;
template class NumToKELExactNumCvt<unsigned short>;
template class NumToKELExactNumCvt<int>;
template class NumToKELExactNumCvt<unsigned int>;
template class NumToKELExactNumCvt<long long>;
template class NumToKELExactNumCvt<unsigned long long>;
template class NumToKELExactNumCvt<float>;
template class NumToKELExactNumCvt<double>;

} // namespace Support
} // namespace Kelvra
