/*
 * Sets the numeric codes and names that parse nodes are described with. A node's PSDataType says
 * which further enum applies to it: literals and interval literals share PSLiteralType, interval
 * data types use PSIntervalDataType, and a flag node combines a PSNonTerminalType with a
 * PSFlagValue. The non-terminal types live in one macro list, expanded here into the enum and the
 * extern names, in PSNodeTypes.cpp into the definitions and in PSNonTerminalParseNode.cpp into the
 * name map, so a row added to the list reaches all four. PS_NT_VALUE_COUNT is not derived from the
 * list and has to be kept above its highest value by hand.
 */
#ifndef KELVRA_SQLENGINE_PSNODETYPES_H
#define KELVRA_SQLENGINE_PSNODETYPES_H

#include "support/text/kelvra_wstring.h"

#include <cstdint>

namespace Kelvra {
namespace SQLEngine {

/// The class of a parse node, the value of GetDataType.
enum PSDataType : int32_t
{
    // The one class without a PS_DT name constant: a non-terminal logs the name text of its own
    // type instead, so two nodes of this class can log different names.
    PS_DT_NON_TERMINAL = 0,
    // The codes of the different enums overlap, so a bare number means nothing without its enum: 1
    // is an identifier here, PS_NT_ACTION_TYPE among the non-terminal types and
    // PS_FLAG_ALL_PRIVILEGES among the flags.
    PS_DT_IDENTIFIER = 1,
    // AddChildren of a non-terminal tests for this class and leaves such children out, while
    // AddChild keeps them. Taking over a list of three whose second child is of this class appends
    // two.
    PS_DT_NULL = 2,
    // A flag node needs two codes to be understood, the non-terminal type for its role and the
    // PSFlagValue for the keyword. PS_NT_UPDATE_SOURCE occurs as such a role only, which is why
    // the non-terminal maps have no entry for it.
    PS_DT_FLAG = 3,
    // Not to be confused with PS_NT_SCALAR_OR_AGGR_FN, which is a non-terminal type with value
    // 108. This one is the class of a node, and 4 read as a non-terminal type would be PS_NT_AND.
    PS_DT_SCALARORAGGRFN = 4,
    // The class alone does not tell a number from a string or a date; that takes the node's
    // PSLiteralType.
    PS_DT_LITERAL = 5,
    // A node class of its own, apart from the non-terminal type PS_NT_PARAMETER (90), which is
    // carried by nodes of class PS_DT_NON_TERMINAL.
    PS_DT_PARAMETER = 6,
    // Kept apart from PS_DT_LITERAL although both draw on PSLiteralType; the kinds meant for this
    // class are the block from 10 to 22.
    PS_DT_INTERVAL_LITERAL = 7,
    // Describes a type, not a value, so it takes its qualifier from PSIntervalDataType, which
    // counts from 0, and not from the interval kinds of PSLiteralType, which count from 10.
    PS_DT_INTERVAL_DATATYPE = 8
};

/// The non-terminal types, X(type, value, name text). The name text is the
/// enumerator's own name except for two (PS_NT_RIGHT_OUTER_JOIN and
/// PS_NT_SET_QUANTIFIER_OPT). Value 139 is unassigned.
#define KELVRA_PS_NON_TERMINAL_TYPES(X) \
    X(PS_NT_ACTION_LIST, 0, L"PS_NT_ACTION_LIST")                                                                     \
    X(PS_NT_ACTION_TYPE, 1, L"PS_NT_ACTION_TYPE")                                                                     \
    X(PS_NT_ADD_COLUMN_DEFINITION, 2, L"PS_NT_ADD_COLUMN_DEFINITION")                                                 \
    X(PS_NT_ALTER_TABLE_STATEMENT, 3, L"PS_NT_ALTER_TABLE_STATEMENT")                                                 \
    X(PS_NT_AND, 4, L"PS_NT_AND")                                                                                     \
    X(PS_NT_AVG, 5, L"PS_NT_AVG")                                                                                     \
    X(PS_NT_BETWEEN, 6, L"PS_NT_BETWEEN")                                                                             \
    X(PS_NT_BINARY_MINUS_SIGN, 7, L"PS_NT_BINARY_MINUS_SIGN")                                                         \
    X(PS_NT_BINARY_PLUS_SIGN, 8, L"PS_NT_BINARY_PLUS_SIGN")                                                           \
    X(PS_NT_CHECK_CONSTRAINT_DEFINITION, 9, L"PS_NT_CHECK_CONSTRAINT_DEFINITION")                                     \
    X(PS_NT_COALESCE, 10, L"PS_NT_COALESCE")                                                                          \
    X(PS_NT_COALESCE_LIST, 11, L"PS_NT_COALESCE_LIST")                                                                \
    X(PS_NT_COLUMN_CONSTRAINT_DEFINITION, 12, L"PS_NT_COLUMN_CONSTRAINT_DEFINITION")                                  \
    X(PS_NT_COLUMN_DEFINITION, 13, L"PS_NT_COLUMN_DEFINITION")                                                        \
    X(PS_NT_COLUMN_DEFINITION_LIST, 14, L"PS_NT_COLUMN_DEFINITION_LIST")                                              \
    X(PS_NT_COLUMN_NAME, 15, L"PS_NT_COLUMN_NAME")                                                                    \
    X(PS_NT_COLUMN_NAME_LIST, 16, L"PS_NT_COLUMN_NAME_LIST")                                                          \
    X(PS_NT_COLUMN_REFERENCE, 17, L"PS_NT_COLUMN_REFERENCE")                                                          \
    X(PS_NT_CONCAT_SIGN, 18, L"PS_NT_CONCAT_SIGN")                                                                    \
    X(PS_NT_CONSTRAINT_NAME, 19, L"PS_NT_CONSTRAINT_NAME")                                                            \
    X(PS_NT_COUNT, 20, L"PS_NT_COUNT")                                                                                \
    X(PS_NT_CREATE_INDEX_STATEMENT, 21, L"PS_NT_CREATE_INDEX_STATEMENT")                                              \
    X(PS_NT_CREATE_TABLE_STATEMENT, 22, L"PS_NT_CREATE_TABLE_STATEMENT")                                              \
    X(PS_NT_CREATE_TABLE_AS_SELECT_STATEMENT, 23, L"PS_NT_CREATE_TABLE_AS_SELECT_STATEMENT")                          \
    X(PS_NT_CREATE_VIEW_STATEMENT, 24, L"PS_NT_CREATE_VIEW_STATEMENT")                                                \
    X(PS_NT_CROSS_JOIN, 25, L"PS_NT_CROSS_JOIN")                                                                      \
    X(PS_NT_CUSTOM_AGGR, 26, L"PS_NT_CUSTOM_AGGR")                                                                    \
    X(PS_NT_DATA_TYPE, 27, L"PS_NT_DATA_TYPE")                                                                        \
    X(PS_NT_DATA_TYPE_ATTRIBUTE_LIST, 28, L"PS_NT_DATA_TYPE_ATTRIBUTE_LIST")                                          \
    X(PS_NT_DATE_LITERAL, 29, L"PS_NT_DATE_LITERAL")                                                                  \
    X(PS_NT_DEFAULT_OPTION_FLAG, 30, L"PS_NT_DEFAULT_OPTION_FLAG")                                                    \
    X(PS_NT_DELETE_STATEMENT_SEARCHED, 31, L"PS_NT_DELETE_STATEMENT_SEARCHED")                                        \
    X(PS_NT_DERIVED_COLUMN, 32, L"PS_NT_DERIVED_COLUMN")                                                              \
    X(PS_NT_DIVISION_SIGN, 33, L"PS_NT_DIVISION_SIGN")                                                                \
    X(PS_NT_DROP_BEHAVIOR, 34, L"PS_NT_DROP_BEHAVIOR")                                                                \
    X(PS_NT_DROP_INDEX_STATEMENT, 35, L"PS_NT_DROP_INDEX_STATEMENT")                                                  \
    X(PS_NT_DROP_TABLE_STATEMENT, 36, L"PS_NT_DROP_TABLE_STATEMENT")                                                  \
    X(PS_NT_DROP_VIEW_STATEMENT, 37, L"PS_NT_DROP_VIEW_STATEMENT")                                                    \
    X(PS_NT_ELSE_CLAUSE, 38, L"PS_NT_ELSE_CLAUSE")                                                                    \
    X(PS_NT_EQUALS_OP, 39, L"PS_NT_EQUALS_OP")                                                                        \
    X(PS_NT_EXCEPT, 40, L"PS_NT_EXCEPT")                                                                              \
    X(PS_NT_EXCEPT_ALL, 41, L"PS_NT_EXCEPT_ALL")                                                                      \
    X(PS_NT_EXISTS, 42, L"PS_NT_EXISTS")                                                                              \
    X(PS_NT_FULL_OUTER_JOIN, 43, L"PS_NT_FULL_OUTER_JOIN")                                                            \
    X(PS_NT_FUNC, 44, L"PS_NT_FUNC")                                                                                  \
    X(PS_NT_GRANT_STATEMENT, 45, L"PS_NT_GRANT_STATEMENT")                                                            \
    X(PS_NT_GRANTEE, 46, L"PS_NT_GRANTEE")                                                                            \
    X(PS_NT_GRANTEE_LIST, 47, L"PS_NT_GRANTEE_LIST")                                                                  \
    X(PS_NT_GREATER_THAN_OP, 48, L"PS_NT_GREATER_THAN_OP")                                                            \
    X(PS_NT_GREATER_THAN_OR_EQUALS_OP, 49, L"PS_NT_GREATER_THAN_OR_EQUALS_OP")                                        \
    X(PS_NT_GROUP_BY, 50, L"PS_NT_GROUP_BY")                                                                          \
    X(PS_NT_GROUPBY_EXPRESSION_LIST, 51, L"PS_NT_GROUPBY_EXPRESSION_LIST")                                            \
    X(PS_NT_GUID_LITERAL, 52, L"PS_NT_GUID_LITERAL")                                                                  \
    X(PS_NT_HAVING, 53, L"PS_NT_HAVING")                                                                              \
    X(PS_NT_IF, 54, L"PS_NT_IF")                                                                                      \
    X(PS_NT_IN, 55, L"PS_NT_IN")                                                                                      \
    X(PS_NT_INNER_JOIN, 56, L"PS_NT_INNER_JOIN")                                                                      \
    X(PS_NT_INSERT_ACTION, 57, L"PS_NT_INSERT_ACTION")                                                                \
    X(PS_NT_INSERT_LIST, 58, L"PS_NT_INSERT_LIST")                                                                    \
    X(PS_NT_INSERT_STATEMENT, 59, L"PS_NT_INSERT_STATEMENT")                                                          \
    X(PS_NT_INTERSECT, 60, L"PS_NT_INTERSECT")                                                                        \
    X(PS_NT_INTERSECT_ALL, 61, L"PS_NT_INTERSECT_ALL")                                                                \
    X(PS_NT_INTERVAL_SECONDS_PRECISION, 62, L"PS_NT_INTERVAL_SECONDS_PRECISION")                                      \
    X(PS_NT_IS_OR_IS_NOT, 63, L"PS_NT_IS_OR_IS_NOT")                                                                  \
    X(PS_NT_LEFT_OUTER_JOIN, 64, L"PS_NT_LEFT_OUTER_JOIN")                                                            \
    X(PS_NT_LESS_THAN_OP, 65, L"PS_NT_LESS_THAN_OP")                                                                  \
    X(PS_NT_LESS_THAN_OR_EQUALS_OP, 66, L"PS_NT_LESS_THAN_OR_EQUALS_OP")                                              \
    X(PS_NT_LIKE, 67, L"PS_NT_LIKE")                                                                                  \
    X(PS_NT_LIMIT, 68, L"PS_NT_LIMIT")                                                                                \
    X(PS_NT_LIMIT_SKIP, 69, L"PS_NT_LIMIT_SKIP")                                                                      \
    X(PS_NT_MAX, 70, L"PS_NT_MAX")                                                                                    \
    X(PS_NT_MERGE_OPERATION_SPECIFICATION, 71, L"PS_NT_MERGE_OPERATION_SPECIFICATION")                                \
    X(PS_NT_MERGE_STATEMENT, 72, L"PS_NT_MERGE_STATEMENT")                                                            \
    X(PS_NT_MERGE_WHEN_MATCHED_CLAUSE, 73, L"PS_NT_MERGE_WHEN_MATCHED_CLAUSE")                                        \
    X(PS_NT_MERGE_WHEN_NOT_MATCHED_CLAUSE, 74, L"PS_NT_MERGE_WHEN_NOT_MATCHED_CLAUSE")                                \
    X(PS_NT_MIN, 75, L"PS_NT_MIN")                                                                                    \
    X(PS_NT_MULTIPLICATION_SIGN, 76, L"PS_NT_MULTIPLICATION_SIGN")                                                    \
    X(PS_NT_NATIVE_QUERY, 77, L"PS_NT_NATIVE_QUERY")                                                                  \
    X(PS_NT_NATIVE_VALUE, 78, L"PS_NT_NATIVE_VALUE")                                                                  \
    X(PS_NT_NOT, 79, L"PS_NT_NOT")                                                                                    \
    X(PS_NT_NOT_EQUALS_OP, 80, L"PS_NT_NOT_EQUALS_OP")                                                                \
    X(PS_NT_NOT_NULL, 81, L"PS_NT_NOT_NULL")                                                                          \
    X(PS_NT_NULL, 82, L"PS_NT_NULL")                                                                                  \
    X(PS_NT_NULLIF, 83, L"PS_NT_NULLIF")                                                                              \
    X(PS_NT_OR, 84, L"PS_NT_OR")                                                                                      \
    X(PS_NT_ORDER_BY, 85, L"PS_NT_ORDER_BY")                                                                          \
    X(PS_NT_ORDER_COLUMN, 86, L"PS_NT_ORDER_COLUMN")                                                                  \
    X(PS_NT_ORDER_COLUMN_LIST, 87, L"PS_NT_ORDER_COLUMN_LIST")                                                        \
    X(PS_NT_ORDERING_SPECIFICATION_OPT, 88, L"PS_NT_ORDERING_SPECIFICATION_OPT")                                      \
    X(PS_NT_OUTER_JOIN_VT, 89, L"PS_NT_OUTER_JOIN_VT")                                                                \
    X(PS_NT_PARAMETER, 90, L"PS_NT_PARAMETER")                                                                        \
    X(PS_NT_PARAMETER_LIST, 91, L"PS_NT_PARAMETER_LIST")                                                              \
    X(PS_NT_PASSING_CLAUSE_DEFINITION, 92, L"PS_NT_PASSING_CLAUSE_DEFINITION")                                        \
    X(PS_NT_PASSING_CLAUSE_LIST, 93, L"PS_NT_PASSING_CLAUSE_LIST")                                                    \
    X(PS_NT_PRIVILEGES, 94, L"PS_NT_PRIVILEGES")                                                                      \
    X(PS_NT_PROCEDURE, 95, L"PS_NT_PROCEDURE")                                                                        \
    X(PS_NT_PROCEDURE_CALL, 96, L"PS_NT_PROCEDURE_CALL")                                                              \
    X(PS_NT_PROCEDURE_NAME, 97, L"PS_NT_PROCEDURE_NAME")                                                              \
    X(PS_NT_QUANTIFIED_COMPARISON_PREDICATE, 98, L"PS_NT_QUANTIFIED_COMPARISON_PREDICATE")                            \
    X(PS_NT_QUANTIFIER, 99, L"PS_NT_QUANTIFIER")                                                                      \
    X(PS_NT_REFERENCES_ACTION, 100, L"PS_NT_REFERENCES_ACTION")                                                       \
    X(PS_NT_REFERENCES_SPECIFICATION, 101, L"PS_NT_REFERENCES_SPECIFICATION")                                         \
    X(PS_NT_REFERENTIAL_CONSTRAINT_DEFINITION, 102, L"PS_NT_REFERENTIAL_CONSTRAINT_DEFINITION")                       \
    X(PS_NT_RETURN_ESCAPE, 103, L"PS_NT_RETURN_ESCAPE")                                                               \
    X(PS_NT_RETURNING_CLAUSE, 104, L"PS_NT_RETURNING_CLAUSE")                                                         \
    X(PS_NT_REVOKE_STATEMENT, 105, L"PS_NT_REVOKE_STATEMENT")                                                         \
    X(PS_NT_RIGHT_OUTER_JOIN, 106, L"PS_NT_OUTER_JOIN")                                                               \
    X(PS_NT_ROW_VALUE_LIST, 107, L"PS_NT_ROW_VALUE_LIST")                                                             \
    X(PS_NT_SCALAR_OR_AGGR_FN, 108, L"PS_NT_SCALAR_OR_AGGR_FN")                                                       \
    X(PS_NT_SCHEMA_NAME, 109, L"PS_NT_SCHEMA_NAME")                                                                   \
    X(PS_NT_SEARCHED_CASE, 110, L"PS_NT_SEARCHED_CASE")                                                               \
    X(PS_NT_SEARCHED_WHEN_CLAUSE, 111, L"PS_NT_SEARCHED_WHEN_CLAUSE")                                                 \
    X(PS_NT_SEARCHED_WHEN_CLAUSE_LIST, 112, L"PS_NT_SEARCHED_WHEN_CLAUSE_LIST")                                       \
    X(PS_NT_SELECT_LIMIT, 113, L"PS_NT_SELECT_LIMIT")                                                                 \
    X(PS_NT_SELECT_LIMIT_SKIP, 114, L"PS_NT_SELECT_LIMIT_SKIP")                                                       \
    X(PS_NT_SELECT_LIST, 115, L"PS_NT_SELECT_LIST")                                                                   \
    X(PS_NT_SELECT_STATEMENT, 116, L"PS_NT_SELECT_STATEMENT")                                                         \
    X(PS_NT_SET_CATALOG, 117, L"PS_NT_SET_CATALOG")                                                                   \
    X(PS_NT_SET_CLAUSE_LIST, 118, L"PS_NT_SET_CLAUSE_LIST")                                                           \
    X(PS_NT_SET_SCHEMA, 119, L"PS_NT_SET_SCHEMA")                                                                     \
    X(PS_NT_SET_QUANTIFIER_OPT, 120, L"PS_NT_SET_QUANTIFIER")                                                         \
    X(PS_NT_SIMPLE_CASE, 121, L"PS_NT_SIMPLE_CASE")                                                                   \
    X(PS_NT_SIMPLE_WHEN_CLAUSE, 122, L"PS_NT_SIMPLE_WHEN_CLAUSE")                                                     \
    X(PS_NT_SIMPLE_WHEN_CLAUSE_LIST, 123, L"PS_NT_SIMPLE_WHEN_CLAUSE_LIST")                                           \
    X(PS_NT_SORT_SPECIFICATION, 124, L"PS_NT_SORT_SPECIFICATION")                                                     \
    X(PS_NT_SORT_SPECIFICATION_LIST, 125, L"PS_NT_SORT_SPECIFICATION_LIST")                                           \
    X(PS_NT_SORTED_SELECT_STATEMENT, 126, L"PS_NT_SORTED_SELECT_STATEMENT")                                           \
    X(PS_NT_STDDEV, 127, L"PS_NT_STDDEV")                                                                             \
    X(PS_NT_STDDEV_POP, 128, L"PS_NT_STDDEV_POP")                                                                     \
    X(PS_NT_SUM, 129, L"PS_NT_SUM")                                                                                   \
    X(PS_NT_TABLE_CONSTRAINT_DEFINITION, 130, L"PS_NT_TABLE_CONSTRAINT_DEFINITION")                                   \
    X(PS_NT_TABLE_CONSTRAINT_DEFINITION_LIST, 131, L"PS_NT_TABLE_CONSTRAINT_DEFINITION_LIST")                         \
    X(PS_NT_TABLE_NAME, 132, L"PS_NT_TABLE_NAME")                                                                     \
    X(PS_NT_TABLE_REFERENCE, 133, L"PS_NT_TABLE_REFERENCE")                                                           \
    X(PS_NT_TABLE_REFERENCE_LIST, 134, L"PS_NT_TABLE_REFERENCE_LIST")                                                 \
    X(PS_NT_TABLE_VALUE_LIST, 135, L"PS_NT_TABLE_VALUE_LIST")                                                         \
    X(PS_NT_TIME_LITERAL, 136, L"PS_NT_TIME_LITERAL")                                                                 \
    X(PS_NT_TIMESTAMP_LITERAL, 137, L"PS_NT_TIMESTAMP_LITERAL")                                                       \
    X(PS_NT_TOP_LEVEL_SELECT_STATEMENT, 138, L"PS_NT_TOP_LEVEL_SELECT_STATEMENT")                                     \
    X(PS_NT_UNARY_MINUS_SIGN, 140, L"PS_NT_UNARY_MINUS_SIGN")                                                         \
    X(PS_NT_UNARY_PLUS_SIGN, 141, L"PS_NT_UNARY_PLUS_SIGN")                                                           \
    X(PS_NT_UNION, 142, L"PS_NT_UNION")                                                                               \
    X(PS_NT_UNION_ALL, 143, L"PS_NT_UNION_ALL")                                                                       \
    X(PS_NT_UNIQUE, 144, L"PS_NT_UNIQUE")                                                                             \
    X(PS_NT_UNIQUE_SPECIFICATION, 145, L"PS_NT_UNIQUE_SPECIFICATION")                                                 \
    X(PS_NT_UPDATE_ACTION, 146, L"PS_NT_UPDATE_ACTION")                                                               \
    X(PS_NT_UPDATE_SOURCE, 147, L"PS_NT_UPDATE_SOURCE")                                                               \
    X(PS_NT_UPDATE_STATEMENT_SEARCHED, 148, L"PS_NT_UPDATE_STATEMENT_SEARCHED")                                       \
    X(PS_NT_VALUE, 149, L"PS_NT_VALUE")                                                                               \
    X(PS_NT_VALUE_LIST, 150, L"PS_NT_VALUE_LIST")                                                                     \
    X(PS_NT_VAR, 151, L"PS_NT_VAR")                                                                                   \
    X(PS_NT_VAR_POP, 152, L"PS_NT_VAR_POP")                                                                           \
    X(PS_NT_VS_PRED_LIST, 153, L"PS_NT_VS_PRED_LIST")                                                                 \
    X(PS_NT_WHERE_CLAUSE, 154, L"PS_NT_WHERE_CLAUSE")

/// The construct a non-terminal or flag node stands for.
enum PSNonTerminalType : int32_t
{
// Keeps the first two arguments of a row and drops the name text, so the PS_NT_AND row becomes
// "PS_NT_AND = 4,". Since each value is written out, the gap at 139 shifts nothing:
// PS_NT_UNARY_MINUS_SIGN stays 140.
#define KELVRA_PS_NT_ENUMERATOR(type, value, name) type = value,
    // The comma that ends the last expanded row is what lets PS_NT_INVALID follow. Values must be
    // unique, though the compiler accepts repeats: two rows with one value would share a map key
    // and an array slot, and the second name would be lost. A row numbered 155 or higher needs
    // PS_NT_VALUE_COUNT raised with it, because arrays of that length are indexed by these values.
    KELVRA_PS_NON_TERMINAL_TYPES(KELVRA_PS_NT_ENUMERATOR)
#undef KELVRA_PS_NT_ENUMERATOR
    /// No type: carried by no node, in neither map.
    PS_NT_INVALID = 1000
};

/// The number of numbered non-terminal types (0 to 154, 139 unassigned).
constexpr int PS_NT_VALUE_COUNT = 155;

/// The kind of a literal or interval literal node. Value 1 is unassigned; the
/// thirteen interval kinds are 10 plus the matching PSIntervalDataType.
enum PSLiteralType : int32_t
{
    // Zero is a real kind, so a zeroed variable of this type reads as this kind and not as
    // "unset".
    PS_LT_APPROXNUM = 0,
    // Follows 0 directly in the list but not in number. A table indexed by this enum needs an
    // empty slot at 1, and a loop over the integers has to skip it.
    PS_LT_CHARSTR = 2,
    PS_LT_DATATYPE = 3,
    // A kind of leaf literal. PS_NT_DATE_LITERAL (29) is a non-terminal type, and a node with that
    // type is an interior node with children, so testing for one does not find the other.
    PS_LT_DATE = 4,
    PS_LT_DECNUM = 5,
    // Has a non-terminal counterpart too, PS_NT_GUID_LITERAL (52), with an unrelated number.
    PS_LT_GUID = 6,
    // The non-terminal counterpart is PS_NT_TIME_LITERAL (136).
    PS_LT_TIME = 7,
    // The non-terminal counterpart is PS_NT_TIMESTAMP_LITERAL (137).
    PS_LT_TIMESTAMP = 8,
    // The last kind below the interval block. A new plain kind cannot be put after it without
    // moving the intervals; the free numbers are 1 and those above 23.
    PS_LT_USINT = 9,
    // Starts the interval block: 10 + PS_IDT_YEAR (0) = 10. Adding or subtracting 10 converts
    // between the enums only while both keep the same order, so a change to one block has to be
    // made in the other.
    PS_LT_INTERVAL_YEAR = 10,
    PS_LT_INTERVAL_YEAR_TO_MONTH = 11,
    // Closes the year-month intervals, 10 to 12. SQL treats these and the day-time intervals as
    // two separate families, since a month has no fixed number of days.
    PS_LT_INTERVAL_MONTH = 12,
    // Opens the day-time intervals, 13 to 22: 10 + PS_IDT_DAY (3) = 13.
    PS_LT_INTERVAL_DAY = 13,
    PS_LT_INTERVAL_DAY_TO_HOUR = 14,
    PS_LT_INTERVAL_DAY_TO_MINUTE = 15,
    // The widest day-time range, from days down to seconds: 10 + PS_IDT_DAY_TO_SECOND (6) = 16.
    PS_LT_INTERVAL_DAY_TO_SECOND = 16,
    // Each leading field is followed by its ranges, from the shortest to the longest, so the hour
    // group runs from 17 to 19.
    PS_LT_INTERVAL_HOUR = 17,
    PS_LT_INTERVAL_HOUR_TO_MINUTE = 18,
    PS_LT_INTERVAL_HOUR_TO_SECOND = 19,
    // The minute group has just one range after it, to seconds: 20 and 21.
    PS_LT_INTERVAL_MINUTE = 20,
    PS_LT_INTERVAL_MINUTE_TO_SECOND = 21,
    // Ends the interval block: 10 + PS_IDT_SECOND (12) = 22. A test for an interval kind is
    // therefore 10 to 22, both ends included.
    PS_LT_INTERVAL_SECOND = 22,
    // Sits right above the interval block, so a test with only a lower bound of 10 would take it
    // for an interval, and 23 - 10 = 13 matches no PSIntervalDataType. It is a kind of literal,
    // not the class PS_DT_NULL: AddChildren looks at the class alone and keeps a literal node of
    // this kind.
    PS_LT_NULL = 23
};

/// The qualifier of an interval data-type node.
enum PSIntervalDataType : int32_t
{
    // Zero is a real qualifier, so a zeroed variable reads as YEAR. Its literal kind is
    // PS_LT_INTERVAL_YEAR.
    PS_IDT_YEAR = 0,
    PS_IDT_YEAR_TO_MONTH = 1,
    // Last of the year-month qualifiers, 0 to 2; the rest belong to the day-time family.
    PS_IDT_MONTH = 2,
    // First of the day-time qualifiers, 3 to 12.
    PS_IDT_DAY = 3,
    PS_IDT_DAY_TO_HOUR = 4,
    PS_IDT_DAY_TO_MINUTE = 5,
    // Pairs with PS_LT_INTERVAL_DAY_TO_SECOND: 6 + 10 = 16.
    PS_IDT_DAY_TO_SECOND = 6,
    PS_IDT_HOUR = 7,
    PS_IDT_HOUR_TO_MINUTE = 8,
    PS_IDT_HOUR_TO_SECOND = 9,
    // From here on the numbers also occur among the interval kinds of PSLiteralType: 10 is MINUTE
    // here but PS_LT_INTERVAL_YEAR there. Both enums are unscoped and convert to int silently, so
    // a forgotten offset compiles and yields another interval.
    PS_IDT_MINUTE = 10,
    PS_IDT_MINUTE_TO_SECOND = 11,
    // The highest qualifier the offset of 10 has room for: a further one, 13, would map to 23,
    // which is PS_LT_NULL.
    PS_IDT_SECOND = 12
};

/// The keyword a flag node stands for; 16 and 22 are unassigned.
enum PSFlagValue : int32_t
{
    // Zero is a real keyword, so a zeroed variable reads as ALL. The values are a running count
    // and not bits, so they cannot be combined with the | operator.
    PS_FLAG_ALL = 0,
    // A two-word phrase held as one value, separate from PS_FLAG_ALL; code that looks for one does
    // not find the other.
    PS_FLAG_ALL_PRIVILEGES = 1,
    // The keyword as a leaf. The logical operation with its operands is the non-terminal type
    // PS_NT_AND, whose value is 4, not 2.
    PS_FLAG_AND = 2,
    PS_FLAG_ANY = 3,
    PS_FLAG_AS = 4,
    // Its opposite, PS_FLAG_DESC, is 9 and not the next number, so the sort direction has to be
    // compared by name and cannot be had by adding or flipping a bit.
    PS_FLAG_ASC = 5,
    // In SQL the drop behaviour that also removes dependent objects; the alternative,
    // PS_FLAG_RESTRICT, is 20.
    PS_FLAG_CASCADE = 6,
    PS_FLAG_DEFAULT = 7,
    // Just the word. The statement is the non-terminal type PS_NT_DELETE_STATEMENT_SEARCHED.
    PS_FLAG_DELETE = 8,
    PS_FLAG_DESC = 9,
    // Its SQL counterpart as a set quantifier is PS_FLAG_ALL, which is 0, so the pair does not
    // work as false and true.
    PS_FLAG_DISTINCT = 10,
    PS_FLAG_IS = 11,
    PS_FLAG_NOT = 12,
    // A value of its own, not NOT joined with NULL: 12 | 14 gives 14, which is PS_FLAG_NULL alone.
    PS_FLAG_NOTNULL = 13,
    PS_FLAG_NULL = 14,
    PS_FLAG_OR = 15,
    // Comes after the first gap, so numbers from here on run ahead of the position in the list:
    // this is the 17th entry with value 17, while the first entry has value 0.
    PS_FLAG_PRIMARY_KEY = 17,
    PS_FLAG_RETURNVAL = 18,
    PS_FLAG_PUBLIC = 19,
    // In SQL the drop behaviour that refuses while dependent objects exist.
    PS_FLAG_RESTRICT = 20,
    PS_FLAG_SELECT = 21,
    // Comes after the second gap; a table indexed by flag value needs an empty slot at 22 as well
    // as at 16.
    PS_FLAG_STAR = 23,
    PS_FLAG_UNIQUE = 24,
    PS_FLAG_USAGE = 25,
    // The highest value, so a table indexed by flag needs 27 slots, of which 25 are used.
    PS_FLAG_USER = 26
};

// The name constants of the node classes (none for PS_DT_NON_TERMINAL), which
// head the leaf nodes' log texts.
extern const Support::kelvra_wstring PS_DT_IDENTIFIER_STR;
// C++ does not fix the order in which objects of different source files are dynamically
// initialized, so a global elsewhere must not read these constants while it is itself being set
// up. Taking their address is fine at that stage.
extern const Support::kelvra_wstring PS_DT_NULL_STR;
extern const Support::kelvra_wstring PS_DT_FLAG_STR;
extern const Support::kelvra_wstring PS_DT_SCALARORAGGRFN_STR;
// Names the class and not the kind; the values of PSLiteralType have no name constants here.
extern const Support::kelvra_wstring PS_DT_LITERAL_STR;
extern const Support::kelvra_wstring PS_DT_PARAMETER_STR;
extern const Support::kelvra_wstring PS_DT_INTERVAL_LITERAL_STR;
// Likewise names the class without the qualifier.
extern const Support::kelvra_wstring PS_DT_INTERVAL_DATATYPE_STR;

// The name constant of each non-terminal type, PS_NT_..._STR, holding the type's
// name text: PS_NT_SELECT_STATEMENT_STR holds "PS_NT_SELECT_STATEMENT", but
// PS_NT_RIGHT_OUTER_JOIN_STR holds "PS_NT_OUTER_JOIN" and PS_NT_SET_QUANTIFIER_OPT_STR
// holds "PS_NT_SET_QUANTIFIER".
#define KELVRA_PS_NT_DECLARE_NAME(type, value, name) extern const Support::kelvra_wstring type##_STR;
// Emits one extern declaration for each row, ignoring its value and text. PSNodeTypes.cpp expands
// the same list into the definitions, so the two cannot drift apart.
KELVRA_PS_NON_TERMINAL_TYPES(KELVRA_PS_NT_DECLARE_NAME)
#undef KELVRA_PS_NT_DECLARE_NAME
extern const Support::kelvra_wstring PS_NT_INVALID_STR;

} // namespace SQLEngine
} // namespace Kelvra

#endif
