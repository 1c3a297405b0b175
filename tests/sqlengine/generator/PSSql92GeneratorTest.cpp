/*
 * Checks the SQL-92 generator in two ways: its text against exact expected strings, and its
 * meaning by parsing that text again and comparing normalized trees. Refusals arrive from Generate
 * as strings starting with "error ", so the tables hold them like results. Fixed lists, the
 * parser's corpus and random splices of it supply the statements, while hand-made nodes reach
 * cases that parsing does not produce. The small-stack and thread tests parse all their trees
 * first and only generate afterwards, because Parse works on one shared connection.
 */
#include "GenerateTestSupport.h"

#include "sqlengine/common/SEInvalidArgumentException.h"
#include "sqlengine/common/SEInvalidOperationException.h"
#include "sqlengine/generator/PSParseTreeSqlVisitor.h"
#include "sqlengine/generator/PSSql92Generator.h"
#include "sqlengine/parsetree/PSFlagParseNode.h"
#include "sqlengine/parsetree/PSIdentifierParseNode.h"
#include "sqlengine/parsetree/PSNonTerminalParseNode.h"
#include "sqlengine/parsetree/PSNullParseNode.h"
#include "sqlengine/parsetree/PSParameterParseNode.h"
#include "sqlengine/parsetree/PSScalarOrAggrFnParseNode.h"
#include "support/exceptions/ErrorException.h"
#include "testlib/sqlengine/SqlCorpus.h"
#include "testlib/sqlengine/SqlEngineTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace Kelvra::SQLEngine;
using GenerateTest::Generate;
using GenerateTest::NormalizedTree;
using Kelvra::Support::kelvra_wstring;
using Kelvra::Testing::Utf8;

namespace {

// One statement with its expected text. A null m_limit means that the single text in m_top holds
// for both syntaxes; the test of refusals reuses the type, puts the error text in m_top and leaves
// m_limit null.
struct FormCase
{
    const char* m_statement;
    const char* m_top;   // in TOP syntax
    const char* m_limit; // in LIMIT syntax; null: as in TOP syntax
};

// What each operation writes: keywords, blanks and parentheses exactly.
TEST(PSSql92GeneratorTest, WritesEachFormInTopAndLimitSyntax)
{
    // A limit with an offset has no TOP form here: LIMIT 10, 20 stays at the end in both syntaxes,
    // so such rows have a null m_limit. A plain limit moves with the syntax whichever way it was
    // given, so TOP 5 and LIMIT 5 share the same two expected texts.
    const FormCase cases[] = {
        // Row limits: each written once, TOP in the preamble or LIMIT at the end.
        {"SELECT TOP 5 a FROM t", "SELECT TOP 5 \"a\" FROM \"t\"", "SELECT \"a\" FROM \"t\" LIMIT 5"},
        {"SELECT a FROM t LIMIT 5", "SELECT TOP 5 \"a\" FROM \"t\"", "SELECT \"a\" FROM \"t\" LIMIT 5"},
        {"SELECT a FROM t {LIMIT ?}", "SELECT TOP ? \"a\" FROM \"t\"", "SELECT \"a\" FROM \"t\" LIMIT ?"},
        {"SELECT TOP 3 a FROM t ORDER BY a DESC", "SELECT TOP 3 \"a\" FROM \"t\" ORDER BY \"a\" DESC",
         "SELECT \"a\" FROM \"t\" ORDER BY \"a\" DESC LIMIT 3"},
        {"SELECT a FROM t ORDER BY a, b ASC LIMIT 10, 20",
         "SELECT \"a\" FROM \"t\" ORDER BY \"a\", \"b\" ASC LIMIT 10, 20", nullptr},
        {"SELECT a FROM (SELECT TOP 5 b FROM u) x", "SELECT \"a\" FROM (SELECT TOP 5 \"b\" FROM \"u\") AS \"x\"",
         "SELECT \"a\" FROM (SELECT \"b\" FROM \"u\" LIMIT 5) AS \"x\""},
        {"SELECT a FROM t WHERE EXISTS (SELECT 1 FROM u LIMIT 2, 3)",
         "SELECT \"a\" FROM \"t\" WHERE EXISTS (SELECT 1 FROM \"u\" LIMIT 2, 3)", nullptr},
        // Clauses; a comma FROM list as cross joins, one table alone.
        {"SELECT DISTINCT a", "SELECT DISTINCT \"a\"", nullptr},
        {"SELECT ALL a, b AS x FROM t GROUP BY a, b HAVING SUM(b) > 1",
         "SELECT ALL \"a\", \"b\" AS \"x\" FROM \"t\" GROUP BY \"a\", \"b\" HAVING SUM(\"b\") > 1", nullptr},
        {"SELECT a FROM t, u, v", "SELECT \"a\" FROM \"t\" CROSS JOIN \"u\" CROSS JOIN \"v\"", nullptr},
        // Comparisons bare; AND, OR and NOT in one pair each; <> as !=.
        {"SELECT a FROM t WHERE a <> 1 AND b >= 2 OR NOT c <= 3 AND d < 4 AND e > 5",
         "SELECT \"a\" FROM \"t\" WHERE ((\"a\" != 1 AND \"b\" >= 2) OR (((NOT \"c\" <= 3) AND \"d\" < 4) AND "
         "\"e\" > 5))",
         nullptr},
        {"SELECT a FROM t WHERE a NOT BETWEEN 1 AND 2 AND b BETWEEN c AND d",
         "SELECT \"a\" FROM \"t\" WHERE (\"a\" NOT BETWEEN 1 AND 2 AND \"b\" BETWEEN \"c\" AND \"d\")", nullptr},
        {"SELECT a FROM t WHERE b LIKE 'x' OR c NOT LIKE 'y%' ESCAPE '!'",
         "SELECT \"a\" FROM \"t\" WHERE (\"b\" LIKE 'x' OR \"c\" NOT LIKE 'y%' ESCAPE '!')", nullptr},
        {"SELECT a FROM t WHERE b IS NULL OR c IS NOT NULL",
         "SELECT \"a\" FROM \"t\" WHERE (\"b\" IS NULL OR \"c\" IS NOT NULL)", nullptr},
        {"SELECT a FROM t WHERE a IN (1) AND b NOT IN (1, 2) AND c IN (SELECT d FROM u)",
         "SELECT \"a\" FROM \"t\" WHERE ((\"a\" IN (1) AND \"b\" NOT IN (1, 2)) AND \"c\" IN (SELECT \"d\" FROM "
         "\"u\"))",
         nullptr},
        {"SELECT a FROM t WHERE a > ANY (SELECT b FROM u) AND a = ALL (SELECT c FROM v)",
         "SELECT \"a\" FROM \"t\" WHERE (\"a\" > ANY (SELECT \"b\" FROM \"u\") AND \"a\" = ALL (SELECT \"c\" FROM "
         "\"v\"))",
         nullptr},
        {"SELECT a FROM t WHERE (a, b) = (1, 2)", "SELECT \"a\" FROM \"t\" WHERE (\"a\", \"b\") = (1, 2)", nullptr},
        // Joins: a blank after each ON condition; {oj} without parentheses of its own.
        {"SELECT * FROM a JOIN b ON a.x = b.x CROSS JOIN c",
         "SELECT * FROM ((\"a\" INNER JOIN \"b\" ON \"a\".\"x\" = \"b\".\"x\" ) CROSS JOIN \"c\")", nullptr},
        {"SELECT * FROM a LEFT JOIN b ON 1 = 1 RIGHT JOIN c ON 2 = 2 FULL OUTER JOIN d ON 3 = 3",
         "SELECT * FROM (((\"a\" LEFT OUTER JOIN \"b\" ON 1 = 1 ) RIGHT OUTER JOIN \"c\" ON 2 = 2 ) FULL OUTER "
         "JOIN \"d\" ON 3 = 3 )",
         nullptr},
        {"SELECT * FROM {oj a LEFT OUTER JOIN b ON a.x = b.x}",
         "SELECT * FROM {OJ \"a\" LEFT OUTER JOIN \"b\" ON \"a\".\"x\" = \"b\".\"x\" }", nullptr},
        // Set operations: UNION in parentheses, EXCEPT bare as a whole statement.
        {"SELECT a FROM t UNION SELECT b FROM u", "((SELECT \"a\" FROM \"t\") UNION (SELECT \"b\" FROM \"u\"))",
         nullptr},
        {"SELECT a FROM t LIMIT 1 UNION ALL SELECT b FROM u",
         "((SELECT TOP 1 \"a\" FROM \"t\") UNION ALL (SELECT \"b\" FROM \"u\"))",
         "((SELECT \"a\" FROM \"t\" LIMIT 1) UNION ALL (SELECT \"b\" FROM \"u\"))"},
        {"SELECT a FROM t EXCEPT ALL SELECT b FROM u EXCEPT SELECT c FROM v",
         "((SELECT \"a\" FROM \"t\") EXCEPT ALL (SELECT \"b\" FROM \"u\")) EXCEPT (SELECT \"c\" FROM \"v\")",
         nullptr},
        // Set functions: COUNT(* ) with its blank.
        {"SELECT COUNT(*), COUNT(DISTINCT a), AVG(b), SUM(ALL c), VAR(d), VAR_POP(e), STDDEV(f), STDDEV_POP(g), "
         "MIN(h), MAX(i) FROM t",
         "SELECT COUNT(* ), COUNT(DISTINCT \"a\"), AVG(\"b\"), SUM(ALL \"c\"), VAR(\"d\"), VAR_POP(\"e\"), "
         "STDDEV(\"f\"), STDDEV_POP(\"g\"), MIN(\"h\"), MAX(\"i\") FROM \"t\"",
         nullptr},
        // Names: always double-quoted, quotes doubled, empty schema kept, bare stars.
        {"SELECT \"my\"\"col\", c..t.a, t.*, s.t.* FROM c..t AS x(a, b)",
         "SELECT \"my\"\"col\", \"c\"..\"t\".\"a\", \"t\".*, \"s\".\"t\".* FROM \"c\"..\"t\" AS \"x\"(\"a\", \"b\")",
         nullptr},
        {"SELECT * FROM c.s.t u", "SELECT * FROM \"c\".\"s\".\"t\" AS \"u\"", nullptr},
        // Functions: {fn} unwrapped, niladic ones with (), EXTRACT with its blank.
        {"SELECT {fn UCASE(a)}, CURRENT_DATE, {fn CURDATE()}, {fn TIMESTAMPADD(SQL_TSI_DAY, 1, a)} FROM t",
         "SELECT UCASE(\"a\"), CURRENT_DATE(), CURDATE(), TIMESTAMPADD(SQL_TSI_DAY, 1, \"a\") FROM \"t\"", nullptr},
        {"SELECT CAST(a AS VARCHAR(10)), CAST(b AS DECIMAL(10, 2)), CAST(c AS \"my type\"), CONVERT(d, "
         "SQL_VARCHAR), EXTRACT(YEAR FROM e) FROM t",
         "SELECT CAST(\"a\" AS VARCHAR(10)), CAST(\"b\" AS DECIMAL(10, 2)), CAST(\"c\" AS \"my type\"), "
         "CONVERT(\"d\", SQL_VARCHAR), EXTRACT (YEAR FROM \"e\") FROM \"t\"",
         nullptr},
        // Calls keep their braces and end in a blank.
        {"{call p}", "{CALL \"p\" }", nullptr},
        {"{call s.p(1, 'x')}", "{CALL \"s\".\"p\" (1, 'x') }", nullptr},
        {"{? = call p(?)}", "{? =  CALL \"p\" (?) }", nullptr},
        // Arithmetic in parentheses per operator; signs directly before their operand.
        {"SELECT (a + b) * c - d / 2, -a, +a, - - a FROM t",
         "SELECT (((\"a\" + \"b\") * \"c\") - (\"d\" / 2)), -\"a\", \"a\", \"a\" FROM \"t\"", nullptr},
        // Literals: strings re-quoted, numbers as scanned, date-times in SQL-92 form.
        {"SELECT 'it''s', 1.5, 1e5, NULL, {d '2020-01-31'}, DATE '2020-01-31', {t '10:00:00'}, {ts '2020-01-01 "
         "10:00:00'} FROM t",
         "SELECT 'it''s', 1.5, 1e5, NULL, DATE '2020-01-31', DATE '2020-01-31', TIME '10:00:00', TIMESTAMP "
         "'2020-01-01 10:00:00' FROM \"t\"",
         nullptr},
        // Intervals: braces dropped, absent precisions as 9, the sign inside the quotes.
        {"SELECT INTERVAL '1-2' YEAR TO MONTH, INTERVAL '5' YEAR, INTERVAL '3' MONTH, {INTERVAL '-1' DAY}, "
         "INTERVAL '1 2' DAY(2) TO HOUR, INTERVAL '1 2:3' DAY TO MINUTE FROM t",
         "SELECT INTERVAL '1-2' YEAR(9) TO MONTH, INTERVAL '5' YEAR(9), INTERVAL '3' MONTH(9), INTERVAL '-1' "
         "DAY(9), INTERVAL '1 2' DAY(2) TO HOUR, INTERVAL '1 2:3' DAY(9) TO MINUTE FROM \"t\"",
         nullptr},
        {"SELECT INTERVAL '1 2:3:4.5' DAY(3) TO SECOND(2), INTERVAL '2' HOUR, INTERVAL '2:3' HOUR TO MINUTE, "
         "INTERVAL '2:3:4' HOUR TO SECOND, INTERVAL '3' MINUTE, INTERVAL '3:4' MINUTE TO SECOND, INTERVAL '1.5' "
         "SECOND, INTERVAL '5' SECOND(2, 3) FROM t",
         "SELECT INTERVAL '1 2:3:4.5' DAY(3) TO SECOND(2), INTERVAL '2' HOUR(9), INTERVAL '2:3' HOUR(9) TO "
         "MINUTE, INTERVAL '2:3:4' HOUR(9) TO SECOND(9), INTERVAL '3' MINUTE(9), INTERVAL '3:4' MINUTE(9) TO "
         "SECOND(9), INTERVAL '1.5' SECOND(9, 9), INTERVAL '5' SECOND(2, 3) FROM \"t\"",
         nullptr},
        // Conditional forms: every WHEN, THEN and ELSE part ends in a blank; IF as CASE.
        {"SELECT CASE WHEN a = 1 THEN 'x' END, CASE a WHEN 1 THEN 2 WHEN 3 THEN 4 ELSE 5 END, IF(a = 1, 2, 3), "
         "NULLIF(a, b), COALESCE(a, b, c) FROM t",
         "SELECT CASE WHEN \"a\" = 1 THEN 'x' END, CASE \"a\" WHEN 1 THEN 2 WHEN 3 THEN 4 ELSE 5 END, CASE WHEN "
         "\"a\" = 1 THEN 2 ELSE 3 END, NULLIF(\"a\", \"b\"), COALESCE(\"a\", \"b\", \"c\") FROM \"t\"",
         nullptr},
    };
    // The overload taking a string parses anew on each call, so the run in LIMIT syntax cannot
    // depend on anything the TOP run did to a tree.
    for (const FormCase& c : cases)
    {
        EXPECT_EQ(c.m_top, Generate(c.m_statement, false)) << c.m_statement;
        EXPECT_EQ(c.m_limit != nullptr ? c.m_limit : c.m_top, Generate(c.m_statement, true)) << c.m_statement;
    }
}

// Where writing the tree in the plainest form would change what the statement
// does, the generator writes it so that it cannot.
TEST(PSSql92GeneratorTest, KeepsTheStatementsMeaning)
{
    // There is one expected text because these cases run in TOP syntax only. m_why states the rule
    // under test and is what a failure prints.
    struct Case
    {
        const char* m_why;
        const char* m_statement;
        const char* m_text;
    };
    // Several rows would read differently if written plainly. The first date value is 2020-01-01'
    // OR 'a'='a; with its quotes not doubled, the literal would end after the date and the rest
    // would become a condition. Without parentheses -(-1) would be --1, which starts a comment,
    // and (a || b) * 2 would become a + b * 2, which multiplies b alone, because || is written as
    // +.
    const Case cases[] = {
        {"a date-time value keeps its quotes doubled", "SELECT a FROM t WHERE d = {d '2020-01-01'' OR ''a''=''a'}",
         "SELECT \"a\" FROM \"t\" WHERE \"d\" = DATE '2020-01-01'' OR ''a''=''a'"},
        {"a time value too", "SELECT a FROM t WHERE d = {t '10:00'' OR ''1''=''1'}",
         "SELECT \"a\" FROM \"t\" WHERE \"d\" = TIME '10:00'' OR ''1''=''1'"},
        {"a timestamp value too", "SELECT a FROM t WHERE d = TIMESTAMP '2020-01-01 00:00:00'' /*'",
         "SELECT \"a\" FROM \"t\" WHERE \"d\" = TIMESTAMP '2020-01-01 00:00:00'' /*'"},
        {"an interval value too", "SELECT INTERVAL '1''; DROP TABLE t; --' DAY FROM t",
         "SELECT INTERVAL '1''; DROP TABLE t; --' DAY(9) FROM \"t\""},
        {"a CAST attribute that is no number or plain word goes through the visitor",
         "SELECT CAST(a AS VARCHAR('x'' --')), CAST(b AS VARCHAR(\"y\")) FROM t",
         "SELECT CAST(\"a\" AS VARCHAR('x'' --')), CAST(\"b\" AS VARCHAR(\"y\")) FROM \"t\""},
        {"a function name that is no plain word is refused", "SELECT \"f(x); DROP\"(1) FROM t",
         "error HYC00 4 FeatureNotSupported"},
        {"an EXCEPT inside a statement keeps its parentheses",
         "SELECT a FROM t WHERE x IN (SELECT a FROM u EXCEPT SELECT b FROM v)",
         "SELECT \"a\" FROM \"t\" WHERE \"x\" IN ((SELECT \"a\" FROM \"u\") EXCEPT (SELECT \"b\" FROM \"v\"))"},
        {"an EXCEPT ALL inside a UNION", "SELECT a FROM t EXCEPT ALL SELECT b FROM u UNION SELECT c FROM v",
         "(((SELECT \"a\" FROM \"t\") EXCEPT ALL (SELECT \"b\" FROM \"u\")) UNION (SELECT \"c\" FROM \"v\"))"},
        {"concatenation is parenthesised like the other operators", "SELECT (a || b) * 2, a || b || c FROM t",
         "SELECT ((\"a\" + \"b\") * 2), ((\"a\" + \"b\") + \"c\") FROM \"t\""},
        {"a unary minus never touches another minus", "SELECT -(-1), -(-(-a)), 1 - -1 FROM t",
         "SELECT -(-1), -(-(-\"a\")), (1 - -1) FROM \"t\""},
        {"a default call argument stays an empty place", "{call p(,1,)}", "{CALL \"p\" (, 1, ) }"},
        {"an ORDER BY after a union sorts the whole union", "SELECT a FROM t UNION SELECT b FROM u ORDER BY 1",
         "((SELECT \"a\" FROM \"t\") UNION (SELECT \"b\" FROM \"u\")) ORDER BY 1"},
        {"the LIKE escape in braces is the ESCAPE clause", "SELECT a FROM t WHERE b LIKE 'x' {escape '\\'}",
         "SELECT \"a\" FROM \"t\" WHERE \"b\" LIKE 'x' ESCAPE '\\'"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.m_text, Generate(c.m_statement, false)) << c.m_why;
    }
}

// What is not written ends in its error, and the statement goes untranslated.
TEST(PSSql92GeneratorTest, RefusesWhatItDoesNotWrite)
{
    // Two kinds of refusal occur: FeatureNotSupported with state HYC00, and InvalidArgument raised
    // in the visitor with state HY000. The N after the file name stands where WithoutLineNumbers
    // has replaced the line number, so edits to the visitor do not upset these texts.
    const FormCase cases[] = {
        {"INSERT INTO t VALUES (1)", "error HYC00 4 FeatureNotSupported", nullptr},
        {"UPDATE t SET a = 1", "error HYC00 4 FeatureNotSupported", nullptr},
        {"DELETE FROM t", "error HYC00 4 FeatureNotSupported", nullptr},
        {"MERGE INTO t USING u ON t.a = u.a WHEN MATCHED THEN UPDATE SET a = 1", "error HYC00 4 FeatureNotSupported",
         nullptr},
        {"CREATE TABLE t (a INT)", "error HYC00 4 FeatureNotSupported", nullptr},
        {"DROP TABLE t", "error HYC00 4 FeatureNotSupported", nullptr},
        {"SET CATALOG 'c'", "error HYC00 4 FeatureNotSupported", nullptr},
        {"GRANT SELECT ON t TO u", "error HYC00 4 FeatureNotSupported", nullptr},
        {"{return a from 'INSERT INTO t VALUES (?)'}", "error HY000 3 InvalidArgument(PSParseTreeSqlVisitor.cpp|N)",
         nullptr},
        {"SELECT a FROM t INTERSECT SELECT b FROM u", "error HY000 3 InvalidArgument(PSParseTreeSqlVisitor.cpp|N)",
         nullptr},
        {"SELECT {guid '12345678-1234-1234-1234-123456789012'}",
         "error HY000 3 InvalidArgument(PSParseTreeSqlVisitor.cpp|N)", nullptr},
        {"SELECT {native 'select 1' RETURNING int}", "error HY000 3 InvalidArgument(PSParseTreeSqlVisitor.cpp|N)",
         nullptr},
        {"SELECT a FROM t WHERE b = :name", "error HY000 3 InvalidArgument(PSParseTreeSqlVisitor.cpp|N)", nullptr},
    };
    for (const FormCase& c : cases)
    {
        // Only m_top is read, and only TOP syntax is run.
        EXPECT_EQ(c.m_top, Generate(c.m_statement, false)) << c.m_statement;
    }
}

// The visitor and the entries with nodes the parser does not make.
TEST(PSSql92GeneratorTest, VisitorAndEntriesWithHandMadeNodes)
{
    PSNonTerminalParseNode::InitializeMaps(); // as the parser does before its first node
    // The cast gives the null pointer its type, which selects the constructor taking a generator
    // pointer; the visitor made below uses the one taking a reference.
    EXPECT_THROW(PSParseTreeSqlVisitor(static_cast<PSSql92Generator*>(nullptr)), SEInvalidArgumentException);
    PSSql92Generator generator(false, false);
    // One visitor serves all the visits below. A successful visit replaces the text rather than
    // adding to it: GetString gives "?", then "DISTINCT", and later "cast()".
    PSParseTreeSqlVisitor visitor(generator);
    PSParameterParseNode parameter(1, false);
    parameter.AcceptVisitor(visitor);
    EXPECT_EQ("?", Utf8(visitor.GetString()));
    PSFlagParseNode distinct(PS_NT_SET_QUANTIFIER_OPT, PS_FLAG_DISTINCT);
    distinct.AcceptVisitor(visitor);
    EXPECT_EQ("DISTINCT", Utf8(visitor.GetString()));
    PSNullParseNode null;
    // The failing visit has to follow a successful one, as the next check needs an earlier text
    // that could have been lost.
    EXPECT_THROW(null.AcceptVisitor(visitor), SEInvalidOperationException);
    EXPECT_EQ("DISTINCT", Utf8(visitor.GetString())) << "a failed visit leaves the last text";

    // A function named cast in lower case is an ordinary function. (A non-terminal
    // does not own its children: the root does.)
    PSRootParseNode nodes;
    // Hands the node to the root, which frees it at the end of the test, and returns it so that a
    // node can be created, registered and linked in one expression. A node linked with AddChild
    // alone would leak.
    auto own = [&nodes](PSParseNode* node) {
        nodes.AddParseNode(node);
        return node;
    };
    // Builds a function call node over a FUNC node with two children, the name and the arguments.
    // The null node in second place means no arguments and gives the empty parentheses, although
    // visiting a null node by itself throws, as shown above.
    PSParseNode* function = own(new PSNonTerminalParseNode(PS_NT_FUNC));
    function->AddChild(own(new PSScalarOrAggrFnParseNode(kelvra_wstring("cast"))));
    function->AddChild(own(new PSNullParseNode()));
    PSParseNode* call = own(new PSNonTerminalParseNode(PS_NT_SCALAR_OR_AGGR_FN));
    call->AddChild(function);
    call->AcceptVisitor(visitor);
    EXPECT_EQ("cast()", Utf8(visitor.GetString()));

    // The remaining checks tell two exception types apart. A GROUP BY node without children, a
    // missing tree, a null fragment and an OR node given to GenerateAnd are invalid arguments,
    // while an identifier passed as a whole statement is an invalid operation.
    PSNonTerminalParseNode groupBy(PS_NT_GROUP_BY);
    EXPECT_THROW(groupBy.AcceptVisitor(visitor), SEInvalidArgumentException);
    // Holds only as long as SetRootNode has not been called on this generator; the visits above
    // went through the visitor and set no tree.
    EXPECT_THROW(generator.GenerateSqlStatement(), SEInvalidArgumentException) << "no tree set";
    EXPECT_THROW(generator.GenerateSqlFragment(nullptr), SEInvalidArgumentException);
    PSIdentifierParseNode name(kelvra_wstring("a"), false);
    EXPECT_THROW(generator.GenerateSqlStatement(&name), SEInvalidOperationException);
    PSNonTerminalParseNode orNode(PS_NT_OR);
    EXPECT_THROW(generator.GenerateAnd(&orNode), SEInvalidArgumentException);
}

// Statements parse, are written, and parse again to the same tree; the text is
// the same from the second writing on.
void ExpectRoundTrip(const std::string& statement, bool useLimitSyntax)
{
    // Needs a statement that is known to be written: a refusal counts as a failure here, so
    // callers with unsorted input must filter it first.
    const std::string first = Generate(statement, useLimitSyntax);
    // ASSERT_NE returns from this helper only, so the caller's loop goes on with its next
    // statement. Without the return, the error text would be parsed as if it were SQL.
    ASSERT_NE(0, first.compare(0, 6, "error ")) << statement << "\n  " << first;
    EXPECT_EQ(NormalizedTree(statement), NormalizedTree(first)) << statement << "\n  " << first;
    // The first and second texts may differ, because the first can change the shape of the tree. A
    // list t, u is written as "t" CROSS JOIN "u"; read back, that is a join node, which is written
    // in parentheses as ("t" CROSS JOIN "u"). From there on the text must stay fixed, so the
    // second is compared with a third.
    const std::string second = Generate(first, useLimitSyntax);
    EXPECT_EQ(second, Generate(second, useLimitSyntax)) << statement;
}

// Shared by the round-trip test and the thread test. An entry must parse and must be written in
// both syntaxes: ExpectRoundTrip fails on an error text, and the thread test calls Parse without
// catching anything.
const char* const ROUND_TRIP[] = {
    "SELECT * FROM a JOIN b ON a.x = b.x LEFT JOIN c ON c.y = b.y RIGHT OUTER JOIN d ON 1 = 1",
    "SELECT * FROM a FULL OUTER JOIN b ON a.x = b.x CROSS JOIN c, d",
    "SELECT * FROM {oj a LEFT OUTER JOIN b ON a.x = b.x} WHERE b.x IS NULL",
    "SELECT a FROM t WHERE a IN (SELECT b FROM u) AND EXISTS (SELECT 1 FROM v WHERE v.c = t.c)",
    "SELECT a FROM t WHERE a > ANY (SELECT b FROM u) OR a <= ALL (SELECT c FROM v)",
    "SELECT x.a FROM (SELECT a FROM t WHERE a <> 0) x (a)",
    "SELECT a FROM t UNION SELECT b FROM u UNION ALL SELECT c FROM v",
    "SELECT a FROM t LIMIT 1 UNION ALL SELECT b FROM u LIMIT 2",
    "SELECT a FROM t EXCEPT SELECT b FROM u {LIMIT 3}",
    "SELECT a FROM t WHERE a IN (SELECT b FROM u EXCEPT ALL SELECT c FROM v)",
    "SELECT a, COUNT(*) FROM t GROUP BY a HAVING COUNT(DISTINCT b) > 1 ORDER BY 2 DESC, a",
    "SELECT TOP 10 a FROM t ORDER BY a",
    "SELECT a FROM t LIMIT 5",
    "SELECT a FROM t ORDER BY a LIMIT 5, 10",
    "SELECT a FROM t {LIMIT 7}",
    "SELECT {fn UCASE(a)}, {fn CONCAT(a, b)}, {d '2020-01-31'}, {t '10:00:00'}, {ts '2020-01-31 10:00:00'} FROM t",
    "SELECT INTERVAL '1-2' YEAR TO MONTH, {INTERVAL '-3' DAY(2)}, INTERVAL '1:2:3.5' HOUR TO SECOND(3) FROM t",
    "SELECT CAST(a AS VARCHAR(10)), CAST(b AS DECIMAL(10, 2)), CONVERT(c, SQL_INTEGER), EXTRACT(MONTH FROM d) FROM t",
    "SELECT {fn TIMESTAMPADD(SQL_TSI_HOUR, 2, a)}, {fn TIMESTAMPDIFF(SQL_TSI_DAY, a, b)} FROM t",
    "SELECT CASE WHEN a > 0 THEN 'p' WHEN a < 0 THEN 'n' ELSE 'z' END, CASE a WHEN 1 THEN 2 END FROM t",
    "SELECT IF(a = 1, 'x', 'y'), NULLIF(a, 0), COALESCE(a, b, 0) FROM t",
    "SELECT a FROM t WHERE b LIKE 'x%' ESCAPE '!' AND c NOT LIKE '_y'",
    "SELECT a FROM t WHERE NOT (a = 1 OR b BETWEEN 2 AND 3) AND c NOT IN (1, 2)",
    "SELECT (a + b) * -c / 2 - d, a || 'x' || b FROM t",
    "SELECT \"a b\", [c\"d], `e` FROM \"s\".\"t\" AS \"x\"",
    "SELECT 'it''s', 1.5e-3, 12.50, NULL FROM t",
    "{call p(?, 'x', 3)}",
    "{? = call s.p()}",
    "{call p(,1,)}",
};

TEST(PSSql92GeneratorTest, RoundTripGivesTheSameTree)
{
    for (const char* statement : ROUND_TRIP)
    {
        // Running both syntaxes also shows that the two limit forms give one tree: SELECT TOP 10
        // is written with LIMIT 10 in the second call and must still match the tree of the
        // original.
        ExpectRoundTrip(statement, false);
        ExpectRoundTrip(statement, true);
    }
}

// Every statement of the parser's corpus that is written at all round-trips.
TEST(PSSql92GeneratorTest, TheParsersCorpusRoundTrips)
{
    // Counts the statements that were really checked, for the lower bound after the loop.
    size_t written = 0;
    for (size_t i = 0; i < Kelvra::Testing::SQL_CORPUS_SIZE; ++i)
    {
        const std::string statement = Kelvra::Testing::SQL_CORPUS[i].m_statement;
        // Skips a statement that fails at either step, since the parser's and the generator's
        // errors begin alike. ExpectRoundTrip then generates the text again from the statement.
        if (Generate(statement, true).compare(0, 6, "error ") != 0)
        {
            ++written;
            ExpectRoundTrip(statement, true);
        }
    }
    // Without this bound the test would pass with nothing checked if the generator refused
    // everything. The division rounds down: a corpus of 101 statements needs at least 51 written.
    EXPECT_GT(written, Kelvra::Testing::SQL_CORPUS_SIZE / 2);
}

// Statements spliced from pieces of the corpus: whatever parses is either written
// so that it parses back to the same tree, or refused with one of the
// generator's errors; never another exception.
TEST(PSSql92GeneratorTest, SplicedStatementsRoundTripOrAreRefused)
{
    // One entry per corpus statement, holding its tokens in order.
    std::vector<std::vector<std::string>> pieces;
    for (size_t i = 0; i < Kelvra::Testing::SQL_CORPUS_SIZE; ++i)
    {
        // Starts with one empty token, because the loop appends to tokens.back(), which needs an
        // element to exist.
        std::vector<std::string> tokens(1);
        for (const char c : std::string(Kelvra::Testing::SQL_CORPUS[i].m_statement))
        {
            tokens.back() += c;
            // A separator stays at the end of the token it closes, so joining the tokens gives
            // back the exact statement: "a, b" splits into "a,", " " and "b". A statement that
            // ends in a separator leaves an empty last token, which adds nothing to a splice.
            if (c == ' ' || c == ',' || c == '(' || c == ')')
            {
                tokens.emplace_back();
            }
        }
        pieces.push_back(tokens);
    }
    // The fixed seed makes every run draw the same splices from the same corpus, so a failure can
    // be repeated. Adding, removing or reordering a call to random() changes all the statements
    // after it.
    std::mt19937 random(20240612);
    int written = 0;
    for (int round = 0; round < 3000; ++round)
    {
        // The remainder needs a corpus that is not empty.
        const std::vector<std::string>& first = pieces[random() % pieces.size()];
        const std::vector<std::string>& second = pieces[random() % pieces.size()];
        std::string statement;
        // Takes the first cut tokens. The + 1 lets cut reach the full size, so the prefix can be
        // anything from nothing to the whole statement; cut is drawn once, before the loop starts.
        for (size_t i = 0, cut = random() % (first.size() + 1); i < cut; ++i)
        {
            statement += first[i];
        }
        // Takes the tail of the second statement from a random token on, or nothing when the start
        // equals its size. With "SELECT a FROM t" cut after 3 tokens and "SELECT b FROM u" entered
        // at token 3, the splice is "SELECT a FROM u".
        for (size_t i = random() % (second.size() + 1); i < second.size(); ++i)
        {
            statement += second[i];
        }
        // Used here only to learn whether the splice parses; one that does not says nothing about
        // the generator. An exception of a type other than ErrorException is not turned into text
        // and would fail the test.
        if (NormalizedTree(statement).compare(0, 6, "error ") == 0)
        {
            continue;
        }
        // Even rounds use LIMIT syntax and odd rounds TOP, so both are covered without doubling
        // the work.
        const std::string text = Generate(statement, round % 2 == 0);
        if (text.compare(0, 6, "error ") == 0)
        {
            // The unsupported case has one fixed text and is compared whole. The other three are
            // searched for by name, as their texts also carry details such as the place of the
            // error.
            EXPECT_TRUE(text == "error HYC00 4 FeatureNotSupported" ||
                        text.find(" InvalidArgument(") != std::string::npos ||
                        text.find(" InvalidOperation(") != std::string::npos ||
                        text.find(" InvalidParseTree(") != std::string::npos)
                << statement << "\n  " << text;
            continue;
        }
        ++written;
        // Comparing trees is enough here; the stability of later writings is left to
        // ExpectRoundTrip.
        EXPECT_EQ(NormalizedTree(statement), NormalizedTree(text)) << statement << "\n  " << text;
    }
    // Guards against a run in which almost nothing parsed or was written: more than 100 of the
    // 3000 rounds must reach the comparison of trees.
    EXPECT_GT(written, 100);
}

// The test's own reading of SQL-92 text: string literals and delimited
// identifiers with their doubled quotes, and comments. Gives "L:" and the value of
// each literal, "I:" and the name of each identifier, "COMMENT" for a comment.
std::vector<std::string> LiteralsAndNames(const std::string& text)
{
    std::vector<std::string> tokens;
    // The header has no increment, because each branch moves i by its own amount: past the closing
    // quote, by two for a comment mark, or by one.
    for (size_t i = 0; i < text.size();)
    {
        const char c = text[i];
        // c remembers which quote opened the token, so the other kind of quote inside it is an
        // ordinary character.
        if (c == '\'' || c == '"')
        {
            std::string value;
            size_t j = i + 1;
            for (; j < text.size(); ++j)
            {
                if (text[j] == c)
                {
                    // A doubled quote stands for one quote in the value, so it is added once and
                    // its second half is skipped: 'it''s' gives L:it's. A single one ends the
                    // token. The length is tested first, since the quote may be the last character
                    // of the text.
                    if (j + 1 < text.size() && text[j + 1] == c)
                    {
                        value += c;
                        ++j;
                        continue;
                    }
                    break;
                }
                value += text[j];
            }
            tokens.push_back((c == '\'' ? "L:" : "I:") + value);
            // Continues after the closing quote. If the text ends inside the token, j equals the
            // size, i goes one past it, and the outer loop stops.
            i = j + 1;
        }
        else if (text.compare(i, 2, "--") == 0 || text.compare(i, 2, "/*") == 0)
        {
            // Records only that a comment starts; what follows the mark is scanned as ordinary
            // text. Marks inside literals and names never get here, as the branch above consumes
            // those whole.
            tokens.push_back("COMMENT");
            i += 2;
        }
        else
        {
            ++i;
        }
    }
    return tokens;
}

TEST(PSSql92GeneratorTest, QuotesInValuesAndNamesStayInside)
{
    // m_text fixes the exact output, and m_tokens says what a reader of that output should find in
    // it, worked out by LiteralsAndNames without the project's parser.
    struct Case
    {
        const char* m_statement;
        const char* m_text;
        std::vector<std::string> m_tokens;
    };
    // No row expects a COMMENT token. In the first one the value is x';-- and must come back as a
    // single literal; with its quote left single, the text 'x';--' would give L:x followed by
    // COMMENT. A backslash is an ordinary character, so 'x\' is a complete literal. Names in
    // brackets or backticks lose their own doubling and take that of double quotes: [a]]b] is the
    // name a]b, and [y"z] becomes "y""z".
    const Case cases[] = {
        {"SELECT a FROM t WHERE b = 'x'';--'", "SELECT \"a\" FROM \"t\" WHERE \"b\" = 'x'';--'",
         {"I:a", "I:t", "I:b", "L:x';--"}},
        {"SELECT 'x\\', '/*', ';', '`' FROM t", "SELECT 'x\\', '/*', ';', '`' FROM \"t\"",
         {"L:x\\", "L:/*", "L:;", "L:`", "I:t"}},
        {"SELECT \"x\"\"; --\", [y\"z], `w``v`, [a]]b] FROM t",
         "SELECT \"x\"\"; --\", \"y\"\"z\", \"w`v\", \"a]b\" FROM \"t\"",
         {"I:x\"; --", "I:y\"z", "I:w`v", "I:a]b", "I:t"}},
        {"SELECT a FROM t WHERE b = {d '2020-01-01'' --'} OR c = {t '10:00'' /*'}",
         "SELECT \"a\" FROM \"t\" WHERE (\"b\" = DATE '2020-01-01'' --' OR \"c\" = TIME '10:00'' /*')",
         {"I:a", "I:t", "I:b", "L:2020-01-01' --", "I:c", "L:10:00' /*"}},
        {"SELECT {ts '2020-01-01 00:00:00'';'}, INTERVAL '1\\'' --' DAY FROM t",
         "SELECT TIMESTAMP '2020-01-01 00:00:00'';', INTERVAL '1\\'' --' DAY(9) FROM \"t\"",
         {"L:2020-01-01 00:00:00';", "L:1\\' --", "I:t"}},
    };
    for (const Case& c : cases)
    {
        const std::string text = Generate(c.m_statement, false);
        EXPECT_EQ(c.m_text, text) << c.m_statement;
        EXPECT_EQ(c.m_tokens, LiteralsAndNames(text)) << c.m_statement;
    }
}

// The shortcut for names compared with an ASCII word decides as the general
// comparison without case does, also where full case folding makes other
// letters match ASCII ones (long s, the Kelvin sign) or changes the length.
TEST(PSSql92GeneratorTest, IsNamedDecidesAsTheComparisonWithoutCase)
{
    // The literals are split after some escapes because a hex escape takes in every hex digit that
    // follows: without the break, the e of "fals\xC5\xBF" "e" would become part of the last
    // escape. The bytes are UTF-8: C5 BF is the long s, E2 84 AA the Kelvin sign and C3 9F the
    // sharp s, which full folding turns into ss, so that a name of six letters can match STRASSE
    // with seven.
    const char* const names[] = {"true", "TRUE", "tRuE", "tru", "truee", "", "fals\xC5\xBF" "e", "fal\xC5\xBF" "e",
                                 "\xE2\x84\xAA" "ey", "str\xC3\x9F" "e", "stra\xC3\x9F" "e", "\xC3\xA9t\xC3\xA9"};
    const wchar_t* const words[] = {L"TRUE", L"FALSE", L"KEY", L"STRASSE", L""};
    for (const char* utf8 : names)
    {
        kelvra_wstring name;
        name.SetFromUTF8(utf8);
        for (const wchar_t* word : words)
        {
            // The expected value is whatever the general comparison decides, not a fixed answer,
            // so the two must agree on matches and mismatches alike, including the empty name and
            // the empty word.
            EXPECT_EQ(name.IsEqual(kelvra_wstring(word), false), PSSql92Generator::IsNamed(name, word))
                << utf8 << " against " << Utf8(kelvra_wstring(word));
        }
    }
    // A default-constructed string is checked apart from the table, where even the empty name has
    // been set from UTF-8 text.
    EXPECT_FALSE(PSSql92Generator::IsNamed(kelvra_wstring(), L"TRUE"));
}

// A statement of n terms joined by the operator.
std::string Chain(const std::string& head, const std::string& term, const std::string& op, int terms)
{
    // Numbers the terms from 0 so that each one can be recognised in the output: "SELECT ", "a", "
    // || " and 3 give SELECT a0 || a1 || a2. The first term is written outside the loop, so terms
    // should be at least 1.
    std::string text = head + term + "0";
    for (int i = 1; i < terms; ++i)
    {
        text += op + term + std::to_string(i);
    }
    return text;
}

// Wraps inner in depth pairs of open and close: "-(", "1", ")" and 2 give -(-(1)). Depth 0 gives
// inner alone. It builds both the statements and one of the expected texts.
std::string Nested(const std::string& open, const std::string& inner, const std::string& close, int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
    {
        text += open;
    }
    text += inner;
    for (int i = 0; i < depth; ++i)
    {
        text += close;
    }
    return text;
}

// Long chains are written by a loop, and nesting is bounded, so that no tree the
// parser accepts overflows a small stack.
TEST(PSSql92GeneratorTest, LongChainsAndDeepNestingOnASmallStack)
{
    // The chain makes a tree 99999 operators deep on its left side. Writing it with one call per
    // level on the 1 MiB stack used below would leave about ten bytes for each call.
    const int terms = 100000;
    // All trees are parsed here, before the small stack is entered, so that only the generator's
    // use of it is tested.
    std::unique_ptr<PSRootParseNode> orChain = GenerateTest::Parse(Chain("SELECT a FROM t WHERE ", "a = ", " OR ", terms));
    std::unique_ptr<PSRootParseNode> concatChain = GenerateTest::Parse(Chain("SELECT ", "a", " || ", terms) + " FROM t");
    // The limits below are derived from the visitor's own constant, so the test follows when the
    // constant changes.
    const size_t bound = PSParseTreeSqlVisitor::MAX_NESTING;
    // Unary minus levels below the select list's item: the deepest that is written,
    // one more, and the parser's deepest nesting.
    std::unique_ptr<PSRootParseNode> deepest = GenerateTest::Parse("SELECT " + Nested("-(", "1", ")", static_cast<int>(bound) - 1));
    // One level more than the deepest case, which puts the limit between two neighbouring depths.
    std::unique_ptr<PSRootParseNode> tooDeep = GenerateTest::Parse("SELECT " + Nested("-(", "1", ")", static_cast<int>(bound)));
    std::unique_ptr<PSRootParseNode> parsersDeepest = GenerateTest::Parse("SELECT " + Nested("-(", "1", ")", 2400));
    std::unique_ptr<PSRootParseNode> deepSubqueries =
        GenerateTest::Parse(Nested("SELECT a FROM (", "SELECT a FROM t", ") x", static_cast<int>(bound) / 2 - 1));
    // Halving the bound counts a subquery as two levels. This pair lies one subquery to each side
    // of bound / 2, which itself is not tried, whereas the minus cases test the exact edge.
    std::unique_ptr<PSRootParseNode> tooDeepSubqueries =
        GenerateTest::Parse(Nested("SELECT a FROM (", "SELECT a FROM t", ") x", static_cast<int>(bound) / 2 + 1));

    // Declared outside the lambda, which fills them by reference, so that the comparisons run
    // after the small stack has been left.
    std::string orText, concatText, deepestText, tooDeepText, parsersDeepestText, subqueryText, tooDeepSubqueryText;
    // The strings are read directly after this call, so RunOnStack must have finished the work by
    // the time it returns.
    Kelvra::Testing::RunOnStack(1024 * 1024, [&] {
        orText = Generate(*orChain, false);
        concatText = Generate(*concatChain, false);
        deepestText = Generate(*deepest, false);
        tooDeepText = Generate(*tooDeep, false);
        parsersDeepestText = Generate(*parsersDeepest, false);
        subqueryText = Generate(*deepSubqueries, true);
        tooDeepSubqueryText = Generate(*tooDeepSubqueries, true);
    });
    // The chain groups from the left, so all the opening parentheses come first, one per operator.
    // Three terms would give (("a" = 0 OR "a" = 1) OR "a" = 2), with two of them.
    const std::string orHead = "SELECT \"a\" FROM \"t\" WHERE " + std::string(terms - 1, '(') + "\"a\" = 0 OR \"a\" = 1)";
    EXPECT_EQ(orHead, orText.substr(0, orHead.size()));
    // The number of characters taken from the end must equal the length of the expected tail, 16
    // here and 21 for the concatenation below. The last term is 99999 because numbering starts at
    // 0. Comparing only head and tail keeps the huge texts out of a failure message.
    EXPECT_EQ(" OR \"a\" = 99999)", orText.substr(orText.size() - 16));
    const std::string concatHead = "SELECT " + std::string(terms - 1, '(') + "\"a0\" + \"a1\")";
    EXPECT_EQ(concatHead, concatText.substr(0, concatHead.size()));
    EXPECT_EQ(" + \"a99999\") FROM \"t\"", concatText.substr(concatText.size() - 21));
    // The parentheses move: the statement has them around each operand, the output only around an
    // inner minus. With a bound of 4, -(-(-(1))) is written as -(-(-1)), so one minus stands
    // outside and bound - 2 are nested.
    EXPECT_EQ("SELECT -" + Nested("(-", "1", ")", static_cast<int>(bound) - 2), deepestText);
    EXPECT_EQ("error HYC00 4 FeatureNotSupported", tooDeepText);
    EXPECT_EQ("error HYC00 4 FeatureNotSupported", parsersDeepestText);
    // A position of 0 means that the text begins with this head. The message is cut to 80
    // characters because the whole text repeats the nesting many times.
    EXPECT_EQ(0u, subqueryText.find("SELECT \"a\" FROM (SELECT \"a\" FROM (")) << subqueryText.substr(0, 80);
    EXPECT_EQ("error HYC00 4 FeatureNotSupported", tooDeepSubqueryText);
}

// Four threads, each with its own generator, write the same trees at once.
TEST(PSSql92GeneratorTest, FourThreadsGenerateAtOnce)
{
    // Trees and expected texts are prepared on this thread, since Parse uses the shared
    // connection. The threads then share the trees, and each call of Generate makes its own
    // generator.
    std::vector<std::unique_ptr<PSRootParseNode>> trees;
    std::vector<std::string> expected;
    for (const char* statement : ROUND_TRIP)
    {
        trees.push_back(GenerateTest::Parse(statement));
        // Written before any thread starts, so it serves as the undisturbed result for the same
        // tree and syntax.
        expected.push_back(Generate(*trees.back(), true));
    }
    // Atomic because all four threads may add to it at once.
    std::atomic<int> mismatches(0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        // t is captured by value, as the loop changes it while the threads already run. The
        // containers and the counter are captured by reference and must stay alive and unmoved
        // until the joins below.
        threads.emplace_back([&trees, &expected, &mismatches, t] {
            for (int round = 0; round < 20; ++round)
            {
                for (size_t i = 0; i < trees.size(); ++i)
                {
                    // Shifts each thread's start by 7 so that they work on different trees at a
                    // given step: with 29 statements they begin at 0, 7, 14 and 21. The remainder
                    // wraps the index, so every thread still writes each tree once per round.
                    const size_t index = (i + static_cast<size_t>(t) * 7) % trees.size();
                    if (Generate(*trees[index], true) != expected[index])
                    {
                        ++mismatches;
                    }
                }
            }
        });
    }
    for (std::thread& thread : threads)
    {
        // Joining has to come before the counter is read and before the trees go out of scope.
        // Destroying a thread that is still joinable would end the program.
        thread.join();
    }
    EXPECT_EQ(0, mismatches.load());
}

} // namespace
