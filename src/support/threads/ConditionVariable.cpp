/*
 * Counts waiters and grants around one pthread condition, both under the inherited lock. A waiting
 * thread enters itself in m_waiting, sleeps until m_granted is above zero, then takes one from
 * each; Notify and NotifyAll only raise m_granted and wake sleepers. BeginWait and EndWait set the
 * lock's recursion levels aside while pthread_cond_wait has the mutex released.
 */
#include "support/threads/ConditionVariable.h"

#include "support/exceptions/InvalidOperationException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/numbers/NumberConverter.h"

#include <cerrno>
#include <sys/time.h>

namespace Kelvra {
namespace Support {

ConditionVariable::ConditionVariable() : m_waiting(0), m_granted(0)
{
    pthread_cond_init(&m_condition, nullptr);
}

ConditionVariable::~ConditionVariable()
{
    pthread_cond_destroy(&m_condition);
}

void ConditionVariable::Wait()
{
    ++m_waiting;
    // A caller that locked twice has depth 2 saved here and restored by EndWait, so its own two
    // Unlock calls still match.
    const unsigned depth = BeginWait();
    while (m_granted == 0)
    {
        pthread_cond_wait(&m_condition, &m_mutex);
    }
    EndWait(depth);
    --m_waiting;
    --m_granted;
}

bool ConditionVariable::Wait(unsigned int milliseconds)
{
    if (milliseconds == 0)
    {
        Wait();
        return true;
    }
    ++m_waiting;
    struct timeval now;
    // Wall-clock time, because a condition made with null attributes measures its deadline on the
    // realtime clock.
    gettimeofday(&now, nullptr);
    long long nanoseconds = static_cast<long long>(milliseconds % 1000) * 1000000LL +
                            static_cast<long long>(now.tv_usec) * 1000LL;
    struct timespec deadline;
    // tv_nsec must stay below one second, so the excess is carried: 1500 ms at tv_usec 700000
    // gives 1200000000 ns, hence tv_sec + 1 + 1 and tv_nsec 200000000.
    deadline.tv_sec = now.tv_sec + milliseconds / 1000 + nanoseconds / 1000000000LL;
    deadline.tv_nsec = static_cast<long>(nanoseconds % 1000000000LL);
    const unsigned depth = BeginWait();
    int rc = 0;
    while (m_granted == 0)
    {
        rc = pthread_cond_timedwait(&m_condition, &m_mutex, &deadline);
        if (rc != 0)
        {
            break;
        }
    }
    EndWait(depth);
    if (rc == ETIMEDOUT && m_granted == 0)
    {
        --m_waiting;
        return false;
    }
    // Granted, possibly just as the time ran out: take it.
    if (rc != 0 && rc != ETIMEDOUT)
    {
        --m_waiting;
        std::vector<kelvra_wstring> params{kelvra_wstring("Wait(mSec)"),
                                           kelvra_wstring("PlatformAbstraction/ConditionVariable_Unix"),
                                           NumberConverter::ConvertIntNativeToWString(__LINE__)};
        KLTHROW(InvalidOperationException(SupportError(KL_ERR_INVALID_OPR), params));
    }
    --m_waiting;
    --m_granted;
    return true;
}

void ConditionVariable::Notify()
{
    // With one waiter, a second Notify before it wakes leaves m_granted at 1.
    if (m_granted < m_waiting)
    {
        ++m_granted;
    }
    pthread_cond_signal(&m_condition);
}

void ConditionVariable::NotifyAll()
{
    m_granted = m_waiting;
    pthread_cond_broadcast(&m_condition);
}

void ConditionVariable::ResetInForkedChild()
{
    CriticalSection::ResetInForkedChild();
    // Not destroyed first: destroying it would wait for the parent's waiters.
    pthread_cond_init(&m_condition, nullptr);
    m_waiting = 0;
    m_granted = 0;
}

} // namespace Support
} // namespace Kelvra
