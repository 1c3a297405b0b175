// The parameter path converts every value without taking memory from the heap once
// its converter is built: this executable counts every operator new and checks that
// converting values through the C-to-SQL converters adds none.
#include "support/conversions/ConversionResult.h"
#include "support/conversions/SqlConverterFactory.h"
#include "support/types/SqlCData.h"
#include "support/types/SqlCTypeMetadata.h"
#include "support/types/SqlCTypeMetadataFactory.h"
#include "support/types/SqlData.h"
#include "support/types/SqlDataFactory.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/SqlTypeMetadataFactory.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <atomic>
#include <cstdlib>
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
namespace Support {
namespace {

struct Parameter
{
    Parameter(std::int16_t cType, EncodingType cEncoding, std::int16_t sqlType, EncodingType sqlEncoding,
              const std::string& bytes)
        : metadata(SqlTypeMetadataFactory().CreateNewSqlTypeMetadata(sqlType, false, TDW_BUFFER_OWNED)),
          source(factory, cType), text(bytes)
    {
        metadata->SetEncoding(sqlEncoding);
        metadata->SetLengthOrIntervalPrecision(32);
        metadata->SetPrecision(6);
        target.Attach(SqlDataFactory().CreateNewSqlData(metadata.Get()));
        source.GetMetadata()->SetEncoding(cEncoding);
        source.SetBuffer(&text[0]);
        source.SetInputLength(static_cast<std::int64_t>(text.size()));
        converter = SqlConverterFactory::GetProcessWide().CreateNewCToSqlConverter(source, *target, nullptr);
    }
    void ConvertOnce()
    {
        ConversionResult* result = converter->Convert(source, *target);
        EXPECT_EQ(nullptr, result);
        delete result;
    }
    SqlCTypeMetadataFactory factory;
    AutoPtr<SqlTypeMetadata> metadata;
    AutoPtr<SqlData> target;
    SqlCData source;
    std::string text;
    AutoPtr<ICToSqlConverter> converter;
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

TEST(ParameterPathAllocationTest, ConvertingValuesAllocatesNothing)
{
    std::vector<Parameter*> parameters = {
        new Parameter(SQL_C_CHAR, ENC_UTF_8, SQL_VARCHAR, ENC_UTF_8, "parameter text"),
        new Parameter(SQL_C_WCHAR, ENC_UTF_16LE, SQL_WVARCHAR, ENC_UTF_32LE, Utf16("re-encoded text")),
        new Parameter(SQL_C_CHAR, ENC_UTF_8, SQL_INTEGER, ENC_UTF_8, "-123456"),
        new Parameter(SQL_C_CHAR, ENC_UTF_8, SQL_DOUBLE, ENC_UTF_8, "6.02214076e23"),
        new Parameter(SQL_C_CHAR, ENC_UTF_8, SQL_TYPE_TIMESTAMP, ENC_UTF_8, "2024-02-29 23:59:59.123456"),
    };
    // The first value makes what a converter keeps (the stream converter) and sizes
    // the values' own buffers.
    for (Parameter* parameter : parameters)
    {
        parameter->ConvertOnce();
    }
    const long before = g_allocations.load();
    for (int round = 0; round < 100; ++round)
    {
        for (Parameter* parameter : parameters)
        {
            parameter->ConvertOnce();
        }
    }
    EXPECT_EQ(0, g_allocations.load() - before);
    for (Parameter* parameter : parameters)
    {
        delete parameter;
    }
}

} // namespace
} // namespace Support
} // namespace Kelvra
