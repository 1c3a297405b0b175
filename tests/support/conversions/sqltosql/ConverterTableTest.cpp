/*
 * Keeps its own list of the SQL-to-SQL conversion table and checks the converter factory against
 * it. Lines() pairs groups of source and target types with a class name pattern, ExpectedCells()
 * spreads them into single cells with the placeholders filled in, and ClassName() brings the
 * runtime type of a built converter into the same spelling. Other tests cover the choice by
 * encoding, the refusal of empty cells, NULL sources, and cells whose converter refuses every
 * value. Tests share the objects held by AllValues(), so one that changes such a value has to
 * restore it.
 */
#include "SqlToSqlTestSupport.h"

#include "support/exceptions/InvalidTypeConversionException.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <typeinfo>
#include <vector>

namespace Kelvra {
namespace Support {
namespace SqlToSqlTesting {
namespace {

typedef std::vector<TDWType> Types;

const Types CHARS = {TDW_SQL_CHAR, TDW_SQL_VARCHAR, TDW_SQL_LONGVARCHAR};
const Types WCHARS = {TDW_SQL_WCHAR, TDW_SQL_WVARCHAR, TDW_SQL_WLONGVARCHAR};
const Types BINS = {TDW_SQL_BINARY, TDW_SQL_VARBINARY, TDW_SQL_LONGVARBINARY};
const Types EXACTS = {TDW_SQL_NUMERIC, TDW_SQL_DECIMAL};
// The order matters: Lines() uses the position in this list as row and column of the integer
// matrix, so index 0 must stay TDW_SQL_STINYINT and index 7 TDW_SQL_UBIGINT.
const Types INTS = {TDW_SQL_STINYINT, TDW_SQL_UTINYINT, TDW_SQL_SSMALLINT, TDW_SQL_USMALLINT,
                    TDW_SQL_SINTEGER, TDW_SQL_UINTEGER, TDW_SQL_SBIGINT,  TDW_SQL_UBIGINT};
// Signed and unsigned integers are listed apart because their conversions to text use different
// classes, such as NumToCharCvt and UNumToCharCvt.
const Types SIGNED_INTS = {TDW_SQL_STINYINT, TDW_SQL_SSMALLINT, TDW_SQL_SINTEGER, TDW_SQL_SBIGINT};
const Types UNSIGNED_INTS = {TDW_SQL_UTINYINT, TDW_SQL_USMALLINT, TDW_SQL_UINTEGER, TDW_SQL_UBIGINT};
const Types REAL = {TDW_SQL_REAL};
// FLOAT and DOUBLE both hold a double, so they share their cells: between themselves they take the
// identity class, and into REAL they need DoubleToSingleCvt.
const Types DOUBLES = {TDW_SQL_FLOAT, TDW_SQL_DOUBLE};
const Types APPROX = {TDW_SQL_REAL, TDW_SQL_FLOAT, TDW_SQL_DOUBLE};
// INTERVAL_SECOND is not in this list. Bits, exact numerics and integers reach it through
// NumToSecondIntervalCvt, so it has a list of its own, SECONDS.
const Types SINGLE_FIELDS = {TDW_SQL_INTERVAL_DAY, TDW_SQL_INTERVAL_HOUR, TDW_SQL_INTERVAL_MINUTE,
                             TDW_SQL_INTERVAL_MONTH, TDW_SQL_INTERVAL_YEAR};
// Intervals with more than one field. Their cells to and from numbers exist, but the converters
// there refuse every value; AlwaysRefuses() names the same seven types.
const Types MULTI_FIELDS = {TDW_SQL_INTERVAL_DAY_TO_HOUR,    TDW_SQL_INTERVAL_DAY_TO_MINUTE,
                            TDW_SQL_INTERVAL_DAY_TO_SECOND,  TDW_SQL_INTERVAL_HOUR_TO_MINUTE,
                            TDW_SQL_INTERVAL_HOUR_TO_SECOND, TDW_SQL_INTERVAL_MINUTE_TO_SECOND,
                            TDW_SQL_INTERVAL_YEAR_TO_MONTH};
// Intervals convert into each other within this group or within YEAR_MONTHS, never across the two.
const Types DAY_TIMES = {TDW_SQL_INTERVAL_DAY,           TDW_SQL_INTERVAL_DAY_TO_HOUR,   TDW_SQL_INTERVAL_DAY_TO_MINUTE,
                        TDW_SQL_INTERVAL_DAY_TO_SECOND, TDW_SQL_INTERVAL_HOUR,          TDW_SQL_INTERVAL_HOUR_TO_MINUTE,
                        TDW_SQL_INTERVAL_HOUR_TO_SECOND, TDW_SQL_INTERVAL_MINUTE,       TDW_SQL_INTERVAL_MINUTE_TO_SECOND,
                        TDW_SQL_INTERVAL_SECOND};
const Types YEAR_MONTHS = {TDW_SQL_INTERVAL_MONTH, TDW_SQL_INTERVAL_YEAR, TDW_SQL_INTERVAL_YEAR_TO_MONTH};
// Both splits must add up to this list: SINGLE_FIELDS, SECONDS and MULTI_FIELDS give 5 + 1 + 7 =
// 13, and DAY_TIMES with YEAR_MONTHS gives 10 + 3 = 13. A type added to one list alone leaves
// cells out or names them twice.
const Types INTERVALS = {TDW_SQL_INTERVAL_DAY,           TDW_SQL_INTERVAL_DAY_TO_HOUR,    TDW_SQL_INTERVAL_DAY_TO_MINUTE,
                         TDW_SQL_INTERVAL_DAY_TO_SECOND, TDW_SQL_INTERVAL_HOUR,           TDW_SQL_INTERVAL_HOUR_TO_MINUTE,
                         TDW_SQL_INTERVAL_HOUR_TO_SECOND, TDW_SQL_INTERVAL_MINUTE,        TDW_SQL_INTERVAL_MINUTE_TO_SECOND,
                         TDW_SQL_INTERVAL_MONTH,         TDW_SQL_INTERVAL_SECOND,         TDW_SQL_INTERVAL_YEAR,
                         TDW_SQL_INTERVAL_YEAR_TO_MONTH};
const Types DATE = {TDW_SQL_TYPE_DATE};
const Types TIME = {TDW_SQL_TYPE_TIME};
const Types TIMESTAMP = {TDW_SQL_TYPE_TIMESTAMP};
const Types GUID = {TDW_SQL_GUID};
const Types BIT = {TDW_SQL_BIT};
const Types SECONDS = {TDW_SQL_INTERVAL_SECOND};

/// The value type that names a template argument: {S} for the source, {T} for the
/// target; {I} is the target's type number.
std::string ValueTypeName(TDWType type)
{
    // Spelled the way the demangler prints them, because the result is compared as text with
    // ClassName(). Some SQL types share a value type, such as NUMERIC with DECIMAL and BIT with
    // UTINYINT, so a class name alone does not always identify the SQL type.
    static const std::map<int, std::string> names = {
        {TDW_SQL_BIT, "unsigned char"},
        {TDW_SQL_NUMERIC, "TDWExactNumericType"},
        {TDW_SQL_DECIMAL, "TDWExactNumericType"},
        {TDW_SQL_STINYINT, "signed char"},
        {TDW_SQL_UTINYINT, "unsigned char"},
        {TDW_SQL_SSMALLINT, "short"},
        {TDW_SQL_USMALLINT, "unsigned short"},
        {TDW_SQL_SINTEGER, "int"},
        {TDW_SQL_UINTEGER, "unsigned int"},
        {TDW_SQL_SBIGINT, "long long"},
        {TDW_SQL_UBIGINT, "unsigned long long"},
        {TDW_SQL_REAL, "float"},
        {TDW_SQL_FLOAT, "double"},
        {TDW_SQL_DOUBLE, "double"},
        {TDW_SQL_TYPE_DATE, "TDWDate"},
        {TDW_SQL_TYPE_TIME, "TDWTime"},
        {TDW_SQL_TYPE_TIMESTAMP, "TDWTimestamp"},
        {TDW_SQL_INTERVAL_DAY, "TDWSingleFieldInterval"},
        {TDW_SQL_INTERVAL_HOUR, "TDWSingleFieldInterval"},
        {TDW_SQL_INTERVAL_MINUTE, "TDWSingleFieldInterval"},
        {TDW_SQL_INTERVAL_MONTH, "TDWSingleFieldInterval"},
        {TDW_SQL_INTERVAL_YEAR, "TDWSingleFieldInterval"},
        {TDW_SQL_INTERVAL_SECOND, "TDWSecondInterval"},
        {TDW_SQL_INTERVAL_DAY_TO_HOUR, "TDWDayHourInterval"},
        {TDW_SQL_INTERVAL_DAY_TO_MINUTE, "TDWDayMinuteInterval"},
        {TDW_SQL_INTERVAL_DAY_TO_SECOND, "TDWDaySecondInterval"},
        {TDW_SQL_INTERVAL_HOUR_TO_MINUTE, "TDWHourMinuteInterval"},
        {TDW_SQL_INTERVAL_HOUR_TO_SECOND, "TDWHourSecondInterval"},
        {TDW_SQL_INTERVAL_MINUTE_TO_SECOND, "TDWMinuteSecondInterval"},
        {TDW_SQL_INTERVAL_YEAR_TO_MONTH, "TDWYearMonthInterval"},
        {TDW_SQL_GUID, "TDWGuid"},
    };
    // Character, wide and binary types are matched by range and are not in the map, so the three
    // members of each family have to stay adjacent in the enumeration.
    if (type >= TDW_SQL_CHAR && type <= TDW_SQL_LONGVARCHAR)
    {
        return "char*";
    }
    if (type >= TDW_SQL_WCHAR && type <= TDW_SQL_WLONGVARCHAR)
    {
        return "wchar_t*";
    }
    if (type >= TDW_SQL_BINARY && type <= TDW_SQL_LONGVARBINARY)
    {
        return "unsigned char*";
    }
    // at() throws std::out_of_range for a type with no entry, so a new SQL type needs a name here
    // before the table can use it.
    return names.at(type);
}

/// One line of the table: every source and target of the line has a cell of the
/// class.
struct Line
{
    // Crossed with the targets: CHARS with INTS is a single entry but stands for 3 * 8 = 24 cells.
    Types sources;
    Types targets;
    // A pattern in the spelling of ClassName(). {S}, {T} and {I} stay in it until Substitute()
    // fills them for one cell.
    std::string cls;
};

// A marker, not a class name, for cells where the two types alone do not settle the class. The
// test that builds each cell replaces it with the class that the default encodings lead to.
const char* const IDENT_CHAR = "(chosen by encodings)";

// Builds the table in three steps: the fixed entries, the 64 integer pairs from a matrix, and the
// entries made for each interval source. A cell must come from one step only; ExpectedCells()
// reports a pair that appears twice.
std::vector<Line> Lines()
{
    // A pair that no entry covers is expected to have no converter. The six character sources
    // reach all 40 types, which makes 240 cells, while DATE reaches text, binary, itself and
    // TIMESTAMP: 3 + 3 + 3 + 1 + 1 = 11.
    std::vector<Line> lines = {
        // Character sources.
        {CHARS, CHARS, IDENT_CHAR},
        {CHARS, WCHARS, IDENT_CHAR},
        {WCHARS, CHARS, IDENT_CHAR},
        {WCHARS, WCHARS, IDENT_CHAR},
        {CHARS, BIT, "CharToBitCvt<char*>"},
        {WCHARS, BIT, "CharToBitCvt<wchar_t*>"},
        {CHARS, BINS, "VarLenToBinCvt<char*>"},
        {WCHARS, BINS, "VarLenToBinCvt<wchar_t*>"},
        {CHARS, EXACTS, "CharToExactNumCvt<char*>"},
        {WCHARS, EXACTS, "CharToExactNumCvt<wchar_t*>"},
        {CHARS, INTS, "CharToNumCvt<{T}>"},
        {WCHARS, INTS, "WCharToNumCvt<{T}>"},
        {CHARS, REAL, "CharToApproxNumCvt<float>"},
        {WCHARS, REAL, "WCharToApproxNumCvt<float>"},
        {CHARS, DOUBLES, "CharToApproxNumCvt<double>"},
        {WCHARS, DOUBLES, "WCharToApproxNumCvt<double>"},
        {CHARS, DATE, "CharToDateCvt<char*>"},
        {WCHARS, DATE, "CharToDateCvt<wchar_t*>"},
        {CHARS, TIME, "CharToTimeCvt<char*>"},
        {WCHARS, TIME, "CharToTimeCvt<wchar_t*>"},
        {CHARS, TIMESTAMP, "CharToTimestampCvt<char*>"},
        {WCHARS, TIMESTAMP, "CharToTimestampCvt<wchar_t*>"},
        {CHARS, INTERVALS, "CharToIntervalCvt<char*, {I}>"},
        {WCHARS, INTERVALS, "CharToIntervalCvt<wchar_t*, {I}>"},
        {CHARS, GUID, "CharToGuidCvt<char*>"},
        {WCHARS, GUID, "CharToGuidCvt<wchar_t*>"},

        // BIT sources.
        {BIT, CHARS, "BitCvt<char*>"},
        {BIT, WCHARS, "BitCvt<wchar_t*>"},
        {BIT, BIT, "IdentFixedLenCvt<unsigned char>"},
        {BIT, BINS, "BitCvt<unsigned char*>"},
        {BIT, EXACTS, "BitCvt<TDWExactNumericType>"},
        {BIT, INTS, "BitCvt<{T}>"},
        {BIT, REAL, "BitCvt<float>"},
        {BIT, DOUBLES, "BitCvt<double>"},
        {BIT, SINGLE_FIELDS, "NumToSingleFieldIntervalCvt<unsigned char, {I}>"},
        {BIT, SECONDS, "NumToSecondIntervalCvt<unsigned char>"},
        {BIT, MULTI_FIELDS, "NumToIntervalCvt"},

        // Exact numeric sources.
        {EXACTS, CHARS, "KELExactNumToCharCvt"},
        {EXACTS, WCHARS, "KELExactNumToWCharCvt"},
        {EXACTS, BIT, "NumToBitCvt<TDWExactNumericType>"},
        {EXACTS, BINS, "FixedToBinaryCvt<TDWExactNumericType>"},
        {EXACTS, EXACTS, "KELExactNumToKELExactNumCvt"},
        {EXACTS, INTS, "KELExactNumToNumCvt<{T}>"},
        {EXACTS, REAL, "KELExactNumToNumCvt<float>"},
        {EXACTS, DOUBLES, "KELExactNumToNumCvt<double>"},
        {EXACTS, SINGLE_FIELDS, "NumToSingleFieldIntervalCvt<TDWExactNumericType, {I}>"},
        {EXACTS, SECONDS, "NumToSecondIntervalCvt<TDWExactNumericType>"},
        {EXACTS, MULTI_FIELDS, "NumToIntervalCvt"},

        // Integer sources (the integer-to-integer cells follow the matrix below).
        {SIGNED_INTS, CHARS, "NumToCharCvt<{S}>"},
        {UNSIGNED_INTS, CHARS, "UNumToCharCvt<{S}>"},
        {SIGNED_INTS, WCHARS, "NumToWCharCvt<{S}>"},
        {UNSIGNED_INTS, WCHARS, "UNumToWCharCvt<{S}>"},
        {INTS, BIT, "NumToBitCvt<{S}>"},
        {INTS, BINS, "FixedToBinaryCvt<{S}>"},
        {INTS, EXACTS, "NumToKELExactNumCvt<{S}>"},
        {INTS, REAL, "NumToNumCvt<{S}, float>"},
        {INTS, DOUBLES, "NumToNumCvt<{S}, double>"},
        {INTS, SINGLE_FIELDS, "NumToSingleFieldIntervalCvt<{S}, {I}>"},
        {INTS, SECONDS, "NumToSecondIntervalCvt<{S}>"},
        {INTS, MULTI_FIELDS, "NumToIntervalCvt"},

        // Approximate numeric sources.
        {APPROX, CHARS, "ApproxNumToCharCvt<{S}>"},
        {APPROX, WCHARS, "ApproxNumToWCharCvt<{S}>"},
        {APPROX, BIT, "ApproxNumToBitCvt<{S}>"},
        {APPROX, BINS, "FixedToBinaryCvt<{S}>"},
        {APPROX, EXACTS, "NumToKELExactNumCvt<{S}>"},
        {APPROX, INTS, "ApproxNumToNumCvt<{S}, {T}>"},
        {REAL, REAL, "IdentFixedLenCvt<float>"},
        {DOUBLES, REAL, "DoubleToSingleCvt"},
        {REAL, DOUBLES, "NumToNumCvt<float, double>"},
        {DOUBLES, DOUBLES, "IdentFixedLenCvt<double>"},
        {APPROX, SINGLE_FIELDS, "ApproxNumToSingleFieldIntervalCvt<{S}, {I}>"},
        {APPROX, SECONDS, "ApproxNumToSingleFieldIntervalCvt<{S}, 75>"},
        {APPROX, MULTI_FIELDS, "NumToIntervalCvt"},

        // Binary sources.
        {BINS, CHARS, "BinaryCvt<char*>"},
        {BINS, WCHARS, "BinaryCvt<wchar_t*>"},
        {BINS, BINS, "IdentVarLenCvt"},

        // Dates, times and timestamps.
        {DATE, CHARS, "DateCvt<char*>"},
        {DATE, WCHARS, "DateCvt<wchar_t*>"},
        {DATE, BINS, "FixedToBinaryCvt<TDWDate>"},
        {DATE, DATE, "IdentFixedLenCvt<TDWDate>"},
        {DATE, TIMESTAMP, "DateCvt<TDWTimestamp>"},
        {TIME, CHARS, "TimeCvt<char*>"},
        {TIME, WCHARS, "TimeCvt<wchar_t*>"},
        {TIME, BINS, "FixedToBinaryCvt<TDWTime>"},
        {TIME, TIME, "TimeCvt<TDWTime>"},
        {TIME, TIMESTAMP, "TimeCvt<TDWTimestamp>"},
        {TIMESTAMP, CHARS, "TimestampCvt<char*>"},
        {TIMESTAMP, WCHARS, "TimestampCvt<wchar_t*>"},
        {TIMESTAMP, BINS, "FixedToBinaryCvt<TDWTimestamp>"},
        {TIMESTAMP, DATE, "TimestampCvt<TDWDate>"},
        {TIMESTAMP, TIME, "TimestampCvt<TDWTime>"},
        {TIMESTAMP, TIMESTAMP, "TimestampCvt<TDWTimestamp>"},

        // Interval sources (text and numbers by source below).
        {INTERVALS, BINS, "FixedToBinaryCvt<{S}>"},

        // GUID sources.
        {GUID, CHARS, "GuidToCharCvt<char*>"},
        {GUID, WCHARS, "GuidToCharCvt<wchar_t*>"},
        {GUID, GUID, "IdentFixedLenCvt<TDWGuid>"},
    };

    // The integer rule, as its matrix lists it (targets STINYINT to UBIGINT).
    const char* const integerRule[8][8] = {
        {"=", "Min", "Cvt", "Min", "Cvt", "Min", "Cvt", "Min"},
        {"Max", "=", "Cvt", "Cvt", "Cvt", "Cvt", "Cvt", "Cvt"},
        {"Range", "Range", "=", "Min", "Cvt", "Min", "Cvt", "Min"},
        {"Max", "Max", "Max", "=", "Cvt", "Cvt", "Cvt", "Cvt"},
        {"Range", "Range", "Range", "Range", "=", "Min", "Cvt", "Min"},
        {"Max", "Max", "Max", "Max", "Max", "=", "Cvt", "Cvt"},
        {"Range", "Range", "Range", "Range", "Range", "Range", "=", "Min"},
        {"Max", "Max", "Max", "Max", "Max", "Max", "Max", "="},
    };
    // Matrix rows are sources and columns are targets; the key follows from which ends of the
    // target's range a source value can miss. An STINYINT may be -1 but never exceeds 127, so
    // UTINYINT needs Min. A UTINYINT of 255 is too large for STINYINT, which needs Max. An
    // SSMALLINT can miss STINYINT at both ends, hence Range. Cvt marks pairs where each source
    // value fits, such as STINYINT into SSMALLINT.
    const std::map<std::string, std::string> ruleClasses = {{"=", "IdentFixedLenCvt<{S}>"},
                                                            {"Cvt", "NumToNumCvt<{S}, {T}>"},
                                                            {"Min", "NumToNumMinCvt<{S}, {T}>"},
                                                            {"Max", "NumToNumMaxCvt<{S}, {T}>"},
                                                            {"Range", "NumToNumRangeCvt<{S}, {T}>"}};
    for (int s = 0; s < 8; ++s)
    {
        for (int t = 0; t < 8; ++t)
        {
            // One cell per step, with the placeholders still in the pattern. at() throws if the
            // matrix holds a key that has no class.
            lines.push_back({{INTS[s]}, {INTS[t]}, ruleClasses.at(integerRule[s][t])});
        }
    }

    // Interval sources into text and numbers: one class per source; into intervals of
    // their own kind: one class per source, named by the target.
    const struct
    {
        TDWType source;
        // Base name for text, exact numeric and integer targets. The five sources in SINGLE_FIELDS
        // share STSIntervalSingleFieldCvt.
        const char* toOthers;
        // Base name for interval targets. It differs for each source, and the target's type number
        // becomes the template argument.
        const char* toIntervals;
    } intervalClasses[] = {
        {TDW_SQL_INTERVAL_DAY, "STSIntervalSingleFieldCvt", "STSIntervalDayToIntervalCvt"},
        {TDW_SQL_INTERVAL_DAY_TO_HOUR, "STSIntervalDayHourCvt", "STSIntervalDayHourToIntervalCvt"},
        {TDW_SQL_INTERVAL_DAY_TO_MINUTE, "STSIntervalDayMinuteCvt", "STSIntervalDayMinuteToIntervalCvt"},
        {TDW_SQL_INTERVAL_DAY_TO_SECOND, "STSIntervalDaySecondCvt", "STSIntervalDaySecondToIntervalCvt"},
        {TDW_SQL_INTERVAL_HOUR, "STSIntervalSingleFieldCvt", "STSIntervalHourToIntervalCvt"},
        {TDW_SQL_INTERVAL_HOUR_TO_MINUTE, "STSIntervalHourMinuteCvt", "STSIntervalHourMinuteToIntervalCvt"},
        {TDW_SQL_INTERVAL_HOUR_TO_SECOND, "STSIntervalHourSecondCvt", "STSIntervalHourSecondToIntervalCvt"},
        {TDW_SQL_INTERVAL_MINUTE, "STSIntervalSingleFieldCvt", "STSIntervalMinuteToIntervalCvt"},
        {TDW_SQL_INTERVAL_MINUTE_TO_SECOND, "STSIntervalMinuteSecondCvt", "STSIntervalMinuteSecondToIntervalCvt"},
        {TDW_SQL_INTERVAL_MONTH, "STSIntervalSingleFieldCvt", "STSIntervalMonthToIntervalCvt"},
        {TDW_SQL_INTERVAL_SECOND, "STSIntervalSecondCvt", "STSIntervalSecondToIntervalCvt"},
        {TDW_SQL_INTERVAL_YEAR, "STSIntervalSingleFieldCvt", "STSIntervalYearToIntervalCvt"},
        {TDW_SQL_INTERVAL_YEAR_TO_MONTH, "STSIntervalYearMonthCvt", "STSIntervalYearMonthToIntervalCvt"},
    };
    // Five entries per source. INTERVAL_DAY gets 3 + 3 + 2 + 8 = 16 cells for text and numbers and
    // 10 for the day-time intervals; with the three binary cells from the fixed entries that makes
    // 29.
    for (const auto& interval : intervalClasses)
    {
        const std::string others = interval.toOthers;
        lines.push_back({{interval.source}, CHARS, others + "<char*>"});
        lines.push_back({{interval.source}, WCHARS, others + "<wchar_t*>"});
        lines.push_back({{interval.source}, EXACTS, others + "<TDWExactNumericType>"});
        lines.push_back({{interval.source}, INTS, others + "<{T}>"});
        // Selects the group the source may convert within. An interval into its own type takes
        // this class too, not IdentFixedLenCvt, so the source is left in its target list.
        const bool yearMonth = interval.source == TDW_SQL_INTERVAL_MONTH ||
                               interval.source == TDW_SQL_INTERVAL_YEAR ||
                               interval.source == TDW_SQL_INTERVAL_YEAR_TO_MONTH;
        lines.push_back({{interval.source}, yearMonth ? YEAR_MONTHS : DAY_TIMES,
                         std::string(interval.toIntervals) + "<{I}>"});
    }
    return lines;
}

// Fills the pattern for one cell: ApproxNumToNumCvt<{S}, {T}> with REAL and SBIGINT becomes
// ApproxNumToNumCvt<float, long long>.
std::string Substitute(std::string cls, TDWType source, TDWType target)
{
    // Braces mean repetition in a regular expression, so they are escaped to match as plain
    // characters.
    cls = std::regex_replace(cls, std::regex("\\{S\\}"), ValueTypeName(source));
    cls = std::regex_replace(cls, std::regex("\\{I\\}"), std::to_string(target));
    if (cls.find("{T}") != std::string::npos)
    {
        cls = std::regex_replace(cls, std::regex("\\{T\\}"), ValueTypeName(target));
    }
    return cls;
}

/// The class of an object as the table names it: no namespaces, interval numbers bare.
std::string ClassName(const std::type_info& type)
{
    int status = 0;
    // abi::__cxa_demangle returns a buffer from malloc that the caller owns, which is why the
    // deleter is std::free.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    // With a non-zero status there is no demangled text, and a string must not be built from a
    // null pointer, so the raw type name is used.
    std::string name = 0 == status ? demangled.get() : type.name();
    // The order matters. An enumeration argument is printed as (Kelvra::Support::TDWType) followed
    // by its number; the next pattern matches only after the namespace is gone, and then leaves
    // the bare number that {I} produces.
    name = std::regex_replace(name, std::regex("Kelvra::Support::"), "");
    return std::regex_replace(name, std::regex("\\(TDWType\\)"), "");
}

/// A value of every SQL type 39 to 78 (8-bit text in UTF-8, wide text in UTF-16LE).
std::vector<std::unique_ptr<Value>>& AllValues()
{
    // Filled on the first call and kept for the whole run. A value's position is its type minus
    // TDW_SQL_CHAR, so the loop must not skip a type. Callers get the shared objects, not copies.
    static std::vector<std::unique_ptr<Value>> values;
    if (values.empty())
    {
        for (int type = TDW_SQL_CHAR; type <= TDW_SQL_GUID; ++type)
        {
            values.emplace_back(new Value(static_cast<TDWType>(type)));
        }
    }
    return values;
}

// The index is not checked, so the type must lie between TDW_SQL_CHAR and TDW_SQL_GUID: 39 gives
// index 0 and 78 gives index 39.
Value& ValueOf(int type)
{
    return *AllValues()[static_cast<size_t>(type - TDW_SQL_CHAR)];
}

// Crosses the sources and targets of each entry into one map keyed by source and target number,
// with the final class name as the value.
std::map<std::pair<int, int>, std::string> ExpectedCells()
{
    std::map<std::pair<int, int>, std::string> cells;
    for (const Line& line : Lines())
    {
        for (TDWType source : line.sources)
        {
            for (TDWType target : line.targets)
            {
                // emplace() keeps the first entry and returns false for a key that is already
                // there, so a pair named twice is reported instead of being overwritten unnoticed.
                const bool fresh =
                    cells.emplace(std::make_pair(source, target), Substitute(line.cls, source, target)).second;
                EXPECT_TRUE(fresh) << "two lines name the cell " << source << "," << target;
            }
        }
    }
    return cells;
}

// Walks the factory's full range of type numbers, not just the listed pairs, so an extra converter
// is found as well as a missing or wrong one.
TEST(SqlToSqlConverterTable, EveryCellBuildsTheClassTheTableNames)
{
    const std::map<std::pair<int, int>, std::string> cells = ExpectedCells();
    // Checks the list itself before it is used. By source, the cells are 240 for characters, 36
    // for BIT, 72 for exact numerics, 288 for integers, 108 for approximate numerics, 27 for
    // binary, 34 for dates and times, 7 for GUID and 356 for intervals: 1168 together.
    ASSERT_EQ(1168u, cells.size());
    size_t filled = 0;
    for (int source = 0; source < TDW_CONVERTER_TABLE_SIZE; ++source)
    {
        for (int target = 0; target < TDW_CONVERTER_TABLE_SIZE; ++target)
        {
            SCOPED_TRACE(std::to_string(source) + " -> " + std::to_string(target));
            const SqlToSqlConverterBuilder builder = Factory().GetSqlToSqlBuilder(source, target);
            const auto cell = cells.find(std::make_pair(source, target));
            if (cells.end() == cell)
            {
                EXPECT_EQ(nullptr, builder);
                // Leaving here also keeps ValueOf() from being asked for a type number outside its
                // range, since the loops start at 0.
                continue;
            }
            ASSERT_NE(nullptr, builder);
            ++filled;
            AutoPtr<ISqlToSqlConverter> converter =
                builder(ValueOf(source).Metadata(), ValueOf(target).Metadata());
            ASSERT_FALSE(converter.IsNull());
            std::string expected = cell->second;
            // The shared values carry the default encodings, so two 8-bit texts or two wide texts
            // agree and take IdentVarLenCvt. In a mixed pair the source decides the class.
            if (IDENT_CHAR == expected)
            {
                // This comparison is enough because cells with the marker have character types on
                // both sides. It relies on the wide types being numbered after the 8-bit ones.
                const bool sourceWide = source >= TDW_SQL_WCHAR;
                const bool targetWide = target >= TDW_SQL_WCHAR;
                expected = sourceWide == targetWide
                               ? "IdentVarLenCvt"
                               : (sourceWide ? "WCharToWCharCvt<wchar_t*>" : "CharToCharCvt<unsigned char*>");
            }
            // typeid is applied to the object, not the pointer, so it yields the concrete class
            // behind the interface.
            EXPECT_EQ(expected, ClassName(typeid(*converter)));
        }
    }
    // A listed cell beyond TDW_CONVERTER_TABLE_SIZE would never be visited by the loops; this
    // count would then fall short.
    EXPECT_EQ(1168u, filled);
}

// The encodings decide, not the type families. CHAR into WCHAR takes IdentVarLenCvt when both
// carry UTF-16LE, while CHAR into LONGVARCHAR needs a real conversion from UTF-8 to Latin-1. Where
// the encodings differ, these rows expect the class that belongs to the source's family.
TEST(SqlToSqlConverterTable, CharacterPairsChooseByTheTwoEncodings)
{
    const struct
    {
        TDWType source;
        EncodingType sourceEncoding;
        TDWType target;
        EncodingType targetEncoding;
        const char* cls;
    } rows[] = {
        {TDW_SQL_VARCHAR, ENC_UTF_8, TDW_SQL_CHAR, ENC_UTF_8, "IdentVarLenCvt"},
        {TDW_SQL_CHAR, ENC_UTF_8, TDW_SQL_WCHAR, ENC_UTF_16LE, "CharToCharCvt<unsigned char*>"},
        {TDW_SQL_WVARCHAR, ENC_UTF_16LE, TDW_SQL_VARCHAR, ENC_UTF_8, "WCharToWCharCvt<wchar_t*>"},
        {TDW_SQL_WCHAR, ENC_UTF_16LE, TDW_SQL_WVARCHAR, ENC_UTF_32LE, "WCharToWCharCvt<wchar_t*>"},
        {TDW_SQL_CHAR, ENC_UTF_16LE, TDW_SQL_WCHAR, ENC_UTF_16LE, "IdentVarLenCvt"},
        {TDW_SQL_CHAR, ENC_UTF_8, TDW_SQL_LONGVARCHAR, ENC_LATIN1, "CharToCharCvt<unsigned char*>"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.cls);
        Value source(row.source);
        Value target(row.target);
        // Both encodings have to be in place before the converter is created, because its class is
        // chosen at that moment.
        source.Metadata().SetEncoding(row.sourceEncoding);
        target.Metadata().SetEncoding(row.targetEncoding);
        AutoPtr<ISqlToSqlConverter> converter =
            Factory().CreateNewSqlToSqlConverter(source.Data(), target.Data(), nullptr);
        EXPECT_EQ(row.cls, ClassName(typeid(*converter)));
    }
}

// Asks the factory for a converter that must not exist and returns the message parameters of the
// refusal. An exception of another type is not caught here and fails the calling test.
std::vector<std::string> RefusalParams(TDWType sourceType, TDWType targetType)
{
    Value source(TDW_SQL_VARCHAR);
    Value target(TDW_SQL_VARCHAR);
    // Both values are built as VARCHAR and then relabelled in their metadata, so the same steps
    // also serve TDW_SQL_NOTYPE and TDW_SQL_CUSTOM.
    source.Metadata().SetTDWType(sourceType);
    target.Metadata().SetTDWType(targetType);
    try
    {
        Factory().CreateNewSqlToSqlConverter(source.Data(), target.Data(), nullptr);
    }
    catch (const InvalidTypeConversionException& e)
    {
        EXPECT_EQ(kelvra_wstring("DataConvAlgorithmNotSupported"), e.GetMessageKeyOrText());
        std::vector<std::string> params;
        for (const kelvra_wstring& param : e.GetMessageParams())
        {
            params.push_back(param.GetAsAnsiString(ENC_UTF_8));
        }
        return params;
    }
    // Reached only when nothing was thrown. The empty list returned next also fails the caller's
    // comparison, which expects two names.
    ADD_FAILURE() << "no refusal";
    return {};
}

TEST(SqlToSqlConverterTable, EmptyPairsAreRefusedNamingBothTypes)
{
    const struct
    {
        TDWType source;
        TDWType target;
        // Source name first, then target name. The names are not always the enumerator's own:
        // TDW_SQL_SINTEGER is reported as SQL_INTEGER.
        std::vector<std::string> names;
    } rows[] = {
        {TDW_SQL_TYPE_DATE, TDW_SQL_TYPE_TIME, {"SQL_TYPE_DATE", "SQL_TYPE_TIME"}},
        {TDW_SQL_TYPE_TIME, TDW_SQL_TYPE_DATE, {"SQL_TYPE_TIME", "SQL_TYPE_DATE"}},
        {TDW_SQL_BIT, TDW_SQL_TYPE_TIMESTAMP, {"SQL_BIT", "SQL_TYPE_TIMESTAMP"}},
        {TDW_SQL_GUID, TDW_SQL_BINARY, {"SQL_GUID", "SQL_BINARY"}},
        {TDW_SQL_VARBINARY, TDW_SQL_SINTEGER, {"SQL_VARBINARY", "SQL_INTEGER"}},
        {TDW_SQL_INTERVAL_DAY, TDW_SQL_INTERVAL_MONTH, {"SQL_INTERVAL_DAY", "SQL_INTERVAL_MONTH"}},
        {TDW_SQL_INTERVAL_HOUR, TDW_SQL_DOUBLE, {"SQL_INTERVAL_HOUR", "SQL_DOUBLE"}},
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ(row.names, RefusalParams(row.source, row.target));
    }
    // No row for the unmapped type, and no row or cell at all for a driver's own type.
    EXPECT_EQ(2u, RefusalParams(TDW_SQL_NOTYPE, TDW_SQL_VARCHAR).size());
    // Just the number of parameters is checked for these types, not the names they are given.
    EXPECT_EQ(2u, RefusalParams(TDW_SQL_CUSTOM, TDW_SQL_VARCHAR).size());
    EXPECT_EQ(2u, RefusalParams(TDW_SQL_VARCHAR, TDW_SQL_CUSTOM).size());
}

/// Whether a cell's converter refuses every value, NULL included.
bool AlwaysRefuses(int source, int target)
{
    // The range from TDW_SQL_NUMERIC to TDW_SQL_DOUBLE has to hold the numeric types without a
    // gap; BIT is tested separately.
    const bool number = source == TDW_SQL_BIT || (source >= TDW_SQL_NUMERIC && source <= TDW_SQL_DOUBLE);
    // Looks at the side that could be the interval: the target when the source is a number,
    // otherwise the source. SINTEGER into INTERVAL_DAY_TO_HOUR tests the target,
    // INTERVAL_DAY_TO_HOUR into SINTEGER the source.
    const bool multiField = [](int type) {
        return type == TDW_SQL_INTERVAL_DAY_TO_HOUR || type == TDW_SQL_INTERVAL_DAY_TO_MINUTE ||
               type == TDW_SQL_INTERVAL_DAY_TO_SECOND || type == TDW_SQL_INTERVAL_HOUR_TO_MINUTE ||
               type == TDW_SQL_INTERVAL_HOUR_TO_SECOND || type == TDW_SQL_INTERVAL_MINUTE_TO_SECOND ||
               type == TDW_SQL_INTERVAL_YEAR_TO_MONTH;
    }(number ? target : source);
    // Stops at UBIGINT because interval sources have no cells for REAL, FLOAT, DOUBLE or BIT.
    const bool numberTarget = target >= TDW_SQL_NUMERIC && target <= TDW_SQL_UBIGINT;
    // A multi-field interval into text, binary or another interval is not refused, as neither side
    // is then a number.
    return multiField && (number || numberTarget);
}

TEST(SqlToSqlConverterTable, NullSourceGivesNullTargetAndNothingElseInEveryCell)
{
    // Counted from the list, while the loops below count from the factory. If they skipped cells
    // by mistake, the final comparison would fail instead of passing with less coverage.
    size_t expected = 0;
    for (const auto& cell : ExpectedCells())
    {
        expected += AlwaysRefuses(cell.first.first, cell.first.second) ? 0 : 1;
    }
    size_t checked = 0;
    for (int source = TDW_SQL_CHAR; source <= TDW_SQL_GUID; ++source)
    {
        for (int target = TDW_SQL_CHAR; target <= TDW_SQL_GUID; ++target)
        {
            const SqlToSqlConverterBuilder builder = Factory().GetSqlToSqlBuilder(source, target);
            if (nullptr == builder || AlwaysRefuses(source, target))
            {
                continue;
            }
            SCOPED_TRACE(std::to_string(source) + " -> " + std::to_string(target));
            ++checked;
            Value& from = ValueOf(source);
            Value to(static_cast<TDWType>(target));
            // This source is shared between tests and cells, so its NULL flag is cleared again
            // right after the conversion. Left set, it would make later uses of the value start
            // from NULL.
            from.Data().SetNull(true);
            // 12345 is no size of a target checked here, so finding it afterwards shows that the
            // converter left the length alone.
            to.Data().SetConvertedLength(12345);
            const std::string before = to.Bytes();
            AutoPtr<ISqlToSqlConverter> converter = builder(from.Metadata(), to.Metadata());
            AutoPtr<ConversionResult> result(converter->Convert(from.Data(), to.Data()));
            from.Data().SetNull(false);
            // No result object means that nothing is reported: a NULL source is a plain success
            // here.
            EXPECT_EQ(nullptr, result.Get());
            EXPECT_TRUE(to.Data().IsNull());
            // Numbers into intervals report the interval's size even for NULL.
            const bool numberToInterval = (source == TDW_SQL_BIT || (source >= TDW_SQL_NUMERIC && source <= TDW_SQL_DOUBLE)) &&
                                          target >= TDW_SQL_INTERVAL_DAY && target <= TDW_SQL_INTERVAL_YEAR_TO_MONTH;
            // The multi-field targets were skipped above for number sources, so what remains is
            // INTERVAL_SECOND with 12 bytes and the single-field intervals with 8.
            const std::int64_t size = TDW_SQL_INTERVAL_SECOND == target ? 12 : 8;
            EXPECT_EQ(numberToInterval ? size : 12345, to.Data().GetConvertedLength());
            // The flag carries the NULL; the target's data bytes must stay as they were.
            EXPECT_EQ(before, to.Bytes());
        }
    }
    EXPECT_EQ(expected, checked);
}

// Covers the cells left out of the NULL test. A converter can be built for them, but converting
// fails for NULL and non-NULL sources alike.
TEST(SqlToSqlConverterTable, NeverConvertiblePairsRefuseEveryValue)
{
    for (int source = TDW_SQL_CHAR; source <= TDW_SQL_GUID; ++source)
    {
        for (int target = TDW_SQL_CHAR; target <= TDW_SQL_GUID; ++target)
        {
            if (!AlwaysRefuses(source, target) || nullptr == Factory().GetSqlToSqlBuilder(source, target))
            {
                continue;
            }
            SCOPED_TRACE(std::to_string(source) + " -> " + std::to_string(target));
            // A refused cell joins a number and a multi-field interval, so an interval as the
            // target means that the number is the source. This needs the interval types to be
            // numbered after the numeric ones.
            const bool numberSource = target >= TDW_SQL_INTERVAL_DAY;
            for (bool isNull : {true, false})
            {
                // New values for each pass, so neither the NULL flag nor a written length carries
                // over from the previous one.
                Value from(static_cast<TDWType>(source));
                Value to(static_cast<TDWType>(target));
                from.Data().SetNull(isNull);
                to.Data().SetConvertedLength(12345);
                const std::string before = to.Bytes();
                // The direction decides the outcome: numbers into intervals end in 22015/2,
                // intervals into numbers in 07006.
                EXPECT_EQ(numberSource ? "22015/2" : "07006", Convert(from, to));
                EXPECT_FALSE(to.Data().IsNull());
                EXPECT_EQ(before, to.Bytes());
                // Holds in this direction only. An interval source does set the length before it
                // refuses, as the checks after the loops show.
                if (numberSource)
                {
                    EXPECT_EQ(12345, to.Data().GetConvertedLength());
                }
            }
        }
    }
    // The outcomes are ignored here, since the loops have already checked them. What counts is
    // that the refused conversions still report the target's size, 2 for SSMALLINT and 68 for
    // NUMERIC.
    Value months(TDW_SQL_INTERVAL_YEAR_TO_MONTH);
    Value small(TDW_SQL_SSMALLINT);
    Value exact(TDW_SQL_NUMERIC);
    Convert(months, small);
    Convert(months, exact);
    EXPECT_EQ(2, small.Data().GetConvertedLength());
    EXPECT_EQ(68, exact.Data().GetConvertedLength());
}

} // namespace
} // namespace SqlToSqlTesting
} // namespace Support
} // namespace Kelvra
