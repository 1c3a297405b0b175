/* The SQL grammar: an SQL-92 subset with the ODBC escapes, TOP and LIMIT, MERGE,
 * IF, named parameters, the vendor escape and the native escape. A pure LALR(1)
 * parser from bison's C skeleton, compiled as C++. Every node is made through the
 * parse-tree builder, which owns it; the parser never deletes a node.
 *
 * The parser's stacks start with room for 200 entries and double up to 10,000;
 * deeper statements fail with "memory exhausted". They stay growable in C++
 * because the value type is a union of pointers and the location type is the
 * default one (both trivially copyable). Their storage comes from the builder,
 * which frees it however the parse ends, exceptions from actions included. */

%code requires {
namespace Kelvra { namespace SQLEngine {
class PSAbstractParseTreeBuilder;
class PSParseNode;
} }
}

%code top {
#include <cstddef>

#define YYINITDEPTH 200
#define YYMAXDEPTH 10000
}

%code {
#include "sqlengine/parser/PSAbstractParseTreeBuilder.h"
#include "sqlengine/grammar/PSScannerSupport.h"
#include "sqlengine/limits/PSLimitChecker.h"
#include "sqlengine/parsetree/PSNonTerminalParseNode.h"

#include <cstring>

using namespace Kelvra::SQLEngine;

/* Only the lookahead's location is read (for the error position), so a reduced
 * symbol's location is not computed from its parts. */
#define YYLLOC_DEFAULT(Current, Rhs, N) ((Current) = YYRHSLOC(Rhs, 0))

/* Stack storage from the builder (see the note at the top). */
#define YYMALLOC(size) builder->AllocateParserStack(size)
#define YYFREE(block) builder->FreeParserStack(block)

int ps_sql_lex(PS_SQL_STYPE* value, PS_SQL_LTYPE* location, PSAbstractParseTreeBuilder* builder);
void ps_sql_error(PS_SQL_LTYPE* location, PSAbstractParseTreeBuilder* builder, const char* message);

/* A non-terminal node with the listed children, in order. */
#define NODE(type, ...) builder->BuildNonTerminalNodeWith(type, {__VA_ARGS__})
#define EMPTY_NODE(type) builder->BuildNonTerminalNode(type)
#define NULL_NODE() builder->BuildNullNode()
#define FLAG(type, flag) builder->BuildFlagNode(type, flag)
#define IDENT(text) builder->BuildIdentifierNode(text, false)
#define QIDENT(text) builder->BuildIdentifierNode(text, true)
#define LITERAL(text, type) builder->BuildLiteralNode(text, type)
#define FN(name) builder->BuildScalarOrAggrFnNode(name)
#define APPEND(list, child) (list)->AddChild(child)
#define CHECKER builder->GetLimitChecker()

/* "syntax error" at the lookahead's end moved back by `back` bytes; the parse ends. */
#define SYNTAX_ERROR_BACK(back)                                                                  \
    do                                                                                           \
    {                                                                                            \
        builder->SetErrorMessageAndPosition("syntax error", yylloc.last_column - (back));        \
        YYABORT;                                                                                 \
    } while (0)

/* Folds a LIMIT (or a null node) into the select it limits. */
#define FOLD_LIMIT(limit, query)                                                                 \
    do                                                                                           \
    {                                                                                            \
        int back_ = 0;                                                                           \
        if (!builder->FoldLimit(limit, query, back_))                                            \
        {                                                                                        \
            SYNTAX_ERROR_BACK(back_);                                                            \
        }                                                                                        \
    } while (0)

/* A value of LIMIT or TOP: a parameter or an unsigned integer literal. */
#define CHECK_LIMIT_VALUE(value)                                                                 \
    do                                                                                           \
    {                                                                                            \
        if (!PSAbstractParseTreeBuilder::IsLimitValue(value))                                    \
        {                                                                                        \
            SYNTAX_ERROR_BACK(PSAbstractParseTreeBuilder::TextLength(value));                    \
        }                                                                                        \
    } while (0)

/* An escape keyword (oj, vendor, MicroSoft, product, ODBC, pred), compared without
 * case; a wrong word stops the parse without a message. */
#define REQUIRE_WORD(text, word)                                                                 \
    do                                                                                           \
    {                                                                                            \
        if (!PSAbstractParseTreeBuilder::IsWord(text, word))                                     \
        {                                                                                        \
            YYABORT;                                                                             \
        }                                                                                        \
    } while (0)
}

%define api.pure full
%define api.prefix {ps_sql_}
%locations
%parse-param {Kelvra::SQLEngine::PSAbstractParseTreeBuilder* builder}
%lex-param {Kelvra::SQLEngine::PSAbstractParseTreeBuilder* builder}

%initial-action {
    builder->GetLimitChecker().Reset();
}

%union {
    /* Token text in a builder buffer (or a constant), valid until the parse ends. */
    const char* text;
    Kelvra::SQLEngine::PSParseNode* node;
}

/* Keywords; the relaxed ones and CURRENT_DATE/TIME/TIMESTAMP carry the word as written. */
%token T_ADD T_ALL T_ALTER T_AND T_ANY T_AS T_ASC
%token <text> T_AVG
%token T_BETWEEN T_BY T_CALL T_CASCADE T_CASE T_CAST T_CATALOG T_CHECK T_COALESCE T_COLUMN
%token <text> T_COLUMNS
%token T_CONSTRAINT T_CONVERT T_CORRESPONDING
%token <text> T_COUNT
%token T_CREATE T_CROSS
%token <text> T_CURRENT_DATE T_CURRENT_TIME T_CURRENT_TIMESTAMP T_DATE T_DAY
%token T_DEFAULT T_DELETE T_DESC T_DISTINCT T_DROP T_ELSE T_END T_ESCAPE T_EXCEPT T_EXISTS
%token <text> T_EXTRACT
%token T_FN T_FOR T_FOREIGN T_FROM T_FULL T_GRANT T_GROUP T_HAVING
%token <text> T_HOUR
%token T_IF T_IN T_INDEX T_INNER T_INSERT T_INTERSECT T_INTERVAL T_INTO T_IS T_JOIN T_KEY T_LEFT
%token T_LIKE T_LIMIT T_MATCHED
%token <text> T_MAX
%token T_MERGE
%token <text> T_MIN T_MINUTE T_MONTH T_NATIVE
%token T_NOT T_NULL T_NULLIF T_ON T_OPTION T_OR T_ORDER T_OUTER
%token <text> T_PASSING
%token T_PERCENT T_PRIMARY T_PRIVILEGES T_PROCEDURE T_PUBLIC T_REFERENCES T_RESTRICT
%token <text> T_RETURN T_RETURNING
%token T_REVOKE T_RIGHT T_SCHEMA
%token <text> T_SECOND
%token T_SELECT T_SET T_SOME T_STDDEV T_STDDEV_POP
%token <text> T_SUM
%token T_SVBEGIN T_SVEND T_TABLE T_THEN
%token <text> T_TIME T_TIMESTAMP
%token T_TIMESTAMPADD T_TIMESTAMPDIFF T_TO T_TOP T_UNION T_UNIQUE T_UPDATE T_USAGE
%token <text> T_USER
%token T_USING T_VALUES T_VAR T_VAR_POP T_VIEW T_WHEN T_WHERE T_WITH
%token <text> T_YEAR

/* The other terminals. */
%token T_INVALID_CHAR
%token <text> T_APPROX_NUM_LIT T_CHAR_STR_LIT
%token T_CONCAT
%token <text> T_DATATYPE T_DECNUM_LIT
/* The opening of the LIKE escape, "{escape": one token, so that a brace after a
 * LIKE pattern is read as this escape or as {LIMIT ...} by what follows it. */
%token T_ESCAPE_BRACE
%token T_EQ T_GE T_GT
%token <text> T_IDENTIFIER
%token T_LE T_LT T_NE T_NOTLIKE
%token <text> T_QIDENTIFIER T_TSIDATATYPE T_USINT_LIT

/* Markers reserved for settling conflicts; the rules below need none of them. */
%token LOW HIGH VERY_HIGH

/* Cross joins associate to the left: "a CROSS JOIN b JOIN c ON x" joins (a, b)
 * with c. A qualified join needs its ON before it can be reduced, so an ON
 * clause always belongs to the nearest JOIN that has none. */
%left T_CROSS T_JOIN T_INNER T_LEFT T_RIGHT T_FULL

/* Conditions and value expressions, loosest first: OR, AND; + - and ||; * and /;
 * a doubled minus sign binds tightest; NOT and a single sign take a primary. Each
 * is one rule of one non-terminal settled by these levels, where a rule per level
 * would have every operand climb through the levels: the parse is the same, with
 * a few reductions per operand fewer, and a long list or chain is mostly operands. */
%left T_OR
%left T_AND
%left '+' '-' T_CONCAT
%left '*' '/'
%precedence DOUBLE_MINUS

/* The conflicts left, each settled by shifting (bison's default), pinned so that
 * a new one fails the build:
 * - 6: a relaxed keyword before "(" (AVG, COUNT, EXTRACT, MAX, MIN, SUM) takes its
 *   keyword's rule, so COUNT( starts the set function, not a call of "COUNT";
 * - 2: NATIVE before a character literal opens the native escape, as a statement
 *   and as a value, not the escape word of {word 'text'};
 * - 4: a LIMIT or {LIMIT} directly after a SELECT block, at the top and
 *   inside parentheses, belongs to that SELECT;
 * - 2: a parenthesised single value is a value in parentheses, not a one-element
 *   row, in a value and in a condition: (a) = 1 compares a with 1;
 * - 1: p() is a call with an empty argument list, not one default argument;
 * - 9: "(" after an interval literal's field (YEAR, MONTH, DAY, HOUR, MINUTE,
 *   SECOND, and SECOND after TO) opens its precision. */
%expect 24

%type <text> IdentLiteral RestrictedRelaxedIdent UnrestrictedRelaxedIdent
%type <node> ExecStmt Empty RestrictedIdentifier Identifier
%type <node> TopLevelSelectStmt OrderBy SortSpecificationList SortSpecification SortKey OrderingSpecification_Opt
%type <node> Limit_Opt LimitOrLimitEscape LimitOrLimitWithSkip LimitWithSkip Limit DirectSelectStmt QueryExpression
%type <node> NonJoinQueryExpression NonJoinQueryTerm NonJoinQueryPrimaryLimitOpt NonJoinQueryPrimary SimpleTable
%type <node> TableValueConstructor TableValueConstructorList RowValueConstructor RowValueConstructorList
%type <node> RowValueConstructorElement SubQuery QuerySpecification SelectLimit_Opt Percent_Opt SetQuantifier
%type <node> SetQuantifier_Opt SelectList SelectSubList SelectSubListItem DerivedColumn AS_Clause_Opt
%type <node> ColumnReference ColumnNameList ColumnNameList_Opt ColumnName RestrictedColumnName TableReferenceList
%type <node> TableReference TablePrimary CorrelationSpec CorrelationName DerivedColumnList_Opt WhereSearchCond_Opt
%type <node> GroupBy_Opt GroupByExpressionList Having_Opt JoinedTable QualifiedJoin JoinType OuterJoinVT OuterJoinVS
%type <node> TableName QualifiedName QualifiedIdentifier
%type <node> CreateIndexStmt Unique_Opt Index_Type_Opt OrderColumnList OrderColumn CreateViewStmt CreateTableStmt
%type <node> ColumnDefinitionList ColumnDefinition ColumnConstraintDefinition_Opt UniqueSpecification
%type <node> TableConstraintDefinitionList TableConstraintDefinition DropTableStmt DropBehavior DropViewStmt
%type <node> DropIndexStmt AlterTableStmt AddColumnDefinition
%type <node> DeleteStmtSearched InsertStmt InsertList UpdateStmtSearched SetClauseList SetClause UpdateSource
%type <node> MergeStmt CorrelationSpec_Opt MergeOperationSpec MergeWhenMatchedClause MergeWhenNotMatchedClause
%type <node> SetStmt ProcedureStmt ProcedureCall ProcedureName QualifiedProcedureName ProcedureParams_Opt
%type <node> ProcedureParamList ProcedureRetVal ReturnEscapeStmt NestedQueryString GrantStmt Privileges ActionList
%type <node> Action PrivilegeColumnList_Opt ObjectName GranteeList Grantee AuthorizationIdentifier RevokeStmt
%type <node> SearchCondition BooleanValueExpression BooleanPrimary Predicate
%type <node> ComparisonPredicate ComparisonOp BetweenPredicate InPredicate InPredicateValue InValueList LikePredicate
%type <node> EscapeCharacter_Opt DynamicParameter NullPredicate QuantifiedComparisonPredicate Quantifier
%type <node> ExistsPredicate VSPredicate PredVT VSPredList VSPredItem
%type <node> ValueVS ValueVT DateTimeTSGuidValueVT ScalarOrAggrFn ParamList_Opt Params_Opt ParamList ConvertParams
%type <node> CastParams DataTypeAttributeList_Opt ExtractParams SetFunctionSpecification SetFunction
%type <node> Expression ValueExpressionPrimary UnsignedValueSpecification ValueSpecification
%type <node> UnsignedLiteral Literal UnsignedNumericLiteral SignedNumericLiteral ExactNumericLiteral
%type <node> GeneralValueSpecification GeneralLiteral IntervalLiteral IntervalString IntervalLeadingPrecision_Opt
%type <node> IntervalFractionalSecondsPrecision_Opt IntervalSecondsPrecision_Opt IntervalSign_Opt DateTimeLiteral
%type <node> ParameterSpecification ParameterName
%type <node> CaseExpression CaseSpecification CaseAbbreviation CoalesceList CoalesceListExpression SimpleCase
%type <node> SearchedCase SimpleWhenClauseList SearchedWhenClauseList SimpleWhenClause SearchedWhenClause
%type <node> ElseClause_Opt Result
%type <node> DataType DataTypeAttributeList DataTypeAttributeValue IntervalType
%type <node> NativeSyntaxStmt NativeSyntaxValueExpression NativeSyntax PassingClause_Opt PassingClause
%type <node> PassingClauseList PassingClauseDefinition DataType_Opt PassingClauseName_Opt PassingClauseName
%type <node> PassingClauseValue ReturningClause ColumnsClause

%start TopLevel

%%

/* ---- Statements and identifiers ---- */

TopLevel
    : ExecStmt                      { builder->SetRoot($1); }
    ;

ExecStmt
    : TopLevelSelectStmt
    | DirectSelectStmt
    | AlterTableStmt
    | CreateIndexStmt
    | CreateTableStmt
    | CreateViewStmt
    | DeleteStmtSearched
    | DropIndexStmt
    | DropTableStmt
    | DropViewStmt
    | InsertStmt
    | GrantStmt
    | MergeStmt
    | ProcedureStmt
    | ReturnEscapeStmt
    | RevokeStmt
    | SetStmt
    | UpdateStmtSearched
    ;

Empty
    : %empty                        { $$ = NULL_NODE(); }
    ;

RestrictedIdentifier
    : T_IDENTIFIER                  { $$ = IDENT($1); }
    | T_QIDENTIFIER                 { $$ = QIDENT($1); }
    | RestrictedRelaxedIdent        { $$ = IDENT($1); }
    ;

IdentLiteral
    : T_IDENTIFIER
    | T_QIDENTIFIER
    | RestrictedRelaxedIdent
    ;

RestrictedRelaxedIdent
    : T_AVG | T_COLUMNS | T_COUNT | T_DATE | T_DAY | T_HOUR | T_MAX | T_MIN | T_MINUTE | T_MONTH
    | T_NATIVE | T_PASSING | T_SECOND | T_RETURN | T_RETURNING | T_SUM | T_TIME | T_TIMESTAMP | T_YEAR
    | T_EXTRACT
    ;

Identifier
    : RestrictedIdentifier
    | UnrestrictedRelaxedIdent      { $$ = IDENT($1); }
    ;

UnrestrictedRelaxedIdent
    : T_USER | T_CURRENT_DATE | T_CURRENT_TIME | T_CURRENT_TIMESTAMP
    ;

/* ---- Query expressions ---- */

TopLevelSelectStmt
    : DirectSelectStmt OrderBy Limit_Opt
        {
            $$ = NODE(PS_NT_TOP_LEVEL_SELECT_STATEMENT, $1, $2);
            FOLD_LIMIT($3, $1);
        }
    | DirectSelectStmt LimitOrLimitEscape
        {
            $$ = $1;
            FOLD_LIMIT($2, $1);
        }
    ;

OrderBy
    : T_ORDER T_BY SortSpecificationList                        { $$ = NODE(PS_NT_ORDER_BY, $3); }
    ;

SortSpecificationList
    : SortSpecification                                         { $$ = NODE(PS_NT_SORT_SPECIFICATION_LIST, $1); }
    | SortSpecificationList ',' SortSpecification               { $$ = APPEND($1, $3); }
    ;

SortSpecification
    : SortKey OrderingSpecification_Opt
        {
            $$ = NODE(PS_NT_SORT_SPECIFICATION, $1, $2);
            CHECKER.IncrementOrderByColumnsCount();
        }
    ;

SortKey
    : Expression
    ;

OrderingSpecification_Opt
    : T_ASC                         { $$ = FLAG(PS_NT_ORDERING_SPECIFICATION_OPT, PS_FLAG_ASC); }
    | T_DESC                        { $$ = FLAG(PS_NT_ORDERING_SPECIFICATION_OPT, PS_FLAG_DESC); }
    | Empty
    ;

Limit_Opt
    : LimitOrLimitEscape
    | Empty
    ;

LimitOrLimitEscape
    : LimitOrLimitWithSkip
    | '{' LimitOrLimitWithSkip '}'  { $$ = $2; }
    ;

LimitOrLimitWithSkip
    : Limit
    | LimitWithSkip
    ;

LimitWithSkip
    : T_LIMIT UnsignedValueSpecification ',' UnsignedValueSpecification
        {
            CHECK_LIMIT_VALUE($2);
            CHECK_LIMIT_VALUE($4);
            $$ = NODE(PS_NT_LIMIT_SKIP, $2, $4);
        }
    ;

Limit
    : T_LIMIT UnsignedValueSpecification
        {
            CHECK_LIMIT_VALUE($2);
            $$ = NODE(PS_NT_LIMIT, $2);
        }
    ;

DirectSelectStmt
    : QueryExpression
    | '(' QueryExpression ')'       { $$ = $2; }
    ;

QueryExpression
    : NonJoinQueryExpression
    | NativeSyntaxStmt
    ;

NonJoinQueryExpression
    : NonJoinQueryTerm
    | DirectSelectStmt Limit_Opt T_UNION NonJoinQueryTerm
        { $$ = NODE(PS_NT_UNION, $1, $4); FOLD_LIMIT($2, $1); }
    | DirectSelectStmt Limit_Opt T_UNION T_ALL NonJoinQueryTerm
        { $$ = NODE(PS_NT_UNION_ALL, $1, $5); FOLD_LIMIT($2, $1); }
    | DirectSelectStmt Limit_Opt T_EXCEPT NonJoinQueryTerm
        { $$ = NODE(PS_NT_EXCEPT, $1, $4); FOLD_LIMIT($2, $1); }
    | DirectSelectStmt Limit_Opt T_EXCEPT T_ALL NonJoinQueryTerm
        { $$ = NODE(PS_NT_EXCEPT_ALL, $1, $5); FOLD_LIMIT($2, $1); }
    | DirectSelectStmt Limit_Opt T_UNION '(' NonJoinQueryTerm ')'
        { $$ = NODE(PS_NT_UNION, $1, $5); FOLD_LIMIT($2, $1); }
    | DirectSelectStmt Limit_Opt T_UNION T_ALL '(' NonJoinQueryTerm ')'
        { $$ = NODE(PS_NT_UNION_ALL, $1, $6); FOLD_LIMIT($2, $1); }
    | DirectSelectStmt Limit_Opt T_EXCEPT '(' NonJoinQueryTerm ')'
        { $$ = NODE(PS_NT_EXCEPT, $1, $5); FOLD_LIMIT($2, $1); }
    | DirectSelectStmt Limit_Opt T_EXCEPT T_ALL '(' NonJoinQueryTerm ')'
        { $$ = NODE(PS_NT_EXCEPT_ALL, $1, $6); FOLD_LIMIT($2, $1); }
    ;

NonJoinQueryTerm
    : NonJoinQueryPrimaryLimitOpt
    | NonJoinQueryTerm T_INTERSECT NonJoinQueryPrimaryLimitOpt
        { $$ = NODE(PS_NT_INTERSECT, $1, $3); }
    | NonJoinQueryTerm T_INTERSECT T_ALL NonJoinQueryPrimaryLimitOpt
        { $$ = NODE(PS_NT_INTERSECT_ALL, $1, $4); }
    | NonJoinQueryTerm T_INTERSECT '(' NonJoinQueryPrimaryLimitOpt ')'
        { $$ = NODE(PS_NT_INTERSECT, $1, $4); }
    | NonJoinQueryTerm T_INTERSECT T_ALL '(' NonJoinQueryPrimaryLimitOpt ')'
        { $$ = NODE(PS_NT_INTERSECT_ALL, $1, $5); }
    ;

NonJoinQueryPrimaryLimitOpt
    : NonJoinQueryPrimary Limit_Opt { $$ = $1; FOLD_LIMIT($2, $1); }
    ;

NonJoinQueryPrimary
    : SimpleTable
    ;

SimpleTable
    : QuerySpecification
    | TableValueConstructor
    ;

TableValueConstructor
    : T_VALUES TableValueConstructorList                        { $$ = $2; }
    ;

TableValueConstructorList
    : RowValueConstructor                                       { $$ = NODE(PS_NT_TABLE_VALUE_LIST, $1); }
    | TableValueConstructorList ',' RowValueConstructor         { $$ = APPEND($1, $3); }
    ;

RowValueConstructor
    : RowValueConstructorElement                                { $$ = NODE(PS_NT_ROW_VALUE_LIST, $1); }
    | '(' RowValueConstructorList ')'                           { $$ = $2; }
    ;

RowValueConstructorList
    : RowValueConstructorElement                                { $$ = NODE(PS_NT_ROW_VALUE_LIST, $1); }
    | RowValueConstructorList ',' RowValueConstructorElement    { $$ = APPEND($1, $3); }
    ;

RowValueConstructorElement
    : Expression
    | T_DEFAULT                     { $$ = FLAG(PS_NT_VALUE, PS_FLAG_DEFAULT); }
    ;

SubQuery
    : '(' QueryExpression ')'       { $$ = $2; }
    | '(' QuerySpecification OrderBy Limit_Opt ')'
        {
            $$ = NODE(PS_NT_SORTED_SELECT_STATEMENT, $2, $3);
            FOLD_LIMIT($4, $2);
        }
    | '(' QuerySpecification LimitOrLimitEscape ')'
        {
            $$ = $2;
            FOLD_LIMIT($3, $2);
        }
    ;

QuerySpecification
    : T_SELECT SetQuantifier_Opt SelectLimit_Opt SelectList T_FROM TableReferenceList WhereSearchCond_Opt
      GroupBy_Opt Having_Opt
        { $$ = NODE(PS_NT_SELECT_STATEMENT, $2, $3, $4, $6, $7, $8, $9); }
    | T_SELECT SetQuantifier_Opt SelectLimit_Opt SelectList
        { $$ = NODE(PS_NT_SELECT_STATEMENT, $2, $3, $4, NULL_NODE(), NULL_NODE(), NULL_NODE(), NULL_NODE()); }
    ;

SelectLimit_Opt
    : T_TOP UnsignedValueSpecification Percent_Opt
        {
            CHECK_LIMIT_VALUE($2);
            $$ = NODE(PS_NT_SELECT_LIMIT, $2, $3);
        }
    | Empty
    ;

Percent_Opt
    : Empty
    ;

SetQuantifier
    : T_ALL                         { $$ = FLAG(PS_NT_SET_QUANTIFIER_OPT, PS_FLAG_ALL); }
    | T_DISTINCT                    { $$ = FLAG(PS_NT_SET_QUANTIFIER_OPT, PS_FLAG_DISTINCT); }
    ;

SetQuantifier_Opt
    : SetQuantifier
    | Empty
    ;

SelectList
    : SelectSubList
    ;

SelectSubList
    : SelectSubListItem                                         { $$ = NODE(PS_NT_SELECT_LIST, $1); }
    | SelectSubList ',' SelectSubListItem                       { $$ = APPEND($1, $3); }
    ;

SelectSubListItem
    : DerivedColumn
        {
            $$ = $1;
            CHECKER.IncrementSelectListColumnsCount();
        }
    | Identifier '.' Identifier '.' Identifier '.' '*'
        {
            CHECKER.CheckMaxCatalogNameLen($1->ToString());
            CHECKER.CheckMaxSchemaNameLen($3->ToString());
            CHECKER.CheckMaxTableNameLen($5->ToString());
            $$ = NODE(PS_NT_COLUMN_REFERENCE, $1, $3, $5, FLAG(PS_NT_COLUMN_NAME, PS_FLAG_STAR));
            CHECKER.IncrementSelectListColumnsCount();
        }
    | Identifier '.' Identifier '.' '*'
        {
            CHECKER.CheckMaxSchemaNameLen($1->ToString());
            CHECKER.CheckMaxTableNameLen($3->ToString());
            $$ = NODE(PS_NT_COLUMN_REFERENCE, NULL_NODE(), $1, $3, FLAG(PS_NT_COLUMN_NAME, PS_FLAG_STAR));
            CHECKER.IncrementSelectListColumnsCount();
        }
    | Identifier '.' '*'
        {
            CHECKER.CheckMaxTableNameLen($1->ToString());
            $$ = NODE(PS_NT_COLUMN_REFERENCE, NULL_NODE(), NULL_NODE(), $1, FLAG(PS_NT_COLUMN_NAME, PS_FLAG_STAR));
            CHECKER.IncrementSelectListColumnsCount();
        }
    | '*'
        {
            $$ = NODE(PS_NT_COLUMN_REFERENCE, NULL_NODE(), NULL_NODE(), NULL_NODE(),
                      FLAG(PS_NT_COLUMN_NAME, PS_FLAG_STAR));
            CHECKER.IncrementSelectListColumnsCount();
        }
    ;

DerivedColumn
    : Expression AS_Clause_Opt                                  { $$ = NODE(PS_NT_DERIVED_COLUMN, $1, $2); }
    | BooleanValueExpression AS_Clause_Opt                      { $$ = NODE(PS_NT_DERIVED_COLUMN, $1, $2); }
    ;

AS_Clause_Opt
    : AS_Opt ColumnName             { $$ = $2; }
    | Empty
    ;

/* ---- Column and table references, joins and clauses ---- */

ColumnReference
    : Identifier '.' Identifier '.' Identifier '.' ColumnName
        {
            CHECKER.CheckMaxCatalogNameLen($1->ToString());
            CHECKER.CheckMaxSchemaNameLen($3->ToString());
            CHECKER.CheckMaxTableNameLen($5->ToString());
            $$ = NODE(PS_NT_COLUMN_REFERENCE, $1, $3, $5, $7);
        }
    | Identifier '.' '.' Identifier '.' ColumnName
        {
            CHECKER.CheckMaxCatalogNameLen($1->ToString());
            CHECKER.CheckMaxTableNameLen($4->ToString());
            $$ = NODE(PS_NT_COLUMN_REFERENCE, $1, NULL_NODE(), $4, $6);
        }
    | Identifier '.' Identifier '.' ColumnName
        {
            CHECKER.CheckMaxSchemaNameLen($1->ToString());
            CHECKER.CheckMaxTableNameLen($3->ToString());
            $$ = NODE(PS_NT_COLUMN_REFERENCE, NULL_NODE(), $1, $3, $5);
        }
    | Identifier '.' ColumnName
        {
            CHECKER.CheckMaxTableNameLen($1->ToString());
            $$ = NODE(PS_NT_COLUMN_REFERENCE, NULL_NODE(), NULL_NODE(), $1, $3);
        }
    | RestrictedColumnName
        { $$ = NODE(PS_NT_COLUMN_REFERENCE, NULL_NODE(), NULL_NODE(), NULL_NODE(), $1); }
    ;

ColumnNameList
    : ColumnName                                                { $$ = NODE(PS_NT_COLUMN_NAME_LIST, $1); }
    | ColumnNameList ',' ColumnName                             { $$ = APPEND($1, $3); }
    ;

ColumnNameList_Opt
    : '(' ColumnNameList ')'        { $$ = $2; }
    | Empty
    ;

ColumnName
    : Identifier                    { $$ = $1; CHECKER.CheckMaxColumnNameLen($1->ToString()); }
    ;

RestrictedColumnName
    : RestrictedIdentifier          { $$ = $1; CHECKER.CheckMaxColumnNameLen($1->ToString()); }
    ;

TableReferenceList
    : TableReference                                            { $$ = NODE(PS_NT_TABLE_REFERENCE_LIST, $1); }
    | TableReferenceList ',' TableReference                     { $$ = APPEND($1, $3); }
    | TableReferenceList ',' OuterJoinVS                        { $$ = APPEND($1, $3); }
    | OuterJoinVS                                               { $$ = NODE(PS_NT_TABLE_REFERENCE_LIST, $1); }
    ;

TableReference
    : TablePrimary
    | JoinedTable
    ;

TablePrimary
    : TableName CorrelationSpec DerivedColumnList_Opt
        {
            $$ = NODE(PS_NT_TABLE_REFERENCE, $1, $2, $3);
            CHECKER.IncrementTablesInSelectCount();
        }
    | TableName
        {
            $$ = NODE(PS_NT_TABLE_REFERENCE, $1, NULL_NODE(), NULL_NODE());
            CHECKER.IncrementTablesInSelectCount();
        }
    | SubQuery CorrelationSpec DerivedColumnList_Opt            { $$ = NODE(PS_NT_TABLE_REFERENCE, $1, $2, $3); }
    ;

CorrelationSpec
    : AS_Opt CorrelationName        { $$ = $2; }
    ;

CorrelationName
    : Identifier
    ;

DerivedColumnList_Opt
    : '(' ColumnNameList ')'        { $$ = $2; }
    | Empty
    ;

AS_Opt
    : T_AS
    | %empty
    ;

WhereSearchCond_Opt
    : T_WHERE SearchCondition       { $$ = NODE(PS_NT_WHERE_CLAUSE, $2); }
    | Empty
    ;

GroupBy_Opt
    : T_GROUP T_BY GroupByExpressionList                        { $$ = NODE(PS_NT_GROUP_BY, $3); }
    | Empty
    ;

GroupByExpressionList
    : GroupByExpressionList ',' Expression
        { $$ = APPEND($1, $3); CHECKER.IncrementGroupByColumnsCount(); }
    | GroupByExpressionList ',' BooleanValueExpression
        { $$ = APPEND($1, $3); CHECKER.IncrementGroupByColumnsCount(); }
    | Expression
        { $$ = NODE(PS_NT_GROUPBY_EXPRESSION_LIST, $1); CHECKER.IncrementGroupByColumnsCount(); }
    | BooleanValueExpression
        { $$ = NODE(PS_NT_GROUPBY_EXPRESSION_LIST, $1); CHECKER.IncrementGroupByColumnsCount(); }
    ;

Having_Opt
    : T_HAVING SearchCondition      { $$ = NODE(PS_NT_HAVING, $2); }
    | Empty
    ;

JoinedTable
    : TableReference T_CROSS T_JOIN TableReference %prec T_CROSS
        { $$ = NODE(PS_NT_CROSS_JOIN, $1, $4); }
    | QualifiedJoin
    | '(' JoinedTable ')'           { $$ = $2; }
    ;

QualifiedJoin
    : TableReference JoinType T_JOIN TableReference T_ON SearchCondition
        { $$ = APPEND(APPEND(APPEND($2, $1), $4), $6); }
    | TableReference T_JOIN TableReference T_ON SearchCondition
        { $$ = NODE(PS_NT_INNER_JOIN, $1, $3, $5); }
    ;

JoinType
    : T_INNER                       { $$ = EMPTY_NODE(PS_NT_INNER_JOIN); }
    | T_LEFT T_OUTER                { $$ = EMPTY_NODE(PS_NT_LEFT_OUTER_JOIN); }
    | T_LEFT                        { $$ = EMPTY_NODE(PS_NT_LEFT_OUTER_JOIN); }
    | T_RIGHT T_OUTER               { $$ = EMPTY_NODE(PS_NT_RIGHT_OUTER_JOIN); }
    | T_RIGHT                       { $$ = EMPTY_NODE(PS_NT_RIGHT_OUTER_JOIN); }
    | T_FULL T_OUTER                { $$ = EMPTY_NODE(PS_NT_FULL_OUTER_JOIN); }
    | T_FULL                        { $$ = EMPTY_NODE(PS_NT_FULL_OUTER_JOIN); }
    ;

OuterJoinVT
    : IdentLiteral JoinedTable
        {
            REQUIRE_WORD($1, "oj");
            $$ = NODE(PS_NT_OUTER_JOIN_VT, $2);
        }
    ;

OuterJoinVS
    : StdVendorBegin OuterJoinVT StdVendorEnd                   { $$ = $2; }
    | '{' OuterJoinVT '}'                                       { $$ = $2; }
    ;

TableName
    : QualifiedName
    ;

QualifiedName
    : Identifier '.' Identifier '.' QualifiedIdentifier
        {
            CHECKER.CheckMaxCatalogNameLen($1->ToString());
            CHECKER.CheckMaxSchemaNameLen($3->ToString());
            $$ = NODE(PS_NT_TABLE_NAME, NODE(PS_NT_SCHEMA_NAME, $1, $3), $5);
        }
    | Identifier '.' QualifiedIdentifier
        {
            CHECKER.CheckMaxSchemaNameLen($1->ToString());
            $$ = NODE(PS_NT_TABLE_NAME, NODE(PS_NT_SCHEMA_NAME, NULL_NODE(), $1), $3);
        }
    | Identifier '.' '.' QualifiedIdentifier
        {
            CHECKER.CheckMaxCatalogNameLen($1->ToString());
            $$ = NODE(PS_NT_TABLE_NAME, NODE(PS_NT_SCHEMA_NAME, $1, NULL_NODE()), $4);
        }
    | QualifiedIdentifier
        { $$ = NODE(PS_NT_TABLE_NAME, NODE(PS_NT_SCHEMA_NAME, NULL_NODE(), NULL_NODE()), $1); }
    ;

QualifiedIdentifier
    : Identifier                    { $$ = $1; CHECKER.CheckMaxTableNameLen($1->ToString()); }
    ;

/* ---- Data definition ---- */

CreateIndexStmt
    : T_CREATE Unique_Opt Index_Type_Opt T_INDEX Identifier T_ON TableName '(' OrderColumnList ')'
        { $$ = NODE(PS_NT_CREATE_INDEX_STATEMENT, $2, $3, $5, $7, $9); }
    ;

Unique_Opt
    : T_UNIQUE                      { $$ = FLAG(PS_NT_UNIQUE, PS_FLAG_UNIQUE); }
    | Empty
    ;

Index_Type_Opt
    : Identifier
    | Empty
    ;

OrderColumnList
    : OrderColumn                                               { $$ = NODE(PS_NT_ORDER_COLUMN_LIST, $1); }
    | OrderColumnList ',' OrderColumn                           { $$ = APPEND($1, $3); }
    ;

OrderColumn
    : Identifier OrderingSpecification_Opt                      { $$ = NODE(PS_NT_ORDER_COLUMN, $1, $2); }
    ;

CreateViewStmt
    : T_CREATE T_VIEW TableName Empty T_AS QuerySpecification
        { $$ = NODE(PS_NT_CREATE_VIEW_STATEMENT, $3, $4, $6); }
    | T_CREATE T_VIEW TableName '(' ColumnNameList ')' T_AS QuerySpecification
        { $$ = NODE(PS_NT_CREATE_VIEW_STATEMENT, $3, $5, $8); }
    ;

CreateTableStmt
    : T_CREATE T_TABLE TableName '(' ColumnDefinitionList ',' TableConstraintDefinitionList ')'
        { $$ = NODE(PS_NT_CREATE_TABLE_STATEMENT, $3, $5, $7); }
    | T_CREATE T_TABLE TableName '(' ColumnDefinitionList Empty ')'
        { $$ = NODE(PS_NT_CREATE_TABLE_STATEMENT, $3, $5, $6); }
    | T_CREATE T_TABLE TableName ColumnNameList_Opt T_AS DirectSelectStmt
        { $$ = NODE(PS_NT_CREATE_TABLE_AS_SELECT_STATEMENT, $3, $4, $6); }
    ;

ColumnDefinitionList
    : ColumnDefinition                                          { $$ = NODE(PS_NT_COLUMN_DEFINITION_LIST, $1); }
    | ColumnDefinitionList ',' ColumnDefinition                 { $$ = APPEND($1, $3); }
    ;

ColumnDefinition
    : ColumnName DataType ColumnConstraintDefinition_Opt        { $$ = NODE(PS_NT_COLUMN_DEFINITION, $1, $2, $3); }
    ;

ColumnConstraintDefinition_Opt
    : T_NOT T_NULL
        { $$ = NODE(PS_NT_COLUMN_CONSTRAINT_DEFINITION, FLAG(PS_NT_NOT_NULL, PS_FLAG_NOTNULL)); }
    | T_NULL
        { $$ = NODE(PS_NT_COLUMN_CONSTRAINT_DEFINITION, FLAG(PS_NT_NOT_NULL, PS_FLAG_NULL)); }
    | Empty
    ;

UniqueSpecification
    : T_UNIQUE                      { $$ = FLAG(PS_NT_UNIQUE_SPECIFICATION, PS_FLAG_UNIQUE); }
    | T_PRIMARY T_KEY               { $$ = FLAG(PS_NT_UNIQUE_SPECIFICATION, PS_FLAG_PRIMARY_KEY); }
    ;

TableConstraintDefinitionList
    : TableConstraintDefinition
        { $$ = NODE(PS_NT_TABLE_CONSTRAINT_DEFINITION_LIST, $1); }
    | TableConstraintDefinitionList ',' TableConstraintDefinition
        { $$ = APPEND($1, $3); }
    ;

TableConstraintDefinition
    : UniqueSpecification '(' ColumnNameList ')'                { $$ = NODE(PS_NT_TABLE_CONSTRAINT_DEFINITION, $1, $3); }
    ;

DropTableStmt
    : T_DROP T_TABLE TableName                                  { $$ = NODE(PS_NT_DROP_TABLE_STATEMENT, $3); }
    ;

DropBehavior
    : T_CASCADE                     { $$ = FLAG(PS_NT_DROP_BEHAVIOR, PS_FLAG_CASCADE); }
    | T_RESTRICT                    { $$ = FLAG(PS_NT_DROP_BEHAVIOR, PS_FLAG_RESTRICT); }
    ;

DropViewStmt
    : T_DROP T_VIEW TableName DropBehavior                      { $$ = NODE(PS_NT_DROP_VIEW_STATEMENT, $3, $4); }
    ;

DropIndexStmt
    : T_DROP T_INDEX Identifier T_ON TableName                  { $$ = NODE(PS_NT_DROP_INDEX_STATEMENT, $3, $5); }
    ;

AlterTableStmt
    : T_ALTER T_TABLE TableName AddColumnDefinition             { $$ = NODE(PS_NT_ALTER_TABLE_STATEMENT, $3, $4); }
    ;

AddColumnDefinition
    : T_ADD ColumnDefinition                                    { $$ = NODE(PS_NT_ADD_COLUMN_DEFINITION, $2); }
    | T_ADD T_COLUMN ColumnDefinition                           { $$ = NODE(PS_NT_ADD_COLUMN_DEFINITION, $3); }
    ;

/* ---- Data manipulation, procedures, SET, GRANT and REVOKE ---- */

DeleteStmtSearched
    : T_DELETE T_FROM TableName WhereSearchCond_Opt             { $$ = NODE(PS_NT_DELETE_STATEMENT_SEARCHED, $3, $4); }
    ;

InsertStmt
    : T_INSERT T_INTO TableName InsertList                      { $$ = NODE(PS_NT_INSERT_STATEMENT, $3, $4); }
    ;

InsertList
    : T_DEFAULT T_VALUES                                        { $$ = FLAG(PS_NT_INSERT_LIST, PS_FLAG_DEFAULT); }
    | QueryExpression                                           { $$ = NODE(PS_NT_INSERT_LIST, NULL_NODE(), $1); }
    | '(' QueryExpression ')'                                   { $$ = NODE(PS_NT_INSERT_LIST, NULL_NODE(), $2); }
    | '(' ColumnNameList ')' QueryExpression                    { $$ = NODE(PS_NT_INSERT_LIST, $2, $4); }
    ;

UpdateStmtSearched
    : T_UPDATE TableName T_SET SetClauseList WhereSearchCond_Opt
        { $$ = NODE(PS_NT_UPDATE_STATEMENT_SEARCHED, $2, $4, $5); }
    ;

SetClauseList
    : SetClause                                                 { $$ = NODE(PS_NT_SET_CLAUSE_LIST, $1); }
    | SetClauseList ',' SetClause                               { $$ = APPEND($1, $3); }
    ;

SetClause
    : ColumnName T_EQ UpdateSource                              { $$ = NODE(PS_NT_EQUALS_OP, $1, $3); }
    ;

UpdateSource
    : Expression
    | T_DEFAULT                     { $$ = FLAG(PS_NT_UPDATE_SOURCE, PS_FLAG_DEFAULT); }
    ;

MergeStmt
    : T_MERGE T_INTO TableName CorrelationSpec_Opt T_USING TablePrimary T_ON SearchCondition MergeOperationSpec
        { $$ = NODE(PS_NT_MERGE_STATEMENT, $3, $4, $6, $8, $9); }
    ;

CorrelationSpec_Opt
    : CorrelationSpec
    | Empty
    ;

MergeOperationSpec
    : MergeWhenMatchedClause
        { $$ = NODE(PS_NT_MERGE_OPERATION_SPECIFICATION, $1, NULL_NODE()); }
    | MergeWhenNotMatchedClause
        { $$ = NODE(PS_NT_MERGE_OPERATION_SPECIFICATION, NULL_NODE(), $1); }
    | MergeWhenMatchedClause MergeWhenNotMatchedClause
        { $$ = NODE(PS_NT_MERGE_OPERATION_SPECIFICATION, $1, $2); }
    | MergeWhenNotMatchedClause MergeWhenMatchedClause
        { $$ = NODE(PS_NT_MERGE_OPERATION_SPECIFICATION, $2, $1); }
    ;

MergeWhenMatchedClause
    : T_WHEN T_MATCHED T_THEN T_UPDATE T_SET SetClauseList
        { $$ = NODE(PS_NT_MERGE_WHEN_MATCHED_CLAUSE, $6); }
    ;

MergeWhenNotMatchedClause
    : T_WHEN T_NOT T_MATCHED T_THEN T_INSERT DerivedColumnList_Opt T_VALUES '(' RowValueConstructorList ')'
        { $$ = NODE(PS_NT_MERGE_WHEN_NOT_MATCHED_CLAUSE, $6, $9); }
    ;

SetStmt
    : T_SET T_CATALOG ValueSpecification                        { $$ = NODE(PS_NT_SET_CATALOG, $3); }
    | T_SET T_SCHEMA ValueSpecification                         { $$ = NODE(PS_NT_SET_SCHEMA, $3); }
    ;

ProcedureStmt
    : StdVendorBegin ProcedureCall StdVendorEnd                 { $$ = $2; }
    | '{' ProcedureCall '}'                                     { $$ = $2; }
    ;

ProcedureCall
    : ProcedureRetVal T_CALL ProcedureName                      { $$ = NODE(PS_NT_PROCEDURE_CALL, $1, $3); }
    | T_CALL ProcedureName                                      { $$ = NODE(PS_NT_PROCEDURE_CALL, NULL_NODE(), $2); }
    ;

ProcedureName
    : QualifiedProcedureName ProcedureParams_Opt                { $$ = NODE(PS_NT_PROCEDURE, $1, $2); }
    ;

QualifiedProcedureName
    : Identifier '.' Identifier '.' Identifier
        {
            CHECKER.CheckMaxCatalogNameLen($1->ToString());
            CHECKER.CheckMaxSchemaNameLen($3->ToString());
            CHECKER.CheckMaxProcedureNameLen($5->ToString());
            $$ = NODE(PS_NT_PROCEDURE_NAME, NODE(PS_NT_SCHEMA_NAME, $1, $3), $5);
        }
    | Identifier '.' Identifier
        {
            CHECKER.CheckMaxSchemaNameLen($1->ToString());
            CHECKER.CheckMaxProcedureNameLen($3->ToString());
            $$ = NODE(PS_NT_PROCEDURE_NAME, NODE(PS_NT_SCHEMA_NAME, NULL_NODE(), $1), $3);
        }
    | Identifier '.' '.' Identifier
        {
            CHECKER.CheckMaxCatalogNameLen($1->ToString());
            CHECKER.CheckMaxProcedureNameLen($4->ToString());
            $$ = NODE(PS_NT_PROCEDURE_NAME, NODE(PS_NT_SCHEMA_NAME, $1, NULL_NODE()), $4);
        }
    | Identifier
        {
            CHECKER.CheckMaxProcedureNameLen($1->ToString());
            $$ = NODE(PS_NT_PROCEDURE_NAME, NODE(PS_NT_SCHEMA_NAME, NULL_NODE(), NULL_NODE()), $1);
        }
    ;

ProcedureParams_Opt
    : ProcedureParamList ')'
    | '(' ')'                       { $$ = EMPTY_NODE(PS_NT_PARAMETER_LIST); }
    | Empty
    ;

ProcedureParamList
    : ProcedureParamList ',' Expression                         { $$ = APPEND($1, $3); }
    | ProcedureParamList ','                                    { $$ = APPEND($1, builder->BuildDefaultParameterNode()); }
    | '(' Expression                                            { $$ = NODE(PS_NT_PARAMETER_LIST, $2); }
    | '('                                                       { $$ = NODE(PS_NT_PARAMETER_LIST, builder->BuildDefaultParameterNode()); }
    ;

ProcedureRetVal
    : DynamicParameter T_EQ         { $$ = $1; }
    ;

ReturnEscapeStmt
    : '{' T_RETURN ColumnNameList T_FROM NestedQueryString '}'
        {
            $$ = builder->BuildReturnEscapeNode($3, $5);
            if ($$ == nullptr)
            {
                YYABORT;
            }
        }
    ;

NestedQueryString
    : T_CHAR_STR_LIT                { $$ = LITERAL($1, PS_LT_CHARSTR); }
    ;

GrantStmt
    : T_GRANT Privileges T_ON ObjectName T_TO GranteeList WithGrantOption_Opt
        { $$ = NODE(PS_NT_GRANT_STATEMENT, $2, $4, $6); }
    ;

Privileges
    : T_ALL T_PRIVILEGES            { $$ = FLAG(PS_NT_PRIVILEGES, PS_FLAG_ALL_PRIVILEGES); }
    | ActionList
    ;

ActionList
    : Action                                                    { $$ = NODE(PS_NT_ACTION_LIST, $1); }
    | ActionList ',' Action                                     { $$ = APPEND($1, $3); }
    ;

Action
    : T_SELECT                      { $$ = FLAG(PS_NT_ACTION_TYPE, PS_FLAG_SELECT); }
    | T_DELETE                      { $$ = FLAG(PS_NT_ACTION_TYPE, PS_FLAG_DELETE); }
    | T_INSERT PrivilegeColumnList_Opt                          { $$ = NODE(PS_NT_INSERT_ACTION, $2); }
    | T_UPDATE PrivilegeColumnList_Opt                          { $$ = NODE(PS_NT_UPDATE_ACTION, $2); }
    | T_REFERENCES PrivilegeColumnList_Opt                      { $$ = NODE(PS_NT_REFERENCES_ACTION, $2); }
    | T_USAGE                       { $$ = FLAG(PS_NT_ACTION_TYPE, PS_FLAG_USAGE); }
    ;

PrivilegeColumnList_Opt
    : '(' ColumnNameList ')'        { $$ = $2; }
    | Empty
    ;

ObjectName
    : TableName
    | T_TABLE TableName             { $$ = $2; }
    ;

GranteeList
    : Grantee                                                   { $$ = NODE(PS_NT_GRANTEE_LIST, $1); }
    | GranteeList ',' Grantee                                   { $$ = APPEND($1, $3); }
    ;

Grantee
    : T_PUBLIC                      { $$ = FLAG(PS_NT_GRANTEE, PS_FLAG_PUBLIC); }
    | AuthorizationIdentifier       { $$ = NODE(PS_NT_GRANTEE, $1); }
    ;

AuthorizationIdentifier
    : Identifier
    ;

WithGrantOption_Opt
    : T_WITH T_GRANT T_OPTION
    | %empty
    ;

RevokeStmt
    : T_REVOKE GrantOptionFor_Opt Privileges T_ON ObjectName T_FROM GranteeList DropBehavior
        { $$ = NODE(PS_NT_REVOKE_STATEMENT, $3, $5, $7, $8); }
    ;

GrantOptionFor_Opt
    : T_GRANT T_OPTION T_FOR
    | %empty
    ;

/* ---- Search conditions and predicates ---- */

SearchCondition
    : BooleanValueExpression
    ;

BooleanValueExpression
    : BooleanPrimary
    | T_NOT BooleanPrimary                                      { $$ = NODE(PS_NT_NOT, $2); }
    | BooleanValueExpression T_OR BooleanValueExpression        { $$ = NODE(PS_NT_OR, $1, $3); }
    | BooleanValueExpression T_AND BooleanValueExpression       { $$ = NODE(PS_NT_AND, $1, $3); }
    ;

BooleanPrimary
    : Predicate
    | '(' SearchCondition ')'       { $$ = $2; }
    ;

Predicate
    : ComparisonPredicate
    | BetweenPredicate
    | InPredicate
    | LikePredicate
    | NullPredicate
    | QuantifiedComparisonPredicate
    | ExistsPredicate
    | VSPredicate
    ;

ComparisonPredicate
    : RowValueConstructor ComparisonOp RowValueConstructor      { $$ = APPEND(APPEND($2, $1), $3); }
    ;

ComparisonOp
    : T_EQ                          { $$ = EMPTY_NODE(PS_NT_EQUALS_OP); }
    | T_NE                          { $$ = EMPTY_NODE(PS_NT_NOT_EQUALS_OP); }
    | T_LT                          { $$ = EMPTY_NODE(PS_NT_LESS_THAN_OP); }
    | T_GT                          { $$ = EMPTY_NODE(PS_NT_GREATER_THAN_OP); }
    | T_LE                          { $$ = EMPTY_NODE(PS_NT_LESS_THAN_OR_EQUALS_OP); }
    | T_GE                          { $$ = EMPTY_NODE(PS_NT_GREATER_THAN_OR_EQUALS_OP); }
    ;

BetweenPredicate
    : RowValueConstructor T_NOT T_BETWEEN RowValueConstructor T_AND RowValueConstructor
        { $$ = NODE(PS_NT_BETWEEN, $1, FLAG(PS_NT_IS_OR_IS_NOT, PS_FLAG_NOT), NODE(PS_NT_AND, $4, $6)); }
    | RowValueConstructor T_BETWEEN RowValueConstructor T_AND RowValueConstructor
        { $$ = NODE(PS_NT_BETWEEN, $1, FLAG(PS_NT_IS_OR_IS_NOT, PS_FLAG_IS), NODE(PS_NT_AND, $3, $5)); }
    ;

InPredicate
    : RowValueConstructor T_NOT T_IN InPredicateValue
        { $$ = NODE(PS_NT_IN, $1, FLAG(PS_NT_IS_OR_IS_NOT, PS_FLAG_NOT), $4); }
    | RowValueConstructor T_IN InPredicateValue
        { $$ = NODE(PS_NT_IN, $1, FLAG(PS_NT_IS_OR_IS_NOT, PS_FLAG_IS), $3); }
    ;

InPredicateValue
    : SubQuery
    | '(' InValueList ')'           { $$ = $2; }
    ;

InValueList
    : Expression                                                { $$ = NODE(PS_NT_VALUE_LIST, $1); }
    | InValueList ',' Expression                                { $$ = APPEND($1, $3); }
    ;

LikePredicate
    : Expression T_NOTLIKE Expression EscapeCharacter_Opt
        { $$ = NODE(PS_NT_LIKE, $1, FLAG(PS_NT_IS_OR_IS_NOT, PS_FLAG_NOT), $3, $4); }
    | Expression T_LIKE Expression EscapeCharacter_Opt
        { $$ = NODE(PS_NT_LIKE, $1, FLAG(PS_NT_IS_OR_IS_NOT, PS_FLAG_IS), $3, $4); }
    ;

/* The escape character may also stand in the ODBC escape: LIKE 'a\%' {escape '\'}. */
EscapeCharacter_Opt
    : T_ESCAPE Expression           { $$ = $2; }
    | T_ESCAPE_BRACE Expression '}' { $$ = $2; }
    | StdVendorBegin T_ESCAPE Expression StdVendorEnd   { $$ = $3; }
    | Empty
    ;

DynamicParameter
    : '?'                           { $$ = builder->BuildParameterNode(); }
    ;

NullPredicate
    : RowValueConstructor T_IS T_NOT T_NULL
        { $$ = NODE(PS_NT_NULL, $1, FLAG(PS_NT_IS_OR_IS_NOT, PS_FLAG_NOT)); }
    | RowValueConstructor T_IS T_NULL
        { $$ = NODE(PS_NT_NULL, $1, FLAG(PS_NT_IS_OR_IS_NOT, PS_FLAG_IS)); }
    ;

QuantifiedComparisonPredicate
    : RowValueConstructor ComparisonOp Quantifier SubQuery
        { $$ = NODE(PS_NT_QUANTIFIED_COMPARISON_PREDICATE, APPEND(APPEND($2, $1), $4), $3); }
    ;

Quantifier
    : T_ALL                         { $$ = FLAG(PS_NT_QUANTIFIER, PS_FLAG_ALL); }
    | T_ANY                         { $$ = FLAG(PS_NT_QUANTIFIER, PS_FLAG_ANY); }
    ;

ExistsPredicate
    : T_EXISTS SubQuery                                         { $$ = NODE(PS_NT_EXISTS, $2); }
    ;

VSPredicate
    : StdVendorBegin PredVT StdVendorEnd                        { $$ = $2; }
    ;

StdVendorBegin
    : T_SVBEGIN T_IDENTIFIER '(' T_IDENTIFIER ')' ',' T_IDENTIFIER '(' T_IDENTIFIER ')'
        {
            REQUIRE_WORD($2, "vendor");
            REQUIRE_WORD($4, "MicroSoft");
            REQUIRE_WORD($7, "product");
            REQUIRE_WORD($9, "ODBC");
        }
    ;

StdVendorEnd
    : T_SVEND
    ;

PredVT
    : IdentLiteral VSPredList
        {
            REQUIRE_WORD($1, "pred");
            $$ = $2;
        }
    ;

VSPredList
    : VSPredItem ',' VSPredItem                                 { $$ = NODE(PS_NT_VS_PRED_LIST, $1, $3); }
    | VSPredList ',' VSPredItem                                 { $$ = APPEND($1, $3); }
    ;

VSPredItem
    : Expression
    | T_AND                         { $$ = FLAG(PS_NT_AND, PS_FLAG_AND); }
    | T_OR                          { $$ = FLAG(PS_NT_OR, PS_FLAG_OR); }
    ;

/* ---- Escapes and functions ---- */

ValueVS
    : StdVendorBegin ValueVT StdVendorEnd                       { $$ = $2; }
    | '{' ValueVT '}'                                           { $$ = $2; }
    ;

ValueVT
    : DateTimeTSGuidValueVT
    | T_FN ScalarOrAggrFn                                       { $$ = NODE(PS_NT_SCALAR_OR_AGGR_FN, $2); }
    ;

DateTimeTSGuidValueVT
    : IdentLiteral T_CHAR_STR_LIT
        {
            $$ = builder->BuildDateTimeEscape($1, $2);
            if ($$ == nullptr)
            {
                SYNTAX_ERROR_BACK(static_cast<int>(std::strlen($2)));
            }
        }
    ;

ScalarOrAggrFn
    : IdentLiteral '(' Params_Opt ')'                           { $$ = NODE(PS_NT_FUNC, FN($1), $3); }
    | IdentLiteral '(' SetQuantifier Expression ')'
        { $$ = NODE(PS_NT_CUSTOM_AGGR, FN($1), $3, NODE(PS_NT_PARAMETER_LIST, $4)); }
    /* The ODBC POSITION(x IN y): the call with its two operands as arguments. */
    | IdentLiteral '(' Expression T_IN Expression ')'
        {
            REQUIRE_WORD($1, "POSITION");
            $$ = NODE(PS_NT_FUNC, FN($1), NODE(PS_NT_PARAMETER_LIST, $3, $5));
        }
    | T_CONVERT '(' ConvertParams ')'                           { $$ = NODE(PS_NT_FUNC, FN("CONVERT"), $3); }
    | T_CAST '(' CastParams ')'                                 { $$ = NODE(PS_NT_FUNC, FN("CAST"), $3); }
    | T_EXTRACT '(' ExtractParams ')'                           { $$ = NODE(PS_NT_FUNC, FN("EXTRACT"), $3); }
    | T_CURRENT_DATE ParamList_Opt                              { $$ = NODE(PS_NT_FUNC, FN("CURRENT_DATE"), $2); }
    | T_CURRENT_TIME ParamList_Opt                              { $$ = NODE(PS_NT_FUNC, FN("CURRENT_TIME"), $2); }
    | T_CURRENT_TIMESTAMP ParamList_Opt                         { $$ = NODE(PS_NT_FUNC, FN("CURRENT_TIMESTAMP"), $2); }
    | T_USER '(' Params_Opt ')'                                 { $$ = NODE(PS_NT_FUNC, FN("USER"), $3); }
    | T_LEFT '(' Params_Opt ')'                                 { $$ = NODE(PS_NT_FUNC, FN("LEFT"), $3); }
    | T_RIGHT '(' Params_Opt ')'                                { $$ = NODE(PS_NT_FUNC, FN("RIGHT"), $3); }
    | T_INSERT '(' Params_Opt ')'                               { $$ = NODE(PS_NT_FUNC, FN("INSERT"), $3); }
    | T_NULL '(' Params_Opt ')'                                 { $$ = NODE(PS_NT_FUNC, FN("NULL"), $3); }
    | T_TIMESTAMPADD '(' T_TSIDATATYPE ',' Expression ',' Expression ')'
        {
            $$ = NODE(PS_NT_FUNC, FN("TIMESTAMPADD"),
                      NODE(PS_NT_PARAMETER_LIST, LITERAL($3, PS_LT_DATATYPE), $5, $7));
        }
    | T_TIMESTAMPDIFF '(' T_TSIDATATYPE ',' Expression ',' Expression ')'
        {
            $$ = NODE(PS_NT_FUNC, FN("TIMESTAMPDIFF"),
                      NODE(PS_NT_PARAMETER_LIST, LITERAL($3, PS_LT_DATATYPE), $5, $7));
        }
    ;

ParamList_Opt
    : '(' Params_Opt ')'            { $$ = $2; }
    | Empty
    ;

Params_Opt
    : ParamList
    | Empty
    ;

ParamList
    : ParamList ',' Expression                                  { $$ = APPEND($1, $3); }
    | Expression                                                { $$ = NODE(PS_NT_PARAMETER_LIST, $1); }
    ;

/* CAST and CONVERT: [value, type, attributes...], the attributes appended flat. */
ConvertParams
    : Expression ',' T_DATATYPE DataTypeAttributeList_Opt
        { $$ = NODE(PS_NT_PARAMETER_LIST, $1, LITERAL($3, PS_LT_DATATYPE))->AddChildren($4); }
    ;

CastParams
    : Expression T_AS T_DATATYPE DataTypeAttributeList_Opt
        { $$ = NODE(PS_NT_PARAMETER_LIST, $1, LITERAL($3, PS_LT_DATATYPE))->AddChildren($4); }
    | Expression T_AS Identifier DataTypeAttributeList_Opt
        { $$ = NODE(PS_NT_PARAMETER_LIST, $1, $3)->AddChildren($4); }
    ;

DataTypeAttributeList_Opt
    : '(' DataTypeAttributeList ')' { $$ = $2; }
    | Empty
    ;

ExtractParams
    : T_YEAR T_FROM Expression      { $$ = NODE(PS_NT_PARAMETER_LIST, LITERAL($1, PS_LT_DATATYPE), $3); }
    | T_MONTH T_FROM Expression     { $$ = NODE(PS_NT_PARAMETER_LIST, LITERAL($1, PS_LT_DATATYPE), $3); }
    | T_DAY T_FROM Expression       { $$ = NODE(PS_NT_PARAMETER_LIST, LITERAL($1, PS_LT_DATATYPE), $3); }
    | T_HOUR T_FROM Expression      { $$ = NODE(PS_NT_PARAMETER_LIST, LITERAL($1, PS_LT_DATATYPE), $3); }
    | T_MINUTE T_FROM Expression    { $$ = NODE(PS_NT_PARAMETER_LIST, LITERAL($1, PS_LT_DATATYPE), $3); }
    | T_SECOND T_FROM Expression    { $$ = NODE(PS_NT_PARAMETER_LIST, LITERAL($1, PS_LT_DATATYPE), $3); }
    ;

SetFunctionSpecification
    : T_COUNT '(' '*' ')'           { $$ = NODE(PS_NT_COUNT, QIDENT("*")); }
    | SetFunction
    ;

SetFunction
    : T_AVG '(' SetQuantifier_Opt Expression ')'                { $$ = NODE(PS_NT_AVG, $3, $4); }
    | T_MAX '(' SetQuantifier_Opt Expression ')'                { $$ = NODE(PS_NT_MAX, $3, $4); }
    | T_MIN '(' SetQuantifier_Opt Expression ')'                { $$ = NODE(PS_NT_MIN, $3, $4); }
    | T_STDDEV '(' SetQuantifier_Opt Expression ')'             { $$ = NODE(PS_NT_STDDEV, $3, $4); }
    | T_STDDEV_POP '(' SetQuantifier_Opt Expression ')'         { $$ = NODE(PS_NT_STDDEV_POP, $3, $4); }
    | T_SUM '(' SetQuantifier_Opt Expression ')'                { $$ = NODE(PS_NT_SUM, $3, $4); }
    | T_VAR '(' SetQuantifier_Opt Expression ')'                { $$ = NODE(PS_NT_VAR, $3, $4); }
    | T_VAR_POP '(' SetQuantifier_Opt Expression ')'            { $$ = NODE(PS_NT_VAR_POP, $3, $4); }
    | T_COUNT '(' SetQuantifier_Opt Expression ')'              { $$ = NODE(PS_NT_COUNT, $3, $4); }
    ;

/* ---- Value expressions, literals and parameters ---- */

Expression
    : ValueExpressionPrimary
    | '+' ValueExpressionPrimary    { $$ = $2; }
    | '-' ValueExpressionPrimary    { $$ = NODE(PS_NT_UNARY_MINUS_SIGN, $2); }
    | '-' '-' Expression %prec DOUBLE_MINUS                     { $$ = $3; }
    | Expression '+' Expression                                 { $$ = NODE(PS_NT_BINARY_PLUS_SIGN, $1, $3); }
    | Expression '-' Expression                                 { $$ = NODE(PS_NT_BINARY_MINUS_SIGN, $1, $3); }
    | Expression T_CONCAT Expression                            { $$ = NODE(PS_NT_CONCAT_SIGN, $1, $3); }
    | Expression '*' Expression                                 { $$ = NODE(PS_NT_MULTIPLICATION_SIGN, $1, $3); }
    | Expression '/' Expression                                 { $$ = NODE(PS_NT_DIVISION_SIGN, $1, $3); }
    ;

/* The numbers of an unsigned value are written out here, each a
 * value at once, rather than reached through three levels of literals. */
ValueExpressionPrimary
    : T_USINT_LIT                   { $$ = LITERAL($1, PS_LT_USINT); }
    | T_DECNUM_LIT                  { $$ = LITERAL($1, PS_LT_DECNUM); }
    | T_APPROX_NUM_LIT              { $$ = LITERAL($1, PS_LT_APPROXNUM); }
    | GeneralLiteral
    | GeneralValueSpecification
    | NativeSyntaxValueExpression
    | ColumnReference
    | SetFunctionSpecification
    | SubQuery
    | CaseExpression
    | ScalarOrAggrFn                { $$ = NODE(PS_NT_SCALAR_OR_AGGR_FN, $1); }
    | ValueVS
    | '(' Expression ')'            { $$ = $2; }
    ;

UnsignedValueSpecification
    : UnsignedLiteral
    | GeneralValueSpecification
    | NativeSyntaxValueExpression
    ;

ValueSpecification
    : Literal
    | GeneralValueSpecification
    ;

UnsignedLiteral
    : UnsignedNumericLiteral
    | GeneralLiteral
    ;

Literal
    : SignedNumericLiteral
    | GeneralLiteral
    ;

UnsignedNumericLiteral
    : ExactNumericLiteral
    | T_APPROX_NUM_LIT              { $$ = LITERAL($1, PS_LT_APPROXNUM); }
    ;

SignedNumericLiteral
    : UnsignedNumericLiteral
    | '+' UnsignedNumericLiteral    { $$ = NODE(PS_NT_UNARY_PLUS_SIGN, $2); }
    | '-' UnsignedNumericLiteral    { $$ = NODE(PS_NT_UNARY_MINUS_SIGN, $2); }
    ;

ExactNumericLiteral
    : T_USINT_LIT                   { $$ = LITERAL($1, PS_LT_USINT); }
    | T_DECNUM_LIT                  { $$ = LITERAL($1, PS_LT_DECNUM); }
    ;

GeneralValueSpecification
    : ParameterSpecification
    | DynamicParameter
    | T_USER                        { $$ = FLAG(PS_NT_VALUE, PS_FLAG_USER); }
    ;

GeneralLiteral
    : T_CHAR_STR_LIT                { $$ = LITERAL($1, PS_LT_CHARSTR); }
    | IntervalLiteral
    | '{' IntervalLiteral '}'       { $$ = $2; }
    | DateTimeLiteral
    | T_NULL                        { $$ = LITERAL("NULL", PS_LT_NULL); }
    ;

IntervalLiteral
    : T_INTERVAL IntervalSign_Opt IntervalString T_YEAR IntervalLeadingPrecision_Opt ToYear_Opt
        { $$ = builder->BuildIntervalLiteralNode(PS_LT_INTERVAL_YEAR, $2, $3, $5, nullptr); }
    | T_INTERVAL IntervalSign_Opt IntervalString T_YEAR IntervalLeadingPrecision_Opt T_TO T_MONTH
        { $$ = builder->BuildIntervalLiteralNode(PS_LT_INTERVAL_YEAR_TO_MONTH, $2, $3, $5, nullptr); }
    | T_INTERVAL IntervalSign_Opt IntervalString T_MONTH IntervalLeadingPrecision_Opt ToMonth_Opt
        { $$ = builder->BuildIntervalLiteralNode(PS_LT_INTERVAL_MONTH, $2, $3, $5, nullptr); }
    | T_INTERVAL IntervalSign_Opt IntervalString T_DAY IntervalLeadingPrecision_Opt ToDay_Opt
        { $$ = builder->BuildIntervalLiteralNode(PS_LT_INTERVAL_DAY, $2, $3, $5, nullptr); }
    | T_INTERVAL IntervalSign_Opt IntervalString T_DAY IntervalLeadingPrecision_Opt T_TO T_HOUR
        { $$ = builder->BuildIntervalLiteralNode(PS_LT_INTERVAL_DAY_TO_HOUR, $2, $3, $5, nullptr); }
    | T_INTERVAL IntervalSign_Opt IntervalString T_DAY IntervalLeadingPrecision_Opt T_TO T_MINUTE
        { $$ = builder->BuildIntervalLiteralNode(PS_LT_INTERVAL_DAY_TO_MINUTE, $2, $3, $5, nullptr); }
    | T_INTERVAL IntervalSign_Opt IntervalString T_DAY IntervalLeadingPrecision_Opt T_TO T_SECOND
      IntervalFractionalSecondsPrecision_Opt
        { $$ = builder->BuildIntervalLiteralNode(PS_LT_INTERVAL_DAY_TO_SECOND, $2, $3, $5, $8); }
    | T_INTERVAL IntervalSign_Opt IntervalString T_HOUR IntervalLeadingPrecision_Opt ToHour_Opt
        { $$ = builder->BuildIntervalLiteralNode(PS_LT_INTERVAL_HOUR, $2, $3, $5, nullptr); }
    | T_INTERVAL IntervalSign_Opt IntervalString T_HOUR IntervalLeadingPrecision_Opt T_TO T_MINUTE
        { $$ = builder->BuildIntervalLiteralNode(PS_LT_INTERVAL_HOUR_TO_MINUTE, $2, $3, $5, nullptr); }
    | T_INTERVAL IntervalSign_Opt IntervalString T_HOUR IntervalLeadingPrecision_Opt T_TO T_SECOND
      IntervalFractionalSecondsPrecision_Opt
        { $$ = builder->BuildIntervalLiteralNode(PS_LT_INTERVAL_HOUR_TO_SECOND, $2, $3, $5, $8); }
    | T_INTERVAL IntervalSign_Opt IntervalString T_MINUTE IntervalLeadingPrecision_Opt ToMinute_Opt
        { $$ = builder->BuildIntervalLiteralNode(PS_LT_INTERVAL_MINUTE, $2, $3, $5, nullptr); }
    | T_INTERVAL IntervalSign_Opt IntervalString T_MINUTE IntervalLeadingPrecision_Opt T_TO T_SECOND
      IntervalFractionalSecondsPrecision_Opt
        { $$ = builder->BuildIntervalLiteralNode(PS_LT_INTERVAL_MINUTE_TO_SECOND, $2, $3, $5, $8); }
    | T_INTERVAL IntervalSign_Opt IntervalString T_SECOND IntervalLeadingPrecision_Opt ToSecond_Opt
        { $$ = builder->BuildIntervalLiteralNode(PS_LT_INTERVAL_SECOND, $2, $3, $5, nullptr); }
    | T_INTERVAL IntervalSign_Opt IntervalString T_SECOND IntervalSecondsPrecision_Opt ToSecond_Opt
        {
            $$ = builder->BuildIntervalLiteralNode(PS_LT_INTERVAL_SECOND, $2, $3, $5->GetChild(0),
                                                   $5->GetChild(1));
        }
    ;

IntervalString
    : T_CHAR_STR_LIT                { $$ = LITERAL($1, PS_LT_CHARSTR); }
    ;

IntervalLeadingPrecision_Opt
    : '(' T_USINT_LIT ')'           { $$ = LITERAL($2, PS_LT_USINT); }
    | Empty
    ;

IntervalFractionalSecondsPrecision_Opt
    : '(' T_USINT_LIT ')'           { $$ = LITERAL($2, PS_LT_USINT); }
    | Empty
    ;

IntervalSecondsPrecision_Opt
    : '(' T_USINT_LIT ',' T_USINT_LIT ')'
        { $$ = NODE(PS_NT_INTERVAL_SECONDS_PRECISION, LITERAL($2, PS_LT_USINT), LITERAL($4, PS_LT_USINT)); }
    ;

IntervalSign_Opt
    : '+'                           { $$ = LITERAL("+", PS_LT_USINT); }
    | '-'                           { $$ = LITERAL("-", PS_LT_USINT); }
    | Empty
    ;

ToYear_Opt      : T_TO T_YEAR | %empty ;
ToMonth_Opt     : T_TO T_MONTH | %empty ;
ToDay_Opt       : T_TO T_DAY | %empty ;
ToHour_Opt      : T_TO T_HOUR | %empty ;
ToMinute_Opt    : T_TO T_MINUTE | %empty ;
ToSecond_Opt    : T_TO T_SECOND | %empty ;

DateTimeLiteral
    : T_DATE T_CHAR_STR_LIT         { $$ = NODE(PS_NT_DATE_LITERAL, LITERAL($2, PS_LT_DATE)); }
    | T_TIME T_CHAR_STR_LIT         { $$ = NODE(PS_NT_TIME_LITERAL, LITERAL($2, PS_LT_TIME)); }
    | T_TIMESTAMP T_CHAR_STR_LIT    { $$ = NODE(PS_NT_TIMESTAMP_LITERAL, LITERAL($2, PS_LT_TIMESTAMP)); }
    ;

ParameterSpecification
    : ParameterName                 { $$ = NODE(PS_NT_PARAMETER, $1); }
    ;

ParameterName
    : ':' Identifier                { $$ = $2; }
    ;

/* ---- CASE, NULLIF, COALESCE and IF ---- */

CaseExpression
    : CaseSpecification
    | CaseAbbreviation
    ;

CaseSpecification
    : SimpleCase
    | SearchedCase
    ;

CaseAbbreviation
    : T_NULLIF '(' Expression ',' Expression ')'
        { $$ = NODE(PS_NT_NULLIF, NODE(PS_NT_ROW_VALUE_LIST, $3), NODE(PS_NT_ROW_VALUE_LIST, $5)); }
    | T_IF '(' BooleanValueExpression ',' Expression ',' Expression ')'
        { $$ = NODE(PS_NT_IF, $3, $5, $7); }
    | T_COALESCE '(' CoalesceList ',' CoalesceListExpression ')'
        { $$ = NODE(PS_NT_COALESCE, APPEND($3, $5)); }
    ;

CoalesceList
    : CoalesceListExpression                                    { $$ = NODE(PS_NT_COALESCE_LIST, $1); }
    | CoalesceList ',' CoalesceListExpression                   { $$ = APPEND($1, $3); }
    ;

CoalesceListExpression
    : Expression                    { $$ = NODE(PS_NT_ROW_VALUE_LIST, $1); }
    ;

SimpleCase
    : T_CASE Expression SimpleWhenClauseList ElseClause_Opt T_END
        { $$ = NODE(PS_NT_SIMPLE_CASE, $2, $3, $4); }
    ;

SearchedCase
    : T_CASE SearchedWhenClauseList ElseClause_Opt T_END        { $$ = NODE(PS_NT_SEARCHED_CASE, $2, $3); }
    ;

SimpleWhenClauseList
    : SimpleWhenClause                                          { $$ = NODE(PS_NT_SIMPLE_WHEN_CLAUSE_LIST, $1); }
    | SimpleWhenClauseList SimpleWhenClause                     { $$ = APPEND($1, $2); }
    ;

SearchedWhenClauseList
    : SearchedWhenClause                                        { $$ = NODE(PS_NT_SEARCHED_WHEN_CLAUSE_LIST, $1); }
    | SearchedWhenClauseList SearchedWhenClause                 { $$ = APPEND($1, $2); }
    ;

SimpleWhenClause
    : T_WHEN Expression T_THEN Result                           { $$ = NODE(PS_NT_SIMPLE_WHEN_CLAUSE, $2, $4); }
    ;

SearchedWhenClause
    : T_WHEN SearchCondition T_THEN Result                      { $$ = NODE(PS_NT_SEARCHED_WHEN_CLAUSE, $2, $4); }
    ;

ElseClause_Opt
    : T_ELSE Result                 { $$ = NODE(PS_NT_ELSE_CLAUSE, $2); }
    | Empty
    ;

Result
    : Expression
    ;

/* ---- Data types ---- */

DataType
    : IntervalType Empty            { $$ = APPEND($1, $2); }
    | Identifier Empty              { $$ = NODE(PS_NT_DATA_TYPE, $1, $2); }
    | Identifier '(' DataTypeAttributeList ')'                  { $$ = NODE(PS_NT_DATA_TYPE, $1, $3); }
    ;

DataTypeAttributeList
    : DataTypeAttributeList ',' DataTypeAttributeValue          { $$ = APPEND($1, $3); }
    | DataTypeAttributeValue                                    { $$ = NODE(PS_NT_DATA_TYPE_ATTRIBUTE_LIST, $1); }
    ;

DataTypeAttributeValue
    : Identifier
    | Literal
    ;

IntervalType
    : T_INTERVAL T_YEAR IntervalLeadingPrecision_Opt ToYear_Opt
        { $$ = builder->BuildIntervalDataTypeNode(PS_IDT_YEAR, $3, nullptr); }
    | T_INTERVAL T_YEAR IntervalLeadingPrecision_Opt T_TO T_MONTH
        { $$ = builder->BuildIntervalDataTypeNode(PS_IDT_YEAR_TO_MONTH, $3, nullptr); }
    | T_INTERVAL T_MONTH IntervalLeadingPrecision_Opt ToMonth_Opt
        { $$ = builder->BuildIntervalDataTypeNode(PS_IDT_MONTH, $3, nullptr); }
    | T_INTERVAL T_DAY IntervalLeadingPrecision_Opt ToDay_Opt
        { $$ = builder->BuildIntervalDataTypeNode(PS_IDT_DAY, $3, nullptr); }
    | T_INTERVAL T_DAY IntervalLeadingPrecision_Opt T_TO T_HOUR
        { $$ = builder->BuildIntervalDataTypeNode(PS_IDT_DAY_TO_HOUR, $3, nullptr); }
    | T_INTERVAL T_DAY IntervalLeadingPrecision_Opt T_TO T_MINUTE
        { $$ = builder->BuildIntervalDataTypeNode(PS_IDT_DAY_TO_MINUTE, $3, nullptr); }
    | T_INTERVAL T_DAY IntervalLeadingPrecision_Opt T_TO T_SECOND IntervalFractionalSecondsPrecision_Opt
        { $$ = builder->BuildIntervalDataTypeNode(PS_IDT_DAY_TO_SECOND, $3, $6); }
    | T_INTERVAL T_HOUR IntervalLeadingPrecision_Opt ToHour_Opt
        { $$ = builder->BuildIntervalDataTypeNode(PS_IDT_HOUR, $3, nullptr); }
    | T_INTERVAL T_HOUR IntervalLeadingPrecision_Opt T_TO T_MINUTE
        { $$ = builder->BuildIntervalDataTypeNode(PS_IDT_HOUR_TO_MINUTE, $3, nullptr); }
    | T_INTERVAL T_HOUR IntervalLeadingPrecision_Opt T_TO T_SECOND IntervalFractionalSecondsPrecision_Opt
        { $$ = builder->BuildIntervalDataTypeNode(PS_IDT_HOUR_TO_SECOND, $3, $6); }
    | T_INTERVAL T_MINUTE IntervalLeadingPrecision_Opt ToMinute_Opt
        { $$ = builder->BuildIntervalDataTypeNode(PS_IDT_MINUTE, $3, nullptr); }
    | T_INTERVAL T_MINUTE IntervalLeadingPrecision_Opt T_TO T_SECOND IntervalFractionalSecondsPrecision_Opt
        { $$ = builder->BuildIntervalDataTypeNode(PS_IDT_MINUTE_TO_SECOND, $3, $6); }
    | T_INTERVAL T_SECOND IntervalLeadingPrecision_Opt ToSecond_Opt
        { $$ = builder->BuildIntervalDataTypeNode(PS_IDT_SECOND, $3, nullptr); }
    | T_INTERVAL T_SECOND IntervalSecondsPrecision_Opt ToSecond_Opt
        { $$ = builder->BuildIntervalDataTypeNode(PS_IDT_SECOND, $3->GetChild(0), $3->GetChild(1)); }
    ;

/* ---- Native escapes ---- */

NativeSyntaxStmt
    : '{' T_NATIVE NativeSyntax PassingClause_Opt ColumnsClause '}'
        { $$ = NODE(PS_NT_NATIVE_QUERY, $3, $4, $5); }
    ;

NativeSyntaxValueExpression
    : '{' T_NATIVE NativeSyntax PassingClause_Opt ReturningClause '}'
        { $$ = NODE(PS_NT_NATIVE_VALUE, $3, $4, $5); }
    ;

NativeSyntax
    : T_CHAR_STR_LIT                { $$ = builder->BuildNativeTextNode($1); }
    ;

PassingClause_Opt
    : PassingClause
    | Empty
    ;

PassingClause
    : T_PASSING '(' PassingClauseList ')'                       { $$ = $3; }
    ;

PassingClauseList
    : PassingClauseDefinition                                   { $$ = NODE(PS_NT_PASSING_CLAUSE_LIST, $1); }
    | PassingClauseList ',' PassingClauseDefinition             { $$ = APPEND($1, $3); }
    ;

PassingClauseDefinition
    : PassingClauseValue DataType_Opt PassingClauseName_Opt
        {
            if ($2->GetDataType() != PS_DT_NULL && $2->GetChild(1)->GetDataType() != PS_DT_NULL)
            {
                SYNTAX_ERROR_BACK(PSAbstractParseTreeBuilder::TextLength($2));
            }
            $$ = NODE(PS_NT_PASSING_CLAUSE_DEFINITION, $3, $1, $2);
        }
    ;

DataType_Opt
    : ':' DataType                  { $$ = $2; }
    | Empty
    ;

PassingClauseName_Opt
    : T_AS PassingClauseName        { $$ = $2; }
    | Empty
    ;

PassingClauseName
    : RestrictedIdentifier
    ;

PassingClauseValue
    : Expression
    ;

ReturningClause
    : T_RETURNING DataType          { $$ = NODE(PS_NT_RETURNING_CLAUSE, $2); }
    ;

ColumnsClause
    : T_COLUMNS '(' ColumnDefinitionList ')'
        {
            if (PSAbstractParseTreeBuilder::HasColumnConstraint($3))
            {
                SYNTAX_ERROR_BACK(PSAbstractParseTreeBuilder::TextLength($3));
            }
            $$ = $3;
        }
    ;

%%

int ps_sql_lex(PS_SQL_STYPE* value, PS_SQL_LTYPE* location, PSAbstractParseTreeBuilder* builder)
{
    return ps_sql_scan(value, location, builder->GetLexer().GetScanner(), builder, &builder->GetLimitChecker());
}

void ps_sql_error(PS_SQL_LTYPE* location, PSAbstractParseTreeBuilder* builder, const char* message)
{
    builder->ReportParserError(message, location->last_column);
}
