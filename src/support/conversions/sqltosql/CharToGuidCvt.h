#ifndef KELVRA_SUPPORT_CHARTOGUIDCVT_H
#define KELVRA_SUPPORT_CHARTOGUIDCVT_H

#include "support/conversions/ICToSqlConverter.h"
#include "support/conversions/ISqlToSqlConverter.h"

namespace Kelvra {
namespace Support {

/// Text into a GUID: 8-bit text (Text = char*) or wide text narrowed to one byte per
/// code unit (Text = wchar_t*). Blanks around the value are skipped; the value is the
/// 36-character 8-4-4-4-12 form of hexadecimal digits in either case, optionally in
/// braces, or, in a text longer than 44 characters, the escape {guid '...'} exactly so
/// spelt. The GUID is written only when the text is valid.
///
/// The same object also reads an application's buffer (as a C-to-SQL converter):
/// wide application text is in the driver manager's encoding, and there every bad
/// text is an invalid character value, while between SQL values it is numeric value
/// out of range with no direction.
template <typename Text>
class CharToGuidCvt : public ISqlToSqlConverter, public ICToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
    ConversionResult* Convert(SqlCData& source, SqlData& target) override;
};

extern template class CharToGuidCvt<char*>;
extern template class CharToGuidCvt<wchar_t*>;

} // namespace Support
} // namespace Kelvra

#endif
