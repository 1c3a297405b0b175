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
