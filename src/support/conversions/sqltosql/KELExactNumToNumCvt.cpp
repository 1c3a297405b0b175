/*
 * Turns an exact decimal into a native integer or floating-point value through one of two
 * NumericTypesConversion routines, picked at compile time by T. The routine is given the target
 * buffer, a length and a local listener; Convert then passes the length on and returns what the
 * listener collected. The template body is visible only here, so a further T has to be
 * instantiated at the end as well as declared extern in the header.
 */
#include "support/conversions/sqltosql/KELExactNumToNumCvt.h"

#include "support/conversions/sqltoc/NumericTypesConversion.h"
#include "support/conversions/sqltosql/SqlToSqlHelpers.h"
#include "support/types/TDWExactNumericType.h"

#include <type_traits>

namespace Kelvra {
namespace Support {

template <typename T>
ConversionResult* KELExactNumToNumCvt<T>::Convert(SqlData& source, SqlData& target)
{
    if (SqlToSqlHelpers::ApplyNullRule(source, target))
    {
        return nullptr;
    }
    const TDWExactNumericType* value = reinterpret_cast<const TDWExactNumericType*>(source.GetBuffer());
    SingleRowConversionListener listener;
    long long length = 0;
    if constexpr (std::is_floating_point<T>::value)
    {
        NumericTypesConversion::ConvertExactNumericToFloat<T>(value, target.GetBuffer(), length, listener);
    }
    else
    {
        NumericTypesConversion::ConvertExactNumericToInteger<T>(value, target.GetBuffer(), length, listener);
    }
    // Set before the listener is looked at, so the length is recorded whatever the outcome.
    target.SetConvertedLength(length);
    return SqlToSqlHelpers::Take(listener);
}

template class KELExactNumToNumCvt<signed char>;
template class KELExactNumToNumCvt<unsigned char>;
template class KELExactNumToNumCvt<short>;
template class KELExactNumToNumCvt<unsigned short>;
template class KELExactNumToNumCvt<int>;
template class KELExactNumToNumCvt<unsigned int>;
template class KELExactNumToNumCvt<long long>;
template class KELExactNumToNumCvt<unsigned long long>;
template class KELExactNumToNumCvt<float>;
template class KELExactNumToNumCvt<double>;

} // namespace Support
} // namespace Kelvra
