#ifndef KELVRA_SQLENGINE_PSROOTPARSENODE_H
#define KELVRA_SQLENGINE_PSROOTPARSENODE_H

#include "sqlengine/parsetree/PSParseNode.h"
#include "support/platform/AutoVector.h"

#include <vector>

namespace Kelvra {
namespace SQLEngine {

/// Owns one parse tree: every node of it, each once, in the order the nodes came
/// in; the top node is one of them. Destroying the root deletes them all, without
/// recursion, so trees of any depth go.
class PSRootParseNode
{
public:
    PSRootParseNode();
    /// Takes over the builder's nodes, leaving the given collection empty.
    PSRootParseNode(PSParseNode* top, Support::AutoVector<PSParseNode>& nodes);
    ~PSRootParseNode();

    PSRootParseNode(const PSRootParseNode&) = delete;
    PSRootParseNode& operator=(const PSRootParseNode&) = delete;

    PSParseNode* GetRootNode() const { return m_top; }
    /// Does not register the node.
    void SetRootNode(PSParseNode* node) { m_top = node; }

    /// Takes ownership of a node made after parsing; also when appending fails,
    /// in which case the node is deleted before the failure goes on.
    void AddParseNode(PSParseNode* node);
    /// Deletes an owned node once, after taking every entry for it out of the
    /// collection; "InvalidArgument" and no change for a node it does not own.
    /// The caller replaces any parent's reference to the node at once.
    void RemoveParseNode(PSParseNode* node);
    /// Replaces the (empty) collection with the vector's nodes and frees the vector.
    void SetParseNodeCollection(std::vector<PSParseNode*>* nodes);

    /// The nodes owned, in order; null entries are empty slots.
    const std::vector<PSParseNode*>& GetNodes() const { return m_nodes.GetItems(); }

private:
    PSParseNode* m_top;
    Support::AutoVector<PSParseNode> m_nodes;
};

} // namespace SQLEngine
} // namespace Kelvra

#endif
