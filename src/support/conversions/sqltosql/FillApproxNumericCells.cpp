/*
 * Fills the conversion table's cells whose source is an approximate number. One template sets the
 * same group of targets for float and for double sources, so the two stay alike; the narrowing to
 * REAL is added separately.
 */
#include "support/conversions/sqltosql/ApproxNumToBitCvt.h"
#include "support/conversions/sqltosql/ApproxNumToCharCvt.h"
#include "support/conversions/sqltosql/ApproxNumToNumCvt.h"
#include "support/conversions/sqltosql/ApproxNumToWCharCvt.h"
#include "support/conversions/sqltosql/DoubleToSingleCvt.h"
#include "support/conversions/sqltosql/NumToKELExactNumCvt.h"
#include "support/conversions/sqltosql/SqlToSqlTable.h"

namespace Kelvra {
namespace Support {

using namespace SqlToSqlCells;

namespace {

/// The cells of the approximate sources of value type V.
template <typename V, typename Sources>
void SetApproximateSources(SqlToSqlTable table, const Sources& sources)
{
    Set<ApproxNumToCharCvt<V>>(table, sources, CHAR_TYPES);
    Set<ApproxNumToWCharCvt<V>>(table, sources, WCHAR_TYPES);
    Set<ApproxNumToBitCvt<V>>(table, sources, TDW_SQL_BIT);
    Set<NumToKELExactNumCvt<V>>(table, sources, EXACT_TYPES);
    // The lambda is instantiated for each integer type. The type is carried in that of `n`, so
    // decltype(n)::value can serve as a template argument, which an ordinary function parameter
    // could not.
    ForEachInteger([table, &sources](auto n) {
        Set<ApproxNumToNumCvt<V, IntegerValueType<decltype(n)::value>>>(table, sources, IntegerType(n));
    });
}

} // namespace

void FillApproxNumericCells(SqlToSqlTable table)
{
    // V must be the type the source's buffer holds: float for REAL, double for DOUBLE_TYPES.
    SetApproximateSources<float>(table, std::array<TDWType, 1>{TDW_SQL_REAL});
    SetApproximateSources<double>(table, DOUBLE_TYPES);
    Set<DoubleToSingleCvt>(table, DOUBLE_TYPES, TDW_SQL_REAL);
}

} // namespace Support
} // namespace Kelvra
