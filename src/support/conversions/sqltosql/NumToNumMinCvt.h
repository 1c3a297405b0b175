#ifndef KELVRA_SUPPORT_NUMTONUMMINCVT_H
#define KELVRA_SUPPORT_NUMTONUMMINCVT_H

#include "support/conversions/ISqlToSqlConverter.h"
#include "support/conversions/sqltosql/SqlToSqlHelpers.h"

#include <cstring>
#include <type_traits>

namespace Kelvra {
namespace Support {

/// A signed integer of type S into an unsigned type T at least as wide: a negative
/// value is numeric value out of range, too small, and the target keeps its value.
/// The converted length is the size of T.
template <typename S, typename T>
class NumToNumMinCvt : public ISqlToSqlConverter
{
    static_assert(std::is_signed<S>::value && std::is_unsigned<T>::value && sizeof(T) >= sizeof(S),
                  "a signed source into an unsigned target at least as wide");

public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override
    {
        if (SqlToSqlHelpers::ApplyNullRule(source, target))
        {
            return nullptr;
        }
        target.SetConvertedLength(sizeof(T));
        S value;
        std::memcpy(&value, source.GetBuffer(), sizeof(S));
        if (value < 0)
        {
            return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(CONV_OVERFLOW_TOO_SMALL);
        }
        const T converted = static_cast<T>(value);
        std::memcpy(target.GetBuffer(), &converted, sizeof(T));
        return nullptr;
    }
};

} // namespace Support
} // namespace Kelvra

#endif
