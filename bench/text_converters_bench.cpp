// The text paths every ODBC call crosses, each beside ICU doing the same work in
// the same run: decoding application text into wide strings, encoding wide strings
// into SQLWCHAR output buffers of both driver-manager widths, and converting a
// long value piecewise through a stream converter; and opening a converter.
#include "support/text/EncodingInfo.h"
#include "support/text/kelvra_wstring.h"
#include "support/text/ODBCStringConverter.h"
#include "support/text/WideStreamConverterFactory.h"
#include "support/text/WideStringConverter.h"

#include <benchmark/benchmark.h>
#include <unicode/ucnv.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace Kelvra::Support;

namespace {

// About 4 KiB of mostly-ASCII UTF-8 (a column value or an SQL text).
std::string MakeText()
{
    std::mt19937 rng(7);
    const char* words[] = { "SELECT ", "name, ", "price ", "FROM ", "orders ", "WHERE ", "caf\xC3\xA9 ", "id = 42 " };
    std::string s;
    while (s.size() < 4096)
    {
        s += words[rng() % 8];
    }
    return s;
}

void BM_DecodeUtf8_Converter(benchmark::State& state)
{
    WideStringConverter conv;
    const std::string text = MakeText();
    kelvra_wstring out;
    for (auto _ : state)
    {
        conv.ConvertToWString(reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()),
                              ENC_UTF_8, out);
        benchmark::DoNotOptimize(out.GetConstBuffer());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_DecodeUtf8_Converter);

void BM_DecodeUtf8_IcuOpenPerCall(benchmark::State& state)
{
    const std::string text = MakeText();
    std::vector<UChar> out(text.size());
    for (auto _ : state)
    {
        UErrorCode status = U_ZERO_ERROR;
        UConverter* cnv = ucnv_open("UTF-8", &status);
        int32_t n = ucnv_toUChars(cnv, out.data(), static_cast<int32_t>(out.size()), text.data(),
                                  static_cast<int32_t>(text.size()), &status);
        ucnv_close(cnv);
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_DecodeUtf8_IcuOpenPerCall);

void BM_SqlwcharOutput(benchmark::State& state)
{
    const EncodingType encoding = state.range(0) == 2 ? ENC_UTF_16LE : ENC_UTF_32LE;
    WideStringConverter wide;
    ODBCStringConverter conv(encoding, wide);
    const kelvra_wstring text(MakeText());
    std::vector<unsigned char> buffer(static_cast<size_t>(text.GetLength() + 1) * 4);
    for (auto _ : state)
    {
        bool truncated = false;
        benchmark::DoNotOptimize(conv.ConvertWStringToSQLWCHARString(text, buffer.data(), static_cast<int>(buffer.size()),
                                                                     true, truncated));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.GetLength() * 2);
}
BENCHMARK(BM_SqlwcharOutput)->Arg(2)->Arg(4);

void BM_StreamUtf8ToUtf16(benchmark::State& state)
{
    WideStreamConverterFactory factory;
    const bool icu = state.range(0) != 0;
    const std::string text = MakeText();
    std::unique_ptr<IWStreamConverter> c(factory.MakeNewWStreamConverter(icu ? ENC_ISO_8859_2 : ENC_UTF_8,
                                                                         ENC_UTF_16LE, true));
    unsigned char target[1024];
    for (auto _ : state)
    {
        c->ReInitialize();
        c->SetSource(reinterpret_cast<const unsigned char*>(text.data()), static_cast<long long>(text.size()));
        long long total = 0;
        do
        {
            c->SetTarget(target, sizeof target);
            total += c->Convert(true);
        } while (c->HasTargetDataLeft());
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.SetLabel(icu ? "ICU (ISO-8859-2)" : "code-page routine (UTF-8)");
}
BENCHMARK(BM_StreamUtf8ToUtf16)->Arg(0)->Arg(1);

// Opening and closing a converter ICU loads from its data (each strict decode
// and each stream converter does), through the driver (which holds the guard
// that a fork takes alone) and straight into ICU, from one and from several
// threads at once.
void BM_OpenCloseConverter_Driver(benchmark::State& state)
{
    for (auto _ : state)
    {
        WideStringConverter::CloseConverter(WideStringConverter::OpenConverter(ENC_ISO_8859_2));
    }
}
BENCHMARK(BM_OpenCloseConverter_Driver)->Threads(1)->Threads(4);

void BM_OpenCloseConverter_Icu(benchmark::State& state)
{
    const char* name = EncodingInfo::GetEncodingName(ENC_ISO_8859_2);
    for (auto _ : state)
    {
        UErrorCode status = U_ZERO_ERROR;
        ucnv_close(ucnv_open(name, &status));
    }
}
BENCHMARK(BM_OpenCloseConverter_Icu)->Threads(1)->Threads(4);

} // namespace
