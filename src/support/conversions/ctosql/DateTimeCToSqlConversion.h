#ifndef KELVRA_SUPPORT_DATETIMECTOSQLCONVERSION_H
#define KELVRA_SUPPORT_DATETIMECTOSQLCONVERSION_H

#include "support/conversions/ctosql/CToSqlTextTarget.h"
#include "support/types/TDWType.h"

#include <sqltypes.h>

#include <cstdint>

namespace Kelvra {
namespace Support {

class IConversionListener;
class SqlCTypeMetadata;
class SqlTypeMetadata;

/// Date, time, timestamp and GUID parameters into SQL values and their text forms.
/// Dates, times and timestamps are validated whatever the target, copies included: an
/// invalid one is a date-time field overflow (22008) and nothing is written. A
/// timestamp whose fraction is finer than the column's precision, or that loses its
/// time part in a DATE column, is refused the same way. Text forms that do not fit a
/// character column are cut and refused (22001); a GUID's text is refused whole
/// (22003) when the column is shorter than its 36 characters.
namespace DateTimeCToSqlConversion {

/// What a date-time converter captures.
struct DateTimeTarget
{
    /// cSource: the C type number (18, 19, 20 or 34).
    DateTimeTarget(const SqlCTypeMetadata& cMeta, const SqlTypeMetadata& sqlMeta, TDWType cSource, TDWType sqlType);

    std::uint64_t TargetLength() const;

    TDWType m_sqlType;
    /// Fraction digits of the application's time or timestamp text.
    std::int64_t m_cPrecision;
    /// Fraction digits of the TIME or TIMESTAMP column.
    std::int16_t m_precision;
    CToSqlTextTarget m_text;
};

void WriteDate(const SQL_DATE_STRUCT& value, const DateTimeTarget& to, void* target, long long& length,
               IConversionListener& listener);
/// Into TIMESTAMP a time takes today's date in the local time zone.
void WriteTime(const SQL_TIME_STRUCT& value, const DateTimeTarget& to, void* target, long long& length,
               IConversionListener& listener);
void WriteTimestamp(const SQL_TIMESTAMP_STRUCT& value, const DateTimeTarget& to, void* target, long long& length,
                    IConversionListener& listener);
void WriteGuid(const SQLGUID& value, const DateTimeTarget& to, void* target, long long& length,
               IConversionListener& listener);

} // namespace DateTimeCToSqlConversion
} // namespace Support
} // namespace Kelvra

#endif
