#ifndef KELVRA_SQLENGINE_PSTREEWALKER_H
#define KELVRA_SQLENGINE_PSTREEWALKER_H

#include "sqlengine/parsetree/PSNodeIterator.h"

#include <cstddef>
#include <deque>

namespace Kelvra {
namespace SQLEngine {

/// Walks a tree in pre-order, children in child order (null nodes included),
/// keeping one iterator per open level instead of recursing, and tells the depth
/// of the node that comes next.
class PSTreeWalker
{
public:
    /// A missing root raises "InvalidArgument".
    explicit PSTreeWalker(PSParseNode* root);

    bool HasMore() const { return m_nextNode != nullptr; }
    /// The depth of the next node: 0 for the root, 1 for its children, ...;
    /// "InvalidOperation" (GetNextLevel) when the walk is over.
    size_t GetNextLevel() const;
    /// The next node; "InvalidOperation" (GetNext) when the walk is over.
    PSParseNode* GetNext();
    /// Gives up the innermost open level and goes on with the next node of the one
    /// below; returns that node, or null when the walk ends there (also when levels
    /// further out still hold nodes). Right after GetNext returned a node with
    /// children, this skips those children.
    PSParseNode* SkipSubTree();

private:
    std::deque<PSNodeIterator> m_iterators;
    PSParseNode* m_nextNode;
};

} // namespace SQLEngine
} // namespace Kelvra

#endif
