#ifndef KELVRA_SUPPORT_WCHARTOWCHARCVT_H
#define KELVRA_SUPPORT_WCHARTOWCHARCVT_H

#include "support/conversions/sqltosql/CharToCharCvt.h"

namespace Kelvra {
namespace Support {

/// The re-encoding converter built for a wide character source (the table names the
/// converter after the source); it converts exactly as CharToCharCvt does.
template <typename T>
class WCharToWCharCvt : public CharToCharCvt<unsigned char*>
{
};

} // namespace Support
} // namespace Kelvra

#endif
