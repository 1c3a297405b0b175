#ifndef KELVRA_TESTLIB_FORKWHILECALLING_H
#define KELVRA_TESTLIB_FORKWHILECALLING_H

#include <functional>

namespace Kelvra {
namespace Testing {

/// How the children of ForkWhileThreadsCall ended.
struct ForkedChildren
{
    int finished = 0; ///< made their call and exited
    int failed = 0;   ///< their call raised, or they ended otherwise
    int hung = 0;     ///< still running at their bound, and ended by its alarm
};

/// How many children a run forks: under ThreadSanitizer a fork and a child
/// cost ten times as much, and a third of them still finds a fault many times.
#if defined(__SANITIZE_THREAD__)
constexpr int FORKED_CHILDREN = 100;
#else
constexpr int FORKED_CHILDREN = 300;
#endif

/// Forks `children` children one after another while threads of this process
/// make `call` in a loop: one thread more than the cores the process may run
/// on, so that the cores are busy and a thread is inside the call at most
/// forks, running or preempted there (holding whatever the call holds). The
/// forks begin once every thread has made the call once. Each child makes
/// `inChild` once and _exits. A child still running `childSeconds` after its
/// fork, a bound loose enough for a loaded two-core machine, waits for ever
/// on a lock that a thread of the parent held at the fork: its alarm ends it,
/// and it counts as hung.
ForkedChildren ForkWhileThreadsCall(const std::function<void()>& call, const std::function<void()>& inChild,
                                    int children = FORKED_CHILDREN, int childSeconds = 30);

} // namespace Testing
} // namespace Kelvra

#endif
