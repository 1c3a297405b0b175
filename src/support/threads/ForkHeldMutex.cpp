#include "support/threads/ForkHeldMutex.h"

namespace Kelvra {
namespace Support {

ForkHeldMutex::ForkHeldMutex(ForkRank rank) : m_registration(rank, *this)
{
}

void ForkHeldMutex::PrepareFork()
{
    lock();
}

void ForkHeldMutex::AfterForkInParent()
{
    unlock();
}

void ForkHeldMutex::AfterForkInChild()
{
    // The child's one thread is the one that took it.
    unlock();
}

} // namespace Support
} // namespace Kelvra
