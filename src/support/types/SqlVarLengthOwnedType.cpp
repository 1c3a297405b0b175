#include "support/types/SqlVarLengthOwnedType.h"

#include "support/types/SqlTypeMetadata.h"

#include <algorithm>
#include <cstring>

namespace Kelvra {
namespace Support {

namespace {

// The most an owned buffer holds before the first SetLength: columns declared
// far wider than their usual values do not cost their declared size up front.
constexpr std::uint64_t INITIAL_CAPACITY_LIMIT = 256;

// Requests up to this size grow the buffer by doubling; larger ones get exactly
// what they ask for.
constexpr std::uint64_t DOUBLING_LIMIT = 65535;

} // namespace

SqlVarLengthOwnedType::SqlVarLengthOwnedType(SqlTypeMetadata* metadata)
    : SqlData(metadata),
      m_capacity(std::min<std::uint64_t>(
          (nullptr != metadata) ? metadata->GetLengthOrIntervalPrecision() : 0, INITIAL_CAPACITY_LIMIT))
{
    // A zero-capacity holder still gets an array, so GetBuffer is never null before
    // TakeBuffer.
    m_buffer.Attach(new std::uint8_t[m_capacity](), m_capacity);
}

SqlVarLengthOwnedType::~SqlVarLengthOwnedType()
{
}

std::uint8_t* SqlVarLengthOwnedType::GetBuffer()
{
    return m_buffer.Get();
}

void SqlVarLengthOwnedType::SetLength(std::uint32_t length)
{
    const bool hasBuffer = !m_buffer.IsNull();
    if (hasBuffer && (m_capacity >= length))
    {
        StoreLength(length);
        return;
    }

    std::uint64_t capacity = m_capacity;
    if (length <= DOUBLING_LIMIT)
    {
        if (0 == capacity)
        {
            capacity = 1;
        }
        while (capacity < length)
        {
            capacity *= 2;
        }
    }
    else
    {
        capacity = length;
    }

    if ((capacity != m_capacity) || !hasBuffer)
    {
        // Allocate before releasing anything: when memory runs out the holder keeps
        // its old buffer. The bytes held so far move along, so a caller that wrote
        // part of a value and then asks for more room loses nothing.
        AutoArrayPtr<std::uint8_t> grown(new std::uint8_t[capacity](), capacity);
        if (hasBuffer && (0 != m_capacity))
        {
            std::memcpy(grown.Get(), m_buffer.Get(), m_capacity);
        }
        m_buffer.Swap(grown);
        m_capacity = capacity;
    }
    StoreLength(length);
}

void SqlVarLengthOwnedType::AttachBuffer(std::uint8_t*, std::uint32_t)
{
    RaiseInvalidOperation("AttachBuffer", __FILE__, __LINE__);
}

void SqlVarLengthOwnedType::SetBuffer(AutoArrayPtr<std::uint8_t> buffer, std::uint32_t length)
{
    const size_t capacity = buffer.GetLength();
    m_buffer.Attach(buffer.Detach(), capacity);
    m_capacity = m_buffer.IsNull() ? 0 : capacity;
    StoreLength(static_cast<std::uint32_t>(std::min<std::uint64_t>(length, m_capacity)));
}

AutoArrayPtr<std::uint8_t> SqlVarLengthOwnedType::TakeBuffer()
{
    const size_t capacity = static_cast<size_t>(m_capacity);
    AutoArrayPtr<std::uint8_t> taken(m_buffer.Detach(), capacity);
    m_capacity = 0;
    StoreLength(0);
    return taken;
}

} // namespace Support
} // namespace Kelvra
