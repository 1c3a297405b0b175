/*
 * Lists the SQL errors the engine can report and defines the small object that carries one of them
 * to the exception that reports it. The enum is generated from the list, and its value is also the
 * subscript into s_errorTable, so list, table and SE_SQL_ERROR_COUNT have to change together. An
 * SESqlError starts from an enum value, takes that row's state and key, and can add a row and a
 * column. SEThrowSqlError builds one and gives it to SESqlErrorException, which reads it through
 * the getters. The type is not stored, so from then on the key tells apart errors that share a
 * state.
 */
#ifndef KELVRA_SQLENGINE_SESQLERROR_H
#define KELVRA_SQLENGINE_SESQLERROR_H

#include "support/exceptions/DiagState.h"
#include "support/text/kelvra_wstring.h"

#include <cstdint>

namespace Kelvra {
namespace SQLEngine {

/// The engine's errors in the user's SQL, one row each: X(type, value, state, key).
/// The value is the row's number, the state its SQLSTATE, the key its message in the
/// SQL engine's message file.
#define KELVRA_SE_SQL_ERRORS(X) \
    X(SE_ERR_INVALID_NUMBER_PARAMETERS, 0, DIAG_COUNT_FIELD_INCORRECT, "InvalidNumberParameters")                     \
    X(SE_ERR_RESTRICTED_DATA_TYPE_VIOLATION, 1, DIAG_RESTRICTED_DATA_TYPE_ATTR_VIOLATION, "RestrictedDataTypeViolation") \
    X(SE_ERR_CONVERT_CONVERSION_NOT_SUPPORTED, 2, DIAG_RESTRICTED_DATA_TYPE_ATTR_VIOLATION, "ConvertConversionNotSupported") \
    X(SE_ERR_CAST_CONVERSION_NOT_SUPPORTED, 3, DIAG_RESTRICTED_DATA_TYPE_ATTR_VIOLATION, "CastConversionNotSupported") \
    X(SE_ERR_INVALID_VALUE_SUB_QUERY, 4, DIAG_CARDINALITY_VIOLATION, "InvalidValueSubQuery")                          \
    X(SE_ERR_INVALID_NUMBER_INSERT_VALUES, 5, DIAG_INSERT_VAL_LIST_MISMATCH, "InvalidNumberInsertValues")             \
    X(SE_ERR_RIGHT_DATA_TRUNCATION, 6, DIAG_STR_RIGHT_TRUNC_ERR, "RightDataTruncation")                               \
    X(SE_ERR_MAX_PRECISION_EXCEEDED, 7, DIAG_NUMERIC_VAL_OUT_OF_RANGE, "MaxPrecisionExceeded")                        \
    X(SE_ERR_SCALAR_FN_DOMAIN_ERROR, 8, DIAG_NUMERIC_VAL_OUT_OF_RANGE, "ScalarFnDomainError")                         \
    X(SE_ERR_SCALAR_FN_RANGE_ERROR, 9, DIAG_NUMERIC_VAL_OUT_OF_RANGE, "ScalarFnRangeError")                           \
    X(SE_ERR_SCALAR_FN_YEAR_RANGE_ERROR, 10, DIAG_NUMERIC_VAL_OUT_OF_RANGE, "ScalarFnYearRangeError")                 \
    X(SE_ERR_DIVISION_BY_ZERO, 11, DIAG_DIVISION_BY_ZERO, "DivisionByZero")                                           \
    X(SE_ERR_LEADING_PRECISION_EXCEEDED, 12, DIAG_INTERVAL_FIELD_OVERFLOW, "LeadingPrecisionExceeded")                \
    X(SE_ERR_LEADING_PRECISION_RANGE_ERROR, 13, DIAG_INTERVAL_FIELD_OVERFLOW, "LeadingPrecisionRangeError")           \
    X(SE_ERR_FRACTIONAL_PRECISION_RANGE_ERROR, 14, DIAG_INTERVAL_FIELD_OVERFLOW, "FractionalPrecisionRangeError")     \
    X(SE_ERR_COMPARE_BINARY_TYPES_NOT_SUPPORTED, 15, DIAG_INVALID_CHAR_VAL_FOR_CAST, "CompareBinaryTypesNotSupported") \
    X(SE_ERR_INCOMPATIBLE_ARG_TYPE_FOR_SCALAR_FN, 16, DIAG_INVALID_CHAR_VAL_FOR_CAST, "IncompatibleArgTypeForScalarFn") \
    X(SE_ERR_INCOMPATIBLE_COLLATIONS, 17, DIAG_INVALID_CHAR_VAL_FOR_CAST, "IncompatibleCollations")                   \
    X(SE_ERR_INCOMPATIBLE_TYPE_IN_PREDICATE, 18, DIAG_INVALID_CHAR_VAL_FOR_CAST, "IncompatibleTypeInPredicate")       \
    X(SE_ERR_LIKE_PREDICATE_REQUIRES_CHAR_TYPES, 19, DIAG_INVALID_CHAR_VAL_FOR_CAST, "LikePredicateRequiresCharTypes") \
    X(SE_ERR_INCOMPATIBLE_INSERT_TYPE, 20, DIAG_INVALID_CHAR_VAL_FOR_CAST, "IncompatibleInsertType")                  \
    X(SE_ERR_LOB_IN_ORDER_BY_OR_GROUP_BY, 21, DIAG_INVALID_CHAR_VAL_FOR_CAST, "LOBInOrderByOrGroupBy")                \
    X(SE_ERR_SCALAR_FN_LITERAL_CONV_ERROR, 22, DIAG_INVALID_CHAR_VAL_FOR_CAST, "ScalarFnLiteralConvError")            \
    X(SE_ERR_SCALAR_FN_INTEGER_LITERAL_CONV_ERROR, 23, DIAG_INVALID_CHAR_VAL_FOR_CAST, "ScalarFnIntegerLiteralConvError") \
    X(SE_ERR_INVALID_ESCAPE_CHAR, 24, DIAG_INVALID_ESC_CHAR, "InvalidEscapeChar")                                     \
    X(SE_ERR_INVALID_ESCAPE_SEQUENCE, 25, DIAG_INVALID_ESC_SQNCE, "InvalidEscapeSequence")                            \
    X(SE_ERR_AGGR_FN_AND_SUB_QUERY_IN_GROUP_BY, 26, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "AggrFnAndSubQueryInGroupBy") \
    X(SE_ERR_AGGR_FUNCTION_IN_ON, 27, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "AggrFunctionInOn")                        \
    X(SE_ERR_AGGR_FUNCTION_IN_WHERE, 28, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "AggrFunctionInWhere")                  \
    X(SE_ERR_AGGR_FUNCTION_NOT_IN_SEL_LIST_OR_HAVING, 29, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "AggrFunctionNotInSelListOrHaving") \
    X(SE_ERR_DUPLICATED_COLUMN_NAME, 30, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "DuplicatedColumnName")                 \
    X(SE_ERR_DUPLICATED_UPDATE_COLUMN_NAME, 31, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "DuplicatedUpdateColumnName")    \
    X(SE_ERR_DYN_PARAM_NOT_ALLOWED, 32, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "DynParamNotAllowed")                    \
    X(SE_ERR_EXPR_IN_GROUP_BY_NOT_ROW_BASED, 33, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "ExprInGroupByNotRowBased")     \
    X(SE_ERR_IF_COND_IN_NON_SELECT_LIST, 34, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "IfCondInNonSelectList")            \
    X(SE_ERR_INCOMPATIBLE_BINARY_OPERAND_TYPES, 35, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "IncompatibleBinaryOperandTypes") \
    X(SE_ERR_INCOMPATIBLE_UNION_COLUMN_TYPES, 36, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "IncompatibleUnionColumnTypes") \
    X(SE_ERR_INCOMPATIBLE_EXCEPT_COLUMN_TYPES, 37, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "IncompatibleExceptColumnTypes") \
    X(SE_ERR_INCOMPATIBLE_INTERSECT_COLUMN_TYPES, 38, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "IncompatibleIntersectColumnTypes") \
    X(SE_ERR_INCOMPATIBLE_SET_COLUMN_TYPES, 39, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "IncompatibleSetColumnTypes")    \
    X(SE_ERR_INCOMPATIBLE_CASE_RESULT_TYPES, 40, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "IncompatibleCaseResultTypes")  \
    X(SE_ERR_INVALID_COLLATION_NAME, 41, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "InvalidCollationName")                 \
    X(SE_ERR_INVALID_COLUMN_PREFIX, 42, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "InvalidColumnPrefix")                   \
    X(SE_ERR_INVALID_EXTRACT_TYPE, 43, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "InvalidExtractType")                     \
    X(SE_ERR_INVALID_OPERAND_TYPE_FOR_SET_FN, 44, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "InvalidOperandTypeForSetFn")  \
    X(SE_ERR_INVALID_ORDER_BY_EXPRESSION, 45, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "InvalidOrderByExpression")        \
    X(SE_ERR_INVALID_ORDER_BY_COLUMN, 46, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "InvalidOrderByColumn")                \
    X(SE_ERR_CONSTANT_ORDER_BY_EXPRESSION, 47, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "ConstantOrderByExpression")      \
    X(SE_ERR_INVALID_SECOND_ARG_FOR_CONVERT_FN, 48, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "InvalidSecondArgForConvertFn") \
    X(SE_ERR_INVALID_SECOND_ARG_FOR_CAST_FN, 49, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "InvalidSecondArgForCastFn")    \
    X(SE_ERR_INVALID_FIRST_ARG_FOR_TS_ADD_FN, 50, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "InvalidFirstArgForTSAddFn")   \
    X(SE_ERR_INVALID_FIRST_ARG_FOR_TS_DIFF_FN, 51, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "InvalidFirstArgForTSDiffFn") \
    X(SE_ERR_INVALID_ARG_FOR_SOUND_EX_FN, 52, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "InvalidArgForSoundExFn")          \
    X(SE_ERR_INVALID_SCALAR_FN_ARG_COUNT, 53, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "InvalidScalarFnArgCount")         \
    X(SE_ERR_INVALID_SCALAR_FN_NAME, 54, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "InvalidScalarFnName")                  \
    X(SE_ERR_INVALID_ARITHMETIC_OPERAND_TYPE, 55, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "InvalidArithmeticOperandType") \
    X(SE_ERR_INVALID_BINARY_ARITHMETIC_OPERAND_TYPE, 56, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "InvalidBinaryArithmeticOperandType") \
    X(SE_ERR_INVALID_VALUE_IN_VALUE_LIST, 57, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "InvalidValueInValueList")         \
    X(SE_ERR_INVALID_VALUE_FOR_TOP_N, 58, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "InvalidValueForTopN")                 \
    X(SE_ERR_INVALID_VALUE_FOR_TOP_PERCENT, 59, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "InvalidValueForTopPercent")     \
    X(SE_ERR_MISSING_GROUP_BY, 60, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "MissingGroupBy")                             \
    X(SE_ERR_MULTI_COLUMNS_IN_AGGR_FN, 61, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "MultiColumnsInAggrFn")               \
    X(SE_ERR_MULTI_EXPRS_IN_SUB_QUERY, 62, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "MultiExprsInSubQuery")               \
    X(SE_ERR_NESTED_AGGR_FUNCTION_NOT_ALLOWED, 63, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "NestedAggrFunctionNotAllowed") \
    X(SE_ERR_NO_COLUMN_NAME_SPECIFIED, 64, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "NoColumnNameSpecified")              \
    X(SE_ERR_NO_COLUMN_NAME_SPECIFIED_RELATION_NAME_UNKNOWN, 65, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "NoColumnNameSpecifiedRelationNameUnknown") \
    X(SE_ERR_NO_MERGE_OPERATION_SPECIFIED, 66, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "NoMergeOperationSpecified")      \
    X(SE_ERR_NON_GROUPING_COL_IN_SEL_LIST, 67, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "NonGroupingColInSelList")        \
    X(SE_ERR_NON_UNIQUE_COL_REF, 68, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "NonUniqueColRef")                          \
    X(SE_ERR_ORDER_BY_EXPR_NOT_IN_SELECT_DISTINCT, 69, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "OrderByExprNotInSelectDistinct") \
    X(SE_ERR_ORDER_BY_EXPR_NOT_IN_SELECT_LIST, 70, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "OrderByExprNotInSelectList") \
    X(SE_ERR_ORDER_BY_POSITION_NUMBER_OUT_OF_RANGE, 71, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "OrderByPositionNumberOutOfRange") \
    X(SE_ERR_GROUP_BY_POSITION_NUMBER_OUT_OF_RANGE, 72, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "GroupByPositionNumberOutOfRange") \
    X(SE_ERR_GROUP_BY_POSITION_NUMBER_WITH_STAR, 73, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "GroupByPositionNumberWithStar") \
    X(SE_ERR_ORDER_BY_IN_SUB_QUERY_WITHOUT_TOP, 74, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "OrderByInSubQueryWithoutTop") \
    X(SE_ERR_ROW_CONSTRUCTOR_NOT_SUPPORTED, 75, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "RowConstructorNotSupported")    \
    X(SE_ERR_SET_FN_IN_IF_COND, 76, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "SetFnInIFCond")                             \
    X(SE_ERR_SUB_QUERY_IN_IF_COND, 77, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "SubQueryInIFCond")                       \
    X(SE_ERR_TABLE_OR_COR_NAME_NOT_UNIQUE, 78, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "TableOrCorNameNotUnique")        \
    X(SE_ERR_MAX_BINARY_LITERAL_LEN_EXCEEDED, 79, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "MaxBinaryLiteralLenExceeded") \
    X(SE_ERR_MAX_CHAR_LITERAL_LEN_EXCEEDED, 80, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "MaxCharLiteralLenExceeded")     \
    X(SE_ERR_MAX_INDEX_SIZE_EXCEEDED, 81, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "MaxIndexSizeExceeded")                \
    X(SE_ERR_MAX_ROW_SIZE_EXCEEDED, 82, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "MaxRowSizeExceeded")                    \
    X(SE_ERR_MAX_STATEMENT_LEN_EXCEEDED, 83, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "MaxStatementLenExceeded")          \
    X(SE_ERR_MAX_CATALOG_NAME_LEN_EXCEEDED, 84, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "MaxCatalogNameLenExceeded")     \
    X(SE_ERR_MAX_COLUMN_NAME_LEN_EXCEEDED, 85, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "MaxColumnNameLenExceeded")       \
    X(SE_ERR_MAX_COLUMNS_IN_GROUP_BY_EXCEEDED, 86, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "MaxColumnsInGroupByExceeded") \
    X(SE_ERR_MAX_COLUMNS_IN_INDEX_EXCEEDED, 87, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "MaxColumnsInIndexExceeded")     \
    X(SE_ERR_MAX_COLUMNS_IN_ORDER_BY_EXCEEDED, 88, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "MaxColumnsInOrderByExceeded") \
    X(SE_ERR_MAX_COLUMNS_IN_SELECT_EXCEEDED, 89, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "MaxColumnsInSelectExceeded")   \
    X(SE_ERR_MAX_COLUMNS_IN_TABLE_EXCEEDED, 90, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "MaxColumnsInTableExceeded")     \
    X(SE_ERR_MAX_CURSOR_NAME_LEN_EXCEEDED, 91, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "MaxCursorNameLenExceeded")       \
    X(SE_ERR_MAX_IDENTIFIER_LEN_EXCEEDED, 92, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "MaxIdentifierLenExceeded")        \
    X(SE_ERR_MAX_PROCEDURE_NAME_LEN_EXCEEDED, 93, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "MaxProcedureNameLenExceeded") \
    X(SE_ERR_MAX_SCHEMA_NAME_LEN_EXCEEDED, 94, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "MaxSchemaNameLenExceeded")       \
    X(SE_ERR_MAX_TABLE_NAME_LEN_EXCEEDED, 95, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "MaxTableNameLenExceeded")         \
    X(SE_ERR_MAX_TABLES_IN_SELECT_EXCEEDED, 96, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "MaxTablesInSelectExceeded")     \
    X(SE_ERR_MAX_USER_NAME_LEN_EXCEEDED, 97, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "MaxUserNameLenExceeded")           \
    X(SE_ERR_RESERVED_KEYWORD_USED, 98, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "ReservedKeywordUsed")                   \
    X(SE_ERR_INVALID_SQL_DATA_TYPE_SPECIFIED, 99, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "InvalidSqlDataTypeSpecified") \
    X(SE_ERR_INVALID_NUMBER_COLUMNS_SET, 100, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "InvalidNumberColumnsSet")         \
    X(SE_ERR_INVALID_OP_DRIVER_READ_ONLY, 101, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "InvalidOpDriverReadOnly")        \
    X(SE_ERR_DUPLICATE_INSERT_COLUMN, 102, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "DuplicateInsertColumn")              \
    X(SE_ERR_TOP_AND_LIMIT, 103, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "TopAndLimit")                                  \
    X(SE_ERR_CORRELATION_SPEC_NON_UNIQUE_COLUMNS, 104, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "CorrelationSpecNonUniqueColumns") \
    X(SE_ERR_CORRELATION_SPEC_INVALID_NUM_COLUMNS, 105, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "CorrelationSpecInvalidNumColumns") \
    X(SE_ERR_INVALID_SET_FN, 106, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "InvalidSetFn")                                \
    X(SE_ERR_CUSTOM_SET_FN_NOT_SUPPORTED, 107, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "CustomSetFnNotSupported")        \
    X(SE_ERR_AS_CLAUSE_COLUMN_LIST_INVALID_NUM_COLUMNS, 108, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "AsClauseColumnListInvalidNumColumns") \
    X(SE_ERR_TABLE_OR_VIEW_ALREADY_EXISTS, 109, DIAG_BASE_TABLE_OR_VIEW_EXISTS, "TableOrViewAlreadyExists")           \
    X(SE_ERR_TABLE_OR_VIEW_NOT_FOUND, 110, DIAG_BASE_TABLE_OR_VIEW_NOT_FOUND, "TableOrViewNotFound")                  \
    X(SE_ERR_INDEX_ALREADY_EXISTS, 111, DIAG_INDEX_EXISTS, "IndexAlreadyExists")                                      \
    X(SE_ERR_INDEX_NOT_FOUND, 112, DIAG_INDEX_NOT_FOUND, "IndexNotFound")                                             \
    X(SE_ERR_COLUMN_NOT_FOUND, 113, DIAG_COLUMN_NOT_FOUND, "ColumnNotFound")                                          \
    X(SE_ERR_MULTI_PART_COL_NAME_NOT_BOUND, 114, DIAG_COLUMN_NOT_FOUND, "MultiPartColNameNotBound")                   \
    X(SE_ERR_STORED_PROCEDURE_NOT_FOUND, 115, DIAG_GENERAL_ERROR, "StoredProcedureNotFound")                          \
    X(SE_ERR_DUPLICATE_PARAMETER_INDEX, 116, DIAG_GENERAL_ERROR, "DuplicateParameterIndex")                           \
    X(SE_ERR_INVALID_PARAMETER_INDEX, 117, DIAG_GENERAL_ERROR, "InvalidParameterIndex")                               \
    X(SE_ERR_INVALID_RETURN_VALUE_INDEX, 118, DIAG_GENERAL_ERROR, "InvalidReturnValueIndex")                          \
    X(SE_ERR_INVALID_NUMBER_PROCEDURE_PARAMETERS, 119, DIAG_GENERAL_ERROR, "InvalidNumberProcedureParameters")        \
    X(SE_ERR_INVALID_NUMBER_STORED_PROCEDURE_RESULTS, 120, DIAG_GENERAL_ERROR, "InvalidNumberStoredProcedureResults") \
    X(SE_ERR_INVALID_DEFAULT_PARAM, 121, DIAG_GENERAL_ERROR, "InvalidDefaultParam")                                   \
    X(SE_ERR_CANNOT_RETRIEVE_DEFAULT_PARAM, 122, DIAG_GENERAL_ERROR, "CannotRetrieveDefaultParam")                    \
    X(SE_ERR_DEFAULT_SPEC_FOR_NON_DEFAULT_PARAM, 123, DIAG_GENERAL_ERROR, "DefaultSpecForNonDefaultParam")            \
    X(SE_ERR_TOP_PERCENT_CANT_COMPUTE_ROW_COUNT, 124, DIAG_GENERAL_ERROR, "TopPercentCantComputeRowCount")            \
    X(SE_ERR_CANT_PUSH_FIXED_LENGTH_DATA_IN_PARTS, 125, DIAG_GENERAL_ERROR, "CantPushFixedLengthDataInParts")         \
    X(SE_ERR_PUSHED_PARAM_DATA_TOO_LARGE, 126, DIAG_GENERAL_ERROR, "PushedParamDataTooLarge")                         \
    X(SE_ERR_INVALID_PUSHED_PARAM_CONVERSION, 127, DIAG_GENERAL_ERROR, "InvalidPushedParamConversion")                \
    X(SE_ERR_INVALID_DATA_ENGINE_PROP, 128, DIAG_GENERAL_ERROR, "InvalidDataEngineProp")                              \
    X(SE_ERR_CANNOT_CREATE_COLLATOR, 129, DIAG_GENERAL_ERROR, "CannotCreateCollator")                                 \
    X(SE_ERR_INVALID_NUMBER_TYPE_PARAMETERS, 130, DIAG_GENERAL_ERROR, "InvalidNumberTypeParameters")                  \
    X(SE_ERR_CANNOT_QUERY_PARAMETER_VALUE_DURING_PASSDOWN, 131, DIAG_GENERAL_ERROR, "CannotQueryParameterValueDuringPassdown") \
    X(SE_ERR_CANNOT_CREATE_TABLE, 132, DIAG_GENERAL_ERROR, "CannotCreateTable")                                       \
    X(SE_ERR_INVALID_SQL_DATA_TYPE, 133, DIAG_INVALID_SQL_DATA_TYPE, "InvalidSqlDataType")                            \
    X(SE_ERR_INVALID_OUTPUT_PARAMETER, 134, DIAG_INVALID_PARAM_TYPE, "InvalidOutputParameter")                        \
    X(SE_ERR_CATALOG_NOT_SUPPORTED, 135, DIAG_OPTL_FEAT_NOT_IMPLD, "CatalogNotSupported")                             \
    X(SE_ERR_SCHEMA_NOT_SUPPORTED, 136, DIAG_OPTL_FEAT_NOT_IMPLD, "SchemaNotSupported")                               \
    X(SE_ERR_CREATE_INDEX_NOT_SUPPORTED, 137, DIAG_OPTL_FEAT_NOT_IMPLD, "CreateIndexNotSupported")                    \
    X(SE_ERR_CREATE_TABLE_NOT_SUPPORTED, 138, DIAG_OPTL_FEAT_NOT_IMPLD, "CreateTableNotSupported")                    \
    X(SE_ERR_DROP_INDEX_NOT_SUPPORTED, 139, DIAG_OPTL_FEAT_NOT_IMPLD, "DropIndexNotSupported")                        \
    X(SE_ERR_DROP_TABLE_NOT_SUPPORTED, 140, DIAG_OPTL_FEAT_NOT_IMPLD, "DropTableNotSupported")                        \
    X(SE_ERR_TABLE_CONSTRAINT_NOT_SUPPORTED, 141, DIAG_OPTL_FEAT_NOT_IMPLD, "TableConstraintNotSupported")            \
    X(SE_ERR_FEATURE_NOT_SUPPORTED, 142, DIAG_OPTL_FEAT_NOT_IMPLD, "FeatureNotSupported")                             \
    X(SE_ERR_REC_DELETE_NOT_SUPPORTED, 143, DIAG_OPTL_FEAT_NOT_IMPLD, "RECDeleteNotSupported")                        \
    X(SE_ERR_REC_UPDATE_NOT_SUPPORTED, 144, DIAG_OPTL_FEAT_NOT_IMPLD, "RECUpdateNotSupported")                        \
    X(SE_ERR_REC_SINGLE_VALUE_INSERT_NOT_SUPPORTED, 145, DIAG_OPTL_FEAT_NOT_IMPLD, "RECSingleValueInsertNotSupported") \
    X(SE_ERR_REC_MULTIPLE_VALUE_INSERT_NOT_SUPPORTED, 146, DIAG_OPTL_FEAT_NOT_IMPLD, "RECMultipleValueInsertNotSupported") \
    X(SE_ERR_REC_INSERT_SELECT_NOT_SUPPORTED, 147, DIAG_OPTL_FEAT_NOT_IMPLD, "RECInsertSelectNotSupported")           \
    X(SE_ERR_REC_INVALID_COLUMNS, 148, DIAG_OPTL_FEAT_NOT_IMPLD, "RECInvalidColumns")

/// The errors of the table, by value; each is known by its message key.
enum SESqlErrorType
{
// Uses the first two fields of a row and drops the other two, so the row of
// SE_ERR_DIVISION_BY_ZERO becomes "SE_ERR_DIVISION_BY_ZERO = 11" and a comma. The dropped state is
// not looked up here. A macro that does use it must have the DIAG_ names in reach, because the
// list writes them without their Support namespace. The fields go by position, so a further field
// in the list needs a further parameter here and in every other macro that is passed to the list.
#define KELVRA_SE_ERROR_ENUMERATOR(type, value, state, key) type = value,
    // Expands to 149 enumerators, 0 to 148 without gap or repeat. SEThrowSqlError uses the value
    // as a subscript, so 11 must find the twelfth row of the table. A new error therefore goes to
    // the end with the value 149, needs a continuation backslash on the row before it, and raises
    // SE_SQL_ERROR_COUNT to 150. A row put in the middle would mean renumbering the rows after it.
    // C++ lets two enumerators share a value, so the enum itself gives no protection against a
    // repeated number.
    KELVRA_SE_SQL_ERRORS(KELVRA_SE_ERROR_ENUMERATOR)
#undef KELVRA_SE_ERROR_ENUMERATOR
};

/// The number of rows of the error table.
constexpr int SE_SQL_ERROR_COUNT = 149;

/// One SQL error: its diagnostic state and message key from the table, and the row
/// and column it concerns (-1 when none).
class SESqlError
{
public:
    /// One row of the error table.
    struct Row
    {
        // Repeats the row's own position: with the table in value order, s_errorTable[n].m_type
        // equals n, for example SE_ERR_COLUMN_NOT_FOUND at 113. SEThrowSqlError reads a row by
        // subscript without comparing this field, so a row out of order would give it another
        // error's key with no sign of the mix-up. The field makes it possible to check the order
        // against the subscript.
        SESqlErrorType m_type;
        // Sorts an error into a class but does not identify it, because many types share a state.
        // The types 26 to 108 all carry DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, and types 2 and 3,
        // for CONVERT and CAST, have the same state and differ in their key. An application that
        // tests the SQLSTATE sees this class, so changing a row's state changes what such an
        // application can react to, even when the message stays the same.
        Support::DiagState m_state;
        // Points to a narrow, null-terminated string that the row does not own, so the characters
        // have to live as long as the static table; the string literals of the list do. The trace
        // in SEThrowSqlError prints this pointer directly with %s, so it must not be null. It is a
        // lookup key and not the message: rewording a message leaves it alone, while renaming it
        // needs the same change in the message file.
        const char* m_key;
    };

    /// The table, one row per value, in value order.
    static const Row s_errorTable[SE_SQL_ERROR_COUNT];

    // Makes an error without a position, with -1 for row and column, which is the kind
    // SEThrowSqlError raises. It is explicit so that an SESqlErrorType passed where an SESqlError
    // is expected does not become one unnoticed; callers write SESqlError(type). The type selects
    // a table row and so has to be a value of the list. An integer cast to the enum, such as 149,
    // has no row behind it.
    explicit SESqlError(SESqlErrorType type);
    // Makes an error that names the place it concerns. The row comes before the column: (type, 5,
    // 2) means row 5, column 2. A call with the two swapped still compiles, because the integer
    // types convert to each other, and it could also cut off a large row number, since the column
    // parameter is only an int. Pass -1 for a part that does not apply.
    SESqlError(SESqlErrorType type, long long row, int column);

    /// Takes state and key from the type's row; row and column stay.
    void Init(SESqlErrorType type);

    // Returned by value, so the result stays usable after the error object is gone. It belongs
    // with GetMsgKey: both describe the same table row, and the exception constructors that take
    // an SESqlError pass the two on together.
    Support::DiagState GetDiagState() const { return m_state; }
    // Returns a reference to the member, which is valid only while this object lives, and a later
    // Init changes the text behind it. Building SESqlErrorException(SESqlError(type)) still works,
    // because the temporary lives until the end of the full expression and so through the whole
    // constructor call. Code that needs the key for longer has to store it in a kelvra_wstring of
    // its own.
    const Support::kelvra_wstring& GetMsgKey() const { return m_key; }
    // A result of -1 means that no row applies. The exception constructors pass that value on
    // unchanged, so whoever uses the number as a position has to test for it first.
    int64_t GetRowNumber() const { return m_row; }
    // A result of -1 means that no column applies. It has to be tested apart from the row number,
    // because the two are separate values and the getters do not tie them together: an error can
    // name a row and leave the column at -1.
    int32_t GetColNumber() const { return m_column; }

private:
    // Changes together with m_key, since both must come from one table row. Setting one alone
    // could report DIAG_DIVISION_BY_ZERO with the message of ColumnNotFound. Init is there to
    // replace the pair in one step when the error turns out to be of another type.
    Support::DiagState m_state;
    // Has 64 bits, so a row number above 2147483647 still fits, which the column's type could not
    // hold. Init does not touch it: an error that is given another type goes on naming the same
    // row.
    int64_t m_row;
    // Signed because -1 stands for no column; an unsigned type of the same width would turn it
    // into 4294967295, which looks like a real position. Like the row number, it survives a call
    // of Init.
    int32_t m_column;
    // Holds the table's narrow key in the string type that the exception constructors take, so
    // GetMsgKey can hand it out without a conversion. It is declared last and is therefore
    // initialized last, in whatever order a constructor's initializer list names the members.
    Support::kelvra_wstring m_key;
};

} // namespace SQLEngine
} // namespace Kelvra

#endif
