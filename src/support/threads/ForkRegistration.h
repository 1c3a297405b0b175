#ifndef KELVRA_SUPPORT_FORKREGISTRATION_H
#define KELVRA_SUPPORT_FORKREGISTRATION_H

#include "support/threads/IForkListener.h"

namespace Kelvra {
namespace Support {

/// The order in which the listeners prepare a fork, first to last. It is the
/// driver's own lock order: a lock that is held while another is taken comes
/// before it, so that the forking thread waits only for holders that will
/// release without waiting for it. After the fork the listeners run last
/// rank first, and the trace channel's stream (which any code may write
/// under any lock) is prepared after all of them and set right before them;
/// the clock's lock (local times, taken under any lock, the trace's too)
/// comes last of all before the fork and first after it.
///
/// Only locks held for a short, bounded time (never across a network call or
/// a wait for another thread's work) are taken before a fork. The others are
/// re-initialised in the child instead (FORK_RANK_RESET), where no thread but
/// the forking one is left to release them.
enum ForkRank
{
    /// The ODBC INI reader's lock: the installer library's reads, which read
    /// settings and convert text under it.
    FORK_RANK_INI_FILES,
    /// Takes nothing; after the fork its listener names the child's log
    /// after the child's process, once the locks of every rank below are free.
    FORK_RANK_LOG_NAME,
    /// Error message look-ups: they load message files, read settings and
    /// log under their lock.
    FORK_RANK_MESSAGES,
    /// The messages already read, taken under the look-ups' lock.
    FORK_RANK_MESSAGE_CACHE,
    /// The setting reader's lock: it reads its file, finds the driver's
    /// folder and tells its listeners under it.
    FORK_RANK_SETTINGS,
    /// Locks under which leaf locks are taken: the handle maps (their
    /// generator and gate), the memory manager (the swap-file budget), the
    /// driver's folder, the platform's converters and the parser's tables
    /// (text conversions).
    FORK_RANK_OUTER_CACHES,
    /// The registry of the driver's threads: at the end of the process the
    /// stoppers it wakes take leaf locks (the thread pool's queue) under it.
    FORK_RANK_THREADS,
    /// Leaf locks, under which no other lock of the driver is taken but a log
    /// line's: caches, pools, converters, the thread pool's queue, the logger's
    /// level and locale.
    FORK_RANK_LEAF,
    /// A log file's lock: taken for a log line under any lock above.
    FORK_RANK_LOG_FILES,
    /// Guards around the driver's calls into another library that takes a
    /// lock of its own which a fork leaves as a thread held it (ICU's
    /// converter cache, say): the guard is held for the call alone, under any
    /// lock above, and nothing of the driver is taken inside it. So the
    /// forking thread waits until no driver thread is inside such a call.
    FORK_RANK_LIBRARY_CALLS,
    /// Locks that may be held across a network call or for as long as another
    /// thread's work takes: never taken before a fork; made free in the child
    /// (ForkResetCriticalSection). Their list is taken last, so that such a
    /// lock may be made or destroyed under any lock above.
    FORK_RANK_RESET,
    FORK_RANK_COUNT
};

/// Registers a listener for every fork of the host process for as long as
/// the registration lives. The driver's fork handlers (pthread_atfork) are
/// installed when the library loads, by the first registration; glibc drops
/// them when the library is unloaded, and a later load installs them again.
///
/// Each rank keeps its listeners in a list with a lock of its own, which the
/// forking thread takes as it reaches that rank and keeps until after the
/// fork. So a listener of rank r is made and destroyed only by a thread that
/// holds no lock of rank r or later that is taken before a fork.
///
/// The owner registers once it is whole and unregisters before it comes
/// apart: a registration is its owner's last member.
class ForkRegistration
{
public:
    ForkRegistration(ForkRank rank, IForkListener& listener);
    ~ForkRegistration();

    ForkRegistration(const ForkRegistration&) = delete;
    ForkRegistration& operator=(const ForkRegistration&) = delete;

private:
    // The fork handlers, installed once per load of the library.
    static void Install();
    static void Prepare();
    static void AfterInParent();
    static void AfterInChild();

    const ForkRank m_rank;
    IForkListener& m_listener;
    ForkRegistration* m_previous;
    ForkRegistration* m_next;
};

} // namespace Support
} // namespace Kelvra

#endif
