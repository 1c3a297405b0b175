/*
 * Turns fetched interval values, interval text and integers into the C type of the target buffer,
 * with one functor body for each kind of conversion. A body's constructor copies what it needs
 * from the SQL and C metadata; its Run then passes these settings with each value to the converter
 * functions, together with the target, the length and the listener. The type pair (S, C) is fixed
 * at compile time and selects the converter call. The macros at the end list the supported pairs,
 * and expanding that list defines the functors, so a new pair needs a row there as well as a body.
 */
#ifndef KELVRA_SUPPORT_INTERVALSQLTOCFUNCTORS_H
#define KELVRA_SUPPORT_INTERVALSQLTOCFUNCTORS_H

#include "support/conversions/ConversionFunctors.h"
#include "support/conversions/sqltoc/CharToIntervalConversion.h"
#include "support/conversions/sqltoc/IntegerToIntervalConversion.h"
#include "support/conversions/sqltoc/IntervalTypesConversion.h"
#include "support/conversions/sqltoc/SqlToCFunctorBodies.h"
#include "support/conversions/sqltoc/SqlToCFunctorMacros.h"
#include "support/text/kelvra_wstring.h"
#include "support/types/SqlCTypeMetadata.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/TDWSecondInterval.h"
#include "support/types/intervalparser/IntervalParserFacade.h"

#include <memory>

namespace Kelvra {
namespace Support {

// The SQL-to-C functors of interval values and interval text: character data into
// the thirteen interval C types, integers into the single-field ones, and interval
// values into text, numbers and interval structures.
namespace IntervalFunctorBodies {

// Relies on the numeric order of the type codes: each code from TDW_SQL_WCHAR up to
// TDW_SQL_WLONGVARCHAR counts as wide, so the wide character types must stay one unbroken range.
constexpr bool IsWideText(TDWType s)
{
    return TDW_SQL_WCHAR <= s && s <= TDW_SQL_WLONGVARCHAR;
}

// Knows only the C interval codes. A SQL interval code has to be shifted by
// TDW_SQL_C_INTERVAL_OFFSET first, as IntervalToInterval does.
constexpr bool HasSeconds(TDWType c)
{
    return TDW_SQL_C_INTERVAL_DAY_TO_SECOND == c || TDW_SQL_C_INTERVAL_HOUR_TO_SECOND == c ||
           TDW_SQL_C_INTERVAL_MINUTE_TO_SECOND == c || TDW_SQL_C_INTERVAL_SECOND == c;
}

/// Character data into an interval structure. Each converter owns one literal parser,
/// made with it and reused for every value; copies of the functor made while the
/// converter is built share it.
template <TDWType S, TDWType C>
struct TextToInterval
{
    // Both interval precisions come from the C side, because they describe the target structure;
    // the source column supplies only its encoding. A target without a seconds field gets seconds
    // precision 0 whatever the metadata holds, so HOUR TO MINUTE passes 0 and HOUR TO SECOND
    // passes c.GetPrecision().
    TextToInterval(const SqlTypeMetadata& s, const SqlCTypeMetadata& c)
        : m_leadingPrecision(c.GetLengthOrIntervalPrecision()), m_encoding(s.GetEncoding()),
          m_precision(HasSeconds(C) ? c.GetPrecision() : 0), m_parser(std::make_shared<IntervalParserFacade>())
    {
    }
    void Run(const void* source, long long sourceLength, void* target, long long& length,
             IConversionListener& listener) const
    {
        if (IsWideText(S))
        {
            CharToIntervalTypesConversion::ConvertWCharToCInterval<C>(source, sourceLength, m_encoding, target, length,
                                                                      m_precision, m_leadingPrecision, listener,
                                                                      m_parser.get());
        }
        else
        {
            // A zero or negative length becomes an empty text. Without this test a length of -1
            // would turn into a huge unsigned count, and the converter would be told to read far
            // past the value.
            const unsigned long textLength = sourceLength > 0 ? static_cast<unsigned long>(sourceLength) : 0;
            CharToIntervalTypesConversion::ConvertTextToCInterval(C, static_cast<const char*>(source), textLength,
                                                                  target, length, m_precision, m_leadingPrecision,
                                                                  listener, *m_parser);
        }
    }
    std::uint64_t m_leadingPrecision;
    EncodingType m_encoding;
    std::int16_t m_precision;
    // Run is const but hands this parser out as a modifiable object, so copies of one functor are
    // not independent of each other.
    std::shared_ptr<IntervalParserFacade> m_parser;
};

/// An interval value as the text of its literal's value, into CHAR or WCHAR.
template <TDWType S, TDWType C>
struct IntervalToText
{
    // Here the precisions describe the source, and the C side gives only the room in the buffer.
    // The encoding is read once, at construction, so a later change of s_driverManagerEncoding
    // does not reach a functor that already exists.
    IntervalToText(const SqlTypeMetadata& s, const SqlCTypeMetadata& c)
        : m_leadingPrecision(s.GetLengthOrIntervalPrecision()), m_precision(s.GetPrecision()),
          m_capacity(GetSqlToCTargetCapacity(c)), m_encoding(kelvra_wstring::s_driverManagerEncoding)
    {
    }
    void Run(const void* source, long long sourceLength, void* target, long long& length,
             IConversionListener& listener) const
    {
        (void)sourceLength;
        if (TDW_SQL_C_WCHAR == C)
        {
            IntervalToOtherTypesConversion::ConvertIntervalToWChar(S, source, target, m_capacity, length,
                                                                   m_leadingPrecision, m_precision, m_encoding,
                                                                   listener);
        }
        else
        {
            IntervalToOtherTypesConversion::ConvertIntervalToChar(S, source, target, m_capacity, length,
                                                                  m_leadingPrecision, m_precision, listener);
        }
    }
    std::uint64_t m_leadingPrecision;
    std::int16_t m_precision;
    long long m_capacity;
    EncodingType m_encoding;
};

/// An interval value into an interval structure of its class. A buffer of the default
/// C type has the leading precision 2 and the seconds precision 6 that an interval
/// buffer starts with.
template <TDWType S, TDWType C>
struct IntervalToInterval
{
    // c can still say TDW_SQL_C_DEFAULT at run time while C already names the concrete structure,
    // so the metadata's type decides between the fixed defaults and the precisions it carries. S
    // minus the offset is the matching C code, which lets HasSeconds judge the source too. For DAY
    // TO SECOND into HOUR, the source keeps its own seconds precision and the target gets 0.
    IntervalToInterval(const SqlTypeMetadata& s, const SqlCTypeMetadata& c)
        : m_sqlPrecision(HasSeconds(static_cast<TDWType>(S - TDW_SQL_C_INTERVAL_OFFSET)) ? s.GetPrecision() : 0),
          m_leadingPrecision(TDW_SQL_C_DEFAULT == c.GetTDWType() ? 2 : c.GetLengthOrIntervalPrecision()),
          m_precision(HasSeconds(C) ? (TDW_SQL_C_DEFAULT == c.GetTDWType() ? 6 : c.GetPrecision()) : 0)
    {
    }
    void Run(const void* source, long long sourceLength, void* target, long long& length,
             IConversionListener& listener) const
    {
        (void)sourceLength;
        IntervalToOtherTypesConversion::ConvertIntervalToInterval(S, C, source, target, length, m_leadingPrecision,
                                                                  m_sqlPrecision, m_precision, listener);
    }
    std::int16_t m_sqlPrecision;
    std::uint64_t m_leadingPrecision;
    std::int16_t m_precision;
};

/// A single-field interval into an integer C type or SQL_C_NUMERIC.
template <TDWType S, TDWType C>
struct IntervalToNumber
{
    IntervalToNumber(const SqlTypeMetadata& s, const SqlCTypeMetadata& c)
        : m_sqlPrecision(s.GetPrecision()), m_leadingPrecision(s.GetLengthOrIntervalPrecision()),
          m_precision(c.GetPrecision()), m_scale(c.GetScale()), m_capacity(GetSqlToCTargetCapacity(c))
    {
    }
    void Run(const void* source, long long sourceLength, void* target, long long& length,
             IConversionListener& listener) const
    {
        (void)sourceLength;
        // These branches are if constexpr because CInteger<C> is wanted only when C is not
        // numeric; with a plain if it would be looked up for TDW_SQL_C_NUMERIC as well.
        if constexpr (TDW_SQL_C_NUMERIC != C)
        {
            typedef typename SqlToCFunctorBodies::CInteger<C>::type Integer;
            IntervalToOtherTypesConversion::ConvertIntervalToInteger<Integer>(S, source, target, m_capacity, length,
                                                                              listener);
        }
        else if constexpr (TDW_SQL_INTERVAL_SECOND == S)
        {
            // A seconds interval is the one single-field source with a fraction, so its seconds
            // precision goes along where the other fields pass their leading precision.
            IntervalToOtherTypesConversion::ConvertSecondsToNumeric(
                static_cast<const TDWSecondInterval*>(source), static_cast<SQL_NUMERIC_STRUCT*>(target), length,
                m_sqlPrecision, m_precision, m_scale, listener);
        }
        else
        {
            IntervalToOtherTypesConversion::ConvertSingleFieldToNumeric(S, source, target, length, m_leadingPrecision,
                                                                        m_precision, m_scale, listener);
        }
    }
    std::int16_t m_sqlPrecision;
    std::uint64_t m_leadingPrecision;
    std::int16_t m_precision;
    std::int16_t m_scale;
    long long m_capacity;
};

/// An integer into a single-field interval structure.
template <TDWType S, TDWType C>
struct IntegerToInterval
{
    IntegerToInterval(const SqlTypeMetadata&, const SqlCTypeMetadata& c)
        : m_leadingPrecision(c.GetLengthOrIntervalPrecision())
    {
    }
    void Run(const void* source, long long sourceLength, void* target, long long& length,
             IConversionListener& listener) const
    {
        (void)sourceLength;
        typedef typename SqlToCFunctorBodies::SqlInteger<S>::type Integer;
        // The integer's C++ type follows from S and the interval kind from SingleField<C>, so this
        // body is meant for single-field targets; its line in the pair list uses
        // KELVRA_INTERVAL_SINGLE_C for that reason.
        IntegerToIntervalConversion::ConvertIntegerToInterval<Integer>(
            source, target, length, SqlToCFunctorBodies::SingleField<C>::kind, m_leadingPrecision, listener);
    }
    std::uint64_t m_leadingPrecision;
};

} // namespace IntervalFunctorBodies

// Rows of C types, X(S, C, SHAPE, BODY<S, C>) each.
#define KELVRA_INTERVAL_ALL_C(X, S, SHAPE, BODY)                                                            \
    KELVRA_SQLTOC_DAY_TIME_C(KELVRA_SQLTOC_BY_SC, X, S, SHAPE, BODY)                                        \
    KELVRA_SQLTOC_YEAR_MONTH_C(KELVRA_SQLTOC_BY_SC, X, S, SHAPE, BODY)
#define KELVRA_INTERVAL_SINGLE_C(X, S, SHAPE, BODY) KELVRA_SQLTOC_SINGLE_FIELD_C(KELVRA_SQLTOC_BY_SC, X, S, SHAPE, BODY)
// Pairing this row with day-time sources, and the year-month row with year-month sources, keeps
// the two interval classes apart: no functor turns days into months.
#define KELVRA_INTERVAL_DAY_TIME_C(X, S, SHAPE, BODY) KELVRA_SQLTOC_DAY_TIME_C(KELVRA_SQLTOC_BY_SC, X, S, SHAPE, BODY)
#define KELVRA_INTERVAL_YEAR_MONTH_C(X, S, SHAPE, BODY)                                                     \
    KELVRA_SQLTOC_YEAR_MONTH_C(KELVRA_SQLTOC_BY_SC, X, S, SHAPE, BODY)
// BODY<S, C> contains a comma, so the preprocessor hands it to X as two arguments; an X used with
// these rows must end in a variadic parameter.
#define KELVRA_INTERVAL_NUMBER_C(X, S, SHAPE, BODY)                                                         \
    X(S, TDW_SQL_C_NUMERIC, SHAPE, BODY<S, TDW_SQL_C_NUMERIC>)                                              \
    KELVRA_SQLTOC_INTEGER_C(KELVRA_SQLTOC_BY_SC, X, S, SHAPE, BODY)
#define KELVRA_INTERVAL_TEXT_C(X, S, SHAPE, BODY)                                                           \
    X(S, TDW_SQL_C_CHAR, SHAPE, BODY<S, TDW_SQL_C_CHAR>) X(S, TDW_SQL_C_WCHAR, SHAPE, BODY<S, TDW_SQL_C_WCHAR>)

// Lists of interval SQL types, ROW(X, S, ...) each.
#define KELVRA_INTERVAL_YEAR_MONTH_SOURCES(ROW, X, ...)                                                     \
    ROW(X, TDW_SQL_INTERVAL_MONTH, __VA_ARGS__) ROW(X, TDW_SQL_INTERVAL_YEAR, __VA_ARGS__)                   \
    ROW(X, TDW_SQL_INTERVAL_YEAR_TO_MONTH, __VA_ARGS__)

#define KELVRA_INTERVAL_DAY_TIME_SOURCES(ROW, X, ...)                                                       \
    ROW(X, TDW_SQL_INTERVAL_DAY, __VA_ARGS__) ROW(X, TDW_SQL_INTERVAL_DAY_TO_HOUR, __VA_ARGS__)              \
    ROW(X, TDW_SQL_INTERVAL_DAY_TO_MINUTE, __VA_ARGS__) ROW(X, TDW_SQL_INTERVAL_DAY_TO_SECOND, __VA_ARGS__)  \
    ROW(X, TDW_SQL_INTERVAL_HOUR, __VA_ARGS__) ROW(X, TDW_SQL_INTERVAL_HOUR_TO_MINUTE, __VA_ARGS__)          \
    ROW(X, TDW_SQL_INTERVAL_HOUR_TO_SECOND, __VA_ARGS__) ROW(X, TDW_SQL_INTERVAL_MINUTE, __VA_ARGS__)        \
    ROW(X, TDW_SQL_INTERVAL_MINUTE_TO_SECOND, __VA_ARGS__) ROW(X, TDW_SQL_INTERVAL_SECOND, __VA_ARGS__)

#define KELVRA_INTERVAL_SOURCES(ROW, X, ...)                                                                \
    KELVRA_INTERVAL_DAY_TIME_SOURCES(ROW, X, __VA_ARGS__) KELVRA_INTERVAL_YEAR_MONTH_SOURCES(ROW, X, __VA_ARGS__)

// Takes single-field types from both classes, because a lone number can stand for any of these six
// but not for a value such as DAY TO HOUR.
#define KELVRA_INTERVAL_SINGLE_FIELD_SOURCES(ROW, X, ...)                                                   \
    ROW(X, TDW_SQL_INTERVAL_DAY, __VA_ARGS__) ROW(X, TDW_SQL_INTERVAL_HOUR, __VA_ARGS__)                     \
    ROW(X, TDW_SQL_INTERVAL_MINUTE, __VA_ARGS__) ROW(X, TDW_SQL_INTERVAL_MONTH, __VA_ARGS__)                 \
    ROW(X, TDW_SQL_INTERVAL_SECOND, __VA_ARGS__) ROW(X, TDW_SQL_INTERVAL_YEAR, __VA_ARGS__)

// Each line crosses a list of sources with a row of targets. KELVRA_INTERVAL_SOURCES holds ten
// day-time and three year-month types, so the text line yields 13 times 2 = 26 pairs. A
// single-field type such as TDW_SQL_INTERVAL_DAY occurs in three lines, but with separate targets:
// text, interval structures and numbers.
#define KELVRA_SQLTOC_INTERVAL_PAIRS(X)                                                                     \
    KELVRA_SQLTOC_CHAR_SOURCES(KELVRA_INTERVAL_ALL_C, X, PLAIN, TextToInterval)                             \
    KELVRA_SQLTOC_WCHAR_SOURCES(KELVRA_INTERVAL_ALL_C, X, PLAIN, TextToInterval)                            \
    KELVRA_SQLTOC_INTEGER_SOURCES(KELVRA_INTERVAL_SINGLE_C, X, PLAIN, IntegerToInterval)                    \
    KELVRA_INTERVAL_SOURCES(KELVRA_INTERVAL_TEXT_C, X, BASE, IntervalToText)                                \
    KELVRA_INTERVAL_DAY_TIME_SOURCES(KELVRA_INTERVAL_DAY_TIME_C, X, BASE, IntervalToInterval)               \
    KELVRA_INTERVAL_YEAR_MONTH_SOURCES(KELVRA_INTERVAL_YEAR_MONTH_C, X, BASE, IntervalToInterval)           \
    KELVRA_INTERVAL_SINGLE_FIELD_SOURCES(KELVRA_INTERVAL_NUMBER_C, X, BASE, IntervalToNumber)

// The variadic tail joins BODY<S, C> again after its comma split it, and the prefix lands on the
// body's name, giving for example IntervalFunctorBodies::IntervalToText<S, C>.
#define KELVRA_SQLTOC_DEFINE_INTERVAL_PAIR(S, C, SHAPE, ...)                                                \
    KELVRA_SQLTOC_DEFINE_PAIR(S, C, SHAPE, IntervalFunctorBodies::__VA_ARGS__)
// Expanded inside Kelvra::Support, where the IntervalFunctorBodies prefix resolves. Only the
// helper macro is undefined afterwards; the pair list stays defined, so an including file can
// expand it with another X.
KELVRA_SQLTOC_INTERVAL_PAIRS(KELVRA_SQLTOC_DEFINE_INTERVAL_PAIR)
#undef KELVRA_SQLTOC_DEFINE_INTERVAL_PAIR

} // namespace Support
} // namespace Kelvra

#endif
