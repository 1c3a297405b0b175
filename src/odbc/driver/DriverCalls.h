#ifndef KELVRA_ODBC_DRIVER_DRIVERCALLS_H
#define KELVRA_ODBC_DRIVER_DRIVERCALLS_H

#include <atomic>
#include <chrono>
#include <cstdint>

namespace Kelvra {
namespace ODBC {

/// Counts the calls inside the ODBC layer, process-wide, so that the Driver
/// is destroyed only once no call that may have read it is still inside.
///
/// A handle's gate (HandleGate) keeps its object alive for the calls inside
/// it, but the driver, which holds the gates, its log and the DSI driver,
/// goes with the last environment; and a driver manager may free that
/// environment on one thread while the call that freed its last connection
/// is still leaving the driver on another (both managers share one driver
/// environment between the connections of an application's environment, and
/// free it with the last of them). That call still releases its hold on the
/// connection's slot, ends its event and writes its exit line.
///
/// So every exported call counts itself in (a Call) before it first reads
/// the driver and out after it last touches it. The free of the last
/// environment unpublishes the driver first, so that a call counted in
/// afterwards finds none (SQL_INVALID_HANDLE), then waits until the calls
/// counted before have left, within a bound, and only then destroys it.
///
/// The count is one word outside the Driver that lives until the process
/// ends: entering and leaving are one atomic addition each. The wait polls:
/// it is rare (only the end of a driver waits, and the calls it finds are
/// leaving), and a poll leaves nothing (no mutex, no waiter) that a fork
/// could catch half-way. It holds no lock of the driver but its creation
/// lock, for which no call waits while it is counted in (the allocation and
/// the free of an environment count themselves out first).
///
/// A forked child starts with no call inside: the calls its parent's other
/// threads were making never leave in the child (the driver never forks
/// inside a call).
class DriverCalls
{
public:
    /// How long the end of a driver waits for the calls inside: ample for a
    /// call that is leaving, on a loaded machine.
    static constexpr std::chrono::milliseconds END_BOUND{5000};

    /// One call inside the driver, counted from its making to its end.
    class Call
    {
    public:
        Call() noexcept { s_count.fetch_add(1); }
        ~Call() { s_count.fetch_sub(1); }

        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;
    };

    /// Waits, at most `bound`, until no call is inside: true once none is,
    /// false when some still were at the bound.
    static bool WaitUntilNoneInside(std::chrono::milliseconds bound);

    /// The calls inside now.
    static uint32_t Inside() { return s_count.load(); }

    /// In a forked child, from its fork listener: no call is inside there.
    static void ForgetAll() noexcept;

private:
    static std::atomic<uint32_t> s_count;
};

} // namespace ODBC
} // namespace Kelvra

#endif
