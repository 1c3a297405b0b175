#ifndef KELVRA_SUPPORT_UNUMTOWCHARCVT_H
#define KELVRA_SUPPORT_UNUMTOWCHARCVT_H

#include "support/conversions/sqltosql/NumToCharCvt.h"

namespace Kelvra {
namespace Support {

/// An unsigned integer written as wide text in the target's encoding, exactly as NumToCharCvt
/// writes 8-bit text.
template <typename T>
class UNumToWCharCvt : public NumToCharCvt<T>
{
};

} // namespace Support
} // namespace Kelvra

#endif
