#ifndef KELVRA_SUPPORT_BINARYCVT_H
#define KELVRA_SUPPORT_BINARYCVT_H

#include "support/conversions/ISqlToSqlConverter.h"

namespace Kelvra {
namespace Support {

/// Binary data as hexadecimal text: two upper-case digits per byte, high half first,
/// into 8-bit (Text = char*) or wide (Text = wchar_t*) text in the target's encoding,
/// without a terminator. The converted length is the whole text's byte length. A
/// target that cannot grow to the text keeps whole bytes' digits, the most that
/// leaves one character of its room free, with a string truncation warning.
template <typename Text>
class BinaryCvt : public ISqlToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
};

extern template class BinaryCvt<char*>;
extern template class BinaryCvt<wchar_t*>;

} // namespace Support
} // namespace Kelvra

#endif
