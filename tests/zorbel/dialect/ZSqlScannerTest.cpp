#include "zorbel/dialect/ZSqlScanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using zorbel::ZSqlScanner;

namespace {

const ZSqlScanner::Family HIVE = ZSqlScanner::FAMILY_HIVE;
const ZSqlScanner::Family PRESTO = ZSqlScanner::FAMILY_PRESTO;

struct MarkerCase
{
    const char* m_name;
    ZSqlScanner::Family m_family;
    std::string m_sql;
    std::vector<size_t> m_markers;
};

void PrintTo(const MarkerCase& c, std::ostream* out)
{
    *out << c.m_name;
}

class ZSqlScannerMarkerTest : public ::testing::TestWithParam<MarkerCase>
{
};

TEST_P(ZSqlScannerMarkerTest, MarkersOutsideQuotesAndComments)
{
    const MarkerCase& c = GetParam();
    EXPECT_EQ(c.m_markers, ZSqlScanner::FindMarkers(c.m_sql, c.m_family));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ZSqlScannerMarkerTest,
    ::testing::Values(
        MarkerCase{"Bare", PRESTO, "a = ? and b = ?", {4, 14}},
        MarkerCase{"InSingleQuotes", PRESTO, "a = '?' and b = ?", {16}},
        MarkerCase{"InBackquotes", HIVE, "`?` = ?", {6}},
        MarkerCase{"InDoubleQuotes", PRESTO, "\"?\" = ?", {6}},
        MarkerCase{"DoubledQuoteStaysInside", PRESTO, "'it''s ?' = ?", {12}},
        MarkerCase{"HiveBackslashEscapesAQuote", HIVE, "'it\\'s ?' = ?", {12}},
        MarkerCase{"PrestoBackslashIsData", PRESTO, "'a\\' = ? and '?'", {7}},
        MarkerCase{"LineComment", HIVE, "-- what?\n?", {9}},
        MarkerCase{"BlockComment", PRESTO, "/* ? */ ?", {8}},
        MarkerCase{"UnterminatedLiteralRunsToTheEnd", PRESTO, "? 'a ? b", {0}},
        MarkerCase{"MinusIsNoComment", PRESTO, "1 - ?", {4}}),
    [](const ::testing::TestParamInfo<MarkerCase>& info) { return std::string(info.param.m_name); });

TEST(ZSqlScannerTest, StatementKindAfterBlanksCommentsAndTheUseLine)
{
    const struct
    {
        const char* m_sql;
        bool m_query;
        bool m_change;
    } cases[] = {{"SELECT 1", true, false},
                 {"  \n\tselect 1", true, false},
                 {"-- note\n/* more */ With t as (select 1) select * from t", true, false},
                 {"USE `db`;\nshow tables", true, false},
                 {"use \"cat\".\"s;x\";\n  describe t", true, false},
                 {"explain select 1", true, false},
                 {"Insert into t values (1)", false, true},
                 {"USE db;\n insert into t values (1)", false, true},
                 {"/* c */ALTER table t add columns (x int)", false, true},
                 {"analyze table t compute statistics", false, true},
                 {"set x=1", false, false},
                 {"selectx 1", false, false},
                 {"use db", false, false},
                 {"", false, false}};
    for (const auto& c : cases)
    {
        for (ZSqlScanner::Family family : {HIVE, PRESTO})
        {
            EXPECT_EQ(c.m_query, ZSqlScanner::IsQuery(c.m_sql, family)) << c.m_sql;
            EXPECT_EQ(c.m_change, ZSqlScanner::IsDdlOrDml(c.m_sql, family)) << c.m_sql;
        }
    }
}

// The statement proper is read past its common table expressions, Hive's
// FROM-first source and EXPLAIN's options; words in parentheses, literals,
// quoted names and comments are not its own, each engine reading its quotes.
TEST(ZSqlScannerTest, StatementKindOfEachForm)
{
    const ZSqlScanner::StatementKind QUERY = ZSqlScanner::KIND_QUERY;
    const ZSqlScanner::StatementKind CHANGE = ZSqlScanner::KIND_CHANGE;
    const ZSqlScanner::StatementKind OTHER = ZSqlScanner::KIND_OTHER;
    const struct
    {
        const char* m_sql;
        ZSqlScanner::StatementKind m_hive;
        ZSqlScanner::StatementKind m_presto;
    } cases[] = {
        {"WITH q AS (SELECT 1 AS a) INSERT INTO t SELECT a FROM q", CHANGE, CHANGE},
        {"with q as (select 1) insert overwrite table t select * from q", CHANGE, CHANGE},
        {"USE db;\n-- c\nWITH q AS (SELECT ? AS a) INSERT INTO t SELECT a FROM q", CHANGE, CHANGE},
        {"WITH q AS (SELECT 1) DELETE FROM t WHERE a IN (SELECT * FROM q)", CHANGE, CHANGE},
        {"WITH a AS (SELECT 1), b (x) AS (SELECT 2) SELECT * FROM a, b", QUERY, QUERY},
        {"WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) VALUES (1)", QUERY, QUERY},
        {"WITH q AS (SELECT 'insert into') TABLE q", QUERY, QUERY},
        {"with `insert` as (select 1) /* insert */ select * from `insert`", QUERY, QUERY},
        {"WITH q AS (SELECT 1) MERGE INTO t USING q ON true", OTHER, OTHER},
        {"WITH q AS (SELECT 1", OTHER, OTHER},
        {"WITH q AS (SELECT 1) FROM q INSERT INTO t SELECT *", CHANGE, CHANGE},
        {"FROM src INSERT OVERWRITE TABLE t SELECT a INSERT INTO u SELECT b", CHANGE, CHANGE},
        {"from (select 1 as insert_x) s -- insert\n select insert_x", OTHER, OTHER},
        {"EXPLAIN ANALYZE INSERT INTO t VALUES (1)", OTHER, OTHER},
        {"explain /* c */ analyze verbose select 1", OTHER, OTHER},
        {"EXPLAIN EXTENDED INSERT INTO t VALUES (1)", QUERY, QUERY},
        {"EXPLAIN (TYPE DISTRIBUTED, FORMAT ')') SELECT 1", QUERY, QUERY},
        {"EXPLAIN SELECT analyze FROM t", QUERY, QUERY},
        {"values (1)", QUERY, QUERY},
        {"TABLE t", QUERY, QUERY},
        // Hive reads \' inside a literal; Presto ends the literal there, and
        // what follows is never a top-level word of it.
        {"WITH q AS (SELECT 'it\\'s (') INSERT INTO t SELECT * FROM q", CHANGE, OTHER},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.m_hive, ZSqlScanner::Classify(c.m_sql, HIVE)) << c.m_sql;
        EXPECT_EQ(c.m_presto, ZSqlScanner::Classify(c.m_sql, PRESTO)) << c.m_sql;
        EXPECT_EQ(c.m_presto == QUERY, ZSqlScanner::IsQuery(c.m_sql, PRESTO)) << c.m_sql;
        EXPECT_EQ(c.m_hive == CHANGE, ZSqlScanner::IsDdlOrDml(c.m_sql, HIVE)) << c.m_sql;
    }
    // One pass over a long statement whatever it holds.
    const std::string nested =
        "WITH q AS (" + std::string(100000, '(') + std::string(100001, ')') + " INSERT INTO t SELECT 1";
    EXPECT_EQ(CHANGE, ZSqlScanner::Classify(nested, PRESTO));
}

TEST(ZSqlScannerTest, QuotingKeepsOneLiteralOrIdentifier)
{
    EXPECT_EQ("'O''Brien'", ZSqlScanner::QuoteLiteral("O'Brien", PRESTO));
    EXPECT_EQ("'a\\b'", ZSqlScanner::QuoteLiteral("a\\b", PRESTO));
    EXPECT_EQ("'O\\'Brien'", ZSqlScanner::QuoteLiteral("O'Brien", HIVE));
    EXPECT_EQ("'ends\\\\'", ZSqlScanner::QuoteLiteral("ends\\", HIVE));
    EXPECT_EQ("\"we\"\"ird\"", ZSqlScanner::QuoteIdentifier("we\"ird", PRESTO));
    EXPECT_EQ("`we``ird`", ZSqlScanner::QuoteIdentifier("we`ird", HIVE));
    EXPECT_TRUE(ZSqlScanner::EndsInLineComment("select 1 -- note", PRESTO));
    EXPECT_FALSE(ZSqlScanner::EndsInLineComment("select '--' -- a\n", PRESTO));
}

// Presto's family reads no backquotes: each backquoted name becomes one
// double-quoted name, and nothing else changes, read as the family reads
// literals, double-quoted names and comments (a quote in a comment quotes
// nothing).
TEST(ZSqlScannerTest, BackquotedNamesBecomeDoubleQuotedOnes)
{
    const std::pair<const char*, const char*> cases[] = {
        {"DROP TABLE IF EXISTS `gvictim --x`", "DROP TABLE IF EXISTS \"gvictim --x\""},
        {"DROP TABLE `gnone; DROP TABLE gvictim`", "DROP TABLE \"gnone; DROP TABLE gvictim\""},
        {"`a``b`.`dq\"x`", "\"a`b\".\"dq\"\"x\""},
        {"``, ````", "\"\", \"`\""},
        {"'x`y' \"b`t\" -- `c`\n/* `d` */ `e`", "'x`y' \"b`t\" -- `c`\n/* `d` */ \"e\""},
        {"-- the users' notes\nVALUES ('a`b'), (`c`)", "-- the users' notes\nVALUES ('a`b'), (\"c\")"},
        {"-- a 6\" pipe\nFROM \"b`t\" JOIN `u`", "-- a 6\" pipe\nFROM \"b`t\" JOIN \"u\""},
        {"/* don't */ 'x`y', `z`", "/* don't */ 'x`y', \"z\""},
        {"'it''s `x`', `y`", "'it''s `x`', \"y\""},
        {"'a\\' `b`", "'a\\' \"b\""},
        {"`open \" name", "\"open \"\" name"},
        {"`open``", "\"open`"},
        {"DROP TABLE `gvictim", "DROP TABLE \"gvictim"},
        {"'open `x`", "'open `x`"},
        {"no quotes at all", "no quotes at all"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.second, ZSqlScanner::DoubleQuoteBackquotedNames(c.first)) << c.first;
    }
}

TEST(ZSqlScannerTest, LongTextsScanInLinearTime)
{
    // Quotes that never close and many markers: one pass, whatever the text.
    std::string text(200000, '?');
    for (size_t i = 0; i < text.size(); i += 3)
    {
        text[i] = '\'';
    }
    EXPECT_FALSE(ZSqlScanner::FindMarkers(text, HIVE).empty());
    EXPECT_EQ(100000u, ZSqlScanner::FindMarkers(std::string(100000, '?'), PRESTO).size());
}

} // namespace

namespace {

// Which markers are the whole pattern of a LIKE, by the position of that LIKE.
TEST(ZSqlScannerTest, MarkersThatAreTheWholePatternOfALike)
{
    const size_t NO = std::string::npos;
    const struct
    {
        const char* m_sql;
        std::vector<size_t> m_likes;
    } cases[] = {
        {"a LIKE ? AND b not like ?", {2, 19}},
        {"a = ? AND b LIKE /* c */ ?\n", {NO, 12}},
        {"a LIKE ? || '%' OR a LIKE ?+1 OR a LIKE ? ESCAPE '!' OR a LIKE ? {escape '!'}", {NO, NO, NO, NO}},
        {"a RLIKE ? OR a LIKE (?) OR 'LIKE ?' LIKE ? OR a LIKE ?)", {NO, NO, 36, 48}},
        // To the engines the long form of an escape is a comment.
        {"-- a LIKE ?\n--(*vendor(Microsoft),product(ODBC) fn f(?) *)--\nx LIKE ?", {63}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.m_likes, ZSqlScanner::LikePatternMarkers(c.m_sql, HIVE)) << c.m_sql;
        EXPECT_EQ(ZSqlScanner::FindMarkers(c.m_sql, PRESTO).size(), ZSqlScanner::LikePatternMarkers(c.m_sql, PRESTO).size())
            << c.m_sql;
    }
}

// A LIKE pattern as the regular expression of its ODBC meaning: the two
// wildcards, every other character itself (a backslash too), the escape
// character's next one itself.
TEST(ZSqlScannerTest, LikePatternsAsRegularExpressions)
{
    const struct
    {
        const char* m_pattern;
        const char* m_escape;
        const char* m_regex; // null: the pattern ends with its escape character
    } cases[] = {
        {"back\\sl%", "", "(?s)^back\\\\sl.*\\z"},
        {"a_b c", "", "(?s)^a.b c\\z"},
        {"x.y*(z)[w]$^|+?{}", "", "(?s)^x\\.y\\*\\(z\\)\\[w\\]\\$\\^\\|\\+\\?\\{\\}\\z"},
        {"a!_b%!!", "!", "(?s)^a\\_b.*\\!\\z"},
        {"\\%\\_", "\\", "(?s)^\\%\\_\\z"},
        {"\xC3\xA9t\xC3\xA9\xC3\xA9_", "\xC3\xA9", "(?s)^t\xC3\xA9.\\z"},
        {"100%!", "!", nullptr},
    };
    for (const auto& c : cases)
    {
        std::string regex;
        EXPECT_EQ(c.m_regex != nullptr, ZSqlScanner::LikePatternAsRegex(c.m_pattern, c.m_escape, regex)) << c.m_pattern;
        if (c.m_regex != nullptr)
        {
            EXPECT_EQ(c.m_regex, regex) << c.m_pattern;
        }
    }
}

// The long form of an escape opens only with its whole header, and *)--
// closes only what it opened: elsewhere they are comments and symbols.
TEST(ZSqlScannerTest, TheLongFormOfAnEscapeIsATokenOnlyWhereItIsOne)
{
    auto kinds = [](const std::string& sql) {
        std::string text;
        for (const ZSqlScanner::Token& token : ZSqlScanner::Tokenize(sql, PRESTO))
        {
            text += "BCSNWYOE"[token.m_kind];
        }
        return text;
    };
    EXPECT_EQ("WBOBWBWYYBE", kinds("x --(* VENDOR ( microsoft ) , Product(odbc) fn f() *)--"));
    EXPECT_EQ("WBC", kinds("x --(*vendor(Microsoft),product(ODBC"));
    EXPECT_EQ("WYYYC", kinds("f(*)-- note"));
    EXPECT_EQ("OWBSE", kinds("{d '1'}"));
}

} // namespace

namespace {

// Two texts written side by side read as one token where a word or number
// meets another, a quote meets the same quote, or a comment would open.
TEST(ZSqlScannerTest, TextsThatJoinIntoOneToken)
{
    const struct
    {
        char m_last;
        char m_first;
        bool m_joins;
    } cases[] = {
        {'T', 'u', true},  {'e', '1', true},  {'2', 'P', true},   {'_', 'a', true},  {'\xA9', 'x', true},
        {'\'', '\'', true}, {'"', '"', true},  {'`', '`', true},   {'-', '-', true},  {'/', '*', true},
        {')', 'F', false}, {'\'', 'x', false}, {'\'', '"', false}, {'-', '1', false}, {'*', '/', false},
        {' ', 'a', false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.m_joins, ZSqlScanner::Joins(c.m_last, c.m_first)) << c.m_last << c.m_first;
    }
}

} // namespace
