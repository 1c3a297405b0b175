#ifndef KELVRA_SUPPORT_NUMTONUMRANGECVT_H
#define KELVRA_SUPPORT_NUMTONUMRANGECVT_H

#include "support/conversions/ISqlToSqlConverter.h"
#include "support/conversions/sqltosql/SqlToSqlHelpers.h"

#include <cstring>
#include <limits>
#include <type_traits>

namespace Kelvra {
namespace Support {

/// A signed integer of type S into a narrower integer type T, signed or unsigned: a
/// value below T's minimum is numeric value out of range, too small, one above its
/// maximum too large, and the target keeps its value. The bounds are compared as
/// integers. The converted length is the size of T.
template <typename S, typename T>
class NumToNumRangeCvt : public ISqlToSqlConverter
{
    static_assert(std::is_signed<S>::value && sizeof(T) < sizeof(S), "a signed source into a narrower target");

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
        if (value < static_cast<S>(std::numeric_limits<T>::min()))
        {
            return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(CONV_OVERFLOW_TOO_SMALL);
        }
        if (value > static_cast<S>(std::numeric_limits<T>::max()))
        {
            return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(CONV_OVERFLOW_TOO_LARGE);
        }
        const T converted = static_cast<T>(value);
        std::memcpy(target.GetBuffer(), &converted, sizeof(T));
        return nullptr;
    }
};

} // namespace Support
} // namespace Kelvra

#endif
