/*
 * Reads wide text into a float or double by handing the whole conversion, NULL rule included, to
 * the shared approximate-number reader with wchar_t* as text kind.
 */
#include "support/conversions/sqltosql/WCharToApproxNumCvt.h"

#include "support/conversions/sqltosql/SqlToSqlHelpers.h"

namespace Kelvra {
namespace Support {

template <typename T>
ConversionResult* WCharToApproxNumCvt<T>::Convert(SqlData& source, SqlData& target)
{
    return SqlToSqlHelpers::ReadApproxText<wchar_t*, T>(source, target);
}

template class WCharToApproxNumCvt<float>;
template class WCharToApproxNumCvt<double>;

} // namespace Support
} // namespace Kelvra
