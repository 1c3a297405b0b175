/*
 * Rewrites a statement with ODBC escape clauses into the engine's own SQL, working on tokens.
 * Translate cuts the text, pairs the clause brackets and hands the whole to Range, which copies
 * tokens and calls Clause where a clause opens; a clause's contents come back through Trimmed to
 * Range, so nested clauses are translated too. Clause tries the statement parser first for several
 * kinds and falls back on hand-written forms. The token and partner lists are members that
 * Translate fills, so the helpers work only after it has done so.
 */
#include "zorbel/dialect/EscapeClauseTranslation.h"

#include "support/exceptions/ErrorException.h"
#include "support/text/StringUtilities.h"
#include "zorbel/ZErrors.h"
#include "zorbel/dialect/NativeSqlTranslation.h"
#include "zorbel/dialect/OdbcEscapeMapping.h"

#include <cstring>

namespace ZorbelODBC {

using Kelvra::Support::kelvra_wstring;
using zorbel::ZSqlScanner;

namespace {

const size_t NONE = std::string::npos;

const char* const MISREAD_LITERAL = "a string literal in it is left open as ODBC reads it ('' for a quote, a "
                                    "backslash for itself), and the engine, reading a backslash before a quote as "
                                    "an escape, ends a literal elsewhere";
const char* const NO_ESCAPE_CHARACTER = "its LIKE takes no escape that is not one constant character";

// Appends the piece, a blank before it where it would join the text it follows.
void AppendApart(std::string& out, const std::string& piece)
{
    if (!out.empty() && !piece.empty() && ZSqlScanner::Joins(out.back(), piece[0]))
    {
        out += ' ';
    }
    out += piece;
}

std::string AsciiLower(std::string text)
{
    Kelvra::Support::StrToLower(text);
    return text;
}

kelvra_wstring Wide(const std::string& utf8)
{
    kelvra_wstring text;
    text.SetFromUTF8(utf8);
    return text;
}

std::string Utf8(const kelvra_wstring& text)
{
    return text.GetAsAnsiString(Kelvra::Support::ENC_UTF_8);
}

// True when a double quote opens a token outside literals and comments.
bool HoldsDoubleQuotedText(const std::string& text, ZSqlScanner::Family family)
{
    for (const ZSqlScanner::Token& token : ZSqlScanner::Tokenize(text, family))
    {
        if ((token.m_kind == ZSqlScanner::Token::STRING || token.m_kind == ZSqlScanner::Token::NAME) &&
            text[token.m_begin] == '"')
        {
            return true;
        }
    }
    return false;
}

} // namespace

EscapeClauseTranslation::EscapeClauseTranslation(Kelvra::DSI::IConnection* connection, InterfaceType engine,
                                                 Kelvra::Support::ILogger* logger, const kelvra_wstring* catalogName) :
    m_connection(connection),
    m_engine(engine),
    m_logger(logger),
    m_catalogName(catalogName),
    m_family(OdbcEscapeMapping::IsDoubleQuoteFamily(engine) ? ZSqlScanner::FAMILY_PRESTO : ZSqlScanner::FAMILY_HIVE)
{
}

// Does not return, since Raise throws. Callers rely on this: some end in a call to Refuse with no
// value returned, others go on to index what the failed test guards.
void EscapeClauseTranslation::Refuse(const std::string& reason) const
{
    zorbel::ZErrors::Raise(Kelvra::Support::DIAG_OPTL_FEAT_NOT_IMPLD, "ZStatementNotTranslatable",
                           {NativeSqlTranslation::EngineName(m_engine), reason});
}

// Returns true with the new text in `out`, or false when the statement can go to the engine as it
// is. On false or a refusal `out` is unchanged, because the result is built apart and swapped in
// last.
bool EscapeClauseTranslation::Translate(const std::string& statement, std::string& out)
{
    m_text = statement;
    // The statement is cut as ODBC reads it: '' stands for a quote in a literal,
    // a backslash for itself. Hive and Spark read "..." as a string, and a
    // backslash inside '...' as an escape: the application meant a name by the
    // first; each literal is written for them with the value ODBC reads in it
    // (Range).
    m_tokens = ZSqlScanner::Tokenize(m_text, ZSqlScanner::FAMILY_PRESTO);
    // The two readings can end a literal at different bytes, so a double quote hidden inside a
    // literal in one may open a token in the other. Only text free of such tokens in both passes.
    if (m_family == ZSqlScanner::FAMILY_HIVE && (HoldsDoubleQuotedText(m_text, ZSqlScanner::FAMILY_HIVE) ||
                                                 HoldsDoubleQuotedText(m_text, ZSqlScanner::FAMILY_PRESTO)))
    {
        Refuse("as written, the statement has double-quoted names, which the engine reads as strings; write names "
               "in backticks");
    }
    // For a matched pair, each side's entry holds the other's index. `open` is a stack, so a
    // closer goes with the innermost opener: in {fn UCASE({fn LCASE(a)})} the first closer pairs
    // with the second opener.
    m_partner.assign(m_tokens.size(), NONE);
    std::vector<size_t> open;
    bool anyClause = false;
    for (size_t k = 0; k < m_tokens.size(); ++k)
    {
        if (m_tokens[k].m_kind == Token::ESCAPE_OPEN)
        {
            open.push_back(k);
            anyClause = true;
        }
        else if (m_tokens[k].m_kind == Token::ESCAPE_CLOSE && !open.empty())
        {
            // A brace closes a brace, *)-- the long form.
            const bool brace = m_text[m_tokens[open.back()].m_begin] == '{';
            if (brace == (m_text[m_tokens[k].m_begin] == '}'))
            {
                m_partner[open.back()] = k;
                m_partner[k] = open.back();
                open.pop_back();
            }
        }
        else if (m_tokens[k].m_kind == Token::ESCAPE_CLOSE)
        {
            anyClause = true;
        }
    }
    if (!anyClause && m_family == ZSqlScanner::FAMILY_PRESTO)
    {
        return false;
    }
    // Without a clause the Hive family still needs this pass, since literals may have to be
    // requoted or a LIKE turned into an RLIKE.
    std::string translated = Range(0, m_tokens.size(), 0);
    if (!anyClause && translated == m_text)
    {
        return false;
    }
    out.swap(translated);
    return true;
}

// Gives `last` when only blanks and comments remain; callers compare with it before they index the
// token.
size_t EscapeClauseTranslation::Significant(size_t from, size_t last) const
{
    while (from < last && (m_tokens[from].m_kind == Token::BLANK || m_tokens[from].m_kind == Token::COMMENT))
    {
        ++from;
    }
    return from;
}

std::string EscapeClauseTranslation::Source(size_t first, size_t last) const
{
    if (first >= last)
    {
        return std::string();
    }
    return m_text.substr(m_tokens[first].m_begin, m_tokens[last - 1].m_end - m_tokens[first].m_begin);
}

// `word` must be lower case, as only the statement's side is folded. Unlike IsSymbol this does not
// check the index, so callers make sure first that it names a token.
bool EscapeClauseTranslation::IsWord(size_t token, const char* word) const
{
    const Token& t = m_tokens[token];
    return t.m_kind == Token::WORD && t.m_end - t.m_begin == std::strlen(word) &&
           AsciiLower(m_text.substr(t.m_begin, t.m_end - t.m_begin)) == word;
}

bool EscapeClauseTranslation::IsSymbol(size_t token, char symbol) const
{
    return token < m_tokens.size() && m_tokens[token].m_kind == Token::SYMBOL &&
           m_text[m_tokens[token].m_begin] == symbol;
}

// Gives the clause's first word in lower case, "?" for {? = call ...}, or empty text. For an
// opener without a partner the search runs to the statement's end, which lets Range tell an
// unclosed clause from a brace of Presto's own.
std::string EscapeClauseTranslation::Keyword(size_t open) const
{
    const size_t close = m_partner[open] == NONE ? m_tokens.size() : m_partner[open];
    const size_t k = Significant(open + 1, close);
    if (k == close)
    {
        return std::string();
    }
    if (IsSymbol(k, '?'))
    {
        return "?";
    }
    return m_tokens[k].m_kind == Token::WORD ? AsciiLower(Source(k, k + 1)) : std::string();
}

std::string EscapeClauseTranslation::Trimmed(size_t first, size_t last, int depth)
{
    while (first < last && m_tokens[first].m_kind == Token::BLANK)
    {
        ++first;
    }
    while (last > first && m_tokens[last - 1].m_kind == Token::BLANK)
    {
        --last;
    }
    return Range(first, last, depth);
}

// The closed-or-not result can be dropped: EscapeCharacter passes a pattern that other tokens
// follow, and a literal left open would have run to the end of the statement.
std::string EscapeClauseTranslation::LiteralValue(size_t token) const
{
    std::string value;
    ClosedLiteral(token, value);
    return value;
}

// Puts the literal's value as ODBC reads it in `value`; false when no closing quote ends the
// token. A quote with another byte of the token after it starts a doubled pair. 'it''s' has 7
// bytes: the quotes at offsets 3 and 4 add one quote, and the one at 6 is last, so the result is
// true with it's.
bool EscapeClauseTranslation::ClosedLiteral(size_t token, std::string& value) const
{
    const Token& t = m_tokens[token];
    value.clear();
    value.reserve(t.m_end - t.m_begin);
    for (size_t i = t.m_begin + 1; i < t.m_end; ++i)
    {
        if (m_text[i] == '\'')
        {
            if (i + 1 < t.m_end)
            {
                ++i; // '' stands for one quote
            }
            else
            {
                return true;
            }
        }
        value += m_text[i];
    }
    return false;
}

// A literal that ODBC reads as open may be copied only if the engine ends each earlier literal at
// the same byte and leaves this one open too. Take the 5 bytes 'a\'' as the whole statement: ODBC
// sees a doubled quote and no end, while the engine escapes the first quote and closes at 5. The
// padded text has 6 bytes, so 5 differs and the statement is refused; unpadded, both would give 5.
void EscapeClauseTranslation::CheckOpenLiteral(size_t token) const
{
    // With a blank after the text, a literal that the engine ends at the
    // text's last byte ends before the end, and one it leaves open runs to it.
    const std::string padded = m_text + ' ';
    const size_t open = padded.size();
    for (size_t k = 0; k <= token; ++k)
    {
        const Token& t = m_tokens[k];
        if (t.m_kind == Token::STRING &&
            ZSqlScanner::QuotedEnd(padded, t.m_begin, ZSqlScanner::FAMILY_HIVE) != (k == token ? open : t.m_end))
        {
            Refuse(MISREAD_LITERAL);
        }
    }
}

std::string EscapeClauseTranslation::Range(size_t first, size_t last, int depth)
{
    static const char* const CLAUSES[] = {"fn", "d", "t", "ts", "guid", "interval", "oj", "call", "?", "limit"};
    std::string out;
    // The last two significant pieces written, the newest at index 0, with their places in `out`.
    // Literal and EscapeCharacter use them to go back and replace a LIKE already written. A clause
    // is recorded with NONE, so it is not taken for a LIKE or a constant pattern.
    Copied before[2] = {{NONE, 0, 0}, {NONE, 0, 0}};
    // True while the text written last is a clause's, which must not join the
    // text after it.
    bool clauseLast = false;
    auto passed = [&before, &out](size_t token, size_t at) {
        before[1] = before[0];
        before[0] = Copied{token, at, out.size()};
    };
    // Returns where the piece starts, behind a blank that may have been put in. Plain tokens are
    // joined unchecked, since they stood side by side in the statement; at a clause's edges the
    // bracket that kept the texts apart is gone.
    auto write = [&](const std::string& piece, bool clause) {
        if (clause || clauseLast)
        {
            AppendApart(out, piece);
        }
        else
        {
            out += piece;
        }
        clauseLast = clause;
        return out.size() - piece.size();
    };
    for (size_t k = first; k < last; ++k)
    {
        const Token& token = m_tokens[k];
        if (token.m_kind == Token::ESCAPE_OPEN || token.m_kind == Token::ESCAPE_CLOSE)
        {
            const std::string keyword = token.m_kind == Token::ESCAPE_OPEN ? Keyword(k) : std::string();
            bool clause = keyword == "escape";
            for (const char* word : CLAUSES)
            {
                clause = clause || keyword == word;
            }
            // Must come before the clause is entered: the methods that write it use m_partner[k]
            // as the end of their range.
            if (m_partner[k] == NONE && (clause || m_family == ZSqlScanner::FAMILY_HIVE))
            {
                Refuse(token.m_kind == Token::ESCAPE_OPEN ? "an ODBC escape clause in it is not closed"
                                                          : "a closing brace in it closes no ODBC escape clause");
            }
            if (clause && keyword == "escape")
            {
                EscapeCharacter(k, before, out, depth + 1);
                clauseLast = true;
                passed(NONE, out.size());
                k = m_partner[k];
                continue;
            }
            if (clause)
            {
                passed(NONE, write(Clause(k, keyword, depth + 1), true));
                k = m_partner[k];
                continue;
            }
            if (m_family == ZSqlScanner::FAMILY_HIVE)
            {
                Refuse("a brace in it opens no ODBC escape clause, and the engine cannot read braces");
            }
            // Presto reads braces of its own (row pattern quantifiers): they stay,
            // their insides translated.
        }
        std::string value;
        const bool significant = token.m_kind != Token::BLANK && token.m_kind != Token::COMMENT;
        const bool literal = token.m_kind == Token::STRING && m_family == ZSqlScanner::FAMILY_HIVE;
        // For the Hive family a literal is checked and copied if left open, and otherwise
        // rewritten from its value, except for Spark's raw r'...', whose prefix must be the token
        // right before the quote.
        if (literal && !ClosedLiteral(k, value))
        {
            CheckOpenLiteral(k);
        }
        else if (literal && !(m_engine == INTERFACE_SPARK && k > first && IsWord(k - 1, "r")))
        {
            if (clauseLast && !out.empty() && ZSqlScanner::Joins(out.back(), '\''))
            {
                out += ' ';
            }
            const size_t at = out.size();
            bool regex = false;
            // `taken` is the last token consumed; it lies beyond `k` when an ESCAPE and its
            // character went into the regex, and the loop goes on after it.
            const size_t taken = Literal(k, last, before, value, out, regex);
            // An RLIKE stands where LIKE and its pattern stood, as a clause's text.
            clauseLast = regex;
            passed(regex ? NONE : k, at);
            k = taken;
            continue;
        }
        else if (literal && Source(k, k + 1).find("''") != std::string::npos)
        {
            Refuse("its raw string literal r'...' holds a doubled quote, where the engine ends it");
        }
        const size_t at = write(Source(k, k + 1), false);
        if (significant)
        {
            passed(k, at);
        }
    }
    return out;
}

// Writes the literal at `k` and returns the last token used. After LIKE, a following ESCAPE word
// turns both into an RLIKE, and so does a backslash in a complete pattern, since ODBC takes it as
// itself. Otherwise the value is requoted. For a LIKE 'x' ESCAPE '!' the index of '!' comes back,
// so ESCAPE is not copied.
size_t EscapeClauseTranslation::Literal(size_t k, size_t last, const Copied before[2], const std::string& value,
                                        std::string& out, bool& regex)
{
    const Copied& like = before[0];
    if (like.m_token != NONE && IsWord(like.m_token, "like"))
    {
        const size_t next = Significant(k + 1, last);
        if (next < last && IsWord(next, "escape"))
        {
            // Hive has no ESCAPE clause: the RLIKE of the same meaning.
            const size_t character = Significant(next + 1, last);
            RegexLike(like, value, EscapeValue(character, last), out);
            regex = true;
            return character;
        }
        if ((next == last || !ZSqlScanner::ExtendsLikePattern(m_text, m_tokens[next])) &&
            value.find('\\') != std::string::npos)
        {
            // Both engines read a backslash in a pattern as an escape.
            RegexLike(like, value, std::string(), out);
            regex = true;
            return k;
        }
    }
    out += ZSqlScanner::QuoteLiteral(value, m_family);
    return k;
}

// Expects `out` to end just before the place of the pattern, since all text from like.m_at on is
// replaced. With "a NOT LIKE " the LIKE is at 6: the blank from offset 10 is saved, the cut leaves
// "a NOT ", and RLIKE, the blank and the quoted regex follow.
void EscapeClauseTranslation::RegexLike(const Copied& like, const std::string& pattern, const std::string& escape,
                                        std::string& out)
{
    static const size_t LIKE_LENGTH = 4;
    std::string regex;
    if (!ZSqlScanner::LikePatternAsRegex(pattern, escape, regex))
    {
        Refuse("the LIKE pattern ends with its escape character");
    }
    // NOT RLIKE, as NOT LIKE, and what stands between LIKE and its pattern.
    const std::string between = out.substr(like.m_at + LIKE_LENGTH);
    out.erase(like.m_at);
    out += "RLIKE" + between + ZSqlScanner::QuoteLiteral(regex, m_family);
}

// The bounds test must come before the index, and ClosedLiteral must fill `escape` before it is
// measured. The length is in code points, so an accented letter of two UTF-8 bytes can pass, while
// '' and '!!' are refused.
std::string EscapeClauseTranslation::EscapeValue(size_t token, size_t last) const
{
    std::string escape;
    if (token >= last || m_tokens[token].m_kind != Token::STRING || !ClosedLiteral(token, escape) ||
        Wide(escape).GetLengthInCodePoints() != 1)
    {
        Refuse(NO_ESCAPE_CHARACTER);
    }
    return escape;
}

// Translates the clause alone: the prefix makes it a statement for the generator and is cut off
// the result again, 7 bytes for "SELECT ". False asks the caller to write the clause by hand, as
// nothing was generated or the result does not begin with the exact prefix; a reason given by the
// generator refuses the statement instead.
bool EscapeClauseTranslation::ThroughParser(const std::string& prefix, size_t open, std::string& out)
{
    kelvra_wstring generated;
    std::string refusal;
    const kelvra_wstring statement = Wide(prefix + Source(open, m_partner[open] + 1));
    if (!NativeSqlTranslation::Generate(m_connection, m_engine, m_logger, m_catalogName, statement, generated,
                                        refusal, nullptr))
    {
        if (!refusal.empty())
        {
            Refuse(refusal);
        }
        return false;
    }
    const std::string text = Utf8(generated);
    if (text.compare(0, prefix.size(), prefix) != 0)
    {
        return false;
    }
    out = text.substr(prefix.size());
    return true;
}

// "escape" does not come here, as Range handles it. Range adds one to `depth` for a clause inside
// a clause, so the check bounds the recursion.
std::string EscapeClauseTranslation::Clause(size_t open, const std::string& keyword, int depth)
{
    if (depth > MAX_NESTING)
    {
        Refuse("its ODBC escape clauses are nested deeper than " + std::to_string(MAX_NESTING));
    }
    const size_t close = m_partner[open];
    const size_t word = Significant(open + 1, close);
    std::string out;
    if (keyword == "guid")
    {
        Refuse("it has no GUID type for a GUID literal");
    }
    if (keyword == "oj")
    {
        if (ThroughParser("SELECT * FROM ", open, out))
        {
            return out;
        }
        return Trimmed(word + 1, close, depth);
    }
    if (keyword == "limit")
    {
        if (ThroughParser("SELECT 1 ", open, out))
        {
            return out;
        }
        // {LIMIT n OFFSET m}: Presto and the SQL command engine take the rows to
        // skip before the count. The markers' values are bound in the order of
        // the text, so with a marker on each side they would trade values.
        size_t offset = NONE;
        // Only an OFFSET outside parentheses belongs to this clause; one in a subquery sits
        // deeper. {limit 10 offset 5} becomes OFFSET 5 LIMIT 10. Outside the double-quote family
        // the loop does not run and the order stays.
        int level = 0;
        for (size_t k = word + 1; k < close && OdbcEscapeMapping::IsDoubleQuoteFamily(m_engine); ++k)
        {
            level += IsSymbol(k, '(') ? 1 : IsSymbol(k, ')') ? -1 : 0;
            if (level == 0 && IsWord(k, "offset"))
            {
                offset = k;
                break;
            }
        }
        if (offset == NONE)
        {
            return Trimmed(word, close, depth);
        }
        const std::string count = Trimmed(word + 1, offset, depth);
        const std::string skip = Trimmed(offset + 1, close, depth);
        if (!ZSqlScanner::FindMarkers(count, m_family).empty() && !ZSqlScanner::FindMarkers(skip, m_family).empty())
        {
            Refuse("it takes OFFSET before LIMIT, so the parameter markers of {LIMIT ? OFFSET ?} would be bound in "
                   "another order");
        }
        return "OFFSET " + skip + " LIMIT " + count;
    }
    if (keyword == "call" || keyword == "?")
    {
        if (OdbcEscapeMapping::IsBacktickFamily(m_engine))
        {
            Refuse("it has no procedure calls");
        }
        if (keyword == "?")
        {
            Refuse("it has no return value of a procedure call to bind");
        }
        if (ThroughParser("", open, out))
        {
            return out;
        }
        return Call(open, depth);
    }
    // This leaves d, t, ts, interval and fn. Only fn has a hand-written form; the others are
    // refused when the parser route fails.
    if (ThroughParser("SELECT ", open, out))
    {
        return out;
    }
    if (keyword == "fn")
    {
        return Function(open, depth);
    }
    Refuse("its escape clause {" + keyword + " ...} is not written as ODBC defines it");
}

// {call p} gives CALL p() and {call p(1)} gives CALL p(1).
std::string EscapeClauseTranslation::Call(size_t open, int depth)
{
    const size_t close = m_partner[open];
    const size_t call = Significant(open + 1, close);
    const size_t name = Significant(call + 1, close);
    bool arguments = false;
    for (size_t k = name; k < close; ++k)
    {
        arguments = arguments || IsSymbol(k, '(');
    }
    // A procedure without an argument list is called with an empty one.
    return "CALL " + Trimmed(name, close, depth) + (arguments ? "" : "()");
}

// Finds the name, splits the arguments into token spans, translates each through Trimmed and lets
// OdbcEscapeMapping write the call. EXTRACT, CAST and CONVERT return earlier, because their
// insides are not plain lists of values.
std::string EscapeClauseTranslation::Function(size_t open, int depth)
{
    const size_t close = m_partner[open];
    const size_t fn = Significant(open + 1, close);
    const size_t name = Significant(fn + 1, close);
    if (name == close || m_tokens[name].m_kind != Token::WORD)
    {
        Refuse("its escape clause {fn ...} does not name its function with a plain word");
    }
    const std::string functionName = Source(name, name + 1);
    const size_t opening = Significant(name + 1, close);
    size_t closing = opening;
    // The arguments between the parentheses, split at the commas of their level.
    std::vector<std::pair<size_t, size_t>> spans;
    if (opening != close)
    {
        if (!IsSymbol(opening, '('))
        {
            Refuse("its escape clause {fn " + functionName + " ...} is not written as ODBC defines it");
        }
        int level = 0;
        size_t from = opening + 1;
        // level-- runs at each closing parenthesis, so inner ones step back out and the one met at
        // level 0 ends the list. Nested clauses are jumped over, so their commas do not split:
        // LOCATE('a', {fn CONCAT(b, c)}) yields two spans.
        for (closing = opening + 1; closing < close; ++closing)
        {
            if (IsSymbol(closing, '('))
            {
                ++level;
            }
            else if (IsSymbol(closing, ')') && level-- == 0)
            {
                break;
            }
            else if (IsSymbol(closing, ',') && level == 0)
            {
                spans.emplace_back(from, closing);
                from = closing + 1;
            }
            else if (m_tokens[closing].m_kind == Token::ESCAPE_OPEN && m_partner[closing] != NONE)
            {
                closing = m_partner[closing];
            }
        }
        if (closing == close || Significant(closing + 1, close) != close)
        {
            Refuse("its escape clause {fn " + functionName + " ...} is not written as ODBC defines it");
        }
        // F() gets no argument, while after a comma even blank text counts as one: F(a,) has two.
        if (!spans.empty() || Significant(from, closing) != closing)
        {
            spans.emplace_back(from, closing);
        }
    }
    const std::string lowerName = AsciiLower(functionName);
    if (lowerName == "extract" || lowerName == "cast")
    {
        // Keywords inside, not a list: as the generator writes them.
        return (lowerName == "extract" ? "EXTRACT (" : "CAST(") + Trimmed(opening + 1, closing, depth) + ")";
    }
    if (lowerName == "position" && spans.size() == 1)
    {
        // POSITION(a IN b): the two operands of the IN of their level.
        int level = 0;
        for (size_t k = spans[0].first; k < spans[0].second; ++k)
        {
            level += IsSymbol(k, '(') ? 1 : IsSymbol(k, ')') ? -1 : 0;
            if (level == 0 && IsWord(k, "in"))
            {
                // From here POSITION looks like a two-argument list. The loop must stop, as this
                // assignment changes its own bound.
                spans = {{spans[0].first, k}, {k + 1, spans[0].second}};
                break;
            }
        }
    }
    std::vector<OdbcArgument> arguments;
    for (const auto& span : spans)
    {
        OdbcArgument argument;
        const std::string text = Trimmed(span.first, span.second, depth);
        argument.m_text = Wide(text);
        argument.m_holdsMarker = !ZSqlScanner::FindMarkers(text, m_family).empty();
        const size_t only = Significant(span.first, span.second);
        // A first argument that is a single word such as SQL_TSI_DAY is an interval unit, not a
        // value: m_unit keeps the name as written and m_text gets the engine's word.
        if (arguments.empty() && only < span.second && Significant(only + 1, span.second) == span.second &&
            m_tokens[only].m_kind == Token::WORD && AsciiLower(text).compare(0, 8, "sql_tsi_") == 0)
        {
            argument.m_unit = Wide(text);
            argument.m_text = OdbcEscapeMapping::IntervalUnit(m_engine, argument.m_unit);
        }
        arguments.push_back(argument);
    }
    kelvra_wstring text;
    std::string reason;
    if (lowerName == "convert")
    {
        // CONVERT(value, SQL_type[(attributes)]): the engine's CAST.
        const size_t type = arguments.size() == 2 ? Significant(spans[1].first, spans[1].second) : NONE;
        // NONE is tested first because spans[1] exists only when there are two arguments.
        if (type == NONE || type == spans[1].second || m_tokens[type].m_kind != Token::WORD)
        {
            Refuse("its CONVERT names no ODBC data type");
        }
        std::vector<kelvra_wstring> attributes;
        const size_t after = Significant(type + 1, spans[1].second);
        if (after != spans[1].second)
        {
            const size_t end = spans[1].second - 1;
            if (!IsSymbol(after, '(') || Significant(end, spans[1].second) != end || !IsSymbol(end, ')'))
            {
                Refuse("its CONVERT names no ODBC data type");
            }
            // The loop includes `end`, the closing parenthesis, which completes the last
            // attribute: SQL_DECIMAL(10,2) gives 10 at the comma and 2 at the parenthesis.
            size_t from = after + 1;
            for (size_t k = after + 1; k <= end; ++k)
            {
                if (k == end || IsSymbol(k, ','))
                {
                    attributes.push_back(Wide(Trimmed(from, k, depth)));
                    from = k + 1;
                }
            }
        }
        if (OdbcEscapeMapping::WriteDataType(m_engine, Wide(Source(type, type + 1)), attributes, text, reason) !=
            OdbcEscapeMapping::WRITTEN)
        {
            Refuse(reason);
        }
        kelvra_wstring cast(L"CAST(");
        cast += arguments[0].m_text;
        cast += kelvra_wstring(L" AS ");
        cast += text;
        cast += kelvra_wstring(L")");
        return Utf8(cast);
    }
    switch (OdbcEscapeMapping::WriteFunction(m_engine, Wide(functionName), arguments, text, reason))
    {
    case OdbcEscapeMapping::WRITTEN:
        return Utf8(text);
    case OdbcEscapeMapping::REFUSED:
        // Refuse throws, so control does not fall into the next case.
        Refuse(reason);
    case OdbcEscapeMapping::NOT_WRITABLE:
        break;
    }
    Refuse("its function name " + functionName + " would be read as another word");
}

void EscapeClauseTranslation::EscapeCharacter(size_t open, const Copied before[2], std::string& out, int depth)
{
    const size_t close = m_partner[open];
    const size_t keyword = Significant(open + 1, close);
    if (OdbcEscapeMapping::IsDoubleQuoteFamily(m_engine))
    {
        // LIKE ... ESCAPE, as ODBC means it.
        AppendApart(out, "ESCAPE " + Trimmed(keyword + 1, close, depth));
        return;
    }
    // Hive has no ESCAPE clause: LIKE and its constant pattern become the RLIKE
    // of the same meaning, as the generator writes it.
    const Copied& pattern = before[0];
    const Copied& like = before[1];
    // A pattern that came from a clause, or was already made an RLIKE, is recorded with NONE and
    // refused here. So is a raw r'...' pattern, as the piece before it is the prefix and not LIKE.
    if (pattern.m_token == NONE || m_tokens[pattern.m_token].m_kind != Token::STRING || like.m_token == NONE ||
        !IsWord(like.m_token, "like"))
    {
        Refuse("its LIKE takes no escape character for a pattern that is not a constant");
    }
    const size_t character = Significant(keyword + 1, close);
    if (character == close || Significant(character + 1, close) != close)
    {
        Refuse(NO_ESCAPE_CHARACTER);
    }
    const std::string escape = EscapeValue(character, close);
    // The blanks between the pattern and the clause go with the clause.
    std::string after = out.substr(pattern.m_end);
    // A comment between the two is not blank, so it is kept and put back behind the RLIKE.
    if (after.find_first_not_of(" \t\r\n") == std::string::npos)
    {
        after.clear();
    }
    // The pattern is cut first so that `out` ends as RegexLike expects. For a LIKE 'x' {escape
    // '!'} the LIKE is at 2 and the pattern at 7, so "a LIKE " is left. The value is read again
    // from the source token, because `out` held it in the engine's quoting.
    out.erase(pattern.m_at);
    RegexLike(like, LiteralValue(pattern.m_token), escape, out);
    out += after;
}

} // namespace ZorbelODBC
