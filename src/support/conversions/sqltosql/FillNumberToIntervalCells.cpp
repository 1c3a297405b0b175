#include "support/conversions/sqltosql/ApproxNumToSingleFieldIntervalCvt.h"
#include "support/conversions/sqltosql/NumToIntervalCvt.h"
#include "support/conversions/sqltosql/NumToSecondIntervalCvt.h"
#include "support/conversions/sqltosql/NumToSingleFieldIntervalCvt.h"
#include "support/conversions/sqltosql/SqlToSqlTable.h"

namespace Kelvra {
namespace Support {

using namespace SqlToSqlCells;

namespace {

/// The interval cells of the sources of one value type T (a bit reads as an unsigned
/// byte, so it shares its converters with UTINYINT).
template <typename T, typename Sources>
void SetNumberIntervalSources(SqlToSqlTable table, const Sources& sources)
{
    Set<NumToSingleFieldIntervalCvt<T, TDW_SQL_INTERVAL_DAY>>(table, sources, TDW_SQL_INTERVAL_DAY);
    Set<NumToSingleFieldIntervalCvt<T, TDW_SQL_INTERVAL_HOUR>>(table, sources, TDW_SQL_INTERVAL_HOUR);
    Set<NumToSingleFieldIntervalCvt<T, TDW_SQL_INTERVAL_MINUTE>>(table, sources, TDW_SQL_INTERVAL_MINUTE);
    Set<NumToSingleFieldIntervalCvt<T, TDW_SQL_INTERVAL_MONTH>>(table, sources, TDW_SQL_INTERVAL_MONTH);
    Set<NumToSingleFieldIntervalCvt<T, TDW_SQL_INTERVAL_YEAR>>(table, sources, TDW_SQL_INTERVAL_YEAR);
    Set<NumToSecondIntervalCvt<T>>(table, sources, TDW_SQL_INTERVAL_SECOND);
}

template <typename F, typename Sources>
void SetApproximateIntervalSources(SqlToSqlTable table, const Sources& sources)
{
    Set<ApproxNumToSingleFieldIntervalCvt<F, TDW_SQL_INTERVAL_DAY>>(table, sources, TDW_SQL_INTERVAL_DAY);
    Set<ApproxNumToSingleFieldIntervalCvt<F, TDW_SQL_INTERVAL_HOUR>>(table, sources, TDW_SQL_INTERVAL_HOUR);
    Set<ApproxNumToSingleFieldIntervalCvt<F, TDW_SQL_INTERVAL_MINUTE>>(table, sources, TDW_SQL_INTERVAL_MINUTE);
    Set<ApproxNumToSingleFieldIntervalCvt<F, TDW_SQL_INTERVAL_MONTH>>(table, sources, TDW_SQL_INTERVAL_MONTH);
    Set<ApproxNumToSingleFieldIntervalCvt<F, TDW_SQL_INTERVAL_YEAR>>(table, sources, TDW_SQL_INTERVAL_YEAR);
    Set<ApproxNumToSingleFieldIntervalCvt<F, TDW_SQL_INTERVAL_SECOND>>(table, sources, TDW_SQL_INTERVAL_SECOND);
}

} // namespace

void FillNumberToIntervalCells(SqlToSqlTable table)
{
    SetNumberIntervalSources<unsigned char>(table, std::array<TDWType, 1>{TDW_SQL_BIT});
    SetNumberIntervalSources<TDWExactNumericType>(table, EXACT_TYPES);
    ForEachInteger([table](auto n) {
        SetNumberIntervalSources<IntegerValueType<decltype(n)::value>>(table, std::array<TDWType, 1>{IntegerType(n)});
    });
    SetApproximateIntervalSources<float>(table, std::array<TDWType, 1>{TDW_SQL_REAL});
    SetApproximateIntervalSources<double>(table, DOUBLE_TYPES);

    const std::array<TDWType, 14> numbers = {TDW_SQL_BIT,       TDW_SQL_NUMERIC,   TDW_SQL_DECIMAL,
                                             TDW_SQL_STINYINT,  TDW_SQL_UTINYINT,  TDW_SQL_SSMALLINT,
                                             TDW_SQL_USMALLINT, TDW_SQL_SINTEGER,  TDW_SQL_UINTEGER,
                                             TDW_SQL_SBIGINT,   TDW_SQL_UBIGINT,   TDW_SQL_REAL,
                                             TDW_SQL_FLOAT,     TDW_SQL_DOUBLE};
    Set<NumToIntervalCvt>(table, numbers, MULTI_FIELD_INTERVAL_TYPES);
}

} // namespace Support
} // namespace Kelvra
