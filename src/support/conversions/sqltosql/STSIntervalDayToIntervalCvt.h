#ifndef KELVRA_SUPPORT_STSINTERVALDAYTOINTERVALCVT_H
#define KELVRA_SUPPORT_STSINTERVALDAYTOINTERVALCVT_H

#include "support/conversions/ISqlToSqlConverter.h"
#include "support/conversions/sqltosql/IntervalConversions.h"
#include "support/types/TDWType.h"

namespace Kelvra {
namespace Support {

/// An INTERVAL DAY into the day-time interval type T, its own type included, as
/// IntervalConversions::IntervalToInterval converts it.
template <TDWType T>
class STSIntervalDayToIntervalCvt : public ISqlToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override
    {
        return SqlToSqlHelpers::ApplyNullRule(source, target) ? nullptr
                                                              : IntervalConversions::IntervalToInterval(source, target);
    }
};

} // namespace Support
} // namespace Kelvra

#endif
