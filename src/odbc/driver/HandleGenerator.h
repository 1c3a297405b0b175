#ifndef KELVRA_ODBC_DRIVER_HANDLEGENERATOR_H
#define KELVRA_ODBC_DRIVER_HANDLEGENERATOR_H

#include "support/threads/ForkHeldCriticalSection.h"

#include <cstdint>
#include <deque>

namespace Kelvra {
namespace ODBC {

/// The one source of handle values of a driver, shared by every handle kind:
/// 1, 2, 3... from a counter, and values given back are handed out again,
/// oldest first, before the counter moves on. 0 (the null handle) is never
/// handed out; after the counter wraps only given-back values remain.
///
/// Thread safety: one lock; a map's lock may be held while it is taken
/// (lock order: handle map, then generator).
template <typename T>
class HandleGenerator
{
public:
    HandleGenerator() : m_next(1) {}

    HandleGenerator(const HandleGenerator&) = delete;
    HandleGenerator& operator=(const HandleGenerator&) = delete;

    /// A new value, or null when none is left.
    T GenerateHandle()
    {
        Support::CriticalSectionLock lock(m_lock);
        if (!m_released.empty())
        {
            T handle = m_released.front();
            m_released.pop_front();
            return handle;
        }
        if (m_next == 0)
        {
            return T();
        }
        return reinterpret_cast<T>(static_cast<uintptr_t>(m_next++));
    }

    /// Gives a value back for reuse; the caller gives each value back once.
    void RemoveHandle(T handle)
    {
        Support::CriticalSectionLock lock(m_lock);
        m_released.push_back(handle);
    }

    /// For tests of exhaustion: the next counter value.
    void SetNextValue(uint64_t next)
    {
        Support::CriticalSectionLock lock(m_lock);
        m_next = next;
    }

private:
    Support::ForkHeldCriticalSection m_lock{Support::FORK_RANK_LEAF};
    std::deque<T> m_released;
    uint64_t m_next;
};

static_assert(sizeof(void*) == sizeof(uint64_t), "handle values are 64-bit");

} // namespace ODBC
} // namespace Kelvra

#endif
