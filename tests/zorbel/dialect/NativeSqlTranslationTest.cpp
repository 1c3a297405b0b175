#include "DialectTestSupport.h"

#include "support/exceptions/ErrorException.h"
#include "testlib/RecordingLogger.h"
#include "testlib/sqlengine/SqlEngineTestSupport.h"
#include "zorbel/dialect/NativeSqlTranslation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

using DialectTest::Translate;
using ZorbelODBC::NativeSqlTranslation;
using Kelvra::Support::kelvra_wstring;

namespace {

std::string RemoveLengths(const std::string& sql)
{
    kelvra_wstring text;
    text.SetFromUTF8(sql);
    return Kelvra::Testing::Utf8(NativeSqlTranslation::RemoveVarcharLengths(text));
}

// Presto and the SQL command engine take no VARCHAR length: it goes from the
// statement's own text, never from inside a literal, a quoted name, a comment
// or another word.
TEST(VarcharLengths, GoOnlyWhereTheStatementNamesTheType)
{
    const std::pair<const char*, const char*> cases[] = {
        {"CAST(a AS VARCHAR(20))", "CAST(a AS VARCHAR)"},
        {"varchar(1) x vArChAr(123456)", "varchar x vArChAr"},
        {"'varchar(10)' \"varchar(10)\" `varchar(10)` [varchar(10)]", nullptr},
        {"-- varchar(10)\nvarchar(2) /* varchar(10) */", "-- varchar(10)\nvarchar /* varchar(10) */"},
        {"'it''s' varchar(5) 'varchar(6)'", "'it''s' varchar 'varchar(6)'"},
        {"myvarchar(10) varchar_(1) varchar (10) varchar(x) varchar() varchar(10", nullptr},
        {"'open varchar(10)", nullptr},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.second == nullptr ? c.first : c.second, RemoveLengths(c.first)) << c.first;
    }
}

TEST(VarcharLengths, ReachOnlyEnginesThatTakeThem)
{
    const char* const cast = "SELECT CAST(a AS VARCHAR(20)), 'varchar(10)' FROM t";
    EXPECT_EQ(R"(SELECT CAST("a" AS VARCHAR), 'varchar(10)' FROM "t")", Translate("Presto", cast));
    EXPECT_EQ(R"(SELECT CAST("a" AS VARCHAR), 'varchar(10)' FROM "t")", Translate("SQLCommand", cast));
    // Hive keeps the length, in its own quoting.
    EXPECT_EQ("SELECT CAST(`a` AS VARCHAR(20)), 'varchar(10)' FROM `t`", Translate("Hive", cast));
    // Statements the generator does not write go as written, lengths and all.
    const char* const create = "CREATE TABLE t (c VARCHAR(20))";
    EXPECT_EQ(create, Translate("Presto", create));
}

// What cannot be translated goes exactly as the application wrote it, unless
// the engine would read it otherwise as written: Hive and Spark read a
// double-quoted name as a string and cannot read the ODBC escapes, so there
// such a text is refused.
TEST(Fallback, UntranslatableTextGoesAsWritten)
{
    std::string deepParentheses = "SELECT " + std::string(100000, '(') + "1" + std::string(100000, ')');
    std::string deepFunctions = "SELECT ";
    for (int i = 0; i < 400; ++i)
    {
        deepFunctions += "{fn ABS(";
    }
    deepFunctions += "1";
    for (int i = 0; i < 400; ++i)
    {
        deepFunctions += ")}";
    }
    // t JOIN (u0 JOIN (u1 JOIN ... (un JOIN v ON 1 = 1) ... ON 1 = 1) ON 1 = 1.
    auto rightNestedJoins = [](int depth) {
        std::string sql = "SELECT * FROM t";
        for (int i = 0; i < depth; ++i)
        {
            sql += " JOIN (u" + std::to_string(i);
        }
        sql += " JOIN v ON 1 = 1";
        for (int i = 0; i < depth; ++i)
        {
            sql += ") ON 1 = 1";
        }
        return sql;
    };
    EXPECT_EQ("SELECT * FROM `t` JOIN (`u0` JOIN (`u1` JOIN `v` ON 1 = 1) ON 1 = 1) ON 1 = 1",
              Translate("Hive", rightNestedJoins(2)));
    const std::string deepJoins = rightNestedJoins(400);
    const std::string cases[] = {
        "INSERT INTO t VALUES ('a', ?)",
        "UPDATE t SET c = 1 WHERE d = 'x'",
        "DELETE FROM t",
        "DROP TABLE t",
        "SELECT a FROM t INTERSECT SELECT a FROM u",
        "SELEC a FROM t",
        "SELECT a FROM",
        "SELECT 'unterminated",
        std::string("SELECT a\0b FROM t", 17),
        deepParentheses,
        deepJoins,
    };
    // Escape clauses that no engine can run with their meaning: refused with the
    // reason, never sent with their braces.
    const std::pair<std::string, const char*> refused[] = {
        {"SELECT {guid '12345678-1234-1234-1234-123456789012'}", "it has no GUID type for a GUID literal"},
        {deepFunctions, "its ODBC escape clauses are nested deeper than 64"},
    };
    for (const char* dsi : {"Hive", "Spark", "Presto", "SQLCommand"})
    {
        const bool hiveFamily = std::string(dsi) == "Hive" || std::string(dsi) == "Spark";
        for (const std::string& sql : cases)
        {
            const bool misread = hiveFamily && sql.find_first_of("{\"") != std::string::npos;
            const std::string sent = Translate(dsi, sql);
            EXPECT_EQ(misread ? std::string("error HYC00 101 ZStatementNotTranslatable") : sql,
                      misread ? sent.substr(0, 41) : sent)
                << dsi << ": " << sql.substr(0, 80);
        }
        for (const auto& c : refused)
        {
            const std::string sent = Translate(dsi, c.first);
            EXPECT_EQ(0u, sent.find("error HYC00 101 ZStatementNotTranslatable(")) << dsi << ": " << sent.substr(0, 80);
            EXPECT_NE(std::string::npos, sent.find(c.second)) << dsi << ": " << sent.substr(0, 80);
        }
    }
    // Refused on the sending side only where the engine would misread the text:
    // a double-quoted name or a brace inside a literal or a comment is no reason.
    const char* const plain = "INSERT INTO t VALUES ('a \"b\" {c}') -- \"d\" {e}";
    EXPECT_EQ(plain, Translate("Hive", plain));
    EXPECT_EQ("error HYC00 101 ZStatementNotTranslatable", Translate("Hive", "INSERT INTO \"t\" VALUES (1)").substr(0, 41));
}

// A closing semicolon ends the statement and is not sent, whichever road the
// statement takes; a semicolon in a literal, a quoted name or a comment is
// text; several statements go as written (for Hive and Spark, their literals
// and LIKE patterns as ODBC reads them), or are refused where Hive and Spark
// would misread them.
TEST(ClosingSemicolon, EndsTheStatementAndIsNotSent)
{
    const struct
    {
        const char* m_sql;
        const char* m_hive;
        const char* m_presto;
    } cases[] = {
        {"SELECT e_id FROM sh_emp WHERE e_hired = {d '2019-01-15'};",
         "SELECT `e_id` FROM `sh_emp` WHERE `e_hired` = DATE '2019-01-15'",
         R"(SELECT "e_id" FROM "sh_emp" WHERE "e_hired" = DATE '2019-01-15')"},
        {"SELECT a FROM t ; -- done\n /* really */ ", "SELECT `a` FROM `t`", R"(SELECT "a" FROM "t")"},
        {"SELECT ';' AS a, 'x' AS \"y;\" FROM t -- ;\n;", "SELECT ';' AS `a`, 'x' AS `y;` FROM `t`",
         R"(SELECT ';' AS "a", 'x' AS "y;" FROM "t")"},
        {"INSERT INTO t VALUES (1, {d '2020-01-02'});", "INSERT INTO t VALUES (1, DATE '2020-01-02')",
         "INSERT INTO t VALUES (1, DATE '2020-01-02')"},
        {"WITH q AS (SELECT {fn UCASE(a)} AS u FROM t) SELECT u FROM q;\t",
         "WITH q AS (SELECT upper(`a`) AS u FROM t) SELECT u FROM q", R"(WITH q AS (SELECT upper("a" ) AS u FROM t) SELECT u FROM q)"},
        // Without the parser's road no VARCHAR length goes (as without a semicolon).
        {"CREATE TABLE t (c VARCHAR(20));", "CREATE TABLE t (c VARCHAR(20))", "CREATE TABLE t (c VARCHAR(20))"},
        {"SELECT a FROM t -- ;", "SELECT `a` FROM `t`", R"(SELECT "a" FROM "t")"},
        {"SELECT 1; SELECT 2", "SELECT 1; SELECT 2", "SELECT 1; SELECT 2"},
        {"SELECT 'it''s'; SELECT p FROM t WHERE p LIKE 'a\\%'",
         "SELECT 'it\\'s'; SELECT p FROM t WHERE p RLIKE '(?s)^a\\\\\\\\.*\\\\z'",
         "SELECT 'it''s'; SELECT p FROM t WHERE p LIKE 'a\\%'"},
        {"SELECT {fn UCASE(a)} FROM t; SELECT 2;", "error: send them one by one", "SELECT {fn UCASE(a)} FROM t; SELECT 2;"},
    };
    for (const auto& c : cases)
    {
        for (const char* dsi : {"Hive", "Spark", "Presto", "SQLCommand"})
        {
            const bool hiveFamily = std::string(dsi) == "Hive" || std::string(dsi) == "Spark";
            const std::string expected = hiveFamily ? c.m_hive : c.m_presto;
            const std::string sent = Translate(dsi, c.m_sql);
            if (expected.compare(0, 7, "error: ") == 0)
            {
                EXPECT_EQ(0u, sent.find("error HYC00 101 ZStatementNotTranslatable(")) << dsi << ": " << c.m_sql;
                EXPECT_NE(std::string::npos, sent.find(expected.substr(7))) << dsi << ": " << sent;
            }
            else
            {
                EXPECT_EQ(expected, sent) << dsi << ": " << c.m_sql;
            }
        }
    }
}

// A name quoted with the identifier quote character (a backquote) is one name
// on every engine and on both roads, whatever it holds: Hive and Spark read
// it as written, Presto and the SQL command engine get it in double quotes.
// Comments, literals and double-quoted names are read as the scanner reads
// them, so a quote in a comment changes nothing after it.
TEST(QuotedNames, StayOneNameOnEveryEngineAndRoad)
{
    const struct
    {
        const char* m_sql;
        const char* m_hive;
        const char* m_presto;
    } cases[] = {
        // The statements the parser does not take.
        {"DROP TABLE IF EXISTS `gvictim --x`", nullptr, "DROP TABLE IF EXISTS \"gvictim --x\""},
        {"DROP TABLE IF EXISTS `gnone; DROP TABLE gvictim`", nullptr,
         "DROP TABLE IF EXISTS \"gnone; DROP TABLE gvictim\""},
        {"INSERT INTO `gvictim VALUES (9) --` VALUES (1)", nullptr, "INSERT INTO \"gvictim VALUES (9) --\" VALUES (1)"},
        {"DELETE FROM `nv --x` WHERE a = 99", nullptr, "DELETE FROM \"nv --x\" WHERE a = 99"},
        {"CREATE TABLE `x--;``\"y` (a int)", nullptr, "CREATE TABLE \"x--;`\"\"y\" (a int)"},
        {"ALTER TABLE `x--;``\"y` ADD COLUMNS (`b``` int)", nullptr,
         "ALTER TABLE \"x--;`\"\"y\" ADD COLUMNS (\"b`\" int)"},
        {"WITH q AS (SELECT a FROM `nv --x`) SELECT a FROM q", nullptr,
         "WITH q AS (SELECT a FROM \"nv --x\") SELECT a FROM q"},
        {"SELECT a, row_number() OVER (ORDER BY a) FROM `nv --x`", nullptr,
         "SELECT a, row_number() OVER (ORDER BY a) FROM \"nv --x\""},
        {"USE `s;x`; SELECT 1", nullptr, "USE \"s;x\"; SELECT 1"},
        // A quote in a comment quotes nothing: the literal after it keeps its
        // backquote, on the road the parser does not take and on its own.
        {"INSERT INTO nstore -- the users' notes\nVALUES ('a`b')", nullptr, nullptr},
        {"/* don't */ INSERT INTO nstore VALUES ('x`y')", nullptr, nullptr},
        {"/* don't */ WITH q AS (SELECT 'x`y' AS v) SELECT v FROM `q`", nullptr,
         "/* don't */ WITH q AS (SELECT 'x`y' AS v) SELECT v FROM \"q\""},
        {"WITH q AS (SELECT 1 AS a) -- a 6\" pipe\nSELECT a FROM \"b`t\"", "error", nullptr},
        // The statements the parser takes: the generator quotes them itself.
        {"SELECT a FROM `x--;``\"y`", "SELECT `a` FROM `x--;``\"y`", "SELECT \"a\" FROM \"x--;`\"\"y\""},
        {"SELECT a -- a 6\" pipe\nFROM \"b`t\"", "SELECT `a` FROM `b``t`", "SELECT \"a\" FROM \"b`t\""},
        {"SELECT 'x`y' /* don't */ FROM `nv --x`", "SELECT 'x`y' FROM `nv --x`", "SELECT 'x`y' FROM \"nv --x\""},
    };
    for (const auto& c : cases)
    {
        for (const char* dsi : {"Hive", "Spark", "Presto", "SQLCommand"})
        {
            const bool hiveFamily = std::string(dsi) == "Hive" || std::string(dsi) == "Spark";
            const char* expected = hiveFamily ? c.m_hive : c.m_presto;
            const std::string sent = Translate(dsi, c.m_sql);
            if (expected != nullptr && std::string(expected) == "error")
            {
                EXPECT_EQ(0u, sent.find("error HYC00 101 ZStatementNotTranslatable(")) << dsi << ": " << sent;
                continue;
            }
            EXPECT_EQ(expected == nullptr ? c.m_sql : expected, sent) << dsi << ": " << c.m_sql;
        }
    }
}

TEST(Fallback, SelectAsIsRefused)
{
    for (const char* sql : {"SELECT AS x FROM t", "  \t select as", "\nSelect As x"})
    {
        EXPECT_EQ(std::string("error HY000 101 InvalidSelectStatement(") + sql + ")", Translate("Presto", sql)) << sql;
        EXPECT_EQ(std::string("error HY000 101 InvalidSelectStatement(") + sql + ")", Translate("Hive", sql)) << sql;
    }
    // Only a text that fails to translate: SELECT ASC is a column.
    EXPECT_EQ("SELECT `ASC` FROM `t`", Translate("Hive", "SELECT \"ASC\" FROM t"));
    EXPECT_EQ("SELECT  AS", Translate("Hive", "SELECT  AS"));
}

// A failure is logged at error level without the statement, which holds the
// application's values; the statement itself only at debug level.
TEST(Logging, FailureLogsTheStatementOnlyAtDebugLevel)
{
    Kelvra::Testing::RecordingLogger logger;
    const std::string sql = "INSERT INTO t VALUES ('s3cr3t')";
    EXPECT_EQ(sql, Translate("Presto", sql, "", &logger));
    bool error = false;
    bool debug = false;
    for (const std::string& line : logger.m_lines)
    {
        if (line.compare(0, 5, "ERROR") == 0)
        {
            error = true;
            EXPECT_EQ(std::string::npos, line.find("s3cr3t")) << line;
        }
        if (line.compare(0, 5, "DEBUG") == 0 && line.find("s3cr3t") != std::string::npos)
        {
            debug = true;
        }
    }
    EXPECT_TRUE(error);
    EXPECT_TRUE(debug);

    Kelvra::Testing::RecordingLogger quiet;
    EXPECT_EQ("SELECT 1", Translate("Presto", "SELECT 1", "", &quiet));
    for (const std::string& line : quiet.m_lines)
    {
        EXPECT_NE(0, line.compare(0, 5, "ERROR")) << line;
    }
}

TEST(Settings, TheEngineComesFromTheDsiSetting)
{
    Kelvra::Testing::SqlEngineConnection connection;
    Kelvra::DSI::DSIConnSettingRequestMap settings;
    kelvra_wstring out;
    try
    {
        NativeSqlTranslation::ToNativeSQL(&connection.Get(), settings, nullptr, nullptr, kelvra_wstring("SELECT 1"),
                                          out);
        ADD_FAILURE() << "translated without an engine";
    }
    catch (const Kelvra::Support::ErrorException& e)
    {
        EXPECT_EQ("28000 2 DSIReqSettingNotFound(DSI)", Kelvra::Testing::Describe(e));
    }
    // An engine the driver does not know has no dialect: the text as written.
    EXPECT_EQ("SELECT a FROM t", Translate("Oracle", "SELECT a FROM t"));
}

// The replacement tables are built at the first translation of the process,
// whichever threads translate first.
TEST(Threads, FirstTranslationsOnManyThreadsAtOnce)
{
    // One connection per thread, made before the threads (a driver's set-up is
    // the framework's, once per process); the translations are theirs alone.
    std::vector<std::unique_ptr<Kelvra::Testing::SqlEngineConnection>> connections;
    std::vector<std::string> results(6);
    for (size_t i = 0; i < results.size(); ++i)
    {
        connections.emplace_back(new Kelvra::Testing::SqlEngineConnection());
    }
    std::vector<std::thread> threads;
    for (size_t i = 0; i < results.size(); ++i)
    {
        threads.emplace_back([i, &results, &connections] {
            Kelvra::DSI::DSIConnSettingRequestMap settings;
            settings[kelvra_wstring("DSI")] = Kelvra::Support::Variant(std::string(i % 2 == 0 ? "Presto" : "Hive"));
            // Half of them begin on the road of statements the parser does not
            // take, which reads the same tables.
            const char* const statements[] = {"WITH q AS (SELECT {fn LCASE(a)} AS b FROM t) SELECT * FROM q",
                                              "SELECT CAST({fn LCASE(a)} AS FLOAT) FROM t"};
            for (size_t k = 0; k < 2; ++k)
            {
                kelvra_wstring out;
                NativeSqlTranslation::ToNativeSQL(&connections[i]->Get(), settings, nullptr, nullptr,
                                                  kelvra_wstring(statements[(i / 2 + k) % 2]), out);
                results[i] += Kelvra::Testing::Utf8(out) + (k == 0 ? "\n" : "");
            }
        });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    for (size_t i = 0; i < results.size(); ++i)
    {
        const std::string plain = i % 2 == 0 ? R"(SELECT CAST(lower("a" ) AS double) FROM "t")"
                                             : "SELECT CAST(lower(`a`) AS double) FROM `t`";
        const std::string cte = i % 2 == 0 ? R"(WITH q AS (SELECT lower("a" ) AS b FROM t) SELECT * FROM q)"
                                           : "WITH q AS (SELECT lower(`a`) AS b FROM t) SELECT * FROM q";
        EXPECT_EQ((i / 2) % 2 == 0 ? cte + "\n" + plain : plain + "\n" + cte, results[i]);
    }
}

} // namespace
