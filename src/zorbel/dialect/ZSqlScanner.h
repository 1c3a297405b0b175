#ifndef ZORBEL_DIALECT_ZSQLSCANNER_H
#define ZORBEL_DIALECT_ZSQLSCANNER_H

#include <cstddef>
#include <string>
#include <vector>

namespace zorbel {

/// The lexical rules of the engines' SQL that the driver itself needs: where
/// string literals, quoted identifiers and comments begin and end, so that
/// parameter markers are found, the kind of a statement is told, and values and
/// names are quoted so that they stay one literal or one identifier.
///
/// Every operation reads the text once, from left to right, without recursion,
/// so its cost is linear in the text whatever the statement looks like. A
/// literal, identifier or comment left open runs to the end of the text.
class ZSqlScanner
{
public:
    /// The two quoting families of the engines.
    enum Family
    {
        /// Hive and Spark SQL: '...' and "..." are string literals in which a
        /// backslash escapes the next character; `...` is an identifier (`` inside).
        FAMILY_HIVE,
        /// Presto and the SQL command engine: '...' is a string literal ('' inside);
        /// "..." is an identifier ("" inside); `...` is read as an identifier too.
        FAMILY_PRESTO
    };

    /// The family of the engine interface's data source type (2: Presto and the
    /// SQL command engine; any other: the Hive family).
    static Family FamilyOf(int dataSourceType);

    /// The byte positions of the parameter markers: every question mark outside
    /// literals, quoted identifiers and comments ("--" to the line end, "/*" to "*/").
    static std::vector<size_t> FindMarkers(const std::string& sql, Family family);

    /// Where the statement proper begins: after leading blanks and comments and
    /// after one leading USE statement (the line the data engine prefixes), with
    /// the blanks and comments after it. The text's size when nothing follows.
    static size_t StatementStart(const std::string& sql, Family family);

    /// The statement's first word (letters, digits, '_') in ASCII lower case;
    /// empty when the statement does not begin with a word.
    static std::string FirstWord(const std::string& sql, Family family);

    /// What a statement does, as far as running it early or fetching its rows goes.
    enum StatementKind
    {
        /// Reads only: its columns can be learnt by submitting it before it runs.
        KIND_QUERY,
        /// Changes data or schema and returns no rows.
        KIND_CHANGE,
        /// Anything else: it may change data (EXPLAIN ANALYZE runs its
        /// statement) and may return rows.
        KIND_OTHER
    };

    /// The kind of the statement, read in one pass after its leading blanks,
    /// comments and USE line. A query begins with SELECT, SHOW, DESCRIBE, VALUES
    /// or TABLE; with WITH when the statement after the common table
    /// expressions is one of those; with EXPLAIN when no ANALYZE comes among its
    /// options. A change begins with INSERT, UPDATE, DELETE, DROP, CREATE,
    /// ANALYZE or ALTER, or is a WITH whose statement is an INSERT, UPDATE,
    /// DELETE or MERGE, or Hive's FROM-first INSERT (FROM src INSERT ...), also
    /// after a WITH. Words inside parentheses, literals, quoted names and
    /// comments are never read as the statement's.
    static StatementKind Classify(const std::string& sql, Family family);

    /// True for a query (Classify): a statement that may be submitted before
    /// its execution to learn its columns, since running it changes nothing.
    /// Every other statement runs only when the application executes it.
    static bool IsQuery(const std::string& sql, Family family);

    /// True for a change (Classify): a statement that changes data or schema
    /// and returns no rows.
    static bool IsDdlOrDml(const std::string& sql, Family family);

    /// True when the text ends inside a "--" comment, where appended text would
    /// be part of the comment.
    static bool EndsInLineComment(const std::string& sql, Family family);

    /// The value as one string literal of the family: Presto doubles each quote;
    /// the Hive family writes a backslash before each backslash and each quote.
    static std::string QuoteLiteral(const std::string& value, Family family);

    /// The name as one quoted identifier of the family (`name` or "name"), with
    /// each embedded quote character doubled.
    static std::string QuoteIdentifier(const std::string& name, Family family);

    /// The statement with each backquoted name written as the double-quoted
    /// name of the Presto family (`a``b` becomes "a`b", a '"' inside doubled;
    /// one left open stays open, for the engine to refuse), read by that family's
    /// rules: literals, double-quoted names and comments go byte for byte, so
    /// a backquote inside them stays. Presto and the SQL command engine read no
    /// backquotes; bare, the name would be read as words, comments and
    /// statements of its own.
    static std::string DoubleQuoteBackquotedNames(const std::string& sql);

    /// One piece of a statement as the engine reads it, [m_begin, m_end).
    struct Token
    {
        enum Kind
        {
            BLANK,
            COMMENT,
            /// A string literal (for the Hive family also "...").
            STRING,
            /// A quoted identifier.
            NAME,
            /// Letters, digits, '_' and bytes from 0x80: a keyword, name or number.
            WORD,
            /// Any other single byte.
            SYMBOL,
            /// An ODBC escape's opening brace, or its long form
            /// --(*vendor(Microsoft),product(ODBC) (any case, blanks between).
            ESCAPE_OPEN,
            /// A closing brace, or *)-- while a long form is open.
            ESCAPE_CLOSE
        };
        Kind m_kind;
        size_t m_begin;
        size_t m_end;
    };

    /// The end of the literal, quoted identifier or comment that begins at `at`
    /// (the text's size when it is left open); `at` when none begins there.
    static size_t QuotedEnd(const std::string& sql, size_t at, Family family);

    /// The statement cut into tokens, by the family's rules; together they cover
    /// the whole text.
    static std::vector<Token> Tokenize(const std::string& sql, Family family);

    /// True when text that ends with `last`, followed at once by text that
    /// begins with `first`, would read as one token where two were meant: two
    /// bytes of words or numbers, the same quote twice (a doubled quote stays
    /// inside a literal or name), or the opening of a comment ("--", "/*").
    static bool Joins(char last, char first);

    /// True when `next`, the first token after a LIKE's first pattern token
    /// (blanks and comments aside), goes on with the pattern or gives it an
    /// escape: an operator ("||", "+", "[", ...), an ESCAPE, or an ODBC escape.
    static bool ExtendsLikePattern(const std::string& sql, const Token& next);

    /// For each parameter marker (in the order of FindMarkers), the position of
    /// the LIKE whose whole pattern it is ("x LIKE ?", "x NOT LIKE ?"), or npos:
    /// a marker that only begins the pattern (LIKE ? || '%') or one that has an
    /// ESCAPE after it has none.
    static std::vector<size_t> LikePatternMarkers(const std::string& sql, Family family);

    /// The regular expression that matches exactly what a LIKE pattern matches
    /// with ODBC's meaning: '%' and '_' are the wildcards, every other character
    /// stands for itself, a backslash too; `escape` (empty: none; else one
    /// UTF-8 character) makes the character after it stand for itself. Anchored
    /// at both ends, '.' matching line ends too, ASCII punctuation behind a
    /// backslash: Java's and the engines' RLIKE read it so. False when the
    /// pattern ends with its escape character.
    static bool LikePatternAsRegex(const std::string& pattern, const std::string& escape, std::string& regex);

private:
    /// When a literal, quoted identifier or comment begins at `at`, the position
    /// just after its end (the text's size when it is left open); otherwise `at`.
    static size_t SkipQuoted(const std::string& sql, size_t at, Family family, bool* lineComment = nullptr);
    /// The first position at or after `at` that is neither a blank nor in a comment.
    static size_t SkipBlanksAndComments(const std::string& sql, size_t at, Family family);
    /// The first position at or after `at` outside literals, quoted identifiers
    /// and comments (the text's size when none is).
    static size_t NextUnquoted(const std::string& sql, size_t at, Family family);
    /// The position just after the parenthesised group that opens at `at`
    /// (the text's size when it is left open).
    static size_t GroupEnd(const std::string& sql, size_t at, Family family);
    /// Where the first of `words` (lower case, null-terminated list) stands as
    /// a whole word at or after `at`, outside the parentheses that open there,
    /// literals, quoted names and comments, with that word in `word`; npos and
    /// an empty `word` when none does.
    static size_t FirstTopLevelWordOf(const std::string& sql, size_t at, Family family, const char* const* words,
                                      std::string& word);
    /// The kind of an EXPLAIN whose options begin at `at`.
    static StatementKind ExplainKind(const std::string& sql, size_t at, Family family);
};

} // namespace zorbel

#endif
