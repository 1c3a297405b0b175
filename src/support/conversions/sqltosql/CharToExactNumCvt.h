#ifndef KELVRA_SUPPORT_CHARTOEXACTNUMCVT_H
#define KELVRA_SUPPORT_CHARTOEXACTNUMCVT_H

#include "support/conversions/ISqlToSqlConverter.h"

namespace Kelvra {
namespace Support {

/// Text into NUMERIC or DECIMAL: 8-bit text (Text = char*) or wide text narrowed to one
/// byte per code unit (Text = wchar_t*). The number read is fitted to the target's
/// scale and precision (KELExactNumToKELExactNumCvt::ConvertNumeric); a text that is
/// no number leaves the target's value as it was. The converted length is the size
/// of the exact numeric value.
template <typename Text>
class CharToExactNumCvt : public ISqlToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
};

extern template class CharToExactNumCvt<char*>;
extern template class CharToExactNumCvt<wchar_t*>;

} // namespace Support
} // namespace Kelvra

#endif
