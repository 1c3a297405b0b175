#ifndef KELVRA_SUPPORT_CONVERSIONFUNCTORS_H
#define KELVRA_SUPPORT_CONVERSIONFUNCTORS_H

// The calling contract shared by every value conversion functor, in both
// directions (an application's C buffer into an SQL value for parameters, an SQL
// value into an application's buffer for fetched columns).
//
// One functor class serves exactly one pair of type numbers. It is built once per
// converter from the pair's metadata, keeps only the few values its conversion
// needs (capacity, encodings, precision, scale, leading precision) and never reads
// the metadata again. Its call:
//
//     void operator()(const void* source, long long sourceLength,
//                     void* target, long long& length, IConversionListener& listener);
//
//  - source: the source bytes: the application buffer plus its offset (C to SQL) or
//    the SQL value's stored form (SQL to C). Never null: a NULL value never reaches
//    a functor, its converter marks the target NULL instead.
//  - sourceLength: the source's byte count. Fixed-size sources ignore it; text and
//    binary sources read exactly this many bytes.
//  - target: where the value goes, or null (SQL to C with no bound buffer). Given
//    no target, a functor writes nothing and still reports the length.
//  - length: enters as the target's capacity in bytes, leaves as:
//      * for a fixed-size target, the size of its stored form, whether or not the
//        conversion succeeded or a target was given;
//      * for a text or binary target, the byte length of the whole converted value
//        without a terminator, which is the length needed when the target is absent
//        or too small.
//    A C-to-SQL functor may leave -N (other than the four length markers below) to
//    make the value N bytes long; the converter reads the markers as 0.
//  - listener: receives every problem as a shared ConversionResult (MAKE_...()).
//    A functor never throws because of the data and sets length after posting.
//
// Functors are not safe for concurrent use; each converter serves one thread at a
// time.

#include "support/conversions/IConversionListener.h"
#include "support/types/TDWType.h"

#include <climits>
#include <cstdint>

namespace Kelvra {
namespace Support {

/// The functor for the C type C into the SQL type S. Each supported pair is a
/// specialisation; there is no general form.
template <TDWType C, TDWType S>
class CToSqlFunctor;

/// The functor for the SQL type S into the C type C.
template <TDWType S, TDWType C>
class SqlToCFunctor;

/// Base of the C-to-SQL functors whose body is long or shared: F is the functor class
/// that derives from it. The body lives in Convert, specialised per pair, which reaches
/// F's held values through Self(); the call operator forwards to it, and a converter
/// may call Convert directly.
template <typename F, TDWType C, TDWType S>
class CToSqlFunctorHelper
{
public:
    virtual ~CToSqlFunctorHelper() {}

    virtual void Convert(const void* source, long long sourceLength, void* target, long long& length,
                         IConversionListener& listener);

    void operator()(const void* source, long long sourceLength, void* target, long long& length,
                    IConversionListener& listener)
    {
        Convert(source, sourceLength, target, length, listener);
    }

protected:
    F& Self() { return static_cast<F&>(*this); }
    const F& Self() const { return static_cast<const F&>(*this); }
};

/// The SQL-to-C counterpart of CToSqlFunctorHelper.
template <typename F, TDWType S, TDWType C>
class SqlToCFunctorHelper
{
public:
    virtual ~SqlToCFunctorHelper() {}

    virtual void Convert(const void* source, long long sourceLength, void* target, long long& length,
                         IConversionListener& listener);

    void operator()(const void* source, long long sourceLength, void* target, long long& length,
                    IConversionListener& listener)
    {
        Convert(source, sourceLength, target, length, listener);
    }

protected:
    F& Self() { return static_cast<F&>(*this); }
    const F& Self() const { return static_cast<const F&>(*this); }
};

// ---- Length markers -------------------------------------------------------------

/// The length of a NULL value in a bulk source row: the most negative 64-bit value.
constexpr long long CONV_NULL_DATA_LENGTH = LLONG_MIN;

/// The three values just above the NULL marker mark a retrieval error in a bulk
/// source row.
constexpr bool IsRetrievalErrorLength(long long length)
{
    return (CONV_NULL_DATA_LENGTH < length) && (length <= CONV_NULL_DATA_LENGTH + 3);
}

/// The four most negative values: the NULL marker and the retrieval-error markers.
constexpr bool IsLengthMarker(long long length)
{
    return length <= CONV_NULL_DATA_LENGTH + 3;
}

/// The value length a C-to-SQL converter takes from a functor's outgoing length: -N
/// makes N, the four markers make 0.
constexpr long long GetCToSqlValueLength(long long length)
{
    return IsLengthMarker(length) ? 0 : ((length < 0) ? -length : length);
}

/// How the wide-text functors read an incoming capacity: a negative capacity as its
/// magnitude, the four markers as 0.
constexpr long long GetCapacityMagnitude(long long capacity)
{
    return GetCToSqlValueLength(capacity);
}

/// The largest size a C-to-SQL converter gives an SQL value before the call.
constexpr long long MAX_SQL_VALUE_LENGTH = 4294967295LL;

// ---- Pair matrices ----------------------------------------------------------------

/// Whether a C-to-SQL functor exists for the C type c into the SQL type s (the
/// C-to-SQL table holds exactly these 789 pairs).
constexpr bool IsCToSqlFunctorPair(std::int32_t c, std::int32_t s)
{
    // SQL targets shared by the number-like C sources: text, BIT, NUMERIC to DOUBLE
    // and the single-field intervals.
    const bool numberTargets = ((TDW_SQL_CHAR <= s) && (s <= TDW_SQL_BIT)) ||
                               ((TDW_SQL_NUMERIC <= s) && (s <= TDW_SQL_DOUBLE)) || (TDW_SQL_INTERVAL_DAY == s) ||
                               (TDW_SQL_INTERVAL_HOUR == s) || (TDW_SQL_INTERVAL_MINUTE == s) ||
                               (TDW_SQL_INTERVAL_MONTH == s) || (TDW_SQL_INTERVAL_SECOND == s) ||
                               (TDW_SQL_INTERVAL_YEAR == s);
    const bool textTargets = (TDW_SQL_CHAR <= s) && (s <= TDW_SQL_WLONGVARCHAR);
    const bool integerAndExactTargets = (TDW_SQL_NUMERIC <= s) && (s <= TDW_SQL_UBIGINT);
    const bool dayTimeTargets = ((TDW_SQL_INTERVAL_DAY <= s) && (s <= TDW_SQL_INTERVAL_MINUTE_TO_SECOND)) ||
                                (TDW_SQL_INTERVAL_SECOND == s);
    const bool yearMonthTargets = (TDW_SQL_INTERVAL_MONTH == s) || (TDW_SQL_INTERVAL_YEAR == s) ||
                                  (TDW_SQL_INTERVAL_YEAR_TO_MONTH == s);
    switch (c)
    {
        case TDW_SQL_C_CHAR:
        case TDW_SQL_C_WCHAR:
        case TDW_SQL_C_BINARY:
            return (TDW_SQL_CHAR <= s) && (s <= TDW_SQL_GUID);
        case TDW_SQL_C_BIT:
        case TDW_SQL_C_NUMERIC:
        case TDW_SQL_C_STINYINT:
        case TDW_SQL_C_UTINYINT:
        case TDW_SQL_C_TINYINT:
        case TDW_SQL_C_SBIGINT:
        case TDW_SQL_C_UBIGINT:
        case TDW_SQL_C_SSHORT:
        case TDW_SQL_C_USHORT:
        case TDW_SQL_C_SHORT:
        case TDW_SQL_C_SLONG:
        case TDW_SQL_C_ULONG:
        case TDW_SQL_C_LONG:
        case TDW_SQL_C_FLOAT:
        case TDW_SQL_C_DOUBLE:
            return numberTargets;
        case TDW_SQL_C_TYPE_DATE:
            return textTargets || (TDW_SQL_TYPE_DATE == s) || (TDW_SQL_TYPE_TIMESTAMP == s);
        case TDW_SQL_C_TYPE_TIME:
            return textTargets || (TDW_SQL_TYPE_TIME == s) || (TDW_SQL_TYPE_TIMESTAMP == s);
        case TDW_SQL_C_TYPE_TIMESTAMP:
            return textTargets || ((TDW_SQL_TYPE_DATE <= s) && (s <= TDW_SQL_TYPE_TIMESTAMP));
        case TDW_SQL_C_INTERVAL_DAY:
        case TDW_SQL_C_INTERVAL_HOUR:
        case TDW_SQL_C_INTERVAL_MINUTE:
        case TDW_SQL_C_INTERVAL_SECOND:
            return textTargets || integerAndExactTargets || dayTimeTargets;
        case TDW_SQL_C_INTERVAL_DAY_TO_HOUR:
        case TDW_SQL_C_INTERVAL_DAY_TO_MINUTE:
        case TDW_SQL_C_INTERVAL_DAY_TO_SECOND:
        case TDW_SQL_C_INTERVAL_HOUR_TO_MINUTE:
        case TDW_SQL_C_INTERVAL_HOUR_TO_SECOND:
        case TDW_SQL_C_INTERVAL_MINUTE_TO_SECOND:
            return textTargets || dayTimeTargets;
        case TDW_SQL_C_INTERVAL_MONTH:
        case TDW_SQL_C_INTERVAL_YEAR:
            return textTargets || integerAndExactTargets || yearMonthTargets;
        case TDW_SQL_C_INTERVAL_YEAR_TO_MONTH:
            return textTargets || yearMonthTargets;
        case TDW_SQL_C_GUID:
            return textTargets || (TDW_SQL_GUID == s);
        default:
            return false;
    }
}

/// The pairs whose C value and SQL value have the same bytes: their functors copy
/// the value (when a target is given) and report its size, with no check and no
/// result. Symmetric in direction: pass the C type and the SQL type.
constexpr bool IsSameStoredFormPair(std::int32_t c, std::int32_t s)
{
    switch (c)
    {
        case TDW_SQL_C_STINYINT:
            return TDW_SQL_STINYINT == s;
        case TDW_SQL_C_UTINYINT:
        case TDW_SQL_C_TINYINT:
            return TDW_SQL_UTINYINT == s;
        case TDW_SQL_C_SSHORT:
        case TDW_SQL_C_SHORT:
            return TDW_SQL_SSMALLINT == s;
        case TDW_SQL_C_USHORT:
            return TDW_SQL_USMALLINT == s;
        case TDW_SQL_C_SLONG:
        case TDW_SQL_C_LONG:
            return TDW_SQL_SINTEGER == s;
        case TDW_SQL_C_ULONG:
            return TDW_SQL_UINTEGER == s;
        case TDW_SQL_C_SBIGINT:
            return TDW_SQL_SBIGINT == s;
        case TDW_SQL_C_UBIGINT:
            return TDW_SQL_UBIGINT == s;
        case TDW_SQL_C_FLOAT:
            return TDW_SQL_REAL == s;
        case TDW_SQL_C_DOUBLE:
            return (TDW_SQL_FLOAT == s) || (TDW_SQL_DOUBLE == s);
        case TDW_SQL_C_BIT:
            return TDW_SQL_BIT == s;
        case TDW_SQL_C_TYPE_DATE:
            return TDW_SQL_TYPE_DATE == s;
        case TDW_SQL_C_GUID:
            return TDW_SQL_GUID == s;
        default:
            return false;
    }
}

} // namespace Support
} // namespace Kelvra

#endif
