/*
 * Reads wide text into an integer of type T by handing the whole conversion, NULL rule included,
 * to the shared integer reader.
 */
#include "support/conversions/sqltosql/WCharToNumCvt.h"

#include "support/conversions/sqltosql/SqlToSqlHelpers.h"

namespace Kelvra {
namespace Support {

template <typename T>
ConversionResult* WCharToNumCvt<T>::Convert(SqlData& source, SqlData& target)
{
    return SqlToSqlHelpers::ReadIntegerText<wchar_t*, T>(source, target);
}

// The target buffer is written as a T, so T must match the target's integer type in size and
// signedness.
template class WCharToNumCvt<signed char>;
template class WCharToNumCvt<unsigned char>;
template class WCharToNumCvt<short>;
template class WCharToNumCvt<unsigned short>;
template class WCharToNumCvt<int>;
template class WCharToNumCvt<unsigned int>;
template class WCharToNumCvt<long long>;
template class WCharToNumCvt<unsigned long long>;

} // namespace Support
} // namespace Kelvra
