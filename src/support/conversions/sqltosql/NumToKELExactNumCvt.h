#ifndef KELVRA_SUPPORT_NUMTOKELEXACTNUMCVT_H
#define KELVRA_SUPPORT_NUMTOKELEXACTNUMCVT_H

#include "support/conversions/ISqlToSqlConverter.h"

namespace Kelvra {
namespace Support {

/// An integer type, REAL (T = float) or FLOAT and DOUBLE (T = double) into NUMERIC or
/// DECIMAL. The number becomes an exact value (a float to 9 significant digits, a
/// double to 17) that is fitted to the target's scale and precision as
/// KELExactNumToKELExactNumCvt::ConvertNumeric does. NaN and infinities are numeric
/// value out of range with nothing written. The converted length is left as it was.
template <typename T>
class NumToKELExactNumCvt : public ISqlToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
};

extern template class NumToKELExactNumCvt<signed char>;
extern template class NumToKELExactNumCvt<unsigned char>;
extern template class NumToKELExactNumCvt<short>;
extern template class NumToKELExactNumCvt<unsigned short>;
extern template class NumToKELExactNumCvt<int>;
extern template class NumToKELExactNumCvt<unsigned int>;
extern template class NumToKELExactNumCvt<long long>;
extern template class NumToKELExactNumCvt<unsigned long long>;
extern template class NumToKELExactNumCvt<float>;
extern template class NumToKELExactNumCvt<double>;

} // namespace Support
} // namespace Kelvra

#endif
