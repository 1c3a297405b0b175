#ifndef KELVRA_SQLENGINE_PSNULLPARSENODE_H
#define KELVRA_SQLENGINE_PSNULLPARSENODE_H

#include "sqlengine/parsetree/PSParseNode.h"

namespace Kelvra {
namespace SQLEngine {

/// Stands for an optional part that was not written.
class PSNullParseNode : public PSParseNode
{
public:
    PSNullParseNode() = default;
    PSNullParseNode(const PSNullParseNode& other) = default;

    PSDataType GetDataType() const override { return PS_DT_NULL; }
    void AcceptVisitor(IParseTreeVisitor& visitor) override;
    /// "NULL".
    const Support::kelvra_wstring& ToString() const override;
    Support::kelvra_wstring GetLogString() const override;
    PSParseNode* Clone() const override;
};

} // namespace SQLEngine
} // namespace Kelvra

#endif
