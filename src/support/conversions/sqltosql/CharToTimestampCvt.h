#ifndef KELVRA_SUPPORT_CHARTOTIMESTAMPCVT_H
#define KELVRA_SUPPORT_CHARTOTIMESTAMPCVT_H

#include "support/conversions/ISqlToSqlConverter.h"

namespace Kelvra {
namespace Support {

/// Text into TIMESTAMP: 8-bit text (Text = char*) or wide text narrowed to one byte
/// per code unit (Text = wchar_t*), read as a timestamp, a date (midnight), a time
/// (on today's local date) or the escape {ts '...'}. The fraction is cut to the
/// target's precision (a dropped digit that is not zero is a fractional
/// truncation); an empty text is numeric value out of range with no direction.
template <typename Text>
class CharToTimestampCvt : public ISqlToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
};

extern template class CharToTimestampCvt<char*>;
extern template class CharToTimestampCvt<wchar_t*>;

} // namespace Support
} // namespace Kelvra

#endif
