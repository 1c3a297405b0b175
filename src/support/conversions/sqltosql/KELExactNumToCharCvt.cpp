/*
 * Formats an exact number as text and stores as much of it as the character target takes, once the
 * null rule has been applied.
 */
#include "support/conversions/sqltosql/KELExactNumToCharCvt.h"

#include "support/conversions/sqltosql/SqlToSqlHelpers.h"
#include "support/types/TDWExactNumericType.h"

namespace Kelvra {
namespace Support {

ConversionResult* KELExactNumToCharCvt::Convert(SqlData& source, SqlData& target)
{
    if (SqlToSqlHelpers::ApplyNullRule(source, target))
    {
        return nullptr;
    }
    const std::string text =
        SqlToSqlHelpers::ExactNumberText(*reinterpret_cast<const TDWExactNumericType*>(source.GetBuffer()));
    std::size_t kept = 0;
    if (ConversionResult* failure = SqlToSqlHelpers::WriteNumberText(text.data(), text.size(), target, kept))
    {
        return failure;
    }
    // Lost zeros count too, unlike in IntervalToText: 1.50 kept as 1.5 still returns the string
    // truncation.
    return kept < text.size() ? ConversionResult::STRING_TRUNCATION_CONV_RESULT() : nullptr;
}

} // namespace Support
} // namespace Kelvra
