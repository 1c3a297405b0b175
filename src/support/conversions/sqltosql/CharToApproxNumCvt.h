#ifndef KELVRA_SUPPORT_CHARTOAPPROXNUMCVT_H
#define KELVRA_SUPPORT_CHARTOAPPROXNUMCVT_H

#include "support/conversions/ISqlToSqlConverter.h"

namespace Kelvra {
namespace Support {

/// CHAR, VARCHAR or LONGVARCHAR text into
/// REAL (T = float) or FLOAT and DOUBLE (T = double), read as the fetch of character data reads it.
template <typename T>
class CharToApproxNumCvt : public ISqlToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
};

extern template class CharToApproxNumCvt<float>;
extern template class CharToApproxNumCvt<double>;

} // namespace Support
} // namespace Kelvra

#endif
