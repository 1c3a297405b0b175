/*
 * Works in two stages: the text is parsed into a local exact number, then ConvertNumeric fits that
 * number to the target's metadata and writes it. A parse failure ends after the first stage with
 * the listener's result.
 */
#include "support/conversions/sqltosql/CharToExactNumCvt.h"

#include "support/conversions/sqltosql/KELExactNumToKELExactNumCvt.h"
#include "support/conversions/sqltosql/SqlToSqlHelpers.h"
#include "support/types/TDWExactNumericType.h"

namespace Kelvra {
namespace Support {

template <typename Text>
ConversionResult* CharToExactNumCvt<Text>::Convert(SqlData& source, SqlData& target)
{
    if (SqlToSqlHelpers::ApplyNullRule(source, target))
    {
        return nullptr;
    }
    target.SetConvertedLength(sizeof(TDWExactNumericType));
    return SqlToSqlHelpers::WithSourceText<Text>(source, [&target](const char* text, unsigned long length) {
        SingleRowConversionListener listener;
        // Parsing goes to a local rather than the target, which is what keeps the old value when
        // the text is refused.
        TDWExactNumericType number;
        short digits = 0;
        if (!StringTypesConversion::ConvertCharToSqlExactNumeric(text, length, number, digits, listener))
        {
            return SqlToSqlHelpers::Take(listener);
        }
        // Scale and precision are applied only here, from the target's metadata; the parser is not
        // given them.
        return KELExactNumToKELExactNumCvt::ConvertNumeric(
            number, *reinterpret_cast<TDWExactNumericType*>(target.GetBuffer()), *target.GetMetadata());
    });
}

template class CharToExactNumCvt<char*>;
template class CharToExactNumCvt<wchar_t*>;

} // namespace Support
} // namespace Kelvra
