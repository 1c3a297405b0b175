#ifndef KELVRA_SUPPORT_THREADPOOL_H
#define KELVRA_SUPPORT_THREADPOOL_H

#include "support/threads/ConditionVariable.h"
#include "support/threads/CriticalSection.h"
#include "support/threads/ForkRegistration.h"
#include "support/threads/ITask.h"
#include "support/threads/ThreadRegistry.h"

#include <cstdint>
#include <deque>
#include <memory>

namespace Kelvra {
namespace Support {

/// Events reported to the pool's thread event handler; other ids belong to the
/// ODBC layer.
enum ThreadEventID
{
    THREAD_EVENT_START = 0,
    THREAD_EVENT_END = 1
};

typedef void (*ThreadEventHandler)(ThreadEventID eventId, void* argument);

/// A first-in first-out task queue served by detached workers started on
/// demand. Workers stay idle between tasks until the last Stop() drains the
/// queue and ends them, or the process ends (ThreadRegistry): then each worker
/// ends once the queue is empty.
///
/// Lock order: m_useLock before m_condition's lock; never the reverse.
///
/// Across a fork of the host the forking thread holds the condition's lock
/// (it is held only briefly); the use lock, held while the last Stop() waits
/// for the workers, is not waited for. A forked child has none of the
/// parent's workers: see ResetInForkedChild.
class ThreadPool : private IForkListener
{
public:
    ThreadPool();
    /// 0 means no limit on the number of workers.
    explicit ThreadPool(unsigned int maximumThreads);
    /// Neither stops the workers nor deletes queued tasks: stop the pool first.
    ~ThreadPool();

    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    /// Queues the task and wakes an idle worker or starts a new one. When no
    /// thread can be started and no worker exists, the failure propagates and
    /// the task is not queued; with busy workers, one of them takes it later.
    void PostTask(ITask* task);
    void Start();
    /// The last Stop() (matching every Start()) drains the queue and waits
    /// for every worker to end.
    void Stop();
    bool IsStopped() const;
    /// Workers waiting for a task now (a test waits for them instead of
    /// sleeping).
    uint32_t GetIdleWorkerCount() const;

    /// In a forked child, where the forking thread is the only one: no
    /// worker, none idle, the parent's queued tasks dropped (they belong to
    /// the parent's handles), no stop under way, and the condition and the
    /// use lock free, so that the child's first post starts a worker of its
    /// own, which the end of the child wakes. The use count stays: it counts
    /// the starts of the driver the child goes on with. Called with the
    /// condition's lock held by that thread.
    void ResetInForkedChild();

    void SetThreadEventHandler(ThreadEventHandler handler) { m_threadEventHandler = handler; }
    ThreadEventHandler GetThreadEventHandler() const { return m_threadEventHandler; }

private:
    void PrepareFork() override;
    void AfterForkInParent() override;
    void AfterForkInChild() override;

    static void WorkerBody(void* pool);
    ITask* TakeNextTask();
    void StopThreads();

    std::deque<ITask*> m_tasks;
    uint32_t m_threadCount;
    uint32_t m_idleCount;
    // Goes after the fork registration, which may still lock it until then.
    std::unique_ptr<ConditionVariable> m_condition;
    CriticalSection m_useLock;
    int32_t m_useCount;
    uint32_t m_maximumThreads;
    bool m_stopping;
    ThreadEventHandler m_threadEventHandler;
    /// Wakes the idle workers when the process ends; goes before the
    /// condition it wakes.
    std::unique_ptr<ThreadRegistry::Stopper> m_exitStopper;
    ForkRegistration m_forkRegistration;
};

/// Each worker's first object: reports THREAD_EVENT_START to the process-wide
/// pool's handler, and THREAD_EVENT_END when the worker ends.
class AutoThreadEventHandler
{
public:
    AutoThreadEventHandler();
    ~AutoThreadEventHandler();

    AutoThreadEventHandler(const AutoThreadEventHandler&) = delete;
    AutoThreadEventHandler& operator=(const AutoThreadEventHandler&) = delete;

private:
    ThreadEventHandler m_handler;
};

} // namespace Support
} // namespace Kelvra

#endif
