#ifndef KELVRA_SUPPORT_FORKHELDMUTEX_H
#define KELVRA_SUPPORT_FORKHELDMUTEX_H

#include "support/threads/ForkRegistration.h"

#include <mutex>

namespace Kelvra {
namespace Support {

/// A std::mutex held across every fork of the host, as ForkHeldCriticalSection
/// is: for the process-wide mutexes of the service driver's caches.
class ForkHeldMutex : public std::mutex, private IForkListener
{
public:
    explicit ForkHeldMutex(ForkRank rank = FORK_RANK_LEAF);

private:
    void PrepareFork() override;
    void AfterForkInParent() override;
    void AfterForkInChild() override;

    ForkRegistration m_registration;
};

} // namespace Support
} // namespace Kelvra

#endif
