#ifndef KELVRA_ODBC_DRIVER_HANDLEGATE_H
#define KELVRA_ODBC_DRIVER_HANDLEGATE_H

#include "support/threads/ForkRegistration.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace Kelvra {
namespace ODBC {

/// Counts the calls inside the driver on each handle of a map, so that no
/// call frees or reuses an object while another call is still inside it.
///
/// Every handle's slot has a count (HandleGate::Count): a call counts itself
/// in when it enters the driver on the handle (Admit, which gives it a Hold)
/// and out when it leaves (the Hold goes). A call that frees the object first
/// closes the gate (BeginClose): calls that come then wait outside until the
/// gate opens again (the free was refused) or the handle is gone. It then
/// waits until the calls inside have left (Drain: all but its own, when it
/// is itself inside on the handle), which seals the gate, and only then
/// destroys the object; removing the handle from its map opens the gate on a
/// slot that holds nothing (Open).
///
/// A cancel may still come in while the gate is closed but not yet sealed
/// (PASS_UNLESS_SEALED), so that a free waiting for a long call can be helped
/// by cancelling that call. A call that already holds another handle never
/// waits at a closed gate (TURN_BACK_WHEN_CLOSED): two calls each waiting for
/// the other to leave a handle would wait for ever.
///
/// Entering and leaving take no lock: one atomic addition each, on the slot
/// (the slots live as long as their map, so a stale handle's slot is still
/// there to count on). The gate's mutex is taken only to wait for a gate to
/// open or for calls to leave a closed one, and to wake those waiting; it is
/// a leaf (nothing else is locked while it is held). The waits themselves
/// hold no driver lock but the dispatcher's task lock of the handle the
/// freeing call came through (a connection's, for a disconnect or a reset):
/// no call on a statement or a descriptor takes its connection's task lock.
///
/// The maps are the process's: a forked child's mutex and condition are
/// fresh, free of the parent's threads and of their waiting calls (whose
/// handles the child never uses), and its map starts every count from
/// nothing (HandleMap).
class HandleGate : private Support::IForkListener
{
public:
    typedef std::atomic<uint32_t> Count;

    enum Arrival
    {
        /// An ordinary call: waits while another call frees the handle.
        WAIT_WHILE_CLOSED,
        /// A cancel: comes in unless the free has already sealed the handle.
        PASS_UNLESS_SEALED,
        /// A call that holds another handle already: a closed gate is as no handle.
        TURN_BACK_WHEN_CLOSED
    };

    /// One call inside the driver on one handle; leaves when it goes.
    class Hold
    {
    public:
        Hold() : m_gate(nullptr), m_count(nullptr) {}
        ~Hold() { Release(); }
        Hold(Hold&& other) noexcept;
        Hold& operator=(Hold&& other) noexcept;
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

        bool IsHeld() const { return m_count != nullptr; }
        /// Leaves now (idempotent).
        void Release() noexcept;

    private:
        friend class HandleGate;
        Hold(HandleGate* gate, Count* count) : m_gate(gate), m_count(count) {}

        HandleGate* m_gate;
        Count* m_count;
    };

    HandleGate();
    HandleGate(const HandleGate&) = delete;
    HandleGate& operator=(const HandleGate&) = delete;

    /// Counts a call in at the count, waiting first as `arrival` says. False,
    /// with the hold left empty, when it turns back (a closed gate and
    /// TURN_BACK_WHEN_CLOSED).
    bool Admit(Count& count, Arrival arrival, Hold& hold);
    /// Closes the gate to new calls. False when another call is already
    /// freeing the handle (nothing changed then).
    bool BeginClose(Count& count);
    /// After BeginClose: waits until no more than `ownCalls` calls are inside,
    /// then seals the gate (no cancel comes in any more either).
    void Drain(Count& count, uint32_t ownCalls);
    /// Opens a closed gate again and wakes the calls waiting at it.
    void Open(Count& count);
    /// Waits until no call frees the handle (its gate is open).
    void WaitWhileClosed(Count& count);

    static bool IsClosed(const Count& count) { return (count.load() & CLOSED) != 0; }

private:
    static constexpr uint32_t CLOSED = 0x80000000u;
    static constexpr uint32_t SEALED = 0x40000000u;
    static constexpr uint32_t CALLS = 0x3fffffffu;

    void Leave(Count& count) noexcept;
    void Wake() noexcept;

    void PrepareFork() override;
    void AfterForkInParent() override;
    void AfterForkInChild() override;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    Support::ForkRegistration m_forkRegistration;
};

} // namespace ODBC
} // namespace Kelvra

#endif
