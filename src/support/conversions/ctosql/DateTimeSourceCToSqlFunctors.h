/*
 * Expands one list of C and SQL type pairs twice: first to define a functor for each pair, then,
 * in RegisterDateTimeSourceCToSqlPairs, to put that pair's builder into the table. Because both
 * expansions share the list, a new pair needs just one edit and cannot end up in only one of the
 * two. The functor body describes its target once, at construction; Run then copies the source
 * structure and calls the write routine for its C type.
 */
#ifndef KELVRA_SUPPORT_DATETIMESOURCECTOSQLFUNCTORS_H
#define KELVRA_SUPPORT_DATETIMESOURCECTOSQLFUNCTORS_H

// The C-to-SQL functors whose source is an ODBC date, time, timestamp or GUID
// structure. Each reads its structure and hands it to the rules of
// DateTimeCToSqlConversion. Included only by the translation unit that fills these
// cells.

#include "support/conversions/ConversionFunctors.h"
#include "support/conversions/ctosql/CToSqlFunctorMacros.h"
#include "support/conversions/ctosql/DateTimeCToSqlConversion.h"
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
struct DateTimeToValue
{
    // C and S are passed on as ordinary values, so the target description can pick its rules at
    // run time without being a template itself.
    DateTimeToValue(const SqlCTypeMetadata& c, const SqlTypeMetadata& s) : m_to(c, s, C, S) {}
    std::uint64_t TargetLength() const { return m_to.TargetLength(); }
    // The unnamed parameter is not used: the C type alone fixes how many bytes are read from
    // source.
    void Run(const void* source, long long, void* target, long long& length, IConversionListener& listener) const
    {
        // The branch is chosen at compile time, so each instantiation holds the code for one
        // structure only.
        if constexpr (TDW_SQL_C_TYPE_DATE == C)
        {
            SQL_DATE_STRUCT value;
            // Copying the bytes avoids a cast of source, which would need the pointer to be
            // aligned for the structure.
            std::memcpy(&value, source, sizeof(value));
            DateTimeCToSqlConversion::WriteDate(value, m_to, target, length, listener);
        }
        else if constexpr (TDW_SQL_C_TYPE_TIME == C)
        {
            SQL_TIME_STRUCT value;
            std::memcpy(&value, source, sizeof(value));
            DateTimeCToSqlConversion::WriteTime(value, m_to, target, length, listener);
        }
        else if constexpr (TDW_SQL_C_TYPE_TIMESTAMP == C)
        {
            SQL_TIMESTAMP_STRUCT value;
            std::memcpy(&value, source, sizeof(value));
            DateTimeCToSqlConversion::WriteTimestamp(value, m_to, target, length, listener);
        }
        else
        {
            // The pair list below leaves only TDW_SQL_C_GUID for this branch. A further C type
            // added to the list would also land here and be read as a GUID.
            SQLGUID value;
            std::memcpy(&value, source, sizeof(value));
            DateTimeCToSqlConversion::WriteGuid(value, m_to, target, length, listener);
        }
    }
    DateTimeCToSqlConversion::DateTimeTarget m_to;
};

} // namespace CToSqlFunctorBodies

// ---- The pairs, declared once ----------------------------------------------------

#define KELVRA_CTOSQL_TEXT_TARGETS(X, C)                                                                    \
    X(C, TDW_SQL_CHAR) X(C, TDW_SQL_VARCHAR) X(C, TDW_SQL_LONGVARCHAR) X(C, TDW_SQL_WCHAR)                   \
    X(C, TDW_SQL_WVARCHAR) X(C, TDW_SQL_WLONGVARCHAR)

/// X(C, S) for every pair of the date, time, timestamp and GUID rows.
#define KELVRA_CTOSQL_DATETIME_PAIRS(X)                                                                     \
    KELVRA_CTOSQL_TEXT_TARGETS(X, TDW_SQL_C_TYPE_DATE)                                                      \
    X(TDW_SQL_C_TYPE_DATE, TDW_SQL_TYPE_DATE) X(TDW_SQL_C_TYPE_DATE, TDW_SQL_TYPE_TIMESTAMP)                 \
    KELVRA_CTOSQL_TEXT_TARGETS(X, TDW_SQL_C_TYPE_TIME)                                                      \
    X(TDW_SQL_C_TYPE_TIME, TDW_SQL_TYPE_TIME) X(TDW_SQL_C_TYPE_TIME, TDW_SQL_TYPE_TIMESTAMP)                 \
    KELVRA_CTOSQL_TEXT_TARGETS(X, TDW_SQL_C_TYPE_TIMESTAMP)                                                 \
    X(TDW_SQL_C_TYPE_TIMESTAMP, TDW_SQL_TYPE_DATE) X(TDW_SQL_C_TYPE_TIMESTAMP, TDW_SQL_TYPE_TIME)            \
    X(TDW_SQL_C_TYPE_TIMESTAMP, TDW_SQL_TYPE_TIMESTAMP)                                                     \
    KELVRA_CTOSQL_TEXT_TARGETS(X, TDW_SQL_C_GUID)                                                           \
    X(TDW_SQL_C_GUID, TDW_SQL_GUID)

// The comma inside the angle brackets splits the last argument for the preprocessor, so
// KELVRA_CTOSQL_DEFINE_PLAIN has to accept it in two pieces.
#define KELVRA_CTOSQL_DATETIME_FUNCTOR(C, S)                                                                \
    KELVRA_CTOSQL_DEFINE_PLAIN(C, S, CToSqlFunctorBodies::DateTimeToValue<C, S>)
KELVRA_CTOSQL_DATETIME_PAIRS(KELVRA_CTOSQL_DATETIME_FUNCTOR)
#undef KELVRA_CTOSQL_DATETIME_FUNCTOR

/// Enters every pair of the date, time, timestamp and GUID rows into the table.
template <typename Table>
void RegisterDateTimeSourceCToSqlPairs(Table table)
{
// The C type picks the row and the SQL type the column. Cells of pairs outside the list are left
// as they were.
#define KELVRA_CTOSQL_DATETIME_REGISTER(C, S) table[C][S] = &KelCToSqlDefaultBuilder<C, S>::Builder;
    // Sets 32 cells: 8 for date, 8 for time, 9 for timestamp and 7 for GUID.
    KELVRA_CTOSQL_DATETIME_PAIRS(KELVRA_CTOSQL_DATETIME_REGISTER)
#undef KELVRA_CTOSQL_DATETIME_REGISTER
}

} // namespace Support
} // namespace Kelvra

#endif
