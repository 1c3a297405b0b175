/*
 * Implements the literal node, which stores the text as given and leaves its meaning to the
 * literal type beside it.
 */
#include "sqlengine/parsetree/PSLiteralParseNode.h"

#include <utility>

namespace Kelvra {
namespace SQLEngine {

PSLiteralParseNode::PSLiteralParseNode(Support::kelvra_wstring text, PSLiteralType type) : m_type(type)
{
    m_text = std::move(text);
}

void PSLiteralParseNode::AcceptVisitor(IParseTreeVisitor& visitor)
{
    visitor.VisitLiteralParseNode(this);
}

Support::kelvra_wstring PSLiteralParseNode::GetLogString() const
{
    // The type is not logged, so literals of different types with equal text look the same.
    return PS_DT_LITERAL_STR + Support::kelvra_wstring(L": ") + m_text;
}

PSParseNode* PSLiteralParseNode::Clone() const
{
    return new PSLiteralParseNode(*this);
}

} // namespace SQLEngine
} // namespace Kelvra
