#ifndef KELVRA_SUPPORT_NUMTOSECONDINTERVALCVT_H
#define KELVRA_SUPPORT_NUMTOSECONDINTERVALCVT_H

#include "support/conversions/ISqlToSqlConverter.h"
#include "support/conversions/sqltosql/NumToSingleFieldIntervalCvt.h"

namespace Kelvra {
namespace Support {

/// A BIT or an integer (T its value type) or NUMERIC and DECIMAL
/// (T = TDWExactNumericType) into INTERVAL SECOND: the whole seconds as
/// NumToSingleFieldIntervalCvt checks them, and the fraction cut to the target's
/// precision (dropped digits that are not zero are a fractional truncation by the
/// sign). The converted length is the size of the interval value, set for a NULL
/// source too.
template <typename T>
class NumToSecondIntervalCvt : public ISqlToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
};

#define KELVRA_NUM_TO_SECOND_EXTERN(T, unused) extern template class NumToSecondIntervalCvt<T>;
KELVRA_NUMBER_INTERVAL_SOURCE_TYPES(KELVRA_NUM_TO_SECOND_EXTERN, )
#undef KELVRA_NUM_TO_SECOND_EXTERN

} // namespace Support
} // namespace Kelvra

#endif
