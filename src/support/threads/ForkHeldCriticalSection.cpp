#include "support/threads/ForkHeldCriticalSection.h"

namespace Kelvra {
namespace Support {

ForkHeldCriticalSection::ForkHeldCriticalSection(ForkRank rank) : m_registration(rank, *this)
{
}

void ForkHeldCriticalSection::PrepareFork()
{
    Lock();
}

void ForkHeldCriticalSection::AfterForkInParent()
{
    Unlock();
}

void ForkHeldCriticalSection::AfterForkInChild()
{
    // The child's one thread is the one that took it.
    Unlock();
}

} // namespace Support
} // namespace Kelvra
