/*
 * Steps an index through a node's children. HasMore compares it with the current child count, and
 * GetNext repeats that test before fetching, so a refused call leaves the position where it was.
 */
#include "sqlengine/parsetree/PSNodeIterator.h"

#include "sqlengine/common/SEThrow.h"
#include "sqlengine/parsetree/PSParseNode.h"

namespace Kelvra {
namespace SQLEngine {

PSNodeIterator::PSNodeIterator(PSParseNode* node) : m_position(0), m_node(node)
{
    SE_CHECK_ARGUMENT(node != nullptr);
}

bool PSNodeIterator::HasMore() const
{
    return m_position < m_node->GetChildCount();
}

PSParseNode* PSNodeIterator::GetNext()
{
    if (!HasMore())
    {
        SE_THROW_INVALID_OPERATION("GetNext");
    }
    return m_node->GetChild(m_position++);
}

} // namespace SQLEngine
} // namespace Kelvra
