#include "zorbel/dialect/NativeSqlTranslation.h"

#include "dsi/core/DSIConnection.h"
#include "sqlengine/parser/PSParser.h"
#include "support/exceptions/ErrorException.h"
#include "support/interfaces/ILogger.h"
#include "zorbel/ZErrors.h"
#include "zorbel/Zorbel.h"
#include "zorbel/dialect/EscapeClauseTranslation.h"
#include "zorbel/dialect/HiveQLGenerator.h"
#include "zorbel/dialect/OdbcEscapeMapping.h"
#include "zorbel/dialect/ZSqlScanner.h"
#include "zorbel/dialect/InterfaceType.h"

#include <memory>

namespace ZorbelODBC {

using Kelvra::Support::kelvra_wstring;
using zorbel::ZErrors;

namespace {

const char* const LOG_NAMESPACE = "ZorbelODBC";
const char* const LOG_CLASS = "NativeSqlTranslation";

// The words Presto reserves and reads as a value when written bare, and so
// never as a name: quoted as a name, such a word would name a column instead.
// Only these fail the parse. Every other word the engines reserve is written
// quoted wherever the statement uses it as a name, and so means that name; the
// longer lists the connection reports to applications (SQL_KEYWORDS) stay.
const wchar_t* const PRESTO_VALUE_WORDS =
    L"CURRENT_CATALOG,CURRENT_PATH,CURRENT_ROLE,CURRENT_SCHEMA,CURRENT_USER,LOCALTIME,LOCALTIMESTAMP";

bool IsWordUnit(UChar c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c >= 0x80;
}

// The position just after the quoted text or comment that begins at `at`
// (the text's length when it is left open); `at` when none begins there.
int SkipQuoted(const kelvra_wstring& text, int at)
{
    const int length = text.GetLength();
    const UChar c = text.CodeUnitAt(at);
    const UChar next = at + 1 < length ? text.CodeUnitAt(at + 1) : 0;
    if (c == '-' && next == '-')
    {
        int i = at + 2;
        while (i < length && text.CodeUnitAt(i) != '\n')
        {
            ++i;
        }
        return i;
    }
    if (c == '/' && next == '*')
    {
        for (int i = at + 2; i + 1 < length; ++i)
        {
            if (text.CodeUnitAt(i) == '*' && text.CodeUnitAt(i + 1) == '/')
            {
                return i + 2;
            }
        }
        return length;
    }
    UChar close = 0;
    switch (c)
    {
    case '\'':
    case '"':
    case '`':
        close = c;
        break;
    case '[':
        close = ']';
        break;
    default:
        return at;
    }
    // A doubled closing character stands for itself and the text goes on.
    for (int i = at + 1; i < length; ++i)
    {
        if (text.CodeUnitAt(i) == close)
        {
            if (close != ']' && i + 1 < length && text.CodeUnitAt(i + 1) == close)
            {
                ++i;
                continue;
            }
            return i + 1;
        }
    }
    return length;
}

} // namespace

kelvra_wstring NativeSqlTranslation::RemoveVarcharLengths(const kelvra_wstring& text)
{
    static const kelvra_wstring VARCHAR(L"varchar");
    const int length = text.GetLength();
    kelvra_wstring out;
    int copied = 0; // text before this position is in `out` already
    int i = 0;
    while (i < length)
    {
        const int skipped = SkipQuoted(text, i);
        if (skipped != i)
        {
            i = skipped;
            continue;
        }
        if (!IsWordUnit(text.CodeUnitAt(i)))
        {
            ++i;
            continue;
        }
        int end = i;
        while (end < length && IsWordUnit(text.CodeUnitAt(end)))
        {
            ++end;
        }
        if (end - i == 7 && text.Substr(i, 7).IsEqual(VARCHAR, false) && end < length && text.CodeUnitAt(end) == '(')
        {
            int digit = end + 1;
            while (digit < length && text.CodeUnitAt(digit) >= '0' && text.CodeUnitAt(digit) <= '9')
            {
                ++digit;
            }
            if (digit > end + 1 && digit < length && text.CodeUnitAt(digit) == ')')
            {
                out += text.Substr(copied, end - copied);
                copied = digit + 1;
                i = copied;
                continue;
            }
        }
        i = end;
    }
    if (copied == 0)
    {
        return text;
    }
    out += text.Substr(copied, length - copied);
    return out;
}

const kelvra_wstring& NativeSqlTranslation::ReservedWords(InterfaceType engine)
{
    static const kelvra_wstring presto(PRESTO_VALUE_WORDS);
    static const kelvra_wstring none(L"");
    return engine == INTERFACE_PRESTO || engine == INTERFACE_SQL_COMMAND ? presto : none;
}

bool NativeSqlTranslation::HoldsQuotedNamesOrEscapes(const kelvra_wstring& text)
{
    // Read twice, with each way of ending a string literal ('' and \'): what
    // either reading finds outside the literals counts.
    for (const bool backslashEscapes : {false, true})
    {
        const int length = text.GetLength();
        for (int i = 0; i < length; ++i)
        {
            const UChar c = text.CodeUnitAt(i);
            if (c == '"' || c == '{' || c == '}' ||
                (c == '-' && i + 3 < length && text.Substr(i, 4) == kelvra_wstring(L"--(*")))
            {
                return true;
            }
            if (c == '\'' && backslashEscapes)
            {
                for (++i; i < length && text.CodeUnitAt(i) != '\''; ++i)
                {
                    if (text.CodeUnitAt(i) == '\\')
                    {
                        ++i;
                    }
                }
                continue;
            }
            const int skipped = SkipQuoted(text, i);
            if (skipped != i)
            {
                i = skipped - 1;
            }
        }
    }
    return false;
}

bool NativeSqlTranslation::BeginsWithSelectAs(const kelvra_wstring& text)
{
    static const kelvra_wstring SELECT_AS(L"SELECT AS");
    const int length = text.GetLength();
    int start = 0;
    while (start < length && text.IsWhitespace(start))
    {
        ++start;
    }
    return length - start >= SELECT_AS.GetLength() &&
           text.Substr(start, SELECT_AS.GetLength()).IsEqual(SELECT_AS, false);
}

const char* NativeSqlTranslation::EngineName(InterfaceType engine)
{
    switch (engine)
    {
    case INTERFACE_HIVE:
        return "Hive";
    case INTERFACE_SPARK:
        return "Spark";
    case INTERFACE_PRESTO:
        return "Presto";
    default:
        return "the SQL command engine";
    }
}

NativeSqlTranslation::Ending NativeSqlTranslation::StatementEnding(const std::string& text, InterfaceType,
                                                                   size_t& semicolon)
{
    // Read as ODBC reads it ('' for a quote in a literal, a backslash for
    // itself), whatever the engine: where Hive's or Spark's reading of a
    // backslash ends a literal elsewhere, the statement is broken for the
    // engine with or without its semicolon.
    using zorbel::ZSqlScanner;
    Ending ending = ONE_STATEMENT;
    for (const ZSqlScanner::Token& token : ZSqlScanner::Tokenize(text, ZSqlScanner::FAMILY_PRESTO))
    {
        if (token.m_kind == ZSqlScanner::Token::BLANK || token.m_kind == ZSqlScanner::Token::COMMENT)
        {
            continue;
        }
        if (ending == CLOSING_SEMICOLON)
        {
            return SEVERAL_STATEMENTS;
        }
        if (token.m_kind == ZSqlScanner::Token::SYMBOL && text[token.m_begin] == ';')
        {
            ending = CLOSING_SEMICOLON;
            semicolon = token.m_begin;
        }
    }
    return ending;
}

bool NativeSqlTranslation::Generate(Kelvra::DSI::IConnection* connection, InterfaceType engine,
                                    Kelvra::Support::ILogger* logger, const kelvra_wstring* catalogName,
                                    const kelvra_wstring& in, kelvra_wstring& out, std::string& refusal,
                                    std::string* failure)
{
    const kelvra_wstring working = OdbcEscapeMapping::IsDoubleQuoteFamily(engine) ? RemoveVarcharLengths(in) : in;
    HiveQLGenerator generator(engine, logger, catalogName);
    try
    {
        std::unique_ptr<Kelvra::SQLEngine::PSRootParseNode> root =
            Kelvra::SQLEngine::PSParser::Parse(connection, working, false, ReservedWords(engine));
        generator.SetRootNode(root.get());
        out = generator.GenerateSqlFragment(root->GetRootNode());
        return true;
    }
    catch (const Kelvra::Support::ErrorException& e)
    {
        refusal = generator.GetRefusal();
        if (failure != nullptr)
        {
            *failure = ZErrors::ToUtf8(e.GetMessageKeyOrText());
        }
        return false;
    }
}

kelvra_wstring NativeSqlTranslation::QuoteNamesForEngine(const kelvra_wstring& text, InterfaceType engine)
{
    static const kelvra_wstring BACKQUOTE(L"`");
    if (!OdbcEscapeMapping::IsDoubleQuoteFamily(engine) || text.Find(BACKQUOTE) < 0)
    {
        return text;
    }
    kelvra_wstring out;
    out.SetFromUTF8(zorbel::ZSqlScanner::DoubleQuoteBackquotedNames(ZErrors::ToUtf8(text)));
    return out;
}

void NativeSqlTranslation::ToNativeSQL(Kelvra::DSI::IConnection* connection,
                                       const Kelvra::DSI::DSIConnSettingRequestMap& settings,
                                       Kelvra::Support::ILogger* logger, const kelvra_wstring* catalogName,
                                       const kelvra_wstring& in, kelvra_wstring& out)
{
    const InterfaceType engine =
        getInterfaceType(Kelvra::DSI::DSIConnection::GetRequiredSetting(Z_DSI_KEY, settings).GetStringValue());
    if (engine != INTERFACE_HIVE && engine != INTERFACE_PRESTO && engine != INTERFACE_SPARK &&
        engine != INTERFACE_SQL_COMMAND)
    {
        // No engine, no dialect: nothing to translate into.
        out = in;
        return;
    }
    kelvra_wstring translated;
    Translate(connection, engine, logger, catalogName, in, translated);
    // The engine is sent this text, whichever road it took: the generator
    // quotes its names itself, the tokens that go as written keep theirs.
    out = QuoteNamesForEngine(translated, engine);
}

void NativeSqlTranslation::Translate(Kelvra::DSI::IConnection* connection, InterfaceType engine,
                                     Kelvra::Support::ILogger* logger, const kelvra_wstring* catalogName,
                                     const kelvra_wstring& in, kelvra_wstring& out)
{
    // A closing semicolon ends the statement and is not sent.
    std::string text = ZErrors::ToUtf8(in);
    size_t semicolon = 0;
    const Ending ending = StatementEnding(text, engine, semicolon);
    kelvra_wstring statement = in;
    if (ending == CLOSING_SEMICOLON)
    {
        text.erase(semicolon);
        statement.SetFromUTF8(text);
    }
    std::string refusal;
    std::string failure;
    if (Generate(connection, engine, logger, catalogName, statement, out, refusal, &failure))
    {
        return;
    }
    // The error's parameters may quote the statement, and statements hold
    // the application's values: the statement goes to the debug level only.
    if (logger != nullptr)
    {
        logger->LogError(LOG_NAMESPACE, LOG_CLASS, "ToNativeSQL",
                         "The statement could not be translated whole (%s); its other tokens go as written.",
                         failure.c_str());
        logger->LogDebug(LOG_NAMESPACE, LOG_CLASS, "ToNativeSQL", "Untranslated statement: %s",
                         ZErrors::ToUtf8(in).c_str());
    }
    if (BeginsWithSelectAs(in))
    {
        ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "InvalidSelectStatement", {ZErrors::ToUtf8(in)});
    }
    // The engine has no form of what the statement says.
    if (!refusal.empty())
    {
        ZErrors::Raise(Kelvra::Support::DIAG_OPTL_FEAT_NOT_IMPLD, "ZStatementNotTranslatable",
                       {EngineName(engine), refusal});
    }
    std::string translated;
    EscapeClauseTranslation clauses(connection, engine, logger, catalogName);
    if (ending == SEVERAL_STATEMENTS)
    {
        // Several statements go as written; Hive and Spark would read the
        // double-quoted names as strings and cannot read the ODBC escapes.
        // Their literals and LIKE patterns are written as ODBC reads them, as in
        // one statement.
        if (OdbcEscapeMapping::IsBacktickFamily(engine) && HoldsQuotedNamesOrEscapes(in))
        {
            ZErrors::Raise(Kelvra::Support::DIAG_OPTL_FEAT_NOT_IMPLD, "ZStatementNotTranslatable",
                           {EngineName(engine),
                            "as written, the statements have double-quoted names, which the engine reads as "
                            "strings, or ODBC escapes, which it cannot read; send them one by one"});
        }
        if (OdbcEscapeMapping::IsBacktickFamily(engine) && clauses.Translate(text, translated))
        {
            out.SetFromUTF8(translated);
            return;
        }
        out = in;
        return;
    }
    if (clauses.Translate(text, translated))
    {
        out.SetFromUTF8(translated);
        return;
    }
    out = statement;
}

} // namespace ZorbelODBC
