#ifndef KELVRA_SUPPORT_CHARTODATECVT_H
#define KELVRA_SUPPORT_CHARTODATECVT_H

#include "support/conversions/ISqlToSqlConverter.h"

namespace Kelvra {
namespace Support {

/// Text into DATE: 8-bit text (Text = char*) or wide text narrowed to one byte per
/// code unit (Text = wchar_t*), read as a date, a timestamp or the escapes {d '...'}
/// and {ts '...'}. A time part that is not midnight is dropped with a fractional
/// truncation; an empty text is numeric value out of range with no direction.
template <typename Text>
class CharToDateCvt : public ISqlToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
};

extern template class CharToDateCvt<char*>;
extern template class CharToDateCvt<wchar_t*>;

} // namespace Support
} // namespace Kelvra

#endif
