/*
 * Converts a DATE to a timestamp or to text, the branch being chosen at compile time from T. Null
 * and validity are settled first, so both branches start from a valid date.
 */
#include "support/conversions/sqltosql/DateCvt.h"

#include "support/conversions/sqltosql/DateTimeText.h"
#include "support/conversions/sqltosql/SqlToSqlHelpers.h"
#include "support/types/TDWTimestamp.h"

#include <type_traits>

namespace Kelvra {
namespace Support {

template <typename T>
ConversionResult* DateCvt<T>::Convert(SqlData& source, SqlData& target)
{
    if (SqlToSqlHelpers::ApplyNullRule(source, target))
    {
        return nullptr;
    }
    const TDWDate& date = *reinterpret_cast<const TDWDate*>(source.GetBuffer());
    // Must precede both branches, so that an invalid date leaves the target's buffer and converted
    // length as they were.
    if (!SqlToSqlHelpers::IsValidValue(date))
    {
        return ConversionResult::DATETIME_FIELD_OVERFLOW_CONV_RESULT();
    }
    if constexpr (std::is_same<T, TDWTimestamp>::value)
    {
        target.SetConvertedLength(sizeof(TDWTimestamp));
        *reinterpret_cast<TDWTimestamp*>(target.GetBuffer()) =
            TDWTimestamp(date.year, date.month, date.day, 0, 0, 0, 0);
        return nullptr;
    }
    else
    {
        // Shared by char* and wchar_t*: the text is built as 8-bit characters, and WriteWholeText
        // gets the target to write it for.
        const std::string text = DateTimeText::DateText(date.year, date.month, date.day);
        return SqlToSqlHelpers::WriteWholeText(text.data(), text.size(), target);
    }
}

template class DateCvt<char*>;
template class DateCvt<wchar_t*>;
template class DateCvt<TDWTimestamp>;

} // namespace Support
} // namespace Kelvra
