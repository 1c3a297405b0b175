#ifndef KELVRA_SUPPORT_CONDITIONVARIABLE_H
#define KELVRA_SUPPORT_CONDITIONVARIABLE_H

#include "support/threads/CriticalSection.h"

#include <cstdint>

namespace Kelvra {
namespace Support {

/// A condition with counted wake-ups; the inherited lock guards it and must be
/// held around every operation. A wake-up is granted only to a thread already
/// waiting, so a notification with nobody waiting is lost, and a spurious
/// wake-up without a grant waits again.
class ConditionVariable : public CriticalSection
{
public:
    ConditionVariable();
    ~ConditionVariable() override;

    void Wait();
    /// 0 means no limit. True when woken, false when the time ran out.
    bool Wait(unsigned int milliseconds);
    void Notify();
    void NotifyAll();

    /// In a forked child: a fresh condition with no waiter and no grant (the
    /// parent's waiters are not there to take a wake-up, and a condition that
    /// counts them would wait for them), and the lock as
    /// CriticalSection::ResetInForkedChild leaves it.
    void ResetInForkedChild();

private:
    pthread_cond_t m_condition;
    uint32_t m_waiting;
    uint32_t m_granted;
};

} // namespace Support
} // namespace Kelvra

#endif
