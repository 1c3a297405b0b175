#ifndef KELVRA_SUPPORT_TIMESTAMPCVT_H
#define KELVRA_SUPPORT_TIMESTAMPCVT_H

#include "support/conversions/ISqlToSqlConverter.h"

namespace Kelvra {
namespace Support {

class TDWDate;
class TDWTime;
class TDWTimestamp;

/// A TIMESTAMP into text (T = char* or wchar_t*: YYYY-MM-DD hh:mm:ss and the fraction
/// as TimeCvt writes it, under the timestamp's own zero-fraction switch), into a DATE
/// (T = TDWDate; a time part that is not midnight is dropped with a fractional
/// truncation), a TIME (T = TDWTime; the date is dropped) or a TIMESTAMP
/// (T = TDWTimestamp); a TIME or TIMESTAMP target keeps the fraction cut to its own
/// precision. A fraction digit that is not zero and is lost is a fractional
/// truncation. A timestamp that is not valid is a datetime field overflow with
/// nothing written.
template <typename T>
class TimestampCvt : public ISqlToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
};

extern template class TimestampCvt<char*>;
extern template class TimestampCvt<wchar_t*>;
extern template class TimestampCvt<TDWDate>;
extern template class TimestampCvt<TDWTime>;
extern template class TimestampCvt<TDWTimestamp>;

} // namespace Support
} // namespace Kelvra

#endif
