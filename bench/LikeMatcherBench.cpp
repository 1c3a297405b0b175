// LIKE matching of catalog filters: a compiled pattern over catalog-sized names,
// beside a plain byte comparison of the same value in the same run, and the
// adversarial patterns whose work must stay polynomial.
#include "dsi/collation/DSIBinaryCollation.h"
#include "support/text/kelvra_wstring.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

using namespace Kelvra::DSI;
using namespace Kelvra::Support;

namespace {

std::string Encode(const std::string& text, EncodingType encoding)
{
    return kelvra_wstring(text).GetAsAnsiString(encoding);
}

void Run(benchmark::State& state, const std::string& pattern, const std::string& value, EncodingType encoding)
{
    DSIBinaryCollation collation;
    const std::string p = Encode(pattern, encoding);
    AutoPtr<ILikeMatcher> matcher = collation.CreateLikeMatcher(reinterpret_cast<const uint8_t*>(p.data()),
                                                                static_cast<uint32_t>(p.size()), nullptr, 0, encoding);
    const std::string v = Encode(value, encoding);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(matcher->Match(v.data(), static_cast<uint32_t>(v.size())));
    }
}

void BM_ExactCompareBaseline(benchmark::State& state)
{
    const std::string p = Encode("CUSTOMER_ORDERS_2026", ENC_UTF_16LE);
    const std::string v = Encode("CUSTOMER_ORDERS_2026", ENC_UTF_16LE);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(p.size() == v.size() && std::memcmp(p.data(), v.data(), v.size()) == 0);
    }
}
BENCHMARK(BM_ExactCompareBaseline);

void BM_LikePrefixUtf16(benchmark::State& state)
{
    Run(state, "CUSTOMER%", "CUSTOMER_ORDERS_2026", ENC_UTF_16LE);
}
BENCHMARK(BM_LikePrefixUtf16);

void BM_LikeInfixUtf16(benchmark::State& state)
{
    Run(state, "%ORDER_%2026", "CUSTOMER_ORDERS_2026", ENC_UTF_16LE);
}
BENCHMARK(BM_LikeInfixUtf16);

// Underscores count characters: each one steps over a whole surrogate pair.
void BM_SearchPatternUnderscoresUtf16(benchmark::State& state)
{
    DSIBinaryCollation collation;
    const std::string p = Encode("MY\\_TABLE___%", ENC_UTF_16LE);
    const std::string e = Encode("\\", ENC_UTF_16LE);
    AutoPtr<ILikeMatcher> matcher = collation.CreateSearchPatternMatcher(
        reinterpret_cast<const uint8_t*>(p.data()), static_cast<uint32_t>(p.size()),
        reinterpret_cast<const uint8_t*>(e.data()), static_cast<uint32_t>(e.size()), ENC_UTF_16LE);
    kelvra_wstring name;
    name.SetFromUTF8("MY_TABLE\xf0\x9d\x84\x9e_2026_ORDERS");
    const std::string v = name.GetAsAnsiString(ENC_UTF_16LE);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(matcher->Match(v.data(), static_cast<uint32_t>(v.size())));
    }
}
BENCHMARK(BM_SearchPatternUnderscoresUtf16);

void BM_LikeChainOfPercents(benchmark::State& state)
{
    std::string pattern;
    for (int i = 0; i < state.range(0); ++i)
    {
        pattern += "%a";
    }
    Run(state, pattern + "%b", std::string(static_cast<size_t>(state.range(0)) * 4, 'a'), ENC_UTF_8);
}
BENCHMARK(BM_LikeChainOfPercents)->Arg(16)->Arg(64)->Arg(256);

} // namespace
