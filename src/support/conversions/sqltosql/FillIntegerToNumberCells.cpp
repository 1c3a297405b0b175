#include "support/conversions/sqltosql/IdentFixedLenCvt.h"
#include "support/conversions/sqltosql/NumToBitCvt.h"
#include "support/conversions/sqltosql/NumToNumCvt.h"
#include "support/conversions/sqltosql/NumToNumMaxCvt.h"
#include "support/conversions/sqltosql/NumToNumMinCvt.h"
#include "support/conversions/sqltosql/NumToNumRangeCvt.h"
#include "support/conversions/sqltosql/SqlToSqlTable.h"

#include <type_traits>

namespace Kelvra {
namespace Support {

using namespace SqlToSqlCells;

namespace {

/// The converter of an integer source S into an integer target T, by what T can hold
/// of S: a copy for equal types; a plain conversion when every value of S fits; a
/// check of the sign alone for a signed source into an unsigned type at least as
/// wide; of the maximum alone for an unsigned source into a narrower type or a signed
/// one of the same width; of both bounds for a signed source into a narrower type.
template <typename S, typename T>
struct IntegerRule
{
    static constexpr bool S_SIGNED = std::is_signed<S>::value;
    static constexpr bool T_SIGNED = std::is_signed<T>::value;
    static constexpr bool HOLDS_ALL = sizeof(T) > sizeof(S) && (T_SIGNED || !S_SIGNED);

    typedef typename std::conditional<
        std::is_same<S, T>::value, IdentFixedLenCvt<S>,
        typename std::conditional<
            HOLDS_ALL, NumToNumCvt<S, T>,
            typename std::conditional<
                S_SIGNED && !T_SIGNED && sizeof(T) >= sizeof(S), NumToNumMinCvt<S, T>,
                typename std::conditional<!S_SIGNED, NumToNumMaxCvt<S, T>, NumToNumRangeCvt<S, T>>::type>::type>::
            type>::type type;
};

} // namespace

void FillIntegerToNumberCells(SqlToSqlTable table)
{
    ForEachInteger([table](auto s) {
        typedef IntegerValueType<decltype(s)::value> S;
        ForEachInteger([table](auto t) {
            typedef IntegerValueType<decltype(t)::value> T;
            Set<typename IntegerRule<S, T>::type>(table, IntegerType(decltype(s)::value), IntegerType(t));
        });
        Set<NumToBitCvt<S>>(table, IntegerType(s), TDW_SQL_BIT);
        Set<NumToNumCvt<S, float>>(table, IntegerType(s), TDW_SQL_REAL);
        Set<NumToNumCvt<S, double>>(table, IntegerType(s), DOUBLE_TYPES);
    });
    Set<NumToNumCvt<float, double>>(table, TDW_SQL_REAL, DOUBLE_TYPES);
    Set<NumToBitCvt<TDWExactNumericType>>(table, EXACT_TYPES, TDW_SQL_BIT);
}

} // namespace Support
} // namespace Kelvra
