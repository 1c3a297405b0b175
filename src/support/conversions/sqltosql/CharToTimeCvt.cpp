/*
 * Parses text straight into the TDWTime in the target's buffer: StringToTime fills the fields
 * through references and reports to a listener, from which Take makes the returned result.
 */
#include "support/conversions/sqltosql/CharToTimeCvt.h"

#include "support/conversions/sqltosql/SqlToSqlHelpers.h"
#include "support/types/TDWTime.h"

namespace Kelvra {
namespace Support {

template <typename Text>
ConversionResult* CharToTimeCvt<Text>::Convert(SqlData& source, SqlData& target)
{
    if (SqlToSqlHelpers::ApplyNullRule(source, target))
    {
        return nullptr;
    }
    target.SetConvertedLength(sizeof(TDWTime));
    TDWTime& value = *reinterpret_cast<TDWTime*>(target.GetBuffer());
    // Copied into the lambda by value, whereas `value` is captured by reference so that the parser
    // writes to the target itself.
    const short precision = target.GetMetadata()->GetPrecision();
    return SqlToSqlHelpers::WithSourceText<Text>(source, [&value, precision](const char* text, unsigned long length) {
        // Local to the call, so no outcome carries over to the next value.
        SingleRowConversionListener listener;
        StringTypesConversion::StringToTime(text, length, false, precision, value.hour, value.minute, value.second,
                                            value.fraction, listener);
        return SqlToSqlHelpers::Take(listener);
    });
}

template class CharToTimeCvt<char*>;
template class CharToTimeCvt<wchar_t*>;

} // namespace Support
} // namespace Kelvra
