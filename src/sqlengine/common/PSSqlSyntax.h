#ifndef KELVRA_SQLENGINE_PSSQLSYNTAX_H
#define KELVRA_SQLENGINE_PSSQLSYNTAX_H

#include "support/text/kelvra_wstring.h"

namespace Kelvra {
namespace SQLEngine {

/// The keyword and punctuation texts that the node texts and the generators write,
/// X(name, text), in definition order. Concatenation is written "+", the text of
/// PS_PLUS_STR. All but PS_DEFAULT_STR come from wide literals.
#define KELVRA_PS_SQL_SYNTAX(X) \
    X(PS_SELECT_STR, L"SELECT")                                                                                       \
    X(PS_TOP_STR, L"TOP")                                                                                             \
    X(PS_LIMIT_STR, L"LIMIT")                                                                                         \
    X(PS_PERCENT_STR, L"PERCENT")                                                                                     \
    X(PS_FROM_STR, L"FROM")                                                                                           \
    X(PS_WHERE_STR, L"WHERE")                                                                                         \
    X(PS_ORDERBY_STR, L"ORDER BY")                                                                                    \
    X(PS_GROUPBY_STR, L"GROUP BY")                                                                                    \
    X(PS_HAVING_STR, L"HAVING")                                                                                       \
    X(PS_AS_STR, L"AS")                                                                                               \
    X(PS_STAR_STR, L"*")                                                                                              \
    X(PS_EXCEPT_STR, L"EXCEPT")                                                                                       \
    X(PS_EXCEPTALL_STR, L"EXCEPT ALL")                                                                                \
    X(PS_UNION_STR, L"UNION")                                                                                         \
    X(PS_UNIONALL_STR, L"UNION ALL")                                                                                  \
    X(PS_CROSSJOIN_STR, L"CROSS JOIN")                                                                                \
    X(PS_FULLOUTERJOIN_STR, L"FULL OUTER JOIN")                                                                       \
    X(PS_INNERJOIN_STR, L"INNER JOIN")                                                                                \
    X(PS_LEFTOUTERJOIN_STR, L"LEFT OUTER JOIN")                                                                       \
    X(PS_ON_STR, L"ON")                                                                                               \
    X(PS_OUTERJOINVT_STR, L"OJ")                                                                                      \
    X(PS_RIGHTOUTERJOIN_STR, L"RIGHT OUTER JOIN")                                                                     \
    X(PS_DATELITERAL_STR, L"d")                                                                                       \
    X(PS_GUIDLITERAL_STR, L"guid")                                                                                    \
    X(PS_TIMELITERAL_STR, L"t")                                                                                       \
    X(PS_TIMESTAMPLITERAL_STR, L"ts")                                                                                 \
    X(PS_COMMA_STR, L",")                                                                                             \
    X(PS_PARAMETER_STR, L"?")                                                                                         \
    X(PS_PERIOD_STR, L".")                                                                                            \
    X(PS_LBRACE_STR, L"{")                                                                                            \
    X(PS_RBRACE_STR, L"}")                                                                                            \
    X(PS_LPAREN_STR, L"(")                                                                                            \
    X(PS_RPAREN_STR, L")")                                                                                            \
    X(PS_SINGLEQUOTE_STR, L"'")                                                                                       \
    X(PS_TWO_SINGLEQUOTE_STR, L"''")                                                                                  \
    X(PS_DOUBLEQUOTE_STR, L"\"")                                                                                      \
    X(PS_TWO_DOUBLEQUOTES_STR, L"\"\"")                                                                               \
    X(PS_SPACE_STR, L" ")                                                                                             \
    X(PS_CASE_STR, L"CASE")                                                                                           \
    X(PS_END_STR, L"END")                                                                                             \
    X(PS_WHEN_STR, L"WHEN")                                                                                           \
    X(PS_THEN_STR, L"THEN")                                                                                           \
    X(PS_NULLIF_STR, L"NULLIF")                                                                                       \
    X(PS_COALESCE_STR, L"COALESCE")                                                                                   \
    X(PS_COUNT_STR, L"COUNT")                                                                                         \
    X(PS_AVG_STR, L"AVG")                                                                                             \
    X(PS_MIN_STR, L"MIN")                                                                                             \
    X(PS_MAX_STR, L"MAX")                                                                                             \
    X(PS_SUM_STR, L"SUM")                                                                                             \
    X(PS_STDDEV_STR, L"STDDEV")                                                                                       \
    X(PS_STDDEV_POP_STR, L"STDDEV_POP")                                                                               \
    X(PS_VARIANCE_STR, L"VAR")                                                                                        \
    X(PS_VARIANCE_POP_STR, L"VAR_POP")                                                                                \
    X(PS_CUSTOM_AGGR_STR, L"CUSTOM_AGGR")                                                                             \
    X(PS_AND_STR, L"AND")                                                                                             \
    X(PS_OR_STR, L"OR")                                                                                               \
    X(PS_CONCAT_STR, L"+")                                                                                            \
    X(PS_DIVIDE_STR, L"/")                                                                                            \
    X(PS_EQUALS_STR, L"=")                                                                                            \
    X(PS_GREATERTHAN_STR, L">")                                                                                       \
    X(PS_GREATERTHANOREQUALS_STR, L">=")                                                                              \
    X(PS_LESSTHAN_STR, L"<")                                                                                          \
    X(PS_LESSTHANOREQUALS_STR, L"<=")                                                                                 \
    X(PS_MINUS_STR, L"-")                                                                                             \
    X(PS_MULTIPLY_STR, L"*")                                                                                          \
    X(PS_NOTEQUALS_STR, L"!=")                                                                                        \
    X(PS_PLUS_STR, L"+")                                                                                              \
    X(PS_BETWEEN_STR, L"BETWEEN")                                                                                     \
    X(PS_ESCAPE_STR, L"ESCAPE")                                                                                       \
    X(PS_EXISTS_STR, L"EXISTS")                                                                                       \
    X(PS_IN_STR, L"IN")                                                                                               \
    X(PS_IS_STR, L"IS")                                                                                               \
    X(PS_LIKE_STR, L"LIKE")                                                                                           \
    X(PS_NOT_STR, L"NOT")                                                                                             \
    X(PS_NOTNULL_STR, L"NOT NULL")                                                                                    \
    X(PS_NULL_STR, L"NULL")                                                                                           \
    X(PS_ALL_STR, L"ALL")                                                                                             \
    X(PS_ANY_STR, L"ANY")                                                                                             \
    X(PS_ASC_STR, L"ASC")                                                                                             \
    X(PS_DESC_STR, L"DESC")                                                                                           \
    X(PS_DISTINCT_STR, L"DISTINCT")                                                                                   \
    X(PS_PRIMARY_KEY_STR, L"PRIMARY KEY")                                                                             \
    X(PS_DEFAULT_STR, "DEFAULT")                                                                                      \
    X(PS_PROCEDURECALL_STR, L"CALL")                                                                                  \
    X(PS_RETURNVAL_STR, L"? = ")                                                                                      \
    X(PS_FN_STR, L"FN")                                                                                               \
    X(PS_SF_CAST_STR, L"CAST")                                                                                        \
    X(PS_SF_CONCAT_STR, L"CONCAT")                                                                                    \
    X(PS_SF_CONVERT_STR, L"CONVERT")                                                                                  \
    X(PS_SF_CURRENTDATE_STR, L"CURRENT_DATE")                                                                         \
    X(PS_SF_CURRENTTIME_STR, L"CURRENT_TIME")                                                                         \
    X(PS_SF_CURRENTTIMESTAMP_STR, L"CURRENT_TIMESTAMP")                                                               \
    X(PS_SF_CURTIME_STR, L"CURTIME")                                                                                  \
    X(PS_SF_DAYNAME_STR, L"DAYNAME")                                                                                  \
    X(PS_SF_DAYOFMONTH_STR, L"DAYOFMONTH")                                                                            \
    X(PS_SF_DAYOFWEEK_STR, L"DAYOFWEEK")                                                                              \
    X(PS_SF_DAYOFYEAR_STR, L"DAYOFYEAR")                                                                              \
    X(PS_SF_EXTRACT_STR, L"EXTRACT")                                                                                  \
    X(PS_SF_HOUR_STR, L"HOUR")                                                                                        \
    X(PS_SF_LCASE_STR, L"LCASE")                                                                                      \
    X(PS_SF_LENGTH_STR, L"LENGTH")                                                                                    \
    X(PS_SF_LOCATE_STR, L"LOCATE")                                                                                    \
    X(PS_SF_LOWER_STR, L"LOWER")                                                                                      \
    X(PS_SF_MINUTE_STR, L"MINUTE")                                                                                    \
    X(PS_SF_MOD_STR, L"MOD")                                                                                          \
    X(PS_SF_MONTHNAME_STR, L"MONTHNAME")                                                                              \
    X(PS_SF_NOW_STR, L"NOW")                                                                                          \
    X(PS_SF_QUARTER_STR, L"QUARTER")                                                                                  \
    X(PS_SF_SECOND_STR, L"SECOND")                                                                                    \
    X(PS_SF_TRUNCATE_STR, L"TRUNCATE")                                                                                \
    X(PS_SF_UCASE_STR, L"UCASE")                                                                                      \
    X(PS_SF_UPPER_STR, L"UPPER")                                                                                      \
    X(PS_SF_WEEK_STR, L"WEEK")                                                                                        \
    X(PS_CREATEINDEX_STR, L"CREATE INDEX")                                                                            \
    X(PS_CREATETABLE_STR, L"CREATE TABLE")                                                                            \
    X(PS_CREATETABLEASSELECT_STR, L"CREATE TABLE AS SELECT")                                                          \
    X(PS_CREATEVIEW_STR, L"CREATE VIEW")                                                                              \
    X(PS_DELETE_STR, L"DELETE")                                                                                       \
    X(PS_DROPINDEX_STR, L"DROP INDEX")                                                                                \
    X(PS_DROPTABLE_STR, L"DROP TABLE")                                                                                \
    X(PS_DROPVIEW_STR, L"DROP VIEW")                                                                                  \
    X(PS_UNIQUE_STR, L"UNIQUE")                                                                                       \
    X(PS_RETURN_STR, L"RETURN")                                                                                       \
    X(PS_GRANT_STR, L"GRANT")                                                                                         \
    X(PS_INSERT_STR, L"INSERT")                                                                                       \
    X(PS_MERGE_STR, L"MERGE")                                                                                         \
    X(PS_REVOKE_STR, L"REVOKE")                                                                                       \
    X(PS_SETCATALOG_STR, L"SET CATALOG")                                                                              \
    X(PS_SETSCHEMA_STR, L"SET SCHEMA")                                                                                \
    X(PS_TABLEVALUELIST_STR, L"VALUES")                                                                               \
    X(PS_UPDATE_STR, L"UPDATE")                                                                                       \
    X(PS_ELSE_STR, L"ELSE")                                                                                           \
    X(PS_IF_STR, L"IF")                                                                                               \
    X(PS_PRIVILEGES_STR, L"ALL PRIVILEGES")                                                                           \
    X(PS_EMPTY_STR, L"")                                                                                              \
    X(PS_YEAR_STR, L"YEAR")                                                                                           \
    X(PS_MONTH_STR, L"MONTH")                                                                                         \
    X(PS_DAY_STR, L"DAY")                                                                                             \
    X(PS_HOUR_STR, L"HOUR")                                                                                           \
    X(PS_MINUTE_STR, L"MINUTE")                                                                                       \
    X(PS_SECOND_STR, L"SECOND")                                                                                       \
    X(PS_TO_STR, L"TO")                                                                                               \
    X(PS_CHAR_STR, L"char")                                                                                           \
    X(PS_VARCHAR_STR, L"varchar")                                                                                     \
    X(PS_LONGVARCHAR_STR, L"text")                                                                                    \
    X(PS_WCHAR_STR, L"nchar")                                                                                         \
    X(PS_WVARCHAR_STR, L"nvarchar")                                                                                   \
    X(PS_WLONGVARCHAR_STR, L"ntext")                                                                                  \
    X(PS_BINARY_STR, L"binary")                                                                                       \
    X(PS_VARBINARY_STR, L"varbinary")                                                                                 \
    X(PS_LONGVARBINARY_STR, L"image")                                                                                 \
    X(PS_BIT_STR, L"bit")                                                                                             \
    X(PS_DECIMAL_STR, L"decimal")                                                                                     \
    X(PS_FLOAT_STR, L"float")                                                                                         \
    X(PS_GUID_STR, L"guid")                                                                                           \
    X(PS_BIGINT_STR, L"bigint")                                                                                       \
    X(PS_INTEGER_STR, L"int")                                                                                         \
    X(PS_REAL_STR, L"real")                                                                                           \
    X(PS_SMALLINT_STR, L"smallint")                                                                                   \
    X(PS_TINYINT_STR, L"tinyint")                                                                                     \
    X(PS_DATE_STR, L"date")                                                                                           \
    X(PS_TIME_STR, L"time")                                                                                           \
    X(PS_TIMESTAMP_STR, L"timestamp")

#define KELVRA_PS_DECLARE_SYNTAX(name, text) extern const Support::kelvra_wstring name;
KELVRA_PS_SQL_SYNTAX(KELVRA_PS_DECLARE_SYNTAX)
#undef KELVRA_PS_DECLARE_SYNTAX

} // namespace SQLEngine
} // namespace Kelvra

#endif
