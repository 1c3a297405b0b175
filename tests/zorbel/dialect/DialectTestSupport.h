#ifndef KELVRA_TESTS_ZORBEL_DIALECT_DIALECTTESTSUPPORT_H
#define KELVRA_TESTS_ZORBEL_DIALECT_DIALECTTESTSUPPORT_H

#include "support/interfaces/ILogger.h"

#include <string>
#include <vector>

namespace DialectTest {

/// The statement as a connection to the engine ("Hive", "Spark", "Presto",
/// "SQLCommand") sends it, or "error " and the raised error. The catalog is the
/// connection's "CATALOG" setting. Translates on the test's main thread only.
std::string Translate(const std::string& dsi, const std::string& sql, const std::string& catalog = "",
                      Kelvra::Support::ILogger* logger = nullptr);

/// One token of an engine's SQL as the engine reads it.
struct Token
{
    enum Kind
    {
        WORD,        // a keyword, bare name or number
        STRING,      // a string literal; `text` is its value
        IDENTIFIER,  // a quoted name; `text` is the name
        SYMBOL,      // any other character
        UNTERMINATED // a comment, or a literal or name left open
    };
    Kind kind;
    std::string text;
};

/// The text split by the rules of the engine's quoting family: for Hive and
/// Spark, '...' and "..." are strings in which a backslash escapes the next
/// character and `...` a name (`` inside); for Presto and the SQL command engine,
/// '...' is a string ('' inside) and "..." a name ("" inside). Comments ("--" to
/// the line end, "/*" to "*/") come out as UNTERMINATED tokens.
std::vector<Token> Tokenize(const std::string& sql, bool hiveFamily);

} // namespace DialectTest

#endif
