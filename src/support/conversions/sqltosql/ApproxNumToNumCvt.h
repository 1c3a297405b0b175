#ifndef KELVRA_SUPPORT_APPROXNUMTONUMCVT_H
#define KELVRA_SUPPORT_APPROXNUMTONUMCVT_H

#include "support/conversions/ISqlToSqlConverter.h"

namespace Kelvra {
namespace Support {

/// REAL (S = float) or FLOAT and DOUBLE (S = double) into the integer type T. The
/// value is compared exactly with T's bounds: above the maximum (2147483647.5 into
/// INTEGER included) is numeric value out of range, too large, below the minimum too
/// small; NaN is out of range with no direction. Nothing is written then. Otherwise
/// the value truncated toward zero is stored, with a fractional truncation (rounded
/// up for a negative value, down otherwise) when a fraction was dropped. The converted
/// length is the size of T.
template <typename S, typename T>
class ApproxNumToNumCvt : public ISqlToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
};

#define KELVRA_APPROX_TO_INTEGER_TARGETS(X, S)                                                               \
    X(S, signed char)                                                                                       \
    X(S, unsigned char)                                                                                     \
    X(S, short)                                                                                             \
    X(S, unsigned short)                                                                                    \
    X(S, int)                                                                                               \
    X(S, unsigned int)                                                                                      \
    X(S, long long)                                                                                         \
    X(S, unsigned long long)
#define KELVRA_APPROX_TO_INTEGER_EXTERN(S, T) extern template class ApproxNumToNumCvt<S, T>;
KELVRA_APPROX_TO_INTEGER_TARGETS(KELVRA_APPROX_TO_INTEGER_EXTERN, float)
KELVRA_APPROX_TO_INTEGER_TARGETS(KELVRA_APPROX_TO_INTEGER_EXTERN, double)
#undef KELVRA_APPROX_TO_INTEGER_EXTERN

} // namespace Support
} // namespace Kelvra

#endif
