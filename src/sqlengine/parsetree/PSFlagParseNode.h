#ifndef KELVRA_SQLENGINE_PSFLAGPARSENODE_H
#define KELVRA_SQLENGINE_PSFLAGPARSENODE_H

#include "sqlengine/parsetree/PSParseNode.h"

namespace Kelvra {
namespace SQLEngine {

/// A keyword (DISTINCT, NOT, ASC, ...) with the construct it belongs to.
class PSFlagParseNode : public PSParseNode
{
public:
    PSFlagParseNode(PSNonTerminalType type, PSFlagValue flag);
    PSFlagParseNode(const PSFlagParseNode& other) = default;

    PSDataType GetDataType() const override { return PS_DT_FLAG; }
    void AcceptVisitor(IParseTreeVisitor& visitor) override;
    PSFlagValue GetFlagValue() const override { return m_flag; }
    PSNonTerminalType GetNonTerminalType() const override { return m_type; }
    /// The keyword text of the flag; "InvalidArgument" for a flag without one
    /// (ALL PRIVILEGES, CASCADE, PUBLIC, RESTRICT, USAGE, an unassigned value).
    const Support::kelvra_wstring& ToString() const override;
    Support::kelvra_wstring GetLogString() const override;
    PSParseNode* Clone() const override;

private:
    PSFlagValue m_flag;
    PSNonTerminalType m_type;
};

} // namespace SQLEngine
} // namespace Kelvra

#endif
