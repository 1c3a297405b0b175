/*
 * Does nothing before the fork or in the parent; only the child's step acts, handing over to
 * CriticalSection::ResetInForkedChild.
 */
#include "support/threads/ForkResetCriticalSection.h"

namespace Kelvra {
namespace Support {

ForkResetCriticalSection::ForkResetCriticalSection() : m_registration(FORK_RANK_RESET, *this)
{
}

void ForkResetCriticalSection::PrepareFork()
{
}

void ForkResetCriticalSection::AfterForkInParent()
{
}

void ForkResetCriticalSection::AfterForkInChild()
{
    ResetInForkedChild();
}

} // namespace Support
} // namespace Kelvra
