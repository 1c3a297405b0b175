// Result cells of the service arrive as text: the cost of turning timestamp and
// day-to-second interval text into typed values and back, beside sscanf.
#include "support/types/TDWDaySecondInterval.h"
#include "support/types/TDWTimestamp.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

using namespace Kelvra::Support;

namespace
{

// 29 February exists only because 2024 is a leap year, so the text also exercises the leap-day
// case of a date check.
const char* const STAMP = "2024-02-29 13:45:07.123456";
const char* const DAYS = "12 03:04:05.678901";

void BM_TimestampSet(benchmark::State& state)
{
    TDWTimestamp value;
    // Measured once outside the loop, so strlen is not part of the timed work.
    const size_t length = std::strlen(STAMP);
    for (auto _ : state)
    {
        value.Set(STAMP, length, true);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_TimestampSet);

void BM_TimestampSscanfBaseline(benchmark::State& state)
{
    int y, mo, d, h, mi, s, f;
    for (auto _ : state)
    {
        // The fraction is read as a plain integer: .123456 gives 123456, but .5 would give 5,
        // since nothing scales it by its digit count.
        std::sscanf(STAMP, "%4d-%2d-%2d %2d:%2d:%2d.%d", &y, &mo, &d, &h, &mi, &s, &f);
        benchmark::DoNotOptimize(f);
    }
}
BENCHMARK(BM_TimestampSscanfBaseline);

void BM_TimestampToCharArray(benchmark::State& state)
{
    const TDWTimestamp value(STAMP, true);
    // The text has 26 characters with six fraction digits, so 32 bytes leave room for a
    // terminator.
    char buffer[32];
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(value.ToCharArray(buffer, 6, false));
    }
}
BENCHMARK(BM_TimestampToCharArray);

void BM_DaySecondIntervalSet(benchmark::State& state)
{
    TDWDaySecondInterval value;
    const size_t length = std::strlen(DAYS);
    for (auto _ : state)
    {
        value.Set(DAYS, length, 9, 6, true);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_DaySecondIntervalSet);

void BM_DaySecondIntervalSscanfBaseline(benchmark::State& state)
{
    unsigned d, h, m, s, f;
    for (auto _ : state)
    {
        // Every %u reads decimal, so 03 gives 3 and the five fields become 12, 3, 4, 5 and 678901.
        std::sscanf(DAYS, "%u %u:%u:%u.%u", &d, &h, &m, &s, &f);
        benchmark::DoNotOptimize(f);
    }
}
BENCHMARK(BM_DaySecondIntervalSscanfBaseline);

} // namespace

