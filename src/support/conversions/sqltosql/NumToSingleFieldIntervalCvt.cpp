#include "support/conversions/sqltosql/NumToSingleFieldIntervalCvt.h"

#include "support/conversions/sqltosql/IntervalConversions.h"

namespace Kelvra {
namespace Support {

template <typename T, TDWType I>
ConversionResult* NumToSingleFieldIntervalCvt<T, I>::Convert(SqlData& source, SqlData& target)
{
    return IntervalConversions::ConvertNumberToInterval<T>(source, target);
}

#define KELVRA_NUM_TO_SINGLE_FIELD(T, I) template class NumToSingleFieldIntervalCvt<T, I>;
#define KELVRA_NUM_TO_SINGLE_FIELD_ALL(T, X) KELVRA_SINGLE_FIELD_INTERVAL_TARGETS(X, T)
// Crosses nine source types with five intervals, giving 45 instantiations; the inner macro's name
// travels through the list as its extra argument.
KELVRA_NUMBER_INTERVAL_SOURCE_TYPES(KELVRA_NUM_TO_SINGLE_FIELD_ALL, KELVRA_NUM_TO_SINGLE_FIELD)
#undef KELVRA_NUM_TO_SINGLE_FIELD_ALL
#undef KELVRA_NUM_TO_SINGLE_FIELD

} // namespace Support
} // namespace Kelvra
