// Columns of the non-character SQL types through the bulk converters give, row by
// row, exactly what the single-value converters give: every byte of every element,
// every length and every row's result, for every C type the table serves, under both
// widths of the driver manager's wide text.
#include "DifferentialHarness.h"

#include "support/text/kelvra_wstring.h"
#include "support/types/TDWExactNumericType.h"

#include <cstdint>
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
    for (long long seed : IntegerSeeds())
    {
        out.push_back(Bytes(static_cast<T>(seed)));
    }
    out.push_back(Bytes(std::numeric_limits<T>::max()));
    out.push_back(Bytes(std::numeric_limits<T>::min()));
    out.push_back(Bytes(static_cast<T>(std::numeric_limits<T>::max() - 1)));
    out.push_back(Bytes(static_cast<T>(std::numeric_limits<T>::min() + 1)));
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

/// The stored forms each source type is tried with.
std::vector<std::string> ValuesFor(int sqlType)
{
    std::vector<std::string> out;
    switch (sqlType)
    {
    case TDW_SQL_BIT:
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
    default:
        break;
    }
    return out;
}

/// A column of random values of the source, NULLs among them.
SourceColumn RandomColumn(const SourceColumn& shape, const std::vector<std::string>& values, std::mt19937& random)
{
    SourceColumn column = shape;
    for (int i = 0; i < 40; ++i)
    {
        if (0 == random() % 12)
        {
            column.cells.push_back({true, ""});
        }
        else
        {
            column.cells.push_back({false, values[random() % values.size()]});
        }
    }
    return column;
}

struct ValueSource
{
    const char* name;
    int sqlType;
    int precision;
    int scale;
    int builtTargets; // the C types (0 to 34) with a bulk converter
};

void PrintTo(const ValueSource& source, std::ostream* os)
{
    *os << source.name;
}

/// The driver manager's wide text width, set for the whole run: BIT, binary, GUID and
/// interval sources write SQL_C_WCHAR in it, whatever the buffer's encoding says.
class ValueSourceDifferentialTest : public BulkFactoryTest,
                                    public ::testing::WithParamInterface<std::tuple<ValueSource, EncodingType>>
{
protected:
    ValueSourceDifferentialTest() : m_saved(kelvra_wstring::s_driverManagerEncoding)
    {
        kelvra_wstring::s_driverManagerEncoding = std::get<1>(GetParam());
    }
    ~ValueSourceDifferentialTest() override { kelvra_wstring::s_driverManagerEncoding = m_saved; }

    EncodingType m_saved;
};

TEST_P(ValueSourceDifferentialTest, BulkRowsEqualSingleValueRows)
{
    const ValueSource& source = std::get<0>(GetParam());
    std::mt19937 random(static_cast<std::uint32_t>(1000 * source.sqlType + source.precision));
    const std::vector<std::string> values = ValuesFor(source.sqlType);
    ASSERT_FALSE(values.empty());
    SourceColumn shape{source.sqlType, ENC_UTF_8, {}};
    shape.precision = source.precision;
    shape.scale = source.scale;
    AutoPtr<SqlTypeMetadata> sql = SqlMetadataFor(source.sqlType);
    DifferentialRun run(Factory(), m_warnings);
    int targets = 0;
    int compared = 0;
    for (int c = TDW_SQL_C_CHAR; c <= TDW_SQL_C_GUID; ++c)
    {
        if (Factory().Create(*sql, *CMetadataFor(c), m_warnings).IsNull())
        {
            continue;
        }
        ++targets;
        for (const Binding& binding : BindingsFor(c, ENC_UTF_8))
        {
            const SourceColumn column = RandomColumn(shape, values, random);
            run.Compare(column, c, binding, false);
            run.Compare(column, c, binding, true);
            compared += 2;
            if (HasFailure())
            {
                return;
            }
        }
    }
    EXPECT_EQ(source.builtTargets, targets);
    EXPECT_EQ(compared, run.Runs());
}

const ValueSource SOURCES[] = {
    {"Bit", TDW_SQL_BIT, -1, -1, 31},
    {"Binary", TDW_SQL_BINARY, -1, -1, 3},
    {"VarBinary", TDW_SQL_VARBINARY, -1, -1, 3},
    {"LongVarBinary", TDW_SQL_LONGVARBINARY, -1, -1, 3},
    {"Numeric38s0", TDW_SQL_NUMERIC, 38, 0, 30},
    {"Decimal18s4", TDW_SQL_DECIMAL, 18, 4, 30},
    {"Decimal5s2", TDW_SQL_DECIMAL, 5, 2, 30},
    {"TinyInt", TDW_SQL_STINYINT, -1, -1, 31},
    {"UTinyInt", TDW_SQL_UTINYINT, -1, -1, 31},
    {"SmallInt", TDW_SQL_SSMALLINT, -1, -1, 31},
    {"USmallInt", TDW_SQL_USMALLINT, -1, -1, 31},
    {"Integer", TDW_SQL_SINTEGER, -1, -1, 30},
    {"UInteger", TDW_SQL_UINTEGER, -1, -1, 31},
    {"BigInt", TDW_SQL_SBIGINT, -1, -1, 31},
    {"UBigInt", TDW_SQL_UBIGINT, -1, -1, 31},
};

INSTANTIATE_TEST_SUITE_P(Sources, ValueSourceDifferentialTest,
                         ::testing::Combine(::testing::ValuesIn(SOURCES),
                                            ::testing::Values(ENC_UTF_16LE, ENC_UTF_32LE)),
                         [](const ::testing::TestParamInfo<std::tuple<ValueSource, EncodingType>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (ENC_UTF_16LE == std::get<1>(info.param) ? "Utf16" : "Utf32");
                         });

} // namespace
} // namespace Testing
} // namespace Kelvra
