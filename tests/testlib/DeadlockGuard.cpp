/*
 * Hands the body to a second thread and sleeps on a condition variable until that thread reports
 * completion or the time runs out.
 */
#include "testlib/DeadlockGuard.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

namespace Kelvra {
namespace Testing {

void RunWithDeadlockGuard(const std::function<void()>& body, int seconds)
{
    struct Shared
    {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
    };
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
    std::thread runner([body, shared]() {
        body();
        std::lock_guard<std::mutex> lock(shared->mutex);
        shared->finished = true;
        shared->done.notify_all();
    });
    std::unique_lock<std::mutex> lock(shared->mutex);
    // The predicate covers a body that finished before this wait began, as well as spurious
    // wakeups.
    if (!shared->done.wait_for(lock, std::chrono::seconds(seconds), [&shared]() { return shared->finished; }))
    {
        std::fprintf(stderr, "FAILED: the threads did not finish within %d seconds (deadlock)\n", seconds);
        std::fflush(stderr);
        // _Exit skips destructors; that of the still joinable runner would call std::terminate.
        std::_Exit(1);
    }
    lock.unlock();
    runner.join();
}

} // namespace Testing
} // namespace Kelvra
