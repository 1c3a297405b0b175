#ifndef KELVRA_SQLENGINE_PSPARSER_H
#define KELVRA_SQLENGINE_PSPARSER_H

#include "sqlengine/parsetree/PSRootParseNode.h"
#include "support/text/kelvra_wstring.h"

#include <memory>

namespace Kelvra {
namespace DSI {
class IConnection;
}

namespace SQLEngine {

/// The SQL parser's one entry. Parses may run on any number of threads at once:
/// each has its own checker, builder, lexer and nodes, and they share only the
/// node-type maps, filled once.
class PSParser
{
public:
    PSParser() {}
    ~PSParser() {}

    /// Parses one statement against the connection's limits and reserved words
    /// (with ignoreLimits, only the identifier length is checked). Returns the tree,
    /// owned by the caller. Every error of the parse passes through; after a
    /// failure no node survives.
    static std::unique_ptr<PSRootParseNode> Parse(DSI::IConnection* connection,
                                                  const Support::kelvra_wstring& statement, bool ignoreLimits);
    /// The same with the reserved words given (a comma-separated list) in place
    /// of the connection's keyword list.
    static std::unique_ptr<PSRootParseNode> Parse(DSI::IConnection* connection,
                                                  const Support::kelvra_wstring& statement, bool ignoreLimits,
                                                  const Support::kelvra_wstring& reservedWords);
};

} // namespace SQLEngine
} // namespace Kelvra

#endif
