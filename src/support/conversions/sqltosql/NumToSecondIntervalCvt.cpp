/*
 * Hands the whole conversion, NULL handling included, to
 * IntervalConversions::ConvertNumberToInterval.
 */
#include "support/conversions/sqltosql/NumToSecondIntervalCvt.h"

#include "support/conversions/sqltosql/IntervalConversions.h"

namespace Kelvra {
namespace Support {

template <typename T>
ConversionResult* NumToSecondIntervalCvt<T>::Convert(SqlData& source, SqlData& target)
{
    return IntervalConversions::ConvertNumberToInterval<T>(source, target);
}

#define KELVRA_NUM_TO_SECOND(T, unused) template class NumToSecondIntervalCvt<T>;
// The second macro argument stays empty because the template varies only by source type.
KELVRA_NUMBER_INTERVAL_SOURCE_TYPES(KELVRA_NUM_TO_SECOND, )
#undef KELVRA_NUM_TO_SECOND

} // namespace Support
} // namespace Kelvra
