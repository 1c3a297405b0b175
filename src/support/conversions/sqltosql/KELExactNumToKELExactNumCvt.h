#ifndef KELVRA_SUPPORT_KELEXACTNUMTOKELEXACTNUMCVT_H
#define KELVRA_SUPPORT_KELEXACTNUMTOKELEXACTNUMCVT_H

#include "support/conversions/ISqlToSqlConverter.h"

namespace Kelvra {
namespace Support {

class SqlTypeMetadata;
class TDWExactNumericType;

/// NUMERIC or DECIMAL into NUMERIC or DECIMAL, fitted to the target's scale and
/// precision. Also the fitting step of every other converter into an exact target.
class KELExactNumToKELExactNumCvt : public ISqlToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override;

    /// Rescales the value to the target metadata's scale (dropped digits truncate
    /// toward zero: fractional truncation, down for a positive value and up for a
    /// negative one), then checks the digits against the target's precision, for
    /// NUMERIC and DECIMAL alike. A value that does not fit is numeric value out of
    /// range by its sign, and the target keeps its old value; otherwise the target
    /// gets the rescaled value. Never raises for the value's sake.
    static ConversionResult* ConvertNumeric(const TDWExactNumericType& source, TDWExactNumericType& target,
                                            const SqlTypeMetadata& targetMetadata);
};

} // namespace Support
} // namespace Kelvra

#endif
