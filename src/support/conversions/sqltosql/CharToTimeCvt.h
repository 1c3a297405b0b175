#ifndef KELVRA_SUPPORT_CHARTOTIMECVT_H
#define KELVRA_SUPPORT_CHARTOTIMECVT_H

#include "support/conversions/ISqlToSqlConverter.h"

namespace Kelvra {
namespace Support {

/// Text into TIME: 8-bit text (Text = char*) or wide text narrowed to one byte per
/// code unit (Text = wchar_t*), read as a time, a timestamp or the escapes {t '...'}
/// and {ts '...'}. The fraction is cut to the target's precision (a dropped digit
/// that is not zero is a fractional truncation); a date alone is an invalid character
/// value.
template <typename Text>
class CharToTimeCvt : public ISqlToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
};

extern template class CharToTimeCvt<char*>;
extern template class CharToTimeCvt<wchar_t*>;

} // namespace Support
} // namespace Kelvra

#endif
