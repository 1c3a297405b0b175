#ifndef KELVRA_SUPPORT_SQLTOCFUNCTOR_H
#define KELVRA_SUPPORT_SQLTOCFUNCTOR_H

#include "support/conversions/ConversionFunctors.h"
#include "support/conversions/sqltoc/IntegerToNumberFunctorBodies.h"
#include "support/conversions/sqltoc/SqlToCFunctorBodies.h"
#include "support/conversions/sqltoc/SqlToCFunctorMacros.h"

namespace Kelvra {
namespace Support {

// The SQL-to-C functors of the conversion families of this folder: character and
// binary data into binary buffers, binary data into text, and bits, exact and
// approximate numbers, integers, dates, times and timestamps into the C types they
// are written as directly. One specialisation of SqlToCFunctor<S, C> per pair of
// KELVRA_SQLTOC_BASIC_PAIRS.

namespace SqlToCFunctorBodies {

/// The bodies of an integer SQL type S, by its stored C++ type.
template <TDWType S>
struct IntegerSourceBodies
{
    typedef typename SqlInteger<S>::type T;
    typedef IntegerToChar<T> ToChar;
    typedef IntegerToWChar<T> ToWChar;
    typedef PlainCopy<sizeof(T)> Copy;
};

/// The bodies of an approximate number stored as F.
template <typename F>
struct ApproxSourceBodies
{
    template <TDWType C>
    using ToInteger = ApproxToInteger<F, typename CInteger<C>::type>;
    template <TDWType C>
    using ToInterval = ApproxToInterval<F, C>;
};

template <TDWType C>
using BitToInteger = BitToNumber<typename CInteger<C>::type>;
template <TDWType C>
using ExactToIntegerOf = ExactToInteger<typename CInteger<C>::type>;

} // namespace SqlToCFunctorBodies

// One row per source type; X(S, C, SHAPE, BODY) as SqlToCFunctorMacros.h describes.

#define KELVRA_SQLTOC_TEXT_TO_BINARY_ROW(X, S, ...) X(S, TDW_SQL_C_BINARY, PLAIN, BinaryCopy)

#define KELVRA_SQLTOC_BINARY_ROW(X, S)                                                                      \
    X(S, TDW_SQL_C_CHAR, PLAIN, BinaryToChar)                                                               \
    X(S, TDW_SQL_C_WCHAR, PLAIN, BinaryToWChar)                                                             \
    X(S, TDW_SQL_C_BINARY, PLAIN, BinaryCopy)

#define KELVRA_SQLTOC_BIT_ROW(X, S)                                                                         \
    X(S, TDW_SQL_C_CHAR, BASE, BitToChar)                                                                   \
    X(S, TDW_SQL_C_BIT, PLAIN, PlainCopy<1>)                                                                \
    X(S, TDW_SQL_C_WCHAR, PLAIN, BitToWChar)                                                                \
    X(S, TDW_SQL_C_BINARY, BASE, BitToNumber<unsigned char>)                                                \
    X(S, TDW_SQL_C_NUMERIC, BASE, BitToNumeric)                                                             \
    KELVRA_SQLTOC_INTEGER_C(KELVRA_SQLTOC_BY_C, X, S, BASE, BitToInteger)                                                       \
    X(S, TDW_SQL_C_FLOAT, BASE, BitToNumber<float>)                                                         \
    X(S, TDW_SQL_C_DOUBLE, BASE, BitToNumber<double>)                                                       \
    KELVRA_SQLTOC_SINGLE_FIELD_C(KELVRA_SQLTOC_BY_C, X, S, PLAIN, BitToInterval)                                                \
    KELVRA_SQLTOC_MULTI_FIELD_REFUSALS(X, S)

#define KELVRA_SQLTOC_EXACT_ROW(X, S)                                                                       \
    X(S, TDW_SQL_C_CHAR, PLAIN, ExactToChar)                                                                \
    X(S, TDW_SQL_C_BIT, PLAIN, ExactToBit)                                                                  \
    X(S, TDW_SQL_C_WCHAR, PLAIN, ExactToWChar)                                                              \
    X(S, TDW_SQL_C_NUMERIC, PLAIN, ExactToNumeric)                                                          \
    KELVRA_SQLTOC_INTEGER_C(KELVRA_SQLTOC_BY_C, X, S, PLAIN, ExactToIntegerOf)                                                  \
    X(S, TDW_SQL_C_FLOAT, PLAIN, ExactToFloat<float>)                                                       \
    X(S, TDW_SQL_C_DOUBLE, PLAIN, ExactToFloat<double>)                                                     \
    KELVRA_SQLTOC_SINGLE_FIELD_C(KELVRA_SQLTOC_BY_C, X, S, PLAIN, ExactToInterval)                                              \
    KELVRA_SQLTOC_MULTI_FIELD_REFUSALS(X, S)

// An integer into text, and the interval types it never fits; the C integer types
// are KELVRA_SQLTOC_INTEGER_TO_INTEGER_PAIRS (ValueReaderSqlToCFunctors.h), the copies of
// the same stored form below.
#define KELVRA_SQLTOC_INTEGER_ROW(X, S, ...)                                                                \
    X(S, TDW_SQL_C_CHAR, PLAIN, IntegerSourceBodies<S>::ToChar)                                             \
    X(S, TDW_SQL_C_WCHAR, PLAIN, IntegerSourceBodies<S>::ToWChar)                                           \
    KELVRA_SQLTOC_MULTI_FIELD_REFUSALS(X, S)

// F is the stored type; TO_FLOAT and the trailing argument are the bodies into
// SQL_C_FLOAT and SQL_C_DOUBLE.
#define KELVRA_SQLTOC_APPROX_ROW(X, S, F, TO_FLOAT, ...)                                                    \
    X(S, TDW_SQL_C_CHAR, PLAIN, ApproxToChar<F>)                                                            \
    X(S, TDW_SQL_C_WCHAR, PLAIN, ApproxToWChar<F>)                                                          \
    X(S, TDW_SQL_C_BIT, PLAIN, ApproxToBit<F>)                                                              \
    X(S, TDW_SQL_C_NUMERIC, PLAIN, ApproxToNumeric<F>)                                                      \
    KELVRA_SQLTOC_INTEGER_C(KELVRA_SQLTOC_BY_C, X, S, PLAIN, ApproxSourceBodies<F>::ToInteger)                                  \
    X(S, TDW_SQL_C_FLOAT, PLAIN, TO_FLOAT)                                                                  \
    X(S, TDW_SQL_C_DOUBLE, PLAIN, __VA_ARGS__)                                                              \
    KELVRA_SQLTOC_SINGLE_FIELD_C(KELVRA_SQLTOC_BY_C, X, S, PLAIN, ApproxSourceBodies<F>::ToInterval)                            \
    KELVRA_SQLTOC_MULTI_FIELD_REFUSALS(X, S)

#define KELVRA_SQLTOC_BASIC_PAIRS(X)                                                                        \
    KELVRA_SQLTOC_CHAR_SOURCES(KELVRA_SQLTOC_TEXT_TO_BINARY_ROW, X, -)                                      \
    KELVRA_SQLTOC_WCHAR_SOURCES(KELVRA_SQLTOC_TEXT_TO_BINARY_ROW, X, -)                                     \
    KELVRA_SQLTOC_BINARY_ROW(X, TDW_SQL_BINARY)                                                             \
    KELVRA_SQLTOC_BINARY_ROW(X, TDW_SQL_VARBINARY)                                                          \
    KELVRA_SQLTOC_BINARY_ROW(X, TDW_SQL_LONGVARBINARY)                                                      \
    KELVRA_SQLTOC_BIT_ROW(X, TDW_SQL_BIT)                                                                   \
    KELVRA_SQLTOC_EXACT_ROW(X, TDW_SQL_NUMERIC)                                                             \
    KELVRA_SQLTOC_EXACT_ROW(X, TDW_SQL_DECIMAL)                                                             \
    KELVRA_SQLTOC_INTEGER_SOURCES(KELVRA_SQLTOC_INTEGER_ROW, X, -)                                          \
    X(TDW_SQL_STINYINT, TDW_SQL_C_STINYINT, PLAIN, IntegerSourceBodies<TDW_SQL_STINYINT>::Copy)            \
    X(TDW_SQL_UTINYINT, TDW_SQL_C_UTINYINT, PLAIN, IntegerSourceBodies<TDW_SQL_UTINYINT>::Copy)            \
    X(TDW_SQL_SSMALLINT, TDW_SQL_C_SSHORT, PLAIN, IntegerSourceBodies<TDW_SQL_SSMALLINT>::Copy)            \
    X(TDW_SQL_SSMALLINT, TDW_SQL_C_SHORT, PLAIN, IntegerSourceBodies<TDW_SQL_SSMALLINT>::Copy)             \
    X(TDW_SQL_USMALLINT, TDW_SQL_C_USHORT, PLAIN, IntegerSourceBodies<TDW_SQL_USMALLINT>::Copy)            \
    X(TDW_SQL_SINTEGER, TDW_SQL_C_SLONG, PLAIN, IntegerSourceBodies<TDW_SQL_SINTEGER>::Copy)               \
    X(TDW_SQL_SINTEGER, TDW_SQL_C_LONG, PLAIN, IntegerSourceBodies<TDW_SQL_SINTEGER>::Copy)                \
    X(TDW_SQL_UINTEGER, TDW_SQL_C_ULONG, PLAIN, IntegerSourceBodies<TDW_SQL_UINTEGER>::Copy)               \
    X(TDW_SQL_SBIGINT, TDW_SQL_C_SBIGINT, PLAIN, IntegerSourceBodies<TDW_SQL_SBIGINT>::Copy)               \
    X(TDW_SQL_UBIGINT, TDW_SQL_C_UBIGINT, PLAIN, IntegerSourceBodies<TDW_SQL_UBIGINT>::Copy)               \
    KELVRA_SQLTOC_APPROX_ROW(X, TDW_SQL_REAL, float, PlainCopy<4>, ApproxToWiderFloat<float, double>)       \
    KELVRA_SQLTOC_APPROX_ROW(X, TDW_SQL_FLOAT, double, DoubleToFloat, PlainCopy<8>)                         \
    KELVRA_SQLTOC_APPROX_ROW(X, TDW_SQL_DOUBLE, double, DoubleToFloat, PlainCopy<8>)                        \
    X(TDW_SQL_TYPE_DATE, TDW_SQL_C_CHAR, BASE, DateToChar)                                                  \
    X(TDW_SQL_TYPE_DATE, TDW_SQL_C_WCHAR, PLAIN, DateToWChar)                                               \
    X(TDW_SQL_TYPE_DATE, TDW_SQL_C_TYPE_DATE, PLAIN, PlainCopy<6>)                                          \
    X(TDW_SQL_TYPE_DATE, TDW_SQL_C_TYPE_TIMESTAMP, BASE, DateToTimestamp)                                   \
    X(TDW_SQL_TYPE_TIME, TDW_SQL_C_CHAR, BASE, TimeToChar)                                                  \
    X(TDW_SQL_TYPE_TIME, TDW_SQL_C_WCHAR, PLAIN, TimeToWChar)                                               \
    X(TDW_SQL_TYPE_TIME, TDW_SQL_C_TYPE_TIME, BASE, TimeToTime)                                             \
    X(TDW_SQL_TYPE_TIME, TDW_SQL_C_TYPE_TIMESTAMP, BASE, TimeToTimestamp)                                   \
    X(TDW_SQL_TYPE_TIMESTAMP, TDW_SQL_C_CHAR, BASE, TimestampToChar)                                        \
    X(TDW_SQL_TYPE_TIMESTAMP, TDW_SQL_C_WCHAR, PLAIN, TimestampToWChar)                                     \
    X(TDW_SQL_TYPE_TIMESTAMP, TDW_SQL_C_TYPE_DATE, BASE, TimestampToDate)                                   \
    X(TDW_SQL_TYPE_TIMESTAMP, TDW_SQL_C_TYPE_TIME, BASE, TimestampToTime)                                   \
    X(TDW_SQL_TYPE_TIMESTAMP, TDW_SQL_C_TYPE_TIMESTAMP, PLAIN, TimestampToTimestamp)

#define KELVRA_SQLTOC_DEFINE_BASIC_PAIR(S, C, SHAPE, ...)                                                   \
    KELVRA_SQLTOC_DEFINE_PAIR(S, C, SHAPE, SqlToCFunctorBodies::__VA_ARGS__)
KELVRA_SQLTOC_BASIC_PAIRS(KELVRA_SQLTOC_DEFINE_BASIC_PAIR)
#undef KELVRA_SQLTOC_DEFINE_BASIC_PAIR

} // namespace Support
} // namespace Kelvra

#endif
