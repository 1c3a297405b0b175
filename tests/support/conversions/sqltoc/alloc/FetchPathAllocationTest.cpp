// The fetch path converts every cell without taking memory from the heap: this
// executable counts every operator new and checks that converting a batch of cells
// through the converter objects adds none.
#include "support/conversions/ConversionResult.h"
#include "support/conversions/SqlConverterFactory.h"
#include "support/types/SqlCData.h"
#include "support/types/SqlCTypeMetadata.h"
#include "support/types/SqlCTypeMetadataFactory.h"
#include "support/types/SqlData.h"
#include "support/types/SqlDataFactory.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/SqlTypeMetadataFactory.h"
#include "support/types/TDWExactNumericType.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

// The replacement pair below allocates with malloc and frees with free, which the
// compiler cannot see through when it inlines library deallocations.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
// Constant-initialised, so it is already valid if another static object allocates during start-up.
// It is atomic because operator new may be called from more than one thread.
std::atomic<long> g_allocations{0};
}

// The library's default array form calls this one, so new[] is counted too. Direct malloc() calls
// are not.
void* operator new(std::size_t size)
{
    ++g_allocations;
    // malloc(0) may return null, which would be taken for exhaustion below, while operator new has
    // to return a real pointer even for size 0.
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

// The compiler may call this sized form instead of the plain one, so it too must hand the block
// back to free().
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace Kelvra {
namespace Support {
namespace {

// A value whose bytes live in the object itself, used here for timestamps. The string is not
// resized after construction, so the pointer from GetBuffer() stays valid.
class StoredValue : public SqlData
{
public:
    StoredValue(SqlTypeMetadata* metadata, size_t size) : SqlData(metadata), m_bytes(size, '\0')
    {
        StoreLength(static_cast<std::uint32_t>(size));
    }
    std::uint8_t* GetBuffer() override { return reinterpret_cast<std::uint8_t*>(&m_bytes[0]); }

private:
    std::string m_bytes;
};

// Everything needed to convert one column value again and again, built up front so that its
// allocations fall outside the measured loop.
struct Cell
{
    Cell(std::int16_t sqlType, std::int16_t cType, long long bufferLength)
        : metadata(SqlTypeMetadataFactory().CreateNewSqlTypeMetadata(
              sqlType, false, SQL_VARCHAR == sqlType ? TDW_BUFFER_ATTACHED : TDW_BUFFER_OWNED)),
          buffer(256, '\0'), target(cFactory, cType)
    {
        metadata->SetEncoding(ENC_UTF_8);
        if (SQL_TYPE_TIMESTAMP == sqlType)
        {
            // Six fraction digits, which is why 250000000 nanoseconds are expected as ".250000" in
            // the text below.
            metadata->SetPrecision(6);
            value.Attach(new StoredValue(metadata.Get(), sizeof(SQL_TIMESTAMP_STRUCT)));
        }
        else
        {
            value.Attach(SqlDataFactory().CreateNewSqlData(metadata.Get()));
        }
        target.GetMetadata()->SetOctetLength(static_cast<std::uint64_t>(bufferLength));
        target.GetMetadata()->SetEncoding(ENC_UTF_16LE);
        // Set on every cell, whatever its type. The decimal used below has 24 digits before the
        // point and 4 after, so precision 38 and scale 4 hold it without loss.
        target.GetMetadata()->SetPrecision(38);
        target.GetMetadata()->SetScale(4);
        // The target keeps this address, so buffer must not be resized or replaced afterwards.
        target.SetBuffer(&buffer[0]);
        converter = SqlConverterFactory::GetProcessWide().CreateNewSqlToCConverter(*value, target, nullptr);
    }
    // Declaration order matters: target is constructed from cFactory, and value from metadata.
    // Members are destroyed in reverse, so each user goes before what it was built from.
    SqlCTypeMetadataFactory cFactory;
    AutoPtr<SqlTypeMetadata> metadata;
    AutoPtr<SqlData> value;
    std::string buffer;
    SqlCData target;
    AutoPtr<ISqlToCConverter> converter;
};

TEST(FetchPathAllocationTest, ConvertingCellsTakesNoHeapMemory)
{
    // The code below fills and checks cells by position, so a new entry belongs at the end or the
    // indexes must be changed with it.
    std::vector<Cell*> cells = {
        new Cell(SQL_VARCHAR, SQL_C_CHAR, 64),          new Cell(SQL_INTEGER, SQL_C_SLONG, 0),
        new Cell(SQL_INTEGER, SQL_C_CHAR, 32),          new Cell(SQL_INTEGER, SQL_C_WCHAR, 64),
        new Cell(SQL_BIGINT, SQL_C_SBIGINT, 0),         new Cell(SQL_BIGINT, SQL_C_CHAR, 32),
        new Cell(SQL_DOUBLE, SQL_C_DOUBLE, 0),          new Cell(SQL_DOUBLE, SQL_C_CHAR, 32),
        new Cell(SQL_DOUBLE, SQL_C_WCHAR, 64),          new Cell(SQL_DECIMAL, SQL_C_CHAR, 64),
        new Cell(SQL_DECIMAL, SQL_C_WCHAR, 128),        new Cell(SQL_DECIMAL, SQL_C_NUMERIC, 0),
        new Cell(SQL_TYPE_TIMESTAMP, SQL_C_TYPE_TIMESTAMP, 0), new Cell(SQL_TYPE_TIMESTAMP, SQL_C_CHAR, 32),
        new Cell(SQL_TYPE_TIMESTAMP, SQL_C_WCHAR, 64),
    };
    const std::string text = "a cell of text";
    // The cell is given the address of text's own characters, so text must stay alive and
    // unchanged until the loop has finished.
    cells[0]->value->AttachBuffer(reinterpret_cast<std::uint8_t*>(const_cast<char*>(text.data())),
                                  static_cast<std::uint32_t>(text.size()));
    const int integer = -123456;
    std::memcpy(cells[1]->value->GetBuffer(), &integer, sizeof(integer));
    std::memcpy(cells[2]->value->GetBuffer(), &integer, sizeof(integer));
    std::memcpy(cells[3]->value->GetBuffer(), &integer, sizeof(integer));
    const long long big = -9876543210123LL;
    std::memcpy(cells[4]->value->GetBuffer(), &big, sizeof(big));
    std::memcpy(cells[5]->value->GetBuffer(), &big, sizeof(big));
    const double number = -1234.5678;
    for (int i = 6; i <= 8; ++i)
    {
        std::memcpy(cells[i]->value->GetBuffer(), &number, sizeof(number));
    }
    const TDWExactNumericType decimal("-123456789012345678901234.5678", false);
    for (int i = 9; i <= 11; ++i)
    {
        *reinterpret_cast<TDWExactNumericType*>(cells[i]->value->GetBuffer()) = decimal;
    }
    const SQL_TIMESTAMP_STRUCT stamp{2024, 1, 2, 3, 4, 5, 250000000};
    for (int i = 12; i <= 14; ++i)
    {
        std::memcpy(cells[i]->value->GetBuffer(), &stamp, sizeof(stamp));
    }

    // Read after the cells, the inputs and the decimal have been built, so their allocations are
    // not counted. Nothing that allocates may be placed between here and the comparison.
    const long before = g_allocations.load();
    int results = 0;
    for (int round = 0; round < 100; ++round)
    {
        for (Cell* cell : cells)
        {
            ConversionResult* result = cell->converter->Convert(*cell->value, cell->target);
            // Convert() returns null when it has nothing to report, and deleting null is harmless.
            // All 1500 conversions, 15 cells in 100 rounds, are expected to end that way.
            results += nullptr == result ? 0 : 1;
            delete result;
        }
    }
    EXPECT_EQ(before, g_allocations.load());
    EXPECT_EQ(0, results);
    // These two checks show that the loop really wrote its output, as a converter that did nothing
    // would also allocate nothing.
    EXPECT_STREQ("-123456789012345678901234.5678", cells[9]->buffer.c_str());
    EXPECT_STREQ("2024-01-02 03:04:05.250000", cells[13]->buffer.c_str());
    for (Cell* cell : cells)
    {
        delete cell;
    }
}

} // namespace
} // namespace Support
} // namespace Kelvra
