#ifndef KELVRA_SUPPORT_APPROXNUMTOSINGLEFIELDINTERVALCVT_H
#define KELVRA_SUPPORT_APPROXNUMTOSINGLEFIELDINTERVALCVT_H

#include "support/conversions/ISqlToSqlConverter.h"
#include "support/types/TDWType.h"

namespace Kelvra {
namespace Support {

/// REAL (F = float) or FLOAT and DOUBLE (F = double) into the single-field interval I
/// (DAY, HOUR, MINUTE, MONTH, YEAR or SECOND). The number is taken at its shortest
/// decimal form (the digits that read back as the same F, so 0.1 is one tenth) and
/// converted as an exact number is: the integer part checked against 999,999,999 and
/// the leading precision (interval field overflow by the sign), the fraction kept to
/// the target's precision for SECOND and dropped otherwise, a dropped digit that is
/// not zero being a fractional truncation by the sign. NaN and the infinities are
/// numeric value out of range with nothing written. The converted length is the size
/// of the interval value, set for a NULL source too.
template <typename F, TDWType I>
class ApproxNumToSingleFieldIntervalCvt : public ISqlToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
};

#define KELVRA_APPROX_TO_INTERVAL_EXTERN(F)                                                                   \
    extern template class ApproxNumToSingleFieldIntervalCvt<F, TDW_SQL_INTERVAL_DAY>;                       \
    extern template class ApproxNumToSingleFieldIntervalCvt<F, TDW_SQL_INTERVAL_HOUR>;                      \
    extern template class ApproxNumToSingleFieldIntervalCvt<F, TDW_SQL_INTERVAL_MINUTE>;                    \
    extern template class ApproxNumToSingleFieldIntervalCvt<F, TDW_SQL_INTERVAL_MONTH>;                     \
    extern template class ApproxNumToSingleFieldIntervalCvt<F, TDW_SQL_INTERVAL_YEAR>;                      \
    extern template class ApproxNumToSingleFieldIntervalCvt<F, TDW_SQL_INTERVAL_SECOND>;
KELVRA_APPROX_TO_INTERVAL_EXTERN(float)
KELVRA_APPROX_TO_INTERVAL_EXTERN(double)
#undef KELVRA_APPROX_TO_INTERVAL_EXTERN

} // namespace Support
} // namespace Kelvra

#endif
