/*
 * Reads 8-bit text into an integer of type T by passing both sides to
 * SqlToSqlHelpers::ReadIntegerText and returning its result unchanged.
 */
#include "support/conversions/sqltosql/CharToNumCvt.h"

#include "support/conversions/sqltosql/SqlToSqlHelpers.h"

namespace Kelvra {
namespace Support {

template <typename T>
ConversionResult* CharToNumCvt<T>::Convert(SqlData& source, SqlData& target)
{
    return SqlToSqlHelpers::ReadIntegerText<char*, T>(source, target);
}

// Must match the header's extern declarations, or users of a missing type fail to link.
template class CharToNumCvt<signed char>;
template class CharToNumCvt<unsigned char>;
template class CharToNumCvt<short>;
template class CharToNumCvt<unsigned short>;
template class CharToNumCvt<int>;
template class CharToNumCvt<unsigned int>;
template class CharToNumCvt<long long>;
template class CharToNumCvt<unsigned long long>;

} // namespace Support
} // namespace Kelvra
