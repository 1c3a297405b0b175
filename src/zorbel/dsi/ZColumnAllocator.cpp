/*
 * Keeps one block of raw bytes for a bound column and points an entry per row into it. A static
 * table gives each buffered type its value size and the way a new element is started. setVoidPtr
 * looks the type up there, replaces the block only when it cannot serve, then aims the entries at
 * its elements.
 */
#include "zorbel/dsi/ZColumnAllocator.h"

#include "support/types/TDWDate.h"
#include "support/types/TDWDaySecondInterval.h"
#include "support/types/TDWExactNumericType.h"
#include "support/types/TDWTime.h"
#include "support/types/TDWTimestamp.h"
#include "support/types/TDWYearMonthInterval.h"

#include <new>
#include <type_traits>

namespace ZorbelODBC {

using namespace Kelvra::Support;

namespace {

template <typename T>
void Construct(unsigned char* at)
{
    // The block is freed as plain bytes, so a type that owned memory would leak it.
    static_assert(std::is_trivially_destructible<T>::value, "values are released without destructors");
    new (at) T();
}

// Plain numbers hold no defined value until a converter writes them, so a row must not be read
// before that.
template <typename T>
void LeaveUninitialised(unsigned char*)
{
}

struct ValueKind
{
    TDWType m_type;
    size_t m_size;
    void (*m_initialise)(unsigned char*);
};

// The column types a bulk fetch converts into a buffer, with the value each
// element starts with (the records' defaults: zero, 1900-01-01, 00:00:00).
const ValueKind VALUE_KINDS[] = {
    {TDW_SQL_BIT, sizeof(unsigned char), LeaveUninitialised<unsigned char>},
    {TDW_SQL_DECIMAL, sizeof(TDWExactNumericType), Construct<TDWExactNumericType>},
    {TDW_SQL_SINTEGER, sizeof(int32_t), LeaveUninitialised<int32_t>},
    {TDW_SQL_SBIGINT, sizeof(int64_t), LeaveUninitialised<int64_t>},
    {TDW_SQL_REAL, sizeof(float), LeaveUninitialised<float>},
    {TDW_SQL_DOUBLE, sizeof(double), LeaveUninitialised<double>},
    {TDW_SQL_TYPE_DATE, sizeof(TDWDate), Construct<TDWDate>},
    {TDW_SQL_TYPE_TIME, sizeof(TDWTime), Construct<TDWTime>},
    {TDW_SQL_TYPE_TIMESTAMP, sizeof(TDWTimestamp), Construct<TDWTimestamp>},
    {TDW_SQL_INTERVAL_DAY_TO_SECOND, sizeof(TDWDaySecondInterval), Construct<TDWDaySecondInterval>},
    {TDW_SQL_INTERVAL_YEAR_TO_MONTH, sizeof(TDWYearMonthInterval), Construct<TDWYearMonthInterval>},
};

const ValueKind* FindKind(TDWType type)
{
    for (const ValueKind& kind : VALUE_KINDS)
    {
        if (kind.m_type == type)
        {
            return &kind;
        }
    }
    return nullptr;
}

} // namespace

ZColumnAllocator::ZColumnAllocator() :
    m_valueType(TDW_SQL_VARCHAR),
    m_bufferType(TDW_SQL_VARCHAR),
    m_valueSize(0),
    m_capacity(0)
{
}

ZColumnAllocator::~ZColumnAllocator()
{
}

size_t ZColumnAllocator::ValueSize(TDWType type)
{
    const ValueKind* kind = FindKind(type);
    return kind == nullptr ? 0 : kind->m_size;
}

void ZColumnAllocator::EnsureEntries(uint64_t rowCount)
{
    // Growing may move the entries, so pointers to single entries do not outlive this call.
    if (m_entries.size() < rowCount)
    {
        m_entries.resize(rowCount);
    }
}

void ZColumnAllocator::setVoidPtr(TDWType type, uint64_t rowCount)
{
    m_valueType = type;
    const ValueKind* kind = FindKind(type);
    if (kind == nullptr || rowCount == 0)
    {
        return;
    }
    // Keyed on the buffer's own type, not the last one asked for: 1000 INTEGER rows, then VARCHAR,
    // then 200 INTEGER rows reuse the first block. Reused elements keep their earlier values.
    if (m_buffer == nullptr || m_bufferType != type || m_capacity < rowCount)
    {
        // Dropped first, so that old and new blocks never coexist; if the allocation throws,
        // capacity 0 matches the empty buffer.
        m_buffer.reset();
        m_capacity = 0;
        std::unique_ptr<unsigned char[]> buffer(new unsigned char[rowCount * kind->m_size]);
        for (uint64_t i = 0; i < rowCount; ++i)
        {
            kind->m_initialise(buffer.get() + i * kind->m_size);
        }
        m_buffer = std::move(buffer);
        m_bufferType = type;
        m_valueSize = kind->m_size;
        m_capacity = rowCount;
    }
    // Always re-pointed: a character column served by the same entries in
    // between pointed them into the row text.
    EnsureEntries(rowCount);
    for (uint64_t i = 0; i < rowCount; ++i)
    {
        // Row 3 of an INTEGER column starts at byte 12. Lengths are left untouched.
        m_entries[i].m_data = m_buffer.get() + i * kind->m_size;
    }
}

} // namespace ZorbelODBC
