#ifndef KELVRA_SQLENGINE_PSSCALARORAGGRFNPARSENODE_H
#define KELVRA_SQLENGINE_PSSCALARORAGGRFNPARSENODE_H

#include "sqlengine/parsetree/PSParseNode.h"

namespace Kelvra {
namespace SQLEngine {

/// The name of a called function; a leaf (the call's arguments hang beside it).
class PSScalarOrAggrFnParseNode : public PSParseNode
{
public:
    explicit PSScalarOrAggrFnParseNode(const Support::kelvra_wstring& name);
    PSScalarOrAggrFnParseNode(const PSScalarOrAggrFnParseNode& other) = default;

    PSDataType GetDataType() const override { return PS_DT_SCALARORAGGRFN; }
    void AcceptVisitor(IParseTreeVisitor& visitor) override;
    /// The function name.
    const Support::kelvra_wstring& ToString() const override { return m_name; }
    Support::kelvra_wstring GetLogString() const override;
    PSParseNode* Clone() const override;

private:
    Support::kelvra_wstring m_name;
};

} // namespace SQLEngine
} // namespace Kelvra

#endif
