// The generator's framework: entries, statement dispatch, the query with its
// TOP or LIMIT, the clauses, the list writer, the chain writer and the
// word-appending operations.
#include "sqlengine/generator/PSSql92Generator.h"

#include "sqlengine/common/PSSqlSyntax.h"
#include "sqlengine/common/SEThrow.h"
#include "sqlengine/generator/PSParseTreeSqlVisitor.h"
#include "sqlengine/generator/PSSqlTextBuilder.h"
#include "sqlengine/parsetree/PSNonTerminalParseNode.h"
#include "sqlengine/parsetree/PSRootParseNode.h"

#include <utility>
#include <vector>

namespace Kelvra {
namespace SQLEngine {

using Support::kelvra_wstring;


// Takes null and leaf nodes and answers false for them, so callers can test a node before any
// conversion. The data type is tested ahead of the non-terminal type, so only a real non-terminal
// is compared by kind.
bool PSSql92Generator::IsOfType(PSParseNode* node, PSNonTerminalType type)
{
    return node != nullptr && node->GetDataType() == PS_DT_NON_TERMINAL && node->GetNonTerminalType() == type;
}

// Unlike IsOfType this dereferences at once: the argument must be a node object, since a part left
// out of the statement is a node of null type and not a null pointer.
bool PSSql92Generator::IsAbsent(PSParseNode* node)
{
    return node->GetDataType() == PS_DT_NULL;
}

// Turns an operator word into a separator, OR into " OR " for instance, the shape WriteLeftChain
// needs for an infix because it adds no blanks itself.
kelvra_wstring PSSql92Generator::Spaced(const kelvra_wstring& word)
{
    PSSqlTextBuilder text(PS_SPACE_STR);
    text += word;
    text += u' ';
    return text.Take();
}

PSSql92Generator::PSSql92Generator(bool firstOption, bool useLimitSyntax)
    : m_rootNode(nullptr), m_visitor(nullptr), m_firstOption(firstOption), m_useLimitSyntax(useLimitSyntax)
{
    // The visitor gets a reference back to this generator while construction is still going on, so
    // a dialect's replacements are reached only by visits made after the whole object is built.
    m_visitor = new PSParseTreeSqlVisitor(*this);
}

PSSql92Generator::~PSSql92Generator()
{
    // The generator is the visitor's sole owner. Copying is deleted in the class, so two
    // generators cannot delete the same visitor.
    delete m_visitor;
}

void PSSql92Generator::SetRootNode(PSRootParseNode* root)
{
    // The root is borrowed: the destructor leaves it alone, so it must outlive every generation
    // that uses it. Null is accepted here and refused only when GenerateSqlStatement() runs.
    m_rootNode = root;
}

kelvra_wstring PSSql92Generator::GenerateSqlStatement()
{
    SE_CHECK_ARGUMENT(m_rootNode != nullptr);
    return GenerateSqlStatement(m_rootNode->GetRootNode());
}

// Accepts any node, from a whole statement down to a single expression. Statement kinds go through
// the virtual GenerateSqlStatement, so a dialect that replaces it changes fragments too, and the
// kinds refused there are refused here as well.
kelvra_wstring PSSql92Generator::GenerateSqlFragment(PSParseNode* node)
{
    SE_CHECK_ARGUMENT(node != nullptr);
    switch (node->GetNonTerminalType())
    {
    case PS_NT_ALTER_TABLE_STATEMENT:
    case PS_NT_CREATE_INDEX_STATEMENT:
    case PS_NT_CREATE_TABLE_STATEMENT:
    case PS_NT_CREATE_TABLE_AS_SELECT_STATEMENT:
    case PS_NT_CREATE_VIEW_STATEMENT:
    case PS_NT_DELETE_STATEMENT_SEARCHED:
    case PS_NT_DROP_INDEX_STATEMENT:
    case PS_NT_DROP_TABLE_STATEMENT:
    case PS_NT_DROP_VIEW_STATEMENT:
    case PS_NT_GRANT_STATEMENT:
    case PS_NT_INSERT_STATEMENT:
    case PS_NT_MERGE_STATEMENT:
    case PS_NT_PROCEDURE_CALL:
    case PS_NT_REVOKE_STATEMENT:
    case PS_NT_SELECT_STATEMENT:
    case PS_NT_SET_CATALOG:
    case PS_NT_SET_SCHEMA:
    case PS_NT_TOP_LEVEL_SELECT_STATEMENT:
    case PS_NT_UPDATE_STATEMENT_SEARCHED:
        return GenerateSqlStatement(node);
    case PS_NT_SORTED_SELECT_STATEMENT:
        return SortedQuery(node->GetAsNonTerminalParseNode());
    case PS_NT_EXCEPT:
        // A whole statement: without the parentheses the visitor gives an EXCEPT
        // inside a larger one.
        return GenerateExcept(node->GetAsNonTerminalParseNode());
    case PS_NT_EXCEPT_ALL:
        return GenerateExceptAll(node->GetAsNonTerminalParseNode());
    default:
        // UNION and UNION ALL also arrive here and are written by way of the visitor, whereas
        // GenerateSqlStatement(node) calls their operations directly.
        return Text(node);
    }
}

kelvra_wstring PSSql92Generator::GenerateSqlStatement(PSParseNode* node)
{
    SE_CHECK_ARGUMENT(node != nullptr);
    switch (node->GetNonTerminalType())
    {
    case PS_NT_SELECT_STATEMENT:
    {
        PSNonTerminalParseNode* query = node->GetAsNonTerminalParseNode();
        // The select must be written before its suffix: GenerateSelectStmt checks that there are
        // seven children, and LimitSuffix reads child 1 without a check of its own.
        kelvra_wstring text = GenerateSelectStmt(query);
        text += LimitSuffix(query);
        return text;
    }
    case PS_NT_TOP_LEVEL_SELECT_STATEMENT:
        return SortedQuery(node->GetAsNonTerminalParseNode());
    case PS_NT_UNION:
        return GenerateUnion(node->GetAsNonTerminalParseNode());
    case PS_NT_UNION_ALL:
        return GenerateUnionAll(node->GetAsNonTerminalParseNode());
    case PS_NT_EXCEPT:
        return GenerateExcept(node->GetAsNonTerminalParseNode());
    case PS_NT_EXCEPT_ALL:
        return GenerateExceptAll(node->GetAsNonTerminalParseNode());
    case PS_NT_PROCEDURE_CALL:
        return GenerateProcedureCall(node->GetAsNonTerminalParseNode());
    case PS_NT_ALTER_TABLE_STATEMENT:
    case PS_NT_CREATE_INDEX_STATEMENT:
    case PS_NT_CREATE_TABLE_STATEMENT:
    case PS_NT_CREATE_TABLE_AS_SELECT_STATEMENT:
    case PS_NT_CREATE_VIEW_STATEMENT:
    case PS_NT_DELETE_STATEMENT_SEARCHED:
    case PS_NT_DROP_INDEX_STATEMENT:
    case PS_NT_DROP_TABLE_STATEMENT:
    case PS_NT_DROP_VIEW_STATEMENT:
    case PS_NT_GRANT_STATEMENT:
    case PS_NT_INSERT_STATEMENT:
    case PS_NT_MERGE_STATEMENT:
    case PS_NT_RETURN_ESCAPE:
    case PS_NT_REVOKE_STATEMENT:
    case PS_NT_SET_CATALOG:
    case PS_NT_SET_SCHEMA:
    case PS_NT_UPDATE_STATEMENT_SEARCHED:
        // Only queries and procedure calls are written; other statements go as the
        // application wrote them.
        SEThrowSqlError(SE_ERR_FEATURE_NOT_SUPPORTED);
    default:
        // Separates a node that is no statement, such as a lone expression, from a known statement
        // that is refused above: the caller gets a different error for each.
        SE_THROW_INVALID_OPERATION("GenerateSqlStatement");
    }
}

// Child 0 is the query and child 1 its ORDER BY. With LIMIT syntax and a limit of 5 the order is
// select, ORDER BY, LIMIT 5; with TOP syntax the 5 is already inside the select and nothing
// follows the sort.
kelvra_wstring PSSql92Generator::SortedQuery(PSNonTerminalParseNode* node)
{
    PSNonTerminalParseNode* query = node->GetChild(0)->GetAsNonTerminalParseNode();
    const bool select = IsOfType(query, PS_NT_SELECT_STATEMENT);
    // A sort after a set operation sorts the whole result (the grammar takes no
    // limit there).
    PSSqlTextBuilder text(select ? GenerateSelectStmt(query) : GenerateSortedSetOperation(query));
    text += u' ';
    text += GenerateOrderByClause(node->GetChild(1)->GetAsNonTerminalParseNode());
    if (select)
    {
        // Only a select has its limit at child 1. In a set operation that position holds the right
        // operand, so the test on the query kind must stay.
        text += LimitSuffix(query);
    }
    return text.Take();
}

kelvra_wstring PSSql92Generator::GenerateSortedSetOperation(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_UNION) || IsOfType(node, PS_NT_UNION_ALL) || IsOfType(node, PS_NT_EXCEPT) ||
                      IsOfType(node, PS_NT_EXCEPT_ALL));
    // The check above admits just the four set operations, which GenerateSqlStatement hands to
    // their own virtual operations, so a dialect's UNION or EXCEPT is used under a sort too.
    return GenerateSqlStatement(node);
}

kelvra_wstring PSSql92Generator::LimitSuffix(PSNonTerminalParseNode* query)
{
    // In TOP syntax a one-number limit is written as TOP inside the query; every
    // other limit after it (after ORDER BY when there is one): each exactly once.
    PSParseNode* limit = query->GetChild(1);
    // This condition is the exact complement of the TOP test in GenerateSelectStmt. Change both
    // together, or a limit will be written twice or lost.
    if (IsAbsent(limit) || (!m_useLimitSyntax && !IsOfType(limit, PS_NT_SELECT_LIMIT_SKIP)))
    {
        return PS_EMPTY_STR;
    }
    PSSqlTextBuilder text(PS_SPACE_STR);
    text += GenerateSelectLimit(limit->GetAsNonTerminalParseNode());
    return text.Take();
}

kelvra_wstring PSSql92Generator::GenerateSelectStmt(PSNonTerminalParseNode* node)
{
    // The seven positions are fixed: quantifier, limit, select list, FROM, WHERE, GROUP BY,
    // HAVING. An omitted clause keeps its place as a null node, so the count never varies. The
    // text returned may still need LimitSuffix, which the caller adds because an ORDER BY may have
    // to come between.
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_SELECT_STATEMENT) && node->GetChildCount() == 7);
    PSSqlTextBuilder text(PS_SELECT_STR);
    text += u' ';
    PSParseNode* quantifier = node->GetChild(0);
    if (!IsAbsent(quantifier))
    {
        // The quantifier's word comes from the node itself and not through Text, so this step does
        // not consult the visitor.
        text += quantifier->ToString();
        text += u' ';
    }
    PSParseNode* limit = node->GetChild(1);
    if (!m_useLimitSyntax && !IsAbsent(limit) && !IsOfType(limit, PS_NT_SELECT_LIMIT_SKIP))
    {
        text += GenerateSelectLimit(limit->GetAsNonTerminalParseNode());
        text += u' ';
    }
    // The clauses are called directly instead of through Text. The calls are virtual, so a
    // dialect's versions still apply, and the visitor is entered only for what lies inside each
    // clause.
    text += GenerateSelectList(node->GetChild(2)->GetAsNonTerminalParseNode());
    PSParseNode* from = node->GetChild(3);
    if (!IsAbsent(from))
    {
        text += u' ';
        text += PS_FROM_STR;
        text += u' ';
        text += GenerateTableRefList(from->GetAsNonTerminalParseNode());
    }
    PSParseNode* where = node->GetChild(4);
    if (!IsAbsent(where))
    {
        text += u' ';
        text += GenerateWhereClause(where->GetAsNonTerminalParseNode());
    }
    PSParseNode* groupBy = node->GetChild(5);
    if (!IsAbsent(groupBy))
    {
        text += u' ';
        text += GenerateGroupByClause(groupBy->GetAsNonTerminalParseNode());
    }
    PSParseNode* having = node->GetChild(6);
    if (!IsAbsent(having))
    {
        text += u' ';
        text += GenerateHavingClause(having->GetAsNonTerminalParseNode());
    }
    return text.Take();
}

kelvra_wstring PSSql92Generator::GenerateSelectLimit(PSNonTerminalParseNode* node)
{
    const bool skip = IsOfType(node, PS_NT_SELECT_LIMIT_SKIP);
    SE_CHECK_ARGUMENT((skip || IsOfType(node, PS_NT_SELECT_LIMIT)) && node->GetChildCount() == 2);
    // The two-number form uses LIMIT even when the generator is set to TOP syntax. Children 3 and
    // 10 give "LIMIT 3, 10", in the order they stand in the tree.
    PSSqlTextBuilder text((m_useLimitSyntax || skip) ? PS_LIMIT_STR : PS_TOP_STR);
    text += u' ';
    text += Text(node->GetChild(0));
    if (skip)
    {
        text += u',';
        text += u' ';
        text += Text(node->GetChild(1));
    }
    else if (!m_useLimitSyntax && !IsAbsent(node->GetChild(1)))
    {
        text += u' ';
        text += PS_PERCENT_STR;
    }
    return text.Take();
}

kelvra_wstring PSSql92Generator::GenerateSelectList(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_SELECT_LIST));
    return ProcessList(node);
}

kelvra_wstring PSSql92Generator::ProcessList(PSNonTerminalParseNode* list)
{
    SE_CHECK_ARGUMENT(list != nullptr && list->GetDataType() == PS_DT_NON_TERMINAL);
    // Only these list kinds may be joined by commas. A table reference list is left out because
    // GenerateTableRefList joins its items differently.
    switch (list->GetNonTerminalType())
    {
    case PS_NT_COALESCE_LIST:
    case PS_NT_COLUMN_NAME_LIST:
    case PS_NT_GROUPBY_EXPRESSION_LIST:
    case PS_NT_PARAMETER_LIST:
    case PS_NT_ROW_VALUE_LIST:
    case PS_NT_SELECT_LIST:
    case PS_NT_SORT_SPECIFICATION_LIST:
    case PS_NT_VALUE_LIST:
        break;
    default:
        SE_THROW_INVALID_ARGUMENT();
    }
    const uint64_t count = list->GetChildCount();
    if (count == 1)
    {
        // A list of one (a row value, a select list): the item's own text.
        return Text(list->GetChild(0));
    }
    PSSqlTextBuilder text;
    // The separator goes before every item but the first, so a, b and c give "a, b, c" with
    // nothing trailing. A list without children gives an empty text.
    for (uint64_t i = 0; i < count; ++i)
    {
        if (i != 0)
        {
            text += u',';
            text += u' ';
        }
        text += Text(list->GetChild(i));
    }
    return text.Take();
}

kelvra_wstring PSSql92Generator::GenerateTableRefList(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_TABLE_REFERENCE_LIST));
    // A comma-separated FROM list comes out as cross joins.
    PSSqlTextBuilder text;
    // Three tables get two cross-join words between them and a single table gets none. The words
    // are written here directly, without calling GenerateCrossJoin.
    const uint64_t count = node->GetChildCount();
    for (uint64_t i = 0; i < count; ++i)
    {
        if (i != 0)
        {
            text += u' ';
            text += PS_CROSSJOIN_STR;
            text += u' ';
        }
        text += Text(node->GetChild(i));
    }
    return text.Take();
}

namespace {

kelvra_wstring Clause(const kelvra_wstring& keyword, kelvra_wstring child)
{
    PSSqlTextBuilder text(keyword);
    text += u' ';
    text += child;
    return text.Take();
}

} // namespace

kelvra_wstring PSSql92Generator::GenerateWhereClause(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_WHERE_CLAUSE));
    // The condition's text is complete before Clause starts to build, so an error inside it leaves
    // no half-written clause. The GROUP BY, HAVING and ORDER BY writers work the same way.
    return Clause(PS_WHERE_STR, Text(node->GetChild(0)));
}

kelvra_wstring PSSql92Generator::GenerateGroupByClause(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_GROUP_BY));
    return Clause(PS_GROUPBY_STR, Text(node->GetChild(0)));
}

kelvra_wstring PSSql92Generator::GenerateHavingClause(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_HAVING));
    return Clause(PS_HAVING_STR, Text(node->GetChild(0)));
}

kelvra_wstring PSSql92Generator::GenerateOrderByClause(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_ORDER_BY));
    return Clause(PS_ORDERBY_STR, Text(node->GetChild(0)));
}

// The step by which the generator recurses: the visit may call generator operations that call Text
// again on the same visitor. That works because each caller keeps its partial text in its own
// builder and the visitor's text is taken before another visit can replace it.
kelvra_wstring PSSql92Generator::Text(PSParseNode* child)
{
    SE_CHECK_ARGUMENT(child != nullptr);
    child->AcceptVisitor(*m_visitor);
    return m_visitor->TakeString();
}

// For a OR b OR c with infix " OR ", empty open and close, and inner parentheses, links holds the
// outer OR and then the inner one. The first loop writes "(", then comes a, then " OR b" and ")",
// then " OR c": "(a OR b) OR c".
kelvra_wstring PSSql92Generator::WriteLeftChain(PSNonTerminalParseNode* node, const kelvra_wstring& open,
                                                const kelvra_wstring& infix, const kelvra_wstring& close,
                                                bool parenthesizeInner)
{
    SE_CHECK_ARGUMENT(node != nullptr);
    const PSNonTerminalType type = node->GetNonTerminalType();
    // The links from the top down to the innermost one whose left operand is not
    // a link of the same kind. Each is checked as a binary node.
    std::vector<PSNonTerminalParseNode*> links;
    // Walking down the left side in a loop keeps the stack flat however long the chain is: inner
    // links never enter the visitor and so do not count towards its nesting limit. Only the
    // operands do.
    for (PSParseNode* link = node;;)
    {
        SE_CHECK_ARGUMENT(link->GetChildCount() == 2);
        links.push_back(link->GetAsNonTerminalParseNode());
        PSParseNode* left = link->GetChild(0);
        if (!IsOfType(left, type))
        {
            break;
        }
        link = left;
    }
    const size_t count = links.size();
    PSSqlTextBuilder text;
    // All openings come first, since the innermost operand is the leftmost text. Index 0 is the
    // outermost link and gets no parenthesis here; if it needs one, the caller must supply it.
    for (size_t i = 0; i < count; ++i)
    {
        text += open;
        if (parenthesizeInner && i != 0)
        {
            text += u'(';
        }
    }
    text += Text(links.back()->GetChild(0));
    // Counts from the innermost link outwards with i one above the index, because an unsigned
    // counter could not go below zero to end the loop. Thus i == 1 is the outermost link, matching
    // index 0 in the opening loop, and the parentheses balance.
    for (size_t i = count; i > 0; --i)
    {
        text += infix;
        text += Text(links[i - 1]->GetChild(1));
        text += close;
        if (parenthesizeInner && i != 1)
        {
            text += u')';
        }
    }
    return text.Take();
}

// Adds no parentheses, so they must come from the operands' own text or from the caller. Both
// operands go through the visitor, so unlike WriteLeftChain a long chain written this way uses up
// nesting levels.
kelvra_wstring PSSql92Generator::ProcessBinary(PSParseNode* node, const kelvra_wstring& op)
{
    SE_CHECK_ARGUMENT(node != nullptr && node->GetChildCount() == 2);
    PSSqlTextBuilder text(Text(node->GetChild(0)));
    text += u' ';
    text += op;
    text += u' ';
    text += Text(node->GetChild(1));
    return text.Take();
}

kelvra_wstring PSSql92Generator::ProcessUnary(PSParseNode* node, const kelvra_wstring& op)
{
    SE_CHECK_ARGUMENT(node != nullptr && node->GetChildCount() == 1);
    PSSqlTextBuilder text(op);
    // The blank matters for signs: a minus before an operand written as -5 gives "- -5", while
    // "--5" would start an SQL comment.
    text += u' ';
    text += Text(node->GetChild(0));
    return text.Take();
}

void PSSql92Generator::AddWord(kelvra_wstring& text, const kelvra_wstring& word)
{
    text += word;
}

void PSSql92Generator::AddWordWithSpace(kelvra_wstring& text, const kelvra_wstring& word)
{
    text += word;
    text += PS_SPACE_STR;
}

// Leaves a trailing comma and blank, so the last word of a list must be added with AddWord
// instead.
void PSSql92Generator::AddWordWithComma(kelvra_wstring& text, const kelvra_wstring& word)
{
    text += word;
    text += PS_COMMA_STR;
    text += PS_SPACE_STR;
}

// No blank follows the period, so a qualifier and the next name join up as in schema.name.
void PSSql92Generator::AddWordWithPeriod(kelvra_wstring& text, const kelvra_wstring& word)
{
    text += word;
    text += PS_PERIOD_STR;
}

// The builder overloads append the same characters as the string ones, so a writer can change from
// one to the other without altering the text.
void PSSql92Generator::AddWordWithSpace(PSSqlTextBuilder& text, const kelvra_wstring& word)
{
    text += word;
    text += u' ';
}

void PSSql92Generator::AddWordWithComma(PSSqlTextBuilder& text, const kelvra_wstring& word)
{
    text += word;
    text += u',';
    text += u' ';
}

} // namespace SQLEngine
} // namespace Kelvra
