#ifndef KELVRA_SUPPORT_NUMBERSOURCECTOSQLFUNCTORS_H
#define KELVRA_SUPPORT_NUMBERSOURCECTOSQLFUNCTORS_H

// The C-to-SQL functors whose source is a number: SQL_C_BIT, the eleven integer C
// types, SQL_C_NUMERIC, SQL_C_FLOAT and SQL_C_DOUBLE, into their 26 SQL targets. Each
// functor reads its source at its width and hands it to the rules of
// NumberCToSqlConversion. Included only by the translation unit that fills these cells.

#include "support/conversions/ConversionFunctors.h"
#include "support/conversions/ctosql/CToSqlFunctorMacros.h"
#include "support/conversions/ctosql/KelCToSqlDefaultBuilder.h"
#include "support/conversions/ctosql/NumberCToSqlConversion.h"
#include "support/types/SqlCTypeMetadata.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/TDWExactNumericType.h"

#include <sqltypes.h>

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace Kelvra {
namespace Support {
namespace CToSqlFunctorBodies {

/// The C integer type of an integer C type number. SQL_C_TINYINT is signed, as ODBC
/// defines it; SQL_C_SHORT and SQL_C_LONG are their signed twins.
template <TDWType C>
struct CIntegerOf;
template <>
struct CIntegerOf<TDW_SQL_C_STINYINT>
{
    typedef signed char type;
};
template <>
struct CIntegerOf<TDW_SQL_C_TINYINT>
{
    typedef signed char type;
};
template <>
struct CIntegerOf<TDW_SQL_C_UTINYINT>
{
    typedef unsigned char type;
};
template <>
struct CIntegerOf<TDW_SQL_C_SSHORT>
{
    typedef short type;
};
template <>
struct CIntegerOf<TDW_SQL_C_SHORT>
{
    typedef short type;
};
template <>
struct CIntegerOf<TDW_SQL_C_USHORT>
{
    typedef unsigned short type;
};
template <>
struct CIntegerOf<TDW_SQL_C_SLONG>
{
    typedef int type;
};
template <>
struct CIntegerOf<TDW_SQL_C_LONG>
{
    typedef int type;
};
template <>
struct CIntegerOf<TDW_SQL_C_ULONG>
{
    typedef unsigned int type;
};
template <>
struct CIntegerOf<TDW_SQL_C_SBIGINT>
{
    typedef long long type;
};
template <>
struct CIntegerOf<TDW_SQL_C_UBIGINT>
{
    typedef unsigned long long type;
};

/// The most characters of a source type's text: its widest number with its sign.
constexpr std::uint64_t LongestNumberText(TDWType c)
{
    return TDW_SQL_C_BIT == c                                                ? 1
           : TDW_SQL_C_NUMERIC == c                                          ? 136
           : TDW_SQL_C_FLOAT == c                                            ? 14
           : TDW_SQL_C_DOUBLE == c                                           ? 24
           : TDW_SQL_C_UTINYINT == c                                         ? 3
           : (TDW_SQL_C_STINYINT == c || TDW_SQL_C_TINYINT == c)             ? 4
           : TDW_SQL_C_USHORT == c                                           ? 5
           : (TDW_SQL_C_SSHORT == c || TDW_SQL_C_SHORT == c)                 ? 6
           : TDW_SQL_C_ULONG == c                                            ? 10
           : (TDW_SQL_C_SLONG == c || TDW_SQL_C_LONG == c)                   ? 11
                                                                             : 20;
}

template <TDWType C, TDWType S>
struct NumberToValue
{
    NumberToValue(const SqlCTypeMetadata& c, const SqlTypeMetadata& s) : m_to(c, s, S, LongestNumberText(C)) {}
    std::uint64_t TargetLength() const { return m_to.TargetLength(); }
    void Run(const void* source, long long, void* target, long long& length, IConversionListener& listener) const
    {
        if constexpr (TDW_SQL_C_BIT == C)
        {
            NumberCToSqlConversion::WriteBit(*static_cast<const std::uint8_t*>(source), m_to, target, length,
                                             listener);
        }
        else if constexpr (TDW_SQL_C_NUMERIC == C)
        {
            SQL_NUMERIC_STRUCT value;
            std::memcpy(&value, source, sizeof(value));
            NumberCToSqlConversion::WriteNumericStruct(value, m_to, target, length, listener);
        }
        else if constexpr (TDW_SQL_C_FLOAT == C)
        {
            float value;
            std::memcpy(&value, source, sizeof(value));
            NumberCToSqlConversion::WriteApproximate(value, true, m_to, target, length, listener);
        }
        else if constexpr (TDW_SQL_C_DOUBLE == C)
        {
            double value;
            std::memcpy(&value, source, sizeof(value));
            NumberCToSqlConversion::WriteApproximate(value, false, m_to, target, length, listener);
        }
        else
        {
            typename CIntegerOf<C>::type value;
            std::memcpy(&value, source, sizeof(value));
            NumberCToSqlConversion::WriteInteger(value, m_to, target, length, listener);
        }
    }
    NumberCToSqlConversion::NumberTarget m_to;
};

/// SQL_C_FLOAT and SQL_C_DOUBLE into NUMERIC and DECIMAL: holds the column's scale and
/// precision and whether the value is rounded to the scale (the table's builders
/// build it with rounding off: digits beyond the scale are cut with a warning).
template <TDWType C, TDWType S>
class CToSqlFunctorRounding
{
public:
    CToSqlFunctorRounding(const SqlCTypeMetadata&, const SqlTypeMetadata& s, bool rounding = false)
        : m_scale(s.GetScale()), m_precision(s.GetPrecision()), m_rounding(rounding)
    {
    }
    virtual ~CToSqlFunctorRounding() {}

    std::uint64_t TargetLength() const { return sizeof(TDWExactNumericType); }

    virtual void operator()(const void* source, long long, void* target, long long& length,
                            IConversionListener& listener)
    {
        length = static_cast<long long>(sizeof(TDWExactNumericType));
        double value = 0;
        if (TDW_SQL_C_FLOAT == C)
        {
            float single;
            std::memcpy(&single, source, sizeof(single));
            value = single;
        }
        else
        {
            std::memcpy(&value, source, sizeof(value));
        }
        NumberCToSqlConversion::ConvertCApproxNumToSqlNumeric(value, TDW_SQL_C_FLOAT == C, m_precision, m_scale,
                                                              m_rounding, target, listener);
    }

    /// The functor's entry as the pair macros call it: this class's own operator,
    /// never an override of it.
    void Run(const void* source, long long sourceLength, void* target, long long& length,
             IConversionListener& listener)
    {
        CToSqlFunctorRounding::operator()(source, sourceLength, target, length, listener);
    }

private:
    std::int16_t m_scale;
    std::int16_t m_precision;
    bool m_rounding;
};

constexpr bool IsRoundingPair(TDWType c, TDWType s)
{
    return (TDW_SQL_C_FLOAT == c || TDW_SQL_C_DOUBLE == c) && (TDW_SQL_NUMERIC == s || TDW_SQL_DECIMAL == s);
}

/// The body of a number pair: the rounding functor for floating-point values into
/// decimals, the common number rules otherwise.
template <TDWType C, TDWType S>
using NumberBody =
    typename std::conditional<IsRoundingPair(C, S), CToSqlFunctorRounding<C, S>, NumberToValue<C, S> >::type;

} // namespace CToSqlFunctorBodies

// ---- The pairs, declared once ----------------------------------------------------

/// X(C, S) for the 26 targets of a number source C.
#define KELVRA_CTOSQL_NUMBER_TARGETS(X, C)                                                                  \
    X(C, TDW_SQL_CHAR) X(C, TDW_SQL_VARCHAR) X(C, TDW_SQL_LONGVARCHAR) X(C, TDW_SQL_WCHAR)                   \
    X(C, TDW_SQL_WVARCHAR) X(C, TDW_SQL_WLONGVARCHAR) X(C, TDW_SQL_BIT) X(C, TDW_SQL_NUMERIC)                \
    X(C, TDW_SQL_DECIMAL) X(C, TDW_SQL_STINYINT) X(C, TDW_SQL_UTINYINT) X(C, TDW_SQL_SSMALLINT)             \
    X(C, TDW_SQL_USMALLINT) X(C, TDW_SQL_SINTEGER) X(C, TDW_SQL_UINTEGER) X(C, TDW_SQL_SBIGINT)             \
    X(C, TDW_SQL_UBIGINT) X(C, TDW_SQL_REAL) X(C, TDW_SQL_FLOAT) X(C, TDW_SQL_DOUBLE)                       \
    X(C, TDW_SQL_INTERVAL_DAY) X(C, TDW_SQL_INTERVAL_HOUR) X(C, TDW_SQL_INTERVAL_MINUTE)                    \
    X(C, TDW_SQL_INTERVAL_MONTH) X(C, TDW_SQL_INTERVAL_SECOND) X(C, TDW_SQL_INTERVAL_YEAR)

/// LIST(X, C) for the fifteen number sources.
#define KELVRA_CTOSQL_NUMBER_SOURCES(X, LIST)                                                               \
    LIST(X, TDW_SQL_C_BIT) LIST(X, TDW_SQL_C_NUMERIC) LIST(X, TDW_SQL_C_STINYINT)                            \
    LIST(X, TDW_SQL_C_UTINYINT) LIST(X, TDW_SQL_C_TINYINT) LIST(X, TDW_SQL_C_SBIGINT)                       \
    LIST(X, TDW_SQL_C_UBIGINT) LIST(X, TDW_SQL_C_SSHORT) LIST(X, TDW_SQL_C_USHORT) LIST(X, TDW_SQL_C_SHORT)   \
    LIST(X, TDW_SQL_C_SLONG) LIST(X, TDW_SQL_C_ULONG) LIST(X, TDW_SQL_C_LONG) LIST(X, TDW_SQL_C_FLOAT)       \
    LIST(X, TDW_SQL_C_DOUBLE)

#define KELVRA_CTOSQL_NUMBER_FUNCTOR(C, S) KELVRA_CTOSQL_DEFINE_PLAIN(C, S, CToSqlFunctorBodies::NumberBody<C, S>)
KELVRA_CTOSQL_NUMBER_SOURCES(KELVRA_CTOSQL_NUMBER_FUNCTOR, KELVRA_CTOSQL_NUMBER_TARGETS)
#undef KELVRA_CTOSQL_NUMBER_FUNCTOR

/// Enters every pair of the fifteen number rows into the C-to-SQL table.
template <typename Table>
void RegisterNumberSourceCToSqlPairs(Table table)
{
#define KELVRA_CTOSQL_NUMBER_REGISTER(C, S) table[C][S] = &KelCToSqlDefaultBuilder<C, S>::Builder;
    KELVRA_CTOSQL_NUMBER_SOURCES(KELVRA_CTOSQL_NUMBER_REGISTER, KELVRA_CTOSQL_NUMBER_TARGETS)
#undef KELVRA_CTOSQL_NUMBER_REGISTER
}

} // namespace Support
} // namespace Kelvra

#endif
