#ifndef KELVRA_SUPPORT_SQLTOCFUNCTORMACROS_H
#define KELVRA_SUPPORT_SQLTOCFUNCTORMACROS_H

#include "support/conversions/ConversionFunctors.h"

// The two shapes of a SqlToCFunctor<S, C> specialisation over a body type (the
// trailing argument, which may hold template commas). A plain functor has its own
// call operator; a functor built on SqlToCFunctorHelper reaches the body through
// the helper's Convert. Both run the body's Run with the settings the body took
// from the metadata when the converter was built. Use inside namespace
// Kelvra::Support.

#define KELVRA_SQLTOC_DEFINE_PLAIN(S, C, ...)                                                               \
    template <>                                                                                             \
    class SqlToCFunctor<S, C> : public __VA_ARGS__                                                          \
    {                                                                                                       \
    public:                                                                                                 \
        typedef __VA_ARGS__ Body;                                                                           \
        SqlToCFunctor(const SqlTypeMetadata& sqlMetadata, const SqlCTypeMetadata& cMetadata)                \
            : Body(sqlMetadata, cMetadata)                                                                  \
        {                                                                                                   \
        }                                                                                                   \
        void operator()(const void* source, long long sourceLength, void* target, long long& length,        \
                        IConversionListener& listener) const                                                \
        {                                                                                                   \
            Body::Run(source, sourceLength, target, length, listener);                                      \
        }                                                                                                   \
    };

#define KELVRA_SQLTOC_DEFINE_BASE(S, C, ...)                                                                \
    template <>                                                                                             \
    class SqlToCFunctor<S, C> : public SqlToCFunctorHelper<SqlToCFunctor<S, C>, S, C>,                      \
                                public __VA_ARGS__                                                          \
    {                                                                                                       \
    public:                                                                                                 \
        typedef __VA_ARGS__ Body;                                                                           \
        SqlToCFunctor(const SqlTypeMetadata& sqlMetadata, const SqlCTypeMetadata& cMetadata)                \
            : Body(sqlMetadata, cMetadata)                                                                  \
        {                                                                                                   \
        }                                                                                                   \
    };                                                                                                      \
    template <>                                                                                             \
    inline void SqlToCFunctorHelper<SqlToCFunctor<S, C>, S, C>::Convert(                                    \
        const void* source, long long sourceLength, void* target, long long& length,                        \
        IConversionListener& listener)                                                                      \
    {                                                                                                       \
        Self().Body::Run(source, sourceLength, target, length, listener);                                   \
    }

// ---- Pair lists ---------------------------------------------------------------------
//
// Each family of functors declares its pairs once, as a list macro that calls a
// caller-supplied X(S, C, SHAPE, BODY) for every pair: S and C the type numbers,
// SHAPE PLAIN or BASE, BODY (the trailing argument, which may hold template commas)
// the body type relative to the family's bodies namespace. The family's own header
// expands the list with KELVRA_SQLTOC_DEFINE_PAIR to define the functors, the table
// set-up expands it to register them, and anyone else who needs the pairs (the bulk
// converters) expands it with an X of their own, usually reading S and C alone.
// KELVRA_SQLTOC_PAIRS (SqlToCPairs.h) joins the families.

#define KELVRA_SQLTOC_DEFINE_PAIR(S, C, SHAPE, ...) KELVRA_SQLTOC_DEFINE_##SHAPE(S, C, __VA_ARGS__)

// Building blocks of the lists. KELVRA_SQLTOC_PAIR calls X for a shape of PLAIN or
// BASE and leaves a NONE cell out, so that a row of shapes can stand for a row of
// pairs.
#define KELVRA_SQLTOC_PAIR_PLAIN(X, S, C, ...) X(S, C, PLAIN, __VA_ARGS__)
#define KELVRA_SQLTOC_PAIR_BASE(X, S, C, ...) X(S, C, BASE, __VA_ARGS__)
#define KELVRA_SQLTOC_PAIR_NONE(X, S, C, ...)
#define KELVRA_SQLTOC_PAIR(SHAPE, X, S, C, ...) KELVRA_SQLTOC_PAIR_##SHAPE(X, S, C, __VA_ARGS__)

// Lists of C types: CELL(X, S, C, SHAPE, BODY) for each C. A cell macro shapes the
// body: KELVRA_SQLTOC_BY_C makes BODY<C>, KELVRA_SQLTOC_BY_SC BODY<S, C>,
// KELVRA_SQLTOC_AS_IS leaves BODY alone.
#define KELVRA_SQLTOC_BY_C(X, S, C, SHAPE, BODY) X(S, C, SHAPE, BODY<C>)
#define KELVRA_SQLTOC_BY_SC(X, S, C, SHAPE, BODY) X(S, C, SHAPE, BODY<S, C>)
#define KELVRA_SQLTOC_AS_IS(X, S, C, SHAPE, BODY) X(S, C, SHAPE, BODY)

// The eleven integer C types.
#define KELVRA_SQLTOC_INTEGER_C(CELL, X, S, SHAPE, BODY)                                                    \
    CELL(X, S, TDW_SQL_C_STINYINT, SHAPE, BODY) CELL(X, S, TDW_SQL_C_UTINYINT, SHAPE, BODY)                 \
    CELL(X, S, TDW_SQL_C_TINYINT, SHAPE, BODY) CELL(X, S, TDW_SQL_C_SBIGINT, SHAPE, BODY)                   \
    CELL(X, S, TDW_SQL_C_UBIGINT, SHAPE, BODY) CELL(X, S, TDW_SQL_C_SSHORT, SHAPE, BODY)                    \
    CELL(X, S, TDW_SQL_C_USHORT, SHAPE, BODY) CELL(X, S, TDW_SQL_C_SHORT, SHAPE, BODY)                      \
    CELL(X, S, TDW_SQL_C_SLONG, SHAPE, BODY) CELL(X, S, TDW_SQL_C_ULONG, SHAPE, BODY)                       \
    CELL(X, S, TDW_SQL_C_LONG, SHAPE, BODY)

// The same eleven, a shape each (NONE leaves one out), with BODY<S, C>.
#define KELVRA_SQLTOC_INTEGER_C_SHAPED(X, S, BODY, STINY, UTINY, TINY, SBIG, UBIG, SSHORT, USHORT, SHORT, SLONG, \
                                       ULONG, LONG)                                                          \
    KELVRA_SQLTOC_PAIR(STINY, X, S, TDW_SQL_C_STINYINT, BODY<S, TDW_SQL_C_STINYINT>)                          \
    KELVRA_SQLTOC_PAIR(UTINY, X, S, TDW_SQL_C_UTINYINT, BODY<S, TDW_SQL_C_UTINYINT>)                          \
    KELVRA_SQLTOC_PAIR(TINY, X, S, TDW_SQL_C_TINYINT, BODY<S, TDW_SQL_C_TINYINT>)                             \
    KELVRA_SQLTOC_PAIR(SBIG, X, S, TDW_SQL_C_SBIGINT, BODY<S, TDW_SQL_C_SBIGINT>)                             \
    KELVRA_SQLTOC_PAIR(UBIG, X, S, TDW_SQL_C_UBIGINT, BODY<S, TDW_SQL_C_UBIGINT>)                             \
    KELVRA_SQLTOC_PAIR(SSHORT, X, S, TDW_SQL_C_SSHORT, BODY<S, TDW_SQL_C_SSHORT>)                             \
    KELVRA_SQLTOC_PAIR(USHORT, X, S, TDW_SQL_C_USHORT, BODY<S, TDW_SQL_C_USHORT>)                             \
    KELVRA_SQLTOC_PAIR(SHORT, X, S, TDW_SQL_C_SHORT, BODY<S, TDW_SQL_C_SHORT>)                                \
    KELVRA_SQLTOC_PAIR(SLONG, X, S, TDW_SQL_C_SLONG, BODY<S, TDW_SQL_C_SLONG>)                                \
    KELVRA_SQLTOC_PAIR(ULONG, X, S, TDW_SQL_C_ULONG, BODY<S, TDW_SQL_C_ULONG>)                                \
    KELVRA_SQLTOC_PAIR(LONG, X, S, TDW_SQL_C_LONG, BODY<S, TDW_SQL_C_LONG>)

// The interval C types: single-field and multi-field, day-time and year-month.
#define KELVRA_SQLTOC_DAY_TIME_SINGLE_C(CELL, X, S, SHAPE, BODY)                                            \
    CELL(X, S, TDW_SQL_C_INTERVAL_DAY, SHAPE, BODY) CELL(X, S, TDW_SQL_C_INTERVAL_HOUR, SHAPE, BODY)        \
    CELL(X, S, TDW_SQL_C_INTERVAL_MINUTE, SHAPE, BODY) CELL(X, S, TDW_SQL_C_INTERVAL_SECOND, SHAPE, BODY)
#define KELVRA_SQLTOC_YEAR_MONTH_SINGLE_C(CELL, X, S, SHAPE, BODY)                                          \
    CELL(X, S, TDW_SQL_C_INTERVAL_MONTH, SHAPE, BODY) CELL(X, S, TDW_SQL_C_INTERVAL_YEAR, SHAPE, BODY)
#define KELVRA_SQLTOC_DAY_TIME_MULTI_C(CELL, X, S, SHAPE, BODY)                                             \
    CELL(X, S, TDW_SQL_C_INTERVAL_DAY_TO_HOUR, SHAPE, BODY)                                                 \
    CELL(X, S, TDW_SQL_C_INTERVAL_DAY_TO_MINUTE, SHAPE, BODY)                                               \
    CELL(X, S, TDW_SQL_C_INTERVAL_DAY_TO_SECOND, SHAPE, BODY)                                               \
    CELL(X, S, TDW_SQL_C_INTERVAL_HOUR_TO_MINUTE, SHAPE, BODY)                                              \
    CELL(X, S, TDW_SQL_C_INTERVAL_HOUR_TO_SECOND, SHAPE, BODY)                                              \
    CELL(X, S, TDW_SQL_C_INTERVAL_MINUTE_TO_SECOND, SHAPE, BODY)
#define KELVRA_SQLTOC_YEAR_MONTH_MULTI_C(CELL, X, S, SHAPE, BODY)                                           \
    CELL(X, S, TDW_SQL_C_INTERVAL_YEAR_TO_MONTH, SHAPE, BODY)

#define KELVRA_SQLTOC_SINGLE_FIELD_C(CELL, X, S, SHAPE, BODY)                                               \
    KELVRA_SQLTOC_DAY_TIME_SINGLE_C(CELL, X, S, SHAPE, BODY) KELVRA_SQLTOC_YEAR_MONTH_SINGLE_C(CELL, X, S, SHAPE, BODY)
#define KELVRA_SQLTOC_MULTI_FIELD_C(CELL, X, S, SHAPE, BODY)                                                \
    KELVRA_SQLTOC_DAY_TIME_MULTI_C(CELL, X, S, SHAPE, BODY) KELVRA_SQLTOC_YEAR_MONTH_MULTI_C(CELL, X, S, SHAPE, BODY)
#define KELVRA_SQLTOC_DAY_TIME_C(CELL, X, S, SHAPE, BODY)                                                   \
    KELVRA_SQLTOC_DAY_TIME_SINGLE_C(CELL, X, S, SHAPE, BODY) KELVRA_SQLTOC_DAY_TIME_MULTI_C(CELL, X, S, SHAPE, BODY)
#define KELVRA_SQLTOC_YEAR_MONTH_C(CELL, X, S, SHAPE, BODY)                                                 \
    KELVRA_SQLTOC_YEAR_MONTH_SINGLE_C(CELL, X, S, SHAPE, BODY) KELVRA_SQLTOC_YEAR_MONTH_MULTI_C(CELL, X, S, SHAPE, BODY)

// The multi-field interval C types, which the number sources refuse.
#define KELVRA_SQLTOC_MULTI_FIELD_REFUSALS(X, S)                                                            \
    KELVRA_SQLTOC_MULTI_FIELD_C(KELVRA_SQLTOC_AS_IS, X, S, PLAIN, MultiFieldRefusal)

// The character and wide-character SQL types, ROW(X, S, ...) each.
#define KELVRA_SQLTOC_CHAR_SOURCES(ROW, X, ...)                                                             \
    ROW(X, TDW_SQL_CHAR, __VA_ARGS__) ROW(X, TDW_SQL_VARCHAR, __VA_ARGS__) ROW(X, TDW_SQL_LONGVARCHAR, __VA_ARGS__)
#define KELVRA_SQLTOC_WCHAR_SOURCES(ROW, X, ...)                                                            \
    ROW(X, TDW_SQL_WCHAR, __VA_ARGS__) ROW(X, TDW_SQL_WVARCHAR, __VA_ARGS__) ROW(X, TDW_SQL_WLONGVARCHAR, __VA_ARGS__)

// The eight integer SQL types, ROW(X, S, ...) each.
#define KELVRA_SQLTOC_INTEGER_SOURCES(ROW, X, ...)                                                          \
    ROW(X, TDW_SQL_STINYINT, __VA_ARGS__) ROW(X, TDW_SQL_UTINYINT, __VA_ARGS__)                             \
    ROW(X, TDW_SQL_SSMALLINT, __VA_ARGS__) ROW(X, TDW_SQL_USMALLINT, __VA_ARGS__)                           \
    ROW(X, TDW_SQL_SINTEGER, __VA_ARGS__) ROW(X, TDW_SQL_UINTEGER, __VA_ARGS__)                             \
    ROW(X, TDW_SQL_SBIGINT, __VA_ARGS__) ROW(X, TDW_SQL_UBIGINT, __VA_ARGS__)

#endif
