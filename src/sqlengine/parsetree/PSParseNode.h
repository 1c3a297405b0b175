#ifndef KELVRA_SQLENGINE_PSPARSENODE_H
#define KELVRA_SQLENGINE_PSPARSENODE_H

#include "sqlengine/parsetree/IParseTreeVisitor.h"
#include "sqlengine/parsetree/PSNodeIterator.h"
#include "sqlengine/parsetree/PSNodeTypes.h"
#include "support/text/kelvra_wstring.h"

#include <cstddef>
#include <cstdint>

namespace Kelvra {
namespace SQLEngine {

/// The base of the parse-tree nodes. Nine concrete classes derive from it
/// directly. A node never owns its children: a tree's nodes belong to one owning
/// collection (the builder's, then a PSRootParseNode's), and a node may be the
/// child of several parents. The base behaviour of an operation a class does not
/// override is to raise "InvalidOperation" (or "InvalidArgument" for GetChild);
/// a failing operation changes nothing.
class PSParseNode
{
public:
    virtual ~PSParseNode();

    virtual PSDataType GetDataType() const = 0;
    /// Calls the visitor's operation for the node's own class with the node.
    virtual void AcceptVisitor(IParseTreeVisitor& visitor) = 0;
    /// Appends a child and returns this node (for chaining).
    virtual PSParseNode* AddChild(PSParseNode* node);
    /// Appends the given node's children that are not null nodes; returns this node.
    virtual PSParseNode* AddChildren(PSParseNode* node);
    virtual uint64_t GetChildCount() const;
    virtual PSParseNode* GetChild(uint64_t index) const;
    /// Replaces an existing child; the replaced node is not deleted.
    virtual void SetChild(uint64_t index, PSParseNode* node);
    /// No node class takes a child out: always "InvalidOperation".
    virtual PSParseNode* TakeChild(uint64_t index);
    virtual PSFlagValue GetFlagValue() const;
    virtual PSIntervalDataType GetIntervalDataType() const;
    virtual PSLiteralType GetLiteralType() const;
    /// A new text describing the node for logs.
    virtual Support::kelvra_wstring GetLogString() const;
    virtual PSNonTerminalType GetNonTerminalType() const;
    /// The node's text: identifier, literal as scanned, interval value, the SQL
    /// form of an interval type; classes without text answer from elsewhere.
    virtual const Support::kelvra_wstring& ToString() const;
    virtual void SetString(const Support::kelvra_wstring& text);
    virtual class PSNonTerminalParseNode* GetAsNonTerminalParseNode();
    /// A new copy owned by the caller, with a copy of the whole subtree below it.
    virtual PSParseNode* Clone() const = 0;
    virtual bool IsQuoted() const;

    /// An iterator over the node's children.
    PSNodeIterator GetChildren();

    /// Nodes come from the node allocator (see PSNodeAllocator).
    static void* operator new(size_t size);
    static void operator delete(void* block, size_t size) noexcept;

protected:
    PSParseNode() = default;
    PSParseNode(const PSParseNode& other) = default;
    PSParseNode& operator=(const PSParseNode&) = delete;

    Support::kelvra_wstring m_text;
};

} // namespace SQLEngine
} // namespace Kelvra

#endif
