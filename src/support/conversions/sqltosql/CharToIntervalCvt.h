#ifndef KELVRA_SUPPORT_CHARTOINTERVALCVT_H
#define KELVRA_SUPPORT_CHARTOINTERVALCVT_H

#include "support/conversions/ISqlToSqlConverter.h"
#include "support/types/TDWType.h"

namespace Kelvra {
namespace Support {

/// A bare interval value in text (such as 5, -3 04:05:06.5, 12:30 or 2-6; no INTERVAL
/// keyword) into the interval type I (65 to 77): 8-bit text (Text = char*) or wide
/// text narrowed to one byte per code unit (Text = wchar_t*).
///
/// Day-time text starts at the day, or at the hour ("H:M"), minute ("M:S.F") or
/// second ("S.F"); its fields fold into the target's with carries, computed in 64
/// bits. Finer fields that do not fold evenly into a target without them, a year and
/// month text into YEAR, and more than 9 fraction digits are an interval field
/// overflow with no direction; a leading field wider than the target's leading
/// precision (or above 999,999,999) is an interval field overflow in the direction
/// of the sign; fraction digits beyond the target's precision that are not zero are
/// dropped with a fractional truncation. Text that is no interval value is an invalid
/// character value. The value is written only when it fits; the converted length is
/// the size of the value type.
template <typename Text, TDWType I>
class CharToIntervalCvt : public ISqlToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
};

#define KELVRA_CHAR_TO_INTERVAL_EXTERN(I)                                                                    \
    extern template class CharToIntervalCvt<char*, I>;                                                      \
    extern template class CharToIntervalCvt<wchar_t*, I>;
KELVRA_CHAR_TO_INTERVAL_EXTERN(TDW_SQL_INTERVAL_DAY)
KELVRA_CHAR_TO_INTERVAL_EXTERN(TDW_SQL_INTERVAL_DAY_TO_HOUR)
KELVRA_CHAR_TO_INTERVAL_EXTERN(TDW_SQL_INTERVAL_DAY_TO_MINUTE)
KELVRA_CHAR_TO_INTERVAL_EXTERN(TDW_SQL_INTERVAL_DAY_TO_SECOND)
KELVRA_CHAR_TO_INTERVAL_EXTERN(TDW_SQL_INTERVAL_HOUR)
KELVRA_CHAR_TO_INTERVAL_EXTERN(TDW_SQL_INTERVAL_HOUR_TO_MINUTE)
KELVRA_CHAR_TO_INTERVAL_EXTERN(TDW_SQL_INTERVAL_HOUR_TO_SECOND)
KELVRA_CHAR_TO_INTERVAL_EXTERN(TDW_SQL_INTERVAL_MINUTE)
KELVRA_CHAR_TO_INTERVAL_EXTERN(TDW_SQL_INTERVAL_MINUTE_TO_SECOND)
KELVRA_CHAR_TO_INTERVAL_EXTERN(TDW_SQL_INTERVAL_MONTH)
KELVRA_CHAR_TO_INTERVAL_EXTERN(TDW_SQL_INTERVAL_SECOND)
KELVRA_CHAR_TO_INTERVAL_EXTERN(TDW_SQL_INTERVAL_YEAR)
KELVRA_CHAR_TO_INTERVAL_EXTERN(TDW_SQL_INTERVAL_YEAR_TO_MONTH)
#undef KELVRA_CHAR_TO_INTERVAL_EXTERN

} // namespace Support
} // namespace Kelvra

#endif
