#ifndef KELVRA_SUPPORT_NUMTOINTERVALCVT_H
#define KELVRA_SUPPORT_NUMTOINTERVALCVT_H

#include "support/conversions/ISqlToSqlConverter.h"

namespace Kelvra {
namespace Support {

/// Any number into a multi-field interval: never convertible. Every value, NULL
/// included, is refused with interval field overflow (no direction), and nothing of
/// the target is touched, not even its NULL flag.
class NumToIntervalCvt : public ISqlToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
};

} // namespace Support
} // namespace Kelvra

#endif
