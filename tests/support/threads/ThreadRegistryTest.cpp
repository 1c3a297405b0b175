#include "support/threads/ThreadRegistry.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

using namespace Kelvra::Support;

namespace
{

// The end of the process cannot be undone: each case ends its own process,
// started afresh (the "threadsafe" style runs the case again in a new program).
class ThreadRegistryTest : public testing::Test
{
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// A thread of the driver waiting on a condition of its own object, which that
// object's stopper wakes; it leaves once the process is ending. Its owner
// joins it on destruction, unless the end of the process has already.
class Waiter
{
public:
    Waiter()
        : m_stopper([this] {
              std::lock_guard<std::mutex> lock(m_mutex);
              m_woken = true;
              m_changed.notify_all();
          }),
          m_thread([this] {
              std::unique_lock<std::mutex> lock(m_mutex);
              m_changed.wait(lock, [this] { return m_woken; });
          })
    {
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_woken = false;
    ThreadRegistry::Stopper m_stopper;
    ThreadRegistry::Joinable m_thread;
};

void WaitUntilLive(size_t count)
{
    while (ThreadRegistry::CountLive() != count)
    {
        std::this_thread::yield();
    }
}

const std::chrono::minutes LONG_BOUND(1);

} // namespace

TEST_F(ThreadRegistryTest, StopAllWakesTheStoppersAndWaitsForEveryMember)
{
    EXPECT_EXIT(
        {
            bool stopped = false;
            {
                Waiter first;
                Waiter second;
                WaitUntilLive(2);
                stopped = !ThreadRegistry::Stopping() && ThreadRegistry::StopAll(LONG_BOUND);
                // The owners' joins find their threads joined already.
            }
            // Once it has begun, a sleep ends at once.
            const bool slept = ThreadRegistry::Sleep(LONG_BOUND);
            std::fprintf(stderr, "stopped %d, stopping %d, live %zu, slept %d\n", stopped,
                         ThreadRegistry::Stopping(), ThreadRegistry::CountLive(), slept);
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "stopped 1, stopping 1, live 0, slept 0\n");
}

TEST_F(ThreadRegistryTest, TheExitHandlerStopsTheThreadsBeforeTheHandlersRegisteredEarlier)
{
    // A library's exit handler registered before StopAtExit (OpenSSL's) runs
    // after it: the threads are gone (joined) by then, and the thread-end hook
    // ran in each of them.
    static std::atomic<int> s_hooks(0);
    EXPECT_EXIT(
        {
            std::atexit([] {
                std::fprintf(stderr, "earlier handler: live %zu, hooks %d\n", ThreadRegistry::CountLive(),
                             s_hooks.load());
            });
            ThreadRegistry::SetThreadEndHook([] { ++s_hooks; });
            ThreadRegistry::StopAtExit();
            ThreadRegistry::StopAtExit(); // once per process
            static Waiter* waiter = new Waiter();
            (void)waiter;
            WaitUntilLive(1);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "earlier handler: live 0, hooks 1\n");
}

TEST_F(ThreadRegistryTest, AThreadThatDoesNotLeaveIsWaitedForOnlyUntilTheBound)
{
    EXPECT_EXIT(
        {
            // Nothing wakes it: it waits until the process is gone.
            std::thread stuck([] {
                const ThreadRegistry::Member member;
                for (;;)
                {
                    pause();
                }
            });
            stuck.detach();
            WaitUntilLive(1);
            const bool stopped = ThreadRegistry::StopAll(std::chrono::milliseconds(50));
            std::fprintf(stderr, "stopped %d, live %zu\n", stopped, ThreadRegistry::CountLive());
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "stopped 0, live 1\n");
}

TEST_F(ThreadRegistryTest, AForkedChildWaitsForNoneOfItsParentsThreads)
{
    EXPECT_EXIT(
        {
            Waiter parents;
            WaitUntilLive(1);
            const pid_t child = fork();
            if (child == 0)
            {
                // The parent's thread is not the child's: nothing to wait for,
                // and the parent's object is not the child's to wake.
                const bool stopped = ThreadRegistry::CountLive() == 0 && ThreadRegistry::StopAll(LONG_BOUND);
                std::_Exit(stopped ? 0 : 1);
            }
            int status = 0;
            waitpid(child, &status, 0);
            // The parent's own end is untouched by the child's.
            const bool parentStopping = ThreadRegistry::Stopping();
            const bool stopped = ThreadRegistry::StopAll(LONG_BOUND);
            std::fprintf(stderr, "child %d, parent stopping before %d, stopped %d\n",
                         WIFEXITED(status) ? WEXITSTATUS(status) : -1, parentStopping, stopped);
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "child 0, parent stopping before 0, stopped 1\n");
}
