#ifndef KELVRA_SQLENGINE_PSPARSETREEBUILDER_H
#define KELVRA_SQLENGINE_PSPARSETREEBUILDER_H

#include "sqlengine/parser/PSAbstractParseTreeBuilder.h"
#include "sqlengine/parsetree/PSParseNode.h"
#include "support/platform/AutoVector.h"

namespace Kelvra {
namespace SQLEngine {

class PSRootParseNode;

/// Builds a whole statement. Its collection owns every node of the parse, those
/// of a nested return-escape statement included, until a successful parse hands
/// them all to the returned root; after a failure the builder deletes them.
class PSParseTreeBuilder : public PSAbstractParseTreeBuilder
{
public:
    PSParseTreeBuilder(PSLimitChecker& limitChecker, const Support::kelvra_wstring& statement);
    ~PSParseTreeBuilder() override;

    std::unique_ptr<PSParseNode> Remove(PSParseNode* node) override;
    void Add(PSParseNode* node) override;
    bool IsNested() const override { return false; }

    /// Parses the statement; the tree's owner, or null when no statement was set as root.
    std::unique_ptr<PSRootParseNode> BuildParseTree();

private:
    Support::AutoVector<PSParseNode> m_nodes;
};

} // namespace SQLEngine
} // namespace Kelvra

#endif
