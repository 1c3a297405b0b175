#ifndef KELVRA_SUPPORT_TIMECVT_H
#define KELVRA_SUPPORT_TIMECVT_H

#include "support/conversions/ISqlToSqlConverter.h"

namespace Kelvra {
namespace Support {

class TDWTime;
class TDWTimestamp;

/// A TIME into text (T = char* or wchar_t*: hh:mm:ss and, when the source's precision
/// is above 0 and the fraction is not zero or the process-wide switch keeps a zero
/// one, '.' and that many fraction digits), into a TIME (T = TDWTime) or into a
/// TIMESTAMP on today's local date (T = TDWTimestamp); a date-time target keeps the
/// fraction cut to its own precision. A fraction digit that is not zero and is lost
/// is a fractional truncation. A time that is not valid is a datetime field overflow
/// with nothing written.
template <typename T>
class TimeCvt : public ISqlToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
};

extern template class TimeCvt<char*>;
extern template class TimeCvt<wchar_t*>;
extern template class TimeCvt<TDWTime>;
extern template class TimeCvt<TDWTimestamp>;

} // namespace Support
} // namespace Kelvra

#endif
