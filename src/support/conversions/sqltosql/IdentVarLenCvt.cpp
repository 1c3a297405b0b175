/*
 * Copies a variable-length value byte for byte once the null rule has been applied, cutting it to
 * the room the target can give and returning a warning when bytes were cut.
 */
#include "support/conversions/sqltosql/IdentVarLenCvt.h"

#include "support/conversions/sqltosql/SqlToSqlHelpers.h"

#include <cstring>

namespace Kelvra {
namespace Support {

ConversionResult* IdentVarLenCvt::Convert(SqlData& source, SqlData& target)
{
    if (SqlToSqlHelpers::ApplyNullRule(source, target))
    {
        return nullptr;
    }
    const std::uint32_t length = source.GetLength();
    target.SetConvertedLength(length);
    const std::uint32_t room = SqlToSqlHelpers::MakeRoom(target, length);
    std::uint32_t kept = length;
    ConversionResult* result = nullptr;
    if (room < length)
    {
        // A plain byte cut could split a multi-byte character: with room 4 and two 3-byte UTF-8
        // characters (length 6), kept becomes 3, not 4. Binary data is cut at room.
        kept = target.GetMetadata()->IsAnyCharacterType()
                   ? static_cast<std::uint32_t>(SqlToSqlHelpers::WholeCharacterPrefix(
                         source.GetBuffer(), room, target.GetMetadata()->GetEncoding()))
                   : room;
        result = ConversionResult::STRING_TRUNCATION_CONV_RESULT();
    }
    if (kept > 0)
    {
        std::memmove(target.GetBuffer(), source.GetBuffer(), kept);
    }
    target.SetLength(kept);
    return result;
}

} // namespace Support
} // namespace Kelvra
