// The costs that every ODBC call pays for logging and messages: a log call that
// the level filters out, a written log line (beside formatting the same line
// into memory), and a message lookup that hits the cache (with substitution).
#include "dsi/logging/DSIFileLogger.h"
#include "dsi/messages/DSIMessageSource.h"
#include "support/threads/SharedPtr.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace {

using Kelvra::DSI::DSIFileLogger;
using Kelvra::DSI::DSIMessageSource;
using Kelvra::Support::kelvra_wstring;

// Times logging calls and message lookups, with a loop that only formats for comparison.
// Benchmarks that need files remove them after the timed loop, under paths built here from the
// process id and a short name. The same name gives the same path throughout a process, while
// processes running side by side stay apart. The message benchmark also changes the working
// directory, which the whole process shares, and sets it back before cleaning up.
std::string TempPath(const char* name)
{
    return std::string("/tmp/kelvra_bench_") + std::to_string(getpid()) + "_" + name;
}

void BM_LogCallFilteredOut(benchmark::State& state)
{
    DSIFileLogger logger(TempPath("filtered.log"), Kelvra::Support::LOG_ERROR, "");
    for (auto _ : state)
    {
        logger.LogTrace("Kelvra::ODBC", "Statement", "SQLFetch", "row %d of %s", 42, "table");
    }
    std::remove(TempPath("filtered.log").c_str());
}
BENCHMARK(BM_LogCallFilteredOut);

void BM_LogLineWritten(benchmark::State& state)
{
    const std::string path = TempPath("written.log");
    DSIFileLogger logger(path, Kelvra::Support::LOG_TRACE, "", 0, 1);
    for (auto _ : state)
    {
        // Format and arguments match those of the in-memory baseline, so the gap between the two
        // is what the logger adds to plain formatting.
        logger.LogInfo("Kelvra::ODBC", "Statement", "SQLFetch", "row %d of %s", 42, "table");
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_LogLineWritten);

// Baseline: the same line formatted into memory, without time stamp or file.
void BM_BaselineSnprintfLine(benchmark::State& state)
{
    char buffer[256];
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(
            std::snprintf(buffer, sizeof(buffer), "2024-12-15 11:44:25.123 INFO  tid=4711 Statement::SQLFetch: row %d of %s",
                          42, "table"));
    }
}
BENCHMARK(BM_BaselineSnprintfLine);

void BM_MessageLookupCacheHit(benchmark::State& state)
{
    const std::string dir = TempPath("msg");
    const std::string command = "mkdir -p " + dir + "/en-US";
    if (std::system(command.c_str()) != 0)
    {
        state.SkipWithError("cannot create the message directory");
        return;
    }
    FILE* file = std::fopen((dir + "/en-US/BenchMessages.xml").c_str(), "wb");
    // fputs copies the text as it stands, so the percent placeholders need no escaping. The
    // package ID, key and native code must agree with the 500, "Key" and 1 used below.
    std::fputs("<Messages><Package DefaultComponent=\"Bench\" ID=\"500\">"
               "<Error Key=\"Key\" NativeErrorCode=\"1\">Row %1% of %2% failed.</Error></Package></Messages>",
               file);
    // Closing flushes the buffered text; without it the source could find an empty file.
    std::fclose(file);
    DSIMessageSource* source = new DSIMessageSource(true);
    Kelvra::Support::SharedPtr<Kelvra::Support::IMessageSource> hold(source);
    // Without a driver the directory is relative: run from the message directory.
    char previous[4096];
    if (getcwd(previous, sizeof(previous)) == nullptr || chdir((dir + "/").c_str()) != 0)
    {
        state.SkipWithError("cannot enter the message directory");
        return;
    }
    source->RegisterMessages("BenchMessages", 500);
    const kelvra_wstring key("Key");
    const std::vector<kelvra_wstring> parameters = {kelvra_wstring("5"), kelvra_wstring("7")};
    kelvra_wstring text;
    int32_t code = 0;
    // This first lookup fills the cache, so that the loop times hits only. The parameters fill the
    // placeholders by number, giving "Row 5 of 7 failed."; code starts at 0, so a 1 shows that the
    // entry was found.
    source->LoadMessage("en-US", key, 500, parameters, text, code);
    if (code != 1)
    {
        // No return here: an error set before the loop makes it run zero times, and the code below
        // still restores the directory and removes the files.
        state.SkipWithError("message not found");
    }
    for (auto _ : state)
    {
        source->LoadMessage("en-US", key, 500, parameters, text, code);
        benchmark::DoNotOptimize(text);
    }
    if (chdir(previous) != 0)
    {
        state.SkipWithError("cannot return to the previous directory");
    }
    const std::string cleanup = "rm -rf " + dir;
    if (std::system(cleanup.c_str()) != 0)
    {
        state.SkipWithError("cannot remove the message directory");
    }
}
BENCHMARK(BM_MessageLookupCacheHit);

} // namespace
