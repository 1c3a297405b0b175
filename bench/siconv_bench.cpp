// Direct code-page routines (vector and one-sequence paths) against ICU's
// ucnv conversion of the same text, UTF-8 to UTF-16LE and UTF-32LE and back.
#include "tools/kelvra_siconv.h"

#include <benchmark/benchmark.h>
#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// About 64 KiB of UTF-8 text. Mostly ASCII: prose with a non-ASCII letter
// every few hundred characters. Mixed: words of ASCII, Cyrillic, CJK and an
// occasional emoji.
std::string MakeUtf8(bool mostlyAscii)
{
    // The fixed seed yields the same text on every run, so that figures from different runs
    // measure the same input.
    std::mt19937 rng(42);
    std::string s;
    const char* ascii[] = { "the ", "quick ", "brown ", "fox ", "jumps ", "over ", "lazy ", "dog, ", "and ", "SELECT * FROM t; " };
    const char* other[] = { "caf\xC3\xA9 ", "\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 ", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E ",
                            "\xF0\x9F\x98\x80 ", "na\xC3\xAFve " };
    // Whole words are appended, so a multi-byte sequence is never cut at the end. The text
    // overshoots 65536 by at most 16 bytes: from 65535, the longest word (17 bytes) gives 65552.
    while (s.size() < 65536) {
        // One word in 40 comes from the non-ASCII list in the mostly ASCII text, one in two in the
        // mixed text.
        bool plain = mostlyAscii ? rng() % 40 != 0 : rng() % 2 == 0;
        s += plain ? ascii[rng() % 10] : other[rng() % 5];
    }
    return s;
}

// Converts the whole input in one call, so outSize must hold the complete result; the vector is
// then cut to bout.put, the bytes written.
Bytes ConvertAll(SICONV_PROC proc, const Bytes& in, size_t outSize)
{
    Bytes src(in), out(outSize);
    // The input buffer starts full and the output buffer empty, hence in.size() against 0 in the
    // last field.
    BUF bin = { src.data(), src.size(), BUF_MAPPED, 0, src.size() };
    BUF bout = { out.data(), out.size(), BUF_MAPPED, 0, 0 };
    proc(&bin, &bout);
    out.resize(bout.put);
    return out;
}

const Bytes& Source(int text, unsigned enc)
{
    // One entry per text, filled on first use and not changed afterwards, so the references handed
    // out stay valid for later benchmarks.
    static std::vector<Bytes> cache[2];
    if (cache[text].empty()) {
        std::string u8 = MakeUtf8(text == 0);
        Bytes b(u8.begin(), u8.end());
        // The slots are indexed by the SICONV_ constants, so this order must match their values;
        // slot 2 is an empty filler. The sizes are upper bounds: a UTF-8 byte yields at most one
        // UTF-16 unit (2 bytes) or one UTF-32 unit (4 bytes).
        cache[text] = { b, ConvertAll(utf8_utf16, b, b.size() * 2), {}, ConvertAll(utf8_utf32, b, b.size() * 4) };
    }
    return cache[text][enc];
}

// range(0): 0 mostly ASCII, 1 mixed; range(1): 1 vector paths on, 0 off.
void Direct(benchmark::State& state, unsigned from, unsigned to, SICONV_PROC proc)
{
    const Bytes& in = Source(static_cast<int>(state.range(0)), from);
    // Both buffers are allocated before the loop, so the timing covers the conversion alone.
    Bytes src(in), out(static_cast<size_t>(siconv_size(from, to, in.size())) + 64);
    siconv_vector = static_cast<int>(state.range(1));
    for (auto _ : state) {
        // The BUFs carry the positions of a call, so each round needs new ones to convert the full
        // text from the start.
        BUF bin = { src.data(), src.size(), BUF_MAPPED, 0, src.size() };
        BUF bout = { out.data(), out.size(), BUF_MAPPED, 0, 0 };
        benchmark::DoNotOptimize(proc(&bin, &bout));
        benchmark::ClobberMemory();
    }
    // The switch is global: without this, a run with the vector paths off would leave them off for
    // whatever runs next.
    siconv_vector = 1;
    // Throughput counts source bytes, so directions don't compare directly: 65536 ASCII characters
    // count as 65536 bytes from UTF-8 but 262144 from UTF-32.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}

// Any value other than the first two is taken as UTF-32LE. The names with an explicit byte order
// keep ICU from writing a byte order mark.
const char* IcuName(unsigned e)
{
    return e == SICONV_UTF8 ? "UTF-8" : e == SICONV_UTF16LE ? "UTF-16LE" : "UTF-32LE";
}

// ICU with converters opened once: toUChars/fromUChars for UTF-16, the
// two-converter ucnv_convertEx (through its UTF-16 pivot) for UTF-32.
void Icu(benchmark::State& state, unsigned from, unsigned to)
{
    const Bytes& in = Source(static_cast<int>(state.range(0)), from);
    // Four output bytes per input byte cover the widest growth here, ASCII from UTF-8 to UTF-32.
    Bytes out(in.size() * 4 + 64);
    UErrorCode st = U_ZERO_ERROR;
    UConverter* src = ucnv_open(IcuName(from), &st);
    UConverter* dst = ucnv_open(IcuName(to), &st);
    UChar pivot[1024];
    for (auto _ : state) {
        // ICU calls return at once when the status already holds a failure, so each round starts
        // from a cleared one.
        st = U_ZERO_ERROR;
        int32_t n;
        if (from == SICONV_UTF8 && to == SICONV_UTF16LE)
            n = ucnv_toUChars(src, reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size() / 2),
                              reinterpret_cast<const char*>(in.data()), static_cast<int32_t>(in.size()), &st);
        else if (from == SICONV_UTF16LE && to == SICONV_UTF8)
            n = ucnv_fromUChars(dst, reinterpret_cast<char*>(out.data()), static_cast<int32_t>(out.size()),
                                reinterpret_cast<const UChar*>(in.data()), static_cast<int32_t>(in.size() / 2), &st);
        else {
            // ucnv_convertEx advances both pointers, so they are set anew each round, and the
            // distance t has moved is the output length. Equal pivot pointers mean an empty pivot;
            // the two true flags reset the converters and mark the input as complete.
            char* t = reinterpret_cast<char*>(out.data());
            const char* s = reinterpret_cast<const char*>(in.data());
            UChar *ps = pivot, *pt = pivot;
            ucnv_convertEx(dst, src, &t, t + out.size(), &s, s + in.size(), pivot, &ps, &pt, pivot + 1024, true, true, &st);
            n = static_cast<int32_t>(t - reinterpret_cast<char*>(out.data()));
        }
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    ucnv_close(src);
    ucnv_close(dst);
    // The status is that of the last round; a failure is reported as the benchmark's error.
    if (U_FAILURE(st))
        state.SkipWithError(u_errorName(st));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}

void Args(benchmark::internal::Benchmark* b)
{
    // Each pair is text, then vector switch, in the order Direct reads range(0) and range(1).
    b->ArgNames({ "mixed", "vector" })->Args({ 0, 1 })->Args({ 0, 0 })->Args({ 1, 1 })->Args({ 1, 0 });
}

void IcuArgs(benchmark::internal::Benchmark* b)
{
    // Icu reads only range(0), as the vector switch has no bearing on ICU.
    b->ArgNames({ "mixed" })->Arg(0)->Arg(1);
}

} // namespace

// The second macro argument only names the case in the report; the last one is the routine. Each
// Direct case is followed by the Icu case for the same direction.
BENCHMARK_CAPTURE(Direct, utf8_utf16, SICONV_UTF8, SICONV_UTF16LE, utf8_utf16)->Apply(Args);
BENCHMARK_CAPTURE(Icu, utf8_utf16, SICONV_UTF8, SICONV_UTF16LE)->Apply(IcuArgs);
BENCHMARK_CAPTURE(Direct, utf16_utf8, SICONV_UTF16LE, SICONV_UTF8, utf16_utf8)->Apply(Args);
BENCHMARK_CAPTURE(Icu, utf16_utf8, SICONV_UTF16LE, SICONV_UTF8)->Apply(IcuArgs);
BENCHMARK_CAPTURE(Direct, utf8_utf32, SICONV_UTF8, SICONV_UTF32LE, utf8_utf32)->Apply(Args);
BENCHMARK_CAPTURE(Icu, utf8_utf32, SICONV_UTF8, SICONV_UTF32LE)->Apply(IcuArgs);
BENCHMARK_CAPTURE(Direct, utf32_utf8, SICONV_UTF32LE, SICONV_UTF8, utf32_utf8)->Apply(Args);
BENCHMARK_CAPTURE(Icu, utf32_utf8, SICONV_UTF32LE, SICONV_UTF8)->Apply(IcuArgs);
