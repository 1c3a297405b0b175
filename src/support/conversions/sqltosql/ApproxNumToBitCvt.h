#ifndef KELVRA_SUPPORT_APPROXNUMTOBITCVT_H
#define KELVRA_SUPPORT_APPROXNUMTOBITCVT_H

#include "support/conversions/ISqlToSqlConverter.h"

namespace Kelvra {
namespace Support {

/// REAL (T = float) or FLOAT and DOUBLE (T = double) into BIT: 0 (either sign) and 1
/// are stored; a value strictly between 0 and 2 stores its integer part with a
/// fractional truncation, rounded down; 2 or more is numeric value out of range, too
/// large, below 0 too small, NaN with no direction, the bit left as it was. The
/// converted length is 1.
template <typename T>
class ApproxNumToBitCvt : public ISqlToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
};

extern template class ApproxNumToBitCvt<float>;
extern template class ApproxNumToBitCvt<double>;

} // namespace Support
} // namespace Kelvra

#endif
