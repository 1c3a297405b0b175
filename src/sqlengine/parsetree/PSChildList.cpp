/*
 * Manages the list's storage, which starts in the object's inline array and moves to the heap when
 * it outgrows that; the nodes themselves are not freed here.
 */
#include "sqlengine/parsetree/PSChildList.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace Kelvra {
namespace SQLEngine {

PSChildList::~PSChildList()
{
    if (m_items != m_inline)
    {
        delete[] m_items;
    }
}

void PSChildList::reserve(size_t capacity)
{
    if (capacity <= m_capacity)
    {
        return;
    }
    // Checked before the narrowing cast below, since the capacity is held in 32 bits.
    if (capacity > std::numeric_limits<uint32_t>::max())
    {
        throw std::bad_alloc();
    }
    // Allocated before anything changes, so a failure leaves the list as it was.
    PSParseNode** items = new PSParseNode*[capacity];
    std::memcpy(items, m_items, m_size * sizeof(PSParseNode*));
    if (m_items != m_inline)
    {
        delete[] m_items;
    }
    m_items = items;
    m_capacity = static_cast<uint32_t>(capacity);
}

void PSChildList::Grow()
{
    reserve(static_cast<size_t>(m_capacity) * 2);
}

void PSChildList::append(PSParseNode* const* first, PSParseNode* const* last)
{
    const size_t count = static_cast<size_t>(last - first);
    if (m_size + count > m_capacity)
    {
        // With 4 of 4 used, appending 1 reserves max(5, 8) = 8 and appending 10 reserves max(14,
        // 8) = 14.
        reserve(std::max(m_size + count, static_cast<size_t>(m_capacity) * 2));
    }
    std::copy(first, last, m_items + m_size);
    m_size += static_cast<uint32_t>(count);
}

} // namespace SQLEngine
} // namespace Kelvra
