/*
 * Takes a floating-point number to an interval by way of decimal text: the bytes are copied out,
 * printed, parsed as an exact number and passed to NumberToInterval, whose result is returned as
 * it is. NULL and non-finite values leave before the text step. The body is the same for each
 * interval type I, so the target alone tells NumberToInterval which one to build.
 */
#include "support/conversions/sqltosql/ApproxNumToSingleFieldIntervalCvt.h"

#include "support/conversions/sqltosql/IntervalConversions.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace Kelvra {
namespace Support {

template <typename F, TDWType I>
ConversionResult* ApproxNumToSingleFieldIntervalCvt<F, I>::Convert(SqlData& source, SqlData& target)
{
    // Stays ahead of the null check, whose early return would skip it.
    IntervalConversions::SetIntervalConvertedLength(target);
    if (SqlToSqlHelpers::ApplyNullRule(source, target))
    {
        return nullptr;
    }
    // Copied bytewise, so the source buffer need not be aligned for F.
    F number;
    std::memcpy(&number, source.GetBuffer(), sizeof(F));
    // to_chars would spell these as words such as "inf", which are no decimal number to parse.
    if (!std::isfinite(number))
    {
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(
            std::isnan(number) ? CONV_OVERFLOW_INVALID : (number < 0 ? CONV_OVERFLOW_TOO_SMALL : CONV_OVERFLOW_TOO_LARGE));
    }
    // The shortest text that reads back as the same number, in the C locale.
    char text[64];
    // The overload for F matters: a float 0.1 prints as "0.1", while the same value widened to
    // double would print its binary error digits. The longest shortest form of a double is 24
    // characters, so 64 cannot run out. No terminator is written; the length comes from the end
    // pointer.
    const std::to_chars_result written = std::to_chars(text, text + sizeof(text), number);
    const TDWExactNumericType value(text, static_cast<size_t>(written.ptr - text), false);
    return IntervalConversions::NumberToInterval(value, target);
}

#define KELVRA_APPROX_TO_INTERVAL(F)                                                                          \
    template class ApproxNumToSingleFieldIntervalCvt<F, TDW_SQL_INTERVAL_DAY>;                              \
    template class ApproxNumToSingleFieldIntervalCvt<F, TDW_SQL_INTERVAL_HOUR>;                             \
    template class ApproxNumToSingleFieldIntervalCvt<F, TDW_SQL_INTERVAL_MINUTE>;                           \
    template class ApproxNumToSingleFieldIntervalCvt<F, TDW_SQL_INTERVAL_MONTH>;                            \
    template class ApproxNumToSingleFieldIntervalCvt<F, TDW_SQL_INTERVAL_YEAR>;                             \
    template class ApproxNumToSingleFieldIntervalCvt<F, TDW_SQL_INTERVAL_SECOND>;
KELVRA_APPROX_TO_INTERVAL(float)
KELVRA_APPROX_TO_INTERVAL(double)
#undef KELVRA_APPROX_TO_INTERVAL

} // namespace Support
} // namespace Kelvra
