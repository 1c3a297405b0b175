/*
 * Scans short SQL statements into tokens and compares kinds, values and byte columns with
 * written-out expectations, so the scanner's rules and their priority are tested apart from the
 * grammar. Scan carries a case through: it builds a limit checker from the connection, collects
 * the tokens and prints them as one line, or prints the error raised. Connection properties have
 * to be set before Scan is called, as each call builds its own checker. The keyword table is also
 * asked directly.
 */
#include "sqlengine/parser/PSParseTreeBuilder.h"
#include "sqlengine/grammar/PSKeywordTable.h"
#include "sqlengine/limits/PSLimitChecker.h"
#include "sqlengine/parsetree/PSNonTerminalParseNode.h"
#include "support/exceptions/ErrorException.h"
#include "testlib/sqlengine/SqlEngineTestSupport.h"

#include "PSGrammar.tab.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace Kelvra::SQLEngine;
using Kelvra::Support::kelvra_wstring;
using Kelvra::Testing::Describe;
using Kelvra::Testing::SqlEngineConnection;

namespace {

// Names of the tokens the cases use; keywords print as T_ and their word.
std::string KindName(int kind)
{
    static const std::map<int, std::string> names = {
        {T_INVALID_CHAR, "INVALID"}, {T_APPROX_NUM_LIT, "APPROX"}, {T_CHAR_STR_LIT, "CHARSTR"},
        {T_CONCAT, "CONCAT"},        {T_DATATYPE, "DATATYPE"},    {T_DECNUM_LIT, "DECNUM"},
        {T_EQ, "EQ"},                {T_GE, "GE"},                {T_GT, "GT"},
        {T_IDENTIFIER, "ID"},        {T_LE, "LE"},                {T_LT, "LT"},
        {T_NE, "NE"},                {T_NOTLIKE, "NOTLIKE"},      {T_QIDENTIFIER, "QID"},
        {T_TSIDATATYPE, "TSI"},      {T_USINT_LIT, "USINT"},      {T_SELECT, "SELECT"},
        {T_NOT, "NOT"},              {T_LIKE, "LIKE"},            {T_COUNT, "COUNT"},
        {T_DATE, "DATE"},            {T_SVBEGIN, "SVBEGIN"},      {T_SVEND, "SVEND"},
        {T_CURRENT_DATE, "CURRENT_DATE"}, {T_FROM, "FROM"},       {T_USER, "USER"},
    };
    const auto found = names.find(kind);
    if (found != names.end())
    {
        return found->second;
    }
    // Punctuation tokens carry their character code as kind, so an opening parenthesis prints as
    // itself.
    if (kind > 0 && kind < 256)
    {
        return std::string(1, static_cast<char>(kind));
    }
    // An unnamed kind comes out as # and its number, for instance #300, so a failed comparison
    // still tells which token the scanner gave.
    return "#" + std::to_string(kind);
}

// The tokens of a statement as "KIND" or "KIND:value", each followed by "@" and its
// last byte column, separated by blanks; or the error that scanning raised.
std::string Scan(SqlEngineConnection& connection, const std::string& utf8, bool ignoreLimits = false)
{
    // Called on each scan, so that no test depends on another having run first, as when a filter
    // selects a single one.
    PSNonTerminalParseNode::InitializeMaps();
    PSLimitChecker checker(&connection.Get(), true, ignoreLimits);
    kelvra_wstring statement;
    statement.SetFromUTF8(utf8);
    try
    {
        PSParseTreeBuilder builder(checker, statement);
        std::vector<PSScannedToken> tokens;
        builder.ScanTokens(&tokens);
        std::string text;
        for (const PSScannedToken& token : tokens)
        {
            // The column is one past the token's final byte, counted from 1: a SELECT at the start
            // fills columns 1 to 6 and prints as @7, and a second one after a blank fills 8 to 13
            // and prints as @14.
            text += (text.empty() ? "" : " ") + KindName(token.m_kind);
            if (token.m_hasValue)
            {
                text += ":" + token.m_value;
            }
            text += "@" + std::to_string(token.m_lastColumn);
        }
        return text;
    }
    catch (const Kelvra::Support::ErrorException& e)
    {
        return "error " + Describe(e);
    }
}

// One statement and the exact line Scan should give for it. The statement is a std::string because
// some cases hold a NUL byte, where a plain C string would end.
struct TokenCase
{
    const char* m_name;
    std::string m_statement;
    const char* m_tokens;
};

// Many cases sit on either side of a rule. 9223372036854775807 is USINT and the next number
// DECNUM, while nineteen digits with leading zeros stay USINT, so the value decides and not the
// digit count. In COUNT(*)--x the closer takes bytes 7 to 10 as one token, ahead of the star, the
// parenthesis and the comment, which leaves x as a name ending at 12. A NUL inside a literal turns
// everything from the opening quote to the NUL into one INVALID.
const TokenCase TOKEN_CASES[] = {
    {"keywords without case", "select SELECT SeLeCt", "SELECT@7 SELECT@14 SELECT@21"},
    {"quoted keyword", "\"select\"", "QID:select@9"},
    {"SQL_ word that is no type", "sql_mode", "error 42000 4 InvalidSqlDataTypeSpecified(sql_mode)"},
    {"SQL_ word with a digit", "sql_mode1", "ID:sql_mode1@10"},
    {"quoted SQL_ word", "\"sql_mode\"", "QID:sql_mode@11"},
    {"data type in any case", "sql_integer", "DATATYPE:SQL_INTEGER@12"},
    {"SQL_ alone", "SQL_", "error 42000 4 InvalidSqlDataTypeSpecified(SQL_)"},
    {"interval unit as written", "SQL_TSI_day", "TSI:SQL_TSI_day@12"},
    {"unknown interval unit", "sql_tsi_eon", "error 42000 4 InvalidSqlDataTypeSpecified(sql_tsi_eon)"},
    {"largest signed 64-bit", "9223372036854775807", "USINT:9223372036854775807@20"},
    {"one more", "9223372036854775808", "DECNUM:9223372036854775808@20"},
    {"twenty digits", "10000000000000000000", "DECNUM:10000000000000000000@21"},
    {"nineteen digits with zeros", "0000000000000000001", "USINT:0000000000000000001@20"},
    {"decimals", "1. .5 1.5", "DECNUM:1.@3 DECNUM:.5@6 DECNUM:1.5@10"},
    {"approximate", "1e5 1.e5 .5E-3", "APPROX:1e5@4 APPROX:1.e5@9 APPROX:.5E-3@15"},
    {"exponent without digits", "1e", "USINT:1@2 ID:e@3"},
    {"digits then letters", "1a", "USINT:1@2 ID:a@3"},
    {"doubled apostrophe", "'it''s'", "CHARSTR:'it's'@8"},
    {"four apostrophes", "''''", "CHARSTR:'''@5"},
    {"empty literal", "''", "CHARSTR:''@3"},
    {"doubled double quote", "\"a\"\"b\"", "QID:a\"b@7"},
    {"doubled closing bracket", "[a]]b]", "QID:a]b@7"},
    {"doubled opening bracket", "[a[[b]", "QID:a[b@7"},
    {"doubled backquote", "`a``b`", "QID:a`b@7"},
    {"six double quotes", "\"\"\"\"\"\"\"\"", "QID:\"\"\"@9"},
    {"line comment", "a--b", "ID:a@2"},
    {"two minus signs apart", "a - -b", "ID:a@2 -@4 -@6 ID:b@7"},
    {"NOT LIKE over blanks", "NOT \t\n LIKE", "NOTLIKE@12"},
    {"NOT LIKE over a comment", "NOT/**/LIKE", "NOT@4 LIKE@12"},
    {"semicolon", "SELECT 1;", "SELECT@7 USINT:1@9 INVALID@10"},
    {"unclosed apostrophe", "'abc", "INVALID@2 ID:abc@5"},
    {"unclosed bracket and quote", "[a \"b", "[@2 ID:a@3 \"@5 ID:b@6"},
    {"comment counts as blank", "/* c */ ?", "?@10"},
    {"hash comment", "##x\n1", "USINT:1@6"},
    {"block comment left open", "1 /* x", "USINT:1@2"},
    {"CURRENT_DATE as written", "current_date", "CURRENT_DATE:current_date@13"},
    {"relaxed keyword as written", "Count DATE", "COUNT:Count@6 DATE:DATE@11"},
    {"keyword without value", "FROM", "FROM@5"},
    {"vendor escape markers", "--(* *)--", "SVBEGIN@5 SVEND@10"},
    {"closer wins over a comment", "COUNT(*)--x", "COUNT:COUNT@6 (@7 SVEND@11 ID:x@12"},
    {"operators", "< > <= >= = <> != || |", "LT@2 GT@4 LE@7 GE@10 EQ@12 NE@15 NE@18 CONCAT@21 INVALID@23"},
    {"punctuation", "*,?()+-/.:{}", "*@2 ,@3 ?@4 (@5 )@6 +@7 -@8 /@9 .@10 :@11 {@12 }@13"},
    {"lone delimiters", "\\ ] [", "\\@2 ]@4 [@6"},
    {"others", "$%&@^~!#", "INVALID@2 INVALID@3 INVALID@4 INVALID@5 INVALID@6 INVALID@7 INVALID@8 INVALID@9"},
    {"byte columns", "\xC3\xA9 x", "ID:\xC3\xA9@3 ID:x@5"},
    {"NUL between words", std::string("t\0x", 3), "ID:t@2 INVALID@3 ID:x@4"},
    {"NUL in a literal", std::string("'a\0b'", 5), "INVALID@4 ID:b@5 INVALID@6"},
    {"NUL in a quoted name", std::string("\"a\0\"", 4), "INVALID@4 \"@5"},
    {"NUL in a comment", std::string("1 /*\0*/", 7), "USINT:1@2 INVALID@6"},
};

TEST(PSScannerTest, TokensByRuleAndPriority)
{
    SqlEngineConnection connection;
    for (const TokenCase& c : TOKEN_CASES)
    {
        EXPECT_EQ(c.m_tokens, Scan(connection, c.m_statement)) << c.m_name;
    }
}

// Looks each word up in upper and lower case and expects the same token, then with a letter added
// and expects none. The table is asked by pointer and length, without a scanner.
TEST(PSScannerTest, EveryKeywordInAnyCase)
{
    const char* const keywords[] = {
        "ADD", "ALL", "ALTER", "AND", "ANY", "AS", "ASC", "AVG", "BETWEEN", "BY", "CALL", "CASCADE", "CASE", "CAST",
        "CATALOG", "CHECK", "COALESCE", "COLUMN", "COLUMNS", "CONSTRAINT", "CONVERT", "CORRESPONDING", "COUNT",
        "CREATE", "CROSS", "CURRENT_DATE", "CURRENT_TIME", "CURRENT_TIMESTAMP", "DATE", "DAY", "DEFAULT", "DELETE",
        "DESC", "DISTINCT", "DROP", "ELSE", "END", "ESCAPE", "EXCEPT", "EXISTS", "EXTRACT", "FN", "FOR", "FOREIGN",
        "FROM", "FULL", "GRANT", "GROUP", "HAVING", "HOUR", "IF", "IN", "INDEX", "INNER", "INSERT", "INTERSECT",
        "INTERVAL", "INTO", "IS", "JOIN", "KEY", "LEFT", "LIKE", "LIMIT", "MATCHED", "MAX", "MERGE", "MIN", "MINUTE",
        "MONTH", "NATIVE", "NOT", "NULL", "NULLIF", "ON", "OPTION", "OR", "ORDER", "OUTER", "PASSING", "PERCENT",
        "PRIMARY", "PRIVILEGES", "PROCEDURE", "PUBLIC", "REFERENCES", "RESTRICT", "RETURN", "RETURNING", "REVOKE",
        "RIGHT", "SCHEMA", "SECOND", "SELECT", "SET", "SOME", "STDDEV", "STDDEV_POP", "SUM", "SVBEGIN", "SVEND",
        "TABLE", "THEN", "TIME", "TIMESTAMP", "TIMESTAMPADD", "TIMESTAMPDIFF", "TO", "TOP", "UNION", "UNIQUE",
        "UPDATE", "USAGE", "USER", "USING", "VALUES", "VAR", "VAR_POP", "VIEW", "WHEN", "WHERE", "WITH", "YEAR"};
    ASSERT_EQ(123u, sizeof(keywords) / sizeof(keywords[0]));
    int relaxed = 0;
    for (const char* keyword : keywords)
    {
        std::string lower = keyword;
        for (char& c : lower)
        {
            // Plain ASCII arithmetic, so the result does not hang on the locale; the underscore in
            // CURRENT_DATE stays as it is.
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
        const int token = PSKeywordTable::Lookup(keyword, std::string(keyword).size());
        EXPECT_NE(0, token) << keyword;
        EXPECT_EQ(token, PSKeywordTable::Lookup(lower.c_str(), lower.size())) << keyword;
        // A table that compared only the leading letters would still accept selectx.
        EXPECT_EQ(0, PSKeywordTable::Lookup((lower + "x").c_str(), lower.size() + 1)) << keyword;
        relaxed += PSKeywordTable::IsRelaxed(token) ? 1 : 0;
    }
    // Marking one more keyword as relaxed, or one fewer, means changing this total as well.
    EXPECT_EQ(21, relaxed);
}

TEST(PSScannerTest, NamesAndLiteralsAreCheckedAgainstTheLimits)
{
    SqlEngineConnection connection;
    // OWNER is not among the keywords listed above and arrives as an identifier, while COUNT
    // arrives as a relaxed keyword, so the two words cover both ways to meet the reserved list.
    connection.SetText(Kelvra::DSI::DSI_CONN_KEYWORDS, "count,owner");
    connection.SetUInt32(Kelvra::DSI::DSI_CONN_MAX_CHAR_LITERAL_LEN, 10);
    // A reserved relaxed keyword is refused in its keyword role too; other keywords are not checked.
    EXPECT_EQ("error 42000 4 ReservedKeywordUsed(COUNT)", Scan(connection, "COUNT(*)"));
    EXPECT_EQ("error 42000 4 ReservedKeywordUsed(Owner)", Scan(connection, "SELECT Owner"));
    // Quoting a name exempts it from the reserved words.
    EXPECT_EQ("QID:owner@8", Scan(connection, "\"owner\""));
    // The limit of 10 counts the literal with its quotes: eight characters and two quotes just
    // fit.
    EXPECT_EQ("CHARSTR:'12345678'@11", Scan(connection, "'12345678'"));
    // The doubled apostrophe counts as written, so this literal measures 11 bytes although its
    // value has 10, and the error repeats the written form.
    EXPECT_EQ("error 42000 4 MaxCharLiteralLenExceeded('1''345678'|10)", Scan(connection, "'1''345678'"));
    // Ignored limits: no reserved words, no literal limit, but the identifier length stays.
    EXPECT_EQ("COUNT:COUNT@6 (@7 *@8 )@9", Scan(connection, "COUNT(*)", true));
    const std::string longName(256, 'n');
    EXPECT_EQ("error 42000 4 MaxIdentifierLenExceeded(" + longName + "|255)", Scan(connection, longName, true));
    // The brackets do not count: the 256 bytes inside are what is measured and reported.
    EXPECT_EQ("error 42000 4 MaxIdentifierLenExceeded(" + longName + "|255)",
              Scan(connection, "[" + longName + "]", true));
    // Dropping one letter leaves 255 bytes, which is just allowed.
    EXPECT_EQ("ID:" + longName.substr(1) + "@256", Scan(connection, longName.substr(1), true));
}

} // namespace
