#ifndef KELVRA_SUPPORT_WCHARTOAPPROXNUMCVT_H
#define KELVRA_SUPPORT_WCHARTOAPPROXNUMCVT_H

#include "support/conversions/ISqlToSqlConverter.h"

namespace Kelvra {
namespace Support {

/// WCHAR, WVARCHAR or WLONGVARCHAR text, narrowed to one byte per code unit first (a
/// code unit of 256 or more is an invalid character value), into
/// REAL (T = float) or FLOAT and DOUBLE (T = double), read as the fetch of character data reads it.
template <typename T>
class WCharToApproxNumCvt : public ISqlToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
};

extern template class WCharToApproxNumCvt<float>;
extern template class WCharToApproxNumCvt<double>;

} // namespace Support
} // namespace Kelvra

#endif
