/*
 * Builds the interval rows of the converter table from nested macro lists: groups of targets make
 * up row shapes, and each C interval type is given one shape. The full list is expanded once to
 * define the functors and once more, in RegisterIntervalSourceCToSqlPairs, to enter their
 * builders, so definitions and table cells stay in step. At run time a functor copies the bound
 * structure and leaves the choice of conversion to ConvertCInterval, guided by the target
 * description it captured when it was built.
 */
#ifndef KELVRA_SUPPORT_INTERVALSOURCECTOSQLFUNCTORS_H
#define KELVRA_SUPPORT_INTERVALSOURCECTOSQLFUNCTORS_H

// The C-to-SQL functors whose source is one of the thirteen ODBC interval structures,
// by the rules of CIntervalTypesConversion. Included only by the translation unit that
// fills these cells.

#include "support/conversions/ConversionFunctors.h"
#include "support/conversions/ctosql/CToSqlFunctorMacros.h"
#include "support/conversions/ctosql/IntervalCToSqlConversion.h"
#include "support/conversions/ctosql/KelCToSqlDefaultBuilder.h"
#include "support/types/SqlCTypeMetadata.h"
#include "support/types/SqlTypeMetadata.h"

#include <sqltypes.h>

#include <cstdint>
#include <cstring>

namespace Kelvra {
namespace Support {
namespace CToSqlFunctorBodies {

template <TDWType C, TDWType S>
struct IntervalToValue
{
    // Precisions and scale are taken from the metadata here, once; Run works from this copy and
    // never goes back to the metadata.
    IntervalToValue(const SqlCTypeMetadata& c, const SqlTypeMetadata& s) : m_to(c, s, C, S) {}
    std::uint64_t TargetLength() const { return m_to.TargetLength(); }
    // The unnamed parameter is not used, because every interval type is read as one whole
    // SQL_INTERVAL_STRUCT.
    void Run(const void* source, long long, void* target, long long& length, IConversionListener& listener) const
    {
        SQL_INTERVAL_STRUCT value;
        // The copy puts no alignment demand on source, and the conversion then works on a local
        // value that does not change under it.
        std::memcpy(&value, source, sizeof(value));
        CIntervalTypesConversion::ConvertCInterval(value, m_to, target, length, listener);
    }
    CIntervalTypesConversion::IntervalTarget m_to;
};

} // namespace CToSqlFunctorBodies

// ---- The pairs, declared once ----------------------------------------------------

#define KELVRA_CTOSQL_INTERVAL_TEXT_TARGETS(X, C)                                                           \
    X(C, TDW_SQL_CHAR) X(C, TDW_SQL_VARCHAR) X(C, TDW_SQL_LONGVARCHAR) X(C, TDW_SQL_WCHAR)                   \
    X(C, TDW_SQL_WVARCHAR) X(C, TDW_SQL_WLONGVARCHAR)

// Offered to single-field sources only. The number paths of ConvertCInterval convert just the
// leading field, so in a multi-field row 2 days 3 hours would become 2.
#define KELVRA_CTOSQL_INTERVAL_NUMBER_TARGETS(X, C)                                                         \
    X(C, TDW_SQL_NUMERIC) X(C, TDW_SQL_DECIMAL) X(C, TDW_SQL_STINYINT) X(C, TDW_SQL_UTINYINT)                \
    X(C, TDW_SQL_SSMALLINT) X(C, TDW_SQL_USMALLINT) X(C, TDW_SQL_SINTEGER) X(C, TDW_SQL_UINTEGER)             \
    X(C, TDW_SQL_SBIGINT) X(C, TDW_SQL_UBIGINT)

// Kept apart from the year-month list because ConvertCIntervalToSqlInterval takes the class from
// its source. A pair mixing the classes would compile, but its fields would be read with the wrong
// units.
#define KELVRA_CTOSQL_DAY_TIME_TARGETS(X, C)                                                                \
    X(C, TDW_SQL_INTERVAL_DAY) X(C, TDW_SQL_INTERVAL_DAY_TO_HOUR) X(C, TDW_SQL_INTERVAL_DAY_TO_MINUTE)       \
    X(C, TDW_SQL_INTERVAL_DAY_TO_SECOND) X(C, TDW_SQL_INTERVAL_HOUR) X(C, TDW_SQL_INTERVAL_HOUR_TO_MINUTE)   \
    X(C, TDW_SQL_INTERVAL_HOUR_TO_SECOND) X(C, TDW_SQL_INTERVAL_MINUTE)                                     \
    X(C, TDW_SQL_INTERVAL_MINUTE_TO_SECOND) X(C, TDW_SQL_INTERVAL_SECOND)

// Every combination within a class is listed, including targets coarser or finer than the source;
// whether a given value fits is settled at run time.
#define KELVRA_CTOSQL_YEAR_MONTH_TARGETS(X, C)                                                              \
    X(C, TDW_SQL_INTERVAL_MONTH) X(C, TDW_SQL_INTERVAL_YEAR) X(C, TDW_SQL_INTERVAL_YEAR_TO_MONTH)

// This shape has 26 targets: 6 text, 10 number and 10 interval types.
#define KELVRA_CTOSQL_SINGLE_DAY_TIME_ROW(X, C)                                                             \
    KELVRA_CTOSQL_INTERVAL_TEXT_TARGETS(X, C)                                                               \
    KELVRA_CTOSQL_INTERVAL_NUMBER_TARGETS(X, C) KELVRA_CTOSQL_DAY_TIME_TARGETS(X, C)
// This shape has 19 targets, as the year-month class has only 3 interval types.
#define KELVRA_CTOSQL_SINGLE_YEAR_MONTH_ROW(X, C)                                                           \
    KELVRA_CTOSQL_INTERVAL_TEXT_TARGETS(X, C)                                                               \
    KELVRA_CTOSQL_INTERVAL_NUMBER_TARGETS(X, C) KELVRA_CTOSQL_YEAR_MONTH_TARGETS(X, C)
// Without the number targets 16 remain: 6 text and 10 interval types.
#define KELVRA_CTOSQL_MULTI_DAY_TIME_ROW(X, C)                                                              \
    KELVRA_CTOSQL_INTERVAL_TEXT_TARGETS(X, C) KELVRA_CTOSQL_DAY_TIME_TARGETS(X, C)
// The smallest shape, with 6 text and 3 interval targets, used by YEAR TO MONTH alone.
#define KELVRA_CTOSQL_MULTI_YEAR_MONTH_ROW(X, C)                                                            \
    KELVRA_CTOSQL_INTERVAL_TEXT_TARGETS(X, C) KELVRA_CTOSQL_YEAR_MONTH_TARGETS(X, C)

/// X(C, S) for every pair of the thirteen interval rows.
#define KELVRA_CTOSQL_INTERVAL_PAIRS(X)                                                                     \
    KELVRA_CTOSQL_SINGLE_YEAR_MONTH_ROW(X, TDW_SQL_C_INTERVAL_YEAR)                                         \
    KELVRA_CTOSQL_SINGLE_YEAR_MONTH_ROW(X, TDW_SQL_C_INTERVAL_MONTH)                                        \
    KELVRA_CTOSQL_SINGLE_DAY_TIME_ROW(X, TDW_SQL_C_INTERVAL_DAY)                                            \
    KELVRA_CTOSQL_SINGLE_DAY_TIME_ROW(X, TDW_SQL_C_INTERVAL_HOUR)                                           \
    KELVRA_CTOSQL_SINGLE_DAY_TIME_ROW(X, TDW_SQL_C_INTERVAL_MINUTE)                                         \
    KELVRA_CTOSQL_SINGLE_DAY_TIME_ROW(X, TDW_SQL_C_INTERVAL_SECOND)                                         \
    KELVRA_CTOSQL_MULTI_YEAR_MONTH_ROW(X, TDW_SQL_C_INTERVAL_YEAR_TO_MONTH)                                 \
    KELVRA_CTOSQL_MULTI_DAY_TIME_ROW(X, TDW_SQL_C_INTERVAL_DAY_TO_HOUR)                                     \
    KELVRA_CTOSQL_MULTI_DAY_TIME_ROW(X, TDW_SQL_C_INTERVAL_DAY_TO_MINUTE)                                   \
    KELVRA_CTOSQL_MULTI_DAY_TIME_ROW(X, TDW_SQL_C_INTERVAL_DAY_TO_SECOND)                                   \
    KELVRA_CTOSQL_MULTI_DAY_TIME_ROW(X, TDW_SQL_C_INTERVAL_HOUR_TO_MINUTE)                                  \
    KELVRA_CTOSQL_MULTI_DAY_TIME_ROW(X, TDW_SQL_C_INTERVAL_HOUR_TO_SECOND)                                  \
    KELVRA_CTOSQL_MULTI_DAY_TIME_ROW(X, TDW_SQL_C_INTERVAL_MINUTE_TO_SECOND)

// The preprocessor sees the comma in the template argument list as a separator, so
// KELVRA_CTOSQL_DEFINE_PLAIN must accept the functor body in two pieces.
#define KELVRA_CTOSQL_INTERVAL_FUNCTOR(C, S)                                                                \
    KELVRA_CTOSQL_DEFINE_PLAIN(C, S, CToSqlFunctorBodies::IntervalToValue<C, S>)
// Expanded outside CToSqlFunctorBodies, which is why the macro qualifies the body's name, and
// ahead of the registration that refers to the same pairs.
KELVRA_CTOSQL_INTERVAL_PAIRS(KELVRA_CTOSQL_INTERVAL_FUNCTOR)
#undef KELVRA_CTOSQL_INTERVAL_FUNCTOR

/// Enters every pair of the thirteen interval rows into the table.
template <typename Table>
void RegisterIntervalSourceCToSqlPairs(Table table)
{
// The type codes serve directly as indexes, so each must be smaller than the table's dimensions.
// Pairs not listed keep whatever their cells held before.
#define KELVRA_CTOSQL_INTERVAL_REGISTER(C, S) table[C][S] = &KelCToSqlDefaultBuilder<C, S>::Builder;
    // Sets 247 cells: 2 rows of 19, 4 of 26, 1 of 9 and 6 of 16.
    KELVRA_CTOSQL_INTERVAL_PAIRS(KELVRA_CTOSQL_INTERVAL_REGISTER)
#undef KELVRA_CTOSQL_INTERVAL_REGISTER
}

} // namespace Support
} // namespace Kelvra

#endif
