#ifndef KELVRA_SUPPORT_UNUMTOCHARCVT_H
#define KELVRA_SUPPORT_UNUMTOCHARCVT_H

#include "support/conversions/sqltosql/NumToCharCvt.h"

namespace Kelvra {
namespace Support {

/// An unsigned integer written as 8-bit text, exactly as NumToCharCvt writes it.
template <typename T>
class UNumToCharCvt : public NumToCharCvt<T>
{
};

} // namespace Support
} // namespace Kelvra

#endif
