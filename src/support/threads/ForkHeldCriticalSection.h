#ifndef KELVRA_SUPPORT_FORKHELDCRITICALSECTION_H
#define KELVRA_SUPPORT_FORKHELDCRITICALSECTION_H

#include "support/threads/CriticalSection.h"
#include "support/threads/ForkRegistration.h"

namespace Kelvra {
namespace Support {

/// A process-wide lock that the forking thread holds across every fork of
/// the host: taken just before the fork (in the order of its rank), released
/// after it in the parent and in the child. So no other thread of the parent
/// holds it in the child, and what it guards is whole there. Only for a lock
/// held for a short, bounded time, under which only locks of later ranks are
/// taken (see ForkRank).
class ForkHeldCriticalSection : public CriticalSection, private IForkListener
{
public:
    explicit ForkHeldCriticalSection(ForkRank rank = FORK_RANK_LEAF);

private:
    void PrepareFork() override;
    void AfterForkInParent() override;
    void AfterForkInChild() override;

    ForkRegistration m_registration;
};

} // namespace Support
} // namespace Kelvra

#endif
