#include "DialectTestSupport.h"

#include "dsi/core/IConnection.h"
#include "support/exceptions/ErrorException.h"
#include "support/text/kelvra_wstring.h"
#include "testlib/sqlengine/SqlEngineTestSupport.h"
#include "zorbel/dialect/NativeSqlTranslation.h"

#include <cctype>

namespace DialectTest {

using Kelvra::Support::kelvra_wstring;
using Kelvra::Support::Variant;

std::string Translate(const std::string& dsi, const std::string& sql, const std::string& catalog,
                      Kelvra::Support::ILogger* logger)
{
    static Kelvra::Testing::SqlEngineConnection* connection = new Kelvra::Testing::SqlEngineConnection();
    Kelvra::DSI::DSIConnSettingRequestMap settings;
    settings[kelvra_wstring("DSI")] = Variant(dsi);
    kelvra_wstring in;
    in.SetFromUTF8(sql);
    kelvra_wstring catalogName;
    catalogName.SetFromUTF8(catalog);
    kelvra_wstring out;
    try
    {
        ZorbelODBC::NativeSqlTranslation::ToNativeSQL(&connection->Get(), settings, logger, &catalogName, in, out);
    }
    catch (const Kelvra::Support::ErrorException& e)
    {
        return "error " + Kelvra::Testing::Describe(e);
    }
    return Kelvra::Testing::Utf8(out);
}

namespace {

// The end of a quoted run that begins at `at` with `quote`: escapes by
// backslash or by doubling. Fills the value; npos when left open.
size_t QuotedEnd(const std::string& sql, size_t at, char quote, bool backslash, std::string& value)
{
    for (size_t i = at + 1; i < sql.size(); ++i)
    {
        if (backslash && sql[i] == '\\')
        {
            if (i + 1 >= sql.size())
            {
                return std::string::npos;
            }
            value += sql[++i];
            continue;
        }
        if (sql[i] == quote)
        {
            if (!backslash && i + 1 < sql.size() && sql[i + 1] == quote)
            {
                value += quote;
                ++i;
                continue;
            }
            return i + 1;
        }
        value += sql[i];
    }
    return std::string::npos;
}

} // namespace

std::vector<Token> Tokenize(const std::string& sql, bool hiveFamily)
{
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < sql.size())
    {
        const char c = sql[i];
        if (std::isspace(static_cast<unsigned char>(c)))
        {
            ++i;
        }
        else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-')
        {
            const size_t end = sql.find('\n', i);
            tokens.push_back({Token::UNTERMINATED, "--"});
            i = end == std::string::npos ? sql.size() : end;
        }
        else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*')
        {
            tokens.push_back({Token::UNTERMINATED, "/*"});
            const size_t end = sql.find("*/", i + 2);
            i = end == std::string::npos ? sql.size() : end + 2;
        }
        else if (c == '\'' || c == '"' || c == '`')
        {
            const bool isString = c == '\'' || (hiveFamily && c == '"');
            std::string value;
            const size_t end = QuotedEnd(sql, i, c, isString && hiveFamily, value);
            if (end == std::string::npos)
            {
                tokens.push_back({Token::UNTERMINATED, sql.substr(i)});
                break;
            }
            tokens.push_back({isString ? Token::STRING : Token::IDENTIFIER, value});
            i = end;
        }
        else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80)
        {
            size_t end = i;
            while (end < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[end])) || sql[end] == '_' ||
                                        sql[end] == '.' || static_cast<unsigned char>(sql[end]) >= 0x80))
            {
                ++end;
            }
            tokens.push_back({Token::WORD, sql.substr(i, end - i)});
            i = end;
        }
        else
        {
            tokens.push_back({Token::SYMBOL, std::string(1, c)});
            ++i;
        }
    }
    return tokens;
}

} // namespace DialectTest
