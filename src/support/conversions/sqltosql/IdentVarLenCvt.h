#ifndef KELVRA_SUPPORT_IDENTVARLENCVT_H
#define KELVRA_SUPPORT_IDENTVARLENCVT_H

#include "support/conversions/ISqlToSqlConverter.h"

namespace Kelvra {
namespace Support {

/// The bytes of a binary value, or of character data in the target's own encoding,
/// copied as they are. The converted length is the source's length; a target that
/// cannot grow to it keeps what fits (whole characters for character data) with a
/// string truncation warning.
class IdentVarLenCvt : public ISqlToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
};

} // namespace Support
} // namespace Kelvra

#endif
