/*
 * Runs one parse from start to end: fills the node-type maps, sets up a limit checker for the
 * connection, and lets a tree builder turn the statement into the tree returned. The two overloads
 * differ only in whether the checker gets a reserved-word list.
 */
#include "sqlengine/parser/PSParser.h"

#include "sqlengine/parser/PSParseTreeBuilder.h"
#include "sqlengine/limits/PSLimitChecker.h"
#include "sqlengine/parsetree/PSNonTerminalParseNode.h"

namespace Kelvra {
namespace SQLEngine {

std::unique_ptr<PSRootParseNode> PSParser::Parse(DSI::IConnection* connection,
                                                 const Support::kelvra_wstring& statement, bool ignoreLimits)
{
    PSNonTerminalParseNode::InitializeMaps();
    // The escape braces and the vendor escape are always read.
    PSLimitChecker checker(connection, true, ignoreLimits);
    // The checker is declared first, so it is destroyed after the builder that was given it.
    PSParseTreeBuilder builder(checker, statement);
    return builder.BuildParseTree();
}

std::unique_ptr<PSRootParseNode> PSParser::Parse(DSI::IConnection* connection,
                                                 const Support::kelvra_wstring& statement, bool ignoreLimits,
                                                 const Support::kelvra_wstring& reservedWords)
{
    PSNonTerminalParseNode::InitializeMaps();
    // The list goes in by address; the caller's string outlives the checker, which ends with this
    // call.
    PSLimitChecker checker(connection, true, ignoreLimits, &reservedWords);
    PSParseTreeBuilder builder(checker, statement);
    return builder.BuildParseTree();
}

} // namespace SQLEngine
} // namespace Kelvra
