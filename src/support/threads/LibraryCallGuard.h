#ifndef KELVRA_SUPPORT_LIBRARYCALLGUARD_H
#define KELVRA_SUPPORT_LIBRARYCALLGUARD_H

#include "support/threads/ForkHeldSharedMutex.h"

namespace Kelvra {
namespace Support {

/// Held around each of the driver's calls into another library that can take
/// one of that library's process-wide locks, which a fork leaves as a thread
/// held it. A fork of the host waits until no thread of the driver is inside
/// such a call, so a child never waits for ever on such a lock that a thread
/// of its parent held. Each library has a lock of its own, named by the type
/// `Library` (see ICUCallGuard, OpenSslCallGuard).
///
/// Held for the one call alone: no lock of the driver is taken under it, and
/// it is never taken twice on one thread (see ForkHeldSharedMutex). Callers
/// never wait for each other on it.
template <typename Library>
class LibraryCallGuard
{
public:
    LibraryCallGuard() { Calls().lock_shared(); }
    ~LibraryCallGuard() { Calls().unlock_shared(); }

    LibraryCallGuard(const LibraryCallGuard&) = delete;
    LibraryCallGuard& operator=(const LibraryCallGuard&) = delete;

private:
    /// Made at its first use, which may come from another file's static
    /// initialiser, and never destroyed: a call after the statics went at
    /// exit finds it still.
    static ForkHeldSharedMutex& Calls()
    {
        static ForkHeldSharedMutex* const calls = new ForkHeldSharedMutex(FORK_RANK_LIBRARY_CALLS);
        return *calls;
    }
};

} // namespace Support
} // namespace Kelvra

#endif
