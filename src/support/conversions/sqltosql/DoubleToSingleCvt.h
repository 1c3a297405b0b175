#ifndef KELVRA_SUPPORT_DOUBLETOSINGLECVT_H
#define KELVRA_SUPPORT_DOUBLETOSINGLECVT_H

#include "support/conversions/ISqlToSqlConverter.h"

namespace Kelvra {
namespace Support {

/// FLOAT or DOUBLE into REAL: the nearest float is stored (NaN and the infinities as
/// they are). A finite value beyond the largest float is numeric value out of range by
/// its sign, the float stored being the rounded one. Precision lost in the rounding
/// and values too small for a float are not reported. The converted length is 4.
class DoubleToSingleCvt : public ISqlToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
};

} // namespace Support
} // namespace Kelvra

#endif
