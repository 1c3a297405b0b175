// The generator's comparisons, logical operators, predicates, joins, set
// operations and set functions.
#include "sqlengine/generator/PSSql92Generator.h"

#include "sqlengine/common/PSSqlSyntax.h"
#include "sqlengine/common/SEThrow.h"
#include "sqlengine/generator/PSSqlTextBuilder.h"
#include "sqlengine/parsetree/PSNonTerminalParseNode.h"

namespace Kelvra {
namespace SQLEngine {

using Support::kelvra_wstring;

namespace {

// The negation flag of BETWEEN, IN and LIKE: only PS_FLAG_NOT writes NOT.
bool IsNegated(PSParseNode* flag)
{
    return flag->GetFlagValue() == PS_FLAG_NOT;
}

} // namespace


// Shared body of the six comparison generators. It refuses a node whose type isn't the one the
// caller names, so a wrong dispatch fails here instead of writing the wrong operator; the operands
// are left to ProcessBinary.
kelvra_wstring PSSql92Generator::Comparison(PSNonTerminalParseNode* node, PSNonTerminalType type,
                                            const kelvra_wstring& op)
{
    SE_CHECK_ARGUMENT(IsOfType(node, type));
    return ProcessBinary(node, op);
}

kelvra_wstring PSSql92Generator::GenerateEqualsOp(PSNonTerminalParseNode* node)
{
    return Comparison(node, PS_NT_EQUALS_OP, PS_EQUALS_STR);
}

kelvra_wstring PSSql92Generator::GenerateNotEqualsOp(PSNonTerminalParseNode* node)
{
    return Comparison(node, PS_NT_NOT_EQUALS_OP, PS_NOTEQUALS_STR);
}

kelvra_wstring PSSql92Generator::GenerateGreaterThanOp(PSNonTerminalParseNode* node)
{
    return Comparison(node, PS_NT_GREATER_THAN_OP, PS_GREATERTHAN_STR);
}

kelvra_wstring PSSql92Generator::GenerateGreaterThanOrEqualsOp(PSNonTerminalParseNode* node)
{
    return Comparison(node, PS_NT_GREATER_THAN_OR_EQUALS_OP, PS_GREATERTHANOREQUALS_STR);
}

kelvra_wstring PSSql92Generator::GenerateLessThanOp(PSNonTerminalParseNode* node)
{
    return Comparison(node, PS_NT_LESS_THAN_OP, PS_LESSTHAN_STR);
}

kelvra_wstring PSSql92Generator::GenerateLessThanOrEqualsOp(PSNonTerminalParseNode* node)
{
    return Comparison(node, PS_NT_LESS_THAN_OR_EQUALS_OP, PS_LESSTHANOREQUALS_STR);
}

// The parentheses close over NOT and its operand together, so the negation stays one unit when
// this text is set inside a larger condition.
kelvra_wstring PSSql92Generator::GenerateNot(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_NOT));
    PSSqlTextBuilder text(PS_LPAREN_STR);
    text += ProcessUnary(node, PS_NOT_STR);
    text += u')';
    return text.Take();
}

// The chain is given its parentheses here, so an AND keeps its grouping next to an OR or under a
// NOT. GenerateOr does the same with its own keyword.
kelvra_wstring PSSql92Generator::GenerateAnd(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_AND));
    return WriteLeftChain(node, PS_LPAREN_STR, Spaced(PS_AND_STR), PS_RPAREN_STR, false);
}

kelvra_wstring PSSql92Generator::GenerateOr(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_OR));
    return WriteLeftChain(node, PS_LPAREN_STR, Spaced(PS_OR_STR), PS_RPAREN_STR, false);
}

// Children are the tested value, the negation flag and a range node. With x, PS_FLAG_NOT and a
// range of 1 and 5 the text is x NOT BETWEEN 1 AND 5.
kelvra_wstring PSSql92Generator::GenerateBetweenPredicate(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_BETWEEN));
    PSSqlTextBuilder text(Text(node->GetChild(0)));
    text += u' ';
    if (IsNegated(node->GetChild(1)))
    {
        AddWordWithSpace(text, PS_NOT_STR);
    }
    PSParseNode* range = node->GetChild(2);
    // The range borrows the AND node type to hold its two bounds. They are written one by one
    // below because GenerateAnd would put parentheses round them, and BETWEEN (1 AND 5) is not
    // valid SQL.
    SE_CHECK_PARSE_TREE(IsOfType(range, PS_NT_AND) && range->GetChildCount() == 2);
    AddWordWithSpace(text, PS_BETWEEN_STR);
    text += Text(range->GetChild(0));
    text += Spaced(PS_AND_STR);
    text += Text(range->GetChild(1));
    return text.Take();
}

// No parentheses are added round the subquery here; they have to come with the text of child 0.
kelvra_wstring PSSql92Generator::GenerateExistsPredicate(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_EXISTS));
    PSSqlTextBuilder text(PS_EXISTS_STR);
    text += u' ';
    text += Text(node->GetChild(0));
    return text.Take();
}

// Children are the tested value, the negation flag and the right side. The right side must bring
// its own parentheses, as GenerateValueList does for a list: x, PS_FLAG_NOT and a list holding 1
// give x NOT IN (1).
kelvra_wstring PSSql92Generator::GenerateInPredicate(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_IN));
    PSSqlTextBuilder text(Text(node->GetChild(0)));
    text += u' ';
    if (IsNegated(node->GetChild(1)))
    {
        AddWordWithSpace(text, PS_NOT_STR);
    }
    AddWordWithSpace(text, PS_IN_STR);
    text += Text(node->GetChild(2));
    return text.Take();
}

// Children are the tested value, the negation flag, the pattern and the escape character. Child 3
// is read for every LIKE, and the ESCAPE clause is left out when IsAbsent accepts it.
kelvra_wstring PSSql92Generator::GenerateLikePredicate(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_LIKE));
    PSSqlTextBuilder text(Text(node->GetChild(0)));
    text += u' ';
    if (IsNegated(node->GetChild(1)))
    {
        AddWordWithSpace(text, PS_NOT_STR);
    }
    AddWordWithSpace(text, PS_LIKE_STR);
    text += Text(node->GetChild(2));
    PSParseNode* escape = node->GetChild(3);
    if (!IsAbsent(escape))
    {
        text += Spaced(PS_ESCAPE_STR);
        text += Text(escape);
    }
    return text.Take();
}

kelvra_wstring PSSql92Generator::GenerateNullPredicate(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_NULL));
    PSSqlTextBuilder text(Text(node->GetChild(0)));
    text += u' ';
    AddWordWithSpace(text, PS_IS_STR);
    // The default is the reverse of IsNegated's: here only PS_FLAG_IS gives the positive form and
    // every other flag value gives the negated one, while in BETWEEN, IN and LIKE every value but
    // PS_FLAG_NOT is positive.
    text += node->GetChild(1)->GetFlagValue() == PS_FLAG_IS ? PS_NULL_STR : PS_NOTNULL_STR;
    return text.Take();
}

// The quantifier has to stand between the operator and the right operand, so the comparison in
// child 0 is taken apart here instead of being written by its own generator. For a > q with the
// quantifier ALL, the pieces are a, >, ALL and q, giving a > ALL q.
kelvra_wstring PSSql92Generator::GenerateQuantifiedComparisonPredicate(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_QUANTIFIED_COMPARISON_PREDICATE));
    PSParseNode* comparison = node->GetChild(0);
    PSSqlTextBuilder text(Text(comparison->GetChild(0)));
    text += Spaced(comparison->ToString());
    text += Text(node->GetChild(1));
    text += u' ';
    text += Text(comparison->GetChild(1));
    return text.Take();
}

kelvra_wstring PSSql92Generator::GenerateValueList(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_VALUE_LIST));
    PSSqlTextBuilder text(PS_LPAREN_STR);
    text += ProcessList(node);
    text += u')';
    return text.Take();
}

kelvra_wstring PSSql92Generator::GenerateCrossJoin(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_CROSS_JOIN));
    return WriteLeftChain(node, PS_LPAREN_STR, Spaced(PS_CROSSJOIN_STR), PS_RPAREN_STR, false);
}

// Writes one join without parentheres round it, for use inside the outer join escape. A join
// nested in either operand goes through Text and so is written by its own generator. Only the
// child count is checked here, not the join type, so the keyword is whatever the node's ToString
// gives.
kelvra_wstring PSSql92Generator::ProcessQualifiedJoin(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(node != nullptr && node->GetChildCount() == 3);
    PSSqlTextBuilder text(Text(node->GetChild(0)));
    text += Spaced(node->ToString());
    text += Text(node->GetChild(1));
    PSParseNode* condition = node->GetChild(2);
    if (!IsAbsent(condition))
    {
        text += Spaced(PS_ON_STR);
        text += Text(condition);
        text += u' ';
    }
    return text.Take();
}

// Goes down the left children first to collect the joins, then writes from the innermost outwards.
// The depth of a chain of one kind therefore costs list entries, not nested calls; right operands
// and joins of another kind still go through Text. For a INNER JOIN b ON x INNER JOIN c ON y the
// result is ((a INNER JOIN b ON x ) INNER JOIN c ON y ).
kelvra_wstring PSSql92Generator::TypedQualifiedJoin(PSNonTerminalParseNode* node, PSNonTerminalType type)
{
    SE_CHECK_ARGUMENT(IsOfType(node, type));
    // A chain of joins of one kind, a JOIN b ON x JOIN c ON y ..., is one left
    // spine: written by a loop down it, "(" L K R [ON C ] ")" per join.
    std::vector<PSNonTerminalParseNode*> links;
    for (PSParseNode* link = node;;)
    {
        SE_CHECK_ARGUMENT(link->GetChildCount() == 3);
        links.push_back(link->GetAsNonTerminalParseNode());
        // The chain ends at the first left child of another type. That child, a table or a join of
        // another kind, becomes the leftmost operand and is written by Text after the opening
        // parentheses.
        if (!IsOfType(link->GetChild(0), type))
        {
            break;
        }
        link = link->GetChild(0);
    }
    PSSqlTextBuilder text;
    // Every join in the chain starts at the same place, its leftmost operand, so all opening
    // parentheses come first; each is closed after its own join in the loop below.
    for (size_t i = 0; i < links.size(); ++i)
    {
        text += u'(';
    }
    text += Text(links.back()->GetChild(0));
    // One keyword serves the whole chain because each link has passed the same type test.
    const kelvra_wstring keyword = Spaced(node->ToString());
    // The links were stored outermost first, so they are written from the back. The index runs
    // from size to 1 and is used as i - 1 because an unsigned counter can't go below zero to end
    // the loop.
    for (size_t i = links.size(); i > 0; --i)
    {
        PSNonTerminalParseNode* link = links[i - 1];
        text += keyword;
        text += Text(link->GetChild(1));
        PSParseNode* condition = link->GetChild(2);
        if (!IsAbsent(condition))
        {
            text += Spaced(PS_ON_STR);
            text += Text(condition);
            text += u' ';
        }
        text += u')';
    }
    return text.Take();
}

kelvra_wstring PSSql92Generator::GenerateFullOuterJoin(PSNonTerminalParseNode* node)
{
    return TypedQualifiedJoin(node, PS_NT_FULL_OUTER_JOIN);
}

kelvra_wstring PSSql92Generator::GenerateInnerJoin(PSNonTerminalParseNode* node)
{
    return TypedQualifiedJoin(node, PS_NT_INNER_JOIN);
}

kelvra_wstring PSSql92Generator::GenerateLeftOuterJoin(PSNonTerminalParseNode* node)
{
    return TypedQualifiedJoin(node, PS_NT_LEFT_OUTER_JOIN);
}

kelvra_wstring PSSql92Generator::GenerateRightOuterJoin(PSNonTerminalParseNode* node)
{
    return TypedQualifiedJoin(node, PS_NT_RIGHT_OUTER_JOIN);
}

kelvra_wstring PSSql92Generator::GenerateOuterJoinEscapeSequence(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_OUTER_JOIN_VT));
    PSSqlTextBuilder text(PS_LBRACE_STR);
    text += PS_OUTERJOINVT_STR;
    text += u' ';
    // ProcessQualifiedJoin is called directly, since the join's own generator would put
    // parentheses between the brace and the join.
    text += ProcessQualifiedJoin(node->GetChild(0)->GetAsNonTerminalParseNode());
    text += PS_RBRACE_STR;
    return text.Take();
}

// EXCEPT depends on grouping: if a, b and c each hold just the row 1, (a EXCEPT b) EXCEPT c is
// empty but a EXCEPT (b EXCEPT c) keeps the row. Unlike the UNION pair, this one and
// GenerateExceptAll pass empty strings for the outer parentheses and true as the last argument, so
// change the two together.
kelvra_wstring PSSql92Generator::GenerateExcept(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_EXCEPT));
    return WriteLeftChain(node, PS_EMPTY_STR, Spaced(PS_EXCEPT_STR), PS_EMPTY_STR, true);
}

kelvra_wstring PSSql92Generator::GenerateExceptAll(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_EXCEPT_ALL));
    return WriteLeftChain(node, PS_EMPTY_STR, Spaced(PS_EXCEPTALL_STR), PS_EMPTY_STR, true);
}

kelvra_wstring PSSql92Generator::GenerateUnion(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_UNION));
    return WriteLeftChain(node, PS_LPAREN_STR, Spaced(PS_UNION_STR), PS_RPAREN_STR, false);
}

kelvra_wstring PSSql92Generator::GenerateUnionAll(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_UNION_ALL));
    return WriteLeftChain(node, PS_LPAREN_STR, Spaced(PS_UNIONALL_STR), PS_RPAREN_STR, false);
}

// The name comes from the node itself, so one body serves every set function. Child 0 is the
// quantifier or the asterisk, child 1 the argument: SUM with DISTINCT and x gives SUM(DISTINCT x).
kelvra_wstring PSSql92Generator::ProcessSetFunction(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(node != nullptr);
    PSSqlTextBuilder text(node->ToString());
    text += u'(';
    PSParseNode* quantifier = node->GetChild(0);
    if (!IsAbsent(quantifier))
    {
        // COUNT(*) has the asterisk here: COUNT(* ).
        AddWordWithSpace(text, quantifier->ToString());
    }
    // COUNT(*) may have no second child, so the count is tested before the argument is read.
    if (node->GetChildCount() > 1)
    {
        text += Text(node->GetChild(1));
    }
    text += u')';
    return text.Take();
}

// The type only guards the call; it does not choose the name that is written.
kelvra_wstring PSSql92Generator::TypedSetFunction(PSNonTerminalParseNode* node, PSNonTerminalType type)
{
    SE_CHECK_ARGUMENT(IsOfType(node, type));
    return ProcessSetFunction(node);
}

kelvra_wstring PSSql92Generator::GenerateAvg(PSNonTerminalParseNode* node)
{
    return TypedSetFunction(node, PS_NT_AVG);
}

kelvra_wstring PSSql92Generator::GenerateCount(PSNonTerminalParseNode* node)
{
    return TypedSetFunction(node, PS_NT_COUNT);
}

kelvra_wstring PSSql92Generator::GenerateMax(PSNonTerminalParseNode* node)
{
    return TypedSetFunction(node, PS_NT_MAX);
}

kelvra_wstring PSSql92Generator::GenerateMin(PSNonTerminalParseNode* node)
{
    return TypedSetFunction(node, PS_NT_MIN);
}

kelvra_wstring PSSql92Generator::GenerateStdDev(PSNonTerminalParseNode* node)
{
    return TypedSetFunction(node, PS_NT_STDDEV);
}

kelvra_wstring PSSql92Generator::GenerateStdDevPop(PSNonTerminalParseNode* node)
{
    return TypedSetFunction(node, PS_NT_STDDEV_POP);
}

kelvra_wstring PSSql92Generator::GenerateSum(PSNonTerminalParseNode* node)
{
    return TypedSetFunction(node, PS_NT_SUM);
}

kelvra_wstring PSSql92Generator::GenerateVariance(PSNonTerminalParseNode* node)
{
    return TypedSetFunction(node, PS_NT_VAR);
}

kelvra_wstring PSSql92Generator::GenerateVariancePop(PSNonTerminalParseNode* node)
{
    return TypedSetFunction(node, PS_NT_VAR_POP);
}

} // namespace SQLEngine
} // namespace Kelvra
