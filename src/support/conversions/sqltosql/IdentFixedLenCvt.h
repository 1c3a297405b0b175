#ifndef KELVRA_SUPPORT_IDENTFIXEDLENCVT_H
#define KELVRA_SUPPORT_IDENTFIXEDLENCVT_H

#include "support/conversions/ISqlToSqlConverter.h"
#include "support/conversions/sqltosql/SqlToSqlHelpers.h"

namespace Kelvra {
namespace Support {

/// A fixed-size value copied into a target of the same value type (BIT, the integer
/// types, REAL, FLOAT and DOUBLE, GUID, DATE). The converted length is the size of T.
/// A date that is not valid is a datetime field overflow, with nothing copied.
template <typename T>
class IdentFixedLenCvt : public ISqlToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override
    {
        if (SqlToSqlHelpers::ApplyNullRule(source, target))
        {
            return nullptr;
        }
        target.SetConvertedLength(sizeof(T));
        const T& value = *reinterpret_cast<const T*>(source.GetBuffer());
        if (!SqlToSqlHelpers::IsValidValue(value))
        {
            return ConversionResult::DATETIME_FIELD_OVERFLOW_CONV_RESULT();
        }
        *reinterpret_cast<T*>(target.GetBuffer()) = value;
        return nullptr;
    }
};

} // namespace Support
} // namespace Kelvra

#endif
