#ifndef KELVRA_SQLENGINE_PSINTERVALLITERALPARSENODE_H
#define KELVRA_SQLENGINE_PSINTERVALLITERALPARSENODE_H

#include "sqlengine/parsetree/PSParseNode.h"

namespace Kelvra {
namespace SQLEngine {

/// An interval literal: its kind (one of the thirteen interval literal types), the
/// value without quotes and with its sign in front, and the two precisions.
class PSIntervalLiteralParseNode : public PSParseNode
{
public:
    PSIntervalLiteralParseNode(PSLiteralType type, Support::kelvra_wstring value, uint32_t leadingPrecision,
                               uint32_t fractionalPrecision);
    PSIntervalLiteralParseNode(const PSIntervalLiteralParseNode& other) = default;

    PSDataType GetDataType() const override { return PS_DT_INTERVAL_LITERAL; }
    void AcceptVisitor(IParseTreeVisitor& visitor) override;
    PSLiteralType GetLiteralType() const override { return m_type; }
    Support::kelvra_wstring GetLogString() const override;
    PSParseNode* Clone() const override;

    uint32_t GetLeadingFieldPrecision() const { return m_leadingPrecision; }
    uint32_t GetFractionalSecondsPrecision() const { return m_fractionalPrecision; }

private:
    PSLiteralType m_type;
    uint32_t m_leadingPrecision;
    uint32_t m_fractionalPrecision;
};

} // namespace SQLEngine
} // namespace Kelvra

#endif
