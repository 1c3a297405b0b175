// The common parts of the bulk SQL-to-C benchmarks: a 1,000-row data-length column of
// stored values with its bound array and length slots, and the three ways of filling
// the array that each benchmark compares in one run: the bulk converter, the
// single-value converter looping over the rows, and a memcpy of the same bytes (each
// value into its element, its length into its slot).
#ifndef KELVRA_BENCH_BULKSQLTOCBENCHSUPPORT_H
#define KELVRA_BENCH_BULKSQLTOCBENCHSUPPORT_H

#include "dsi/bulk/DSISqlToCBulkConverterFunctorMap.h"
#include "dsi/bulk/DSISqlToCBulkConverterWrapperMap.h"
#include "support/conversions/ConversionResult.h"
#include "support/conversions/IBulkConversionListener.h"
#include "support/conversions/SqlConverterFactory.h"
#include "support/conversions/bulk/DataLengthColumnSegment.h"
#include "support/conversions/bulk/SqlToCBulkConverter.h"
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

#include <cstring>
#include <string>
#include <vector>

namespace BulkBench
{

using namespace Kelvra::Support;
using Kelvra::DSI::Impl::DSISqlToCBulkConverterFunctorMap;
using Kelvra::DSI::Impl::DSISqlToCBulkConverterWrapperMap;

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
        // Exact numbers are DECIMAL(18,4) on both sides.
        sql->SetEncoding(sqlEncoding);
        if (SQL_NUMERIC == sqlType || SQL_DECIMAL == sqlType)
        {
            sql->SetPrecision(18);
            sql->SetScale(4);
        }
        c().SetEncoding(cEncoding);
        c().SetOctetLength(static_cast<std::uint64_t>(elementSize));
        if (SQL_C_NUMERIC == cType)
        {
            c().SetPrecision(18);
            c().SetScale(4);
        }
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

inline void Report(benchmark::State& state)
{
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(ROWS));
}

inline void RunBulk(benchmark::State& state, Column& column, ISqlToCBulkConverter& converter)
{
    CountingListener listener;
    const DataLengthColumnSegment segment(ROWS, column.cells.data());
    // Called through the interface, as the cursor calls it: the converter's class stays
    // unknown here, so the call is not resolved at compile time.
    ISqlToCBulkConverter* volatile opaque = &converter;
    ISqlToCBulkConverter* const bulk = opaque;
    for (auto _ : state)
    {
        listener.m_row = 1;
        benchmark::DoNotOptimize(bulk->Convert(segment, column.targets.data(), column.Capacity(), column.element,
                                               column.lengths.data(), 8, listener));
        benchmark::ClobberMemory();
    }
    if (0 != listener.m_posts)
    {
        state.SkipWithError("the column posted results");
    }
    Report(state);
}

inline void RunSingle(benchmark::State& state, Column& column, ISqlToCConverter& converter)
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

inline void RunMemcpy(benchmark::State& state, Column& column)
{
    for (auto _ : state)
    {
        for (size_t i = 0; i < ROWS; ++i)
        {
            const long long length = column.cells[i].m_length;
            std::memcpy(&column.targets[i * static_cast<size_t>(column.element)], column.cells[i].m_data,
                        static_cast<size_t>(length < column.element ? length : column.element));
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

inline AutoPtr<ISqlToCConverter> SingleOf(Column& column)
{
    return SqlConverterFactory::GetProcessWide().CreateNewSqlToCConverter(PointingValue(column.sql.Get()),
                                                                         column.target, nullptr);
}

} // namespace BulkBench

#endif
