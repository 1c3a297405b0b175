#ifndef KELVRA_SQLENGINE_PSLITERALPARSENODE_H
#define KELVRA_SQLENGINE_PSLITERALPARSENODE_H

#include "sqlengine/parsetree/PSParseNode.h"

namespace Kelvra {
namespace SQLEngine {

/// A literal as scanned: a number, a character string with its quotes, a data-type
/// keyword, NULL, or the quoted value of a date, time, timestamp or GUID literal.
class PSLiteralParseNode : public PSParseNode
{
public:
    PSLiteralParseNode(Support::kelvra_wstring text, PSLiteralType type);
    PSLiteralParseNode(const PSLiteralParseNode& other) = default;

    PSDataType GetDataType() const override { return PS_DT_LITERAL; }
    void AcceptVisitor(IParseTreeVisitor& visitor) override;
    PSLiteralType GetLiteralType() const override { return m_type; }
    Support::kelvra_wstring GetLogString() const override;
    PSParseNode* Clone() const override;

private:
    PSLiteralType m_type;
};

} // namespace SQLEngine
} // namespace Kelvra

#endif
