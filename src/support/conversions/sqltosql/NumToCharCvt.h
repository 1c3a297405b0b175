#ifndef KELVRA_SUPPORT_NUMTOCHARCVT_H
#define KELVRA_SUPPORT_NUMTOCHARCVT_H

#include "support/conversions/ISqlToSqlConverter.h"
#include "support/conversions/sqltosql/ConvertHelper.h"
#include "support/conversions/sqltosql/SqlToSqlHelpers.h"

namespace Kelvra {
namespace Support {

/// An integer of type T as decimal text in a character target, one code unit of the
/// target's encoding per character and no terminator. The whole text is always
/// written: the target's declared length is not consulted, and a target that cannot
/// grow to the text keeps nothing (numeric value out of range, no direction). The
/// length and converted length are the text's bytes.
template <typename T>
class NumToCharCvt : public ISqlToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override
    {
        if (SqlToSqlHelpers::ApplyNullRule(source, target))
        {
            return nullptr;
        }
        char text[INTEGER_TEXT_ROOM];
        unsigned int length = 0;
        ConvertHelper<T, SqlData>(source, text, sizeof(text), length, true);
        return SqlToSqlHelpers::WriteWholeText(text, length, target);
    }
};

} // namespace Support
} // namespace Kelvra

#endif
