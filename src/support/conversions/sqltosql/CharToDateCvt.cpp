/*
 * Parses text into the year, month and day of the target's date. The parser reports through a
 * listener that lives only inside the callback, so its result is taken out before returning.
 */
#include "support/conversions/sqltosql/CharToDateCvt.h"

#include "support/conversions/sqltosql/SqlToSqlHelpers.h"
#include "support/types/TDWDate.h"

namespace Kelvra {
namespace Support {

template <typename Text>
ConversionResult* CharToDateCvt<Text>::Convert(SqlData& source, SqlData& target)
{
    if (SqlToSqlHelpers::ApplyNullRule(source, target))
    {
        return nullptr;
    }
    target.SetConvertedLength(sizeof(TDWDate));
    // The fields are bound by reference, so the parser writes directly into the target's buffer.
    TDWDate& value = *reinterpret_cast<TDWDate*>(target.GetBuffer());
    return SqlToSqlHelpers::WithSourceText<Text>(source, [&value](const char* text, unsigned long length) {
        SingleRowConversionListener listener;
        StringTypesConversion::StringToDate(text, length, false, value.year, value.month, value.day, listener);
        return SqlToSqlHelpers::Take(listener);
    });
}

template class CharToDateCvt<char*>;
template class CharToDateCvt<wchar_t*>;

} // namespace Support
} // namespace Kelvra
