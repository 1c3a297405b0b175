#ifndef KELVRA_SUPPORT_KELEXACTNUMTOCHARCVT_H
#define KELVRA_SUPPORT_KELEXACTNUMTOCHARCVT_H

#include "support/conversions/ISqlToSqlConverter.h"

namespace Kelvra {
namespace Support {

/// NUMERIC or DECIMAL into CHAR, VARCHAR or LONGVARCHAR: the plain decimal text of the
/// value (no exponent), shaped by the process-wide numeric-text switches exactly as
/// the fetch into SQL_C_CHAR writes it, in code units of the target's encoding and
/// without a terminator. A target that cannot grow to the text is cut in the fraction
/// only. The converted length is left as it was.
class KELExactNumToCharCvt : public ISqlToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
};

} // namespace Support
} // namespace Kelvra

#endif
