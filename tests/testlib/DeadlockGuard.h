#ifndef KELVRA_TESTLIB_DEADLOCKGUARD_H
#define KELVRA_TESTLIB_DEADLOCKGUARD_H

#include <functional>

namespace Kelvra {
namespace Testing {

/// Runs a body that starts and joins threads on a thread of its own and waits
/// for it at most the given time. A body still running then is taken for a
/// deadlock: the failure is printed and the process ends at once (threads
/// waiting on each other can be neither joined nor abandoned safely), so the
/// test fails instead of hanging.
void RunWithDeadlockGuard(const std::function<void()>& body, int seconds = 60);

} // namespace Testing
} // namespace Kelvra

#endif
