#ifndef KELVRA_SUPPORT_FORKRESETCRITICALSECTION_H
#define KELVRA_SUPPORT_FORKRESETCRITICALSECTION_H

#include "support/threads/CriticalSection.h"
#include "support/threads/ForkRegistration.h"

namespace Kelvra {
namespace Support {

/// A process-wide lock that may be held across a network call or for as long
/// as another thread's work takes, so that a fork never waits for it: in the
/// child, where no thread is left to release it, it is free again (unless
/// the forking thread holds it). For locks around the driver's start and end
/// and the environments' list, whose holder in the parent the child does not
/// depend on: the child uses its own handles only.
class ForkResetCriticalSection : public CriticalSection, private IForkListener
{
public:
    ForkResetCriticalSection();

private:
    void PrepareFork() override;
    void AfterForkInParent() override;
    void AfterForkInChild() override;

    ForkRegistration m_registration;
};

} // namespace Support
} // namespace Kelvra

#endif
