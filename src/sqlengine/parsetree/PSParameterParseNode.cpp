#include "sqlengine/parsetree/PSParameterParseNode.h"

#include "sqlengine/common/PSSqlSyntax.h"

#include <string>

namespace Kelvra {
namespace SQLEngine {

PSParameterParseNode::PSParameterParseNode(uint16_t index, bool defaultValue)
    : m_index(index), m_defaultValue(defaultValue)
{
}

void PSParameterParseNode::AcceptVisitor(IParseTreeVisitor& visitor)
{
    visitor.VisitParameterParseNode(this);
}

const Support::kelvra_wstring& PSParameterParseNode::ToString() const
{
    return PS_PARAMETER_STR;
}

Support::kelvra_wstring PSParameterParseNode::GetLogString() const
{
    return PS_DT_PARAMETER_STR + Support::kelvra_wstring(L": ") + Support::kelvra_wstring(std::to_string(m_index));
}

PSParseNode* PSParameterParseNode::Clone() const
{
    return new PSParameterParseNode(*this);
}

} // namespace SQLEngine
} // namespace Kelvra
