#include "odbc/driver/HandleGate.h"

#include <new>
#include <utility>

namespace Kelvra {
namespace ODBC {

HandleGate::HandleGate() : m_forkRegistration(Support::FORK_RANK_RESET, *this)
{
}

void HandleGate::PrepareFork()
{
}

void HandleGate::AfterForkInParent()
{
}

void HandleGate::AfterForkInChild()
{
    // Neither is destroyed first: a thread of the parent may have held the
    // mutex, and destroying the condition would wait for the parent's
    // waiters. The mutex guards no data of its own (the counts are atomic).
    new (&m_mutex) std::mutex();
    new (&m_changed) std::condition_variable();
}

HandleGate::Hold::Hold(Hold&& other) noexcept : m_gate(other.m_gate), m_count(other.m_count)
{
    other.m_gate = nullptr;
    other.m_count = nullptr;
}

HandleGate::Hold& HandleGate::Hold::operator=(Hold&& other) noexcept
{
    if (this != &other)
    {
        Release();
        m_gate = std::exchange(other.m_gate, nullptr);
        m_count = std::exchange(other.m_count, nullptr);
    }
    return *this;
}

void HandleGate::Hold::Release() noexcept
{
    if (m_count != nullptr)
    {
        m_gate->Leave(*m_count);
        m_count = nullptr;
        m_gate = nullptr;
    }
}

bool HandleGate::Admit(Count& count, Arrival arrival, Hold& hold)
{
    for (;;)
    {
        // Counted in first: a free that closes the gate after this sees the
        // call and waits for it; one that closed it before is seen here.
        const uint32_t before = count.fetch_add(1);
        const bool closed = (before & CLOSED) != 0;
        if (!closed || (arrival == PASS_UNLESS_SEALED && (before & SEALED) == 0))
        {
            hold = Hold(this, &count);
            return true;
        }
        Leave(count);
        if (arrival == TURN_BACK_WHEN_CLOSED)
        {
            return false;
        }
        WaitWhileClosed(count);
    }
}

void HandleGate::Leave(Count& count) noexcept
{
    const uint32_t before = count.fetch_sub(1);
    if ((before & CLOSED) != 0)
    {
        // A free waits for the calls inside to leave.
        Wake();
    }
}

void HandleGate::Wake() noexcept
{
    // Under the mutex, so that a waiter that has just found the count
    // unchanged is already waiting when it is woken.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_changed.notify_all();
}

bool HandleGate::BeginClose(Count& count)
{
    const uint32_t before = count.fetch_or(CLOSED);
    return (before & CLOSED) == 0;
}

void HandleGate::Drain(Count& count, uint32_t ownCalls)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;)
    {
        uint32_t now = count.load();
        if ((now & CALLS) <= ownCalls)
        {
            // Sealed only while no cancel has come in meanwhile.
            if (count.compare_exchange_strong(now, now | SEALED))
            {
                return;
            }
            continue;
        }
        m_changed.wait(lock);
    }
}

void HandleGate::Open(Count& count)
{
    count.fetch_and(CALLS);
    Wake();
}

void HandleGate::WaitWhileClosed(Count& count)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [&count] { return (count.load() & CLOSED) == 0; });
}

} // namespace ODBC
} // namespace Kelvra
