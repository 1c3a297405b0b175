#ifndef KELVRA_TESTLIB_SQLENGINE_SQLPARSEHELPERS_H
#define KELVRA_TESTLIB_SQLENGINE_SQLPARSEHELPERS_H

#include "testlib/sqlengine/SqlEngineTestSupport.h"

#include <cstddef>
#include <string>

namespace Kelvra {
namespace Testing {

/// The statement's tree on one line, shortened (TAB(t): a table reference without
/// qualifiers, alias or column list; COL(c): an unqualified column reference; DC(:
/// a derived column; ROW(: a row value list), or "error " and the error's SQLSTATE,
/// component, key and parameters (an internal error's line number as "N").
std::string ParseToLine(SqlEngineConnection& connection, const std::string& utf8, bool ignoreLimits = false);

/// The text with an internal error's line number (after ".cpp|") as "N", so
/// that rows survive edits of the sources.
std::string WithoutLineNumbers(std::string text);

/// The same with a connection of default limits.
std::string ParseToLine(const std::string& utf8);

} // namespace Testing
} // namespace Kelvra

#endif
