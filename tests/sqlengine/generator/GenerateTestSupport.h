#ifndef KELVRA_TESTS_SQLENGINE_GENERATOR_GENERATETESTSUPPORT_H
#define KELVRA_TESTS_SQLENGINE_GENERATOR_GENERATETESTSUPPORT_H

#include "sqlengine/parsetree/PSRootParseNode.h"

#include <memory>
#include <string>

namespace GenerateTest {

/// The statement's tree (default limits, return escapes allowed). Parses on the
/// test's main thread only: the connection is shared.
std::unique_ptr<Kelvra::SQLEngine::PSRootParseNode> Parse(const std::string& utf8);

/// The tree written back by a new SQL-92 generator in TOP or LIMIT syntax, or
/// "error " and the generator's error.
std::string Generate(Kelvra::SQLEngine::PSRootParseNode& root, bool useLimitSyntax);

/// The statement parsed and written back, or "error " and the error of either step.
std::string Generate(const std::string& utf8, bool useLimitSyntax);

/// The statement's tree in a form that ignores what writing it back may change
/// without changing its meaning: whether a name was quoted, concatenation read
/// back as "+", IF read back as its CASE, a comma FROM list read back as cross
/// joins. Or "error " and the parser's error.
std::string NormalizedTree(const std::string& utf8);

} // namespace GenerateTest

#endif
