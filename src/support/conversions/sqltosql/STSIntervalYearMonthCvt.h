#ifndef KELVRA_SUPPORT_STSINTERVALYEARMONTHCVT_H
#define KELVRA_SUPPORT_STSINTERVALYEARMONTHCVT_H

#include "support/conversions/ISqlToSqlConverter.h"
#include "support/conversions/sqltosql/IntervalConversions.h"

namespace Kelvra {
namespace Support {

/// An INTERVAL YEAR TO MONTH into 8-bit (X = char*) or wide (X = wchar_t*) text, as
/// IntervalConversions::IntervalToText writes it; never into a number: an integer or exact target (X its value type) refuses
/// every value, NULL included, as an invalid multi-field interval conversion.
template <typename X>
class STSIntervalYearMonthCvt : public ISqlToSqlConverter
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
