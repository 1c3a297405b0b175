#include "sqlengine/parsetree/PSTreeWalker.h"

#include "sqlengine/common/SEThrow.h"
#include "sqlengine/parsetree/PSParseNode.h"

namespace Kelvra {
namespace SQLEngine {

PSTreeWalker::PSTreeWalker(PSParseNode* root) : m_nextNode(root)
{
    SE_CHECK_ARGUMENT(root != nullptr);
}

size_t PSTreeWalker::GetNextLevel() const
{
    if (m_nextNode == nullptr)
    {
        SE_THROW_INVALID_OPERATION("GetNextLevel");
    }
    return m_iterators.size();
}

PSParseNode* PSTreeWalker::GetNext()
{
    if (m_nextNode == nullptr)
    {
        SE_THROW_INVALID_OPERATION("GetNext");
    }
    PSParseNode* result = m_nextNode;
    if (result->GetChildCount() != 0)
    {
        m_iterators.push_back(result->GetChildren());
    }
    m_nextNode = nullptr;
    while (!m_iterators.empty())
    {
        if (m_iterators.back().HasMore())
        {
            m_nextNode = m_iterators.back().GetNext();
            break;
        }
        m_iterators.pop_back();
    }
    return result;
}

PSParseNode* PSTreeWalker::SkipSubTree()
{
    m_nextNode = nullptr;
    if (m_iterators.empty())
    {
        return nullptr;
    }
    m_iterators.pop_back();
    if (!m_iterators.empty() && m_iterators.back().HasMore())
    {
        m_nextNode = m_iterators.back().GetNext();
    }
    return m_nextNode;
}

} // namespace SQLEngine
} // namespace Kelvra
