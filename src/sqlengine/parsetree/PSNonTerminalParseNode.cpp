/*
 * Implements the interior nodes of the parse tree, which hold a type, an ordered list of child
 * pointers they do not own, and pointers to two shared texts. InitializeMaps has to run before the
 * first node is built: it fills two static maps and the arrays that point into them, and the
 * constructor takes its texts from those arrays. Copies reuse the text pointers, so the maps must
 * stay unchanged once filled. Deep copying goes through CloneChildrenOf, which walks plain
 * non-terminals with its own stack and calls Clone on other nodes.
 */
#include "sqlengine/parsetree/PSNonTerminalParseNode.h"

#include "sqlengine/common/PSSqlSyntax.h"
#include "sqlengine/common/SEThrow.h"

#include <memory>
#include <typeinfo>

namespace Kelvra {
namespace SQLEngine {

using Support::kelvra_wstring;

PSNonTerminalParseNode::TypeTextMap PSNonTerminalParseNode::s_typesToStringMap;
PSNonTerminalParseNode::TypeTextMap PSNonTerminalParseNode::s_typesToSQLMap;
// Guards only the filling. Lookup reads the arrays without it, so InitializeMaps must have
// finished before other threads build nodes.
Support::ForkHeldCriticalSection PSNonTerminalParseNode::s_criticalSection(Support::FORK_RANK_OUTER_CACHES);
// Indexed by type value and null until filled. Slots 139 and 147 (PS_NT_UPDATE_SOURCE) stay null
// in both arrays.
const kelvra_wstring* PSNonTerminalParseNode::s_nameTexts[PS_NT_VALUE_COUNT];
const kelvra_wstring* PSNonTerminalParseNode::s_sqlTexts[PS_NT_VALUE_COUNT];

namespace {

// The 73 types whose SQL text is a keyword or operator; every other type's SQL
// text is its name text.
struct SqlTextEntry
{
    PSNonTerminalType m_type;
    // The address of the constant, not a copy, so the table does not depend on the strings having
    // been constructed yet; they are read when the SQL map is built.
    const kelvra_wstring* m_text;
};

const SqlTextEntry SQL_TEXTS[] = {
    {PS_NT_AND, &PS_AND_STR},
    {PS_NT_AVG, &PS_AVG_STR},
    {PS_NT_BETWEEN, &PS_BETWEEN_STR},
    {PS_NT_BINARY_MINUS_SIGN, &PS_MINUS_STR},
    {PS_NT_BINARY_PLUS_SIGN, &PS_PLUS_STR},
    {PS_NT_CONCAT_SIGN, &PS_CONCAT_STR},
    {PS_NT_COUNT, &PS_COUNT_STR},
    {PS_NT_CREATE_INDEX_STATEMENT, &PS_CREATEINDEX_STR},
    {PS_NT_CREATE_TABLE_STATEMENT, &PS_CREATETABLE_STR},
    {PS_NT_CREATE_TABLE_AS_SELECT_STATEMENT, &PS_CREATETABLEASSELECT_STR},
    {PS_NT_CREATE_VIEW_STATEMENT, &PS_CREATEVIEW_STR},
    {PS_NT_CROSS_JOIN, &PS_CROSSJOIN_STR},
    {PS_NT_CUSTOM_AGGR, &PS_CUSTOM_AGGR_STR},
    {PS_NT_DELETE_STATEMENT_SEARCHED, &PS_DELETE_STR},
    {PS_NT_DIVISION_SIGN, &PS_DIVIDE_STR},
    {PS_NT_DROP_INDEX_STATEMENT, &PS_DROPINDEX_STR},
    {PS_NT_DROP_TABLE_STATEMENT, &PS_DROPTABLE_STR},
    {PS_NT_DROP_VIEW_STATEMENT, &PS_DROPVIEW_STR},
    {PS_NT_ELSE_CLAUSE, &PS_ELSE_STR},
    {PS_NT_EQUALS_OP, &PS_EQUALS_STR},
    {PS_NT_EXCEPT, &PS_EXCEPT_STR},
    {PS_NT_EXCEPT_ALL, &PS_EXCEPTALL_STR},
    {PS_NT_EXISTS, &PS_EXISTS_STR},
    {PS_NT_FULL_OUTER_JOIN, &PS_FULLOUTERJOIN_STR},
    {PS_NT_GRANT_STATEMENT, &PS_GRANT_STR},
    {PS_NT_GREATER_THAN_OP, &PS_GREATERTHAN_STR},
    {PS_NT_GREATER_THAN_OR_EQUALS_OP, &PS_GREATERTHANOREQUALS_STR},
    {PS_NT_GROUP_BY, &PS_GROUPBY_STR},
    {PS_NT_GUID_LITERAL, &PS_GUIDLITERAL_STR},
    {PS_NT_HAVING, &PS_HAVING_STR},
    {PS_NT_IF, &PS_IF_STR},
    {PS_NT_IN, &PS_IN_STR},
    {PS_NT_INNER_JOIN, &PS_INNERJOIN_STR},
    {PS_NT_INSERT_STATEMENT, &PS_INSERT_STR},
    {PS_NT_LEFT_OUTER_JOIN, &PS_LEFTOUTERJOIN_STR},
    {PS_NT_LESS_THAN_OP, &PS_LESSTHAN_STR},
    {PS_NT_LESS_THAN_OR_EQUALS_OP, &PS_LESSTHANOREQUALS_STR},
    {PS_NT_LIKE, &PS_LIKE_STR},
    {PS_NT_LIMIT, &PS_LIMIT_STR},
    {PS_NT_MAX, &PS_MAX_STR},
    {PS_NT_MERGE_STATEMENT, &PS_MERGE_STR},
    {PS_NT_MIN, &PS_MIN_STR},
    {PS_NT_MULTIPLICATION_SIGN, &PS_MULTIPLY_STR},
    {PS_NT_NOT, &PS_NOT_STR},
    {PS_NT_NOT_EQUALS_OP, &PS_NOTEQUALS_STR},
    {PS_NT_NOT_NULL, &PS_NOTNULL_STR},
    {PS_NT_NULL, &PS_NULL_STR},
    {PS_NT_OR, &PS_OR_STR},
    {PS_NT_ORDER_BY, &PS_ORDERBY_STR},
    {PS_NT_OUTER_JOIN_VT, &PS_OUTERJOINVT_STR},
    {PS_NT_PARAMETER, &PS_PARAMETER_STR},
    {PS_NT_PRIVILEGES, &PS_PRIVILEGES_STR},
    {PS_NT_PROCEDURE_CALL, &PS_PROCEDURECALL_STR},
    {PS_NT_REVOKE_STATEMENT, &PS_REVOKE_STR},
    {PS_NT_RIGHT_OUTER_JOIN, &PS_RIGHTOUTERJOIN_STR},
    {PS_NT_SELECT_STATEMENT, &PS_SELECT_STR},
    {PS_NT_SET_CATALOG, &PS_SETCATALOG_STR},
    {PS_NT_SET_SCHEMA, &PS_SETSCHEMA_STR},
    {PS_NT_STDDEV, &PS_STDDEV_STR},
    {PS_NT_STDDEV_POP, &PS_STDDEV_POP_STR},
    {PS_NT_SUM, &PS_SUM_STR},
    {PS_NT_TABLE_VALUE_LIST, &PS_TABLEVALUELIST_STR},
    {PS_NT_TIME_LITERAL, &PS_TIMELITERAL_STR},
    {PS_NT_TIMESTAMP_LITERAL, &PS_TIMESTAMPLITERAL_STR},
    {PS_NT_UNARY_MINUS_SIGN, &PS_MINUS_STR},
    {PS_NT_UNARY_PLUS_SIGN, &PS_PLUS_STR},
    {PS_NT_UNION, &PS_UNION_STR},
    {PS_NT_UNION_ALL, &PS_UNIONALL_STR},
    {PS_NT_UNIQUE, &PS_UNIQUE_STR},
    {PS_NT_UPDATE_ACTION, &PS_UPDATE_STR},
    {PS_NT_VAR, &PS_VARIANCE_STR},
    {PS_NT_VAR_POP, &PS_VARIANCE_POP_STR},
    {PS_NT_WHERE_CLAUSE, &PS_WHERE_STR},
};
static_assert(sizeof(SQL_TEXTS) / sizeof(SQL_TEXTS[0]) == 73, "73 types have a keyword as SQL text");

// Raises for a type without a text. PS_NT_INVALID (1000) fails the range test, while
// PS_NT_UPDATE_SOURCE (147) passes it and is caught by its null slot.
const kelvra_wstring* Lookup(const kelvra_wstring* const* texts, PSNonTerminalType type)
{
    const int index = static_cast<int>(type);
    if (index < 0 || index >= PS_NT_VALUE_COUNT || texts[index] == nullptr)
    {
        SE_THROW_INVALID_ARGUMENT();
    }
    return texts[index];
}

// Stores addresses of strings inside the map. They hold because std::map does not move its
// elements; erasing or assigning an entry later would affect existing nodes.
void Index(const std::map<PSNonTerminalType, kelvra_wstring>& map, const kelvra_wstring** texts)
{
    for (const auto& entry : map)
    {
        texts[static_cast<int>(entry.first)] = &entry.second;
    }
}

} // namespace

PSNonTerminalParseNode::TypeTextMap PSNonTerminalParseNode::InitTypesToStringsMap()
{
    // PS_NT_UPDATE_SOURCE stands only as the type of a flag node.
    TypeTextMap map;
#define KELVRA_PS_NT_NAME_ENTRY(type, value, name)                                                                \
    if (type != PS_NT_UPDATE_SOURCE)                                                                                \
    {                                                                                                               \
        map.emplace(type, type##_STR);                                                                             \
    }
    KELVRA_PS_NON_TERMINAL_TYPES(KELVRA_PS_NT_NAME_ENTRY)
#undef KELVRA_PS_NT_NAME_ENTRY
    return map;
}

PSNonTerminalParseNode::TypeTextMap PSNonTerminalParseNode::InitTypesToSQLMap()
{
    // Starting from the names gives each type without a keyword its fallback: PS_NT_COLUMN_NAME
    // keeps its name, PS_NT_AND gets PS_AND_STR.
    TypeTextMap map = InitTypesToStringsMap();
    for (const SqlTextEntry& entry : SQL_TEXTS)
    {
        map[entry.m_type] = *entry.m_text;
    }
    return map;
}

void PSNonTerminalParseNode::InitializeMaps()
{
    // Held across both emptiness tests, so two threads cannot fill the same map; later calls find
    // both filled and change nothing.
    Support::CriticalSectionLock lock(s_criticalSection);
    // Each map is built whole before it is swapped in, so that a failure (no
    // memory) leaves it empty, to be filled by the next call, never half filled.
    if (s_typesToSQLMap.empty())
    {
        TypeTextMap built = InitTypesToSQLMap();
        s_typesToSQLMap.swap(built);
        Index(s_typesToSQLMap, s_sqlTexts);
    }
    if (s_typesToStringMap.empty())
    {
        TypeTextMap built = InitTypesToStringsMap();
        s_typesToStringMap.swap(built);
        Index(s_typesToStringMap, s_nameTexts);
    }
}

PSNonTerminalParseNode::PSNonTerminalParseNode(PSNonTerminalType type)
    : m_type(type), m_nameText(Lookup(s_nameTexts, type)), m_sqlText(Lookup(s_sqlTexts, type))
{
}

// Copies the node without its children and needs no lookup, as the source's texts are already
// resolved. The tag parameter tells it from the deep copy constructor.
PSNonTerminalParseNode::PSNonTerminalParseNode(const PSNonTerminalParseNode& other, ShallowCopy)
    : PSParseNode(other), m_type(other.m_type), m_nameText(other.m_nameText), m_sqlText(other.m_sqlText)
{
}

PSNonTerminalParseNode::PSNonTerminalParseNode(const PSNonTerminalParseNode& other)
    : PSNonTerminalParseNode(other, ShallowCopy())
{
    CloneChildrenOf(other);
}

PSNonTerminalParseNode::~PSNonTerminalParseNode() = default;

void PSNonTerminalParseNode::CloneChildrenOf(const PSNonTerminalParseNode& source)
{
    // One frame per open non-terminal on the way down: the depth of the tree
    // costs heap, never stack.
    struct Frame
    {
        const PSNonTerminalParseNode* m_source;
        PSNonTerminalParseNode* m_copy;
        size_t m_next;
    };
    std::vector<Frame> frames;
    std::vector<PSParseNode*> made;
    try
    {
        frames.push_back(Frame{&source, this, 0});
        while (!frames.empty())
        {
            // This reference dies when frames grows, so the child and the parent copy are read out
            // of it before the push at the end of the loop.
            Frame& top = frames.back();
            if (top.m_next == top.m_source->m_children.size())
            {
                frames.pop_back();
                continue;
            }
            // Advancing before the child is copied lets the frame go on with the next sibling once
            // the child's subtree is done. For A(B(C), D) the copies are made in the order B, C,
            // D.
            PSParseNode* child = top.m_source->m_children[top.m_next++];
            PSNonTerminalParseNode* parentCopy = top.m_copy;
            // An exact type match, not a dynamic_cast: a derived node copied here would lose its
            // derived part, so it goes through its own Clone.
            const bool plainNonTerminal = typeid(*child) == typeid(PSNonTerminalParseNode);
            std::unique_ptr<PSParseNode> copy(
                plainNonTerminal ? new PSNonTerminalParseNode(static_cast<const PSNonTerminalParseNode&>(*child),
                                                              ShallowCopy())
                                 : child->Clone());
            // Recorded while the unique_ptr still owns the copy. If this push fails the unique_ptr
            // frees it, and after the release the list does, so it is freed once either way.
            made.push_back(copy.get());
            PSParseNode* copied = copy.release();
            parentCopy->m_children.push_back(copied);
            if (plainNonTerminal)
            {
                frames.push_back(Frame{static_cast<const PSNonTerminalParseNode*>(child),
                                       static_cast<PSNonTerminalParseNode*>(copied), 0});
            }
        }
    }
    catch (...)
    {
        // Copies refer to each other but own nothing: deleting each once frees all.
        for (PSParseNode* node : made)
        {
            delete node;
        }
        // The node itself outlives the failure for a moment, so it must not keep pointers to the
        // deleted copies.
        m_children.clear();
        throw;
    }
}

void PSNonTerminalParseNode::AcceptVisitor(IParseTreeVisitor& visitor)
{
    // Hands over this node only; going on to the children is up to the visitor.
    visitor.VisitNonTerminalParseNode(this);
}

// Returns this node so that calls can be chained. Children of class PS_DT_NULL are kept here,
// unlike in AddChildren.
PSParseNode* PSNonTerminalParseNode::AddChild(PSParseNode* node)
{
    SE_CHECK_ARGUMENT(node != nullptr);
    m_children.push_back(node);
    return this;
}

PSParseNode* PSNonTerminalParseNode::AddChildren(PSParseNode* node)
{
    SE_CHECK_ARGUMENT(node != nullptr);
    // Collected first, so that a failure appends nothing and a node given itself
    // appends its own children once.
    std::vector<PSParseNode*> taken;
    // The given node keeps its list, so afterwards its children are referred to by both nodes.
    const uint64_t count = node->GetChildCount();
    for (uint64_t i = 0; i < count; ++i)
    {
        PSParseNode* child = node->GetChild(i);
        if (child->GetDataType() != PS_DT_NULL)
        {
            taken.push_back(child);
        }
    }
    m_children.append(taken.data(), taken.data() + taken.size());
    return this;
}

PSParseNode* PSNonTerminalParseNode::GetChild(uint64_t index) const
{
    SE_CHECK_ARGUMENT(index < m_children.size());
    return m_children[index];
}

// Replaces an existing child and cannot append: an index equal to the count is refused. The old
// child is not deleted.
void PSNonTerminalParseNode::SetChild(uint64_t index, PSParseNode* node)
{
    SE_CHECK_ARGUMENT(node != nullptr && index < m_children.size());
    m_children[index] = node;
}

kelvra_wstring PSNonTerminalParseNode::GetLogString() const
{
    return *m_nameText;
}

PSParseNode* PSNonTerminalParseNode::Clone() const
{
    // The caller receives the whole copied subtree; deleting the returned node alone does not free
    // its descendants.
    return new PSNonTerminalParseNode(*this);
}

} // namespace SQLEngine
} // namespace Kelvra
