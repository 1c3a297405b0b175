/*
 * Implements the keyword node: it reports itself to a visitor, maps its flag value to the
 * keyword's text, and copies itself. The log text is built on that mapping, so the two agree.
 */
#include "sqlengine/parsetree/PSFlagParseNode.h"

#include "sqlengine/common/PSSqlSyntax.h"
#include "sqlengine/common/SEDefs.h"
#include "sqlengine/common/SEThrow.h"

namespace Kelvra {
namespace SQLEngine {

PSFlagParseNode::PSFlagParseNode(PSNonTerminalType type, PSFlagValue flag) : m_flag(flag), m_type(type)
{
}

void PSFlagParseNode::AcceptVisitor(IParseTreeVisitor& visitor)
{
    visitor.VisitFlagParseNode(this);
}

const Support::kelvra_wstring& PSFlagParseNode::ToString() const
{
    // The result is a reference to a shared string constant, not to the node's own text, so it
    // stays valid after the node is deleted. A new flag value needs its case here, or it ends in
    // the default.
    switch (m_flag)
    {
    case PS_FLAG_ALL:
        return PS_ALL_STR;
    case PS_FLAG_AND:
        return PS_AND_STR;
    case PS_FLAG_ANY:
        return PS_ANY_STR;
    case PS_FLAG_AS:
        return PS_AS_STR;
    case PS_FLAG_ASC:
        return PS_ASC_STR;
    case PS_FLAG_DEFAULT:
        return PS_DEFAULT_STR;
    case PS_FLAG_DELETE:
        return PS_DELETE_STR;
    case PS_FLAG_DESC:
        return PS_DESC_STR;
    case PS_FLAG_DISTINCT:
        return PS_DISTINCT_STR;
    case PS_FLAG_IS:
        return PS_IS_STR;
    case PS_FLAG_NOT:
        return PS_NOT_STR;
    case PS_FLAG_NOTNULL:
        return PS_NOTNULL_STR;
    case PS_FLAG_NULL:
        return PS_NULL_STR;
    case PS_FLAG_OR:
        return PS_OR_STR;
    case PS_FLAG_PRIMARY_KEY:
        return PS_PRIMARY_KEY_STR;
    case PS_FLAG_RETURNVAL:
        return PS_RETURNVAL_STR;
    case PS_FLAG_SELECT:
        return PS_SELECT_STR;
    case PS_FLAG_STAR:
        return PS_STAR_STR;
    case PS_FLAG_UNIQUE:
        return PS_UNIQUE_STR;
    case PS_FLAG_USER:
        return SE_USER_STR;
    default:
        SE_THROW_INVALID_ARGUMENT();
    }
}

Support::kelvra_wstring PSFlagParseNode::GetLogString() const
{
    // Raises "InvalidArgument" too when the flag has no keyword text, because ToString runs first.
    return PS_DT_FLAG_STR + Support::kelvra_wstring(L": ") + ToString();
}

PSParseNode* PSFlagParseNode::Clone() const
{
    // The new node has the same flag and construct; it comes back as a raw pointer that the caller
    // must take over.
    return new PSFlagParseNode(*this);
}

} // namespace SQLEngine
} // namespace Kelvra
