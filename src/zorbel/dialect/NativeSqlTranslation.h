#ifndef ZORBEL_DIALECT_NATIVESQLTRANSLATION_H
#define ZORBEL_DIALECT_NATIVESQLTRANSLATION_H

#include "dsi/core/IConnection.h"
#include "support/text/kelvra_wstring.h"
#include "zorbel/dialect/InterfaceType.h"

#include <string>

namespace Kelvra {
namespace Support {
class ILogger;
}
} // namespace Kelvra

namespace ZorbelODBC {

/// Turns an application's SQL text into the text its engine runs: parsed, then
/// written by the engine's dialect generator. A closing semicolon (blanks and
/// comments may follow it) ends the statement and is not sent. Text that the
/// parser does not take keeps its own tokens, but its ODBC escape clauses are
/// translated one by one (EscapeClauseTranslation), the same as the generator
/// writes them; what the engine would read otherwise, and a statement beginning
/// "SELECT AS", is refused. Text holding several statements goes as written
/// (for Hive and Spark, its literals and LIKE patterns as ODBC reads them), or
/// is refused where Hive or Spark would misread it. On either road a name
/// quoted with the connection's identifier quote (a backquote) stays one name:
/// Presto and the SQL command engine get it in double quotes. The text made
/// here is the text the engine is sent. Keeps no state: any number of threads
/// may translate at once, each with its own connection.
class NativeSqlTranslation
{
public:
    /// Reads the engine from the "DSI" setting (absent: "DSIReqSettingNotFound");
    /// the connection gives the parser its limits and reserved words. A
    /// failure to translate the statement whole is logged at error level
    /// without the statement, the statement itself at debug level; a failing
    /// text that begins "SELECT AS" raises "InvalidSelectStatement" (HY000); one
    /// that the engine has no form of, or that Hive or Spark would read
    /// otherwise (double-quoted names, braces), raises
    /// "ZStatementNotTranslatable" (HYC00).
    static void ToNativeSQL(Kelvra::DSI::IConnection* connection,
                            const Kelvra::DSI::DSIConnSettingRequestMap& settings, Kelvra::Support::ILogger* logger,
                            const Kelvra::Support::kelvra_wstring* catalogName,
                            const Kelvra::Support::kelvra_wstring& in, Kelvra::Support::kelvra_wstring& out);

    /// The statement parsed and written by the engine's dialect generator into
    /// `out` (Presto and the SQL command engine: without VARCHAR lengths). False
    /// when the parser or the generator fails: then `refusal` says why when the
    /// engine has no form of what the statement says (empty otherwise), and
    /// `failure`, when given, names the error.
    static bool Generate(Kelvra::DSI::IConnection* connection, InterfaceType engine, Kelvra::Support::ILogger* logger,
                         const Kelvra::Support::kelvra_wstring* catalogName, const Kelvra::Support::kelvra_wstring& in,
                         Kelvra::Support::kelvra_wstring& out, std::string& refusal, std::string* failure);

    /// How a text's statements end, read as ODBC reads literals, quoted names
    /// and comments.
    enum Ending
    {
        /// One statement, no semicolon outside literals, names and comments.
        ONE_STATEMENT,
        /// One statement ended by a semicolon, with only blanks and comments
        /// after it.
        CLOSING_SEMICOLON,
        /// A semicolon with more after it.
        SEVERAL_STATEMENTS
    };
    /// `semicolon` receives the position of the closing semicolon (UTF-8 bytes).
    static Ending StatementEnding(const std::string& text, InterfaceType engine, size_t& semicolon);

    /// The text as the engine reads its names: for Presto and the SQL command
    /// engine, which read no backquotes, each backquoted name in double quotes
    /// (ZSqlScanner::DoubleQuoteBackquotedNames); for Hive and Spark the text
    /// itself.
    static Kelvra::Support::kelvra_wstring QuoteNamesForEngine(const Kelvra::Support::kelvra_wstring& text,
                                                               InterfaceType engine);

    /// The engine's name, for messages.
    static const char* EngineName(InterfaceType engine);

    /// The text with every VARCHAR(n) written as VARCHAR (Presto and the SQL
    /// command engine take no length), outside string literals, quoted names and
    /// comments; a name that only ends in varchar is left alone. Linear in the text.
    static Kelvra::Support::kelvra_wstring RemoveVarcharLengths(const Kelvra::Support::kelvra_wstring& text);

    /// True when the text, after leading white space, begins with "SELECT AS"
    /// in any case.
    static bool BeginsWithSelectAs(const Kelvra::Support::kelvra_wstring& text);

    /// The words that fail the parse for the engine (a comma-separated list).
    static const Kelvra::Support::kelvra_wstring& ReservedWords(InterfaceType engine);

    /// True when a double quote, an ODBC escape brace or a vendor escape stands
    /// outside the text's string literals and comments.
    static bool HoldsQuotedNamesOrEscapes(const Kelvra::Support::kelvra_wstring& text);

private:
    /// ToNativeSQL for one of the four engines, before the names are quoted
    /// for it.
    static void Translate(Kelvra::DSI::IConnection* connection, InterfaceType engine, Kelvra::Support::ILogger* logger,
                          const Kelvra::Support::kelvra_wstring* catalogName, const Kelvra::Support::kelvra_wstring& in,
                          Kelvra::Support::kelvra_wstring& out);
};

} // namespace ZorbelODBC

#endif
