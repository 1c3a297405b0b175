/*
 * Turns one parse-tree node into SQL text by choosing the generator method that fits the node's
 * type. A visit leaves its result in m_text, and GetString or TakeString hands it out, so the
 * caller visits first and reads before the next visit replaces the text. The visitor adds the
 * parentheses around SELECT and EXCEPT queries and writes parameters itself; other text comes from
 * the PSSql92Generator it points to or from the node's own ToString. A node type without a rule
 * raises an exception.
 */
#include "sqlengine/generator/PSParseTreeSqlVisitor.h"

#include "sqlengine/common/PSSqlSyntax.h"
#include "sqlengine/common/SEThrow.h"
#include "sqlengine/generator/PSSql92Generator.h"
#include "sqlengine/parsetree/PSFlagParseNode.h"
#include "sqlengine/parsetree/PSIdentifierParseNode.h"
#include "sqlengine/parsetree/PSIntervalDataTypeParseNode.h"
#include "sqlengine/parsetree/PSIntervalLiteralParseNode.h"
#include "sqlengine/parsetree/PSLiteralParseNode.h"
#include "sqlengine/parsetree/PSNonTerminalParseNode.h"
#include "sqlengine/parsetree/PSNullParseNode.h"
#include "sqlengine/parsetree/PSParameterParseNode.h"
#include "sqlengine/parsetree/PSScalarOrAggrFnParseNode.h"

#include <utility>

namespace Kelvra {
namespace SQLEngine {

using Support::kelvra_wstring;

namespace {

// Counts one open non-terminal level for as long as its visit runs.
class NestingLevel
{
public:
    // Refers to the visitor's own counter, so nested visits on the same visitor add up: a
    // non-terminal inside a non-terminal inside a non-terminal stands at 3. Each open level also
    // takes call stack, which is what the limit bounds.
    explicit NestingLevel(size_t& depth) : m_depth(depth)
    {
        // Counts first and compares afterwards, so exactly MAX_NESTING levels may be open at once
        // and the next one is refused.
        if (++m_depth > PSParseTreeSqlVisitor::MAX_NESTING)
        {
            // Undone by hand because C++ runs no destructor for an object whose constructor
            // throws. Without it the refused level would stay counted, and later visits on this
            // visitor would start one level too high.
            --m_depth;
            SEThrowSqlError(SE_ERR_FEATURE_NOT_SUPPORTED);
        }
    }
    // Runs when the visit returns and also when an exception passes through it, so the counter
    // falls back to its earlier value either way.
    ~NestingLevel() { --m_depth; }

    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;

private:
    size_t& m_depth;
};

} // namespace

PSParseTreeSqlVisitor::PSParseTreeSqlVisitor(PSSql92Generator* generator) : m_generator(generator), m_depth(0)
{
    // The visitor stores only the pointer, so the generator has to outlive it. The member is
    // already set at this point, but nothing uses it before the check.
    SE_CHECK_ARGUMENT(generator != nullptr);
}

PSParseTreeSqlVisitor::PSParseTreeSqlVisitor(PSSql92Generator& generator) : m_generator(&generator), m_depth(0)
{
}

void PSParseTreeSqlVisitor::VisitNonTerminalParseNode(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(node != nullptr);
    // Stays open until the switch is left, so the count includes any visits that a generator
    // method makes to child nodes on this visitor.
    NestingLevel level(m_depth);
    PSSql92Generator& g = *m_generator;
    // Each case assigns m_text only after its generator method has returned. A nested visit may
    // therefore use m_text for a child's text without damaging the parent's.
    switch (node->GetNonTerminalType())
    {
    case PS_NT_AND:
        m_text = g.GenerateAnd(node);
        return;
    case PS_NT_AVG:
        m_text = g.GenerateAvg(node);
        return;
    case PS_NT_BETWEEN:
        m_text = g.GenerateBetweenPredicate(node);
        return;
    case PS_NT_BINARY_MINUS_SIGN:
        m_text = g.GenerateBinaryMinus(node);
        return;
    case PS_NT_BINARY_PLUS_SIGN:
        m_text = g.GenerateBinaryPlus(node);
        return;
    case PS_NT_COALESCE:
        m_text = g.GenerateCoalesce(node);
        return;
    case PS_NT_COLUMN_REFERENCE:
        m_text = g.GenerateColumnReference(node);
        return;
    case PS_NT_CONCAT_SIGN:
        m_text = g.GenerateConcat(node);
        return;
    case PS_NT_COUNT:
        m_text = g.GenerateCount(node);
        return;
    case PS_NT_CROSS_JOIN:
        m_text = g.GenerateCrossJoin(node);
        return;
    case PS_NT_DATE_LITERAL:
        m_text = g.GenerateDateLiteral(node);
        return;
    case PS_NT_DERIVED_COLUMN:
        m_text = g.GenerateDerivedColumn(node);
        return;
    case PS_NT_DIVISION_SIGN:
        m_text = g.GenerateDivision(node);
        return;
    case PS_NT_EQUALS_OP:
        m_text = g.GenerateEqualsOp(node);
        return;
    case PS_NT_EXCEPT:
    case PS_NT_EXCEPT_ALL:
    {
        // Written inside a larger statement (a subquery, an operand), an EXCEPT
        // keeps its own parentheses: x IN (A EXCEPT B) must not come back as
        // (... WHERE x IN A) EXCEPT B.
        kelvra_wstring text = node->GetNonTerminalType() == PS_NT_EXCEPT ? g.GenerateExcept(node)
                                                                            : g.GenerateExceptAll(node);
        // The parenthesis is written only once the inner text is complete. Put first, it could be
        // overwritten by a nested visit that stores its own result in m_text.
        m_text = PS_LPAREN_STR;
        m_text += text;
        m_text += PS_RPAREN_STR;
        return;
    }
    case PS_NT_EXISTS:
        m_text = g.GenerateExistsPredicate(node);
        return;
    case PS_NT_FULL_OUTER_JOIN:
        m_text = g.GenerateFullOuterJoin(node);
        return;
    case PS_NT_GREATER_THAN_OP:
        m_text = g.GenerateGreaterThanOp(node);
        return;
    case PS_NT_GREATER_THAN_OR_EQUALS_OP:
        m_text = g.GenerateGreaterThanOrEqualsOp(node);
        return;
    case PS_NT_GROUPBY_EXPRESSION_LIST:
        m_text = g.GenerateGroupingColumnList(node);
        return;
    case PS_NT_IF:
        m_text = g.GenerateIf(node);
        return;
    case PS_NT_IN:
        m_text = g.GenerateInPredicate(node);
        return;
    case PS_NT_INNER_JOIN:
        m_text = g.GenerateInnerJoin(node);
        return;
    case PS_NT_LEFT_OUTER_JOIN:
        m_text = g.GenerateLeftOuterJoin(node);
        return;
    case PS_NT_LESS_THAN_OP:
        m_text = g.GenerateLessThanOp(node);
        return;
    case PS_NT_LESS_THAN_OR_EQUALS_OP:
        m_text = g.GenerateLessThanOrEqualsOp(node);
        return;
    case PS_NT_LIKE:
        m_text = g.GenerateLikePredicate(node);
        return;
    case PS_NT_MAX:
        m_text = g.GenerateMax(node);
        return;
    case PS_NT_MIN:
        m_text = g.GenerateMin(node);
        return;
    case PS_NT_MULTIPLICATION_SIGN:
        m_text = g.GenerateMultiplication(node);
        return;
    case PS_NT_NOT:
        m_text = g.GenerateNot(node);
        return;
    case PS_NT_NOT_EQUALS_OP:
        m_text = g.GenerateNotEqualsOp(node);
        return;
    case PS_NT_NULL:
        m_text = g.GenerateNullPredicate(node);
        return;
    case PS_NT_NULLIF:
        m_text = g.GenerateNullIf(node);
        return;
    case PS_NT_OR:
        m_text = g.GenerateOr(node);
        return;
    case PS_NT_OUTER_JOIN_VT:
        m_text = g.GenerateOuterJoinEscapeSequence(node);
        return;
    case PS_NT_PROCEDURE_CALL:
        m_text = g.GenerateProcedureCall(node);
        return;
    case PS_NT_QUANTIFIED_COMPARISON_PREDICATE:
        m_text = g.GenerateQuantifiedComparisonPredicate(node);
        return;
    case PS_NT_RIGHT_OUTER_JOIN:
        m_text = g.GenerateRightOuterJoin(node);
        return;
    case PS_NT_ROW_VALUE_LIST:
        m_text = g.GenerateRowValueConstructor(node);
        return;
    case PS_NT_SCALAR_OR_AGGR_FN:
    {
        // By the function's name, exactly as written: cast in lower case is a
        // call of a function named cast.
        const kelvra_wstring& name = node->GetChild(0)->GetChild(0)->ToString();
        // The name is the text of the first child of the node's first child. Three functions have
        // argument forms of their own, such as CAST with its AS, and go to their own methods; any
        // other name is written as an ordinary call.
        if (name == PS_SF_CONVERT_STR)
        {
            m_text = g.GenerateConvertScalarFn(node);
        }
        else if (name == PS_SF_CAST_STR)
        {
            m_text = g.GenerateCastScalarFn(node);
        }
        else if (name == PS_SF_EXTRACT_STR)
        {
            m_text = g.GenerateExtractScalarFn(node);
        }
        else
        {
            m_text = g.GenerateScalarFn(node);
        }
        return;
    }
    case PS_NT_SEARCHED_CASE:
        m_text = g.GenerateSearchedCase(node);
        return;
    case PS_NT_SELECT_STATEMENT:
    {
        // Collected in a local string and moved to m_text at the end, since the generator calls in
        // between may visit other nodes.
        kelvra_wstring text = PS_LPAREN_STR;
        text += g.GenerateSelectStmt(node);
        // Stands inside the parentheses, so the limit applies to this SELECT and not to the
        // statement around it.
        text += g.LimitSuffix(node);
        text += PS_RPAREN_STR;
        m_text = std::move(text);
        return;
    }
    case PS_NT_SET_QUANTIFIER_OPT:
        m_text = g.GenerateSetQuantifier(node);
        return;
    case PS_NT_SIMPLE_CASE:
        m_text = g.GenerateSimpleCase(node);
        return;
    case PS_NT_SORT_SPECIFICATION:
        m_text = g.GenerateSortSpecification(node);
        return;
    case PS_NT_SORT_SPECIFICATION_LIST:
        m_text = g.GenerateSortSpecificationList(node);
        return;
    case PS_NT_SORTED_SELECT_STATEMENT:
    {
        PSParseNode* query = node->GetChild(0);
        // The data type is tested first, and && then skips the second test for a terminal node.
        // Only a SELECT statement may stand under the sort: a UNION as first child raises
        // "InvalidParseTree".
        SE_CHECK_PARSE_TREE(query->GetDataType() == PS_DT_NON_TERMINAL &&
                            query->GetNonTerminalType() == PS_NT_SELECT_STATEMENT);
        PSParseNode* orderBy = node->GetChild(1);
        SE_CHECK_PARSE_TREE(orderBy->GetDataType() == PS_DT_NON_TERMINAL &&
                            orderBy->GetNonTerminalType() == PS_NT_ORDER_BY);
        kelvra_wstring text = PS_LPAREN_STR;
        // Receives the whole sorted node, not just its query, so both children must have passed
        // their checks before this call.
        text += g.SortedQuery(node);
        text += PS_RPAREN_STR;
        m_text = std::move(text);
        return;
    }
    case PS_NT_STDDEV:
        m_text = g.GenerateStdDev(node);
        return;
    case PS_NT_STDDEV_POP:
        m_text = g.GenerateStdDevPop(node);
        return;
    case PS_NT_SUM:
        m_text = g.GenerateSum(node);
        return;
    case PS_NT_TABLE_NAME:
        m_text = g.GenerateTableName(node);
        return;
    case PS_NT_TABLE_REFERENCE:
        m_text = g.GenerateTableReference(node);
        return;
    case PS_NT_TIME_LITERAL:
        m_text = g.GenerateTimeLiteral(node);
        return;
    case PS_NT_TIMESTAMP_LITERAL:
        m_text = g.GenerateTimestampLiteral(node);
        return;
    case PS_NT_UNARY_MINUS_SIGN:
        m_text = g.GenerateUnaryMinus(node);
        return;
    case PS_NT_UNARY_PLUS_SIGN:
        m_text = g.GenerateUnaryPlus(node);
        return;
    case PS_NT_UNION:
        m_text = g.GenerateUnion(node);
        return;
    case PS_NT_UNION_ALL:
        m_text = g.GenerateUnionAll(node);
        return;
    case PS_NT_VALUE_LIST:
        m_text = g.GenerateValueList(node);
        return;
    case PS_NT_VAR:
        m_text = g.GenerateVariance(node);
        return;
    case PS_NT_VAR_POP:
        m_text = g.GenerateVariancePop(node);
        return;
    // The exception leaves m_text as it was, and the nesting level is closed while the stack
    // unwinds.
    default:
        // Statements other than queries and calls, the clauses the generator writes
        // itself, INTERSECT, GUID literals, named parameters, native escapes, ...
        SE_THROW_INVALID_ARGUMENT();
    }
}

void PSParseTreeSqlVisitor::VisitNullParseNode(PSNullParseNode*)
{
    // Raises without looking at the node, so code that walks a tree has to leave out empty places
    // before it visits the children.
    SE_THROW_INVALID_OPERATION("VisitNullParseNode");
}

void PSParseTreeSqlVisitor::VisitFlagParseNode(PSFlagParseNode* node)
{
    SE_CHECK_ARGUMENT(node != nullptr);
    m_text = m_generator->GenerateFlag(node);
}

void PSParseTreeSqlVisitor::VisitIdentifierParseNode(PSIdentifierParseNode* node)
{
    SE_CHECK_ARGUMENT(node != nullptr);
    m_text = m_generator->GenerateIdentifier(node);
}

// The text is one of two constants and does not depend on a parameter's name or index.
void PSParseTreeSqlVisitor::VisitParameterParseNode(PSParameterParseNode* node)
{
    SE_CHECK_ARGUMENT(node != nullptr);
    // A left-out argument of a procedure call stays an empty place: p(,1,).
    m_text = node->IsDefaultValue() ? PS_EMPTY_STR : PS_PARAMETER_STR;
}

void PSParseTreeSqlVisitor::VisitLiteralParseNode(PSLiteralParseNode* node)
{
    SE_CHECK_ARGUMENT(node != nullptr);
    switch (node->GetLiteralType())
    {
    case PS_LT_APPROXNUM:
    case PS_LT_DECNUM:
    case PS_LT_USINT:
        m_text = m_generator->GenerateArithmeticLiteral(node);
        return;
    case PS_LT_CHARSTR:
        m_text = m_generator->GenerateCharacterLiteral(node);
        return;
    case PS_LT_DATATYPE:
        m_text = m_generator->GenerateDataTypeLiteral(node);
        return;
    case PS_LT_NULL:
        m_text = m_generator->GenerateNullLiteral(node);
        return;
    // Date, time and timestamp literals do not pass through here: they are non-terminals with
    // cases of their own in VisitNonTerminalParseNode.
    default:
        SE_THROW_INVALID_ARGUMENT();
    }
}

void PSParseTreeSqlVisitor::VisitIntervalLiteralParseNode(PSIntervalLiteralParseNode* node)
{
    SE_CHECK_ARGUMENT(node != nullptr);
    m_text = m_generator->GenerateIntervalLiteral(node);
}

void PSParseTreeSqlVisitor::VisitIntervalDataTypeParseNode(PSIntervalDataTypeParseNode* node)
{
    SE_CHECK_ARGUMENT(node != nullptr);
    // Taken from the node itself, so a change in the generator does not alter how interval types
    // are written.
    m_text = node->ToString();
}

void PSParseTreeSqlVisitor::VisitScalarOrAggrFnParseNode(PSScalarOrAggrFnParseNode* node)
{
    SE_CHECK_ARGUMENT(node != nullptr);
    // Gives the bare function name; a full call with its arguments goes through
    // PS_NT_SCALAR_OR_AGGR_FN.
    m_text = node->ToString();
}

kelvra_wstring PSParseTreeSqlVisitor::GetString()
{
    // Returns a copy, so the text can be read again until the next visit.
    return m_text;
}

kelvra_wstring PSParseTreeSqlVisitor::TakeString()
{
    // Moves the text out, which saves a copy but leaves m_text in an unspecified state. Call it
    // once per visit; the next successful visit assigns m_text afresh.
    return std::move(m_text);
}

} // namespace SQLEngine
} // namespace Kelvra
