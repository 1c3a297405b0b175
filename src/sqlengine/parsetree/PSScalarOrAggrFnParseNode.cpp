#include "sqlengine/parsetree/PSScalarOrAggrFnParseNode.h"

namespace Kelvra {
namespace SQLEngine {

PSScalarOrAggrFnParseNode::PSScalarOrAggrFnParseNode(const Support::kelvra_wstring& name) : m_name(name)
{
}

void PSScalarOrAggrFnParseNode::AcceptVisitor(IParseTreeVisitor& visitor)
{
    visitor.VisitScalarOrAggrFnParseNode(this);
}

Support::kelvra_wstring PSScalarOrAggrFnParseNode::GetLogString() const
{
    return PS_DT_SCALARORAGGRFN_STR + Support::kelvra_wstring(L": ") + m_name;
}

PSParseNode* PSScalarOrAggrFnParseNode::Clone() const
{
    return new PSScalarOrAggrFnParseNode(*this);
}

} // namespace SQLEngine
} // namespace Kelvra
