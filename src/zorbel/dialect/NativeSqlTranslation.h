#ifndef ZORBEL_DIALECT_NATIVESQLTRANSLATION_H
#define ZORBEL_DIALECT_NATIVESQLTRANSLATION_H

#include "dsi/core/IConnection.h"
#include "support/text/kelvra_wstring.h"
#include "zorbel/dialect/InterfaceType.h"

namespace Kelvra {
namespace Support {
class ILogger;
}
} // namespace Kelvra

namespace ZorbelODBC {

/// Turns an application's SQL text into the text its engine runs: parsed, then
/// written by the engine's dialect generator. Text that cannot be translated
/// goes as the application wrote it, never half translated, unless sent so it
/// would mean something else: then, and for a statement beginning "SELECT AS",
/// it is refused. Keeps no state: any number of threads may translate at once,
/// each with its own connection.
class NativeSqlTranslation
{
public:
    /// Reads the engine from the "DSI" setting (absent: "DSIReqSettingNotFound");
    /// the connection gives the parser its limits and reserved words. A
    /// translation failure is logged at error level without the statement, the
    /// statement itself at debug level; a failing text that begins "SELECT AS"
    /// raises "InvalidSelectStatement" (HY000); one that the engine has no form
    /// of, or that Hive or Spark would read otherwise as written (double-quoted
    /// names, ODBC escapes), raises "ZStatementNotTranslatable" (HYC00).
    static void ToNativeSQL(Kelvra::DSI::IConnection* connection,
                            const Kelvra::DSI::DSIConnSettingRequestMap& settings, Kelvra::Support::ILogger* logger,
                            const Kelvra::Support::kelvra_wstring* catalogName,
                            const Kelvra::Support::kelvra_wstring& in, Kelvra::Support::kelvra_wstring& out);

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
};

} // namespace ZorbelODBC

#endif
