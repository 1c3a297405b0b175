// The row store's split of result text into rows and fields, beside the
// plainest scan that finds the same separators with memchr, over the same
// 100 MB of seven-column 0x01-delimited text, in the same run.
#include "zorbel/results/ResultSet.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

std::atomic<unsigned long long> s_allocations(0);

const std::string& ResultText()
{
    static const std::string text = [] {
        std::string out;
        const size_t target = 100 * 1000 * 1000;
        out.reserve(target + 200);
        char line[200];
        for (unsigned long long row = 0; out.size() < target; ++row)
        {
            const int length = std::snprintf(
                line, sizeof(line), "%llu\x01%llu\x01%llu.%03llu\x01" "customer-%07llu\x01" "2024-%02llu-%02llu\x01"
                "2024-01-15 %02llu:%02llu:%02llu\x01%llu.%02llu\n",
                row % 100000, 5000000000ULL + row, row % 977, row % 1000, row, row % 12 + 1, row % 28 + 1,
                row % 24, row % 60, (row * 7) % 60, row % 100000, row % 100);
            out.append(line, static_cast<size_t>(length));
        }
        return out;
    }();
    return text;
}

// Finds every line feed, and every delimiter of each line, as the store must.
void BM_MemchrScanBaseline(benchmark::State& state)
{
    const std::string& text = ResultText();
    for (auto _ : state)
    {
        const char* data = text.data();
        const char* end = data + text.size();
        size_t separators = 0;
        while (const char* lineFeed = static_cast<const char*>(std::memchr(data, '\n', end - data)))
        {
            for (const char* at = data; (at = static_cast<const char*>(std::memchr(at, '\x01', lineFeed - at)));
                 ++at)
            {
                ++separators;
            }
            ++separators;
            data = lineFeed + 1;
        }
        benchmark::DoNotOptimize(separators);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_MemchrScanBaseline)->Unit(benchmark::kMillisecond);

void BM_ResultSetAddRows(benchmark::State& state)
{
    zorbel::ResultSet store;
    store.SetDelimiter('\x01');
    for (const char* type : {"int", "bigint", "double", "string", "date", "timestamp", "decimal(12,2)"})
    {
        store.AddColumn(type, type);
    }
    // The store swaps the text in and hands the previous buffer back: with two
    // copies of the text in turn, no iteration copies 100 MB.
    std::string text = ResultText();
    std::string first = ResultText();
    store.AddRows(first, ZorbelODBC::DELETE_ROW_KEEP_TRAILING, nullptr);
    unsigned long long allocations = 0;
    unsigned long long rows = 0;
    for (auto _ : state)
    {
        store.ClearRows();
        const unsigned long long before = s_allocations.load();
        benchmark::DoNotOptimize(store.AddRows(text, ZorbelODBC::DELETE_ROW_KEEP_TRAILING, nullptr));
        allocations += s_allocations.load() - before;
        rows = store.GetRowCount();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["allocations_per_chunk"] = static_cast<double>(allocations) / state.iterations();
}
BENCHMARK(BM_ResultSetAddRows)->Unit(benchmark::kMillisecond);

} // namespace

// Counts the allocations of the process, to show that a chunk that fits the
// store's index allocates nothing.
void* operator new(size_t size)
{
    ++s_allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size))
    {
        return memory;
    }
    throw std::bad_alloc();
}

// The replacement pair allocates with malloc, so free is the matching release.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, size_t) noexcept
{
    std::free(memory);
}
