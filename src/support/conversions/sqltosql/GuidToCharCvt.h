#ifndef KELVRA_SUPPORT_GUIDTOCHARCVT_H
#define KELVRA_SUPPORT_GUIDTOCHARCVT_H

#include "support/conversions/ISqlToSqlConverter.h"

namespace Kelvra {
namespace Support {

/// A GUID into 8-bit (Text = char*) or wide (Text = wchar_t*) text: the 36 upper-case
/// characters of the 8-4-4-4-12 form, one code unit of the target's encoding each,
/// without a terminator. The converted length is their byte length; a target that
/// cannot hold them all keeps nothing and the result is numeric value out of range
/// with no direction.
template <typename Text>
class GuidToCharCvt : public ISqlToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
};

extern template class GuidToCharCvt<char*>;
extern template class GuidToCharCvt<wchar_t*>;

} // namespace Support
} // namespace Kelvra

#endif
