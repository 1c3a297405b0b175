/*
 * Implements the name node, whose text lives in the base class while the quoted mark is kept here.
 */
#include "sqlengine/parsetree/PSIdentifierParseNode.h"

#include <utility>

namespace Kelvra {
namespace SQLEngine {

PSIdentifierParseNode::PSIdentifierParseNode(Support::kelvra_wstring text, bool quoted) : m_quoted(quoted)
{
    // Assigned in the body because a base-class member cannot stand in this constructor's
    // initializer list.
    m_text = std::move(text);
}

void PSIdentifierParseNode::AcceptVisitor(IParseTreeVisitor& visitor)
{
    visitor.VisitIdentifierParseNode(this);
}

Support::kelvra_wstring PSIdentifierParseNode::GetLogString() const
{
    return PS_DT_IDENTIFIER_STR + Support::kelvra_wstring(L": ") + m_text;
}

PSParseNode* PSIdentifierParseNode::Clone() const
{
    return new PSIdentifierParseNode(*this);
}

} // namespace SQLEngine
} // namespace Kelvra
