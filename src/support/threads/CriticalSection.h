#ifndef KELVRA_SUPPORT_CRITICALSECTION_H
#define KELVRA_SUPPORT_CRITICALSECTION_H

#include <pthread.h>

#include <atomic>

namespace Kelvra {
namespace Support {

/// A recursive mutex: the thread that holds it may lock it again and must
/// unlock it as often. Every lock of the driver is one of these.
///
/// Every ODBC call takes a few of them, so the common case is kept short: a
/// plain mutex, and beside it the holder's thread and how often it locked. A
/// thread finds itself as the holder only when it is (it reads back its own
/// store), so the owner is read with no ordering of its own.
class CriticalSection
{
public:
    CriticalSection();
    virtual ~CriticalSection();

    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    // Forced inline: the unity units are large enough that the compiler
    // otherwise keeps these as calls on every ODBC call's path.
    __attribute__((always_inline)) void Lock()
    {
        const pthread_t self = pthread_self();
        if (m_owner.load(std::memory_order_relaxed) == self)
        {
            ++m_depth;
            return;
        }
        pthread_mutex_lock(&m_mutex);
        m_owner.store(self, std::memory_order_relaxed);
        m_depth = 1;
    }

    /// Locks it when that needs no wait (the holder locks it again); false,
    /// with nothing held, when another thread holds it. Never blocks, so it
    /// may be tried against the lock order.
    bool TryLock()
    {
        const pthread_t self = pthread_self();
        if (m_owner.load(std::memory_order_relaxed) == self)
        {
            ++m_depth;
            return true;
        }
        if (pthread_mutex_trylock(&m_mutex) != 0)
        {
            return false;
        }
        m_owner.store(self, std::memory_order_relaxed);
        m_depth = 1;
        return true;
    }

    /// Only by the holder.
    __attribute__((always_inline)) void Unlock()
    {
        if (--m_depth == 0)
        {
            m_owner.store(pthread_t(), std::memory_order_relaxed);
            pthread_mutex_unlock(&m_mutex);
        }
    }

    /// In a forked child, where the forking thread is the only one: free
    /// again, since no thread is left there to release it, unless that thread
    /// holds it itself. What it guards is left as the parent's thread left it.
    void ResetInForkedChild();

protected:
    /// Before a condition wait on m_mutex: the holder gives up every level it
    /// holds (the wait releases the mutex once); returns them for EndWait.
    unsigned BeginWait()
    {
        const unsigned depth = m_depth;
        m_depth = 0;
        m_owner.store(pthread_t(), std::memory_order_relaxed);
        return depth;
    }
    /// After the wait has taken m_mutex again: the holder's levels back.
    void EndWait(unsigned depth)
    {
        m_owner.store(pthread_self(), std::memory_order_relaxed);
        m_depth = depth;
    }

    /// A plain (not recursive) mutex; the levels are counted above it.
    pthread_mutex_t m_mutex;

private:
    std::atomic<pthread_t> m_owner;
    /// Written only by the holder.
    unsigned m_depth;
};

/// Holds a CriticalSection for a scope and unlocks it on every exit path.
class CriticalSectionLock
{
public:
    __attribute__((always_inline)) explicit CriticalSectionLock(CriticalSection& section) : m_section(section)
    {
        m_section.Lock();
    }
    __attribute__((always_inline)) ~CriticalSectionLock() { m_section.Unlock(); }

    CriticalSectionLock(const CriticalSectionLock&) = delete;
    CriticalSectionLock& operator=(const CriticalSectionLock&) = delete;

private:
    CriticalSection& m_section;
};

} // namespace Support
} // namespace Kelvra

#endif
