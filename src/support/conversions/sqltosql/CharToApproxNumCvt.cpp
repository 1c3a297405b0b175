/*
 * Hands source and target straight to ReadApproxText, which therefore has to deal with NULL and
 * the converted length as well as the number.
 */
#include "support/conversions/sqltosql/CharToApproxNumCvt.h"

#include "support/conversions/sqltosql/SqlToSqlHelpers.h"

namespace Kelvra {
namespace Support {

template <typename T>
ConversionResult* CharToApproxNumCvt<T>::Convert(SqlData& source, SqlData& target)
{
    return SqlToSqlHelpers::ReadApproxText<char*, T>(source, target);
}

template class CharToApproxNumCvt<float>;
template class CharToApproxNumCvt<double>;

} // namespace Support
} // namespace Kelvra
