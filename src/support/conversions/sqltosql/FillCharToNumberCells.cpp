#include "support/conversions/sqltosql/CharToApproxNumCvt.h"
#include "support/conversions/sqltosql/CharToBitCvt.h"
#include "support/conversions/sqltosql/CharToExactNumCvt.h"
#include "support/conversions/sqltosql/CharToNumCvt.h"
#include "support/conversions/sqltosql/SqlToSqlTable.h"
#include "support/conversions/sqltosql/WCharToApproxNumCvt.h"
#include "support/conversions/sqltosql/WCharToNumCvt.h"

namespace Kelvra {
namespace Support {

using namespace SqlToSqlCells;

void FillCharToNumberCells(SqlToSqlTable table)
{
    Set<CharToBitCvt<char*>>(table, CHAR_TYPES, TDW_SQL_BIT);
    Set<CharToBitCvt<wchar_t*>>(table, WCHAR_TYPES, TDW_SQL_BIT);
    Set<CharToExactNumCvt<char*>>(table, CHAR_TYPES, EXACT_TYPES);
    Set<CharToExactNumCvt<wchar_t*>>(table, WCHAR_TYPES, EXACT_TYPES);
    Set<CharToApproxNumCvt<float>>(table, CHAR_TYPES, TDW_SQL_REAL);
    Set<WCharToApproxNumCvt<float>>(table, WCHAR_TYPES, TDW_SQL_REAL);
    Set<CharToApproxNumCvt<double>>(table, CHAR_TYPES, DOUBLE_TYPES);
    Set<WCharToApproxNumCvt<double>>(table, WCHAR_TYPES, DOUBLE_TYPES);
    ForEachInteger([table](auto n) {
        typedef IntegerValueType<decltype(n)::value> T;
        Set<CharToNumCvt<T>>(table, CHAR_TYPES, IntegerType(n));
        Set<WCharToNumCvt<T>>(table, WCHAR_TYPES, IntegerType(n));
    });
}

} // namespace Support
} // namespace Kelvra
