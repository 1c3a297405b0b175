/*
 * Generates a CToSqlFunctor specialisation for each SQL type that binary application data can go
 * into, and enters the matching builders into the converter table. Each specialisation derives
 * from BinaryToValue, which describes the target column once, at construction, and passes the
 * values to BinaryCToSqlConversion::Write. One pair list drives both the definitions and the
 * registrations, so the two cannot drift apart. The definitions come ahead of the registering
 * template, since a specialisation must be declared before a use would instantiate the primary
 * template.
 */
#ifndef KELVRA_SUPPORT_BINARYSOURCECTOSQLFUNCTORS_H
#define KELVRA_SUPPORT_BINARYSOURCECTOSQLFUNCTORS_H

// The C-to-SQL functors whose source is SQL_C_BINARY, into all 40 SQL types, by the
// rules of BinaryCToSqlConversion. Included only by the translation unit that fills
// these cells.

#include "support/conversions/ConversionFunctors.h"
#include "support/conversions/ctosql/BinaryCToSqlConversion.h"
#include "support/conversions/ctosql/CToSqlFunctorMacros.h"
#include "support/conversions/ctosql/KelCToSqlDefaultBuilder.h"
#include "support/types/SqlCTypeMetadata.h"
#include "support/types/SqlTypeMetadata.h"

#include <cstdint>

namespace Kelvra {
namespace Support {
namespace CToSqlFunctorBodies {

// S reaches the conversion as a run-time value inside m_to, so the instances share one
// non-template Write. C plays no part in the body and only mirrors the pair the macro passes.
template <TDWType C, TDWType S>
struct BinaryToValue
{
    // The C metadata goes unused: the source is plain bytes, and their count arrives with each
    // call.
    BinaryToValue(const SqlCTypeMetadata&, const SqlTypeMetadata& s) : m_to(s, S) {}
    std::uint64_t TargetLengthFor(long long sourceLength) const { return m_to.TargetLengthFor(sourceLength); }
    // Being const, a run changes nothing in m_to, so one value cannot affect the next; results
    // leave through target, length and the listener.
    void Run(const void* source, long long sourceLength, void* target, long long& length,
             IConversionListener& listener) const
    {
        BinaryCToSqlConversion::Write(static_cast<const std::uint8_t*>(source), sourceLength, m_to, target, length,
                                      listener);
    }
    BinaryCToSqlConversion::BinaryTarget m_to;
};

} // namespace CToSqlFunctorBodies

// ---- The pairs, declared once ----------------------------------------------------

/// X(C, S) for the 40 targets of SQL_C_BINARY.
#define KELVRA_CTOSQL_BINARY_PAIRS(X)                                                                       \
    X(TDW_SQL_C_BINARY, TDW_SQL_CHAR) X(TDW_SQL_C_BINARY, TDW_SQL_VARCHAR)                                   \
    X(TDW_SQL_C_BINARY, TDW_SQL_LONGVARCHAR) X(TDW_SQL_C_BINARY, TDW_SQL_WCHAR)                              \
    X(TDW_SQL_C_BINARY, TDW_SQL_WVARCHAR) X(TDW_SQL_C_BINARY, TDW_SQL_WLONGVARCHAR)                          \
    X(TDW_SQL_C_BINARY, TDW_SQL_BIT) X(TDW_SQL_C_BINARY, TDW_SQL_BINARY)                                     \
    X(TDW_SQL_C_BINARY, TDW_SQL_VARBINARY) X(TDW_SQL_C_BINARY, TDW_SQL_LONGVARBINARY)                        \
    X(TDW_SQL_C_BINARY, TDW_SQL_NUMERIC) X(TDW_SQL_C_BINARY, TDW_SQL_DECIMAL)                                \
    X(TDW_SQL_C_BINARY, TDW_SQL_STINYINT) X(TDW_SQL_C_BINARY, TDW_SQL_UTINYINT)                              \
    X(TDW_SQL_C_BINARY, TDW_SQL_SSMALLINT) X(TDW_SQL_C_BINARY, TDW_SQL_USMALLINT)                            \
    X(TDW_SQL_C_BINARY, TDW_SQL_SINTEGER) X(TDW_SQL_C_BINARY, TDW_SQL_UINTEGER)                              \
    X(TDW_SQL_C_BINARY, TDW_SQL_SBIGINT) X(TDW_SQL_C_BINARY, TDW_SQL_UBIGINT)                                \
    X(TDW_SQL_C_BINARY, TDW_SQL_REAL) X(TDW_SQL_C_BINARY, TDW_SQL_FLOAT) X(TDW_SQL_C_BINARY, TDW_SQL_DOUBLE)  \
    X(TDW_SQL_C_BINARY, TDW_SQL_TYPE_DATE) X(TDW_SQL_C_BINARY, TDW_SQL_TYPE_TIME)                            \
    X(TDW_SQL_C_BINARY, TDW_SQL_TYPE_TIMESTAMP) X(TDW_SQL_C_BINARY, TDW_SQL_INTERVAL_DAY)                    \
    X(TDW_SQL_C_BINARY, TDW_SQL_INTERVAL_DAY_TO_HOUR) X(TDW_SQL_C_BINARY, TDW_SQL_INTERVAL_DAY_TO_MINUTE)    \
    X(TDW_SQL_C_BINARY, TDW_SQL_INTERVAL_DAY_TO_SECOND) X(TDW_SQL_C_BINARY, TDW_SQL_INTERVAL_HOUR)           \
    X(TDW_SQL_C_BINARY, TDW_SQL_INTERVAL_HOUR_TO_MINUTE) X(TDW_SQL_C_BINARY, TDW_SQL_INTERVAL_HOUR_TO_SECOND) \
    X(TDW_SQL_C_BINARY, TDW_SQL_INTERVAL_MINUTE) X(TDW_SQL_C_BINARY, TDW_SQL_INTERVAL_MINUTE_TO_SECOND)      \
    X(TDW_SQL_C_BINARY, TDW_SQL_INTERVAL_MONTH) X(TDW_SQL_C_BINARY, TDW_SQL_INTERVAL_SECOND)                 \
    X(TDW_SQL_C_BINARY, TDW_SQL_INTERVAL_YEAR) X(TDW_SQL_C_BINARY, TDW_SQL_INTERVAL_YEAR_TO_MONTH)           \
    X(TDW_SQL_C_BINARY, TDW_SQL_GUID)

// The comma in BinaryToValue<C, S> splits it into two macro arguments, which the variadic tail of
// KELVRA_CTOSQL_DEFINE_PLAIN joins again. For TDW_SQL_BIT this defines
// CToSqlFunctor<TDW_SQL_C_BINARY, TDW_SQL_BIT>.
#define KELVRA_CTOSQL_BINARY_FUNCTOR(C, S)                                                                  \
    KELVRA_CTOSQL_DEFINE_PLAIN(C, S, CToSqlFunctorBodies::BinaryToValue<C, S>)
// A pair listed twice would define the same class twice and stop the build.
KELVRA_CTOSQL_BINARY_PAIRS(KELVRA_CTOSQL_BINARY_FUNCTOR)
#undef KELVRA_CTOSQL_BINARY_FUNCTOR

/// Enters every pair of the SQL_C_BINARY row into the table.
template <typename Table>
void RegisterBinarySourceCToSqlPairs(Table table)
{
// The type values themselves are the indexes, so S must stay below TDW_CONVERTER_TABLE_SIZE. Only
// the builder's address is stored; no functor is constructed here, as there is no column metadata
// yet.
#define KELVRA_CTOSQL_BINARY_REGISTER(C, S) table[C][S] = &KelCToSqlDefaultBuilder<C, S>::Builder;
    KELVRA_CTOSQL_BINARY_PAIRS(KELVRA_CTOSQL_BINARY_REGISTER)
#undef KELVRA_CTOSQL_BINARY_REGISTER
}

} // namespace Support
} // namespace Kelvra

#endif
