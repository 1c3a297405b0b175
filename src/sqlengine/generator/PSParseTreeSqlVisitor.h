#ifndef KELVRA_SQLENGINE_PSPARSETREESQLVISITOR_H
#define KELVRA_SQLENGINE_PSPARSETREESQLVISITOR_H

#include "sqlengine/parsetree/IParseTreeVisitor.h"
#include "support/text/kelvra_wstring.h"

#include <cstddef>

namespace Kelvra {
namespace SQLEngine {

class PSSql92Generator;

/// Visits one node for the SQL-92 generator and keeps the node's SQL text: most
/// node kinds reach the generator operation for their kind (a derived dialect
/// generator's through the same calls), so the generator and the visitor write a
/// tree by recursion into each other. That recursion is bounded: a non-terminal
/// nested deeper than MAX_NESTING below the node the generator started from ends
/// in "FeatureNotSupported", so that no statement can exhaust the stack; the
/// statement then goes untranslated.
class PSParseTreeSqlVisitor : public IParseTreeVisitor
{
public:
    /// Non-terminal levels a generation may open; the deepest tree allowed writes
    /// within a 1 MiB stack in every build, sanitizers included.
    static const size_t MAX_NESTING = 200;

    /// A missing generator raises "InvalidArgument".
    explicit PSParseTreeSqlVisitor(PSSql92Generator* generator);
    explicit PSParseTreeSqlVisitor(PSSql92Generator& generator);

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;
    /// Always "InvalidOperation": a null node stands for something not written.
    void VisitNullParseNode(PSNullParseNode* node) override;
    void VisitFlagParseNode(PSFlagParseNode* node) override;
    void VisitIdentifierParseNode(PSIdentifierParseNode* node) override;
    /// "?"; a left-out procedure argument writes nothing (a "?" would add a parameter).
    void VisitParameterParseNode(PSParameterParseNode* node) override;
    void VisitLiteralParseNode(PSLiteralParseNode* node) override;
    void VisitIntervalLiteralParseNode(PSIntervalLiteralParseNode* node) override;
    void VisitIntervalDataTypeParseNode(PSIntervalDataTypeParseNode* node) override;
    void VisitScalarOrAggrFnParseNode(PSScalarOrAggrFnParseNode* node) override;

    /// A copy of the text of the node visited last.
    virtual Support::kelvra_wstring GetString();
    /// The text of the node visited last, moved out (the visitor keeps nothing).
    Support::kelvra_wstring TakeString();

private:
    friend class PSSql92Generator;

    PSSql92Generator* m_generator;
    Support::kelvra_wstring m_text;
    size_t m_depth;
};

} // namespace SQLEngine
} // namespace Kelvra

#endif
