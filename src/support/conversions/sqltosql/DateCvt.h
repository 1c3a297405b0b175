#ifndef KELVRA_SUPPORT_DATECVT_H
#define KELVRA_SUPPORT_DATECVT_H

#include "support/conversions/ISqlToSqlConverter.h"

namespace Kelvra {
namespace Support {

class TDWTimestamp;

/// A DATE into text (T = char* or wchar_t*: YYYY-MM-DD in the target's encoding, no
/// terminator, whole or numeric value out of range with nothing kept) or into a
/// TIMESTAMP at midnight (T = TDWTimestamp). A date that is not valid is a datetime
/// field overflow with nothing written.
template <typename T>
class DateCvt : public ISqlToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
};

extern template class DateCvt<char*>;
extern template class DateCvt<wchar_t*>;
extern template class DateCvt<TDWTimestamp>;

} // namespace Support
} // namespace Kelvra

#endif
