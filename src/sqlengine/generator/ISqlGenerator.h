#ifndef KELVRA_SQLENGINE_ISQLGENERATOR_H
#define KELVRA_SQLENGINE_ISQLGENERATOR_H

#include "support/text/kelvra_wstring.h"

namespace Kelvra {
namespace SQLEngine {

class PSParseNode;
class PSRootParseNode;

/// Writes a parse tree as SQL text. The caller keeps the tree; a generator serves
/// one translation on one thread.
class ISqlGenerator
{
public:
    virtual ~ISqlGenerator() {}

    /// The text of the stored tree's top node.
    virtual Support::kelvra_wstring GenerateSqlStatement() = 0;
    /// Stores the tree (not owned), replacing any earlier one.
    virtual void SetRootNode(PSRootParseNode* root) = 0;
    /// The text of any node: statements, set operations, expressions.
    virtual Support::kelvra_wstring GenerateSqlFragment(PSParseNode* node) = 0;
    /// The text of a statement node.
    virtual Support::kelvra_wstring GenerateSqlStatement(PSParseNode* node) = 0;
};

} // namespace SQLEngine
} // namespace Kelvra

#endif
