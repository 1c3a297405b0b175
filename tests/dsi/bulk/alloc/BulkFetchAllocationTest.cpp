// The bulk fetch path converts every cell without taking memory from the heap: this
// executable counts every operator new and checks that converting segments through
// the bulk converters adds none once each converter has seen its first value.
#include "dsi/bulk/DSISqlToCBulkConverterFactory.h"
#include "dsi/bulk/DefaultSqlToCBulkBuilderFuncGenerator.h"
#include "dsi/core/IEnvironment.h"
#include "support/conversions/ConversionResult.h"
#include "support/conversions/IBulkConversionListener.h"
#include "support/conversions/bulk/DataLengthColumnSegment.h"
#include "support/types/SqlCTypeMetadata.h"
#include "support/types/SqlCTypeMetadataFactory.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/SqlTypeMetadataFactory.h"
#include "support/types/TDWDate.h"
#include "support/types/TDWDaySecondInterval.h"
#include "support/types/TDWExactNumericType.h"
#include "support/types/TDWGuid.h"
#include "support/types/TDWSingleFieldInterval.h"
#include "support/types/TDWTime.h"
#include "support/types/TDWTimestamp.h"
#include "support/types/TDWYearMonthInterval.h"
#include "testlib/RecordingWarningListener.h"
#include "testlib/dsi/TestConnection.h"
#include "testlib/dsi/TestDriver.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

// The replacement pair below allocates with malloc and frees with free, which the
// compiler cannot see through when it inlines library deallocations.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size)
{
    ++g_allocations;
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (nullptr == memory)
    {
        throw std::bad_alloc();
    }
    return memory;
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace Kelvra {
namespace Testing {
namespace {

using namespace Support;

/// Counts results without keeping them.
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

/// One bound column: its converter, its source cells and its bound arrays.
struct Column
{
    Column(DSI::ISqlToCBulkConverterFactory& factory, std::int16_t sqlType, EncodingType sqlEncoding,
           std::int16_t cType, EncodingType cEncoding, long long capacity, const std::string& value,
           std::int16_t precision = 0, std::int16_t scale = 0)
    {
        AutoPtr<SqlTypeMetadata> sql(
            SqlTypeMetadataFactory().CreateNewSqlTypeMetadata(sqlType, false, TDW_BUFFER_ATTACHED));
        sql->SetEncoding(sqlEncoding);
        if (precision > 0)
        {
            sql->SetPrecision(precision);
            sql->SetScale(scale);
        }
        AutoPtr<SqlCTypeMetadata> c(SqlCTypeMetadataFactory().CreateNewSqlCTypeMetadata(cType));
        c->SetEncoding(cEncoding);
        c->SetOctetLength(static_cast<std::uint64_t>(capacity));
        RecordingWarningListener warnings;
        converter = factory.Create(*sql, *c, warnings);
        this->capacity = capacity < 32 ? 32 : capacity;
        bytes = value;
        cells.assign(ROWS, DataLengthColumn(bytes.data(), static_cast<long long>(bytes.size())));
        for (size_t i = 0; i < ROWS; i += 7)
        {
            cells[i] = DataLengthColumn();
        }
        targets.assign(ROWS * static_cast<size_t>(this->capacity), '\0');
        lengths.assign(ROWS, 0);
    }
    long long Convert(CountingListener& listener)
    {
        return converter->Convert(DataLengthColumnSegment(ROWS, cells.data()), &targets[0], capacity, capacity,
                                  lengths.data(), 8, listener);
    }
    static constexpr size_t ROWS = 1000;
    AutoPtr<ISqlToCBulkConverter> converter;
    long long capacity;
    std::string bytes;
    std::vector<DataLengthColumn> cells;
    std::string targets;
    std::vector<long long> lengths;
};

template <typename T>
std::string Bytes(const T& value)
{
    return std::string(reinterpret_cast<const char*>(&value), sizeof(value));
}

std::string Utf16(const std::string& ascii)
{
    std::string out;
    for (char c : ascii)
    {
        out += c;
        out += '\0';
    }
    return out;
}

TEST(BulkFetchAllocationTest, ConvertingSegmentsTakesNoHeapMemory)
{
    TestDriver driver;
    std::unique_ptr<DSI::IEnvironment> environment(driver.CreateEnvironment());
    TestConnection connection(environment.get());
    DSI::DSISqlToCBulkConverterFactory<DSI::Impl::DefaultSqlToCBulkBuilderFuncGenerator> factory(connection);
    std::vector<std::unique_ptr<Column>> columns;
    auto add = [&](std::int16_t sqlType, EncodingType sqlEncoding, std::int16_t cType, EncodingType cEncoding,
                   long long capacity, const std::string& value) {
        columns.emplace_back(new Column(factory, sqlType, sqlEncoding, cType, cEncoding, capacity, value));
        ASSERT_FALSE(columns.back()->converter.IsNull()) << sqlType << " into " << cType;
    };
    add(SQL_VARCHAR, ENC_UTF_8, SQL_C_CHAR, ENC_UTF_8, 64, "a cell of text");
    add(SQL_VARCHAR, ENC_UTF_8, SQL_C_WCHAR, ENC_UTF_16LE, 64, "a cell of text");
    add(SQL_VARCHAR, ENC_UTF_8, SQL_C_WCHAR, ENC_UTF_32LE, 128, "a cell of text");
    add(SQL_VARCHAR, ENC_UTF_8, SQL_C_SLONG, ENC_UTF_8, 4, "-123456");
    add(SQL_VARCHAR, ENC_UTF_8, SQL_C_SBIGINT, ENC_UTF_8, 8, "-9876543210123");
    add(SQL_VARCHAR, ENC_UTF_8, SQL_C_DOUBLE, ENC_UTF_8, 8, "-1234.5678");
    add(SQL_VARCHAR, ENC_UTF_8, SQL_C_NUMERIC, ENC_UTF_8, 19, "-1234567");
    add(SQL_VARCHAR, ENC_UTF_8, SQL_C_TYPE_TIMESTAMP, ENC_UTF_8, 16, "2024-01-02 03:04:05.25");
    add(SQL_VARCHAR, ENC_UTF_8, SQL_C_TYPE_DATE, ENC_UTF_8, 6, "2024-01-02");
    add(SQL_VARCHAR, ENC_UTF_8, SQL_C_GUID, ENC_UTF_8, 16, "01234567-89ab-cdef-0123-456789abcdef");
    add(SQL_VARCHAR, ENC_UTF_8, SQL_C_BINARY, ENC_UTF_8, 64, "a cell of bytes");
    add(SQL_VARCHAR, ENC_UTF_8, SQL_C_BIT, ENC_UTF_8, 1, "1");
    add(SQL_VARCHAR, ENC_UTF_8, SQL_C_INTERVAL_DAY_TO_SECOND, ENC_UTF_8, 28, "1 02:03:04.5");
    add(SQL_WVARCHAR, ENC_UTF_16LE, SQL_C_WCHAR, ENC_UTF_16LE, 64, Utf16("wide text"));
    add(SQL_WVARCHAR, ENC_UTF_16LE, SQL_C_CHAR, ENC_UTF_8, 64, Utf16("wide text"));
    add(SQL_WVARCHAR, ENC_UTF_16LE, SQL_C_SLONG, ENC_UTF_8, 4, Utf16("-42"));
    add(SQL_WVARCHAR, ENC_UTF_16LE, SQL_C_DOUBLE, ENC_UTF_8, 8, Utf16("2.5"));
    auto addValue = [&](std::int16_t sqlType, std::int16_t cType, long long capacity, const std::string& value,
                        std::int16_t precision = 0, std::int16_t scale = 0) {
        columns.emplace_back(
            new Column(factory, sqlType, ENC_UTF_8, cType, ENC_UTF_16LE, capacity, value, precision, scale));
        ASSERT_FALSE(columns.back()->converter.IsNull()) << sqlType << " into " << cType;
    };
    addValue(SQL_BIT, SQL_C_BIT, 1, "\x01");
    addValue(SQL_BIT, SQL_C_CHAR, 2, "\x01");
    addValue(SQL_BIT, SQL_C_WCHAR, 4, "\x01");
    addValue(SQL_VARBINARY, SQL_C_BINARY, 16, "sixteen bytes!!!");
    addValue(SQL_VARBINARY, SQL_C_CHAR, 33, "sixteen bytes!!!");
    addValue(SQL_INTEGER, SQL_C_SLONG, 4, Bytes(-123456));
    addValue(SQL_INTEGER, SQL_C_CHAR, 12, Bytes(-123456));
    addValue(SQL_INTEGER, SQL_C_WCHAR, 24, Bytes(-123456));
    addValue(SQL_SMALLINT, SQL_C_SLONG, 4, Bytes(short(-1234)));
    addValue(SQL_BIGINT, SQL_C_SBIGINT, 8, Bytes(-9876543210123LL));
    addValue(SQL_BIGINT, SQL_C_DOUBLE, 8, Bytes(-9876543210123LL));
    addValue(SQL_BIGINT, SQL_C_INTERVAL_SECOND, 28, Bytes(12LL));
    addValue(SQL_DECIMAL, SQL_C_NUMERIC, 19, Bytes(TDWExactNumericType("-12345", true)), 18, 4);
    addValue(SQL_DECIMAL, SQL_C_CHAR, 32, Bytes(TDWExactNumericType("-12345.6789", true)), 18, 4);
    addValue(SQL_DECIMAL, SQL_C_SBIGINT, 8, Bytes(TDWExactNumericType("-12345", true)), 18, 4);
    addValue(SQL_DOUBLE, SQL_C_DOUBLE, 8, Bytes(-1234.5678));
    addValue(SQL_DOUBLE, SQL_C_CHAR, 32, Bytes(-1234.5678));
    addValue(SQL_REAL, SQL_C_DOUBLE, 8, Bytes(2.5f));
    addValue(SQL_REAL, SQL_C_WCHAR, 64, Bytes(2.5f));
    addValue(SQL_TYPE_DATE, SQL_C_TYPE_DATE, 6, Bytes(TDWDate(2024, 1, 2)));
    addValue(SQL_TYPE_TIMESTAMP, SQL_C_TYPE_TIMESTAMP, 16, Bytes(TDWTimestamp(2024, 1, 2, 3, 4, 5, 0)), 9, 0);
    addValue(SQL_TYPE_TIMESTAMP, SQL_C_CHAR, 32, Bytes(TDWTimestamp(2024, 1, 2, 3, 4, 5, 0)), 9, 0);
    addValue(SQL_TYPE_TIME, SQL_C_TYPE_TIMESTAMP, 16, Bytes(TDWTime(3, 4, 5, 0)));
    addValue(SQL_GUID, SQL_C_GUID, 16, Bytes(TDWGuid("01234567-89ab-cdef-0123-456789abcdef", true)));
    addValue(SQL_GUID, SQL_C_CHAR, 37, Bytes(TDWGuid("01234567-89ab-cdef-0123-456789abcdef", true)));
    addValue(SQL_INTERVAL_DAY_TO_SECOND, SQL_C_INTERVAL_DAY_TO_SECOND, 28,
             Bytes(TDWDaySecondInterval(1, 2, 3, 4, 500000, false)), 6, 0);
    addValue(SQL_INTERVAL_DAY_TO_SECOND, SQL_C_CHAR, 32, Bytes(TDWDaySecondInterval(1, 2, 3, 4, 500000, false)), 6,
             0);
    addValue(SQL_INTERVAL_DAY_TO_SECOND, SQL_C_WCHAR, 64, Bytes(TDWDaySecondInterval(1, 2, 3, 4, 500000, false)),
             6, 0);
    addValue(SQL_INTERVAL_YEAR_TO_MONTH, SQL_C_INTERVAL_YEAR_TO_MONTH, 28, Bytes(TDWYearMonthInterval(5, 11, true)));
    addValue(SQL_INTERVAL_DAY, SQL_C_SLONG, 4, Bytes(TDWSingleFieldInterval(42, true)));

    CountingListener listener;
    for (std::unique_ptr<Column>& column : columns)
    {
        // The first value makes what a converter keeps between values (a stream converter).
        column->Convert(listener);
    }
    const long before = g_allocations.load();
    long rows = 0;
    for (int round = 0; round < 20; ++round)
    {
        for (std::unique_ptr<Column>& column : columns)
        {
            rows += column->Convert(listener);
        }
    }
    EXPECT_EQ(before, g_allocations.load());
    EXPECT_EQ(20L * static_cast<long>(columns.size()) * 1000, rows);
    for (std::unique_ptr<Column>& column : columns)
    {
        CountingListener clean;
        column->Convert(clean);
        EXPECT_EQ(0, clean.m_posts) << "column " << (&column - &columns[0]);
    }
    EXPECT_EQ(std::string("a cell of text\0", 15), columns[0]->targets.substr(64, 15));
    EXPECT_EQ(-123456, *reinterpret_cast<const int*>(&columns[3]->targets[32]));
}

} // namespace
} // namespace Testing
} // namespace Kelvra
