/*
 * Converts a TIME into text, another TIME or a TIMESTAMP, with the branch picked at compile time
 * from T. The NULL rule runs first and the validity check second, so the later code works on a
 * valid, non-NULL time. Date-time targets cut the fraction to the target's precision, while text
 * takes its digit count from the source's.
 */
#include "support/conversions/sqltosql/TimeCvt.h"

#include "support/conversions/ConversionUtilities.h"
#include "support/conversions/sqltosql/DateTimeText.h"
#include "support/conversions/sqltosql/SqlToSqlHelpers.h"
#include "support/types/TDWTime.h"
#include "support/types/TDWTimestamp.h"

#include <type_traits>

namespace Kelvra {
namespace Support {

template <typename T>
ConversionResult* TimeCvt<T>::Convert(SqlData& source, SqlData& target)
{
    if (SqlToSqlHelpers::ApplyNullRule(source, target))
    {
        return nullptr;
    }
    const TDWTime& time = *reinterpret_cast<const TDWTime*>(source.GetBuffer());
    if (!SqlToSqlHelpers::IsValidValue(time))
    {
        return ConversionResult::DATETIME_FIELD_OVERFLOW_CONV_RESULT();
    }
    if constexpr (std::is_same<T, TDWTime>::value || std::is_same<T, TDWTimestamp>::value)
    {
        target.SetConvertedLength(sizeof(T));
        // A working copy, because the cut changes the fraction in place and the source is read
        // through a const reference.
        std::uint32_t fraction = time.fraction;
        const bool truncated = DateTimeText::CutFraction(fraction, target.GetMetadata()->GetPrecision());
        if constexpr (std::is_same<T, TDWTime>::value)
        {
            *reinterpret_cast<TDWTime*>(target.GetBuffer()) = TDWTime(time.hour, time.minute, time.second, fraction);
        }
        else
        {
            // Read at each conversion, so the same TIME converted on two days gives two different
            // timestamps.
            const TDWDate today = DateTimeText::Today();
            *reinterpret_cast<TDWTimestamp*>(target.GetBuffer()) =
                TDWTimestamp(today.year, today.month, today.day, time.hour, time.minute, time.second, fraction);
        }
        // A time has no sign, so losing digits can only make it smaller.
        return truncated ? ConversionResult::FRACTIONAL_TRUNCATION_CONV_RESULT(CONV_TRUNCATION_ROUNDED_DOWN) : nullptr;
    }
    else
    {
        return DateTimeText::WriteTimeText(DateTimeText::TimeText(time.hour, time.minute, time.second), time.fraction,
                                           source.GetMetadata()->GetPrecision(),
                                           ConversionUtilities::s_keepZeroTimeFraction, target);
    }
}

// Convert's body is visible only here, so using a T without an instantiation fails at link time.
template class TimeCvt<char*>;
template class TimeCvt<wchar_t*>;
template class TimeCvt<TDWTime>;
template class TimeCvt<TDWTimestamp>;

} // namespace Support
} // namespace Kelvra
