// Side-by-side costs of the number parsers and printers on the fetch path,
// each beside the C library routine it replaces, measured in the same run.
#include "support/numbers/NumberConverter.h"
#include "support/numbers/kelvra_strtod.h"
#include "tools/atod.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using Kelvra::Support::NumberConverter;

namespace
{

// Integer cells: mixed widths (1 to 19 digits, uniformly) and signs.
const std::vector<std::string>& IntegerTexts()
{
    static const std::vector<std::string> texts = [] {
        std::mt19937_64 rng(1);
        std::vector<std::string> out;
        for (int i = 0; i < 1024; ++i)
        {
            long long v = static_cast<long long>(rng() >> (rng() % 63));
            out.push_back(std::to_string((i & 1) ? -v : v));
        }
        return out;
    }();
    return texts;
}

// Integer cells as counts and keys mostly look: 1 to 6 digits.
const std::vector<std::string>& ShortIntegerTexts()
{
    static const std::vector<std::string> texts = [] {
        std::mt19937_64 rng(5);
        std::vector<std::string> out;
        for (int i = 0; i < 1024; ++i)
        {
            long long v = static_cast<long long>(rng() % 1000000) >> (rng() % 17);
            out.push_back(std::to_string((i % 5 == 0) ? -v : v));
        }
        return out;
    }();
    return texts;
}

// Floating-point cells: up to 17 significant digits, mostly modest exponents.
const std::vector<std::string>& DoubleTexts()
{
    static const std::vector<std::string> texts = [] {
        std::mt19937_64 rng(2);
        std::vector<std::string> out;
        char buffer[64];
        for (int i = 0; i < 1024; ++i)
        {
            double v = std::ldexp(static_cast<double>(rng() >> 11), static_cast<int>(rng() % 80) - 60);
            int digits = 3 + static_cast<int>(rng() % 15);
            std::snprintf(buffer, sizeof buffer, "%.*g", digits, (i & 1) ? -v : v);
            out.push_back(buffer);
        }
        return out;
    }();
    return texts;
}

// The cost of the harness alone (pick a text, touch it), to read the
// figures below net of it.
void BM_Baseline_PickText(benchmark::State& state)
{
    const auto& texts = state.range(0) ? ShortIntegerTexts() : IntegerTexts();
    size_t i = 0;
    for (auto _ : state)
    {
        const std::string& t = texts[i++ & 1023];
        benchmark::DoNotOptimize(t.data()[t.size() - 1]);
    }
}
BENCHMARK(BM_Baseline_PickText)->ArgName("short")->Arg(0)->Arg(1);

void BM_ParseInt64_Strict(benchmark::State& state)
{
    const auto& texts = state.range(0) ? ShortIntegerTexts() : IntegerTexts();
    size_t i = 0;
    for (auto _ : state)
    {
        const std::string& t = texts[i++ & 1023];
        benchmark::DoNotOptimize(NumberConverter::ConvertStringToInt64(t.data(), t.size(), true));
    }
}
BENCHMARK(BM_ParseInt64_Strict)->ArgName("short")->Arg(0)->Arg(1);

void BM_ParseInt64_strtoll(benchmark::State& state)
{
    const auto& texts = state.range(0) ? ShortIntegerTexts() : IntegerTexts();
    size_t i = 0;
    for (auto _ : state)
    {
        const std::string& t = texts[i++ & 1023];
        char* end;
        benchmark::DoNotOptimize(std::strtoll(t.c_str(), &end, 10));
        benchmark::DoNotOptimize(end);
    }
}
BENCHMARK(BM_ParseInt64_strtoll)->ArgName("short")->Arg(0)->Arg(1);

void BM_ParseDouble_atod(benchmark::State& state)
{
    const auto& texts = DoubleTexts();
    size_t i = 0;
    for (auto _ : state)
    {
        const std::string& t = texts[i++ & 1023];
        int length = static_cast<int>(t.size());
        benchmark::DoNotOptimize(atod(t.data(), &length));
    }
}
BENCHMARK(BM_ParseDouble_atod);

void BM_ParseDouble_kelvra_strtod(benchmark::State& state)
{
    const auto& texts = DoubleTexts();
    size_t i = 0;
    for (auto _ : state)
    {
        const std::string& t = texts[i++ & 1023];
        char* end;
        benchmark::DoNotOptimize(kelvra_strtod(t.c_str(), &end));
        benchmark::DoNotOptimize(end);
    }
}
BENCHMARK(BM_ParseDouble_kelvra_strtod);

void BM_ParseDouble_strtod(benchmark::State& state)
{
    const auto& texts = DoubleTexts();
    size_t i = 0;
    for (auto _ : state)
    {
        const std::string& t = texts[i++ & 1023];
        char* end;
        benchmark::DoNotOptimize(std::strtod(t.c_str(), &end));
        benchmark::DoNotOptimize(end);
    }
}
BENCHMARK(BM_ParseDouble_strtod);

// The whole converter path (special words, switch, strictness) over atod.
void BM_ParseDouble_ConverterStrict(benchmark::State& state)
{
    const auto& texts = DoubleTexts();
    size_t i = 0;
    for (auto _ : state)
    {
        const std::string& t = texts[i++ & 1023];
        benchmark::DoNotOptimize(NumberConverter::ConvertStringToType<double>(t.data(), t.size(), true));
    }
}
BENCHMARK(BM_ParseDouble_ConverterStrict);

const std::vector<long long>& IntegerValues()
{
    static const std::vector<long long> values = [] {
        std::vector<long long> out;
        for (const std::string& t : IntegerTexts())
        {
            out.push_back(std::strtoll(t.c_str(), nullptr, 10));
        }
        return out;
    }();
    return values;
}

void BM_PrintInt64_Buffer(benchmark::State& state)
{
    const auto& values = IntegerValues();
    size_t i = 0;
    char buffer[24];
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(NumberConverter::ConvertInt64ToString(values[i++ & 1023], sizeof buffer, buffer));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PrintInt64_Buffer);

void BM_PrintInt64_snprintf(benchmark::State& state)
{
    const auto& values = IntegerValues();
    size_t i = 0;
    char buffer[24];
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%lld", values[i++ & 1023]));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PrintInt64_snprintf);

const std::vector<double>& DoubleValues()
{
    static const std::vector<double> values = [] {
        std::vector<double> out;
        for (const std::string& t : DoubleTexts())
        {
            out.push_back(std::strtod(t.c_str(), nullptr));
        }
        return out;
    }();
    return values;
}

void BM_PrintDouble_Converter(benchmark::State& state)
{
    const auto& values = DoubleValues();
    size_t i = 0;
    char buffer[32];
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(NumberConverter::ConvertDouble64ToCharArray(values[i++ & 1023], buffer));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PrintDouble_Converter);

void BM_PrintDouble_snprintf(benchmark::State& state)
{
    const auto& values = DoubleValues();
    size_t i = 0;
    char buffer[32];
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.15g", values[i++ & 1023]));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PrintDouble_snprintf);

} // namespace
