#ifndef KELVRA_SQLENGINE_PSPARSESUBTREEBUILDER_H
#define KELVRA_SQLENGINE_PSPARSESUBTREEBUILDER_H

#include "sqlengine/parser/PSAbstractParseTreeBuilder.h"
#include "sqlengine/parsetree/PSParseNode.h"

namespace Kelvra {
namespace SQLEngine {

/// Parses the statement nested in a return escape with a lexer, token buffers,
/// length check and parameter numbering of its own, and leaves every node to its
/// parent builder.
class PSParseSubTreeBuilder : public PSAbstractParseTreeBuilder
{
public:
    PSParseSubTreeBuilder(PSAbstractParseTreeBuilder& parent, PSLimitChecker& limitChecker,
                          const Support::kelvra_wstring& statement);
    ~PSParseSubTreeBuilder() override;

    std::unique_ptr<PSParseNode> Remove(PSParseNode* node) override { return m_parent.Remove(node); }
    void Add(PSParseNode* node) override { m_parent.Add(node); }
    bool IsNested() const override { return true; }

    /// Parses the nested statement and returns its node (owned by the parent's collection).
    PSParseNode* BuildParseTree();

private:
    PSAbstractParseTreeBuilder& m_parent;
};

} // namespace SQLEngine
} // namespace Kelvra

#endif
