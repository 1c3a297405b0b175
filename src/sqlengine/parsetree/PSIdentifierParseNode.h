#ifndef KELVRA_SQLENGINE_PSIDENTIFIERPARSENODE_H
#define KELVRA_SQLENGINE_PSIDENTIFIERPARSENODE_H

#include "sqlengine/parsetree/PSParseNode.h"

namespace Kelvra {
namespace SQLEngine {

/// A name; quoted when it was written as a delimited identifier. The node text is
/// the name without its delimiters.
class PSIdentifierParseNode : public PSParseNode
{
public:
    PSIdentifierParseNode(Support::kelvra_wstring text, bool quoted);
    PSIdentifierParseNode(const PSIdentifierParseNode& other) = default;

    PSDataType GetDataType() const override { return PS_DT_IDENTIFIER; }
    void AcceptVisitor(IParseTreeVisitor& visitor) override;
    bool IsQuoted() const override { return m_quoted; }
    Support::kelvra_wstring GetLogString() const override;
    PSParseNode* Clone() const override;

private:
    bool m_quoted;
};

} // namespace SQLEngine
} // namespace Kelvra

#endif
