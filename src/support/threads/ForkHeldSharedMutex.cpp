#include "support/threads/ForkHeldSharedMutex.h"

namespace Kelvra {
namespace Support {

ForkHeldSharedMutex::ForkHeldSharedMutex(ForkRank rank) : m_registration(rank, *this)
{
}

void ForkHeldSharedMutex::PrepareFork()
{
    pthread_rwlock_wrlock(&m_lock);
}

void ForkHeldSharedMutex::AfterForkInParent()
{
    pthread_rwlock_unlock(&m_lock);
}

void ForkHeldSharedMutex::AfterForkInChild()
{
    // Made anew, not unlocked: glibc records the writer by its thread id,
    // which the forking thread no longer has in the child.
#if defined(__SANITIZE_THREAD__)
    // ThreadSanitizer keeps its own account of the holder, which only an
    // unlock updates: it has one (glibc takes it for a reader's, which the
    // new lock then overwrites).
    pthread_rwlock_unlock(&m_lock);
#endif
    pthread_rwlockattr_t attributes;
    pthread_rwlockattr_init(&attributes);
    pthread_rwlockattr_setkind_np(&attributes, PTHREAD_RWLOCK_PREFER_WRITER_NONRECURSIVE_NP);
    pthread_rwlock_init(&m_lock, &attributes);
    pthread_rwlockattr_destroy(&attributes);
}

} // namespace Support
} // namespace Kelvra
