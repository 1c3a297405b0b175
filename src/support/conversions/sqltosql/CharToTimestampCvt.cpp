/*
 * Parses text straight into the TDWTimestamp in the target's buffer, once the null rule has found
 * a value to convert; StringToTimestamp reports to a listener, from which Take makes the returned
 * result.
 */
#include "support/conversions/sqltosql/CharToTimestampCvt.h"

#include "support/conversions/sqltosql/SqlToSqlHelpers.h"
#include "support/types/TDWTimestamp.h"

namespace Kelvra {
namespace Support {

template <typename Text>
ConversionResult* CharToTimestampCvt<Text>::Convert(SqlData& source, SqlData& target)
{
    if (SqlToSqlHelpers::ApplyNullRule(source, target))
    {
        return nullptr;
    }
    target.SetConvertedLength(sizeof(TDWTimestamp));
    TDWTimestamp& value = *reinterpret_cast<TDWTimestamp*>(target.GetBuffer());
    // The target's precision, not the source's, governs how many fraction digits are kept.
    const short precision = target.GetMetadata()->GetPrecision();
    return SqlToSqlHelpers::WithSourceText<Text>(source, [&value, precision](const char* text, unsigned long length) {
        SingleRowConversionListener listener;
        StringTypesConversion::StringToTimestamp(text, length, false, precision, &value, listener);
        return SqlToSqlHelpers::Take(listener);
    });
}

template class CharToTimestampCvt<char*>;
template class CharToTimestampCvt<wchar_t*>;

} // namespace Support
} // namespace Kelvra
