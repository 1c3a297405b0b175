// Rows per second of the bulk SQL-to-C converters from the non-character columns (bit,
// binary, exact-numeric and integer sources): a 1,000-row data-length segment of
// stored values converted into a bound column array, beside the single-value
// converter looping over the same rows and beside a memcpy of the same bytes (each
// value into its element, its length into its slot), in one run. Each pair registers
// its three runs as <pair>/Bulk, <pair>/SingleValue and <pair>/Memcpy.
#include "BulkSqlToCBenchSupport.h"

#include "support/types/TDWExactNumericType.h"

#include <benchmark/benchmark.h>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace
{

using namespace BulkBench;

template <typename T>
std::string Bytes(const T& value)
{
    return std::string(reinterpret_cast<const char*>(&value), sizeof(value));
}

// ---- Values: 1,024 random stored values per source, all of which convert cleanly -------

std::vector<std::string> Generate(const std::function<std::string(std::mt19937&)>& one)
{
    std::mt19937 random(7);
    std::vector<std::string> out;
    for (int i = 0; i < 1024; ++i)
    {
        out.push_back(one(random));
    }
    return out;
}

std::vector<std::string> Bits()
{
    return Generate([](std::mt19937& random) { return std::string(1, static_cast<char>(random() & 1)); });
}

std::vector<std::string> SmallInts()
{
    return Generate([](std::mt19937& random) { return Bytes(static_cast<short>(random())); });
}

std::vector<std::string> Integers()
{
    return Generate([](std::mt19937& random) { return Bytes(static_cast<int>(random()) >> (random() % 31)); });
}

std::vector<std::string> BigInts()
{
    return Generate([](std::mt19937& random) {
        return Bytes(static_cast<long long>((static_cast<std::uint64_t>(random()) << 32) | random()) >>
                     (random() % 63));
    });
}

std::vector<std::string> Binaries()
{
    return Generate([](std::mt19937& random) {
        std::string bytes(1 + random() % 16, '\0');
        for (char& byte : bytes)
        {
            byte = static_cast<char>(random());
        }
        return bytes;
    });
}

/// DECIMAL(18,4) values: up to 14 integer digits and 4 fraction digits.
std::vector<std::string> Decimals()
{
    return Generate([](std::mt19937& random) {
        const long long units = static_cast<long long>((static_cast<std::uint64_t>(random()) << 32) | random()) %
                                100000000000000000LL;
        return Bytes(TDWExactNumericType(units >> (random() % 50), 4));
    });
}

// ---- The pairs ----------------------------------------------------------------------------

struct Pair
{
    const char* name;
    std::int16_t sqlType;
    std::int16_t cType;
    long long element;
    std::vector<std::string> (*values)();
    AutoPtr<ISqlToCBulkConverter> (*bulk)(Column&);
};

Column Make(const Pair& pair)
{
    return Column(pair.sqlType, false, ENC_UTF_8, pair.cType, ENC_UTF_8, pair.element, pair.values());
}

const Pair PAIRS[] = {
    // Same-type copies.
    {"BitToBit", SQL_BIT, SQL_C_BIT, 1, Bits, BulkOf<TDW_SQL_BIT, TDW_SQL_C_BIT>},
    {"IntegerToSLong", SQL_INTEGER, SQL_C_SLONG, 4, Integers, BulkOf<TDW_SQL_SINTEGER, TDW_SQL_C_SLONG>},
    {"BigIntToSBigInt", SQL_BIGINT, SQL_C_SBIGINT, 8, BigInts, BulkOf<TDW_SQL_SBIGINT, TDW_SQL_C_SBIGINT>},
    {"VarBinary16ToBinary", SQL_VARBINARY, SQL_C_BINARY, 16, Binaries,
     BulkOf<TDW_SQL_VARBINARY, TDW_SQL_C_BINARY>},
    // Conversions between fixed-size types.
    {"SmallIntToSLong", SQL_SMALLINT, SQL_C_SLONG, 4, SmallInts, BulkOf<TDW_SQL_SSMALLINT, TDW_SQL_C_SLONG>},
    {"Decimal18s4ToNumeric", SQL_DECIMAL, SQL_C_NUMERIC, 19, Decimals, BulkOf<TDW_SQL_DECIMAL, TDW_SQL_C_NUMERIC>},
    // Text formatting.
    {"Decimal18s4ToChar", SQL_DECIMAL, SQL_C_CHAR, 24, Decimals, BulkOf<TDW_SQL_DECIMAL, TDW_SQL_C_CHAR>},
    {"IntegerToChar", SQL_INTEGER, SQL_C_CHAR, 12, Integers, BulkOf<TDW_SQL_SINTEGER, TDW_SQL_C_CHAR>},
};

const bool REGISTERED = [] {
    for (const Pair& pair : PAIRS)
    {
        const Pair* p = &pair;
        benchmark::RegisterBenchmark((std::string(p->name) + "/Bulk").c_str(), [p](benchmark::State& state) {
            Column column = Make(*p);
            RunBulk(state, column, *p->bulk(column));
        });
        benchmark::RegisterBenchmark((std::string(p->name) + "/SingleValue").c_str(),
                                     [p](benchmark::State& state) {
                                         Column column = Make(*p);
                                         RunSingle(state, column, *SingleOf(column));
                                     });
        benchmark::RegisterBenchmark((std::string(p->name) + "/Memcpy").c_str(), [p](benchmark::State& state) {
            Column column = Make(*p);
            RunMemcpy(state, column);
        });
    }
    return true;
}();

} // namespace
