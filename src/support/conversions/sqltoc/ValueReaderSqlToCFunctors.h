/*
 * Builds functor specialisations at compile time from tables that pair an SQL type with a C type.
 * An entry has the form X(S, C, shape, body): the tags name the pair, the shape selects the form
 * of the functor, and the body names the class that does the conversion. Row macros repeat their
 * entries for a family of source types, KELVRA_SQLTOC_VALUE_READER_PAIRS joins those rows with the
 * image and GUID entries, and one expansion near the end passes the entries to
 * KELVRA_SQLTOC_DEFINE_PAIR. The small templates in SqlToCFunctorBodies turn type tags and the
 * wide flag into concrete body classes.
 */
#ifndef KELVRA_SUPPORT_VALUEREADERSQLTOCFUNCTORS_H
#define KELVRA_SUPPORT_VALUEREADERSQLTOCFUNCTORS_H

#include "support/conversions/ConversionFunctors.h"
#include "support/conversions/sqltoc/BinaryImageFunctorBodies.h"
#include "support/conversions/sqltoc/CharSourceFunctorBodies.h"
#include "support/conversions/sqltoc/IntegerToNumberFunctorBodies.h"
#include "support/conversions/sqltoc/SqlToCFunctorBodies.h"
#include "support/conversions/sqltoc/SqlToCFunctorMacros.h"

#include <type_traits>

namespace Kelvra {
namespace Support {

// The SQL-to-C functors of character data read as numbers, bits, dates, times,
// timestamps and GUIDs; of integers into every numeric C type; of fixed-size values
// into SQL_C_BINARY; and of GUID columns. One specialisation of SqlToCFunctor<S, C>
// per pair of KELVRA_SQLTOC_VALUE_READER_PAIRS.

namespace SqlToCFunctorBodies {

/// The bodies of text read as numbers, bits, dates and GUIDs; W for wide text.
template <bool W>
struct TextReaderBodies
{
    // W decides between the two classes at compile time, so a functor carries no run-time test of
    // the text width. `typename` is needed here because the result depends on W; the rows below
    // pass a literal true or false and can do without it.
    typedef typename std::conditional<W, WCharToNumeric, CharToNumeric>::type ToNumeric;
    typedef typename std::conditional<W, WCharToGuid, CharToGuid>::type ToGuid;
    // Leaves C open while W is fixed, so that the text row can hand over one template name for the
    // whole family of integer C types. It takes the type tag, not the C++ type, and CInteger does
    // the mapping.
    template <TDWType C>
    using ToInteger = TextToInteger<W, typename CInteger<C>::type>;
};

/// The bodies of an integer SQL type S into the number C types.
template <TDWType S>
struct IntegerReaderBodies
{
    // The bodies below depend on T alone, not on S. Two SQL types that SqlInteger maps to the same
    // T would therefore share one body instantiation, and a body cannot tell which of them it
    // serves.
    typedef typename SqlInteger<S>::type T;
    typedef IntegerToBit<T> ToBit;
    typedef IntegerToNumeric<T> ToNumeric;
    // A template, unlike its two neighbours, because the same source feeds two targets: the
    // integer row names it once with float and once with double.
    template <typename F>
    using ToFloat = IntegerToFloat<T, F>;
};

// Goes from a pair of type tags to a pair of C++ types, source first. It has the two-tag form that
// the shaped integer table needs, where both the source and the target vary.
template <TDWType S, TDWType C>
using IntegerToIntegerOf = IntegerToInteger<typename SqlInteger<S>::type, typename CInteger<C>::type>;

} // namespace SqlToCFunctorBodies

// Text read as a value; W is true for wide text.
#define KELVRA_SQLTOC_TEXT_READER_ROW(X, S, W)                                                              \
    X(S, TDW_SQL_C_BIT, BASE, TextToBit<W>)                                                                 \
    X(S, TDW_SQL_C_NUMERIC, PLAIN, TextReaderBodies<W>::ToNumeric)                                          \
    KELVRA_SQLTOC_INTEGER_C(KELVRA_SQLTOC_BY_C, X, S, BASE, TextReaderBodies<W>::ToInteger)                                     \
    X(S, TDW_SQL_C_FLOAT, BASE, TextToApprox<W, false>)                                                     \
    X(S, TDW_SQL_C_DOUBLE, BASE, TextToApprox<W, true>)                                                     \
    X(S, TDW_SQL_C_TYPE_DATE, BASE, TextToDate<W>)                                                          \
    X(S, TDW_SQL_C_TYPE_TIME, BASE, TextToTime<W>)                                                          \
    X(S, TDW_SQL_C_TYPE_TIMESTAMP, PLAIN, TextToTimestamp<W>)                                               \
    X(S, TDW_SQL_C_GUID, BASE, TextReaderBodies<W>::ToGuid)

// Has no entries for the integer C types, because these need a shape that depends on both ends and
// come from KELVRA_SQLTOC_INTEGER_TO_INTEGER_PAIRS. The trailing `...` only absorbs the `-` that
// the pair list passes in the place where the text rows receive W; no entry uses it.
#define KELVRA_SQLTOC_INTEGER_READER_ROW(X, S, ...)                                                         \
    X(S, TDW_SQL_C_BIT, PLAIN, IntegerReaderBodies<S>::ToBit)                                               \
    X(S, TDW_SQL_C_NUMERIC, PLAIN, IntegerReaderBodies<S>::ToNumeric)                                       \
    X(S, TDW_SQL_C_FLOAT, PLAIN, IntegerReaderBodies<S>::ToFloat<float>)                                    \
    X(S, TDW_SQL_C_DOUBLE, PLAIN, IntegerReaderBodies<S>::ToFloat<double>)

// Integers into the integer C types: a shape per target, in the order STINYINT,
// UTINYINT, TINYINT, SBIGINT, UBIGINT, SSHORT, USHORT, SHORT, SLONG, ULONG, LONG.
// NONE marks the copies of the same stored form (SqlToCFunctor.h). SQL_C_TINYINT is
// signed: an unsigned TINYINT above 127 is out of its range, not a byte to copy.
#define KELVRA_SQLTOC_INTEGER_TO_INTEGER(X, S, ...)                                                         \
    KELVRA_SQLTOC_INTEGER_C_SHAPED(X, S, IntegerToIntegerOf, __VA_ARGS__)
// Position alone ties a shape to its target, so a shape added, dropped or moved shifts those after
// it to another C type. In the SSMALLINT row the PLAIN targets are SBIGINT, SLONG and LONG, which
// hold all values from -32768 to 32767; BASE stands where a value can miss the range, such as 300
// for STINYINT or -1 for ULONG. In the UINTEGER row SBIGINT is PLAIN because 4294967295 fits 64
// signed bits, while SLONG is BASE because it ends at 2147483647.
#define KELVRA_SQLTOC_INTEGER_TO_INTEGER_PAIRS(X)                                                           \
    KELVRA_SQLTOC_INTEGER_TO_INTEGER(X, TDW_SQL_STINYINT,                                                   \
                                     NONE, BASE, BASE, PLAIN, BASE, PLAIN, BASE, PLAIN, PLAIN, BASE, PLAIN)  \
    KELVRA_SQLTOC_INTEGER_TO_INTEGER(X, TDW_SQL_UTINYINT,                                                   \
                                     BASE, NONE, PLAIN, PLAIN, PLAIN, PLAIN, PLAIN, PLAIN, PLAIN, PLAIN, PLAIN) \
    KELVRA_SQLTOC_INTEGER_TO_INTEGER(X, TDW_SQL_SSMALLINT,                                                  \
                                     BASE, BASE, BASE, PLAIN, BASE, NONE, BASE, NONE, PLAIN, BASE, PLAIN)    \
    KELVRA_SQLTOC_INTEGER_TO_INTEGER(X, TDW_SQL_USMALLINT,                                                  \
                                     BASE, BASE, BASE, PLAIN, PLAIN, BASE, NONE, BASE, PLAIN, PLAIN, PLAIN)  \
    KELVRA_SQLTOC_INTEGER_TO_INTEGER(X, TDW_SQL_SINTEGER,                                                   \
                                     BASE, BASE, BASE, PLAIN, BASE, BASE, BASE, BASE, NONE, BASE, NONE)      \
    KELVRA_SQLTOC_INTEGER_TO_INTEGER(X, TDW_SQL_UINTEGER,                                                   \
                                     BASE, BASE, BASE, PLAIN, PLAIN, BASE, BASE, BASE, BASE, NONE, BASE)     \
    KELVRA_SQLTOC_INTEGER_TO_INTEGER(X, TDW_SQL_SBIGINT,                                                    \
                                     BASE, BASE, BASE, NONE, BASE, BASE, BASE, BASE, BASE, BASE, BASE)       \
    KELVRA_SQLTOC_INTEGER_TO_INTEGER(X, TDW_SQL_UBIGINT,                                                    \
                                     BASE, BASE, BASE, BASE, NONE, BASE, BASE, BASE, BASE, BASE, BASE)

// Fixed-size values into SQL_C_BINARY: their stored form, laid out as KIND says, of
// the given size.
#define KELVRA_SQLTOC_IMAGE(X, S, KIND, SIZE) X(S, TDW_SQL_C_BINARY, PLAIN, ValueToBinaryImage<SqlToCFunctorBodies::KIND##_IMAGE, SIZE>)
// The third argument is the layout, pasted into a name such as PLAIN_IMAGE or FLAGGED_IMAGE; it is
// unrelated to the functor shape, which is PLAIN for all images. The size is a literal that must
// agree with the stored form of its type, so a change to that form has to be repeated here. The
// interval sizes step by four: INTERVAL_DAY is 8, DAY_TO_HOUR 12, DAY_TO_MINUTE 16 and
// DAY_TO_SECOND, with its fraction, 24.
#define KELVRA_SQLTOC_BINARY_IMAGE_PAIRS(X)                                                                 \
    KELVRA_SQLTOC_IMAGE(X, TDW_SQL_NUMERIC, EXACT_NUMERIC, 68)                                              \
    KELVRA_SQLTOC_IMAGE(X, TDW_SQL_DECIMAL, EXACT_NUMERIC, 68)                                              \
    KELVRA_SQLTOC_IMAGE(X, TDW_SQL_STINYINT, PLAIN, 1)                                                      \
    KELVRA_SQLTOC_IMAGE(X, TDW_SQL_UTINYINT, PLAIN, 1)                                                      \
    KELVRA_SQLTOC_IMAGE(X, TDW_SQL_SSMALLINT, PLAIN, 2)                                                     \
    KELVRA_SQLTOC_IMAGE(X, TDW_SQL_USMALLINT, PLAIN, 2)                                                     \
    KELVRA_SQLTOC_IMAGE(X, TDW_SQL_SINTEGER, PLAIN, 4)                                                      \
    KELVRA_SQLTOC_IMAGE(X, TDW_SQL_UINTEGER, PLAIN, 4)                                                      \
    KELVRA_SQLTOC_IMAGE(X, TDW_SQL_SBIGINT, PLAIN, 8)                                                       \
    KELVRA_SQLTOC_IMAGE(X, TDW_SQL_UBIGINT, PLAIN, 8)                                                       \
    KELVRA_SQLTOC_IMAGE(X, TDW_SQL_REAL, PLAIN, 4)                                                          \
    KELVRA_SQLTOC_IMAGE(X, TDW_SQL_FLOAT, PLAIN, 8)                                                         \
    KELVRA_SQLTOC_IMAGE(X, TDW_SQL_DOUBLE, PLAIN, 8)                                                        \
    KELVRA_SQLTOC_IMAGE(X, TDW_SQL_TYPE_DATE, PLAIN, 6)                                                     \
    KELVRA_SQLTOC_IMAGE(X, TDW_SQL_TYPE_TIME, PACKED_TIME, 10)                                              \
    KELVRA_SQLTOC_IMAGE(X, TDW_SQL_TYPE_TIMESTAMP, PLAIN, 16)                                               \
    KELVRA_SQLTOC_IMAGE(X, TDW_SQL_INTERVAL_DAY, FLAGGED, 8)                                                \
    KELVRA_SQLTOC_IMAGE(X, TDW_SQL_INTERVAL_HOUR, FLAGGED, 8)                                               \
    KELVRA_SQLTOC_IMAGE(X, TDW_SQL_INTERVAL_MINUTE, FLAGGED, 8)                                             \
    KELVRA_SQLTOC_IMAGE(X, TDW_SQL_INTERVAL_MONTH, FLAGGED, 8)                                              \
    KELVRA_SQLTOC_IMAGE(X, TDW_SQL_INTERVAL_YEAR, FLAGGED, 8)                                               \
    KELVRA_SQLTOC_IMAGE(X, TDW_SQL_INTERVAL_YEAR_TO_MONTH, FLAGGED, 12)                                     \
    KELVRA_SQLTOC_IMAGE(X, TDW_SQL_INTERVAL_DAY_TO_HOUR, FLAGGED, 12)                                       \
    KELVRA_SQLTOC_IMAGE(X, TDW_SQL_INTERVAL_HOUR_TO_MINUTE, FLAGGED, 12)                                    \
    KELVRA_SQLTOC_IMAGE(X, TDW_SQL_INTERVAL_SECOND, FLAGGED, 12)                                            \
    KELVRA_SQLTOC_IMAGE(X, TDW_SQL_INTERVAL_DAY_TO_MINUTE, FLAGGED, 16)                                     \
    KELVRA_SQLTOC_IMAGE(X, TDW_SQL_INTERVAL_MINUTE_TO_SECOND, FLAGGED, 16)                                  \
    KELVRA_SQLTOC_IMAGE(X, TDW_SQL_INTERVAL_HOUR_TO_SECOND, FLAGGED, 20)                                    \
    KELVRA_SQLTOC_IMAGE(X, TDW_SQL_INTERVAL_DAY_TO_SECOND, FLAGGED, 24)                                     \
    KELVRA_SQLTOC_IMAGE(X, TDW_SQL_GUID, FLAGGED, 20)

// A pair may come from one place only, since defining the same specialisation twice does not
// compile. Check the rows before adding an entry: GUID into SQL_C_BINARY, for instance, already
// comes from the image list and not from the GUID lines at the end.
#define KELVRA_SQLTOC_VALUE_READER_PAIRS(X)                                                                 \
    KELVRA_SQLTOC_CHAR_SOURCES(KELVRA_SQLTOC_TEXT_READER_ROW, X, false)                                     \
    KELVRA_SQLTOC_WCHAR_SOURCES(KELVRA_SQLTOC_TEXT_READER_ROW, X, true)                                     \
    KELVRA_SQLTOC_INTEGER_SOURCES(KELVRA_SQLTOC_INTEGER_READER_ROW, X, -)                                   \
    KELVRA_SQLTOC_INTEGER_TO_INTEGER_PAIRS(X)                                                               \
    KELVRA_SQLTOC_BINARY_IMAGE_PAIRS(X)                                                                     \
    X(TDW_SQL_GUID, TDW_SQL_C_CHAR, PLAIN, GuidToChar)                                                      \
    X(TDW_SQL_GUID, TDW_SQL_C_WCHAR, PLAIN, GuidToWChar)                                                    \
    X(TDW_SQL_GUID, TDW_SQL_C_GUID, PLAIN, GuidToGuid)

// The body is variadic because one such as TextToApprox<W, false> contains a comma, which the
// preprocessor takes as an argument separator; __VA_ARGS__ puts the pieces together again. The
// namespace is prefixed to the first name only, which is why KELVRA_SQLTOC_IMAGE qualifies its
// layout constant itself.
#define KELVRA_SQLTOC_DEFINE_VALUE_READER_PAIR(S, C, SHAPE, ...)                                            \
    KELVRA_SQLTOC_DEFINE_PAIR(S, C, SHAPE, SqlToCFunctorBodies::__VA_ARGS__)
// Must stay inside Kelvra::Support, and code that uses one of these pairs must see this header
// first: a specialisation has to be declared before a use that would instantiate the general
// template.
KELVRA_SQLTOC_VALUE_READER_PAIRS(KELVRA_SQLTOC_DEFINE_VALUE_READER_PAIR)
#undef KELVRA_SQLTOC_DEFINE_VALUE_READER_PAIR

} // namespace Support
} // namespace Kelvra

#endif
