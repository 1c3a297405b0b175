#include "support/conversions/sqltosql/GuidToCharCvt.h"

#include "support/conversions/sqltosql/SqlToSqlHelpers.h"
#include "support/types/TDWGuid.h"

namespace Kelvra {
namespace Support {

template <typename Text>
ConversionResult* GuidToCharCvt<Text>::Convert(SqlData& source, SqlData& target)
{
    if (SqlToSqlHelpers::ApplyNullRule(source, target))
    {
        return nullptr;
    }
    char text[TDWGuid::TEXT_LENGTH + 1];
    reinterpret_cast<const TDWGuid*>(source.GetBuffer())->ToCharArray(text, true);
    return SqlToSqlHelpers::WriteWholeText(text, TDWGuid::TEXT_LENGTH, target);
}

template class GuidToCharCvt<char*>;
template class GuidToCharCvt<wchar_t*>;

} // namespace Support
} // namespace Kelvra
