#ifndef KELVRA_SUPPORT_KELEXACTNUMTONUMCVT_H
#define KELVRA_SUPPORT_KELEXACTNUMTONUMCVT_H

#include "support/conversions/ISqlToSqlConverter.h"

namespace Kelvra {
namespace Support {

/// NUMERIC or DECIMAL into an integer type, REAL (T = float) or FLOAT and DOUBLE
/// (T = double). Integers take the integer part (a dropped fraction is a fractional
/// truncation, by the value's sign) and are written only when it fits; the
/// floating-point types take the nearest value, or 0 with numeric value out of range
/// when the value is beyond the type or too small to be told from zero. The converted
/// length is the size of T.
template <typename T>
class KELExactNumToNumCvt : public ISqlToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
};

extern template class KELExactNumToNumCvt<signed char>;
extern template class KELExactNumToNumCvt<unsigned char>;
extern template class KELExactNumToNumCvt<short>;
extern template class KELExactNumToNumCvt<unsigned short>;
extern template class KELExactNumToNumCvt<int>;
extern template class KELExactNumToNumCvt<unsigned int>;
extern template class KELExactNumToNumCvt<long long>;
extern template class KELExactNumToNumCvt<unsigned long long>;
extern template class KELExactNumToNumCvt<float>;
extern template class KELExactNumToNumCvt<double>;

} // namespace Support
} // namespace Kelvra

#endif
