// Columns of the non-character SQL types through the bulk converters give, row by
// row, exactly what the single-value converters give: every byte of every element,
// every length and every row's result, for every C type the table serves, under both
// widths of the driver manager's wide text.
#include "DifferentialHarness.h"

#include "support/text/kelvra_wstring.h"
#include "support/types/TDWDate.h"
#include "support/types/TDWDayHourInterval.h"
#include "support/types/TDWDayMinuteInterval.h"
#include "support/types/TDWDaySecondInterval.h"
#include "support/types/TDWExactNumericType.h"
#include "support/types/TDWGuid.h"
#include "support/types/TDWHourMinuteInterval.h"
#include "support/types/TDWHourSecondInterval.h"
#include "support/types/TDWMinuteSecondInterval.h"
#include "support/types/TDWSecondInterval.h"
#include "support/types/TDWSingleFieldInterval.h"
#include "support/types/TDWTime.h"
#include "support/types/TDWTimestamp.h"
#include "support/types/TDWYearMonthInterval.h"
#include "testlib/SkipUnlessStrict.h"

#include <cmath>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace Kelvra {
namespace Testing {
namespace {

using namespace Support;

/// The integers every integer source is tried with, before they are cut to the
/// source's own type: each type's bounds and their neighbours, the bounds of every
/// target, the interval limits (10^9 and the leading precisions) and small values.
const std::vector<long long>& IntegerSeeds()
{
    // Built on the first call and shared by each integer source after that. A double holds 2^53
    // exactly, but 2^53 + 1 rounds back to 2^53 in it.
    static const std::vector<long long> seeds = {
        0, 1, -1, 2, 5, 9, 10, 99, 100, 127, 128, -128, -129, 200, 255, 256, 32767, 32768, -32768, -32769,
        65535, 65536, 999999999, 1000000000, -1000000000, 2147483647, 2147483648LL, -2147483648LL,
        -2147483649LL, 4294967295LL, 4294967296LL, std::numeric_limits<long long>::max(),
        std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max() - 1,
        std::numeric_limits<long long>::min() + 1, 1LL << 53, (1LL << 53) + 1, 123456789012345LL,
    };
    return seeds;
}

template <typename T>
void AddIntegers(std::vector<std::string>& out)
{
    // The cast wraps a seed that is too wide, so no seed is dropped: 65535 becomes -1 as a short
    // and 200 becomes -56 as a signed char. Seeds that end up equal only make that value more
    // likely in RandomColumn's draw.
    for (long long seed : IntegerSeeds())
    {
        out.push_back(Bytes(static_cast<T>(seed)));
    }
    out.push_back(Bytes(std::numeric_limits<T>::max()));
    out.push_back(Bytes(std::numeric_limits<T>::min()));
    out.push_back(Bytes(static_cast<T>(std::numeric_limits<T>::max() - 1)));
    out.push_back(Bytes(static_cast<T>(std::numeric_limits<T>::min() + 1)));
    // 2^63 is the first value that a signed 64-bit integer cannot hold. The condition is a plain
    // if, so the lines below are compiled for each T and need their casts.
    if (std::is_unsigned<T>::value && sizeof(T) == 8)
    {
        out.push_back(Bytes(static_cast<T>(1ULL << 63)));
        out.push_back(Bytes(static_cast<T>((1ULL << 63) - 1)));
        out.push_back(Bytes(static_cast<T>((1ULL << 63) + 1)));
    }
}

/// Exact numbers as the data store holds them: the value object's bytes.
void AddExactNumbers(std::vector<std::string>& out)
{
    // The texts do not follow the column's precision or scale: ValuesFor gives the same list to
    // each exact source, so 12345.6789 also reaches the column of precision 5 and scale 2. Pairs
    // such as 127.9 and 128 part a value whose integer part fits a signed byte from one where it
    // does not.
    static const char* const texts[] = {
        "0", "1", "-1", "0.5", "-0.5", "0.0001", "-0.0001", "1.5", "2.5", "127", "127.9", "128", "-128",
        "-128.5", "-129", "255", "255.5", "256", "32767", "32768", "-32768", "-32769", "65535", "65536",
        "99", "99.99", "100", "999999999", "999999999.5", "1000000000", "2147483647", "2147483648",
        "-2147483648", "-2147483649", "4294967295", "4294967296", "9223372036854775807", "9223372036854775808",
        "-9223372036854775808", "-9223372036854775809", "18446744073709551615", "18446744073709551616",
        "12345.6789", "-12345.6789", "99999999999999.9999", "-99999999999999.9999", "1.23456789",
        "0.000000001", "3.14159265358979323846", "99999999999999999999999999999999999999",
        "-99999999999999999999999999999999999999", "1234567890123456789012345678901234567890",
        "0.00000000000000000000000000000000000001", "340282346638528859811704183484516925440",
    };
    for (const char* text : texts)
    {
        out.push_back(Bytes(TDWExactNumericType(text, true)));
    }
}

/// Floating-point values: zeros of both signs, subnormals, the neighbours of 2^31 and
/// 2^63, values that round or cut in every target, NaN and the infinities.
template <typename F>
void AddFloats(std::vector<std::string>& out)
{
    const F inf = std::numeric_limits<F>::infinity();
    // The literals are doubles converted to F, so the list differs by type: 2147483647 stays exact
    // in a double but becomes 2^31 in a float. nextafter steps by the type's own spacing: just
    // below 2^31 a float gives 2147483520, a double about 2147483647.9999998. -F(0) negates a
    // floating zero and so keeps the sign, which an integer -0 would lose.
    const F values[] = {
        F(0), -F(0), F(1), F(-1), F(0.1), F(0.5), F(-0.5), F(1.5), F(2), F(-0.1), F(3.7), F(12.25), F(12.2),
        F(99.5), F(100), F(-5), F(127.5), F(-128), F(-128.5), F(255.5), F(200), F(123.456), F(3e9), F(1.5e-8),
        F(999999999.5), F(1e9), F(2147483647.0), F(2147483648.0), F(-2147483648.0), F(-2147483649.0),
        F(4294967295.0), F(4294967296.0), F(9223372036854774784.0), F(9223372036854775808.0),
        F(-9223372036854775808.0), F(18446744073709549568.0), F(18446744073709551616.0), F(1e15), F(1e16),
        F(123456789.125), F(-0.000123), std::numeric_limits<F>::max(), std::numeric_limits<F>::lowest(),
        std::numeric_limits<F>::min(), std::numeric_limits<F>::denorm_min(), -std::numeric_limits<F>::denorm_min(),
        std::numeric_limits<F>::quiet_NaN(), inf, -inf, std::nextafter(F(2147483648.0), F(0)),
        std::nextafter(F(9223372036854775808.0), F(0)), std::nextafter(F(1), F(2)),
    };
    for (F value : values)
    {
        out.push_back(Bytes(value));
    }
}

/// Dates, times and timestamps as stored, some of them invalid, year -1 among them.
void AddDates(std::vector<std::string>& out)
{
    // Month 13, 29 February 2023 and the all-zero date are the invalid ones. Each number fits its
    // 16-bit field, -1 and 10000 in the signed year included, so the casts below change nothing.
    const int fields[][3] = {{2024, 1, 2}, {1, 1, 1}, {9999, 12, 31}, {-1, 1, 1}, {2024, 2, 29},
                             {2023, 2, 29}, {2024, 13, 1}, {0, 0, 0},   {1970, 1, 1}, {10000, 1, 1}};
    for (const auto& f : fields)
    {
        TDWDate date;
        date.year = static_cast<std::int16_t>(f[0]);
        date.month = static_cast<std::uint16_t>(f[1]);
        date.day = static_cast<std::uint16_t>(f[2]);
        out.push_back(Bytes(date));
    }
}

void AddTimes(std::vector<std::string>& out)
{
    // Hour 24 and minute 60 lie just past the clock's range. The fraction counts billionths of a
    // second, so 123456789 has more digits than a column of precision 3 shows, and 100 appears
    // only in the seventh decimal.
    const unsigned fields[][4] = {{0, 0, 0, 0},          {23, 59, 59, 999999999}, {12, 34, 56, 500000000},
                                  {1, 2, 3, 123456789},  {24, 0, 0, 0},           {10, 60, 0, 0},
                                  {0, 0, 0, 100},        {7, 8, 9, 120000000}};
    for (const auto& f : fields)
    {
        TDWTime time;
        time.hour = static_cast<std::uint16_t>(f[0]);
        time.minute = static_cast<std::uint16_t>(f[1]);
        time.second = static_cast<std::uint16_t>(f[2]);
        time.fraction = f[3];
        out.push_back(Bytes(time));
    }
}

void AddTimestamps(std::vector<std::string>& out)
{
    // Midnight comes with a fraction of 0 and of 1, so a target without a time part is tried both
    // where nothing is lost and where a billionth of a second is.
    const long fields[][7] = {
        {2024, 1, 2, 3, 4, 5, 0},          {2024, 1, 2, 0, 0, 0, 0},          {2024, 1, 2, 0, 0, 0, 1},
        {2024, 1, 2, 3, 4, 5, 123456789},  {2024, 1, 2, 3, 4, 5, 120000000},  {2024, 1, 2, 3, 4, 5, 500000000},
        {-1, 1, 1, 0, 0, 0, 0},            {1, 1, 1, 23, 59, 59, 999999999},  {9999, 12, 31, 23, 59, 59, 999999999},
        {2023, 2, 29, 0, 0, 0, 0},         {2024, 1, 2, 24, 0, 0, 0},         {10000, 1, 1, 0, 0, 0, 0},
        {1970, 1, 1, 0, 0, 0, 100},        {2024, 12, 31, 12, 0, 0, 999000000},
    };
    for (const auto& f : fields)
    {
        TDWTimestamp stamp;
        stamp.year = static_cast<std::int16_t>(f[0]);
        stamp.month = static_cast<std::uint16_t>(f[1]);
        stamp.day = static_cast<std::uint16_t>(f[2]);
        stamp.hour = static_cast<std::uint16_t>(f[3]);
        stamp.minute = static_cast<std::uint16_t>(f[4]);
        stamp.second = static_cast<std::uint16_t>(f[5]);
        stamp.fraction = static_cast<std::uint32_t>(f[6]);
        out.push_back(Bytes(stamp));
    }
}

void AddGuids(std::vector<std::string>& out)
{
    // All zeros and all ones read the same in either byte order. 0x01234567 does not, since its
    // bytes reversed give 0x67452301, so the mixed values are the ones that show a swapped group.
    const std::uint8_t tail[][8] = {{0, 0, 0, 0, 0, 0, 0, 0},
                                    {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF},
                                    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
    out.push_back(Bytes(TDWGuid(0, 0, 0, tail[0])));
    out.push_back(Bytes(TDWGuid(0x01234567u, 0x89AB, 0xCDEF, tail[1])));
    out.push_back(Bytes(TDWGuid(0xFFFFFFFFu, 0xFFFF, 0xFFFF, tail[2])));
    out.push_back(Bytes(TDWGuid(0xDEADBEEFu, 0x0001, 0x8000, tail[1])));
}

/// The leading-field values of the intervals: small ones and the limits of the leading
/// precisions (99, 100, 10^k), up to the largest a stored interval holds.
const std::vector<std::uint32_t>& LeadingValues()
{
    // The list does not depend on the column's leading precision: a column of precision 2 is also
    // given 100 and 999999999, which need more digits than it declares.
    static const std::vector<std::uint32_t> values = {0,    1,     2,      5,      23,      59,       99,       100,
                                                      999,  1000,  99999,  100000, 123456,  9999999,  99999999, 999999999};
    return values;
}

/// A stored fraction of a column of the precision (units of 10^-precision seconds):
/// zero, the largest, or any.
std::uint32_t Fraction(std::mt19937& random, int precision)
{
    // units ends as 10^precision, 1000 for precision 3. With precision 0 it stays 1 and each
    // branch below returns 0. The precision must not pass 9, as 10^10 does not fit 32 bits.
    std::uint32_t units = 1;
    for (int i = 0; i < precision; ++i)
    {
        units *= 10;
    }
    switch (random() % 4)
    {
    case 0:
        return 0;
    case 1:
        return units - 1;
    default:
        return static_cast<std::uint32_t>(random() % units);
    }
}

/// Intervals of the SQL type as stored; the trailing fields at random within their
/// ranges, their maxima among them.
void AddIntervalValues(int sqlType, int precision, std::vector<std::string>& out)
{
    std::mt19937 random(static_cast<std::uint32_t>(sqlType));
    // About a third of the draws give the field's maximum outright: for limit 24 that is 23, and
    // the others lie between 0 and 23. Each call moves on the one generator that the fractions use
    // too.
    auto field = [&random](std::uint32_t limit) { return 0 == random() % 3 ? limit - 1 : random() % limit; };
    auto fraction = [&random, precision]() { return Fraction(random, precision); };
    for (std::uint32_t leading : LeadingValues())
    {
        // Each of the 16 leading values comes with both signs, which makes 32 intervals for a
        // type, a negative interval of zero among them.
        for (bool negative : {false, true})
        {
            switch (sqlType)
            {
            case TDW_SQL_INTERVAL_DAY:
            case TDW_SQL_INTERVAL_HOUR:
            case TDW_SQL_INTERVAL_MINUTE:
            case TDW_SQL_INTERVAL_MONTH:
            case TDW_SQL_INTERVAL_YEAR:
                out.push_back(Bytes(TDWSingleFieldInterval(leading, negative)));
                break;
            case TDW_SQL_INTERVAL_SECOND:
                out.push_back(Bytes(TDWSecondInterval(leading, fraction(), negative)));
                break;
            case TDW_SQL_INTERVAL_DAY_TO_HOUR:
                out.push_back(Bytes(TDWDayHourInterval(leading, field(24), negative)));
                break;
            case TDW_SQL_INTERVAL_DAY_TO_MINUTE:
                // C++ leaves the order of arguments open, so which draw becomes the hour may vary
                // by compiler; each value still stays within its own limit.
                out.push_back(Bytes(TDWDayMinuteInterval(leading, field(24), field(60), negative)));
                break;
            case TDW_SQL_INTERVAL_DAY_TO_SECOND:
                out.push_back(
                    Bytes(TDWDaySecondInterval(leading, field(24), field(60), field(60), fraction(), negative)));
                break;
            case TDW_SQL_INTERVAL_HOUR_TO_MINUTE:
                out.push_back(Bytes(TDWHourMinuteInterval(leading, field(60), negative)));
                break;
            case TDW_SQL_INTERVAL_HOUR_TO_SECOND:
                out.push_back(Bytes(TDWHourSecondInterval(leading, field(60), field(60), fraction(), negative)));
                break;
            case TDW_SQL_INTERVAL_MINUTE_TO_SECOND:
                out.push_back(Bytes(TDWMinuteSecondInterval(leading, field(60), fraction(), negative)));
                break;
            case TDW_SQL_INTERVAL_YEAR_TO_MONTH:
                out.push_back(Bytes(TDWYearMonthInterval(leading, field(12), negative)));
                break;
            default:
                // A type that is no interval adds nothing, and the empty list then stops
                // CompareEveryTarget at its first assertion.
                return;
            }
        }
    }
}

/// The stored forms each source type is tried with.
std::vector<std::string> ValuesFor(int sqlType, int precision)
{
    std::vector<std::string> out;
    switch (sqlType)
    {
    case TDW_SQL_BIT:
        // A stored BIT is one byte, and bytes other than 0 and 1 are tried as well. 0x80 has its
        // lowest bit clear, so a converter that looked at that bit alone would read it as 0.
        for (int value : {0, 1, 2, 0x80, 0xFF})
        {
            out.push_back(std::string(1, static_cast<char>(value)));
        }
        break;
    case TDW_SQL_BINARY:
    case TDW_SQL_VARBINARY:
    case TDW_SQL_LONGVARBINARY:
    {
        std::mt19937 random(static_cast<std::uint32_t>(sqlType));
        // Length 0 gives an empty value, which is not NULL. As hex text each byte takes two
        // digits, so 33 bytes need 66 characters.
        for (size_t length : {0, 1, 2, 3, 4, 5, 8, 10, 11, 16, 17, 31, 32, 33, 40})
        {
            std::string bytes;
            for (size_t i = 0; i < length; ++i)
            {
                bytes += static_cast<char>(random() & 0xFF);
            }
            out.push_back(bytes);
        }
        break;
    }
    case TDW_SQL_NUMERIC:
    case TDW_SQL_DECIMAL:
        AddExactNumbers(out);
        break;
    case TDW_SQL_STINYINT:
        AddIntegers<signed char>(out);
        break;
    case TDW_SQL_UTINYINT:
        AddIntegers<unsigned char>(out);
        break;
    case TDW_SQL_SSMALLINT:
        AddIntegers<short>(out);
        break;
    case TDW_SQL_USMALLINT:
        AddIntegers<unsigned short>(out);
        break;
    case TDW_SQL_SINTEGER:
        AddIntegers<int>(out);
        break;
    case TDW_SQL_UINTEGER:
        AddIntegers<unsigned int>(out);
        break;
    case TDW_SQL_SBIGINT:
        AddIntegers<long long>(out);
        break;
    case TDW_SQL_UBIGINT:
        AddIntegers<unsigned long long>(out);
        break;
    case TDW_SQL_REAL:
        AddFloats<float>(out);
        break;
    // SQL_FLOAT is a double-precision type in ODBC, so it shares the double values; only REAL is
    // stored as a float.
    case TDW_SQL_FLOAT:
    case TDW_SQL_DOUBLE:
        AddFloats<double>(out);
        break;
    case TDW_SQL_TYPE_DATE:
        AddDates(out);
        break;
    case TDW_SQL_TYPE_TIME:
        AddTimes(out);
        break;
    case TDW_SQL_TYPE_TIMESTAMP:
        AddTimestamps(out);
        break;
    case TDW_SQL_GUID:
        AddGuids(out);
        break;
    default:
        AddIntervalValues(sqlType, precision, out);
        break;
    }
    return out;
}

/// A column of random values of the source, NULLs among them.
SourceColumn RandomColumn(const SourceColumn& shape, const std::vector<std::string>& values, std::mt19937& random)
{
    // The copy brings the type and its precisions along. The shape must come without cells, or the
    // 40 rows added here would follow them.
    SourceColumn column = shape;
    for (int i = 0; i < 40; ++i)
    {
        // About one row in twelve is NULL. The flag tells it from an empty binary value, whose
        // bytes are just as empty.
        if (0 == random() % 12)
        {
            column.cells.push_back({true, ""});
        }
        else
        {
            // values must not be empty, as a remainder by zero is undefined. The draw repeats
            // values, so one column need not contain all of them.
            column.cells.push_back({false, values[random() % values.size()]});
        }
    }
    return column;
}

// One row of the source tables below; a figure of -1 is handed on unchanged to the column's shape.
// builtTargets is compared with the number of converters the factory really returns, so adding or
// removing a bulk converter means changing it too.
struct ValueSource
{
    const char* name;
    int sqlType;
    int precision; // the fractional-seconds precision of date-time and interval sources
    int scale;
    long long leading; // the leading precision of interval sources
    int builtTargets;  // the C types (0 to 34) with a bulk converter
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ValueSource. Without it a parameter is printed as the raw bytes of the struct.
void PrintTo(const ValueSource& source, std::ostream* os)
{
    *os << source.name;
}

/// The driver manager's wide text width, set for the whole run: BIT, binary, GUID and
/// interval sources write SQL_C_WCHAR in it, whatever the buffer's encoding says. The
/// time zone is pinned, as the local date reaches times turned into timestamps.
class ValueSourceDifferentialTest : public BulkFactoryTest,
                                    public ::testing::WithParamInterface<std::tuple<ValueSource, EncodingType>>
{
protected:
    ValueSourceDifferentialTest() : m_saved(kelvra_wstring::s_driverManagerEncoding)
    {
        kelvra_wstring::s_driverManagerEncoding = std::get<1>(GetParam());
        // The pointer from getenv may become invalid at the next setenv, hence the copy into
        // m_zone. The flag keeps a TZ that is set but empty apart from one that is not set.
        const char* zone = std::getenv("TZ");
        m_hadZone = nullptr != zone;
        m_zone = m_hadZone ? zone : "";
        setenv("TZ", "UTC", 1);
        // Reloads the C library's zone data; a changed TZ alone need not reach localtime_r.
        tzset();
    }
    ~ValueSourceDifferentialTest() override
    {
        kelvra_wstring::s_driverManagerEncoding = m_saved;
        // Putting back an empty string would not equal removing the variable: with glibc an empty
        // TZ means UTC, an unset one the system's zone.
        if (m_hadZone)
        {
            setenv("TZ", m_zone.c_str(), 1);
        }
        else
        {
            unsetenv("TZ");
        }
        tzset();
    }

    // Shared with the locale fixture derived from this one. It returns void, as the ASSERT macros
    // need, and a failed ASSERT leaves only this function.
    void CompareEveryTarget();

    EncodingType m_saved;
    bool m_hadZone;
    std::string m_zone;
};

TEST_P(ValueSourceDifferentialTest, BulkRowsEqualSingleValueRows)
{
    CompareEveryTarget();
}

void ValueSourceDifferentialTest::CompareEveryTarget()
{
    const ValueSource& source = std::get<0>(GetParam());
    // The wide width is not part of the seed, so the Utf16 and Utf32 tests of a source see the
    // same columns. A negative sum wraps to a valid unsigned seed.
    std::mt19937 random(static_cast<std::uint32_t>(1000 * source.sqlType + 10 * source.precision + source.leading));
    const std::vector<std::string> values = ValuesFor(source.sqlType, source.precision);
    ASSERT_FALSE(values.empty());
    SourceColumn shape{source.sqlType, ENC_UTF_8, {}};
    shape.precision = source.precision;
    shape.scale = source.scale;
    shape.leadingPrecision = source.leading;
    // Keeps its default precision and scale, as it serves only to ask the factory which C types
    // have a converter. Compare gets the column's own figures through the shape.
    AutoPtr<SqlTypeMetadata> sql = SqlMetadataFor(source.sqlType);
    DifferentialRun run(Factory(), m_warnings);
    int targets = 0;
    int compared = 0;
    // Counts on the C type codes running without gaps from SQL_C_CHAR to SQL_C_GUID; a type
    // numbered after SQL_C_GUID would not be tried.
    for (int c = TDW_SQL_C_CHAR; c <= TDW_SQL_C_GUID; ++c)
    {
        // No converter means that the bulk path does not serve this pair, which is no failure
        // here. The count after the loop is what notices a converter that has gone missing.
        if (Factory().Create(*sql, *CMetadataFor(c), m_warnings).IsNull())
        {
            continue;
        }
        ++targets;
        for (const Binding& binding : BindingsFor(c, ENC_UTF_8))
        {
            // A new column is drawn for each binding, but both runs share it and differ in the
            // last argument alone.
            const SourceColumn column = RandomColumn(shape, values, random);
            run.Compare(column, c, binding, false);
            run.Compare(column, c, binding, true);
            compared += 2;
            // Stops after the first binding that fails, once both its runs are done. HasFailure
            // also sees failures raised earlier in the test, a caller's failed EXPECT included.
            if (HasFailure())
            {
                return;
            }
        }
    }
    // An exact count, not a minimum: where 31 is expected, 30 and 32 both fail. Without it a
    // factory that returned no converter at all would pass, as nothing would be compared.
    EXPECT_EQ(source.builtTargets, targets);
    EXPECT_EQ(compared, run.Runs());
}

// In the interval names the figures are the leading precision and, after the s, the fractional
// one: IntervalHourToSecond8s7 has 8 and 7. In the exact names they are precision and scale, as in
// Decimal18s4. The names become part of test names, so they must be unique and made of letters and
// digits.
const ValueSource SOURCES[] = {
    {"Bit", TDW_SQL_BIT, -1, -1, -1, 31},
    {"Binary", TDW_SQL_BINARY, -1, -1, -1, 3},
    {"VarBinary", TDW_SQL_VARBINARY, -1, -1, -1, 3},
    {"LongVarBinary", TDW_SQL_LONGVARBINARY, -1, -1, -1, 3},
    {"Numeric38s0", TDW_SQL_NUMERIC, 38, 0, -1, 30},
    {"Decimal18s4", TDW_SQL_DECIMAL, 18, 4, -1, 30},
    {"Decimal5s2", TDW_SQL_DECIMAL, 5, 2, -1, 30},
    {"TinyInt", TDW_SQL_STINYINT, -1, -1, -1, 31},
    {"UTinyInt", TDW_SQL_UTINYINT, -1, -1, -1, 31},
    {"SmallInt", TDW_SQL_SSMALLINT, -1, -1, -1, 31},
    {"USmallInt", TDW_SQL_USMALLINT, -1, -1, -1, 31},
    {"Integer", TDW_SQL_SINTEGER, -1, -1, -1, 30},
    {"UInteger", TDW_SQL_UINTEGER, -1, -1, -1, 31},
    {"BigInt", TDW_SQL_SBIGINT, -1, -1, -1, 31},
    {"UBigInt", TDW_SQL_UBIGINT, -1, -1, -1, 31},
    {"Real", TDW_SQL_REAL, -1, -1, -1, 31},
    {"Float", TDW_SQL_FLOAT, -1, -1, -1, 31},
    {"Double", TDW_SQL_DOUBLE, -1, -1, -1, 31},
    {"Date", TDW_SQL_TYPE_DATE, -1, -1, -1, 5},
    {"Time", TDW_SQL_TYPE_TIME, -1, -1, -1, 5},
    {"Time3", TDW_SQL_TYPE_TIME, 3, -1, -1, 5},
    {"Timestamp0", TDW_SQL_TYPE_TIMESTAMP, 0, -1, -1, 6},
    {"Timestamp3", TDW_SQL_TYPE_TIMESTAMP, 3, -1, -1, 6},
    {"Timestamp6", TDW_SQL_TYPE_TIMESTAMP, 6, -1, -1, 6},
    {"Timestamp9", TDW_SQL_TYPE_TIMESTAMP, 9, -1, -1, 6},
    {"Guid", TDW_SQL_GUID, -1, -1, -1, 4},
    {"IntervalDay2", TDW_SQL_INTERVAL_DAY, 6, -1, 2, 25},
    {"IntervalDay9", TDW_SQL_INTERVAL_DAY, 6, -1, 9, 25},
    {"IntervalHour0", TDW_SQL_INTERVAL_HOUR, 6, -1, 0, 25},
    {"IntervalMinute5", TDW_SQL_INTERVAL_MINUTE, 6, -1, 5, 24},
    {"IntervalSecond2s6", TDW_SQL_INTERVAL_SECOND, 6, -1, 2, 25},
    {"IntervalSecond9s9", TDW_SQL_INTERVAL_SECOND, 9, -1, 9, 25},
    {"IntervalSecond1s0", TDW_SQL_INTERVAL_SECOND, 0, -1, 1, 25},
    {"IntervalDayToHour2", TDW_SQL_INTERVAL_DAY_TO_HOUR, 6, -1, 2, 13},
    {"IntervalDayToMinute9", TDW_SQL_INTERVAL_DAY_TO_MINUTE, 6, -1, 9, 13},
    {"IntervalDayToSecond2s6", TDW_SQL_INTERVAL_DAY_TO_SECOND, 6, -1, 2, 13},
    {"IntervalDayToSecond9s9", TDW_SQL_INTERVAL_DAY_TO_SECOND, 9, -1, 9, 13},
    {"IntervalDayToSecond3s3", TDW_SQL_INTERVAL_DAY_TO_SECOND, 3, -1, 3, 13},
    {"IntervalHourToMinute4", TDW_SQL_INTERVAL_HOUR_TO_MINUTE, 6, -1, 4, 13},
    {"IntervalHourToSecond2s0", TDW_SQL_INTERVAL_HOUR_TO_SECOND, 0, -1, 2, 13},
    {"IntervalHourToSecond8s7", TDW_SQL_INTERVAL_HOUR_TO_SECOND, 7, -1, 8, 13},
    {"IntervalMinuteToSecond6s2", TDW_SQL_INTERVAL_MINUTE_TO_SECOND, 2, -1, 6, 13},
    {"IntervalMonth2", TDW_SQL_INTERVAL_MONTH, 6, -1, 2, 18},
    {"IntervalYear9", TDW_SQL_INTERVAL_YEAR, 6, -1, 9, 18},
    {"IntervalYearToMonth2", TDW_SQL_INTERVAL_YEAR_TO_MONTH, 6, -1, 2, 6},
    {"IntervalYearToMonth7", TDW_SQL_INTERVAL_YEAR_TO_MONTH, 6, -1, 7, 6},
};

INSTANTIATE_TEST_SUITE_P(Sources, ValueSourceDifferentialTest,
                         ::testing::Combine(::testing::ValuesIn(SOURCES),
                                            ::testing::Values(ENC_UTF_16LE, ENC_UTF_32LE)),
                         [](const ::testing::TestParamInfo<std::tuple<ValueSource, EncodingType>>& info) {
                             // The width must be in the name: each source is instantiated twice,
                             // and GoogleTest refuses two tests of one name. Bit gives BitUtf16
                             // and BitUtf32.
                             return std::string(std::get<0>(info.param).name) +
                                    (ENC_UTF_16LE == std::get<1>(info.param) ? "Utf16" : "Utf32");
                         });

/// The floating-point sources once more under a locale with a decimal comma, which
/// must reach neither path: text is always written as in the C locale.
class DecimalCommaLocaleDifferentialTest : public ValueSourceDifferentialTest
{
protected:
    /// The locale is compiled once, into a temporary folder.
    static void SetUpTestSuite()
    {
        // mkdtemp writes the real name over the X characters, so this has to be a writable array.
        // If it fails, s_folder stays empty and s_built false.
        char folder[] = "/tmp/bulk-locale-XXXXXX";
        if (nullptr == mkdtemp(folder))
        {
            return;
        }
        // Kept before localedef runs, so that TearDownTestSuite removes the folder even when the
        // build fails.
        s_folder = folder;
        const std::string command = "localedef -i de_DE -f UTF-8 " + s_folder + "/de_DE.UTF-8 >/dev/null 2>&1";
        s_built = 0 == std::system(command.c_str());
    }
    static void TearDownTestSuite()
    {
        if (!s_folder.empty())
        {
            std::system(("rm -rf " + s_folder).c_str());
        }
    }
    void SetUp() override
    {
        if (!s_built)
        {
            KELVRA_SKIP_UNLESS_STRICT("localedef cannot build a German locale here (the locales package is missing)");
        }
        // glibc looks in LOCPATH when setlocale is called, so the variable has to be set first.
        // The locale's name must match the folder that localedef wrote.
        setenv("LOCPATH", s_folder.c_str(), 1);
        ASSERT_NE(nullptr, std::setlocale(LC_ALL, "de_DE.UTF-8"));
    }
    void TearDown() override
    {
        // The locale belongs to the whole process, so the decimal comma would otherwise stay for
        // the tests that follow. GoogleTest calls TearDown even after a SetUp that failed.
        std::setlocale(LC_ALL, "C");
        unsetenv("LOCPATH");
    }

    // Static, because SetUpTestSuite runs before any fixture object exists and each test gets an
    // object of its own.
    static std::string s_folder;
    static bool s_built;
};

std::string DecimalCommaLocaleDifferentialTest::s_folder;
bool DecimalCommaLocaleDifferentialTest::s_built = false;

TEST_P(DecimalCommaLocaleDifferentialTest, BulkRowsEqualSingleValueRows)
{
    char probe[16];
    // snprintf follows LC_NUMERIC, so 2.5 prints as 2,5 only when the locale is really in force;
    // otherwise the comparison would say nothing about the comma. A mismatch does not end the test
    // here, but CompareEveryTarget then stops after its first binding.
    std::snprintf(probe, sizeof(probe), "%.1f", 2.5);
    EXPECT_STREQ("2,5", probe) << "the locale should use a decimal comma";
    CompareEveryTarget();
}

const ValueSource FLOAT_SOURCES[] = {
    {"Real", TDW_SQL_REAL, -1, -1, -1, 31},
    {"Double", TDW_SQL_DOUBLE, -1, -1, -1, 31},
};

INSTANTIATE_TEST_SUITE_P(Sources, DecimalCommaLocaleDifferentialTest,
                         ::testing::Combine(::testing::ValuesIn(FLOAT_SOURCES), ::testing::Values(ENC_UTF_16LE)),
                         [](const ::testing::TestParamInfo<std::tuple<ValueSource, EncodingType>>& info) {
                             // One width is used, so the source's name alone is unique; a second
                             // width would need a suffix as above.
                             return std::string(std::get<0>(info.param).name);
                         });

} // namespace
} // namespace Testing
} // namespace Kelvra
