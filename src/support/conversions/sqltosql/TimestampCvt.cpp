/*
 * Converts a TIMESTAMP into a DATE, a TIME, another TIMESTAMP or text, with the branch picked at
 * compile time from T. NULL and invalid values leave before any branch runs. The fixed-size
 * targets set their converted length here, while the text branch passes the target on to the
 * shared writer. What counts as lost data differs by branch: a DATE reports a dropped time of day,
 * and a TIME or TIMESTAMP reports dropped fraction digits.
 */
#include "support/conversions/sqltosql/TimestampCvt.h"

#include "support/conversions/ConversionUtilities.h"
#include "support/conversions/sqltosql/DateTimeText.h"
#include "support/conversions/sqltosql/SqlToSqlHelpers.h"
#include "support/types/TDWDate.h"
#include "support/types/TDWTime.h"
#include "support/types/TDWTimestamp.h"

#include <type_traits>

namespace Kelvra {
namespace Support {

template <typename T>
ConversionResult* TimestampCvt<T>::Convert(SqlData& source, SqlData& target)
{
    if (SqlToSqlHelpers::ApplyNullRule(source, target))
    {
        return nullptr;
    }
    const TDWTimestamp& value = *reinterpret_cast<const TDWTimestamp*>(source.GetBuffer());
    if (!SqlToSqlHelpers::IsValidValue(value))
    {
        return ConversionResult::DATETIME_FIELD_OVERFLOW_CONV_RESULT();
    }
    if constexpr (std::is_same<T, TDWDate>::value)
    {
        target.SetConvertedLength(sizeof(TDWDate));
        *reinterpret_cast<TDWDate*>(target.GetBuffer()) = TDWDate(value.year, value.month, value.day);
        // The fraction counts too: 2024-03-05 00:00:00 converts without a warning, but the same
        // second with a fraction of 1 is reported as truncated, though the stored date is the
        // same.
        const bool midnight = 0 == value.hour && 0 == value.minute && 0 == value.second && 0 == value.fraction;
        return midnight ? nullptr : ConversionResult::FRACTIONAL_TRUNCATION_CONV_RESULT(CONV_TRUNCATION_ROUNDED_DOWN);
    }
    else if constexpr (std::is_same<T, TDWTime>::value || std::is_same<T, TDWTimestamp>::value)
    {
        target.SetConvertedLength(sizeof(T));
        std::uint32_t fraction = value.fraction;
        // The result covers the fraction alone, so a TIME target loses the date without a warning.
        const bool truncated = DateTimeText::CutFraction(fraction, target.GetMetadata()->GetPrecision());
        if constexpr (std::is_same<T, TDWTime>::value)
        {
            *reinterpret_cast<TDWTime*>(target.GetBuffer()) = TDWTime(value.hour, value.minute, value.second, fraction);
        }
        else
        {
            *reinterpret_cast<TDWTimestamp*>(target.GetBuffer()) =
                TDWTimestamp(value.year, value.month, value.day, value.hour, value.minute, value.second, fraction);
        }
        return truncated ? ConversionResult::FRACTIONAL_TRUNCATION_CONV_RESULT(CONV_TRUNCATION_ROUNDED_DOWN) : nullptr;
    }
    else
    {
        // Date and time are joined by one blank, and the fraction is passed separately so that the
        // writer can apply the source's precision and the zero-fraction switch.
        return DateTimeText::WriteTimeText(DateTimeText::DateText(value.year, value.month, value.day) + " " +
                                               DateTimeText::TimeText(value.hour, value.minute, value.second),
                                           value.fraction, source.GetMetadata()->GetPrecision(),
                                           ConversionUtilities::s_keepZeroTimestampFraction, target);
    }
}

template class TimestampCvt<char*>;
template class TimestampCvt<wchar_t*>;
template class TimestampCvt<TDWDate>;
template class TimestampCvt<TDWTime>;
template class TimestampCvt<TDWTimestamp>;

} // namespace Support
} // namespace Kelvra
