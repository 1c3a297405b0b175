// Rows per second of the bulk SQL-to-C converters from the non-character columns (bit,
// binary, exact-numeric, integer, floating-point, date-time, GUID and interval sources): a 1,000-row data-length segment of
// stored values converted into a bound column array, beside the single-value
// converter looping over the same rows and beside a memcpy of the same bytes (each
// value into its element, its length into its slot), in one run. Each pair registers
// its three runs as <pair>/Bulk, <pair>/SingleValue and <pair>/Memcpy.
#include "BulkSqlToCBenchSupport.h"

#include "support/types/TDWDate.h"
#include "support/types/TDWDaySecondInterval.h"
#include "support/types/TDWExactNumericType.h"
#include "support/types/TDWGuid.h"
#include "support/types/TDWTimestamp.h"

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

std::vector<std::string> Doubles()
{
    return Generate([](std::mt19937& random) {
        return Bytes(static_cast<double>(static_cast<int>(random())) / static_cast<double>(1 + random() % 100000));
    });
}

std::vector<std::string> Reals()
{
    return Generate([](std::mt19937& random) {
        return Bytes(static_cast<float>(static_cast<int>(random() % 2000000) - 1000000) / 64.0f);
    });
}

std::vector<std::string> Dates()
{
    return Generate([](std::mt19937& random) {
        TDWDate date;
        date.year = static_cast<std::int16_t>(1900 + random() % 200);
        date.month = static_cast<std::uint16_t>(1 + random() % 12);
        date.day = static_cast<std::uint16_t>(1 + random() % 28);
        return Bytes(date);
    });
}

/// Timestamps whose fractions fit a precision of 9.
std::vector<std::string> Timestamps()
{
    return Generate([](std::mt19937& random) {
        TDWTimestamp stamp;
        stamp.year = static_cast<std::int16_t>(1900 + random() % 200);
        stamp.month = static_cast<std::uint16_t>(1 + random() % 12);
        stamp.day = static_cast<std::uint16_t>(1 + random() % 28);
        stamp.hour = static_cast<std::uint16_t>(random() % 24);
        stamp.minute = static_cast<std::uint16_t>(random() % 60);
        stamp.second = static_cast<std::uint16_t>(random() % 60);
        stamp.fraction = static_cast<std::uint32_t>(random() % 1000000000);
        return Bytes(stamp);
    });
}

/// DAY TO SECOND values within the default leading precision 2, microseconds.
std::vector<std::string> DaySecondIntervals()
{
    return Generate([](std::mt19937& random) {
        TDWDaySecondInterval value;
        value.day = static_cast<std::uint32_t>(random() % 100);
        value.hour = static_cast<std::uint32_t>(random() % 24);
        value.minute = static_cast<std::uint32_t>(random() % 60);
        value.second = static_cast<std::uint32_t>(random() % 60);
        value.fraction = static_cast<std::uint32_t>(random() % 1000000) * 1000;
        value.isNegative = 0 == random() % 2;
        return Bytes(value);
    });
}

std::vector<std::string> Guids()
{
    return Generate([](std::mt19937& random) {
        std::uint8_t tail[8];
        for (std::uint8_t& byte : tail)
        {
            byte = static_cast<std::uint8_t>(random());
        }
        return Bytes(TDWGuid(static_cast<std::uint32_t>(random()), static_cast<std::uint16_t>(random()),
                             static_cast<std::uint16_t>(random()), tail));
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
    /// The column's precision (fractional seconds for date-time and intervals) and
    /// the buffer's; -1 keeps the type's default.
    int sqlPrecision = -1;
    int cPrecision = -1;
};

Column Make(const Pair& pair)
{
    return Column(pair.sqlType, false, ENC_UTF_8, pair.cType, ENC_UTF_8, pair.element, pair.values());
}

/// The column's and the buffer's precisions, before any converter is made.
void SetPrecisions(const Pair& pair, Column& column)
{
    if (pair.sqlPrecision >= 0)
    {
        column.sql->SetPrecision(static_cast<std::int16_t>(pair.sqlPrecision));
    }
    if (pair.cPrecision >= 0)
    {
        column.c().SetPrecision(static_cast<std::int16_t>(pair.cPrecision));
    }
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
    // Floating point, date-time, GUID and interval sources: copies first.
    {"DoubleToDouble", SQL_DOUBLE, SQL_C_DOUBLE, 8, Doubles, BulkOf<TDW_SQL_DOUBLE, TDW_SQL_C_DOUBLE>},
    {"TimestampToTimestamp", SQL_TYPE_TIMESTAMP, SQL_C_TYPE_TIMESTAMP, 16, Timestamps,
     BulkOf<TDW_SQL_TYPE_TIMESTAMP, TDW_SQL_C_TYPE_TIMESTAMP>, 9, 9},
    {"RealToDouble", SQL_REAL, SQL_C_DOUBLE, 8, Reals, BulkOf<TDW_SQL_REAL, TDW_SQL_C_DOUBLE>},
    {"DateToDate", SQL_TYPE_DATE, SQL_C_TYPE_DATE, 6, Dates, BulkOf<TDW_SQL_TYPE_DATE, TDW_SQL_C_TYPE_DATE>},
    {"DayToSecondToStructure", SQL_INTERVAL_DAY_TO_SECOND, SQL_C_INTERVAL_DAY_TO_SECOND, 28, DaySecondIntervals,
     BulkOf<TDW_SQL_INTERVAL_DAY_TO_SECOND, TDW_SQL_C_INTERVAL_DAY_TO_SECOND>, 6, 6},
    {"GuidToGuid", SQL_GUID, SQL_C_GUID, 16, Guids, BulkOf<TDW_SQL_GUID, TDW_SQL_C_GUID>},
    // Text formatting.
    {"DoubleToChar", SQL_DOUBLE, SQL_C_CHAR, 32, Doubles, BulkOf<TDW_SQL_DOUBLE, TDW_SQL_C_CHAR>},
    {"TimestampToChar", SQL_TYPE_TIMESTAMP, SQL_C_CHAR, 32, Timestamps,
     BulkOf<TDW_SQL_TYPE_TIMESTAMP, TDW_SQL_C_CHAR>, 9, -1},
};

const bool REGISTERED = [] {
    for (const Pair& pair : PAIRS)
    {
        const Pair* p = &pair;
        benchmark::RegisterBenchmark((std::string(p->name) + "/Bulk").c_str(), [p](benchmark::State& state) {
            Column column = Make(*p);
            SetPrecisions(*p, column);
            RunBulk(state, column, *p->bulk(column));
        });
        benchmark::RegisterBenchmark((std::string(p->name) + "/SingleValue").c_str(),
                                     [p](benchmark::State& state) {
                                         Column column = Make(*p);
                                         SetPrecisions(*p, column);
            SetPrecisions(*p, column);
                                         RunSingle(state, column, *SingleOf(column));
                                     });
        benchmark::RegisterBenchmark((std::string(p->name) + "/Memcpy").c_str(), [p](benchmark::State& state) {
            Column column = Make(*p);
            SetPrecisions(*p, column);
            RunMemcpy(state, column);
        });
    }
    return true;
}();

} // namespace
