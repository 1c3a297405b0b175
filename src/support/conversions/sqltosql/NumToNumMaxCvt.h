#ifndef KELVRA_SUPPORT_NUMTONUMMAXCVT_H
#define KELVRA_SUPPORT_NUMTONUMMAXCVT_H

#include "support/conversions/ISqlToSqlConverter.h"
#include "support/conversions/sqltosql/SqlToSqlHelpers.h"

#include <cstring>
#include <limits>
#include <type_traits>

namespace Kelvra {
namespace Support {

/// An unsigned integer of type S into a narrower type T, or into a signed type of the
/// same width: a value above T's maximum is numeric value out of range, too large,
/// and the target keeps its value. The bounds are compared as integers. The
/// converted length is the size of T.
template <typename S, typename T>
class NumToNumMaxCvt : public ISqlToSqlConverter
{
    static_assert(std::is_unsigned<S>::value, "an unsigned source");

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
        if (value > static_cast<typename std::make_unsigned<T>::type>(std::numeric_limits<T>::max()))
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
