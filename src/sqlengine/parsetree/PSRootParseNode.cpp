#include "sqlengine/parsetree/PSRootParseNode.h"

#include "sqlengine/common/SEThrow.h"
#include "support/platform/kelvra_abort.h"

#include <algorithm>
#include <memory>

namespace Kelvra {
namespace SQLEngine {

PSRootParseNode::PSRootParseNode() : m_top(nullptr)
{
}

PSRootParseNode::PSRootParseNode(PSParseNode* top, Support::AutoVector<PSParseNode>& nodes)
    : m_top(top), m_nodes(std::move(nodes))
{
}

PSRootParseNode::~PSRootParseNode() = default;

void PSRootParseNode::AddParseNode(PSParseNode* node)
{
    std::unique_ptr<PSParseNode> owned(node);
    m_nodes.push_back(owned.get());
    owned.release();
}

void PSRootParseNode::RemoveParseNode(PSParseNode* node)
{
    const std::vector<PSParseNode*>& items = m_nodes.GetItems();
    if (node == nullptr || std::find(items.begin(), items.end(), node) == items.end())
    {
        SE_THROW_INVALID_ARGUMENT();
    }
    for (size_t i = items.size(); i > 0; --i)
    {
        if (items[i - 1] == node)
        {
            m_nodes.Detach(i - 1);
        }
    }
    if (m_top == node)
    {
        m_top = nullptr;
    }
    try
    {
        delete node;
    }
    catch (...)
    {
        // Node destructors release only their own fields; one that throws breaks an
        // invariant. Debug builds stop here, release builds fail this call.
        kelvra_abort(__FILE__, __LINE__, "Exception thrown while deleting a parse node, can't recover.");
        throw;
    }
}

void PSRootParseNode::SetParseNodeCollection(std::vector<PSParseNode*>* nodes)
{
    std::unique_ptr<std::vector<PSParseNode*>> vector(nodes);
    if (vector == nullptr)
    {
        return;
    }
    Support::AutoVector<PSParseNode> taken(vector->size());
    for (PSParseNode* node : *vector)
    {
        taken.push_back(node);
    }
    vector->clear();
    m_nodes.Swap(taken);
}

} // namespace SQLEngine
} // namespace Kelvra
