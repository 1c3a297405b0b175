#ifndef KELVRA_SUPPORT_FIXEDTOBINARYCVT_H
#define KELVRA_SUPPORT_FIXEDTOBINARYCVT_H

#include "support/conversions/ISqlToSqlConverter.h"

namespace Kelvra {
namespace Support {

class TDWDate;
class TDWDayHourInterval;
class TDWDayMinuteInterval;
class TDWDaySecondInterval;
class TDWExactNumericType;
class TDWGuid;
class TDWHourMinuteInterval;
class TDWHourSecondInterval;
class TDWMinuteSecondInterval;
class TDWSecondInterval;
class TDWSingleFieldInterval;
class TDWTime;
class TDWTimestamp;
class TDWYearMonthInterval;

/// A fixed-size value of type T stored into BINARY, VARBINARY or LONGVARBINARY as its
/// little-endian image, the same bytes the fetch into SQL_C_BINARY gives: numbers as
/// they are, the exact numeric record (68 bytes), dates (6), times packed to 10 bytes,
/// timestamps (16), intervals and GUIDs as their words and flag; alignment bytes are
/// zero. Dates, times and timestamps that are not valid are a datetime field
/// overflow. A target that cannot grow to the image keeps nothing and the result is
/// numeric value out of range with no direction. The converted length is the image's
/// size.
template <typename T>
class FixedToBinaryCvt : public ISqlToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
};

#define KELVRA_FIXED_TO_BINARY_TYPES(X)                                                                      \
    X(signed char)                                                                                          \
    X(unsigned char)                                                                                        \
    X(short)                                                                                                \
    X(unsigned short)                                                                                       \
    X(int)                                                                                                  \
    X(unsigned int)                                                                                         \
    X(long long)                                                                                            \
    X(unsigned long long)                                                                                   \
    X(float)                                                                                                \
    X(double)                                                                                               \
    X(TDWExactNumericType)                                                                                  \
    X(TDWDate)                                                                                              \
    X(TDWTime)                                                                                              \
    X(TDWTimestamp)                                                                                         \
    X(TDWGuid)                                                                                              \
    X(TDWSingleFieldInterval)                                                                               \
    X(TDWSecondInterval)                                                                                    \
    X(TDWYearMonthInterval)                                                                                 \
    X(TDWDayHourInterval)                                                                                   \
    X(TDWDayMinuteInterval)                                                                                 \
    X(TDWDaySecondInterval)                                                                                 \
    X(TDWHourMinuteInterval)                                                                                \
    X(TDWHourSecondInterval)                                                                                \
    X(TDWMinuteSecondInterval)

#define KELVRA_FIXED_TO_BINARY_EXTERN(T) extern template class FixedToBinaryCvt<T>;
KELVRA_FIXED_TO_BINARY_TYPES(KELVRA_FIXED_TO_BINARY_EXTERN)
#undef KELVRA_FIXED_TO_BINARY_EXTERN

} // namespace Support
} // namespace Kelvra

#endif
