#include "zorbel/dialect/NativeSqlTranslation.h"

#include "dsi/core/DSIConnection.h"
#include "sqlengine/parser/PSParser.h"
#include "support/exceptions/ErrorException.h"
#include "support/interfaces/ILogger.h"
#include "zorbel/ZErrors.h"
#include "zorbel/Zorbel.h"
#include "zorbel/dialect/HiveQLGenerator.h"
#include "zorbel/dsi/InterfaceType.h"

#include <memory>

namespace ZorbelODBC {

using Kelvra::Support::kelvra_wstring;
using zorbel::ZErrors;

namespace {

const char* const LOG_NAMESPACE = "ZorbelODBC";
const char* const LOG_CLASS = "NativeSqlTranslation";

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
    const kelvra_wstring working =
        engine == INTERFACE_PRESTO || engine == INTERFACE_SQL_COMMAND ? RemoveVarcharLengths(in) : in;
    try
    {
        std::unique_ptr<Kelvra::SQLEngine::PSRootParseNode> root =
            Kelvra::SQLEngine::PSParser::Parse(connection, working, false);
        HiveQLGenerator generator(engine, logger, catalogName);
        generator.SetRootNode(root.get());
        out = generator.GenerateSqlFragment(root->GetRootNode());
    }
    catch (const Kelvra::Support::ErrorException& e)
    {
        // The error's parameters may quote the statement, and statements hold
        // the application's values: the statement goes to the debug level only.
        if (logger != nullptr)
        {
            logger->LogError(LOG_NAMESPACE, LOG_CLASS, "ToNativeSQL",
                             "The statement could not be translated (%s); it is sent as written.",
                             ZErrors::ToUtf8(e.GetMessageKeyOrText()).c_str());
            logger->LogDebug(LOG_NAMESPACE, LOG_CLASS, "ToNativeSQL", "Untranslated statement: %s",
                             ZErrors::ToUtf8(in).c_str());
        }
        if (BeginsWithSelectAs(in))
        {
            ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "InvalidSelectStatement", {ZErrors::ToUtf8(in)});
        }
        out = in;
    }
}

} // namespace ZorbelODBC
