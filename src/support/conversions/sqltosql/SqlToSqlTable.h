#ifndef KELVRA_SUPPORT_SQLTOSQLTABLE_H
#define KELVRA_SUPPORT_SQLTOSQLTABLE_H

#include "support/conversions/SqlConverterFactory.h"
#include "support/types/TDWType.h"

#include <array>
#include <cstddef>
#include <tuple>
#include <utility>

namespace Kelvra {
namespace Support {

/// The SQL-to-SQL table as its initialiser receives it: rows of builder cells, the row
/// the source's type number, the cell the target's.
typedef SqlToSqlConverterBuilder (*SqlToSqlTable)[TDW_CONVERTER_TABLE_SIZE];

/// The builder of every cell whose converter needs nothing from the metadata: a new
/// Cvt, owned by the caller.
template <typename Cvt>
AutoPtr<ISqlToSqlConverter> SqlToSqlBuilder(const SqlTypeMetadata&, const SqlTypeMetadata&)
{
    return AutoPtr<ISqlToSqlConverter>(new Cvt());
}

namespace SqlToSqlCells {

typedef std::array<TDWType, 3> Group3;
typedef std::array<TDWType, 2> Group2;

constexpr Group3 CHAR_TYPES = {TDW_SQL_CHAR, TDW_SQL_VARCHAR, TDW_SQL_LONGVARCHAR};
constexpr Group3 WCHAR_TYPES = {TDW_SQL_WCHAR, TDW_SQL_WVARCHAR, TDW_SQL_WLONGVARCHAR};
constexpr Group3 BINARY_TYPES = {TDW_SQL_BINARY, TDW_SQL_VARBINARY, TDW_SQL_LONGVARBINARY};
constexpr Group2 EXACT_TYPES = {TDW_SQL_NUMERIC, TDW_SQL_DECIMAL};
constexpr Group2 DOUBLE_TYPES = {TDW_SQL_FLOAT, TDW_SQL_DOUBLE};
constexpr std::array<TDWType, 5> SINGLE_FIELD_INTERVAL_TYPES = {TDW_SQL_INTERVAL_DAY, TDW_SQL_INTERVAL_HOUR,
                                                                TDW_SQL_INTERVAL_MINUTE, TDW_SQL_INTERVAL_MONTH,
                                                                TDW_SQL_INTERVAL_YEAR};
constexpr std::array<TDWType, 7> MULTI_FIELD_INTERVAL_TYPES = {
    TDW_SQL_INTERVAL_DAY_TO_HOUR,    TDW_SQL_INTERVAL_DAY_TO_MINUTE,    TDW_SQL_INTERVAL_DAY_TO_SECOND,
    TDW_SQL_INTERVAL_HOUR_TO_MINUTE, TDW_SQL_INTERVAL_HOUR_TO_SECOND,   TDW_SQL_INTERVAL_MINUTE_TO_SECOND,
    TDW_SQL_INTERVAL_YEAR_TO_MONTH};
constexpr std::array<TDWType, 10> DAY_TIME_INTERVAL_TYPES = {
    TDW_SQL_INTERVAL_DAY,           TDW_SQL_INTERVAL_DAY_TO_HOUR,     TDW_SQL_INTERVAL_DAY_TO_MINUTE,
    TDW_SQL_INTERVAL_DAY_TO_SECOND, TDW_SQL_INTERVAL_HOUR,            TDW_SQL_INTERVAL_HOUR_TO_MINUTE,
    TDW_SQL_INTERVAL_HOUR_TO_SECOND, TDW_SQL_INTERVAL_MINUTE,         TDW_SQL_INTERVAL_MINUTE_TO_SECOND,
    TDW_SQL_INTERVAL_SECOND};
constexpr Group3 YEAR_MONTH_INTERVAL_TYPES = {TDW_SQL_INTERVAL_MONTH, TDW_SQL_INTERVAL_YEAR,
                                              TDW_SQL_INTERVAL_YEAR_TO_MONTH};
constexpr std::array<TDWType, 6> ANY_CHAR_TYPES = {TDW_SQL_CHAR,  TDW_SQL_VARCHAR,  TDW_SQL_LONGVARCHAR,
                                                   TDW_SQL_WCHAR, TDW_SQL_WVARCHAR, TDW_SQL_WLONGVARCHAR};

/// The integer types in type-number order (STINYINT 51 to UBIGINT 58) and their value
/// types.
typedef std::tuple<signed char, unsigned char, short, unsigned short, int, unsigned int, long long,
                   unsigned long long>
    IntegerValueTypes;
constexpr std::size_t INTEGER_TYPE_COUNT = std::tuple_size<IntegerValueTypes>::value;

template <std::size_t N>
using IntegerValueType = typename std::tuple_element<N, IntegerValueTypes>::type;

constexpr TDWType IntegerType(std::size_t n)
{
    return static_cast<TDWType>(TDW_SQL_STINYINT + static_cast<int>(n));
}

/// Sets the cell of every source in `sources` and target in `targets` to
/// SqlToSqlBuilder<Cvt>.
template <typename Cvt, typename Sources, typename Targets>
void Set(SqlToSqlTable table, const Sources& sources, const Targets& targets)
{
    for (TDWType source : sources)
    {
        for (TDWType target : targets)
        {
            table[source][target] = &SqlToSqlBuilder<Cvt>;
        }
    }
}

template <typename Cvt, typename Targets>
void Set(SqlToSqlTable table, TDWType source, const Targets& targets)
{
    Set<Cvt>(table, std::array<TDWType, 1>{source}, targets);
}

template <typename Cvt, typename Sources>
void Set(SqlToSqlTable table, const Sources& sources, TDWType target)
{
    Set<Cvt>(table, sources, std::array<TDWType, 1>{target});
}

template <typename Cvt>
void Set(SqlToSqlTable table, TDWType source, TDWType target)
{
    table[source][target] = &SqlToSqlBuilder<Cvt>;
}

/// Calls `each(std::integral_constant<std::size_t, N>())` for the integer types 0 to 7.
template <typename Each, std::size_t... N>
void ForEachIntegerIndex(Each each, std::index_sequence<N...>)
{
    (each(std::integral_constant<std::size_t, N>()), ...);
}

template <typename Each>
void ForEachInteger(Each each)
{
    ForEachIntegerIndex(each, std::make_index_sequence<INTEGER_TYPE_COUNT>());
}

} // namespace SqlToSqlCells

// The steps that fill the table, one per converter family; each sets only its own
// cells, so the order does not matter.

/// Character sources into integers, NUMERIC, DECIMAL, REAL, FLOAT, DOUBLE and BIT.
void FillCharToNumberCells(SqlToSqlTable table);
/// Character sources into character types, GUIDs, dates, times and timestamps, and
/// GUIDs into text.
void FillCharToCharGuidDateTimeCells(SqlToSqlTable table);
/// Character sources into the thirteen interval types.
void FillCharToIntervalCells(SqlToSqlTable table);
/// Copies between equal types, BIT sources, binary sources and targets.
void FillIdentityBitBinaryCells(SqlToSqlTable table);
/// Integers into integers, REAL, FLOAT, DOUBLE and BIT; REAL widened; exact numbers
/// into BIT.
void FillIntegerToNumberCells(SqlToSqlTable table);
/// Integers into text.
void FillIntegerToCharCells(SqlToSqlTable table);
/// NUMERIC and DECIMAL into numbers, exact numbers and text; integers into NUMERIC and
/// DECIMAL.
void FillExactNumericCells(SqlToSqlTable table);
/// BIT, exact, integer and approximate numbers into the interval types.
void FillNumberToIntervalCells(SqlToSqlTable table);
/// REAL, FLOAT and DOUBLE into integers, BIT, REAL, NUMERIC, DECIMAL and text.
void FillApproxNumericCells(SqlToSqlTable table);
/// Dates, times and timestamps into text and into each other.
void FillDateTimeCells(SqlToSqlTable table);
/// Intervals into text, integers, NUMERIC and DECIMAL.
void FillIntervalToCharNumberCells(SqlToSqlTable table);
/// Intervals into intervals of their class.
void FillIntervalToIntervalCells(SqlToSqlTable table);

} // namespace Support
} // namespace Kelvra

#endif
