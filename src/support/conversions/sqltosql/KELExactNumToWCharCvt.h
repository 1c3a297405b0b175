#ifndef KELVRA_SUPPORT_KELEXACTNUMTOWCHARCVT_H
#define KELVRA_SUPPORT_KELEXACTNUMTOWCHARCVT_H

#include "support/conversions/sqltosql/KELExactNumToCharCvt.h"

namespace Kelvra {
namespace Support {

/// NUMERIC or DECIMAL into WCHAR, WVARCHAR or WLONGVARCHAR: the text that
/// KELExactNumToCharCvt writes, one code unit of the target's encoding per character
/// (the writer follows the target's encoding in both classes).
class KELExactNumToWCharCvt : public KELExactNumToCharCvt
{
};

} // namespace Support
} // namespace Kelvra

#endif
