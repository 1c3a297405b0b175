#include "support/conversions/sqltosql/KELExactNumToCharCvt.h"
#include "support/conversions/sqltosql/KELExactNumToKELExactNumCvt.h"
#include "support/conversions/sqltosql/KELExactNumToNumCvt.h"
#include "support/conversions/sqltosql/KELExactNumToWCharCvt.h"
#include "support/conversions/sqltosql/NumToKELExactNumCvt.h"
#include "support/conversions/sqltosql/SqlToSqlTable.h"

namespace Kelvra {
namespace Support {

using namespace SqlToSqlCells;

void FillExactNumericCells(SqlToSqlTable table)
{
    ForEachInteger([table](auto n) {
        typedef IntegerValueType<decltype(n)::value> T;
        Set<KELExactNumToNumCvt<T>>(table, EXACT_TYPES, IntegerType(n));
        Set<NumToKELExactNumCvt<T>>(table, IntegerType(n), EXACT_TYPES);
    });
    Set<KELExactNumToNumCvt<float>>(table, EXACT_TYPES, TDW_SQL_REAL);
    Set<KELExactNumToNumCvt<double>>(table, EXACT_TYPES, DOUBLE_TYPES);
    Set<KELExactNumToKELExactNumCvt>(table, EXACT_TYPES, EXACT_TYPES);
    Set<KELExactNumToCharCvt>(table, EXACT_TYPES, CHAR_TYPES);
    Set<KELExactNumToWCharCvt>(table, EXACT_TYPES, WCHAR_TYPES);
}

} // namespace Support
} // namespace Kelvra
