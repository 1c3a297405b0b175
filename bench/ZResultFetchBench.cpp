// Rows per second of the service driver's result fetch: a bulk fetch of
// 1,000-row arrays and the row path (a move and one read per cell), over
// result files held by an in-process store double and read in chunks, beside
// the bare single-thread loop that scans the same 0x01 text and converts every
// cell with the same readers, in the same run. Seven columns: INTEGER, BIGINT,
// DOUBLE, VARCHAR(32), DATE, TIMESTAMP, DECIMAL(12,2). The chunk is a fifth of
// the text, so each fetch spans several chunks; the counters report the peak of
// live heap bytes during the fetch beside one chunk.
#include "BulkSqlToCBenchSupport.h"
#include "common/HeapCounter.h"

#include "dsi/logging/DSILogger.h"
#include "dsi/results/IBulkProcessor.h"
#include "support/conversions/ConversionUtilities.h"
#include "support/conversions/ISqlToCConverter.h"
#include "support/conversions/sqltoc/CharToCharIdentEncCvtFunctor.h"
#include "support/types/SqlDataFactory.h"
#include "support/types/TDWDate.h"
#include "support/types/TDWExactNumericType.h"
#include "support/types/TDWTimestamp.h"
#include "zorbel/dsi/ZCellReader.h"
#include "zorbel/dsi/ZResult.h"
#include "zorbel/rest/HiveInterface.h"
#include "zorbel/results/ResultSet.h"
#include "zorbel/storage/ZCloudStorageClient.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

using namespace BulkBench;

// The order is shared by the fields ResultText writes, the indexes in BindColumns and the type
// arrays of the benchmarks; a column moved in one must move in all.
const char* const TYPES[] = {"int", "bigint", "double", "varchar(32)", "date", "timestamp", "decimal(12,2)"};

// Every cell is derived from the row number, so runs see identical text. Row 1234 gives 1234,
// 5000001234, 257.234, customer-0001234, 2024-11-03, 2024-01-15 10:34:58.234 and 1234.34. Days
// stay within 1 to 28, which is valid in every month.
std::string ResultText(size_t rows)
{
    std::string out;
    // A line takes at most 87 bytes while row numbers have seven digits or fewer, so 110 per row
    // avoids regrowth while the text is built.
    out.reserve(rows * 110);
    char line[256];
    for (unsigned long long row = 0; row < rows; ++row)
    {
        // The literals are split after some \x01 escapes because a hex escape takes in every hex
        // digit that follows: joined to "customer" or "2024", it would swallow the c or the
        // digits. A following % ends the escape by itself.
        const int length = std::snprintf(
            line, sizeof line,
            "%llu\x01%llu\x01%llu.%03llu\x01" "customer-%07llu\x01" "2024-%02llu-%02llu\x01"
            "2024-01-15 %02llu:%02llu:%02llu.%03llu\x01%llu.%02llu\n",
            row % 100000, 5000000000ULL + row, row % 977, row % 1000, row, row % 12 + 1, row % 28 + 1, row % 24,
            row % 60, (row * 7) % 60, row % 1000, row % 1000000, row % 100);
        out.append(line, static_cast<size_t>(length));
    }
    return out;
}

/// The result files in memory; a ranged read copies the range, as a download does.
class InMemoryStore : public ZCloudStorageClient
{
public:
    // Keeps a reference, not a copy, so the string must outlive the store and stay unchanged while
    // ranges are read.
    explicit InMemoryStore(const std::string& text) : m_text(text) {}

    bool DoesLabelExist(const std::string&, Kelvra::Support::ILogger*) const override { return true; }
    void InitClient(const zorbel::ServiceEndpoint&, Kelvra::Support::ILogger*) override {}
    void RefreshCredentials(Kelvra::Support::ILogger*) override {}
    std::vector<std::string> getResultLocations() override { return {}; }
    // No listing is offered; the one file is handed to the result by MakeResult through AddFiles.
    bool BeginListing(const std::vector<std::string>&, Kelvra::Support::ILogger*) override { return false; }
    void ListFiles(const std::vector<std::string>&, const IsQueued&, ZResultFileQueue&,
                   Kelvra::Support::ILogger*) override
    {
    }
    // The end offset is inclusive, hence the + 1: offset 0 and end 9 copy ten bytes. An end past
    // the text is cut to what is there, while an offset beyond its size makes assign throw. The
    // file name is ignored, as there is a single text.
    void ReadRange(const std::string&, long long offset, long long end, std::string& text,
                   Kelvra::Support::ILogger*) override
    {
        text.assign(m_text, static_cast<size_t>(offset), static_cast<size_t>(end - offset + 1));
    }
    const char* LogClass() const override { return "InMemoryStore"; }

private:
    const std::string& m_text;
};

/// Logs nothing: its level is off.
class QuietLogger : public Kelvra::DSI::DSILogger
{
public:
    QuietLogger() : DSILogger(Kelvra::Support::LOG_OFF, "") {}
    void LogLine(Kelvra::Support::LogLevel, const char*, const char*, const char*, const char*, va_list) override {}
};

/// One engine interface whose results come from the text in memory.
struct Fixture
{
    explicit Fixture(size_t rows) : text(ResultText(rows))
    {
        // The interface is never opened: nothing asks the service.
        zorbel::InterfaceSettings settings;
        settings.endpoint = "http://127.0.0.1:9/";
        settings.apiToken = "bench";
        // The division rounds down, so a length that five does not divide leaves a tail of one to
        // four bytes beyond five full chunks. ReportRows repeats this division for its chunk
        // counter.
        settings.downloadChunkSize = static_cast<int64_t>(text.size() / 5);
        engine.reset(new zorbel::HiveInterface(settings, &log));
        engine->SetStorageClient(std::unique_ptr<ZCloudStorageClient>(new InMemoryStore(text)));
        Kelvra::Support::ConversionUtilities::SetUseStdlibStrtod(true);
    }

    // Builds a new result over the whole text, positioned at its start, so each timed iteration
    // fetches everything again. The fixture keeps ownership of the engine and must outlive the
    // result.
    std::unique_ptr<ZorbelODBC::ZResult> MakeResult()
    {
        zorbel::ResultSet* store = new zorbel::ResultSet();
        for (size_t i = 0; i < 7; ++i)
        {
            store->AddColumn("c" + std::to_string(i), TYPES[i]);
        }
        std::unique_ptr<ZorbelODBC::ZResult> result(new ZorbelODBC::ZResult(store, nullptr, true, engine.get(), false));
        result->SetDelimiter('\x01');
        // The size is the full text length, which tells the result how far its ranged reads may
        // go.
        result->AddFiles({std::make_pair(std::string("result"), static_cast<long long>(text.size()))});
        return result;
    }

    std::string text;
    QuietLogger log;
    std::unique_ptr<zorbel::HiveInterface> engine;
};

/// One bound column: the application's 1,000-row array, filled by the bulk
/// converter the cursor would use for the column's default C type.
class BoundColumn : public Kelvra::DSI::IBulkProcessor
{
public:
    // S and C pick the converter at compile time, while sqlType and cType describe the same pair
    // to the metadata at run time. Nothing checks that they agree, so the caller must pass
    // matching ones.
    template <TDWType S, TDWType C>
    static BoundColumn* Make(uint16_t index, int16_t sqlType, int16_t cType, long long element)
    {
        BoundColumn* column = new BoundColumn(index, sqlType, cType, element);
        // Two lookups: the type pair gives a functor, and the functor gives the bulk converter
        // class that wraps it.
        typedef typename DSISqlToCBulkConverterWrapperMap<
            typename DSISqlToCBulkConverterFunctorMap<S, C>::Functor>::Converter Converter;
        column->m_converter.Attach(new Converter(*column->m_sql, *column->m_target.GetMetadata()));
        return column;
    }

    /// Character cells copied into a character array, as the cursor's
    /// same-encoding copy does.
    static BoundColumn* MakeText(uint16_t index, long long element)
    {
        // This converter needs only the capacity, which the constructor has already worked out
        // from the element size.
        BoundColumn* column = new BoundColumn(index, SQL_VARCHAR, SQL_C_CHAR, element);
        column->m_converter.Attach(new SqlToCBulkConverter<CharToCharIdentEncCvtFunctor<1> >(column->m_capacity));
        return column;
    }

    uint16_t GetColumnIndex() const override { return m_index; }
    // Each call writes from the start of the arrays, overwriting the previous segment, so a
    // segment may hold at most ROWS rows. The target stride is the element size and the length
    // stride is 8, the size of one long long. The full row count is returned even when cells post;
    // failures show up only in Posts.
    uint64_t Process(const AbstractColumnSegment& segment) override
    {
        m_listener.m_row = 1;
        m_converter->Convert(segment, m_targets.data(), m_capacity, m_element, m_lengths.data(), 8, m_listener);
        return segment.m_rowCount;
    }
    /// A cell the result could not read counts as a post, like a conversion's.
    void PostCellError(uint64_t, const Kelvra::Support::ErrorException&) override { ++m_listener.m_posts; }
    long Posts() const { return m_listener.m_posts; }

private:
    // The metadata is completed before the capacity is derived from it, and the arrays are sized
    // last. m_cFactory must stay declared before m_target, whose construction uses it.
    BoundColumn(uint16_t index, int16_t sqlType, int16_t cType, long long element)
        : m_index(index),
          m_sql(SqlTypeMetadataFactory().CreateNewSqlTypeMetadata(sqlType, false, TDW_BUFFER_ATTACHED)),
          m_target(m_cFactory, cType),
          m_element(element)
    {
        // Both sides get the precision and scale of the decimal(12,2) column named in TYPES, so
        // the conversion has no digits to drop.
        if (sqlType == SQL_DECIMAL)
        {
            m_sql->SetPrecision(12);
            m_sql->SetScale(2);
            m_target.GetMetadata()->SetPrecision(12);
            m_target.GetMetadata()->SetScale(2);
        }
        m_target.GetMetadata()->SetOctetLength(static_cast<std::uint64_t>(element));
        m_capacity = GetSqlToCTargetCapacity(*m_target.GetMetadata());
        // Room for a full array of fixed-size slots: the text column takes 33 bytes for each of
        // the ROWS rows.
        m_targets.assign(ROWS * static_cast<size_t>(element), '\0');
        m_lengths.assign(ROWS, 0);
    }

    uint16_t m_index;
    SqlCTypeMetadataFactory m_cFactory;
    AutoPtr<SqlTypeMetadata> m_sql;
    SqlCData m_target;
    // Bytes from one target slot to the next, which is also the octet length given to the target
    // metadata.
    long long m_element;
    long long m_capacity = 0;
    AutoPtr<ISqlToCBulkConverter> m_converter;
    std::vector<char> m_targets;
    std::vector<long long> m_lengths;
    // Process resets only its row, so the post count adds up over all segments and iterations.
    CountingListener m_listener;
};

// The indexes count from zero in the order of TYPES, and the last argument is the size of one C
// value: 6 for a date structure, 16 for a timestamp, 19 for a numeric, and 33 for 32 characters
// and a terminator.
std::vector<std::unique_ptr<BoundColumn> > BindColumns()
{
    std::vector<std::unique_ptr<BoundColumn> > columns;
    columns.emplace_back(BoundColumn::Make<TDW_SQL_SINTEGER, TDW_SQL_C_SLONG>(0, SQL_INTEGER, SQL_C_SLONG, 4));
    columns.emplace_back(BoundColumn::Make<TDW_SQL_SBIGINT, TDW_SQL_C_SBIGINT>(1, SQL_BIGINT, SQL_C_SBIGINT, 8));
    columns.emplace_back(BoundColumn::Make<TDW_SQL_DOUBLE, TDW_SQL_C_DOUBLE>(2, SQL_DOUBLE, SQL_C_DOUBLE, 8));
    columns.emplace_back(BoundColumn::MakeText(3, 33));
    columns.emplace_back(
        BoundColumn::Make<TDW_SQL_TYPE_DATE, TDW_SQL_C_TYPE_DATE>(4, SQL_TYPE_DATE, SQL_C_TYPE_DATE, 6));
    columns.emplace_back(BoundColumn::Make<TDW_SQL_TYPE_TIMESTAMP, TDW_SQL_C_TYPE_TIMESTAMP>(
        5, SQL_TYPE_TIMESTAMP, SQL_C_TYPE_TIMESTAMP, 16));
    columns.emplace_back(BoundColumn::Make<TDW_SQL_DECIMAL, TDW_SQL_C_NUMERIC>(6, SQL_DECIMAL, SQL_C_NUMERIC, 19));
    return columns;
}

// Builds the fixture on first use and keeps it until the program ends, so benchmarks with the same
// row count share one text. Callers fetch it before restarting the peak, which keeps its memory
// out of their figures.
Fixture& FixtureOf(size_t rows)
{
    static std::map<size_t, std::unique_ptr<Fixture> > fixtures;
    std::unique_ptr<Fixture>& fixture = fixtures[rows];
    if (!fixture)
    {
        fixture.reset(new Fixture(rows));
    }
    return *fixture;
}

// Must follow the timed loop, when the iteration count is final. Subtracting the live bytes noted
// before the loop leaves only the growth: 50 MiB live at the start and a peak of 62 MiB report 12.
void ReportRows(benchmark::State& state, size_t rows, const Fixture& fixture, long long live)
{
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(rows));
    state.counters["peak_MiB"] = static_cast<double>(HeapCounter::PeakBytes() - live) / (1024.0 * 1024.0);
    state.counters["chunk_MiB"] = static_cast<double>(fixture.text.size() / 5) / (1024.0 * 1024.0);
}

// The bare loop: find each line and field, convert each cell with the same
// readers into one row of values; no row store, no segments, no arrays.
void BM_ScanAndConvertBaseline(benchmark::State& state)
{
    const size_t rows = static_cast<size_t>(state.range(0));
    Fixture& fixture = FixtureOf(rows);
    ZorbelODBC::CellConverter converters[7] = {};
    size_t sizes[7] = {};
    const TDWType types[7] = {TDW_SQL_SINTEGER, TDW_SQL_SBIGINT, TDW_SQL_DOUBLE, TDW_SQL_VARCHAR, TDW_SQL_TYPE_DATE,
                              TDW_SQL_TYPE_TIMESTAMP, TDW_SQL_DECIMAL};
    // The tables start out null, so a type that gets no converter can be recognised in the loop
    // below.
    for (int k = 0; k < 7; ++k)
    {
        ZorbelODBC::ZCellReader::FindConverter(types[k], converters[k], sizes[k]);
    }
    alignas(16) unsigned char values[7][80];
    // The slots are raw bytes, so the decimal slot gets a constructed object before any converter
    // writes to it; that object is reused for every row.
    new (values[6]) TDWExactNumericType();
    const long long live = HeapCounter::RestartPeak();
    for (auto _ : state)
    {
        const char* data = fixture.text.data();
        const char* const end = data + fixture.text.size();
        size_t converted = 0;
        while (data < end)
        {
            // Relies on every line ending in a newline, as ResultText writes them; without one
            // memchr returns null and the pointer arithmetic below breaks.
            const char* const lineEnd = static_cast<const char*>(std::memchr(data, '\n', static_cast<size_t>(end - data)));
            const char* field = data;
            for (int k = 0; k < 7; ++k)
            {
                // The seventh field has no separator after it, so it stops at the newline.
                const char* stop = k < 6 ? static_cast<const char*>(std::memchr(field, '\x01', static_cast<size_t>(lineEnd - field)))
                                         : lineEnd;
                if (converters[k] != nullptr)
                {
                    converters[k](field, static_cast<size_t>(stop - field), values[k], 12, 2);
                }
                else
                {
                    // A column without a converter still has its bounds found, so the scan costs
                    // the same and the next field starts in the right place.
                    benchmark::DoNotOptimize(field);
                }
                field = stop + 1;
            }
            ++converted;
            data = lineEnd + 1;
        }
        benchmark::DoNotOptimize(converted);
        // Makes the compiler treat the converted values as read, so their writes are not dropped.
        benchmark::ClobberMemory();
    }
    ReportRows(state, rows, fixture, live);
}

void BM_ZResultBulkFetch(benchmark::State& state)
{
    const size_t rows = static_cast<size_t>(state.range(0));
    Fixture& fixture = FixtureOf(rows);
    // Bound once, before the peak is restarted: the application's arrays do not count as memory of
    // the fetch. The processors are borrowed pointers, so the columns must outlive the loop.
    std::vector<std::unique_ptr<BoundColumn> > columns = BindColumns();
    std::vector<Kelvra::DSI::IBulkProcessor*> processors;
    for (const std::unique_ptr<BoundColumn>& column : columns)
    {
        processors.push_back(column.get());
    }
    const long long live = HeapCounter::RestartPeak();
    for (auto _ : state)
    {
        // Creating and destroying the result is part of the timed work, as each iteration needs an
        // unread one.
        std::unique_ptr<ZorbelODBC::ZResult> result = fixture.MakeResult();
        size_t fetched = 0;
        // A count of zero ends the fetch. With ROWS at 1,000, a run over 100,000 rows needs at
        // least 100 calls that return rows.
        while (const uint64_t got = result->BulkFetch(ROWS, processors))
        {
            fetched += got;
        }
        // Guards the figures: a fetch that stopped early would otherwise look fast.
        if (fetched != rows)
        {
            state.SkipWithError("rows lost");
        }
    }
    // Checked once after the loop, because the counts accumulate; a single post in any iteration
    // marks the run as failed.
    for (const std::unique_ptr<BoundColumn>& column : columns)
    {
        if (column->Posts() != 0)
        {
            state.SkipWithError("a column posted results");
        }
    }
    ReportRows(state, rows, fixture, live);
}

// The row path: one move per row and one read per cell, as SQLGetData does.
void BM_ZResultGetDataPerCell(benchmark::State& state)
{
    const size_t rows = static_cast<size_t>(state.range(0));
    Fixture& fixture = FixtureOf(rows);
    // Never moved; it only supplies the column metadata from which the reusable cells are created.
    std::unique_ptr<ZorbelODBC::ZResult> probe = fixture.MakeResult();
    Kelvra::Support::SqlDataFactory factory;
    std::vector<AutoPtr<SqlData> > cells;
    for (uint16_t k = 0; k < 7; ++k)
    {
        cells.emplace_back(factory.CreateNewSqlData(probe->GetSelectColumns()->GetColumn(k)->GetMetadata()));
    }
    const long long live = HeapCounter::RestartPeak();
    for (auto _ : state)
    {
        std::unique_ptr<ZorbelODBC::ZResult> result = fixture.MakeResult();
        size_t fetched = 0;
        while (result->Move(Kelvra::DSI::DSI_DIR_NEXT_ROW, 0))
        {
            for (uint16_t k = 0; k < 7; ++k)
            {
                // The same seven cells serve every row, so each read replaces the value of the row
                // before.
                result->RetrieveData(k, cells[k].Get(), 0, -1);
            }
            ++fetched;
        }
        if (fetched != rows)
        {
            state.SkipWithError("rows lost");
        }
    }
    ReportRows(state, rows, fixture, live);
}

// The row path as SQLGetData takes it, into the C types of the row-array
// benchmark: each cell read into the column's value and converted, or, with
// the argument's second value 1, read straight into the C buffer wherever the
// result offers that road (a value, or the whole text of a text target).
void BM_ZResultGetDataToC(benchmark::State& state)
{
    const size_t rows = static_cast<size_t>(state.range(0));
    const bool direct = state.range(1) != 0;
    Fixture& fixture = FixtureOf(rows);
    std::unique_ptr<ZorbelODBC::ZResult> probe = fixture.MakeResult();
    // Differs from BindColumns in the last column: the decimal goes to text here, not to a numeric
    // structure.
    static const int16_t C_TYPES[7] = {SQL_C_SLONG,          SQL_C_SBIGINT,         SQL_C_DOUBLE, SQL_C_CHAR,
                                       SQL_C_TYPE_DATE, SQL_C_TYPE_TIMESTAMP, SQL_C_CHAR};
    Kelvra::Support::SqlDataFactory factory;
    Kelvra::Support::SqlCTypeMetadataFactory cFactory;
    std::vector<AutoPtr<SqlData> > cells;
    std::vector<std::unique_ptr<Kelvra::Support::SqlCData> > targets;
    std::vector<std::unique_ptr<Kelvra::Support::ISqlToCConverter> > converters;
    std::vector<bool> straight;
    std::vector<bool> text;
    alignas(16) unsigned char buffers[7][64];
    for (uint16_t k = 0; k < 7; ++k)
    {
        cells.emplace_back(factory.CreateNewSqlData(probe->GetSelectColumns()->GetColumn(k)->GetMetadata()));
        targets.emplace_back(new Kelvra::Support::SqlCData(cFactory, C_TYPES[k]));
        // The size of one column's buffer, 64 bytes, not of the whole array.
        targets.back()->GetMetadata()->SetOctetLength(sizeof buffers[k]);
        targets.back()->SetBuffer(buffers[k]);
        // Detach gives up the returned pointer's ownership, which the unique_ptr takes over. The
        // converter is created for this cell and target pair, so both stay in place for the whole
        // run.
        converters.emplace_back(Kelvra::Support::SqlConverterFactory::GetProcessWide()
                                    .CreateNewSqlToCConverter(*cells.back(), *targets.back(), nullptr)
                                    .Detach());
        // Both choices are made once per column, outside the timed loop, and stay false when the
        // second argument is 0. A column that qualifies for both takes the value road, since the
        // loop tests it first.
        straight.push_back(direct && probe->CanRetrieveDataInto(k, targets.back()->GetMetadata()->GetTDWType()));
        text.push_back(direct && C_TYPES[k] == SQL_C_CHAR && probe->CanRetrieveTextInto(k));
    }
    for (auto _ : state)
    {
        std::unique_ptr<ZorbelODBC::ZResult> result = fixture.MakeResult();
        size_t fetched = 0;
        while (result->Move(Kelvra::DSI::DSI_DIR_NEXT_ROW, 0))
        {
            for (uint16_t k = 0; k < 7; ++k)
            {
                if (straight[k])
                {
                    benchmark::DoNotOptimize(result->RetrieveDataInto(k, buffers[k]));
                    continue;
                }
                // Unlike the value road, this one is decided per cell: a negative return falls
                // through to the ordinary read and conversion, so the cell is still delivered.
                if (text[k] &&
                    result->RetrieveTextInto(k, reinterpret_cast<char*>(buffers[k]), sizeof buffers[k]) >= 0)
                {
                    continue;
                }
                result->RetrieveData(k, cells[k].Get(), 0, -1);
                // Convert hands back a pointer the caller must delete; deleting null does nothing,
                // so no test is needed.
                delete converters[k]->Convert(*cells[k], *targets[k]);
            }
            ++fetched;
        }
        if (fetched != rows)
        {
            state.SkipWithError("rows lost");
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(rows));
    // Rate and inversion together give seconds per cell: 1,000,000 rows are 7,000,000 cells, and
    // 0.7 s per iteration yields 1e-7, that is 100 ns.
    state.counters["ns_per_cell"] = benchmark::Counter(static_cast<double>(rows) * 7.0,
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}

BENCHMARK(BM_ScanAndConvertBaseline)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZResultBulkFetch)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZResultGetDataPerCell)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
// The second argument switches the direct reads off and on over the same rows, so the two lines
// compare directly.
BENCHMARK(BM_ZResultGetDataToC)->Args({1000000, 0})->Args({1000000, 1})->Unit(benchmark::kMillisecond);

} // namespace
