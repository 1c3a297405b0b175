#ifndef KELVRA_SQLENGINE_PSPARAMETERPARSENODE_H
#define KELVRA_SQLENGINE_PSPARAMETERPARSENODE_H

#include "sqlengine/parsetree/PSParseNode.h"

namespace Kelvra {
namespace SQLEngine {

/// A ? marker with its number, or a left-out procedure argument (the default
/// value, index 65535).
class PSParameterParseNode : public PSParseNode
{
public:
    PSParameterParseNode(uint16_t index, bool defaultValue);
    PSParameterParseNode(const PSParameterParseNode& other) = default;

    PSDataType GetDataType() const override { return PS_DT_PARAMETER; }
    void AcceptVisitor(IParseTreeVisitor& visitor) override;
    /// "?".
    const Support::kelvra_wstring& ToString() const override;
    Support::kelvra_wstring GetLogString() const override;
    PSParseNode* Clone() const override;
    virtual uint16_t GetIndex() const { return m_index; }
    virtual bool IsDefaultValue() const { return m_defaultValue; }

private:
    uint16_t m_index;
    bool m_defaultValue;
};

} // namespace SQLEngine
} // namespace Kelvra

#endif
