/*
 * Reads text as a bit through two shared helpers: WithSourceText presents either kind of source as
 * char text, and StringToBit parses it straight into the target's first byte.
 */
#include "support/conversions/sqltosql/CharToBitCvt.h"

#include "support/conversions/sqltosql/SqlToSqlHelpers.h"

namespace Kelvra {
namespace Support {

template <typename Text>
ConversionResult* CharToBitCvt<Text>::Convert(SqlData& source, SqlData& target)
{
    if (SqlToSqlHelpers::ApplyNullRule(source, target))
    {
        return nullptr;
    }
    target.SetConvertedLength(1);
    return SqlToSqlHelpers::WithSourceText<Text>(source, [&target](const char* text, unsigned long length) {
        return SqlToSqlHelpers::StringToBit(text, length, *target.GetBuffer());
    });
}

template class CharToBitCvt<char*>;
template class CharToBitCvt<wchar_t*>;

} // namespace Support
} // namespace Kelvra
