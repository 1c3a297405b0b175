#ifndef KELVRA_SUPPORT_NUMTOWCHARCVT_H
#define KELVRA_SUPPORT_NUMTOWCHARCVT_H

#include "support/conversions/sqltosql/NumToCharCvt.h"

namespace Kelvra {
namespace Support {

/// A signed integer written as wide text in the target's encoding, exactly as NumToCharCvt writes 8-bit text.
template <typename T>
class NumToWCharCvt : public NumToCharCvt<T>
{
};

} // namespace Support
} // namespace Kelvra

#endif
