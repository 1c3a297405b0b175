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
           std::int16_t cType, EncodingType cEncoding, long long capacity, const std::string& value)
    {
        AutoPtr<SqlTypeMetadata> sql(
            SqlTypeMetadataFactory().CreateNewSqlTypeMetadata(sqlType, false, TDW_BUFFER_ATTACHED));
        sql->SetEncoding(sqlEncoding);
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
