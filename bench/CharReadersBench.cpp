// Values per second of the character-data readers the fetch path uses for text
// columns (integers, doubles, timestamps, GUIDs), beside the C library's own parse
// of the same texts measured in the same run.
#include "support/conversions/IConversionListener.h"
#include "support/conversions/sqltoc/StringTypesConversion.h"
#include "support/types/TDWTimestamp.h"

#include <benchmark/benchmark.h>

#include <sql.h>
#include <sqlext.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using namespace Kelvra::Support;

namespace
{

// Converts one cell of column text per iteration, with a benchmark for each reader. Each benchmark
// builds its pool of texts before the timed loop, then cycles through it by index modulo the pool
// size. The integer and double readers are paired with a C library loop that parses an equal pool,
// since the generator is seeded the same way on every call.
constexpr int DISTINCT = 1024;

// The posted result is neither copied nor inspected, so a report costs the timed loop little more
// than a virtual call.
class CountingListener : public IConversionListener
{
public:
    void Post(const ConversionResult&) override { ++m_count; }
    long long m_count = 0;
};

// Kind 0 gives integers, 1 doubles, 2 timestamps and any other value GUIDs. The vector holds
// exactly DISTINCT entries; with fewer, the callers' modulo indexing would read past its end.
std::vector<std::string> Texts(int kind)
{
    std::mt19937_64 random(42);
    std::vector<std::string> texts;
    char buffer[64];
    for (int i = 0; i < DISTINCT; ++i)
    {
        const unsigned long long r = random();
        switch (kind)
        {
        case 0:
            // The cast keeps the low 32 bits, so about half the texts carry a minus sign and each
            // fits an int.
            std::snprintf(buffer, sizeof(buffer), "%d", static_cast<int>(r));
            break;
        case 1:
            std::snprintf(buffer, sizeof(buffer), "%.17g", static_cast<double>(r % 100000000) / 997.0);
            break;
        case 2:
            // Days stop at 28 so that the date exists in every month, whatever month and year the
            // draw yields.
            std::snprintf(buffer, sizeof(buffer), "%04d-%02d-%02d %02d:%02d:%02d.%06d", static_cast<int>(1 + r % 9999),
                          static_cast<int>(1 + r % 12), static_cast<int>(1 + r % 28), static_cast<int>(r % 24),
                          static_cast<int>(r % 60), static_cast<int>(r % 61), static_cast<int>(r % 1000000));
            break;
        default:
            // The groups reuse bits of the one draw, each cut to its field's digit count: r =
            // 0x1122334455667788 gives 55667788-3344-1122-5566-334455667788.
            std::snprintf(buffer, sizeof(buffer), "%08X-%04X-%04X-%04X-%012llX", static_cast<unsigned>(r),
                          static_cast<unsigned>(r >> 32) & 0xFFFF, static_cast<unsigned>(r >> 48),
                          static_cast<unsigned>(r >> 16) & 0xFFFF, r & 0xFFFFFFFFFFFFULL);
            break;
        }
        texts.push_back(buffer);
    }
    return texts;
}

void BM_TextToInteger(benchmark::State& state)
{
    const std::vector<std::string> texts = Texts(0);
    CountingListener listener;
    size_t i = 0;
    for (auto _ : state)
    {
        const std::string& text = texts[i++ % DISTINCT];
        int value = 0;
        StringTypesConversion::StringToInteger<int>(text.data(), text.size(), false, value, listener);
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TextToInteger);

void BM_StrtolBaseline(benchmark::State& state)
{
    const std::vector<std::string> texts = Texts(0);
    size_t i = 0;
    for (auto _ : state)
    {
        // strtol is given no length and stops at the first character that is not a digit, so it
        // relies on the terminator c_str() guarantees.
        benchmark::DoNotOptimize(std::strtol(texts[i++ % DISTINCT].c_str(), nullptr, 10));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StrtolBaseline);

void BM_TextToDouble(benchmark::State& state)
{
    const std::vector<std::string> texts = Texts(1);
    CountingListener listener;
    size_t i = 0;
    for (auto _ : state)
    {
        const std::string& text = texts[i++ % DISTINCT];
        double value = 0;
        // Set afresh for each text, so anything the reader may write to it cannot reach the next
        // call; 8 is the size of the double.
        long long length = 8;
        StringTypesConversion::ConvertCharToApproxNum(text.data(), static_cast<long long>(text.size()), &value,
                                                      length, listener, true);
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TextToDouble);

void BM_StrtodBaseline(benchmark::State& state)
{
    const std::vector<std::string> texts = Texts(1);
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(std::strtod(texts[i++ % DISTINCT].c_str(), nullptr));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StrtodBaseline);

void BM_TextToTimestamp(benchmark::State& state)
{
    const std::vector<std::string> texts = Texts(2);
    CountingListener listener;
    size_t i = 0;
    for (auto _ : state)
    {
        const std::string& text = texts[i++ % DISTINCT];
        // Constructed inside the loop, so the measured time includes the construction.
        TDWTimestamp value;
        StringTypesConversion::StringToTimestamp(text.data(), text.size(), false, 6, &value, listener);
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TextToTimestamp);

void BM_TextToGuid(benchmark::State& state)
{
    const std::vector<std::string> texts = Texts(3);
    CountingListener listener;
    size_t i = 0;
    for (auto _ : state)
    {
        const std::string& text = texts[i++ % DISTINCT];
        SQLGUID value;
        long long length = 16;
        StringTypesConversion::ConvertCharToGuid(text.data(), text.size(), &value, length, listener);
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TextToGuid);

} // namespace

BENCHMARK_MAIN();
