#ifndef KELVRA_SUPPORT_NUMTONUMCVT_H
#define KELVRA_SUPPORT_NUMTONUMCVT_H

#include "support/conversions/ISqlToSqlConverter.h"
#include "support/conversions/sqltosql/SqlToSqlHelpers.h"

#include <cstring>

namespace Kelvra {
namespace Support {

/// A number of type S into a type T that holds every value of S (a wider integer, or
/// REAL, FLOAT or DOUBLE, where the value is rounded to the nearest): never refused.
/// The converted length is the size of T.
template <typename S, typename T>
class NumToNumCvt : public ISqlToSqlConverter
{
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
        const T converted = static_cast<T>(value);
        std::memcpy(target.GetBuffer(), &converted, sizeof(T));
        return nullptr;
    }
};

} // namespace Support
} // namespace Kelvra

#endif
