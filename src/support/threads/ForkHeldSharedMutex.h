#ifndef KELVRA_SUPPORT_FORKHELDSHAREDMUTEX_H
#define KELVRA_SUPPORT_FORKHELDSHAREDMUTEX_H

#include "support/threads/ForkRegistration.h"

#include <pthread.h>

namespace Kelvra {
namespace Support {

/// A lock that any number of threads hold at once and that the forking thread
/// holds alone across every fork of the host. For the guards around the
/// driver's calls into another library that takes process-wide locks of its
/// own which a fork leaves as a thread held them, where those calls run in
/// parallel inside the library: each caller holds it shared for the call
/// alone (std::shared_lock), so callers never wait for each other, and a fork
/// waits until no caller is inside such a call.
///
/// A fork that waits goes before callers that come after it, so its wait is
/// bounded by the calls already under way. Hence a thread never takes it
/// twice: behind a waiting fork the second take would wait for ever.
class ForkHeldSharedMutex : private IForkListener
{
public:
    explicit ForkHeldSharedMutex(ForkRank rank = FORK_RANK_LIBRARY_CALLS);

    ForkHeldSharedMutex(const ForkHeldSharedMutex&) = delete;
    ForkHeldSharedMutex& operator=(const ForkHeldSharedMutex&) = delete;

    void lock_shared() { pthread_rwlock_rdlock(&m_lock); }
    /// False, with nothing held, while a fork holds it or waits for it.
    bool try_lock_shared() { return pthread_rwlock_tryrdlock(&m_lock) == 0; }
    void unlock_shared() { pthread_rwlock_unlock(&m_lock); }

private:
    void PrepareFork() override;
    void AfterForkInParent() override;
    void AfterForkInChild() override;

    // Glibc's rwlocks let new readers past a waiting writer unless told
    // otherwise: a steady stream of callers would keep a fork waiting.
    pthread_rwlock_t m_lock = PTHREAD_RWLOCK_WRITER_NONRECURSIVE_INITIALIZER_NP;
    ForkRegistration m_registration;
};

} // namespace Support
} // namespace Kelvra

#endif
