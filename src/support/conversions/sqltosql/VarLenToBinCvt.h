#ifndef KELVRA_SUPPORT_VARLENTOBINCVT_H
#define KELVRA_SUPPORT_VARLENTOBINCVT_H

#include "support/conversions/ISqlToSqlConverter.h"

namespace Kelvra {
namespace Support {

/// Hexadecimal text into binary data: 8-bit text (Text = char*) or wide text narrowed
/// to one byte per code unit (Text = wchar_t*), two digits of either case per byte,
/// high half first, no prefix. An odd number of digits or any character that is not a
/// digit (a blank included) is an invalid character value, with nothing kept. The
/// converted length is half the text's length; a target that cannot grow to it keeps
/// the first bytes that fit, with a string truncation warning.
template <typename Text>
class VarLenToBinCvt : public ISqlToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
};

extern template class VarLenToBinCvt<char*>;
extern template class VarLenToBinCvt<wchar_t*>;

} // namespace Support
} // namespace Kelvra

#endif
