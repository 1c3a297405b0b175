#include "support/conversions/sqltosql/ApproxNumToNumCvt.h"

#include "support/conversions/sqltosql/SqlToSqlHelpers.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace Kelvra {
namespace Support {

template <typename S, typename T>
ConversionResult* ApproxNumToNumCvt<S, T>::Convert(SqlData& source, SqlData& target)
{
    if (SqlToSqlHelpers::ApplyNullRule(source, target))
    {
        return nullptr;
    }
    target.SetConvertedLength(sizeof(T));
    S number;
    std::memcpy(&number, source.GetBuffer(), sizeof(S));
    // Widened to double exactly; the bounds are powers of two, exact in double too.
    const double value = number;
    if (std::isnan(value))
    {
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(CONV_OVERFLOW_INVALID);
    }
    const int bits = std::numeric_limits<T>::digits;
    const double end = std::ldexp(1.0, bits);
    const double lowest = std::numeric_limits<T>::is_signed ? -end : 0.0;
    if (value < lowest)
    {
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(CONV_OVERFLOW_TOO_SMALL);
    }
    const double whole = std::trunc(value);
    // Below 2^bits the integer part is exact; a fraction above the maximum itself is
    // beyond the maximum too.
    if (value >= end || (whole == end - 1.0 && value != whole))
    {
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(CONV_OVERFLOW_TOO_LARGE);
    }
    const T result = static_cast<T>(whole);
    std::memcpy(target.GetBuffer(), &result, sizeof(T));
    return value != whole ? SqlToSqlHelpers::TruncationBySign(value < 0) : nullptr;
}

#define KELVRA_APPROX_TO_INTEGER(S, T) template class ApproxNumToNumCvt<S, T>;
KELVRA_APPROX_TO_INTEGER_TARGETS(KELVRA_APPROX_TO_INTEGER, float)
KELVRA_APPROX_TO_INTEGER_TARGETS(KELVRA_APPROX_TO_INTEGER, double)
#undef KELVRA_APPROX_TO_INTEGER

} // namespace Support
} // namespace Kelvra
