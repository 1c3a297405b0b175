#include "sqlengine/parsetree/PSParseNode.h"

#include "sqlengine/common/SEThrow.h"
#include "sqlengine/parsetree/PSNodeAllocator.h"

namespace Kelvra {
namespace SQLEngine {

PSParseNode::~PSParseNode()
{
    if (!m_text.IsNull())
    {
        PSNodeAllocator::KeepText(m_text);
    }
}

PSParseNode* PSParseNode::AddChild(PSParseNode*)
{
    SE_THROW_INVALID_OPERATION("AddChild");
}

PSParseNode* PSParseNode::AddChildren(PSParseNode*)
{
    SE_THROW_INVALID_OPERATION("AddChildren");
}

uint64_t PSParseNode::GetChildCount() const
{
    return 0;
}

PSParseNode* PSParseNode::GetChild(uint64_t) const
{
    SE_THROW_INVALID_ARGUMENT();
}

void PSParseNode::SetChild(uint64_t, PSParseNode*)
{
    SE_THROW_INVALID_OPERATION("SetChild");
}

PSParseNode* PSParseNode::TakeChild(uint64_t)
{
    SE_THROW_INVALID_OPERATION("TakeChild");
}

PSFlagValue PSParseNode::GetFlagValue() const
{
    SE_THROW_INVALID_OPERATION("GetFlagValue");
}

PSIntervalDataType PSParseNode::GetIntervalDataType() const
{
    SE_THROW_INVALID_OPERATION("GetIntervalDataType");
}

PSLiteralType PSParseNode::GetLiteralType() const
{
    SE_THROW_INVALID_OPERATION("GetLiteralType");
}

Support::kelvra_wstring PSParseNode::GetLogString() const
{
    return Support::kelvra_wstring(L"");
}

PSNonTerminalType PSParseNode::GetNonTerminalType() const
{
    SE_THROW_INVALID_OPERATION("GetNonTerminalType");
}

const Support::kelvra_wstring& PSParseNode::ToString() const
{
    return m_text;
}

void PSParseNode::SetString(const Support::kelvra_wstring& text)
{
    m_text = text;
}

PSNonTerminalParseNode* PSParseNode::GetAsNonTerminalParseNode()
{
    SE_THROW_INVALID_OPERATION("GetAsNonTerminalParseNode");
}

bool PSParseNode::IsQuoted() const
{
    return false;
}

void* PSParseNode::operator new(size_t size)
{
    return PSNodeAllocator::Allocate(size);
}

void PSParseNode::operator delete(void* block, size_t size) noexcept
{
    PSNodeAllocator::Release(block, size);
}

PSNodeIterator PSParseNode::GetChildren()
{
    return PSNodeIterator(this);
}

} // namespace SQLEngine
} // namespace Kelvra
