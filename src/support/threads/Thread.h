#ifndef KELVRA_SUPPORT_THREAD_H
#define KELVRA_SUPPORT_THREAD_H

#include "support/threads/CriticalSection.h"
#include "support/threads/INotifiable.h"

#include <pthread.h>

namespace Kelvra {
namespace Support {

/// A joinable thread running DoRun(); the optional notifiable object is told
/// when the body has ended. Also starts detached threads.
class Thread
{
public:
    explicit Thread(INotifiable* notifiable);
    virtual ~Thread();

    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    /// Raises "ThreadAlreadyStarted" while running, "ThreadCreationFailed" when
    /// the system cannot start it.
    void Start();
    /// Calls DoStop() while running and marks the thread as not running.
    void Stop();
    /// Waits for the body to end; a thread never started, or a concurrent second
    /// Join, returns at once.
    void Join();

    /// The operating system's id of the calling thread (gettid).
    static unsigned long GetThreadId();

    /// Runs function(argument) on a new detached thread. The function must not
    /// let an exception escape.
    static void StartDetachedThread(void (*function)(void*), void* argument);

protected:
    virtual void DoRun() = 0;
    virtual void DoStop() {}

private:
    static void* StartThreadFunction(void* thread);
    void Execute();

    CriticalSection m_lock;
    pthread_t m_thread;
    bool m_hasThread;
    pthread_attr_t m_attributes;
    INotifiable* m_notifiable;
    bool m_joining;
    bool m_running;
};

} // namespace Support
} // namespace Kelvra

#endif
