// The translation corpus: statements as ODBC applications and BI tools write
// them, with what each engine family is sent for them (corpus/hive.txt for Hive
// and Spark, corpus/presto.txt for Presto and the SQL command engine). Every
// text sent is also read by an independent parser of the engine's dialect
// (corpus/check-dialect.mjs), so that a form the engine would refuse is found
// here, not by the application.
#include "DialectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using DialectTest::Translate;

namespace {

const std::string CORPUS_DIR = std::string(KELVRA_SOURCE_DIR) + "/tests/zorbel/dialect/corpus/";

// One case of a corpus file:
//   > the statement as the application writes it
//   < what the engine is sent: the text, "=" for the statement as written, or
//     "error " and the start of the error raised instead
//   ~ optional: what the family's second engine (Spark, the SQL command engine)
//     is sent where it differs
//   ! optional: why the independent parser refuses this text although the
//     engine runs it (the parser's own fault, checked to stay one)
//   @ optional: SQLite's statement of the same answer (the end-to-end corpus
//     run compares the two through the service emulator)
struct CorpusCase
{
    std::string m_where;
    std::string m_input;
    std::string m_expected;
    std::string m_second;
    std::string m_parserFault;
    std::string m_sent;
};

std::vector<CorpusCase> ReadCorpus(const std::string& name)
{
    std::ifstream file(CORPUS_DIR + name);
    EXPECT_TRUE(file.good()) << CORPUS_DIR + name;
    std::vector<CorpusCase> cases;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number)
    {
        if (line.size() < 2 || line[1] != ' ')
        {
            continue;
        }
        const std::string text = line.substr(2);
        switch (line[0])
        {
        case '>':
            cases.push_back({name + ":" + std::to_string(number), text, "", "", "", ""});
            break;
        case '<':
            cases.back().m_expected = text;
            break;
        case '~':
            cases.back().m_second = text;
            break;
        case '!':
            cases.back().m_parserFault = text;
            break;
        default:
            break;
        }
    }
    return cases;
}

bool IsError(const std::string& text)
{
    return text.compare(0, 6, "error ") == 0;
}

// The error's state, component and key: the engine's name in the message
// differs between the two engines of a family.
std::string ErrorKind(const std::string& text)
{
    const size_t parameters = text.find('(');
    return text.substr(0, parameters);
}

// The parser's verdict on each statement: "ok" or its complaint.
std::vector<std::string> CheckDialects(const std::vector<std::pair<std::string, std::string>>& statements)
{
    char path[] = "/tmp/kelvra-dialect-XXXXXX";
    const int fd = mkstemp(path);
    EXPECT_NE(-1, fd);
    std::string input;
    for (const auto& statement : statements)
    {
        input += statement.first + "\t" + statement.second + "\n";
    }
    EXPECT_EQ(static_cast<ssize_t>(input.size()), write(fd, input.data(), input.size()));
    close(fd);
    const std::string command = "node '" + CORPUS_DIR + "check-dialect.mjs' " + path + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::vector<std::string> verdicts;
    std::string current;
    int c = 0;
    while (pipe != nullptr && (c = std::fgetc(pipe.get())) != EOF)
    {
        if (c == '\n')
        {
            verdicts.push_back(current);
            current.clear();
        }
        else
        {
            current += static_cast<char>(c);
        }
    }
    unlink(path);
    return verdicts;
}

// The outermost ODBC escape clauses of a statement as [begin, end) spans:
// braces outside '...' literals ('' inside), "..." and `...` names and
// comments.
std::vector<std::pair<size_t, size_t>> OutermostClauses(const std::string& sql)
{
    std::vector<std::pair<size_t, size_t>> clauses;
    int depth = 0;
    size_t open = 0;
    for (size_t i = 0; i < sql.size(); ++i)
    {
        const char c = sql[i];
        if (c == '\'' || c == '"' || c == '`')
        {
            size_t end = i + 1;
            while (end < sql.size() && (sql[end] != c || (end + 1 < sql.size() && sql[end + 1] == c && ++end)))
            {
                ++end;
            }
            i = end;
        }
        else if (sql.compare(i, 2, "--") == 0)
        {
            i = std::min(sql.find('\n', i), sql.size());
        }
        else if (sql.compare(i, 2, "/*") == 0)
        {
            i = std::min(sql.find("*/", i), sql.size()) + 1;
        }
        else if (c == '{' && depth++ == 0)
        {
            open = i;
        }
        else if (c == '}' && depth > 0 && --depth == 0)
        {
            clauses.emplace_back(open, i + 1);
        }
    }
    return clauses;
}

// Each statement of the corpus that the generator writes is written again
// inside a CTE, where the parser does not take it: every escape clause must be
// written as alone, every other token as written, and every clause's text must
// stand, in order, in what the generator wrote for the plain statement.
TEST(TranslationCorpus, EscapeClausesTranslateTheSameOnEitherRoad)
{
    const std::string open = "WITH q AS (";
    const std::string close = ") SELECT * FROM q";
    size_t compared = 0;
    for (const auto& family : {std::make_pair("hive.txt", "Hive"), std::make_pair("presto.txt", "Presto"),
                               std::make_pair("hive.txt", "Spark"), std::make_pair("presto.txt", "SQLCommand")})
    {
        const bool hiveFamily = family.first == std::string("hive.txt");
        for (const CorpusCase& c : ReadCorpus(family.first))
        {
            const std::vector<std::pair<size_t, size_t>> clauses = OutermostClauses(c.m_input);
            const std::string plain = Translate(family.second, c.m_input);
            // A call is a statement of its own, as is one ended by a semicolon;
            // Hive's LIKE escape rewrites the LIKE before it.
            if (clauses.empty() || IsError(plain) || plain == c.m_input || c.m_input[0] == '{' ||
                c.m_input.find(';') != std::string::npos ||
                (hiveFamily && c.m_input.find("{escape") != std::string::npos))
            {
                continue;
            }
            std::string expected = open;
            size_t from = 0;
            size_t found = 0;
            for (const auto& clause : clauses)
            {
                const std::string text = c.m_input.substr(clause.first, clause.second - clause.first);
                const std::string prefix = text.compare(0, 3, "{oj") == 0      ? "SELECT * FROM "
                                           : text.compare(0, 6, "{LIMIT") == 0 ? "SELECT 1 "
                                                                               : "SELECT ";
                const std::string alone = Translate(family.second, open + prefix + text + close);
                ASSERT_EQ(0u, alone.find(open + prefix)) << c.m_where << " (" << family.second << "): " << alone;
                const std::string written =
                    alone.substr(open.size() + prefix.size(), alone.size() - open.size() - prefix.size() - close.size());
                expected += c.m_input.substr(from, clause.first - from) + written;
                from = clause.second;
                found = plain.find(written, found);
                EXPECT_NE(std::string::npos, found)
                    << c.m_where << " (" << family.second << "): " << written << " is not in " << plain;
                found = found == std::string::npos ? 0 : found + written.size();
            }
            expected += c.m_input.substr(from) + close;
            EXPECT_EQ(expected, Translate(family.second, open + c.m_input + close))
                << c.m_where << " (" << family.second << ")";
            ++compared;
        }
    }
    EXPECT_GT(compared, 300u);
}

TEST(TranslationCorpus, EveryEngineIsSentTextOfTheSameMeaningThatItsGrammarAccepts)
{
    struct Family
    {
        const char* m_file;
        const char* m_engines[2];
        const char* m_dialects[2];
    };
    const Family families[] = {
        {"hive.txt", {"Hive", "Spark"}, {"hive", "spark"}},
        {"presto.txt", {"Presto", "SQLCommand"}, {"trino", "trino"}},
    };
    std::vector<std::pair<std::string, std::string>> statements;
    std::vector<const CorpusCase*> checked;
    std::vector<std::vector<CorpusCase>> corpora;
    for (const Family& family : families)
    {
        corpora.push_back(ReadCorpus(family.m_file));
        for (CorpusCase& c : corpora.back())
        {
            const std::string expected = c.m_expected == "=" ? c.m_input : c.m_expected;
            c.m_sent = Translate(family.m_engines[0], c.m_input);
            if (IsError(expected))
            {
                EXPECT_EQ(0u, c.m_sent.find(expected)) << c.m_where << ": " << c.m_input;
            }
            else
            {
                EXPECT_EQ(expected, c.m_sent) << c.m_where << ": " << c.m_input;
            }
            // Both engines of a family are sent the same text, unless the case
            // says otherwise.
            const std::string second = Translate(family.m_engines[1], c.m_input);
            if (!c.m_second.empty())
            {
                EXPECT_EQ(c.m_second, second) << c.m_where << ": " << family.m_engines[1];
            }
            else
            {
                EXPECT_EQ(IsError(c.m_sent) ? ErrorKind(c.m_sent) : c.m_sent,
                          IsError(second) ? ErrorKind(second) : second)
                    << c.m_where << ": " << family.m_engines[1];
            }
            // What the driver wrote is checked; a text sent as written is the
            // application's own.
            const std::string secondSent = c.m_second.empty() ? c.m_sent : second;
            if (!IsError(c.m_sent) && c.m_expected != "=")
            {
                statements.emplace_back(family.m_dialects[0], c.m_sent);
                checked.push_back(&c);
            }
            if (!IsError(secondSent) && c.m_expected != "=" && (family.m_dialects[1] != std::string(family.m_dialects[0]) || !c.m_second.empty()))
            {
                statements.emplace_back(family.m_dialects[1], secondSent);
                checked.push_back(&c);
            }
        }
    }
    ASSERT_GT(statements.size(), 100u);
    const std::vector<std::string> verdicts = CheckDialects(statements);
    ASSERT_EQ(statements.size(), verdicts.size())
        << "the dialect check did not run (scripts/npm-peers.sh installs its parser): "
        << (verdicts.empty() ? std::string() : verdicts.front());
    for (size_t i = 0; i < verdicts.size(); ++i)
    {
        const CorpusCase& c = *checked[i];
        // An exception names its dialect ("spark: ...") or holds for every one.
        const std::string& fault = c.m_parserFault;
        const size_t colon = fault.find(": ");
        const bool excepted =
            !fault.empty() && (colon == std::string::npos || fault.compare(0, colon, statements[i].first) == 0 ||
                               fault.compare(0, colon, "hive") * fault.compare(0, colon, "spark") *
                                       fault.compare(0, colon, "trino") != 0);
        if (!excepted)
        {
            EXPECT_EQ("ok", verdicts[i]) << c.m_where << " (" << statements[i].first << "): " << c.m_sent;
        }
        else
        {
            EXPECT_NE("ok", verdicts[i]) << c.m_where << " (" << statements[i].first
                                         << "): the parser now accepts it; drop the exception";
        }
    }
}

} // namespace
