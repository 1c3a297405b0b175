#ifndef KELVRA_SQLENGINE_PSNONTERMINALPARSENODE_H
#define KELVRA_SQLENGINE_PSNONTERMINALPARSENODE_H

#include "sqlengine/parsetree/PSChildList.h"
#include "sqlengine/parsetree/PSParseNode.h"
#include "support/threads/ForkHeldCriticalSection.h"

#include <map>
#include <vector>

namespace Kelvra {
namespace SQLEngine {

/// A construct with children: a statement, clause, list, operator or predicate.
/// Its name text (for logs) and SQL text (ToString) come from two process-wide
/// maps, filled once by InitializeMaps before the first node is built and never
/// changed afterwards; the node refers to their entries.
class PSNonTerminalParseNode : public PSParseNode
{
public:
    /// A type without an entry in either map (139, PS_NT_UPDATE_SOURCE,
    /// PS_NT_INVALID, or any map before InitializeMaps) raises "InvalidArgument".
    explicit PSNonTerminalParseNode(PSNonTerminalType type);
    /// Copies the node and clones its whole subtree, as Clone does; the child
    /// copies belong to the caller along with the copy.
    PSNonTerminalParseNode(const PSNonTerminalParseNode& other);
    ~PSNonTerminalParseNode() override;

    PSDataType GetDataType() const override { return PS_DT_NON_TERMINAL; }
    void AcceptVisitor(IParseTreeVisitor& visitor) override;
    PSParseNode* AddChild(PSParseNode* node) override;
    PSParseNode* AddChildren(PSParseNode* node) override;
    /// Makes room for at least `count` children (a node built with a known arity).
    void ReserveChildren(size_t count) { m_children.reserve(count); }
    uint64_t GetChildCount() const override { return m_children.size(); }
    PSParseNode* GetChild(uint64_t index) const override;
    void SetChild(uint64_t index, PSParseNode* node) override;
    PSNonTerminalType GetNonTerminalType() const override { return m_type; }
    /// The SQL text of the type.
    const Support::kelvra_wstring& ToString() const override { return *m_sqlText; }
    PSNonTerminalParseNode* GetAsNonTerminalParseNode() override { return this; }
    /// The name text of the type.
    Support::kelvra_wstring GetLogString() const override;
    /// Copies the subtree without recursing, so that trees of any depth clone
    /// (a long OR chain is one deep left spine). On failure every copy made so
    /// far is deleted.
    PSParseNode* Clone() const override;

    /// Fills both type maps if they are empty, under their lock. Called at the
    /// start of every parse; later calls return at once.
    static void InitializeMaps();

private:
    typedef std::map<PSNonTerminalType, Support::kelvra_wstring> TypeTextMap;

    static TypeTextMap InitTypesToStringsMap();
    static TypeTextMap InitTypesToSQLMap();

    /// Copies the type and texts, without children.
    struct ShallowCopy
    {
    };
    PSNonTerminalParseNode(const PSNonTerminalParseNode& other, ShallowCopy);
    /// Appends to this copy of `source` a copy of every node below `source`.
    void CloneChildrenOf(const PSNonTerminalParseNode& source);

    PSChildList m_children;
    PSNonTerminalType m_type;
    const Support::kelvra_wstring* m_nameText;
    const Support::kelvra_wstring* m_sqlText;

    static TypeTextMap s_typesToStringMap;
    static TypeTextMap s_typesToSQLMap;
    /// The maps' entries by type, for constant-time lookups; written with the maps.
    static const Support::kelvra_wstring* s_nameTexts[PS_NT_VALUE_COUNT];
    static const Support::kelvra_wstring* s_sqlTexts[PS_NT_VALUE_COUNT];
    static Support::ForkHeldCriticalSection s_criticalSection;
};

} // namespace SQLEngine
} // namespace Kelvra

#endif
