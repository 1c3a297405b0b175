#ifndef KELVRA_SUPPORT_ICUCALLGUARD_H
#define KELVRA_SUPPORT_ICUCALLGUARD_H

#include "support/threads/ForkHeldSharedMutex.h"

namespace Kelvra {
namespace Support {

/// Held around each of the driver's calls into ICU that can take one of ICU's
/// process-wide locks: opening and closing a converter that ICU loads from
/// its data (the converter cache's lock; the algorithmic ones such as UTF-8
/// may skip it, but which are is ICU's to decide), and reading the default
/// locale (its own lock). A fork of the host waits until no thread of the
/// driver is inside such a call, so a child never waits for ever on an ICU
/// lock that a thread of its parent held.
///
/// Held for the one call alone: no lock of the driver is taken under it, and
/// it is never taken twice on one thread (see ForkHeldSharedMutex). Callers
/// never wait for each other on it.
class ICUCallGuard
{
public:
    ICUCallGuard() { Calls().lock_shared(); }
    ~ICUCallGuard() { Calls().unlock_shared(); }

    ICUCallGuard(const ICUCallGuard&) = delete;
    ICUCallGuard& operator=(const ICUCallGuard&) = delete;

private:
    /// Made at its first use, which may come from another file's static
    /// initialiser, and never destroyed: a call after the statics went at
    /// exit finds it still.
    static ForkHeldSharedMutex& Calls();
};

} // namespace Support
} // namespace Kelvra

#endif
