// Cells per second of the SQL-to-C conversions on the fetch path, each run through
// the converter objects the cursor uses (holder in, application buffer out), beside
// a plain memcpy or snprintf of the same data measured in the same run. Every run
// converts a million cells.
#include "support/conversions/ConversionResult.h"
#include "support/conversions/SqlConverterFactory.h"
#include "support/types/SqlCData.h"
#include "support/types/SqlCTypeMetadata.h"
#include "support/types/SqlCTypeMetadataFactory.h"
#include "support/types/SqlData.h"
#include "support/types/SqlDataFactory.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/SqlTypeMetadataFactory.h"
#include "support/types/TDWExactNumericType.h"

#include <benchmark/benchmark.h>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace Kelvra::Support;

namespace
{

// CELLS is not a multiple of DISTINCT: 1,000,000 = 976 * 1024 + 576, so in each iteration the
// first 576 values of a table are used 977 times and the rest 976 times.
constexpr int CELLS = 1000000;
// The size of every value table below. The loops index with i % DISTINCT and no bounds check, so a
// table with fewer entries would be read past its end.
constexpr int DISTINCT = 1024;

// A value kept in its stored form (for the date-time types) or any fixed record.
class StoredValue : public SqlData
{
public:
    // The length is recorded once, here. Later writes go through GetBuffer and replace the bytes
    // in place, so they must fit the size given now.
    StoredValue(SqlTypeMetadata* metadata, size_t size) : SqlData(metadata), m_bytes(size, '\0')
    {
        StoreLength(static_cast<std::uint32_t>(size));
    }
    std::uint8_t* GetBuffer() override { return reinterpret_cast<std::uint8_t*>(&m_bytes[0]); }

private:
    std::string m_bytes;
};

// One column and one bound buffer, with the converter the factory gives for them.
struct Fetch
{
    // Text columns use an attached buffer, so each cell can point at bytes held elsewhere; the
    // other types own their storage. A bufferLength of 0 is passed for fixed-size C types. The
    // vector then still gets 64 bytes, enough for a SQL_NUMERIC_STRUCT or SQL_TIMESTAMP_STRUCT,
    // while the octet length told to the target stays 0.
    Fetch(std::int16_t sqlType, std::int16_t cType, long long bufferLength, EncodingType sqlEncoding = ENC_UTF_8)
        : metadata(SqlTypeMetadataFactory().CreateNewSqlTypeMetadata(
              sqlType, false, (SQL_VARCHAR == sqlType || SQL_WVARCHAR == sqlType) ? TDW_BUFFER_ATTACHED
                                                                                    : TDW_BUFFER_OWNED)),
          buffer(static_cast<size_t>(bufferLength < 64 ? 64 : bufferLength)), target(cFactory, cType)
    {
        metadata->SetEncoding(sqlEncoding);
        if (SQL_TYPE_TIMESTAMP == sqlType)
        {
            // Six fraction digits match Timestamps(), whose fractions are whole microseconds, so
            // no digits are lost when a timestamp is written as text.
            metadata->SetPrecision(6);
            value.Attach(new StoredValue(metadata.Get(), sizeof(SQL_TIMESTAMP_STRUCT)));
        }
        else
        {
            value.Attach(SqlDataFactory().CreateNewSqlData(metadata.Get()));
        }
        target.GetMetadata()->SetOctetLength(static_cast<std::uint64_t>(bufferLength));
        target.GetMetadata()->SetPrecision(38);
        // Scale 4 matches the four fraction digits that Decimals() prints. With at most 11 digits
        // before the point, a value needs 15 of the 38 digits allowed.
        target.GetMetadata()->SetScale(4);
        target.SetBuffer(buffer.data());
        // Made last, so that the factory is handed a value and a target whose encoding, precision,
        // scale, length and buffer are already set.
        converter = SqlConverterFactory::GetProcessWide().CreateNewSqlToCConverter(*value, target, nullptr);
    }

    // Converts one cell; an outcome would be a heap copy, so the fetch path has none.
    void Convert()
    {
        // A null result means there is nothing to report. Any other result belongs to the caller
        // and has to be deleted here, or a million cells would leak a million objects.
        ConversionResult* result = converter->Convert(*value, target);
        if (nullptr != result)
        {
            delete result;
        }
        // Makes the buffer's address visible to the optimizer as used, so the converted bytes
        // cannot be treated as dead stores.
        benchmark::DoNotOptimize(buffer.data());
    }

    // Members are built in declaration order, whatever the initializer list says: the factory and
    // the buffer must stay above target, which is constructed from the one and later pointed at
    // the other.
    SqlCTypeMetadataFactory cFactory;
    // Declared before value, which is created from this raw pointer, so that it is destroyed after
    // it.
    AutoPtr<SqlTypeMetadata> metadata;
    AutoPtr<SqlData> value;
    std::vector<char> buffer;
    SqlCData target;
    AutoPtr<ISqlToCConverter> converter;
};

// Built on the first call and shared from then on. The benchmarks call it before their timed loop,
// so the cost of making the texts is not measured. The fixed seed gives the converter and its
// memcpy baseline the same texts.
const std::vector<std::string>& Texts()
{
    static const std::vector<std::string> texts = [] {
        std::mt19937 rng(3);
        std::vector<std::string> out;
        for (int i = 0; i < DISTINCT; ++i)
        {
            // Lengths run from 4 to 43 characters, well inside the 256-byte targets, so no
            // conversion here has to truncate.
            std::string text(4 + rng() % 40, 'a');
            for (char& c : text)
            {
                c = static_cast<char>('a' + rng() % 26);
            }
            out.push_back(text);
        }
        return out;
    }();
    return texts;
}

// The same texts as UTF-16LE: a zero byte after each character, so "ab" becomes 61 00 62 00. This
// works because Texts() holds ASCII letters alone; other characters would need a real conversion.
const std::vector<std::string>& WideTexts()
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out;
        for (const std::string& text : Texts())
        {
            std::string wide;
            for (char c : text)
            {
                wide.push_back(c);
                wide.push_back('\0');
            }
            out.push_back(wide);
        }
        return out;
    }();
    return texts;
}

// One table per type T, each with its own static. T must be the type whose bytes the column's
// value stores, because RunFixed copies them raw.
template <typename T>
const std::vector<T>& Integers()
{
    static const std::vector<T> values = [] {
        std::mt19937_64 rng(4);
        std::vector<T> out;
        for (int i = 0; i < DISTINCT; ++i)
        {
            // The shift of 0 to 62 bits varies the magnitude, and with it the number of digits to
            // print: a shift of 62 leaves a value from 0 to 3, a shift of 0 keeps all 64 bits. For
            // int the cast keeps the low 32.
            const T v = static_cast<T>(rng() >> (rng() % 63));
            out.push_back((i & 1) ? static_cast<T>(-v) : v);
        }
        return out;
    }();
    return values;
}

// Dividing by 1 to 1000 gives most values a long fraction, which makes the text conversions work
// for their digits. The standard does not fix the algorithm of uniform_real_distribution, so the
// values may differ between standard libraries, but not between a converter and its baseline in
// one run.
const std::vector<double>& Doubles()
{
    static const std::vector<double> values = [] {
        std::mt19937_64 rng(5);
        std::uniform_real_distribution<double> mantissa(-1000000.0, 1000000.0);
        std::vector<double> out;
        for (int i = 0; i < DISTINCT; ++i)
        {
            out.push_back(mantissa(rng) / static_cast<double>(1 + rng() % 1000));
        }
        return out;
    }();
    return values;
}

const std::vector<TDWExactNumericType>& Decimals()
{
    static const std::vector<TDWExactNumericType> values = [] {
        std::mt19937_64 rng(6);
        std::vector<TDWExactNumericType> out;
        char text[64];
        for (int i = 0; i < DISTINCT; ++i)
        {
            // Every third value (i = 0, 3, 6 and so on) is negative. %04u keeps leading zeros, so
            // a fraction of 7 is written as .0007 and not .7. The longest text has 17 characters:
            // sign, 11 digits, point and 4 digits.
            std::snprintf(text, sizeof(text), "%s%llu.%04u", (i % 3) ? "" : "-", static_cast<unsigned long long>(rng() % 100000000000ULL),
                          static_cast<unsigned>(rng() % 10000));
            out.emplace_back(text, false);
        }
        return out;
    }();
    return values;
}

const std::vector<SQL_TIMESTAMP_STRUCT>& Timestamps()
{
    static const std::vector<SQL_TIMESTAMP_STRUCT> values = [] {
        std::mt19937 rng(7);
        std::vector<SQL_TIMESTAMP_STRUCT> out;
        for (int i = 0; i < DISTINCT; ++i)
        {
            // Days stop at 28, so each date exists in its month whatever the year. The fraction
            // field counts nanoseconds; multiplying by 1000 makes it whole microseconds. Braced
            // initialization evaluates left to right, so the fields draw from the generator in a
            // fixed order.
            SQL_TIMESTAMP_STRUCT ts{static_cast<SQLSMALLINT>(1970 + rng() % 80), static_cast<SQLUSMALLINT>(1 + rng() % 12),
                                    static_cast<SQLUSMALLINT>(1 + rng() % 28), static_cast<SQLUSMALLINT>(rng() % 24),
                                    static_cast<SQLUSMALLINT>(rng() % 60), static_cast<SQLUSMALLINT>(rng() % 60),
                                    static_cast<SQLUINTEGER>((rng() % 1000000) * 1000)};
            out.push_back(ts);
        }
        return out;
    }();
    return values;
}

// Valid only for a benchmark that handles exactly CELLS cells per iteration. The count is widened
// to 64 bits before multiplying, since 3,000 iterations already make 3,000,000,000 cells.
void Report(benchmark::State& state)
{
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * CELLS);
}

// ---- Converters -------------------------------------------------------------------

void BM_VarcharToChar(benchmark::State& state)
{
    Fetch fetch(SQL_VARCHAR, SQL_C_CHAR, 256);
    const std::vector<std::string>& texts = Texts();
    for (auto _ : state)
    {
        for (int i = 0; i < CELLS; ++i)
        {
            const std::string& text = texts[i % DISTINCT];
            // Points the value at the table's bytes without copying them, so the copy into the
            // target is what is measured. The cast is there because AttachBuffer takes a non-const
            // pointer; the table is static and outlives the fetch.
            fetch.value->AttachBuffer(reinterpret_cast<std::uint8_t*>(const_cast<char*>(text.data())),
                                      static_cast<std::uint32_t>(text.size()));
            fetch.Convert();
        }
    }
    Report(state);
}

void BM_WVarcharToWChar(benchmark::State& state)
{
    // The encoding must agree with the bytes WideTexts() makes; the default of UTF-8 would misread
    // every second byte.
    Fetch fetch(SQL_WVARCHAR, SQL_C_WCHAR, 256, ENC_UTF_16LE);
    const std::vector<std::string>& texts = WideTexts();
    for (auto _ : state)
    {
        for (int i = 0; i < CELLS; ++i)
        {
            const std::string& text = texts[i % DISTINCT];
            // The length is in bytes, not characters: a 10-character text is attached as 20 bytes.
            fetch.value->AttachBuffer(reinterpret_cast<std::uint8_t*>(const_cast<char*>(text.data())),
                                      static_cast<std::uint32_t>(text.size()));
            fetch.Convert();
        }
    }
    Report(state);
}

// Feeds a fixed-size column by copying raw bytes into the value's own buffer, then converts. T
// must be trivially copyable and laid out as the value stores it. The memcpy is timed along with
// the conversion.
template <typename T>
void RunFixed(benchmark::State& state, Fetch& fetch, const std::vector<T>& values)
{
    for (auto _ : state)
    {
        for (int i = 0; i < CELLS; ++i)
        {
            std::memcpy(fetch.value->GetBuffer(), &values[i % DISTINCT], sizeof(T));
            fetch.Convert();
        }
    }
    Report(state);
}

void BM_IntegerToSLong(benchmark::State& state)
{
    Fetch fetch(SQL_INTEGER, SQL_C_SLONG, 0);
    RunFixed(state, fetch, Integers<int>());
}

void BM_IntegerToChar(benchmark::State& state)
{
    // The longest int text, -2147483648, takes 11 characters and a terminator, so 32 bytes leave
    // room to spare.
    Fetch fetch(SQL_INTEGER, SQL_C_CHAR, 32);
    RunFixed(state, fetch, Integers<int>());
}

void BM_BigintToSBigint(benchmark::State& state)
{
    Fetch fetch(SQL_BIGINT, SQL_C_SBIGINT, 0);
    RunFixed(state, fetch, Integers<long long>());
}

void BM_BigintToChar(benchmark::State& state)
{
    Fetch fetch(SQL_BIGINT, SQL_C_CHAR, 32);
    RunFixed(state, fetch, Integers<long long>());
}

void BM_DoubleToDouble(benchmark::State& state)
{
    Fetch fetch(SQL_DOUBLE, SQL_C_DOUBLE, 0);
    RunFixed(state, fetch, Doubles());
}

void BM_DoubleToChar(benchmark::State& state)
{
    Fetch fetch(SQL_DOUBLE, SQL_C_CHAR, 32);
    RunFixed(state, fetch, Doubles());
}

void BM_DecimalToChar(benchmark::State& state)
{
    Fetch fetch(SQL_DECIMAL, SQL_C_CHAR, 64);
    const std::vector<TDWExactNumericType>& values = Decimals();
    // The value's storage is used as a TDWExactNumericType object and filled by assignment, where
    // RunFixed would copy bytes. The reference is taken once, so it relies on the buffer staying
    // where it is during the loop.
    TDWExactNumericType& held = *reinterpret_cast<TDWExactNumericType*>(fetch.value->GetBuffer());
    for (auto _ : state)
    {
        for (int i = 0; i < CELLS; ++i)
        {
            held = values[i % DISTINCT];
            fetch.Convert();
        }
    }
    Report(state);
}

void BM_DecimalToNumeric(benchmark::State& state)
{
    // Fed exactly like BM_DecimalToChar, so the difference between the two is the cost of the
    // target form: a SQL_NUMERIC_STRUCT here, text there.
    Fetch fetch(SQL_DECIMAL, SQL_C_NUMERIC, 0);
    const std::vector<TDWExactNumericType>& values = Decimals();
    TDWExactNumericType& held = *reinterpret_cast<TDWExactNumericType*>(fetch.value->GetBuffer());
    for (auto _ : state)
    {
        for (int i = 0; i < CELLS; ++i)
        {
            held = values[i % DISTINCT];
            fetch.Convert();
        }
    }
    Report(state);
}

void BM_TimestampToTimestamp(benchmark::State& state)
{
    Fetch fetch(SQL_TYPE_TIMESTAMP, SQL_C_TYPE_TIMESTAMP, 0);
    RunFixed(state, fetch, Timestamps());
}

void BM_TimestampToChar(benchmark::State& state)
{
    // Text such as 2024-05-17 04:40:40.099700 has 26 characters, so with its terminator it fits in
    // 32 bytes.
    Fetch fetch(SQL_TYPE_TIMESTAMP, SQL_C_CHAR, 32);
    RunFixed(state, fetch, Timestamps());
}

// ---- Baselines: the same data, copied or printed by the C library -----------------

void BM_Baseline_MemcpyText(benchmark::State& state)
{
    const std::vector<std::string>& texts = Texts();
    char out[256];
    for (auto _ : state)
    {
        for (int i = 0; i < CELLS; ++i)
        {
            const std::string& text = texts[i % DISTINCT];
            std::memcpy(out, text.data(), text.size());
            // Terminates the copy, as a character target would be; the longest text needs 44 of
            // the 256 bytes.
            out[text.size()] = '\0';
            benchmark::DoNotOptimize(out);
        }
    }
    Report(state);
}

// RunFixed without the value object and the converter: a single copy of a size known at compile
// time, and so a lower bound for the fixed-size conversions.
template <typename T>
void BaselineMemcpy(benchmark::State& state, const std::vector<T>& values)
{
    T out;
    for (auto _ : state)
    {
        for (int i = 0; i < CELLS; ++i)
        {
            std::memcpy(&out, &values[i % DISTINCT], sizeof(T));
            benchmark::DoNotOptimize(out);
        }
    }
    Report(state);
}

void BM_Baseline_MemcpyInteger(benchmark::State& state)
{
    BaselineMemcpy(state, Integers<int>());
}

void BM_Baseline_MemcpyTimestamp(benchmark::State& state)
{
    BaselineMemcpy(state, Timestamps());
}

void BM_Baseline_SnprintfInteger(benchmark::State& state)
{
    const std::vector<int>& values = Integers<int>();
    char out[32];
    for (auto _ : state)
    {
        for (int i = 0; i < CELLS; ++i)
        {
            benchmark::DoNotOptimize(std::snprintf(out, sizeof(out), "%d", values[i % DISTINCT]));
        }
    }
    Report(state);
}

void BM_Baseline_SnprintfBigint(benchmark::State& state)
{
    const std::vector<long long>& values = Integers<long long>();
    char out[32];
    for (auto _ : state)
    {
        for (int i = 0; i < CELLS; ++i)
        {
            benchmark::DoNotOptimize(std::snprintf(out, sizeof(out), "%lld", values[i % DISTINCT]));
        }
    }
    Report(state);
}

void BM_Baseline_SnprintfDouble(benchmark::State& state)
{
    const std::vector<double>& values = Doubles();
    char out[32];
    for (auto _ : state)
    {
        for (int i = 0; i < CELLS; ++i)
        {
            // Fifteen significant digits are what a double can carry from decimal text and back
            // without change.
            benchmark::DoNotOptimize(std::snprintf(out, sizeof(out), "%.15g", values[i % DISTINCT]));
        }
    }
    Report(state);
}

void BM_Baseline_SnprintfDecimalText(benchmark::State& state)
{
    // The decimals' texts made once, then only printed: a floor for any text output.
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out;
        for (const TDWExactNumericType& value : Decimals())
        {
            out.push_back(value.ToString(false));
        }
        return out;
    }();
    char out[64];
    for (auto _ : state)
    {
        for (int i = 0; i < CELLS; ++i)
        {
            benchmark::DoNotOptimize(std::snprintf(out, sizeof(out), "%s", texts[i % DISTINCT].c_str()));
        }
    }
    Report(state);
}

void BM_Baseline_SnprintfTimestamp(benchmark::State& state)
{
    const std::vector<SQL_TIMESTAMP_STRUCT>& values = Timestamps();
    char out[40];
    for (auto _ : state)
    {
        for (int i = 0; i < CELLS; ++i)
        {
            const SQL_TIMESTAMP_STRUCT& v = values[i % DISTINCT];
            // The division turns nanoseconds into the six digits printed: a fraction of 123456000
            // gives 123456.
            benchmark::DoNotOptimize(std::snprintf(out, sizeof(out), "%04d-%02u-%02u %02u:%02u:%02u.%06u", v.year,
                                                   v.month, v.day, v.hour, v.minute, v.second,
                                                   v.fraction / 1000));
        }
    }
    Report(state);
}

} // namespace

// Benchmarks run in the order they are registered, so each baseline is listed right after the
// conversions it is to be compared with.
BENCHMARK(BM_VarcharToChar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WVarcharToWChar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_MemcpyText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IntegerToSLong)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BigintToSBigint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DoubleToDouble)->Unit(benchmark::kMillisecond);
// Serves as the baseline for the three fixed-size number conversions above it.
BENCHMARK(BM_Baseline_MemcpyInteger)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IntegerToChar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_SnprintfInteger)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BigintToChar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_SnprintfBigint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DoubleToChar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_SnprintfDouble)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecimalToChar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_SnprintfDecimalText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecimalToNumeric)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimestampToTimestamp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_MemcpyTimestamp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimestampToChar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_SnprintfTimestamp)->Unit(benchmark::kMillisecond);
