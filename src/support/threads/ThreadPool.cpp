/*
 * Runs queued tasks on detached workers that share one queue and one pair of counters, all guarded
 * by the condition's lock. PostTask adds to the queue and either wakes a waiting worker or starts
 * one, while each worker loops through TakeNextTask until that returns null. Because the workers
 * are detached, StopThreads cannot join them and instead watches m_threadCount fall to zero.
 */
#include "support/threads/ThreadPool.h"

#include "support/threads/SingletonWrapperT.h"
#include "support/threads/Thread.h"

#include <sched.h>

namespace Kelvra {
namespace Support {

ThreadPool::ThreadPool() : ThreadPool(0)
{
}

ThreadPool::ThreadPool(unsigned int maximumThreads)
    : m_threadCount(0),
      m_idleCount(0),
      m_condition(new ConditionVariable()),
      m_useCount(0),
      m_maximumThreads(maximumThreads),
      m_stopping(false),
      m_threadEventHandler(nullptr),
      m_exitStopper(new ThreadRegistry::Stopper([this] {
          // The stop flag is set before this wake runs, so taking the lock means a worker has
          // either yet to test the flag or is already waiting; none can miss the broadcast between
          // the two.
          CriticalSectionLock lock(*m_condition);
          m_condition->NotifyAll();
      })),
      m_forkRegistration(FORK_RANK_LEAF, *this)
{
}

ThreadPool::~ThreadPool()
{
    // Unregistering takes the registry's lock, under which wakes run, so no wake can be using the
    // condition afterwards.
    m_exitStopper.reset();
}

void ThreadPool::PostTask(ITask* task)
{
    CriticalSectionLock lock(*m_condition);
    m_tasks.push_back(task);
    if (m_idleCount == 0)
    {
        // With a maximum of 2 and both workers busy, a third task just stays queued.
        if (m_maximumThreads != 0 && m_threadCount >= m_maximumThreads)
        {
            return; // a busy worker takes it when it is done
        }
        try
        {
            Thread::StartDetachedThread(&ThreadPool::WorkerBody, this);
        }
        catch (...)
        {
            if (m_threadCount == 0)
            {
                // No worker would ever take it: the poster keeps the task.
                m_tasks.pop_back();
                throw;
            }
            return; // a busy worker takes it when it is done
        }
        // The new worker blocks on the lock held here, so it is counted before it can take a task
        // or count itself out.
        ++m_threadCount;
        return;
    }
    m_condition->Notify();
}

void ThreadPool::Start()
{
    CriticalSectionLock lock(m_useLock);
    ++m_useCount;
}

void ThreadPool::Stop()
{
    CriticalSectionLock lock(m_useLock);
    if (m_useCount <= 0)
    {
        return; // an unmatched Stop changes nothing
    }
    if (m_useCount-- == 1)
    {
        // Runs under m_useLock, so a concurrent Start() waits until the old workers are gone.
        StopThreads();
    }
}

bool ThreadPool::IsStopped() const
{
    return m_useCount == 0 && !m_stopping;
}

uint32_t ThreadPool::GetIdleWorkerCount() const
{
    CriticalSectionLock lock(*m_condition);
    return m_idleCount;
}

void ThreadPool::StopThreads()
{
    {
        CriticalSectionLock lock(*m_condition);
        m_stopping = true;
        m_condition->NotifyAll();
    }
    for (;;)
    {
        m_condition->Lock();
        uint32_t alive = m_threadCount;
        bool idleWithoutGrant = alive != 0 && m_idleCount != 0 && m_tasks.empty();
        if (idleWithoutGrant)
        {
            // A worker that went idle after the broadcast must be woken too.
            m_condition->NotifyAll();
        }
        // Released before yielding, since workers need this lock to take tasks and leave.
        m_condition->Unlock();
        if (alive == 0)
        {
            break;
        }
        sched_yield();
    }
    CriticalSectionLock lock(*m_condition);
    m_stopping = false;
}

void ThreadPool::ResetInForkedChild()
{
    m_tasks.clear();
    m_threadCount = 0;
    m_idleCount = 0;
    m_stopping = false;
    m_condition->ResetInForkedChild();
    m_useLock.ResetInForkedChild();
    // The workers the child starts are its own: its end wakes them.
    m_exitStopper->FollowIntoForkedChild();
}

void ThreadPool::PrepareFork()
{
    m_condition->Lock();
}

void ThreadPool::AfterForkInParent()
{
    m_condition->Unlock();
}

void ThreadPool::AfterForkInChild()
{
    ResetInForkedChild();
    m_condition->Unlock();
}

void ThreadPool::WorkerBody(void* pool)
{
    // Declared first, so destroyed last: the end event is reported while the thread is still
    // counted in.
    const ThreadRegistry::Member member;
    ThreadPool* self = static_cast<ThreadPool*>(pool);
    AutoThreadEventHandler events;
    while (ITask* task = self->TakeNextTask())
    {
        task->Run();
    }
}

ITask* ThreadPool::TakeNextTask()
{
    CriticalSectionLock lock(*m_condition);
    ++m_idleCount;
    ITask* task = nullptr;
    for (;;)
    {
        // Tested before the stop flags, so tasks already queued still run during a stop.
        if (!m_tasks.empty())
        {
            task = m_tasks.front();
            m_tasks.pop_front();
            break;
        }
        if (m_stopping || ThreadRegistry::Stopping())
        {
            --m_threadCount;
            break;
        }
        m_condition->Wait();
    }
    --m_idleCount;
    return task;
}

AutoThreadEventHandler::AutoThreadEventHandler() : m_handler(nullptr)
{
    ThreadPool* pool = SingletonWrapperT<ThreadPool>::s_instance;
    if (pool != nullptr)
    {
        // Kept for the worker's life, so the end event goes to the handler that got the start
        // event.
        m_handler = pool->GetThreadEventHandler();
    }
    if (m_handler != nullptr)
    {
        m_handler(THREAD_EVENT_START, nullptr);
    }
}

AutoThreadEventHandler::~AutoThreadEventHandler()
{
    if (m_handler != nullptr)
    {
        m_handler(THREAD_EVENT_END, nullptr);
    }
}

} // namespace Support
} // namespace Kelvra
