#ifndef KELVRA_SQLENGINE_PSLEXER_H
#define KELVRA_SQLENGINE_PSLEXER_H

#include <string>

namespace Kelvra {
namespace SQLEngine {

/// Owns one scanner instance, its input buffer and a copy of the statement. The
/// scanner reads the statement with its length, so an embedded NUL byte is text
/// to scan (and refuse), never the end of the statement.
class PSLexer
{
public:
    /// "LexerScannerInitFail" when the scanner cannot be created.
    PSLexer();
    ~PSLexer();

    PSLexer(const PSLexer&) = delete;
    PSLexer& operator=(const PSLexer&) = delete;

    /// Keeps a copy of the UTF-8 text and gives the scanner a fresh buffer of it.
    void SetStringToParse(const std::string& text);
    /// The scanner instance the parser passes to the scanning function.
    void* GetScanner() const { return m_scanner; }
    /// The input buffer's text up to its first zero byte (during a parse, the text
    /// up to the end of the last token).
    std::string GetTokens() const;
    /// The text of the last token matched.
    std::string GetLastTokenFlexed() const;

private:
    void* m_buffer;
    void* m_scanner;
    std::string m_statement;
};

} // namespace SQLEngine
} // namespace Kelvra

#endif
