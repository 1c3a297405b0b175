#ifndef KELVRA_SUPPORT_NUMTOSINGLEFIELDINTERVALCVT_H
#define KELVRA_SUPPORT_NUMTOSINGLEFIELDINTERVALCVT_H

#include "support/conversions/ISqlToSqlConverter.h"
#include "support/types/TDWType.h"

namespace Kelvra {
namespace Support {

class TDWExactNumericType;

/// A BIT or an integer (T its value type) or NUMERIC and DECIMAL
/// (T = TDWExactNumericType) into the single-field interval I (DAY, HOUR, MINUTE,
/// MONTH, YEAR): the magnitude of the number's integer part with its sign. A value
/// beyond 999,999,999 or wider than the target's leading precision is interval field
/// overflow by the sign; a dropped fraction is a fractional truncation by the sign.
/// The converted length is the size of the interval value, set for a NULL source too.
template <typename T, TDWType I>
class NumToSingleFieldIntervalCvt : public ISqlToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
};

#define KELVRA_NUMBER_INTERVAL_SOURCE_TYPES(X, ...)                                                          \
    X(signed char, __VA_ARGS__)                                                                             \
    X(unsigned char, __VA_ARGS__)                                                                           \
    X(short, __VA_ARGS__)                                                                                   \
    X(unsigned short, __VA_ARGS__)                                                                          \
    X(int, __VA_ARGS__)                                                                                     \
    X(unsigned int, __VA_ARGS__)                                                                            \
    X(long long, __VA_ARGS__)                                                                               \
    X(unsigned long long, __VA_ARGS__)                                                                      \
    X(TDWExactNumericType, __VA_ARGS__)

#define KELVRA_SINGLE_FIELD_INTERVAL_TARGETS(X, T)                                                           \
    X(T, TDW_SQL_INTERVAL_DAY)                                                                              \
    X(T, TDW_SQL_INTERVAL_HOUR)                                                                             \
    X(T, TDW_SQL_INTERVAL_MINUTE)                                                                           \
    X(T, TDW_SQL_INTERVAL_MONTH)                                                                            \
    X(T, TDW_SQL_INTERVAL_YEAR)

#define KELVRA_NUM_TO_SINGLE_FIELD_EXTERN(T, I) extern template class NumToSingleFieldIntervalCvt<T, I>;
#define KELVRA_NUM_TO_SINGLE_FIELD_EXTERN_ALL(T, X) KELVRA_SINGLE_FIELD_INTERVAL_TARGETS(X, T)
KELVRA_NUMBER_INTERVAL_SOURCE_TYPES(KELVRA_NUM_TO_SINGLE_FIELD_EXTERN_ALL, KELVRA_NUM_TO_SINGLE_FIELD_EXTERN)
#undef KELVRA_NUM_TO_SINGLE_FIELD_EXTERN_ALL
#undef KELVRA_NUM_TO_SINGLE_FIELD_EXTERN

} // namespace Support
} // namespace Kelvra

#endif
