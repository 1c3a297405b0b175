// Rows per second of the bulk SQL-to-C converters from character columns: a 1,000-row
// data-length segment converted into a bound column array, beside the single-value
// converter looping over the same rows (value by value, as the row path converts) and
// beside a memcpy of the same bytes (each value into its element, its length into its
// slot), in one run.
#include "BulkSqlToCBenchSupport.h"

#include "support/conversions/sqltoc/CharToCharIdentEncCvtFunctor.h"
#include "support/conversions/sqltoc/CharToFromWCharCvtFunctor.h"
#include "support/conversions/sqltoc/KelSqlToCConverter.h"

#include <benchmark/benchmark.h>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <random>
#include <string>
#include <vector>

namespace
{

using namespace BulkBench;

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
