/*
 * Forks children while caller threads keep the function under test busy, then sorts the children
 * by how they ended. The callers share a stop flag and a start count with the forking thread. They
 * run until the last fork is done and are joined before any child is waited for.
 */
#include "testlib/ForkWhileCalling.h"

#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace Kelvra {
namespace Testing {

namespace {

// One more than the usable cores, which are clamped to 1 through 8: 4 cores give 5 callers, 16
// give 9, and a failed affinity query counts as 2 cores and gives 3.
int CallerCount()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    const int available = sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 2;
    return std::min(std::max(available, 1), 8) + 1;
}

} // namespace

ForkedChildren ForkWhileThreadsCall(const std::function<void()>& call, const std::function<void()>& inChild,
                                    int children, int childSeconds)
{
    std::atomic<bool> stop(false);
    std::mutex mutex;
    std::condition_variable started;
    int running = 0;
    const int callers = CallerCount();
    std::vector<std::thread> threads;
    for (int i = 0; i < callers; ++i)
    {
        threads.emplace_back([&] {
            // Counted only after this first call returns, so the wait below ends when each caller
            // has been through it once.
            call();
            {
                std::lock_guard<std::mutex> lock(mutex);
                ++running;
                started.notify_all();
            }
            while (!stop.load(std::memory_order_relaxed))
            {
                call();
            }
        });
    }
    {
        std::unique_lock<std::mutex> lock(mutex);
        started.wait(lock, [&] { return running == callers; });
    }

    std::vector<pid_t> pids;
    ForkedChildren result;
    for (int i = 0; i < children; ++i)
    {
        const pid_t pid = fork();
        if (pid == 0)
        {
            // The bound on a child that would otherwise wait for ever: the
            // alarm's signal ends it, and the parent only waits for its end.
            signal(SIGALRM, SIG_DFL);
            // A forked child inherits the signal mask, and a blocked SIGALRM would stay pending
            // instead of ending it.
            sigset_t alarmOnly;
            sigemptyset(&alarmOnly);
            sigaddset(&alarmOnly, SIGALRM);
            pthread_sigmask(SIG_UNBLOCK, &alarmOnly, nullptr);
            alarm(static_cast<unsigned>(childSeconds));
            int code = 0;
            try
            {
                inChild();
            }
            catch (...)
            {
                code = 1;
            }
            // _exit skips atexit handlers and stdio flushing, which would otherwise run on the
            // child's copy of the parent's state.
            _exit(code);
        }
        if (pid < 0)
        {
            ++result.failed;
            continue;
        }
        pids.push_back(pid);
    }
    stop = true;
    for (std::thread& thread : threads)
    {
        thread.join();
    }

    for (const pid_t pid : pids)
    {
        int status = 0;
        const bool ended = waitpid(pid, &status, 0) == pid;
        if (ended && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        {
            ++result.finished;
        }
        else if (ended && WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
        {
            ++result.hung;
        }
        else
        {
            // Other signals and nonzero exit codes land here. Each loop pass adds to exactly one
            // counter, so the three sum to the number of children asked for.
            ++result.failed;
        }
    }
    return result;
}

} // namespace Testing
} // namespace Kelvra
