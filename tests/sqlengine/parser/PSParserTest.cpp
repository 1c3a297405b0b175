/*
 * Parses whole statements and compares the one-line dump of the tree, or the error, with the
 * expected text. Table-driven tests go through ParseToLine; those on dumps, mangled input and
 * failing memory call PSParser::Parse themselves because they need the tree or the exception. A
 * return escape holds a second statement, which has its own parameter numbers and error text. The
 * thread test is disabled in an ordinary run and started in a child process by the last test, so
 * that the first parse happens among its racing threads.
 */
#include "sqlengine/parser/PSParseTreeDump.h"
#include "sqlengine/parser/PSParser.h"
#include "sqlengine/common/SEInvalidOperationException.h"
#include "sqlengine/parsetree/PSNodeAllocator.h"
#include "support/exceptions/ErrorException.h"
#include "testlib/ChildProcess.h"
#include "testlib/sqlengine/FailingAllocation.h"
#include "testlib/sqlengine/SqlCorpus.h"
#include "testlib/sqlengine/SqlParseHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <new>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace Kelvra::SQLEngine;
using Kelvra::Support::kelvra_wstring;
using Kelvra::Testing::ParseToLine;
using Kelvra::Testing::SQL_CORPUS;
using Kelvra::Testing::SQL_CORPUS_SIZE;
using Kelvra::Testing::SqlEngineConnection;
using namespace std::string_literals;

namespace {

// The corpus supplies both statement and expected line. An entry added there also feeds the
// mangling and thread tests below.
TEST(PSParserTest, EveryStatementKindGivesItsTree)
{
    for (size_t i = 0; i < SQL_CORPUS_SIZE; ++i)
    {
        EXPECT_EQ(SQL_CORPUS[i].m_line, ParseToLine(SQL_CORPUS[i].m_statement)) << SQL_CORPUS[i].m_statement;
    }
}

// How the grammar settles its ambiguities.
TEST(PSParserTest, AmbiguitiesAreSettledAsStated)
{
    struct Case
    {
        const char* m_rule;
        const char* m_statement;
        const char* m_line;
    };
    // In the dumps a dash is a null child. In the first case the ON with x = 1 closes the join of
    // b and c, and the ON with y = 2 is left for the join with a. In the INTERSECT case the second
    // and third SELECT form one node, which becomes the right side of the UNION.
    const Case cases[] = {
        {"an ON belongs to the nearest JOIN without one", "SELECT * FROM a JOIN b JOIN c ON x = 1 ON y = 2",
         "SELECT_STATEMENT(-, -, SELECT_LIST(COL(!STAR)), TABLE_REFERENCE_LIST(INNER_JOIN(TAB(a), INNER_JOIN(TAB(b), "
         "TAB(c), EQUALS_OP(ROW(COL(x)), ROW(1))), EQUALS_OP(ROW(COL(y)), ROW(2)))), -, -, -)"},
        {"joins associate to the left", "SELECT * FROM a CROSS JOIN b CROSS JOIN c JOIN d ON 1 = 1",
         "SELECT_STATEMENT(-, -, SELECT_LIST(COL(!STAR)), TABLE_REFERENCE_LIST(INNER_JOIN(CROSS_JOIN(CROSS_JOIN("
         "TAB(a), TAB(b)), TAB(c)), TAB(d), EQUALS_OP(ROW(1), ROW(1)))), -, -, -)"},
        {"UNION and EXCEPT to the left", "SELECT 1 UNION SELECT 2 EXCEPT SELECT 3",
         "EXCEPT(UNION(SELECT_STATEMENT(-, -, SELECT_LIST(DC(1, -)), -, -, -, -), SELECT_STATEMENT(-, -, "
         "SELECT_LIST(DC(2, -)), -, -, -, -)), SELECT_STATEMENT(-, -, SELECT_LIST(DC(3, -)), -, -, -, -))"},
        {"INTERSECT binds tighter", "SELECT 1 UNION SELECT 2 INTERSECT SELECT 3",
         "UNION(SELECT_STATEMENT(-, -, SELECT_LIST(DC(1, -)), -, -, -, -), INTERSECT(SELECT_STATEMENT(-, -, "
         "SELECT_LIST(DC(2, -)), -, -, -, -), SELECT_STATEMENT(-, -, SELECT_LIST(DC(3, -)), -, -, -, -)))"},
        {"a LIMIT belongs to the SELECT before it", "SELECT 1 UNION SELECT 2 LIMIT 5",
         "UNION(SELECT_STATEMENT(-, -, SELECT_LIST(DC(1, -)), -, -, -, -), SELECT_STATEMENT(-, SELECT_LIMIT(5, -), "
         "SELECT_LIST(DC(2, -)), -, -, -, -))"},
        {"a {LIMIT} too", "SELECT 1 {LIMIT 5} UNION ALL SELECT 2",
         "UNION_ALL(SELECT_STATEMENT(-, SELECT_LIMIT(5, -), SELECT_LIST(DC(1, -)), -, -, -, -), SELECT_STATEMENT(-, "
         "-, SELECT_LIST(DC(2, -)), -, -, -, -))"},
        {"ORDER BY after a set operation is the statement's", "SELECT 1 UNION SELECT 2 ORDER BY 1",
         "TOP_LEVEL_SELECT_STATEMENT(UNION(SELECT_STATEMENT(-, -, SELECT_LIST(DC(1, -)), -, -, -, -), "
         "SELECT_STATEMENT(-, -, SELECT_LIST(DC(2, -)), -, -, -, -)), ORDER_BY(SORT_SPECIFICATION_LIST("
         "SORT_SPECIFICATION(1, -))))"},
        {"a parenthesised value is no row", "SELECT 1 FROM t WHERE (a) + 1 = 2",
         "SELECT_STATEMENT(-, -, SELECT_LIST(DC(1, -)), TABLE_REFERENCE_LIST(TAB(t)), WHERE_CLAUSE(EQUALS_OP(ROW(BINARY_PLUS_SIGN(COL(a), 1)), "
         "ROW(2))), -, -)"},
        {"a parenthesised condition is a condition", "SELECT 1 FROM t WHERE ((a = 1)) AND (b < 2 OR c > 3)",
         "SELECT_STATEMENT(-, -, SELECT_LIST(DC(1, -)), TABLE_REFERENCE_LIST(TAB(t)), WHERE_CLAUSE(AND(EQUALS_OP(ROW(COL(a)), ROW(1)), "
         "OR(LESS_THAN_OP(ROW(COL(b)), ROW(2)), GREATER_THAN_OP(ROW(COL(c)), ROW(3))))), -, -)"},
        {"a relaxed keyword before ( takes its keyword's rule", "SELECT count(a), count FROM t",
         "SELECT_STATEMENT(-, -, SELECT_LIST(DC(COUNT(-, COL(a)), -), DC(COL(count), -)), "
         "TABLE_REFERENCE_LIST(TAB(t)), -, -, -)"},
        {"NATIVE before a literal opens the native escape", "SELECT {native 'q' RETURNING int}",
         "SELECT_STATEMENT(-, -, SELECT_LIST(DC(NATIVE_VALUE(q, -, RETURNING_CLAUSE(DATA_TYPE(int, -))), -)), -, -, "
         "-, -)"},
        {"p() has an empty list", "{call p()}",
         "PROCEDURE_CALL(-, PROCEDURE(PROCEDURE_NAME(SCHEMA_NAME(-, -), p), PARAMETER_LIST()))"},
        {"( after an interval field opens its precision", "SELECT INTERVAL '1' DAY (2)",
         "SELECT_STATEMENT(-, -, SELECT_LIST(DC(iv:DAY'1'(2,9), -)), -, -, -, -)"},
        {"a brace after a LIKE pattern opens its escape, or a {LIMIT}",
         "SELECT 1 FROM t WHERE a LIKE 'x!%' { escape '!'} AND b NOT LIKE 'y' {LIMIT 5}",
         "SELECT_STATEMENT(-, SELECT_LIMIT(5, -), SELECT_LIST(DC(1, -)), TABLE_REFERENCE_LIST(TAB(t)), WHERE_CLAUSE("
         "AND(LIKE(COL(a), !IS, 'x!%', '!'), LIKE(COL(b), !NOT, 'y', -))), -, -)"},
        {"the escape's vendor form and the plain ESCAPE give the same tree",
         "SELECT 1 FROM t WHERE a LIKE 'x!%' --(*vendor(MicroSoft),product(ODBC) escape '!' *)-- OR a LIKE 'x!%' "
         "ESCAPE '!'",
         "SELECT_STATEMENT(-, -, SELECT_LIST(DC(1, -)), TABLE_REFERENCE_LIST(TAB(t)), WHERE_CLAUSE(OR(LIKE(COL(a), "
         "!IS, 'x!%', '!'), LIKE(COL(a), !IS, 'x!%', '!'))), -, -)"},
        {"POSITION takes IN between its arguments", "SELECT {fn POSITION('b' IN a)}",
         "SELECT_STATEMENT(-, -, SELECT_LIST(DC(SCALAR_OR_AGGR_FN(FUNC(fn:POSITION, PARAMETER_LIST('b', COL(a)))), "
         "-)), -, -, -, -)"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.m_line, ParseToLine(c.m_statement)) << c.m_rule;
    }
}

// Both members are std::string so that a NUL inside a statement survives. Such a literal needs the
// s suffix, which takes the length from the literal instead of stopping at the first NUL.
struct ErrorCase
{
    std::string m_statement;
    std::string m_error;
};

// A syntax error repeats the statement with a marker at the place reported, which may lie behind a
// token, as after PERCENT, or before one, as with LIMIT 1.5. A statement inside a return escape is
// quoted by itself: for 'x' the message shows x and nothing of the outer text.
TEST(PSParserTest, RefusedStatementsEndInTheirErrors)
{
    // LIMIT takes an unsigned integer token. 1.5 and 12345678901234567890, which is beyond the
    // signed 64-bit range, leave the scanner as decimals, so both are syntax errors and not
    // conversion errors. The interval precision 99999999999 is still an integer to the scanner and
    // fails later, when it is converted.
    const ErrorCase cases[] = {
    {"SELECT TOP 1 a FROM t LIMIT 2",
     "42000 4 TopAndLimit"},
    {"SELECT TOP 5 PERCENT a FROM t",
     "42000 4 ParsingFailure(syntax error|SELECT TOP 5 PERCENT<<< ??? >>> a FROM t)"},
    {"SELECT a FROM t UNION SELECT b FROM u ORDER BY 1 LIMIT 3",
     "42000 4 ParsingFailure(syntax error|SELECT a FROM t UNION SELECT b FROM u ORDER BY 1 <<< ??? >>>LIMIT 3)"},
    {"VALUES (1) LIMIT 1",
     "42000 4 ParsingFailure(syntax error|VALUES (1) <<< ??? >>>LIMIT 1)"},
    {"((SELECT a FROM t))",
     "42000 4 ParsingFailure(syntax error|((SELECT a FROM t))<<< ??? >>>)"},
    {"(SELECT a FROM t) INTERSECT SELECT b FROM u",
     "42000 4 ParsingFailure(syntax error|(SELECT a FROM t) INTERSECT<<< ??? >>> SELECT b FROM u)"},
    {"SELECT * FROM {oops t LEFT JOIN u ON 1 = 1}",
     "HY000 4 UknownParsingFailure"},
    {"SELECT * FROM",
     "42000 4 ParsingFailure(syntax error|SELECT * FROM<<< ??? >>>)"},
    {" ",
     "42000 4 ParsingFailure(syntax error| <<< ??? >>>)"},
    {"DROP VIEW v",
     "42000 4 ParsingFailure(syntax error|DROP VIEW v<<< ??? >>>)"},
    {"REVOKE SELECT ON t FROM u",
     "42000 4 ParsingFailure(syntax error|REVOKE SELECT ON t FROM u<<< ??? >>>)"},
    {"--(*vendor(Acme),product(ODBC) call p(1)*)--",
     "HY000 4 UknownParsingFailure"},
    {"{return a, b from 'SELECT ? FROM t'}",
     "HY000 4 InvalidParseTree(PSLimitChecker.cpp|N)"},
    {"{return a from 'x'}",
     "42000 4 ParsingFailure(syntax error|x<<< ??? >>>)"},
    {"{return a from 'DELETE FROM t'}",
     "HYC00 4 RECDeleteNotSupported"},
    {"{return a from '{return b from ''SELECT 1''}'}",
     "HY000 4 ParsingFailure"},
    {"SELECT {x '2020-01-01'} FROM t",
     "42000 4 ParsingFailure(syntax error|SELECT {x <<< ??? >>>'2020-01-01'} FROM t)"},
    {"SELECT * FROM t WHERE --(*vendor(MicroSoft),product(ODBC) predx a, b *)--",
     "HY000 4 UknownParsingFailure"},
    {"SELECT CAST(a AS INTERVAL DAY) FROM t",
     "42000 4 ParsingFailure(syntax error|SELECT CAST(a AS INTERVAL<<< ??? >>> DAY) FROM t)"},
    {"SELECT CONVERT(a, varchar) FROM t",
     "42000 4 ParsingFailure(syntax error|SELECT CONVERT(a, varchar<<< ??? >>>) FROM t)"},
    {"SELECT COUNT(ALL *) FROM t",
     "42000 4 ParsingFailure(syntax error|SELECT COUNT(ALL *<<< ??? >>>) FROM t)"},
    {"SELECT a FROM t WHERE a = SOME (SELECT b FROM u)",
     "42000 4 ParsingFailure(syntax error|SELECT a FROM t WHERE a = SOME<<< ??? >>> (SELECT b FROM u))"},
    {"SELECT INTERVAL '1' DAY(0) FROM t",
     "HY000 4 LeadingPrecisionRangeError"},
    {"SELECT INTERVAL '5' DAY(10) FROM t",
     "HY000 4 LeadingPrecisionRangeError"},
    {"SELECT INTERVAL '5' SECOND(2, 10) FROM t",
     "HY000 4 FractionalPrecisionRangeError"},
    {"SELECT INTERVAL '5' DAY(99999999999) FROM t",
     "HY000 3 StrToNumConvFailedOverflow(99999999999)"},
    {"{native 'select 1' COLUMNS (c int NOT NULL)}",
     "42000 4 ParsingFailure(syntax error|{native 'select<<< ??? >>> 1' COLUMNS (c int NOT NULL)})"},
    {"SELECT {native 'x' PASSING (1 : varchar(10)) RETURNING int} FROM t",
     "42000 4 ParsingFailure(syntax error|SELECT {native 'x' PASSING (1<<< ??? >>> : varchar(10)) RETURNING int} FROM t)"},
    {"",
     "42000 4 ParsingFailure(syntax error|<<< ??? >>>)"},
    {"{return a from 'INSERT INTO t VALUES (?, ?)'}",
     "HYC00 4 RECSingleValueInsertNotSupported"},
        // An embedded NUL is a syntax error at that byte, never the end of the statement.
        {"SELECT * FROM t\0 WHERE owner = 'me'"s,
         "42000 4 ParsingFailure(syntax error|SELECT * FROM t\0<<< ??? >>> WHERE owner = 'me')"s},
        // The marker stays inside the statement and on a character boundary.
        {"SELECT a FROM t LIMIT '\xC3\xA9\xC3\xA9'",
         "42000 4 ParsingFailure(syntax error|SELECT a FROM t LIMIT '<<< ??? >>>\xC3\xA9\xC3\xA9')"},
        {"{native''COLUMNS(c t NULL)}",
         "42000 4 ParsingFailure(syntax error|<<< ??? >>>{native''COLUMNS(c t NULL)})"},
        {"SELECT a FROM t LIMIT 1.5", "42000 4 ParsingFailure(syntax error|SELECT a FROM t LIMIT <<< ??? >>>1.5)"},
        {"SELECT a FROM t LIMIT 12345678901234567890",
         "42000 4 ParsingFailure(syntax error|SELECT a FROM t LIMIT <<< ??? >>>12345678901234567890)"},
        {"SELECT sql_mode FROM t", "42000 4 InvalidSqlDataTypeSpecified(sql_mode)"},
        {"SELECT a; DROP TABLE t", "42000 4 ParsingFailure(syntax error|SELECT a;<<< ??? >>> DROP TABLE t)"},
    };
    for (const ErrorCase& c : cases)
    {
        EXPECT_EQ("error " + c.m_error, ParseToLine(c.m_statement)) << c.m_statement;
    }
}

// Each refused statement breaks one of the five settings and keeps the others, so the error does
// not depend on which check runs first. The last statement breaks all five, with three columns,
// two tables, the name tabl, 61 characters and COUNT, and parses because limits are ignored.
TEST(PSParserTest, LimitsAndReservedWordsApplyWhileParsing)
{
    SqlEngineConnection connection;
    connection.SetUInt16(Kelvra::DSI::DSI_CONN_MAX_COLUMNS_IN_SELECT, 2);
    connection.SetUInt16(Kelvra::DSI::DSI_CONN_MAX_TABLES_IN_SELECT, 1);
    connection.SetUInt16(Kelvra::DSI::DSI_CONN_MAX_TABLE_NAME_LEN, 3);
    // The statement meant for this limit has 42 characters, two too many; the other refused ones
    // have at most 22.
    connection.SetUInt32(Kelvra::DSI::DSI_CONN_MAX_STATEMENT_LEN, 40);
    connection.SetText(Kelvra::DSI::DSI_CONN_KEYWORDS, "COUNT");
    EXPECT_EQ("error 42000 4 MaxColumnsInSelectExceeded(2)", ParseToLine(connection, "SELECT a, b, c FROM t"));
    EXPECT_EQ("error 42000 4 MaxTablesInSelectExceeded(1)", ParseToLine(connection, "SELECT a FROM t, u"));
    EXPECT_EQ("error 42000 4 MaxTableNameLenExceeded(tabl|3)", ParseToLine(connection, "SELECT a FROM tabl"));
    EXPECT_EQ("error 42000 4 MaxStatementLenExceeded(40)",
              ParseToLine(connection, "SELECT a FROM t WHERE b = 'a long literal'"));
    EXPECT_EQ("error 42000 4 ReservedKeywordUsed(COUNT)", ParseToLine(connection, "SELECT COUNT(*) FROM t"));
    // With limits ignored only the identifier length counts.
    EXPECT_NE(std::string::npos,
              ParseToLine(connection, "SELECT COUNT(*), b, c FROM tabl, u WHERE b = 'a long literal'", true)
                  .find("SELECT_STATEMENT("));
}

TEST(PSParserTest, ParametersAreNumberedPerStatement)
{
    SqlEngineConnection connection;
    // Bit 0x1 admits an insert of one row; with the default mask the same statement ends in
    // RECSingleValueInsertNotSupported.
    connection.SetUInt32(Kelvra::DSI::DSI_CONN_RETURN_VALUE_ESCAPES, 0x1);
    EXPECT_EQ("RETURN_ESCAPE(COLUMN_NAME_LIST(a), INSERT_STATEMENT(TABLE_NAME(SCHEMA_NAME(-, -), t), INSERT_LIST(-, "
              "TABLE_VALUE_LIST(ROW(?1, ?2)))))",
              ParseToLine(connection, "{return a from 'INSERT INTO t VALUES (?, ?)'}"));
    // The place is reported within the inner statement, which ends after the comma; the escape
    // around it does not appear.
    EXPECT_EQ("error 42000 4 ParsingFailure(syntax error|INSERT INTO t VALUES (?,<<< ??? >>>)",
              ParseToLine(connection, "{return a from 'INSERT INTO t VALUES (?,'}"));
}

TEST(PSParserTest, DeepNestingParsesUpToTheStackLimit)
{
    // The parentheses leave no node behind, so 5000 levels give the same tree as SELECT 1.
    auto nested = [](int depth) { return "SELECT " + std::string(depth, '(') + "1" + std::string(depth, ')'); };
    EXPECT_EQ("SELECT_STATEMENT(-, -, SELECT_LIST(DC(1, -)), -, -, -, -)", ParseToLine(nested(5000)));
    // 10001 open parentheses outgrow the parser's stack, and this comes back as an ordinary
    // parsing error.
    const std::string exhausted = ParseToLine(nested(10001));
    // 46 is the length of the expected prefix up to and including the bar. What follows repeats a
    // statement of 20010 characters, so the failure output is cut to 80.
    EXPECT_EQ("error 42000 4 ParsingFailure(memory exhausted|", exhausted.substr(0, 46)) << exhausted.substr(0, 80);
}

TEST(PSParserTest, TreeDumps)
{
    SqlEngineConnection connection;
    std::unique_ptr<PSRootParseNode> root =
        PSParser::Parse(&connection.Get(), kelvra_wstring("SELECT ? FROM t"), false);
    const std::string lines = Kelvra::Testing::Utf8(PSParseTreeDump::GetStringRepresentation(root->GetRootNode()));
    // The match has to sit at position 0 and each level adds one tab, so this fixes the order and
    // depth of the first nodes and leaves the rest of the dump open.
    EXPECT_EQ(0u, lines.find("PS_NT_SELECT_STATEMENT\n\tPS_DT_NULL\n\tPS_DT_NULL\n\tPS_NT_SELECT_LIST\n"
                             "\t\tPS_NT_DERIVED_COLUMN\n\t\t\tPS_DT_PARAMETER: 1\n")) << lines;
    EXPECT_THROW(PSParseTreeDump::GetStringRepresentation(nullptr), SEInvalidOperationException);
    EXPECT_THROW(PSParseTreeDump::GetOneLine(nullptr), SEInvalidOperationException);
}

// The errors a malformed statement may end in.
bool IsAnErrorOfTheParser(const Kelvra::Support::ErrorException& e)
{
    // Only the message key is compared, so the parameters do not matter. When the parser gains an
    // error with a new key, the key has to be added here, or the mangled statements fail on it.
    static const std::set<std::string> keys = {
        "ParsingFailure",           "UknownParsingFailure",          "TopAndLimit",
        "InvalidSqlDataTypeSpecified", "LeadingPrecisionRangeError", "FractionalPrecisionRangeError",
        "MaxIdentifierLenExceeded", "RECDeleteNotSupported",         "RECUpdateNotSupported",
        "RECSingleValueInsertNotSupported", "RECMultipleValueInsertNotSupported", "RECInsertSelectNotSupported",
        "InvalidParseTree",         "StrToNumConvFailedOverflow"};
    return keys.count(Kelvra::Testing::Utf8(e.GetMessageKeyOrText())) == 1;
}

// Statements cut, spliced and salted from the corpus: every one parses or ends in
// one of the parser's errors (and leaks nothing, under ASan).
TEST(PSParserTest, MangledStatementsEndInTheParsersErrors)
{
    // Statements are cut behind each blank, comma and parenthesis, and the separator stays with
    // its piece, so joining the pieces gives the statement back byte for byte: SELECT a FROM t
    // becomes four pieces, three of them with a trailing blank.
    std::vector<std::vector<std::string>> corpus;
    for (size_t i = 0; i < SQL_CORPUS_SIZE; ++i)
    {
        std::vector<std::string> tokens;
        std::string token;
        for (const char c : std::string(SQL_CORPUS[i].m_statement))
        {
            token += c;
            if (c == ' ' || c == ',' || c == '(' || c == ')')
            {
                tokens.push_back(token);
                token.clear();
            }
        }
        // The rest after the last separator, possibly empty, so each corpus entry has at least one
        // piece.
        tokens.push_back(token);
        corpus.push_back(tokens);
    }
    const char* const salt[] = {"'", "\"", "[", "`", "{", "}", "(", ")", "--", "--(*", "*)--", "/*", "\\", ";",
                                "?", ",", "LIMIT 1 ", "UNION ", "SELECT ", "{fn ", "{oj ", "INTERVAL '1' ",
                                std::string(1, '\0').c_str(), "\xC3", "\xA9", " ", "9999999999999999999"};
    // The fixed seed gives the same sequence of numbers on every run.
    std::mt19937 random(20240611);
    SqlEngineConnection connection;
    // 0x155 is 0x100, 0x40, 0x10, 0x4 and 0x1 together, the bits that delete, update and the
    // insert forms need, so return escapes over these statements get past the mask check.
    connection.SetUInt32(Kelvra::DSI::DSI_CONN_RETURN_VALUE_ESCAPES, 0x155);
    int parsed = 0;
    for (int round = 0; round < 3000; ++round)
    {
        const std::vector<std::string>& first = corpus[random() % corpus.size()];
        const std::vector<std::string>& second = corpus[random() % corpus.size()];
        std::string statement;
        // The added 1 allows a cut at the very end, so the front part may be anything from nothing
        // to the whole statement. The start of the tail is drawn in the same way.
        const size_t cut = random() % (first.size() + 1);
        for (size_t i = 0; i < cut; ++i)
        {
            statement += first[i];
        }
        // Cases 0 and 1 put salt at the joint; the third choice joins the two parts as they are.
        switch (random() % 3)
        {
        case 0:
            statement += std::string(salt[random() % (sizeof(salt) / sizeof(salt[0]))], 1 + random() % 2);
            break;
        case 1:
            statement += salt[random() % (sizeof(salt) / sizeof(salt[0]))];
            break;
        default:
            break;
        }
        for (size_t i = random() % (second.size() + 1); i < second.size(); ++i)
        {
            statement += second[i];
        }
        // Converted before the try, so an error from the conversion would fail the test and not be
        // taken for one of the parser's.
        kelvra_wstring wide;
        wide.SetFromUTF8(statement);
        try
        {
            std::unique_ptr<PSRootParseNode> root = PSParser::Parse(&connection.Get(), wide, false);
            ASSERT_NE(nullptr, root->GetRootNode()) << statement;
            // The text is not compared: the dump is made to walk the tree, so a broken node would
            // show although the parse succeeded.
            PSParseTreeDump::GetOneLine(root->GetRootNode());
            ++parsed;
        }
        catch (const Kelvra::Support::ErrorException& e)
        {
            EXPECT_TRUE(IsAnErrorOfTheParser(e)) << Kelvra::Testing::Describe(e) << " for " << statement;
        }
    }
    // Checks the mixture itself: if nearly all of the 3000 statements were refused, the test would
    // hardly exercise a finished tree.
    EXPECT_GT(parsed, 100);
}

// Each allocation of a parse fails once in turn: the parse ends in its error for
// a node, a token buffer or the lexer's text that could not be made (or in the
// allocation failure itself outside the parser), and nothing is left behind.
TEST(PSParserTest, AParseThatRunsOutOfMemoryLeavesNothingBehind)
{
    SqlEngineConnection connection;
    const kelvra_wstring statement(
        "SELECT a, COUNT(*) FROM t JOIN u ON t.x = u.x WHERE b IN (1, 2) GROUP BY a ORDER BY 2 LIMIT 3");
    int failures = 0;
    bool parsed = false;
    // The number of allocations that may succeed before one fails goes up by one each round. The
    // first parse that gets through ends the loop, as each allocation it needs has then had its
    // turn; 100000 only stops a parse that never succeeds.
    for (int allowed = 0; allowed < 100000 && !parsed; ++allowed)
    {
        try
        {
            // Done before failures are armed, so that nodes kept from an earlier round do not
            // spare this one its allocations.
            PSNodeAllocator::ReleaseThreadCache();
            Kelvra::Testing::AllocationFailureScope failAfter(allowed);
            std::unique_ptr<PSRootParseNode> root = PSParser::Parse(&connection.Get(), statement, false);
            // Switches the failing off as soon as the parse is done, before the result is looked
            // at and the tree is destroyed.
            Kelvra::Testing::FailAllocationAfter(-1);
            parsed = root != nullptr;
            // Skips the failure count below; with parsed set, the loop condition then ends the
            // loop.
            continue;
        }
        catch (const Kelvra::Support::ErrorException& e)
        {
            // The scope object was destroyed while the stack unwound, before this handler was
            // entered, so building the key string no longer runs under its failure count.
            const std::string key = Kelvra::Testing::Utf8(e.GetMessageKeyOrText());
            EXPECT_TRUE(key == "UknownParsingFailure" || key == "LexerScannerInitFail" || key == "MemAllocErr")
                << key;
        }
        catch (const std::bad_alloc&)
        {
        }
        // Reached after both endings, the parser's own error and a bare bad_alloc.
        ++failures;
    }
    EXPECT_TRUE(parsed);
    // If the replaced operator new were not in effect, the first round would succeed and this
    // would stay 0.
    EXPECT_GT(failures, 50);
}

// Eight threads parse the corpus at once; the first parse of the process is among
// theirs (a fresh child process), so the node-type maps are filled while they race.
TEST(PSParserThreads, DISABLED_EightThreadsParseAtOnce)
{
    std::atomic<int> ready(0);
    std::atomic<int> mismatches(0);
    // One connection per thread, made before the threads (a driver's set-up is
    // the framework's, once per process); the parses are theirs alone.
    std::vector<std::unique_ptr<SqlEngineConnection>> connections;
    for (int t = 0; t < 8; ++t)
    {
        connections.emplace_back(new SqlEngineConnection());
    }
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
    {
        // The thread number is captured by value because the loop goes on changing it. The rest is
        // captured by reference and lives until after the joins.
        threads.emplace_back([&ready, &mismatches, &connections, t] {
            SqlEngineConnection& connection = *connections[static_cast<size_t>(t)];
            ++ready;
            // Holds the threads until all eight have arrived, so their first parses overlap
            // instead of one thread finishing the set-up before the others begin.
            while (ready.load() < 8)
            {
            }
            for (size_t round = 0; round < 3; ++round)
            {
                for (size_t i = 0; i < SQL_CORPUS_SIZE; ++i)
                {
                    // Each thread runs 13 entries ahead of the one before it, thread 2 adding 26
                    // to the index, so that they work on different statements at a time. The
                    // remainder wraps round, so each still covers the whole corpus in a round.
                    const size_t index = (i + static_cast<size_t>(t) * 13) % SQL_CORPUS_SIZE;
                    if (ParseToLine(connection, SQL_CORPUS[index].m_statement) != SQL_CORPUS[index].m_line)
                    {
                        // Counted in an atomic and judged once, after the joins, by the thread
                        // that runs the test.
                        ++mismatches;
                    }
                }
            }
        });
    }
    for (std::thread& thread : threads)
    {
        // Has to come before the counter is read and before the vector is destroyed, since
        // destroying a thread that is still joinable terminates the process.
        thread.join();
    }
    EXPECT_EQ(0, mismatches.load());
}

// A new process is needed because earlier tests in this one may already have parsed and filled the
// maps, which would leave nothing to race for. The name passed on must follow any renaming of the
// suite or test above.
TEST(PSParserTest, EightThreadsParseAtOnceInAFreshProcess)
{
    const KelvraTest::ChildResult result =
        KelvraTest::RunTestInChild("PSParserThreads.DISABLED_EightThreadsParseAtOnce", {});
    EXPECT_EQ(0, result.exitCode) << result.out << result.err;
    // An exit code of 0 could also come from a run whose filter matched no test, so the output has
    // to show that one test passed.
    EXPECT_NE(std::string::npos, result.out.find("[  PASSED  ] 1 test")) << result.out;
}

} // namespace
