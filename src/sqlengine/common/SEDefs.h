#ifndef KELVRA_SQLENGINE_SEDEFS_H
#define KELVRA_SQLENGINE_SEDEFS_H

#include "support/text/kelvra_wstring.h"

#include <cstdint>
#include <string>

namespace Kelvra {
namespace SQLEngine {

// The SQL engine's process-wide texts and numbers: ODBC scalar-function names,
// the operation names of messages, statement words, ODBC and SQL-92 type names,
// aggregate names, set quantifiers, TIMESTAMPADD units and EXTRACT fields. Each
// list is written once and expanded here (declarations) and in SEDefs.cpp
// (definitions); every text is exact.

/// Constants built from wide literals: X(name, text).
#define KELVRA_SE_WIDE_DEFINITIONS(X)                                                                                 \
    X(Q_NAME_SEPARATOR, L".")                                                                                          \
    /* String functions. */                                                                                           \
    X(SE_ASCII_STR, L"ASCII")                                                                                          \
    X(SE_CHARFN_STR, L"CHAR")                                                                                          \
    X(SE_CONCAT_STR, L"CONCAT")                                                                                        \
    X(SE_INSERT_SCALAR_STR, L"INSERT")                                                                                 \
    X(SE_LCASE_STR, L"LCASE")                                                                                          \
    X(SE_LEFT_STR, L"LEFT")                                                                                            \
    X(SE_LENGTH_STR, L"LENGTH")                                                                                        \
    X(SE_LOCATE_STR, L"LOCATE")                                                                                        \
    X(SE_LTRIM_STR, L"LTRIM")                                                                                          \
    X(SE_REPEAT_STR, L"REPEAT")                                                                                        \
    X(SE_REPLACE_STR, L"REPLACE")                                                                                      \
    X(SE_RIGHT_STR, L"RIGHT")                                                                                          \
    X(SE_RTRIM_STR, L"RTRIM")                                                                                          \
    X(SE_SOUNDEX_STR, L"SOUNDEX")                                                                                      \
    X(SE_SPACE_STR, L"SPACE")                                                                                          \
    X(SE_SUBSTRING_STR, L"SUBSTRING")                                                                                  \
    X(SE_UCASE_STR, L"UCASE")                                                                                          \
    X(SE_LOWER_STR, L"LOWER")                                                                                          \
    X(SE_UPPER_STR, L"UPPER")                                                                                          \
    /* Time and date functions. */                                                                                    \
    X(SE_CURDATE_STR, L"CURDATE")                                                                                      \
    X(SE_CURTIME_STR, L"CURTIME")                                                                                      \
    X(SE_CURRENT_DATE_STR, L"CURRENT_DATE")                                                                            \
    X(SE_CURRENT_TIME_STR, L"CURRENT_TIME")                                                                            \
    X(SE_CURRENT_TIMESTAMP_STR, L"CURRENT_TIMESTAMP")                                                                  \
    X(SE_DAYNAME_STR, L"DAYNAME")                                                                                      \
    X(SE_DAYOFMONTH_STR, L"DAYOFMONTH")                                                                                \
    X(SE_DAYOFWEEK_STR, L"DAYOFWEEK")                                                                                  \
    X(SE_DAYOFYEAR_STR, L"DAYOFYEAR")                                                                                  \
    X(SE_EXTRACT_STR, L"EXTRACT")                                                                                      \
    X(SE_HOUR_STR, L"HOUR")                                                                                            \
    X(SE_MINUTE_STR, L"MINUTE")                                                                                        \
    X(SE_MONTH_STR, L"MONTH")                                                                                          \
    X(SE_MONTHNAME_STR, L"MONTHNAME")                                                                                  \
    X(SE_NOW_STR, L"NOW")                                                                                              \
    X(SE_QUARTER_STR, L"QUARTER")                                                                                      \
    X(SE_SECOND_STR, L"SECOND")                                                                                        \
    X(SE_TIMESTAMPADD_STR, L"TIMESTAMPADD")                                                                            \
    X(SE_TIMESTAMPDIFF_STR, L"TIMESTAMPDIFF")                                                                          \
    X(SE_WEEK_STR, L"WEEK")                                                                                            \
    X(SE_WEEK_ISO_STR, L"WEEK_ISO")                                                                                    \
    X(SE_YEAR_STR, L"YEAR")                                                                                            \
    /* Numeric functions. */                                                                                          \
    X(SE_ABS_STR, L"ABS")                                                                                              \
    X(SE_ACOS_STR, L"ACOS")                                                                                            \
    X(SE_ASIN_STR, L"ASIN")                                                                                            \
    X(SE_ATAN_STR, L"ATAN")                                                                                            \
    X(SE_ATAN2_STR, L"ATAN2")                                                                                          \
    X(SE_CEILING_STR, L"CEILING")                                                                                      \
    X(SE_COS_STR, L"COS")                                                                                              \
    X(SE_COT_STR, L"COT")                                                                                              \
    X(SE_DEGREES_STR, L"DEGREES")                                                                                      \
    X(SE_EXP_STR, L"EXP")                                                                                              \
    X(SE_FLOOR_STR, L"FLOOR")                                                                                          \
    X(SE_LOG_STR, L"LOG")                                                                                              \
    X(SE_LOG10_STR, L"LOG10")                                                                                          \
    X(SE_MOD_STR, L"MOD")                                                                                              \
    X(SE_PI_STR, L"PI")                                                                                                \
    X(SE_POWER_STR, L"POWER")                                                                                          \
    X(SE_RADIANS_STR, L"RADIANS")                                                                                      \
    X(SE_RAND_STR, L"RAND")                                                                                            \
    X(SE_ROUND_STR, L"ROUND")                                                                                          \
    X(SE_SIGN_STR, L"SIGN")                                                                                            \
    X(SE_SIN_STR, L"SIN")                                                                                              \
    X(SE_SQRT_STR, L"SQRT")                                                                                            \
    X(SE_TAN_STR, L"TAN")                                                                                              \
    X(SE_TRUNCATE_STR, L"TRUNCATE")                                                                                    \
    /* System and conversion functions. */                                                                            \
    X(SE_DATABASE_STR, L"DATABASE")                                                                                    \
    X(SE_NULL_STR, L"NULL")                                                                                            \
    X(SE_IFNULL_STR, L"IFNULL")                                                                                        \
    X(SE_USER_STR, L"USER")                                                                                            \
    X(SE_CONVERT_STR, L"CONVERT")                                                                                      \
    X(SE_CAST_STR, L"CAST")                                                                                            \
    /* Operation names used in messages. */                                                                           \
    X(SE_ARITH_ADDITION_STR, L"addition")                                                                              \
    X(SE_ARITH_SUBTRACTION_STR, L"subtraction")                                                                        \
    X(SE_ARITH_MULTIPLY_STR, L"multiplication")                                                                        \
    X(SE_ARITH_DIVIDE_STR, L"division")                                                                                \
    X(SE_ARITH_NEGATION_STR, L"negation")                                                                              \
    X(SE_ADD_STR, L"binary plus")                                                                                      \
    X(SE_SUBTRACT_STR, L"binary minus")                                                                                \
    X(SE_BOOLEAN_STR, L"boolean operation")                                                                            \
    X(SE_MULTIPLY_STR, L"multiply")                                                                                    \
    X(SE_DIVIDE_STR, L"divide")                                                                                        \
    X(SE_UNION_STR, L"union")                                                                                          \
    X(SE_EXCEPT_STR, L"except")                                                                                        \
    X(SE_INTERSECT_STR, L"intersect")                                                                                  \
    /* Statement words. */                                                                                            \
    X(SE_CREATE_STR, L"CREATE")                                                                                        \
    X(SE_DROP_STR, L"DROP")                                                                                            \
    X(SE_TABLE_STR, L"TABLE")                                                                                          \
    X(SE_INDEX_STR, L"INDEX")                                                                                          \
    X(SE_VIEW_STR, L"VIEW")                                                                                            \
    X(SE_DELETE_STR, L"DELETE")                                                                                        \
    X(SE_INSERT_STR, L"INSERT")                                                                                        \
    X(SE_MERGE_STR, L"MERGE")                                                                                          \
    X(SE_UPDATE_STR, L"UPDATE")                                                                                        \
    /* ODBC SQL type names. */                                                                                        \
    X(SE_BIGINT_STR, L"SQL_BIGINT")                                                                                    \
    X(SE_BINARY_STR, L"SQL_BINARY")                                                                                    \
    X(SE_BIT_STR, L"SQL_BIT")                                                                                          \
    X(SE_CHAR_STR, L"SQL_CHAR")                                                                                        \
    X(SE_DATE_STR, L"SQL_DATE")                                                                                        \
    X(SE_DECIMAL_STR, L"SQL_DECIMAL")                                                                                  \
    X(SE_DOUBLE_STR, L"SQL_DOUBLE")                                                                                    \
    X(SE_FLOAT_STR, L"SQL_FLOAT")                                                                                      \
    X(SE_GUID_STR, L"SQL_GUID")                                                                                        \
    X(SE_INTEGER_STR, L"SQL_INTEGER")                                                                                  \
    X(SE_INTERVAL_DAY_STR, L"SQL_INTERVAL_DAY")                                                                        \
    X(SE_INTERVAL_DAY_TO_HOUR_STR, L"SQL_INTERVAL_DAY_TO_HOUR")                                                        \
    X(SE_INTERVAL_DAY_TO_MINUTE_STR, L"SQL_INTERVAL_DAY_TO_MINUTE")                                                    \
    X(SE_INTERVAL_DAY_TO_SECOND_STR, L"SQL_INTERVAL_DAY_TO_SECOND")                                                    \
    X(SE_INTERVAL_HOUR_STR, L"SQL_INTERVAL_HOUR")                                                                      \
    X(SE_INTERVAL_HOUR_TO_MINUTE_STR, L"SQL_INTERVAL_HOUR_TO_MINUTE")                                                  \
    X(SE_INTERVAL_HOUR_TO_SECOND_STR, L"SQL_INTERVAL_HOUR_TO_SECOND")                                                  \
    X(SE_INTERVAL_MINUTE_STR, L"SQL_INTERVAL_MINUTE")                                                                  \
    X(SE_INTERVAL_MINUTE_TO_SECOND_STR, L"SQL_INTERVAL_MINUTE_TO_SECOND")                                              \
    X(SE_INTERVAL_MONTH_STR, L"SQL_INTERVAL_MONTH")                                                                    \
    X(SE_INTERVAL_SECOND_STR, L"SQL_INTERVAL_SECOND")                                                                  \
    X(SE_INTERVAL_YEAR_STR, L"SQL_INTERVAL_YEAR")                                                                      \
    X(SE_INTERVAL_YEAR_TO_MONTH_STR, L"SQL_INTERVAL_YEAR_TO_MONTH")                                                    \
    X(SE_LONGVARBINARY_STR, L"SQL_LONGVARBINARY")                                                                      \
    X(SE_LONGVARCHAR_STR, L"SQL_LONGVARCHAR")                                                                          \
    X(SE_NUMERIC_STR, L"SQL_NUMERIC")                                                                                  \
    X(SE_REAL_STR, L"SQL_REAL")                                                                                        \
    X(SE_SMALLINT_STR, L"SQL_SMALLINT")                                                                                \
    X(SE_TIME_STR, L"SQL_TIME")                                                                                        \
    X(SE_TIMESTAMP_STR, L"SQL_TIMESTAMP")                                                                              \
    X(SE_TINYINT_STR, L"SQL_TINYINT")                                                                                  \
    X(SE_TYPEDATE_STR, L"SQL_TYPE_DATE")                                                                               \
    X(SE_TYPETIME_STR, L"SQL_TYPE_TIME")                                                                               \
    X(SE_TYPETIMESTAMP_STR, L"SQL_TYPE_TIMESTAMP")                                                                     \
    X(SE_VARBINARY_STR, L"SQL_VARBINARY")                                                                              \
    X(SE_VARCHAR_STR, L"SQL_VARCHAR")                                                                                  \
    X(SE_WCHAR_STR, L"SQL_WCHAR")                                                                                      \
    X(SE_WLONGVARCHAR_STR, L"SQL_WLONGVARCHAR")                                                                        \
    X(SE_WVARCHAR_STR, L"SQL_WVARCHAR")                                                                                \
    /* SQL-92 interval type names. */                                                                                 \
    X(SE_SQL92_INTERVAL_DAY_STR, L"INTERVAL DAY")                                                                      \
    X(SE_SQL92_INTERVAL_DAY_TO_HOUR_STR, L"INTERVAL DAY TO HOUR")                                                      \
    X(SE_SQL92_INTERVAL_DAY_TO_MINUTE_STR, L"INTERVAL DAY TO MINUTE")                                                  \
    X(SE_SQL92_INTERVAL_DAY_TO_SECOND_STR, L"INTERVAL DAY TO SECOND")                                                  \
    X(SE_SQL92_INTERVAL_HOUR_STR, L"INTERVAL HOUR")                                                                    \
    X(SE_SQL92_INTERVAL_HOUR_TO_MINUTE_STR, L"INTERVAL HOUR TO MINUTE")                                                \
    X(SE_SQL92_INTERVAL_HOUR_TO_SECOND_STR, L"INTERVAL HOUR TO SECOND")                                                \
    X(SE_SQL92_INTERVAL_MINUTE_STR, L"INTERVAL MINUTE")                                                                \
    X(SE_SQL92_INTERVAL_MINUTE_TO_SECOND_STR, L"INTERVAL MINUTE TO SECOND")                                            \
    X(SE_SQL92_INTERVAL_MONTH_STR, L"INTERVAL MONTH")                                                                  \
    X(SE_SQL92_INTERVAL_SECOND_STR, L"INTERVAL SECOND")                                                                \
    X(SE_SQL92_INTERVAL_YEAR_STR, L"INTERVAL YEAR")                                                                    \
    X(SE_SQL92_INTERVAL_YEAR_TO_MONTH_STR, L"INTERVAL YEAR TO MONTH")                                                  \
    /* Aggregate names and set quantifiers. */                                                                        \
    X(SE_AVG_STR, L"AVG")                                                                                              \
    X(SE_COUNT_STR, L"COUNT")                                                                                          \
    X(SE_MIN_STR, L"MIN")                                                                                              \
    X(SE_MAX_STR, L"MAX")                                                                                              \
    X(SE_STDDEV_STR, L"STDDEV")                                                                                        \
    X(SE_STDDEV_POP_STR, L"STDDEV_POP")                                                                                \
    X(SE_SUM_STR, L"SUM")                                                                                              \
    X(SE_VARIANCE_STR, L"VAR")                                                                                         \
    X(SE_VARIANCE_POP_STR, L"VAR_POP")                                                                                 \
    X(SE_ALL_STR, L"ALL")                                                                                              \
    X(SE_ANY_STR, L"ANY")                                                                                              \
    X(SE_DISTINCT_STR, L"DISTINCT")                                                                                    \
    /* Interval units of TIMESTAMPADD and TIMESTAMPDIFF. */                                                           \
    X(SE_SCALAR_INTERVAL_FRACTION, L"SQL_TSI_FRAC_SECOND")                                                             \
    X(SE_SCALAR_INTERVAL_SECOND, L"SQL_TSI_SECOND")                                                                    \
    X(SE_SCALAR_INTERVAL_MINUTE, L"SQL_TSI_MINUTE")                                                                    \
    X(SE_SCALAR_INTERVAL_HOUR, L"SQL_TSI_HOUR")                                                                        \
    X(SE_SCALAR_INTERVAL_DAY, L"SQL_TSI_DAY")                                                                          \
    X(SE_SCALAR_INTERVAL_WEEK, L"SQL_TSI_WEEK")                                                                        \
    X(SE_SCALAR_INTERVAL_MONTH, L"SQL_TSI_MONTH")                                                                      \
    X(SE_SCALAR_INTERVAL_QUARTER, L"SQL_TSI_QUARTER")                                                                  \
    X(SE_SCALAR_INTERVAL_YEAR, L"SQL_TSI_YEAR")                                                                        \
    /* EXTRACT fields. */                                                                                             \
    X(SE_SCALAR_EXTRACT_YEAR_STRING, L"YEAR")                                                                          \
    X(SE_SCALAR_EXTRACT_MONTH_STRING, L"MONTH")                                                                        \
    X(SE_SCALAR_EXTRACT_DAY_STRING, L"DAY")                                                                            \
    X(SE_SCALAR_EXTRACT_HOUR_STRING, L"HOUR")                                                                          \
    X(SE_SCALAR_EXTRACT_MINUTE_STRING, L"MINUTE")                                                                      \
    X(SE_SCALAR_EXTRACT_SECOND_STRING, L"SECOND")

/// SQL-92 type names, built from 8-bit literals: X(name, text).
#define KELVRA_SE_NARROW_DEFINITIONS(X)                                                                               \
    X(SE_SQL92_CHARACTER_STR, "CHARACTER")                                                                             \
    X(SE_SQL92_CHAR_STR, "CHAR")                                                                                       \
    X(SE_SQL92_CHARACTER_VARYING_STR, "CHARACTER VARYING")                                                             \
    X(SE_SQL92_CHAR_VARYING_STR, "CHAR VARYING")                                                                       \
    X(SE_SQL92_VARCHAR_STR, "VARCHAR")                                                                                 \
    X(SE_SQL92_NATIONAL_CHARACTER_STR, "NATIONAL CHARACTER")                                                           \
    X(SE_SQL92_NATIONAL_CHAR_STR, "NATIONAL CHAR")                                                                     \
    X(SE_SQL92_NCHAR_STR, "NCHAR")                                                                                     \
    X(SE_SQL92_NATIONAL_CHARACTER_VARYING_STR, "NATIONAL CHARACTER VARYING")                                           \
    X(SE_SQL92_NATIONAL_CHAR_VARYING_STR, "NATIONAL CHAR VARYING")                                                     \
    X(SE_SQL92_NCHAR_VARYING_STR, "NCHAR VARYING")                                                                     \
    X(SE_SQL92_BIT_STR, "BIT")                                                                                         \
    X(SE_SQL92_BIT_VARYING_STR, "BIT VARYING")                                                                         \
    X(SE_SQL92_NUMERIC_STR, "NUMERIC")                                                                                 \
    X(SE_SQL92_DECIMAL_STR, "DECIMAL")                                                                                 \
    X(SE_SQL92_DEC_STR, "DEC")                                                                                         \
    X(SE_SQL92_INTEGER_STR, "INTEGER")                                                                                 \
    X(SE_SQL92_INT_STR, "INT")                                                                                         \
    X(SE_SQL92_SMALLINT_STR, "SMALLINT")                                                                               \
    X(SE_SQL92_DATE_STR, "DATE")                                                                                       \
    X(SE_SQL92_TIME_STR, "TIME")                                                                                       \
    X(SE_SQL92_TIMESTAMP_STR, "TIMESTAMP")                                                                             \
    X(SE_SQL92_FLOAT_STR, "FLOAT")                                                                                     \
    X(SE_SQL92_REAL_STR, "REAL")                                                                                       \
    X(SE_SQL92_DOUBLE_PRECISION_STR, "DOUBLE PRECISION")

#define KELVRA_SE_DECLARE_TEXT(name, text) extern const Support::kelvra_wstring name;
KELVRA_SE_WIDE_DEFINITIONS(KELVRA_SE_DECLARE_TEXT)
KELVRA_SE_NARROW_DEFINITIONS(KELVRA_SE_DECLARE_TEXT)
#undef KELVRA_SE_DECLARE_TEXT

/// Blank, carriage return, form feed, line feed and tab, in that order.
extern const std::wstring SE_WHITESPACE;

constexpr double SE_PI = 3.141592653589793;
constexpr double SE_RADIANS_TO_DEGREES = 57.29577951308232;
constexpr double SE_DEGREES_TO_RADIANS = 0.017453292519943295;
/// The largest value marks the absence of a column; one less is the largest real column.
constexpr uint16_t SE_INVALID_COLUMN_NUMBER = 65535;
constexpr uint16_t SE_MAX_COLUMN_NUMBER = 65534;

} // namespace SQLEngine
} // namespace Kelvra

#endif
