#include "support/conversions/sqltosql/NumToCharCvt.h"
#include "support/conversions/sqltosql/NumToWCharCvt.h"
#include "support/conversions/sqltosql/SqlToSqlTable.h"
#include "support/conversions/sqltosql/UNumToCharCvt.h"
#include "support/conversions/sqltosql/UNumToWCharCvt.h"

#include <type_traits>

namespace Kelvra {
namespace Support {

using namespace SqlToSqlCells;

void FillIntegerToCharCells(SqlToSqlTable table)
{
    ForEachInteger([table](auto n) {
        typedef IntegerValueType<decltype(n)::value> T;
        if constexpr (std::is_signed<T>::value)
        {
            Set<NumToCharCvt<T>>(table, IntegerType(n), CHAR_TYPES);
            Set<NumToWCharCvt<T>>(table, IntegerType(n), WCHAR_TYPES);
        }
        else
        {
            Set<UNumToCharCvt<T>>(table, IntegerType(n), CHAR_TYPES);
            Set<UNumToWCharCvt<T>>(table, IntegerType(n), WCHAR_TYPES);
        }
    });
}

} // namespace Support
} // namespace Kelvra
