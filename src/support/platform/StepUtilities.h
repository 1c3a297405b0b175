#ifndef KELVRA_SUPPORT_PLATFORM_STEPUTILITIES_H
#define KELVRA_SUPPORT_PLATFORM_STEPUTILITIES_H

#include <atomic>
#include <pthread.h>

namespace Kelvra {
namespace Support {

/// The thread-specific key under which a test host keeps each thread's step
/// channel: the address of the host's exported "Kelvra_stepKey", or null when
/// the host exports none (every process but a concurrency test's).
extern std::atomic<pthread_key_t*> Kelvra_StepKey;

/// The debug step hook. A concurrency test that loads the driver exports
/// "Kelvra_stepKey" and gives each of its threads a step channel; the driver
/// then reports named steps (taking and releasing the connection lock, ...)
/// on the calling thread's channel and waits for the controller's answer, so
/// that the controller can follow and hold every thread at those points. In
/// any other process the hook does nothing. No failure is ever raised: a
/// broken channel silences itself.
class StepUtilities
{
public:
    /// Looks the host's key up in the process's global scope. Called once by
    /// the shared start-up.
    static void GetStepKey();
    /// Reports the step on the calling thread's channel and waits for the
    /// answer; nothing without a key or without a channel for this thread.
    static void SendStepMessage(const char* step);
};

} // namespace Support
} // namespace Kelvra

#endif
