/*
 * Wraps one reentrant flex scanner: the constructor creates it, SetStringToParse gives it a
 * statement, and the parser then scans through GetScanner. The getters for token text read live
 * scanner state, so their results change as scanning goes on.
 */
#include "sqlengine/grammar/PSLexer.h"

#include "sqlengine/parser/PSParserLogicException.h"

#include "PSGrammar.tab.h"

// The generated scanner header uses these two names, so they are defined before it is included.
#define YYSTYPE PS_SQL_STYPE
#define YYLTYPE PS_SQL_LTYPE
#include "PSScanner.yy.h"

#include <climits>

namespace Kelvra {
namespace SQLEngine {

namespace {

[[noreturn]] void InitFailure()
{
    throw PSParserLogicException(Support::kelvra_wstring(L"LexerScannerInitFail"));
}

} // namespace

PSLexer::PSLexer() : m_buffer(nullptr), m_scanner(nullptr)
{
    yyscan_t scanner = nullptr;
    if (ps_sql_lex_init(&scanner) != 0 || scanner == nullptr)
    {
        InitFailure();
    }
    m_scanner = scanner;
}

PSLexer::~PSLexer()
{
    // The buffer goes first because deleting it needs the scanner.
    if (m_buffer != nullptr)
    {
        ps_sql__delete_buffer(static_cast<YY_BUFFER_STATE>(m_buffer), m_scanner);
    }
    ps_sql_lex_destroy(m_scanner);
}

void PSLexer::SetStringToParse(const std::string& text)
{
    // The length is passed as an int, and the scanner's copy needs two more bytes for its end
    // marks.
    if (text.size() > static_cast<size_t>(INT_MAX - 2))
    {
        InitFailure();
    }
    m_statement = text;
    if (m_buffer != nullptr)
    {
        ps_sql__delete_buffer(static_cast<YY_BUFFER_STATE>(m_buffer), m_scanner);
        m_buffer = nullptr;
    }
    // The scanner's own copy, followed by its two end bytes; scanning starts at the first byte.
    m_buffer = ps_sql__scan_bytes(m_statement.data(), static_cast<int>(m_statement.size()), m_scanner);
    if (m_buffer == nullptr)
    {
        InitFailure();
    }
}

std::string PSLexer::GetTokens() const
{
    if (m_buffer == nullptr)
    {
        return std::string();
    }
    return std::string(static_cast<YY_BUFFER_STATE>(m_buffer)->yy_ch_buf);
}

std::string PSLexer::GetLastTokenFlexed() const
{
    const char* text = ps_sql_get_text(m_scanner);
    return text == nullptr ? std::string() : std::string(text, static_cast<size_t>(ps_sql_get_leng(m_scanner)));
}

} // namespace SQLEngine
} // namespace Kelvra
