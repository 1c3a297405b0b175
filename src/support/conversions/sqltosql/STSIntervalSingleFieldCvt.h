#ifndef KELVRA_SUPPORT_STSINTERVALSINGLEFIELDCVT_H
#define KELVRA_SUPPORT_STSINTERVALSINGLEFIELDCVT_H

#include "support/conversions/ISqlToSqlConverter.h"
#include "support/conversions/sqltosql/IntervalConversions.h"

namespace Kelvra {
namespace Support {

/// A single-field interval (YEAR, MONTH, DAY, HOUR or MINUTE) into 8-bit (X = char*) or wide (X = wchar_t*) text, as
/// IntervalConversions::IntervalToText writes it; into an integer (X its value type) or NUMERIC and DECIMAL
/// (X = TDWExactNumericType) as IntervalConversions::IntervalToInteger and
/// IntervalToExact convert it.
template <typename X>
class STSIntervalSingleFieldCvt : public ISqlToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override
    {
        return IntervalConversions::ConvertIntervalValue<X>(source, target);
    }
};

} // namespace Support
} // namespace Kelvra

#endif
