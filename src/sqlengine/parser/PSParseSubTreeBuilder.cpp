/*
 * Runs a nested statement through the base class's single parse, while the Add and Remove
 * overrides pass its nodes to the parent builder, which must outlive this one.
 */
#include "sqlengine/parser/PSParseSubTreeBuilder.h"

namespace Kelvra {
namespace SQLEngine {

PSParseSubTreeBuilder::PSParseSubTreeBuilder(PSAbstractParseTreeBuilder& parent, PSLimitChecker& limitChecker,
                                             const Support::kelvra_wstring& statement)
    : PSAbstractParseTreeBuilder(limitChecker, statement), m_parent(parent)
{
}

PSParseSubTreeBuilder::~PSParseSubTreeBuilder() = default;

PSParseNode* PSParseSubTreeBuilder::BuildParseTree()
{
    return Parse();
}

} // namespace SQLEngine
} // namespace Kelvra
