#ifndef KELVRA_SUPPORT_CHARTOBITCVT_H
#define KELVRA_SUPPORT_CHARTOBITCVT_H

#include "support/conversions/ISqlToSqlConverter.h"

namespace Kelvra {
namespace Support {

/// Text into BIT: 8-bit text (Text = char*) or wide text narrowed to one byte per code
/// unit (Text = wchar_t*). 0 and 1 in any numeric spelling are stored; a number
/// strictly between 0 and 2 stores its integer part with a fractional truncation
/// (specifier 0 below 1, 1 above); an empty text, a special word or any other number
/// is numeric value out of range, a text that is no number an invalid character
/// value, with the bit left as it was. The converted length is 1.
template <typename Text>
class CharToBitCvt : public ISqlToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
};

extern template class CharToBitCvt<char*>;
extern template class CharToBitCvt<wchar_t*>;

} // namespace Support
} // namespace Kelvra

#endif
