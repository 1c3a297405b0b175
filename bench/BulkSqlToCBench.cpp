// Rows per second of the bulk SQL-to-C converters: a 1,000-row data-length segment
// converted into a bound column array, beside the single-value converter looping over
// the same rows (value by value, as the row path converts) and beside a memcpy of the
// same bytes (each value into its element, its length into its slot), in one run.
#include "dsi/bulk/DSISqlToCBulkConverterFunctorMap.h"
#include "dsi/bulk/DSISqlToCBulkConverterWrapperMap.h"
#include "support/conversions/ConversionResult.h"
#include "support/conversions/IBulkConversionListener.h"
#include "support/conversions/SqlConverterFactory.h"
#include "support/conversions/bulk/DataLengthColumnSegment.h"
#include "support/conversions/bulk/SqlToCBulkConverter.h"
#include "support/conversions/sqltoc/CharToCharIdentEncCvtFunctor.h"
#include "support/conversions/sqltoc/CharToFromWCharCvtFunctor.h"
#include "support/conversions/sqltoc/KelSqlToCConverter.h"
#include "support/conversions/sqltoc/SqlToCPairs.h"
#include "support/types/SqlCData.h"
#include "support/types/SqlCTypeMetadata.h"
#include "support/types/SqlCTypeMetadataFactory.h"
#include "support/types/SqlData.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/SqlTypeMetadataFactory.h"

#include <benchmark/benchmark.h>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace Kelvra::Support;
using Kelvra::DSI::Impl::DSISqlToCBulkConverterFunctorMap;
using Kelvra::DSI::Impl::DSISqlToCBulkConverterWrapperMap;

namespace
{

constexpr size_t ROWS = 1000;

/// Counts results without keeping them (a clean column posts none).
class CountingListener : public IBulkConversionListener
{
public:
    void Post(const ConversionResult&) override { ++m_posts; }
    std::uint64_t* GetRowNumberSource() const override { return &m_row; }
    void RegisterRowNumberSource(std::uint64_t& source) override { m_row = source; }
    void Reset() override {}
    mutable std::uint64_t m_row = 1;
    long m_posts = 0;
};

/// A held value that points at a cell's bytes, as an attached holder does.
class PointingValue : public SqlData
{
public:
    explicit PointingValue(SqlTypeMetadata* metadata) : SqlData(metadata), m_bytes(nullptr) {}
    void Point(const void* bytes, long long length)
    {
        m_bytes = static_cast<std::uint8_t*>(const_cast<void*>(bytes));
        StoreLength(static_cast<std::uint32_t>(length));
    }
    std::uint8_t* GetBuffer() override { return m_bytes; }

private:
    std::uint8_t* m_bytes;
};

/// One column of 1,000 rows: the stored values, the bound array and the length slots,
/// with the pair's metadata.
struct Column
{
    Column(std::int16_t sqlType, bool isUnsigned, EncodingType sqlEncoding, std::int16_t cType,
           EncodingType cEncoding, long long elementSize, const std::vector<std::string>& values)
        : sql(SqlTypeMetadataFactory().CreateNewSqlTypeMetadata(sqlType, isUnsigned, TDW_BUFFER_ATTACHED)),
          target(cFactory, cType), element(elementSize)
    {
        sql->SetEncoding(sqlEncoding);
        sql->SetPrecision(18);
        sql->SetScale(4);
        c().SetEncoding(cEncoding);
        c().SetOctetLength(static_cast<std::uint64_t>(elementSize));
        c().SetPrecision(18);
        c().SetScale(4);
        for (size_t i = 0; i < ROWS; ++i)
        {
            stored.push_back(values[i % values.size()]);
        }
        for (const std::string& value : stored)
        {
            cells.emplace_back(value.data(), static_cast<long long>(value.size()));
        }
        targets.assign(ROWS * static_cast<size_t>(element), '\0');
        lengths.assign(ROWS, 0);
    }
    SqlCTypeMetadata& c() { return *target.GetMetadata(); }
    long long Capacity() { return GetSqlToCTargetCapacity(c()); }

    SqlCTypeMetadataFactory cFactory;
    AutoPtr<SqlTypeMetadata> sql;
    SqlCData target;
    long long element;
    std::vector<std::string> stored;
    std::vector<DataLengthColumn> cells;
    std::vector<char> targets;
    std::vector<long long> lengths;
};

void Report(benchmark::State& state)
{
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(ROWS));
}

void RunBulk(benchmark::State& state, Column& column, ISqlToCBulkConverter& converter)
{
    CountingListener listener;
    const DataLengthColumnSegment segment(ROWS, column.cells.data());
    for (auto _ : state)
    {
        listener.m_row = 1;
        benchmark::DoNotOptimize(converter.Convert(segment, column.targets.data(), column.Capacity(), column.element,
                                                   column.lengths.data(), 8, listener));
        benchmark::ClobberMemory();
    }
    if (0 != listener.m_posts)
    {
        state.SkipWithError("the column posted results");
    }
    Report(state);
}

void RunSingle(benchmark::State& state, Column& column, ISqlToCConverter& converter)
{
    PointingValue value(column.sql.Get());
    for (auto _ : state)
    {
        for (size_t i = 0; i < ROWS; ++i)
        {
            value.Point(column.cells[i].m_data, column.cells[i].m_length);
            column.target.SetBuffer(&column.targets[i * static_cast<size_t>(column.element)]);
            ConversionResult* result = converter.Convert(value, column.target);
            if (nullptr != result)
            {
                delete result;
            }
            column.lengths[i] = column.target.GetConvertedLength();
        }
        benchmark::ClobberMemory();
    }
    Report(state);
}

void RunMemcpy(benchmark::State& state, Column& column)
{
    for (auto _ : state)
    {
        for (size_t i = 0; i < ROWS; ++i)
        {
            const long long length = column.cells[i].m_length;
            std::memcpy(&column.targets[i * static_cast<size_t>(column.element)], column.cells[i].m_data,
                        static_cast<size_t>(length));
            std::memcpy(&column.lengths[i], &length, sizeof(length));
        }
        benchmark::ClobberMemory();
    }
    Report(state);
}

/// The converter the bulk table's builder makes for a functor pair.
template <TDWType S, TDWType C>
AutoPtr<ISqlToCBulkConverter> BulkOf(Column& column)
{
    typedef typename DSISqlToCBulkConverterWrapperMap<
        typename DSISqlToCBulkConverterFunctorMap<S, C>::Functor>::Converter Converter;
    return AutoPtr<ISqlToCBulkConverter>(new Converter(*column.sql, column.c()));
}

AutoPtr<ISqlToCConverter> SingleOf(Column& column)
{
    return SqlConverterFactory::GetProcessWide().CreateNewSqlToCConverter(PointingValue(column.sql.Get()),
                                                                         column.target, nullptr);
}

// ---- Values -----------------------------------------------------------------------------

const std::vector<std::string>& Texts()
{
    static const std::vector<std::string> texts = [] {
        std::mt19937 random(3);
        std::vector<std::string> out;
        for (int i = 0; i < 1024; ++i)
        {
            std::string text(4 + random() % 40, 'a');
            for (char& c : text)
            {
                c = static_cast<char>('a' + random() % 26);
            }
            out.push_back(text);
        }
        return out;
    }();
    return texts;
}

const std::vector<std::string>& IntegerTexts()
{
    static const std::vector<std::string> texts = [] {
        std::mt19937 random(4);
        std::vector<std::string> out;
        for (int i = 0; i < 1024; ++i)
        {
            out.push_back(std::to_string(static_cast<int>(random()) >> (random() % 31)));
        }
        return out;
    }();
    return texts;
}

// ---- Character sources ------------------------------------------------------------------

Column VarcharColumn(std::int16_t cType, EncodingType cEncoding, long long element,
                     const std::vector<std::string>& values)
{
    return Column(SQL_VARCHAR, false, ENC_UTF_8, cType, cEncoding, element, values);
}

void BM_VarcharToChar_Bulk(benchmark::State& state)
{
    Column column = VarcharColumn(SQL_C_CHAR, ENC_UTF_8, 64, Texts());
    SqlToCBulkConverter<CharToCharIdentEncCvtFunctor<1>> converter(column.Capacity());
    RunBulk(state, column, converter);
}

void BM_VarcharToChar_SingleValue(benchmark::State& state)
{
    Column column = VarcharColumn(SQL_C_CHAR, ENC_UTF_8, 64, Texts());
    RunSingle(state, column, *SingleOf(column));
}

void BM_VarcharToChar_Memcpy(benchmark::State& state)
{
    Column column = VarcharColumn(SQL_C_CHAR, ENC_UTF_8, 64, Texts());
    RunMemcpy(state, column);
}

template <EncodingType E>
void BM_VarcharToWChar_Bulk(benchmark::State& state)
{
    Column column = VarcharColumn(SQL_C_WCHAR, E, 256, Texts());
    SqlToCBulkConverter<CharToFromWCharCvtFunctor> converter(ENC_UTF_8, E);
    RunBulk(state, column, converter);
}

/// The row path re-encodes text for a wide buffer value by value with the same
/// transcoding functor.
template <EncodingType E>
void BM_VarcharToWChar_SingleValue(benchmark::State& state)
{
    Column column = VarcharColumn(SQL_C_WCHAR, E, 256, Texts());
    KelSqlToCConverter<CharToFromWCharCvtFunctor> converter(CharToFromWCharCvtFunctor(ENC_UTF_8, E),
                                                            column.Capacity());
    RunSingle(state, column, converter);
}

void BM_VarcharToSLong_Bulk(benchmark::State& state)
{
    Column column = VarcharColumn(SQL_C_SLONG, ENC_UTF_8, 4, IntegerTexts());
    RunBulk(state, column, *BulkOf<TDW_SQL_VARCHAR, TDW_SQL_C_SLONG>(column));
}

void BM_VarcharToSLong_SingleValue(benchmark::State& state)
{
    Column column = VarcharColumn(SQL_C_SLONG, ENC_UTF_8, 4, IntegerTexts());
    RunSingle(state, column, *SingleOf(column));
}

} // namespace

BENCHMARK(BM_VarcharToChar_Bulk);
BENCHMARK(BM_VarcharToChar_SingleValue);
BENCHMARK(BM_VarcharToChar_Memcpy);
BENCHMARK_TEMPLATE(BM_VarcharToWChar_Bulk, ENC_UTF_16LE);
BENCHMARK_TEMPLATE(BM_VarcharToWChar_SingleValue, ENC_UTF_16LE);
BENCHMARK_TEMPLATE(BM_VarcharToWChar_Bulk, ENC_UTF_32LE);
BENCHMARK_TEMPLATE(BM_VarcharToWChar_SingleValue, ENC_UTF_32LE);
BENCHMARK(BM_VarcharToSLong_Bulk);
BENCHMARK(BM_VarcharToSLong_SingleValue);
