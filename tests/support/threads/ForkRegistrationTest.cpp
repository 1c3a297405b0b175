#include "support/threads/ForkHeldCriticalSection.h"
#include "support/threads/ForkHeldMutex.h"
#include "support/threads/ForkHeldSharedMutex.h"
#include "support/threads/ForkRegistration.h"
#include "support/threads/ForkResetCriticalSection.h"
#include "support/threads/ITask.h"
#include "support/threads/ThreadPool.h"
#include "testlib/ForkWhileCalling.h"
#include "tools/kelvra_clock.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Kelvra::Support;

namespace
{

// Runs `child` in a forked child, whose exit status says whether it held;
// waits for the child.
bool HoldsInForkedChild(const std::function<bool()>& child)
{
    const pid_t pid = fork();
    if (pid == 0)
    {
        _exit(child() ? 0 : 1);
    }
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Each step it is told of, as "<name> <step>", in the order they come.
class RecordingListener : public IForkListener
{
public:
    RecordingListener(ForkRank rank, std::string name, std::vector<std::string>& steps)
        : m_name(std::move(name)), m_steps(steps), m_registration(rank, *this)
    {
    }
    void PrepareFork() override { m_steps.push_back(m_name + " prepare"); }
    void AfterForkInParent() override { m_steps.push_back(m_name + " parent"); }
    void AfterForkInChild() override { m_steps.push_back(m_name + " child"); }

private:
    std::string m_name;
    std::vector<std::string>& m_steps;
    ForkRegistration m_registration;
};

// Tells once its prepare step has begun (the fork is under way), by a flag
// under a mutex that nothing holds across the fork.
class ForkBegun : public IForkListener
{
public:
    explicit ForkBegun(ForkRank rank) : m_registration(rank, *this) {}

    void PrepareFork() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_begun = true;
        m_changed.notify_all();
    }
    void AfterForkInParent() override {}
    void AfterForkInChild() override {}

    void Wait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_begun; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_begun = false;
    ForkRegistration m_registration;
};

} // namespace

TEST(ForkRegistration, ListenersPrepareInRankOrderAndFollowUpInTheReverseOrder)
{
    std::vector<std::string> steps;
    const RecordingListener logFile(FORK_RANK_LOG_FILES, "log file", steps);
    const RecordingListener firstLeaf(FORK_RANK_LEAF, "first leaf", steps);
    const RecordingListener settings(FORK_RANK_SETTINGS, "settings", steps);
    const RecordingListener secondLeaf(FORK_RANK_LEAF, "second leaf", steps);
    {
        const RecordingListener gone(FORK_RANK_LEAF, "gone", steps);
    }
    const std::vector<std::string> prepared{"settings prepare", "first leaf prepare", "second leaf prepare",
                                            "log file prepare"};
    std::vector<std::string> inChild = prepared;
    for (const char* name : {"log file", "second leaf", "first leaf", "settings"})
    {
        inChild.push_back(std::string(name) + " child");
    }
    EXPECT_TRUE(HoldsInForkedChild([&] { return steps == inChild; }));
    std::vector<std::string> inParent = prepared;
    for (const char* name : {"log file", "second leaf", "first leaf", "settings"})
    {
        inParent.push_back(std::string(name) + " parent");
    }
    EXPECT_EQ(inParent, steps);
}

// A thread holds the lock as the fork begins: the fork waits until it lets
// go, so that the child finds it free, and so does the parent after the fork.
// The thread lives on until the fork is over (ThreadSanitizer counts a
// thread that ended unjoined in the child as leaked).
template <typename Hold, typename Release, typename Try>
void ExpectTheForkWaitsForTheHolder(Hold hold, Release release, Try tryLock)
{
    ForkBegun begun(FORK_RANK_INI_FILES);
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;
    bool forked = false;
    std::thread holder([&] {
        hold();
        {
            std::lock_guard<std::mutex> guard(mutex);
            held = true;
            changed.notify_all();
        }
        begun.Wait();
        release();
        std::unique_lock<std::mutex> guard(mutex);
        changed.wait(guard, [&] { return forked; });
    });
    {
        std::unique_lock<std::mutex> guard(mutex);
        changed.wait(guard, [&] { return held; });
    }
    EXPECT_TRUE(HoldsInForkedChild([&] { return tryLock(); }));
    {
        std::lock_guard<std::mutex> guard(mutex);
        forked = true;
        changed.notify_all();
    }
    holder.join();
    EXPECT_TRUE(tryLock());
}

TEST(ForkHeldCriticalSection, AForkWaitsForTheThreadThatHoldsItAndTheChildFindsItFree)
{
    ForkHeldCriticalSection lock(FORK_RANK_LEAF);
    ExpectTheForkWaitsForTheHolder(
        [&] { lock.Lock(); }, [&] { lock.Unlock(); },
        [&] {
            const bool taken = lock.TryLock();
            if (taken)
            {
                lock.Unlock();
            }
            return taken;
        });
}

TEST(ForkHeldMutex, AForkWaitsForTheThreadThatHoldsItAndTheChildFindsItFree)
{
    ForkHeldMutex lock(FORK_RANK_LEAF);
    ExpectTheForkWaitsForTheHolder(
        [&] { lock.lock(); }, [&] { lock.unlock(); },
        [&] {
            const bool taken = lock.try_lock();
            if (taken)
            {
                lock.unlock();
            }
            return taken;
        });
}

// The child makes the lock anew (the forking thread held it as a writer): it
// is free there, and the child's own forks take it again.
TEST(ForkHeldSharedMutex, AForkWaitsForTheThreadThatHoldsItSharedAndTheChildAndItsForksFindItFree)
{
    ForkHeldSharedMutex lock;
    const auto takeShared = [&] {
        const bool taken = lock.try_lock_shared();
        if (taken)
        {
            lock.unlock_shared();
        }
        return taken;
    };
    ExpectTheForkWaitsForTheHolder([&] { lock.lock_shared(); }, [&] { lock.unlock_shared(); },
                                   [&] { return takeShared() && HoldsInForkedChild(takeShared); });
}

TEST(ForkResetCriticalSection, TheChildFindsFreeWhatAnotherThreadHoldsAcrossTheFork)
{
    ForkResetCriticalSection lock;
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;
    bool done = false;
    // Held across the fork, as if for a long call: the fork does not wait.
    std::thread holder([&] {
        lock.Lock();
        std::unique_lock<std::mutex> guard(mutex);
        held = true;
        changed.notify_all();
        changed.wait(guard, [&] { return done; });
        lock.Unlock();
    });
    {
        std::unique_lock<std::mutex> guard(mutex);
        changed.wait(guard, [&] { return held; });
    }
    EXPECT_TRUE(HoldsInForkedChild([&] {
        const bool taken = lock.TryLock();
        if (taken)
        {
            lock.Unlock();
        }
        return taken;
    }));
    EXPECT_FALSE(lock.TryLock());
    {
        std::lock_guard<std::mutex> guard(mutex);
        done = true;
        changed.notify_all();
    }
    holder.join();
}

namespace
{

// Marks that it ran, and wakes the one waiting for that.
class MarkingTask : public ITask
{
public:
    void Run() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ran = true;
        m_changed.notify_all();
    }
    bool WaitUntilRun()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::minutes(1), [this] { return m_ran; });
    }
    bool Ran()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_ran;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_ran = false;
};

} // namespace

TEST(ThreadPool, AForkedChildHasNoneOfItsParentsWorkersAndStartsItsOwn)
{
    ThreadPool pool;
    pool.Start();
    MarkingTask first;
    pool.PostTask(&first);
    ASSERT_TRUE(first.WaitUntilRun());
    // Its worker now waits for the next task.
    for (int i = 0; i < 60000 && pool.GetIdleWorkerCount() == 0; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(1u, pool.GetIdleWorkerCount());
    EXPECT_TRUE(HoldsInForkedChild([&] {
        if (pool.GetIdleWorkerCount() != 0)
        {
            return false;
        }
#ifndef __SANITIZE_THREAD__
        // ThreadSanitizer cannot start a thread in the child of a process
        // with threads: the child's own worker is left to the other runs.
        MarkingTask inChild;
        pool.PostTask(&inChild);
        if (!inChild.WaitUntilRun())
        {
            return false;
        }
        pool.Stop();
#endif
        return true;
    }));
    MarkingTask second;
    pool.PostTask(&second);
    EXPECT_TRUE(second.WaitUntilRun());
    pool.Stop();
}

// Threads of the parent work out local times over and over while the main
// thread forks: no child finds the C library's time-zone lock as one of them
// held it, and each works out a local time of its own.
TEST(ForkRegistration, ChildrenForkedWhileThreadsWorkOutLocalTimesWorkOutTheirOwn)
{
    const auto localTime = [] {
        std::tm local;
        if (!kelvra_local_time(std::time(nullptr), &local))
        {
            throw std::runtime_error("no local time");
        }
    };
    const Kelvra::Testing::ForkedChildren children = Kelvra::Testing::ForkWhileThreadsCall(localTime, localTime, 50);
    EXPECT_EQ(0, children.hung) << "children waited for the time-zone lock";
    EXPECT_EQ(0, children.failed);
}
