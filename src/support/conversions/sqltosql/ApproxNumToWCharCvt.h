#ifndef KELVRA_SUPPORT_APPROXNUMTOWCHARCVT_H
#define KELVRA_SUPPORT_APPROXNUMTOWCHARCVT_H

#include "support/conversions/sqltosql/ApproxNumToCharCvt.h"

namespace Kelvra {
namespace Support {

/// REAL (T = float) or FLOAT and DOUBLE (T = double) as wide text: the text that
/// ApproxNumToCharCvt writes, one code unit of the target's encoding per character
/// (the writer follows the target's encoding in both classes).
template <typename T>
class ApproxNumToWCharCvt : public ApproxNumToCharCvt<T>
{
};

} // namespace Support
} // namespace Kelvra

#endif
