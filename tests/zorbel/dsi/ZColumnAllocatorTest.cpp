#include "zorbel/dsi/ZColumnAllocator.h"

#include "support/types/TDWDate.h"
#include "support/types/TDWTimestamp.h"

#include <gtest/gtest.h>

using namespace Kelvra::Support;
using ZorbelODBC::ZColumnAllocator;

namespace {

TEST(ZColumnAllocatorTest, GrowsWithInitialValuesAndPointsEveryEntry)
{
    ZColumnAllocator allocator;
    allocator.setVoidPtr(TDW_SQL_TYPE_DATE, 10);
    ASSERT_EQ(10u, allocator.GetCapacity());
    EXPECT_EQ(6u, ZColumnAllocator::ValueSize(TDW_SQL_TYPE_DATE));
    const unsigned char* buffer = allocator.GetBuffer();
    for (size_t i = 0; i < 10; ++i)
    {
        EXPECT_EQ(buffer + i * 6, allocator.GetEntries()[i].m_data) << i;
        const TDWDate* date = static_cast<const TDWDate*>(allocator.GetEntries()[i].m_data);
        EXPECT_EQ(1900, date->year);
        EXPECT_EQ(1, date->month);
        EXPECT_EQ(1, date->day);
    }
}

TEST(ZColumnAllocatorTest, SmallerOrEqualRowSetsReuseTheBuffer)
{
    ZColumnAllocator allocator;
    allocator.setVoidPtr(TDW_SQL_TYPE_TIMESTAMP, 10);
    const unsigned char* buffer = allocator.GetBuffer();
    static_cast<TDWTimestamp*>(allocator.GetValue(3))->year = 2024; // a value left by a row set
    allocator.setVoidPtr(TDW_SQL_TYPE_TIMESTAMP, 5);
    allocator.setVoidPtr(TDW_SQL_TYPE_TIMESTAMP, 10);
    EXPECT_EQ(buffer, allocator.GetBuffer());
    EXPECT_EQ(10u, allocator.GetCapacity());
    EXPECT_EQ(2024, static_cast<const TDWTimestamp*>(allocator.GetEntries()[3].m_data)->year);

    allocator.setVoidPtr(TDW_SQL_TYPE_TIMESTAMP, 11); // grows: a fresh buffer of fresh values
    EXPECT_EQ(11u, allocator.GetCapacity());
    ASSERT_EQ(11u, allocator.GetEntries().size());
    EXPECT_EQ(1900, static_cast<const TDWTimestamp*>(allocator.GetEntries()[3].m_data)->year);
    EXPECT_EQ(allocator.GetBuffer() + 10 * 16, allocator.GetEntries()[10].m_data);
}

TEST(ZColumnAllocatorTest, AnotherTypeReplacesTheBuffer)
{
    ZColumnAllocator allocator;
    allocator.setVoidPtr(TDW_SQL_SBIGINT, 4);
    allocator.setVoidPtr(TDW_SQL_DOUBLE, 4); // same size, other type: still rebuilt
    EXPECT_EQ(TDW_SQL_DOUBLE, allocator.GetValueType());
    allocator.setVoidPtr(TDW_SQL_DECIMAL, 2);
    EXPECT_EQ(68u, ZColumnAllocator::ValueSize(TDW_SQL_DECIMAL));
    EXPECT_EQ(2u, allocator.GetCapacity());
    EXPECT_EQ(allocator.GetBuffer() + 68, allocator.GetEntries()[1].m_data);
}

TEST(ZColumnAllocatorTest, TextColumnsAndEmptyRowSetsAllocateNothing)
{
    ZColumnAllocator allocator;
    allocator.setVoidPtr(TDW_SQL_VARCHAR, 100);
    EXPECT_EQ(TDW_SQL_VARCHAR, allocator.GetValueType());
    EXPECT_EQ(nullptr, allocator.GetBuffer());
    allocator.setVoidPtr(TDW_SQL_SINTEGER, 0);
    EXPECT_EQ(nullptr, allocator.GetBuffer());
    EXPECT_EQ(0u, allocator.GetCapacity());
    const TDWType buffered[] = {TDW_SQL_BIT,  TDW_SQL_DECIMAL,        TDW_SQL_SINTEGER,          TDW_SQL_SBIGINT,
                                TDW_SQL_REAL, TDW_SQL_DOUBLE,         TDW_SQL_TYPE_DATE,         TDW_SQL_TYPE_TIME,
                                TDW_SQL_TYPE_TIMESTAMP, TDW_SQL_INTERVAL_DAY_TO_SECOND, TDW_SQL_INTERVAL_YEAR_TO_MONTH};
    const size_t sizes[] = {1, 68, 4, 8, 4, 8, 6, 12, 16, 24, 12};
    for (size_t i = 0; i < 11; ++i)
    {
        EXPECT_EQ(sizes[i], ZColumnAllocator::ValueSize(buffered[i])) << buffered[i];
    }
    EXPECT_EQ(0u, ZColumnAllocator::ValueSize(TDW_SQL_WVARCHAR));
}

} // namespace
