#include "zorbel/dialect/ZSqlScanner.h"

#include "support/text/StringUtilities.h"

namespace zorbel {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsWordByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The position after a quoted section that opened at `at` with `quote`: the
// quote doubled stays inside; with `backslashes` a backslash takes the next byte.
size_t SkipSection(const std::string& sql, size_t at, char quote, bool backslashes)
{
    const size_t size = sql.size();
    size_t i = at + 1;
    while (i < size)
    {
        const char c = sql[i];
        if (backslashes && c == '\\')
        {
            i += 2;
            continue;
        }
        if (c == quote)
        {
            if (i + 1 < size && sql[i + 1] == quote)
            {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return size;
}

// The word at `at` in lower case.
std::string WordAt(const std::string& sql, size_t at)
{
    std::string word;
    while (at < sql.size() && IsWordByte(sql[at]))
    {
        word += Kelvra::Support::ToLowerAscii(sql[at++]);
    }
    return word;
}

// A byte of a word token: ASCII letters, digits, '_', and every byte of a
// character outside ASCII.
bool IsTokenWordByte(char c)
{
    return IsWordByte(c) || static_cast<unsigned char>(c) >= 0x80;
}

// The word token at `at` (IsTokenWordByte bytes) in ASCII lower case; empty
// when none begins there.
std::string TokenAt(const std::string& sql, size_t at)
{
    std::string word;
    while (at < sql.size() && IsTokenWordByte(sql[at]))
    {
        word += Kelvra::Support::ToLowerAscii(sql[at++]);
    }
    return word;
}

bool HasAt(const std::string& sql, size_t at, const char* text)
{
    return sql.compare(at, std::char_traits<char>::length(text), text) == 0;
}

// The end of the long form of an ODBC escape's opening, vendor(Microsoft),
// product(ODBC), that begins at `at` (after "--(*"); npos when none does.
size_t VendorHeaderEnd(const std::string& sql, size_t at)
{
    static const char* const PARTS[] = {"vendor", "(", "microsoft", ")", ",", "product", "(", "odbc", ")"};
    for (const char* part : PARTS)
    {
        while (at < sql.size() && IsBlank(sql[at]))
        {
            ++at;
        }
        const size_t length = std::char_traits<char>::length(part);
        if (IsWordByte(part[0]))
        {
            if (WordAt(sql, at) != part)
            {
                return std::string::npos;
            }
        }
        else if (!HasAt(sql, at, part))
        {
            return std::string::npos;
        }
        at += length;
    }
    return at;
}

// The bytes of the UTF-8 character whose first byte is `lead` (1 for a byte
// that begins none).
size_t Utf8CharLength(unsigned char lead)
{
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

// A character of a LIKE pattern as a regular expression that matches only it.
void AppendRegexLiteral(std::string& regex, const std::string& character)
{
    const char c = character[0];
    const bool alphanumeric = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (static_cast<unsigned char>(c) < 0x80 && !alphanumeric && c != ' ')
    {
        regex += '\\';
    }
    regex += character;
}

bool IsOneOf(const std::string& word, const char* const* words)
{
    for (; *words != nullptr; ++words)
    {
        if (word == *words)
        {
            return true;
        }
    }
    return false;
}

} // namespace

ZSqlScanner::Family ZSqlScanner::FamilyOf(int dataSourceType)
{
    return dataSourceType == 2 ? FAMILY_PRESTO : FAMILY_HIVE;
}

size_t ZSqlScanner::SkipQuoted(const std::string& sql, size_t at, Family family, bool* lineComment)
{
    const size_t size = sql.size();
    const char c = sql[at];
    if (c == '\'')
    {
        return SkipSection(sql, at, '\'', family == FAMILY_HIVE);
    }
    if (c == '"')
    {
        // A string literal of the Hive family, an identifier of Presto.
        return SkipSection(sql, at, '"', family == FAMILY_HIVE);
    }
    if (c == '`')
    {
        return SkipSection(sql, at, '`', false);
    }
    if (c == '-' && at + 1 < size && sql[at + 1] == '-')
    {
        const size_t end = sql.find('\n', at + 2);
        if (end == std::string::npos)
        {
            if (lineComment != nullptr)
            {
                *lineComment = true;
            }
            return size;
        }
        return end + 1;
    }
    if (c == '/' && at + 1 < size && sql[at + 1] == '*')
    {
        const size_t end = sql.find("*/", at + 2);
        return end == std::string::npos ? size : end + 2;
    }
    return at;
}

size_t ZSqlScanner::NextUnquoted(const std::string& sql, size_t at, Family family)
{
    while (at < sql.size())
    {
        const size_t after = SkipQuoted(sql, at, family);
        if (after == at)
        {
            return at;
        }
        at = after;
    }
    return sql.size();
}

std::vector<size_t> ZSqlScanner::FindMarkers(const std::string& sql, Family family)
{
    std::vector<size_t> markers;
    for (size_t i = NextUnquoted(sql, 0, family); i < sql.size(); i = NextUnquoted(sql, i + 1, family))
    {
        if (sql[i] == '?')
        {
            markers.push_back(i);
        }
    }
    return markers;
}

size_t ZSqlScanner::SkipBlanksAndComments(const std::string& sql, size_t at, Family family)
{
    while (at < sql.size())
    {
        if (IsBlank(sql[at]))
        {
            ++at;
            continue;
        }
        const char c = sql[at];
        const bool comment = (c == '-' || c == '/');
        const size_t after = comment ? SkipQuoted(sql, at, family) : at;
        if (after == at)
        {
            break;
        }
        at = after;
    }
    return at;
}

size_t ZSqlScanner::StatementStart(const std::string& sql, Family family)
{
    size_t at = SkipBlanksAndComments(sql, 0, family);
    if (WordAt(sql, at) != "use")
    {
        return at;
    }
    // The USE statement ends at the first semicolon outside quotes and comments.
    for (at = NextUnquoted(sql, at, family); at < sql.size(); at = NextUnquoted(sql, at + 1, family))
    {
        if (sql[at] == ';')
        {
            return SkipBlanksAndComments(sql, at + 1, family);
        }
    }
    // A USE statement alone is the statement.
    return SkipBlanksAndComments(sql, 0, family);
}

std::string ZSqlScanner::FirstWord(const std::string& sql, Family family)
{
    return WordAt(sql, StatementStart(sql, family));
}

size_t ZSqlScanner::GroupEnd(const std::string& sql, size_t at, Family family)
{
    size_t depth = 0;
    for (at = NextUnquoted(sql, at, family); at < sql.size(); at = NextUnquoted(sql, at + 1, family))
    {
        if (sql[at] == '(')
        {
            ++depth;
        }
        else if (sql[at] == ')' && --depth == 0)
        {
            return at + 1;
        }
    }
    return sql.size();
}

size_t ZSqlScanner::FirstTopLevelWordOf(const std::string& sql, size_t at, Family family, const char* const* words,
                                        std::string& word)
{
    at = NextUnquoted(sql, at, family);
    while (at < sql.size())
    {
        size_t next = at + 1;
        if (sql[at] == '(')
        {
            next = GroupEnd(sql, at, family);
        }
        else if (IsTokenWordByte(sql[at]))
        {
            const std::string token = TokenAt(sql, at);
            if (IsOneOf(token, words))
            {
                word = token;
                return at;
            }
            next = at + token.size();
        }
        at = NextUnquoted(sql, next, family);
    }
    word.clear();
    return std::string::npos;
}

ZSqlScanner::StatementKind ZSqlScanner::ExplainKind(const std::string& sql, size_t at, Family family)
{
    // The options of Hive, Spark and Presto; ANALYZE among them runs the
    // statement. Presto's are a parenthesised list.
    static const char* const OPTIONS[] = {"extended", "formatted", "codegen", "cost", "verbose", "logical",
                                          "cbo", "ast", "dependency", "authorization", "locks", "vectorization",
                                          "only", "summary", "operator", "expression", "detail", nullptr};
    for (at = SkipBlanksAndComments(sql, at, family); at < sql.size(); at = SkipBlanksAndComments(sql, at, family))
    {
        if (sql[at] == '(')
        {
            at = GroupEnd(sql, at, family);
            continue;
        }
        const std::string word = TokenAt(sql, at);
        if (word == "analyze")
        {
            return KIND_OTHER;
        }
        if (!IsOneOf(word, OPTIONS))
        {
            break;
        }
        at += word.size();
    }
    return KIND_QUERY;
}

ZSqlScanner::StatementKind ZSqlScanner::Classify(const std::string& sql, Family family)
{
    static const char* const QUERIES[] = {"select", "show", "describe", "values", "table", nullptr};
    static const char* const CHANGES[] = {"insert", "update", "delete", "drop", "create", "analyze", "alter", nullptr};
    // What can begin the statement after the common table expressions of a
    // WITH (their names and AS are none of these, their bodies are in
    // parentheses), and what follows the source of Hive's FROM-first form.
    static const char* const AFTER_WITH[] = {"select", "values", "table", "insert", "update", "delete", "merge",
                                             "from", nullptr};
    static const char* const AFTER_FROM[] = {"insert", "select", nullptr};
    size_t at = StatementStart(sql, family);
    std::string word = TokenAt(sql, at);
    if (word == "explain")
    {
        return ExplainKind(sql, at + word.size(), family);
    }
    if (word == "with")
    {
        at = FirstTopLevelWordOf(sql, at + word.size(), family, AFTER_WITH, word);
    }
    if (word == "from")
    {
        // Hive's FROM src INSERT ...; a FROM-first SELECT is none of the
        // query forms.
        FirstTopLevelWordOf(sql, at + word.size(), family, AFTER_FROM, word);
        return word == "insert" ? KIND_CHANGE : KIND_OTHER;
    }
    if (IsOneOf(word, QUERIES))
    {
        return KIND_QUERY;
    }
    return IsOneOf(word, CHANGES) ? KIND_CHANGE : KIND_OTHER;
}

bool ZSqlScanner::IsQuery(const std::string& sql, Family family)
{
    return Classify(sql, family) == KIND_QUERY;
}

bool ZSqlScanner::IsDdlOrDml(const std::string& sql, Family family)
{
    return Classify(sql, family) == KIND_CHANGE;
}

bool ZSqlScanner::EndsInLineComment(const std::string& sql, Family family)
{
    size_t i = 0;
    while (i < sql.size())
    {
        bool lineComment = false;
        const size_t after = SkipQuoted(sql, i, family, &lineComment);
        if (lineComment)
        {
            return true;
        }
        i = after == i ? i + 1 : after;
    }
    return false;
}

std::string ZSqlScanner::QuoteLiteral(const std::string& value, Family family)
{
    std::string out;
    out.reserve(value.size() + 2);
    out += '\'';
    for (char c : value)
    {
        if (family == FAMILY_PRESTO)
        {
            if (c == '\'')
            {
                out += '\'';
            }
        }
        else if (c == '\\' || c == '\'')
        {
            out += '\\';
        }
        out += c;
    }
    out += '\'';
    return out;
}

std::string ZSqlScanner::QuoteIdentifier(const std::string& name, Family family)
{
    const char quote = family == FAMILY_PRESTO ? '"' : '`';
    std::string out(1, quote);
    for (char c : name)
    {
        if (c == quote)
        {
            out += quote;
        }
        out += c;
    }
    out += quote;
    return out;
}

std::string ZSqlScanner::DoubleQuoteBackquotedNames(const std::string& sql)
{
    if (sql.find('`') == std::string::npos)
    {
        return sql;
    }
    std::string out;
    out.reserve(sql.size() + 8);
    for (const Token& token : Tokenize(sql, FAMILY_PRESTO))
    {
        if (token.m_kind != Token::NAME || sql[token.m_begin] != '`')
        {
            out.append(sql, token.m_begin, token.m_end - token.m_begin);
            continue;
        }
        // The name between the backquotes. Inside the token a backquote is
        // one of a doubled pair, standing for one, or the closing one at its end.
        std::string name;
        bool closed = false;
        for (size_t i = token.m_begin + 1; i < token.m_end; ++i)
        {
            if (sql[i] == '`' && ++i == token.m_end)
            {
                closed = true;
                break;
            }
            name += sql[i];
        }
        std::string quoted = QuoteIdentifier(name, FAMILY_PRESTO);
        if (!closed)
        {
            // A name left open stays open, so that the engine refuses the
            // text as written rather than running a statement the
            // application did not finish.
            quoted.pop_back();
        }
        out += quoted;
    }
    return out;
}

size_t ZSqlScanner::QuotedEnd(const std::string& sql, size_t at, Family family)
{
    return SkipQuoted(sql, at, family);
}

std::vector<ZSqlScanner::Token> ZSqlScanner::Tokenize(const std::string& sql, Family family)
{
    std::vector<Token> tokens;
    const size_t size = sql.size();
    int vendorDepth = 0;
    size_t i = 0;
    while (i < size)
    {
        const char c = sql[i];
        Token token{Token::SYMBOL, i, i + 1};
        size_t header = std::string::npos;
        if (c == '-' && HasAt(sql, i, "--(*") && (header = VendorHeaderEnd(sql, i + 4)) != std::string::npos)
        {
            token = Token{Token::ESCAPE_OPEN, i, header};
            ++vendorDepth;
        }
        else if (c == '*' && vendorDepth > 0 && HasAt(sql, i, "*)--"))
        {
            token = Token{Token::ESCAPE_CLOSE, i, i + 4};
            --vendorDepth;
        }
        else if (SkipQuoted(sql, i, family) != i)
        {
            const Token::Kind kind = c == '\'' || (c == '"' && family == FAMILY_HIVE) ? Token::STRING
                                     : c == '"' || c == '`'                          ? Token::NAME
                                                                                     : Token::COMMENT;
            token = Token{kind, i, SkipQuoted(sql, i, family)};
        }
        else if (IsBlank(c))
        {
            while (token.m_end < size && IsBlank(sql[token.m_end]))
            {
                ++token.m_end;
            }
            token.m_kind = Token::BLANK;
        }
        else if (IsTokenWordByte(c))
        {
            while (token.m_end < size && IsTokenWordByte(sql[token.m_end]))
            {
                ++token.m_end;
            }
            token.m_kind = Token::WORD;
        }
        else if (c == '{')
        {
            token.m_kind = Token::ESCAPE_OPEN;
        }
        else if (c == '}')
        {
            token.m_kind = Token::ESCAPE_CLOSE;
        }
        tokens.push_back(token);
        i = token.m_end;
    }
    return tokens;
}

bool ZSqlScanner::Joins(char last, char first)
{
    if (IsTokenWordByte(last) && IsTokenWordByte(first))
    {
        return true;
    }
    if (last == first && (last == '\'' || last == '"' || last == '`' || last == '-'))
    {
        return true;
    }
    return last == '/' && first == '*';
}

bool ZSqlScanner::ExtendsLikePattern(const std::string& sql, const Token& next)
{
    static const std::string OPERATORS = "|+-*/%.[(:";
    if (next.m_kind == Token::SYMBOL)
    {
        return OPERATORS.find(sql[next.m_begin]) != std::string::npos;
    }
    return next.m_kind == Token::ESCAPE_OPEN ||
           (next.m_kind == Token::WORD && next.m_end - next.m_begin == 6 && WordAt(sql, next.m_begin) == "escape");
}

std::vector<size_t> ZSqlScanner::LikePatternMarkers(const std::string& sql, Family family)
{
    // By position: the markers are those of FindMarkers, whatever the tokens
    // make of the long form of an ODBC escape (a comment to the engines).
    const std::vector<size_t> markers = FindMarkers(sql, family);
    std::vector<size_t> likes(markers.size(), std::string::npos);
    const std::vector<Token> tokens = Tokenize(sql, family);
    auto isWord = [&sql](const Token& token, const char* word) {
        return token.m_kind == Token::WORD && WordAt(sql, token.m_begin) == word &&
               token.m_end - token.m_begin == std::char_traits<char>::length(word);
    };
    size_t marker = 0;
    const Token* before = nullptr; // the significant token before the current one
    for (size_t k = 0; k < tokens.size(); ++k)
    {
        const Token& token = tokens[k];
        if (token.m_kind == Token::BLANK || token.m_kind == Token::COMMENT)
        {
            continue;
        }
        if (token.m_kind == Token::SYMBOL && sql[token.m_begin] == '?')
        {
            size_t like = std::string::npos;
            if (before != nullptr && isWord(*before, "like"))
            {
                // The pattern is the marker alone when what follows ends it.
                size_t next = k + 1;
                while (next < tokens.size() &&
                       (tokens[next].m_kind == Token::BLANK || tokens[next].m_kind == Token::COMMENT))
                {
                    ++next;
                }
                if (next >= tokens.size() || !ExtendsLikePattern(sql, tokens[next]))
                {
                    like = before->m_begin;
                }
            }
            while (marker < markers.size() && markers[marker] < token.m_begin)
            {
                ++marker;
            }
            if (marker < markers.size() && markers[marker] == token.m_begin)
            {
                likes[marker] = like;
            }
        }
        before = &token;
    }
    return likes;
}

bool ZSqlScanner::LikePatternAsRegex(const std::string& pattern, const std::string& escape, std::string& regex)
{
    regex = "(?s)^";
    size_t i = 0;
    while (i < pattern.size())
    {
        const std::string character = pattern.substr(i, Utf8CharLength(static_cast<unsigned char>(pattern[i])));
        i += character.size();
        if (!escape.empty() && character == escape)
        {
            if (i >= pattern.size())
            {
                return false;
            }
            const std::string escaped = pattern.substr(i, Utf8CharLength(static_cast<unsigned char>(pattern[i])));
            i += escaped.size();
            AppendRegexLiteral(regex, escaped);
        }
        else if (character == "%")
        {
            regex += ".*";
        }
        else if (character == "_")
        {
            regex += '.';
        }
        else
        {
            AppendRegexLiteral(regex, character);
        }
    }
    regex += "\\z";
    return true;
}

} // namespace zorbel
