#include "sqlengine/parsetree/PSNullParseNode.h"

#include "sqlengine/common/PSSqlSyntax.h"

namespace Kelvra {
namespace SQLEngine {

void PSNullParseNode::AcceptVisitor(IParseTreeVisitor& visitor)
{
    visitor.VisitNullParseNode(this);
}

const Support::kelvra_wstring& PSNullParseNode::ToString() const
{
    return PS_NULL_STR;
}

Support::kelvra_wstring PSNullParseNode::GetLogString() const
{
    return PS_DT_NULL_STR;
}

PSParseNode* PSNullParseNode::Clone() const
{
    return new PSNullParseNode(*this);
}

} // namespace SQLEngine
} // namespace Kelvra
