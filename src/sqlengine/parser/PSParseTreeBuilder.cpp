#include "sqlengine/parser/PSParseTreeBuilder.h"

#include "sqlengine/parsetree/PSRootParseNode.h"

namespace Kelvra {
namespace SQLEngine {

PSParseTreeBuilder::PSParseTreeBuilder(PSLimitChecker& limitChecker, const Support::kelvra_wstring& statement)
    : PSAbstractParseTreeBuilder(limitChecker, statement)
{
    // Roughly one node per two bytes of statement: the collection seldom regrows.
    m_nodes.reserve(static_cast<size_t>(statement.GetLength()) / 2 + 16);
}

PSParseTreeBuilder::~PSParseTreeBuilder() = default;

std::unique_ptr<PSParseNode> PSParseTreeBuilder::Remove(PSParseNode* node)
{
    // The nodes taken out are those made last (a fold's limit and the null it
    // replaces), so the search runs from the back.
    const std::vector<PSParseNode*>& items = m_nodes.GetItems();
    for (size_t i = items.size(); i > 0; --i)
    {
        if (items[i - 1] == node)
        {
            return std::unique_ptr<PSParseNode>(m_nodes.Detach(i - 1));
        }
    }
    return nullptr;
}

void PSParseTreeBuilder::Add(PSParseNode* node)
{
    std::unique_ptr<PSParseNode> owned(node);
    m_nodes.push_back(owned.get());
    owned.release();
}

std::unique_ptr<PSRootParseNode> PSParseTreeBuilder::BuildParseTree()
{
    PSParseNode* top = Parse();
    if (top == nullptr)
    {
        return nullptr;
    }
    std::unique_ptr<PSRootParseNode> root(new PSRootParseNode(top, m_nodes));
    m_root = nullptr;
    return root;
}

} // namespace SQLEngine
} // namespace Kelvra
