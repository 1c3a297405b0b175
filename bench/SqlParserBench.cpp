// The SQL parser, and the parser with the SQL-92 generator and with the Hive and
// Presto dialect generators, against the scanner: the same scanner, token
// buffers and limit checks without the parser are the baseline, measured in the
// same run. The connection reports a Hive connection's keyword list, the
// longest any engine has, so that every word of a statement is checked against
// it. A mixed corpus (short statements and 10 KB
// ones), and each statement shape at 1 KB and 100 KB, so that the time per byte
// can be compared across sizes.
#include "sqlengine/generator/PSSql92Generator.h"
#include "sqlengine/parser/PSParseTreeBuilder.h"
#include "sqlengine/parser/PSParser.h"
#include "sqlengine/limits/PSLimitChecker.h"
#include "sqlengine/parsetree/PSNonTerminalParseNode.h"
#include "sqlengine/parsetree/PSRootParseNode.h"
#include "support/exceptions/ErrorException.h"
#include "testlib/sqlengine/SqlEngineTestSupport.h"
#include "zorbel/dialect/HiveQLGenerator.h"
#include "zorbel/dsi/ZConnection.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Kelvra::SQLEngine::PSLimitChecker;
using Kelvra::SQLEngine::PSParser;
using Kelvra::SQLEngine::PSParseTreeBuilder;
using Kelvra::Support::kelvra_wstring;

enum Shape
{
    WIDE_SELECT,
    IN_LIST,
    OR_CHAIN,
    UNION_ALL,
    CONCAT_CHAIN,
    LONG_CASE,
    SHAPE_COUNT
};

const char* const SHAPE_NAMES[] = {"wide select list",   "long IN list", "long OR chain",
                                   "UNION ALL branches", "|| chain",     "long CASE"};

// A statement of the shape, grown item by item to at least the given size.
std::string Statement(Shape shape, size_t bytes)
{
    std::string text;
    std::string tail;
    switch (shape)
    {
    case WIDE_SELECT:
        text = "SELECT c0";
        tail = " FROM t";
        break;
    case IN_LIST:
        text = "SELECT a FROM t WHERE a IN (0";
        tail = ")";
        break;
    case OR_CHAIN:
        text = "SELECT a FROM t WHERE a = 0";
        break;
    case UNION_ALL:
        text = "SELECT a, b FROM t0 WHERE b > 0";
        break;
    case CONCAT_CHAIN:
        text = "SELECT c0";
        tail = " FROM t";
        break;
    case LONG_CASE:
        text = "SELECT CASE a WHEN 0 THEN 'v0'";
        tail = " END FROM t";
        break;
    default:
        break;
    }
    for (int i = 1; text.size() + tail.size() < bytes; ++i)
    {
        const std::string n = std::to_string(i);
        switch (shape)
        {
        case WIDE_SELECT:
            text += ", c" + n;
            break;
        case IN_LIST:
            text += ", " + n;
            break;
        case OR_CHAIN:
            text += " OR a = " + n;
            break;
        case UNION_ALL:
            text += " UNION ALL SELECT a, b FROM t" + n + " WHERE b > " + n;
            break;
        case CONCAT_CHAIN:
            text += " || c" + n;
            break;
        case LONG_CASE:
            text += " WHEN " + n + " THEN 'v" + n + "'";
            break;
        default:
            break;
        }
    }
    return text + tail;
}

std::vector<kelvra_wstring> MixedCorpus()
{
    const char* const shortStatements[] = {
        "SELECT a, b FROM t WHERE a = ?",
        "SELECT * FROM orders o JOIN customers c ON o.cid = c.id WHERE c.name LIKE 'A%' ORDER BY o.total DESC",
        "SELECT COUNT(*), region FROM sales GROUP BY region HAVING SUM(amount) > 1000",
        "SELECT {fn UCASE(name)}, {d '2020-01-31'}, {ts '2020-01-31 10:00:00'} FROM people",
        "SELECT TOP 10 id FROM events WHERE kind IN ('a', 'b', 'c') AND at > ?",
        "SELECT CASE WHEN x > 0 THEN 'pos' WHEN x < 0 THEN 'neg' ELSE 'zero' END FROM nums",
        "SELECT a FROM t UNION SELECT b FROM u ORDER BY 1",
        "{call refresh_stats(?, 'daily')}",
        "SELECT CAST(price AS DECIMAL(10, 2)), EXTRACT(YEAR FROM sold) FROM goods LIMIT 100",
        "SELECT * FROM {oj a LEFT OUTER JOIN b ON a.id = b.id} WHERE b.id IS NULL",
        "INSERT INTO log (at, msg) VALUES (CURRENT_TIMESTAMP, 'started')",
        "SELECT x FROM t WHERE EXISTS (SELECT 1 FROM u WHERE u.x = t.x)",
    };
    std::vector<kelvra_wstring> corpus;
    for (const char* statement : shortStatements)
    {
        corpus.emplace_back(statement);
    }
    for (int shape = 0; shape < SHAPE_COUNT; ++shape)
    {
        corpus.emplace_back(Statement(static_cast<Shape>(shape), 10 * 1024));
    }
    return corpus;
}

size_t Utf8Bytes(const std::vector<kelvra_wstring>& corpus)
{
    size_t bytes = 0;
    for (const kelvra_wstring& statement : corpus)
    {
        bytes += static_cast<size_t>(statement.GetLength());
    }
    return bytes;
}

struct Fixture
{
    Fixture()
    {
        Kelvra::SQLEngine::PSNonTerminalParseNode::InitializeMaps();
        const kelvra_wstring keywords(ZorbelODBC::ZConnection::HiveKeywords());
        m_connection.SetText(Kelvra::DSI::DSI_CONN_KEYWORDS, keywords.GetAsAnsiString(Kelvra::Support::ENC_UTF_8).c_str());
    }
    Kelvra::Testing::SqlEngineConnection m_connection;
};

// Baseline: the scanner alone, with the builder's buffers and the limit checks.
void Scan(Fixture& fixture, const kelvra_wstring& statement)
{
    PSLimitChecker checker(&fixture.m_connection.Get(), true, false);
    PSParseTreeBuilder builder(checker, statement);
    benchmark::DoNotOptimize(builder.ScanTokens(nullptr));
}

void Parse(Fixture& fixture, const kelvra_wstring& statement)
{
    benchmark::DoNotOptimize(PSParser::Parse(&fixture.m_connection.Get(), statement, false));
}

// What a translation does: parse, write the tree back as SQL-92 (or find that
// it is not written: the corpus's INSERT), free the tree.
void ParseAndGenerate(Fixture& fixture, const kelvra_wstring& statement)
{
    std::unique_ptr<Kelvra::SQLEngine::PSRootParseNode> root =
        PSParser::Parse(&fixture.m_connection.Get(), statement, false);
    Kelvra::SQLEngine::PSSql92Generator generator(true, true);
    generator.SetRootNode(root.get());
    try
    {
        benchmark::DoNotOptimize(generator.GenerateSqlFragment(root->GetRootNode()));
    }
    catch (const Kelvra::Support::ErrorException&)
    {
    }
}

// What a connection's translation does for its engine: parse, write the tree
// in the engine's dialect, free the tree.
template <ZorbelODBC::InterfaceType Engine>
void ParseAndTranslate(Fixture& fixture, const kelvra_wstring& statement)
{
    std::unique_ptr<Kelvra::SQLEngine::PSRootParseNode> root =
        PSParser::Parse(&fixture.m_connection.Get(), statement, false);
    ZorbelODBC::HiveQLGenerator generator(Engine, nullptr);
    generator.SetRootNode(root.get());
    try
    {
        benchmark::DoNotOptimize(generator.GenerateSqlFragment(root->GetRootNode()));
    }
    catch (const Kelvra::Support::ErrorException&)
    {
    }
}

template <void (*Work)(Fixture&, const kelvra_wstring&)>
void BM_Mixed(benchmark::State& state)
{
    Fixture fixture;
    const std::vector<kelvra_wstring> corpus = MixedCorpus();
    for (auto _ : state)
    {
        for (const kelvra_wstring& statement : corpus)
        {
            Work(fixture, statement);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Utf8Bytes(corpus)));
}
BENCHMARK_TEMPLATE(BM_Mixed, Scan)->Name("Mixed/scan (baseline)");
BENCHMARK_TEMPLATE(BM_Mixed, Parse)->Name("Mixed/parse");
BENCHMARK_TEMPLATE(BM_Mixed, ParseAndGenerate)->Name("Mixed/parse+generate");
BENCHMARK_TEMPLATE(BM_Mixed, ParseAndTranslate<ZorbelODBC::INTERFACE_HIVE>)->Name("Mixed/parse+Hive");
BENCHMARK_TEMPLATE(BM_Mixed, ParseAndTranslate<ZorbelODBC::INTERFACE_PRESTO>)->Name("Mixed/parse+Presto");

template <void (*Work)(Fixture&, const kelvra_wstring&)>
void BM_Shape(benchmark::State& state)
{
    Fixture fixture;
    const Shape shape = static_cast<Shape>(state.range(0));
    const kelvra_wstring statement(Statement(shape, static_cast<size_t>(state.range(1))));
    for (auto _ : state)
    {
        Work(fixture, statement);
    }
    state.SetLabel(SHAPE_NAMES[shape]);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * statement.GetLength());
}

void Shapes(benchmark::internal::Benchmark* benchmark)
{
    for (int shape = 0; shape < SHAPE_COUNT; ++shape)
    {
        benchmark->Args({shape, 1024})->Args({shape, 100 * 1024});
    }
}
BENCHMARK_TEMPLATE(BM_Shape, Scan)->Name("Shape/scan (baseline)")->Apply(Shapes);
BENCHMARK_TEMPLATE(BM_Shape, Parse)->Name("Shape/parse")->Apply(Shapes);
BENCHMARK_TEMPLATE(BM_Shape, ParseAndGenerate)->Name("Shape/parse+generate")->Apply(Shapes);
BENCHMARK_TEMPLATE(BM_Shape, ParseAndTranslate<ZorbelODBC::INTERFACE_HIVE>)->Name("Shape/parse+Hive")->Apply(Shapes);
BENCHMARK_TEMPLATE(BM_Shape, ParseAndTranslate<ZorbelODBC::INTERFACE_PRESTO>)
    ->Name("Shape/parse+Presto")
    ->Apply(Shapes);

} // namespace
