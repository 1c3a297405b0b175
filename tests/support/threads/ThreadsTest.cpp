/*
 * Checks the locks, threads, worker pool and reference counting by running real threads against
 * them. Gated tasks hold workers in place while a test posts more work or looks at the counts, and
 * Eventually polls for states that other threads reach in their own time. What the tasks record
 * goes into one shared fixture, which a test reads once the tasks are done or the pool has
 * stopped. The fixed sleeps only give a wrong step time to show; what must happen is polled for or
 * joined.
 */
#include "support/exceptions/ErrorException.h"
#include "support/threads/ConditionVariable.h"
#include "support/threads/CriticalSection.h"
#include "support/threads/SharedPtr.h"
#include "support/threads/SingletonWrapperT.h"
#include "support/threads/Thread.h"
#include "support/threads/ThreadPool.h"
#include "support/threads/ThreadSafeSharedObject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Kelvra::Support;
using Clock = std::chrono::steady_clock;

namespace
{

std::string KeyOf(const ErrorException& e)
{
    return e.GetMessageKeyOrText().GetAsAnsiString(ENC_UTF_8);
}

// Polls until the predicate holds or a minute passes (a bound for a thread
// that never gets there, not for a slow one).
template <typename P>
bool Eventually(P predicate)
{
    // The steady clock keeps the bound right when the system time is changed.
    Clock::time_point deadline = Clock::now() + std::chrono::minutes(1);
    // The predicate is tried before the clock is looked at, so a condition that already holds
    // never fails on time. It must let go of any lock it takes before it returns, or the threads
    // it waits for could not move on during the sleep.
    while (!predicate())
    {
        if (Clock::now() > deadline)
        {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A gate that tasks wait on until the test opens it.
class Gate
{
public:
    void Open()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Never set back: once open, the gate lets every later Pass through at once, which a
        // second run of the same thread relies on.
        m_open = true;
        m_cv.notify_all();
    }
    void Pass()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Testing the flag covers both a gate opened before the wait began and a wake-up without
        // cause.
        m_cv.wait(lock, [this] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_open = false;
};

// Records which thread ran it and in what order it started.
class RecordingTask : public ITask
{
public:
    // The pointers are borrowed, so what they point to must outlive the run; a null gate means the
    // task does not wait.
    RecordingTask(int index, Gate* gate, std::mutex* mutex, std::vector<int>* order, std::set<unsigned long>* threads,
                  std::atomic<int>* running, std::atomic<int>* peak)
        : m_index(index), m_gate(gate), m_mutex(mutex), m_order(order), m_threads(threads), m_running(running),
          m_peak(peak)
    {
    }
    void Run() override
    {
        int now = ++*m_running;
        int seen = m_peak->load();
        // Raises the peak to this task's count unless it is already higher. A failed exchange
        // reloads `seen`: with now 2 and seen 1, if another task stores 3 first, seen becomes 3
        // and the loop ends without lowering the peak.
        while (now > seen && !m_peak->compare_exchange_weak(seen, now))
        {
        }
        {
            // Held only for the recording and released before the gate, so that a task waiting
            // there does not keep others from recording their start.
            std::lock_guard<std::mutex> lock(*m_mutex);
            m_order->push_back(m_index);
            m_threads->insert(Thread::GetThreadId());
        }
        if (m_gate != nullptr)
        {
            m_gate->Pass();
        }
        --*m_running;
        // Set last: whoever sees it true also sees the recorded order and thread, and the running
        // count already lowered.
        m_done = true;
    }
    std::atomic<bool> m_done{false};

private:
    int m_index;
    Gate* m_gate;
    std::mutex* m_mutex;
    std::vector<int>* m_order;
    std::set<unsigned long>* m_threads;
    std::atomic<int>* m_running;
    std::atomic<int>* m_peak;
};

// Each test declares it before its pool, so it is destroyed after the pool. Only the test's own
// thread calls Make and AllDone, so the task list needs no lock.
struct PoolFixture
{
    std::mutex mutex;
    std::vector<int> order;
    std::set<unsigned long> threads;
    std::atomic<int> running{0};
    std::atomic<int> peak{0};
    std::vector<std::unique_ptr<RecordingTask>> tasks;

    RecordingTask* Make(Gate* gate)
    {
        // The index is the list's size before the task is added: the first task gets 0, the next
        // 1.
        tasks.emplace_back(new RecordingTask(static_cast<int>(tasks.size()), gate, &mutex, &order, &threads,
                                             &running, &peak));
        // The pointer stays valid as the list grows, since only the owning pointers move, not the
        // tasks.
        return tasks.back().get();
    }
    bool AllDone()
    {
        for (auto& t : tasks)
        {
            if (!t->m_done)
            {
                return false;
            }
        }
        return true;
    }
};

} // namespace

TEST(CriticalSection, IsRecursive)
{
    CriticalSection section;
    section.Lock();
    section.Lock();
    std::atomic<bool> acquired{false};
    std::thread other([&] {
        CriticalSectionLock lock(section);
        acquired = true;
    });
    section.Unlock();
    // Time for the other thread to take the section, should one Unlock have wrongly freed it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(acquired); // still held once
    section.Unlock();
    other.join();
    EXPECT_TRUE(acquired);
}

TEST(CriticalSection, TryLockTakesItOnlyWithoutWaiting)
{
    CriticalSection section;
    ASSERT_TRUE(section.TryLock());
    ASSERT_TRUE(section.TryLock()); // the holder, again
    // Starts as true, so that the false expected below can only come from the other thread's
    // attempt.
    bool taken = true;
    std::thread other([&] { taken = section.TryLock(); });
    other.join();
    EXPECT_FALSE(taken);
    section.Unlock();
    section.Unlock();
    std::thread after([&] {
        taken = section.TryLock();
        if (taken)
        {
            // Must be done here, by the thread that took it.
            section.Unlock();
        }
    });
    after.join();
    EXPECT_TRUE(taken);
}

TEST(ConditionVariable, TimedWaitAndLostNotifications)
{
    ConditionVariable cv;
    // The condition variable is itself the section being locked, and each Wait here is called with
    // it held.
    CriticalSectionLock lock(cv);
    Clock::time_point start = Clock::now();
    EXPECT_FALSE(cv.Wait(100));
    // Allows a wait to end up to 5 ms early.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(95));
    cv.Notify(); // nobody waits: nothing is granted
    EXPECT_FALSE(cv.Wait(50));
    cv.NotifyAll();
    EXPECT_FALSE(cv.Wait(20));
}

TEST(ConditionVariable, NotifyAllWakesEveryWaiter)
{
    ConditionVariable cv;
    // A plain int, as it is touched only under the condition variable's lock.
    int entered = 0;
    std::atomic<int> woken{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i)
    {
        waiters.emplace_back([&, i] {
            CriticalSectionLock lock(cv);
            ++entered;
            if (i == 0)
            {
                EXPECT_TRUE(cv.Wait(0)); // no limit
            }
            else
            {
                EXPECT_TRUE(cv.Wait(10000));
            }
            ++woken;
        });
    }
    // A waiter that has entered under the lock is waiting once we get the lock.
    ASSERT_TRUE(Eventually([&] {
        CriticalSectionLock lock(cv);
        return entered == 3;
    }));
    {
        CriticalSectionLock lock(cv);
        cv.NotifyAll();
    }
    for (std::thread& t : waiters)
    {
        t.join();
    }
    EXPECT_EQ(3, woken);
    CriticalSectionLock lock(cv);
    EXPECT_FALSE(cv.Wait(10)); // every grant was consumed
}

TEST(ConditionVariable, NotifyWakesOne)
{
    ConditionVariable cv;
    bool waiting = false;
    std::thread waiter([&] {
        CriticalSectionLock lock(cv);
        // Set under the lock, which the waiter gives up only by waiting. The test therefore cannot
        // notify before the wait begins; such a notification would be lost and the wait would run
        // out after 5 seconds.
        waiting = true;
        EXPECT_TRUE(cv.Wait(5000));
    });
    ASSERT_TRUE(Eventually([&] {
        CriticalSectionLock lock(cv);
        return waiting;
    }));
    {
        CriticalSectionLock lock(cv);
        cv.Notify();
    }
    waiter.join();
}

namespace
{

class Notified : public INotifiable
{
public:
    void Notify() override { ++m_count; }
    std::atomic<int> m_count{0};
};

class TestThread : public Thread
{
public:
    TestThread(INotifiable* notifiable, Gate* gate, bool fail) : Thread(notifiable), m_gate(gate), m_fail(fail) {}
    // Joins here rather than leaving it to the base class: by then the members that DoRun uses
    // would be gone.
    ~TestThread() override { Join(); }
    std::atomic<unsigned long> m_id{0};
    std::atomic<int> m_stops{0};

protected:
    void DoRun() override
    {
        m_id = GetThreadId();
        if (m_gate != nullptr)
        {
            m_gate->Pass();
        }
        if (m_fail)
        {
            throw 42; // discarded by the thread's entry
        }
    }
    void DoStop() override { ++m_stops; }

private:
    Gate* m_gate;
    bool m_fail;
};

void SetFlag(void* flag)
{
    // Despite the name, the target holds a thread id; a value other than 0 tells the test that the
    // thread has run.
    static_cast<std::atomic<unsigned long>*>(flag)->store(Thread::GetThreadId());
}

} // namespace

TEST(Thread, StartJoinNotifyAndThreadIds)
{
    // On Linux the main thread's id equals the process id, and the test body runs on the main
    // thread.
    EXPECT_EQ(static_cast<unsigned long>(getpid()), Thread::GetThreadId());

    Notified notified;
    Gate gate;
    TestThread thread(&notified, &gate, true);
    thread.Join(); // never started: returns at once
    thread.Start();
    try
    {
        // The closed gate keeps the first run going, so this Start meets a running thread.
        thread.Start();
        ADD_FAILURE() << "second Start";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ("ThreadAlreadyStarted", KeyOf(e));
    }
    thread.Stop();
    thread.Stop(); // only the first calls DoStop
    EXPECT_EQ(1, thread.m_stops);
    gate.Open();
    thread.Join();
    // The notification comes even though DoRun threw, and has been given by the time Join returns.
    EXPECT_EQ(1, notified.m_count);
    EXPECT_NE(0ul, thread.m_id.load());
    EXPECT_NE(Thread::GetThreadId(), thread.m_id.load());

    // The gate is still open, so this run passes straight through and throws again.
    thread.Start(); // a joined thread may run again
    thread.Join();
    EXPECT_EQ(2, notified.m_count);

    std::atomic<unsigned long> detachedId{0};
    Thread::StartDetachedThread(&SetFlag, &detachedId);
    // Nothing can join a detached thread, so the test waits for its store before the local
    // variable goes out of scope.
    ASSERT_TRUE(Eventually([&] { return detachedId.load() != 0; }));
    EXPECT_NE(Thread::GetThreadId(), detachedId.load());
}

TEST(ThreadPool, SingleWorkerRunsTasksInPostingOrder)
{
    PoolFixture f;
    ThreadPool pool(1);
    pool.Start();
    Gate gate;
    // Task 0 occupies the only worker at the gate while tasks 1 to 9 queue up behind it.
    f.Make(&gate);
    pool.PostTask(f.tasks[0].get());
    for (int i = 1; i < 10; ++i)
    {
        pool.PostTask(f.Make(nullptr));
    }
    gate.Open();
    ASSERT_TRUE(Eventually([&] { return f.AllDone(); }));
    pool.Stop();
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), f.order);
    EXPECT_EQ(1u, f.threads.size());
    EXPECT_TRUE(pool.IsStopped());
}

TEST(ThreadPool, MaximumOfTwoWorkers)
{
    PoolFixture f;
    ThreadPool pool(2);
    pool.Start();
    Gate gate;
    for (int i = 0; i < 10; ++i)
    {
        pool.PostTask(f.Make(&gate));
    }
    ASSERT_TRUE(Eventually([&] { return f.running.load() == 2; }));
    // Time for a third worker to show itself; the other eight tasks should stay queued.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(2, f.running.load());
    gate.Open();
    ASSERT_TRUE(Eventually([&] { return f.AllDone(); }));
    pool.Stop();
    // The peak also covers the time after the gate opened, when the remaining tasks ran.
    EXPECT_EQ(2, f.peak.load());
    EXPECT_EQ(2u, f.threads.size());
    EXPECT_EQ(10u, f.order.size());
}

TEST(ThreadPool, StartsWorkersOnDemandAndReusesIdleOnes)
{
    PoolFixture f;
    ThreadPool pool;
    pool.Start();
    Gate gate;
    for (int i = 0; i < 5; ++i)
    {
        pool.PostTask(f.Make(&gate));
    }
    // No worker was idle at any post, so each post started one.
    ASSERT_TRUE(Eventually([&] { return f.running.load() == 5; }));
    gate.Open();
    ASSERT_TRUE(Eventually([&] { return f.AllDone(); }));
    // A copy, to compare with after the sixth task has added its thread to the same set.
    std::set<unsigned long> first = f.threads;
    EXPECT_EQ(5u, first.size());

    // Once the workers are idle, a post wakes one of them.
    ASSERT_TRUE(Eventually([&] { return pool.GetIdleWorkerCount() == 5; }));
    // The wait for five idle workers matters: a task is marked done before its worker goes idle,
    // so an earlier post might find none idle and start a sixth.
    pool.PostTask(f.Make(nullptr));
    ASSERT_TRUE(Eventually([&] { return f.AllDone(); }));
    EXPECT_EQ(first, f.threads);
    pool.Stop();
}

namespace
{

std::atomic<int> s_startEvents{0};
std::atomic<int> s_endEvents{0};

void CountEvents(ThreadEventID id, void* argument)
{
    EXPECT_EQ(nullptr, argument);
    (id == THREAD_EVENT_START ? s_startEvents : s_endEvents)++;
}

} // namespace

TEST(ThreadPool, StopDrainsTheQueueOnlyAtTheLastStop)
{
    PoolFixture f;
    ThreadPool pool;
    pool.SetThreadEventHandler(&CountEvents);
    EXPECT_EQ(&CountEvents, pool.GetThreadEventHandler());
    SingletonWrapperT<ThreadPool>::s_instance = &pool;
    // The counters outlive the test, so they are cleared for a repeated run in the same process.
    s_startEvents = 0;
    s_endEvents = 0;
    EXPECT_TRUE(pool.IsStopped());
    pool.Start();
    pool.Start();
    Gate gate;
    for (int i = 0; i < 3; ++i)
    {
        pool.PostTask(f.Make(&gate));
    }
    for (int i = 0; i < 20; ++i)
    {
        pool.PostTask(f.Make(nullptr));
    }
    // Two Starts need two Stops: this one only lowers the count, and the pool goes on running.
    pool.Stop();
    EXPECT_FALSE(pool.IsStopped());
    // Opened from another thread, because the Stop below blocks this one while three tasks still
    // wait at the gate.
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        gate.Open();
    });
    pool.Stop(); // drains every queued task, then waits for the workers
    opener.join();
    EXPECT_TRUE(f.AllDone());
    EXPECT_TRUE(pool.IsStopped());
    // Every worker reported its start and, once stopped, its end.
    int started = s_startEvents.load();
    // The three gated tasks need a worker each; how many more the 20 others started depends on
    // timing.
    EXPECT_GE(started, 3);
    EXPECT_TRUE(Eventually([&] { return s_endEvents.load() == started; }));

    // A stopped pool starts a new worker on the next post.
    pool.Start();
    pool.PostTask(f.Make(nullptr));
    ASSERT_TRUE(Eventually([&] { return f.AllDone(); }));
    pool.Stop();
    // One post to a pool without workers adds exactly one start and one end.
    EXPECT_TRUE(Eventually([&] { return s_endEvents.load() == started + 1; }));
    EXPECT_EQ(started + 1, s_startEvents.load());
    pool.Stop(); // unmatched: changes nothing
    EXPECT_TRUE(pool.IsStopped());
    // The pool is local to this test, so the shared pointer must not outlive it.
    SingletonWrapperT<ThreadPool>::s_instance = nullptr;
}

namespace
{

class Counted : public ThreadSafeSharedObject
{
public:
    explicit Counted(int* finals) : m_finals(finals) {}

protected:
    // Replaces the default deletion, so the object can live on the stack and be retained again
    // after its final release.
    void OnFinalRelease() const override { ++*m_finals; }

private:
    int* m_finals;
};

class Deleted : public ThreadSafeSharedObject
{
public:
    explicit Deleted(bool* gone) : m_gone(gone) {}
    ~Deleted() override { *m_gone = true; }

private:
    bool* m_gone;
};

} // namespace

TEST(ThreadSafeSharedObject, FinalReleaseOnceAndSharedPtr)
{
    int finals = 0;
    Counted counted(&finals);
    // A new object holds no reference of its own: after two Retains, the second Release is the
    // final one.
    counted.Retain();
    counted.Retain();
    counted.Release();
    EXPECT_EQ(0, finals);
    counted.Release();
    EXPECT_EQ(1, finals);

    bool gone = false;
    {
        SharedPtr<Deleted> a(new Deleted(&gone));
        SharedPtr<Deleted> b = a;
        SharedPtr<Deleted> c;
        c = b;
        a = nullptr;
        // Of the three pointers only c still holds the object, so it lives until the block ends.
        b = SharedPtr<Deleted>();
        EXPECT_FALSE(gone);
        EXPECT_FALSE(c.IsNull());
    }
    EXPECT_TRUE(gone); // the default final release deletes

    // Many threads sharing one object release it exactly once.
    finals = 0;
    Counted shared(&finals);
    // The test's own reference keeps the count above zero while the threads run; without it, a
    // thread's Release could be the final one many times over.
    shared.Retain();
    std::vector<std::thread> users;
    for (int t = 0; t < 4; ++t)
    {
        users.emplace_back([&] {
            for (int i = 0; i < 10000; ++i)
            {
                shared.Retain();
                shared.Release();
            }
        });
    }
    for (std::thread& t : users)
    {
        t.join();
    }
    // The 40000 pairs must cancel out exactly: a lost update would bring the final release too
    // early or leave it out below.
    EXPECT_EQ(0, finals);
    shared.Release();
    EXPECT_EQ(1, finals);
}
