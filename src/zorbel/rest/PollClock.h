#ifndef ZORBEL_REST_POLLCLOCK_H
#define ZORBEL_REST_POLLCLOCK_H

#include <chrono>

namespace zorbel {

/// The clock of the status polling loops: a steady clock and a sleep. Tests
/// give the engine interface a clock whose sleep only moves its time on.
class PollClock
{
public:
    virtual ~PollClock() {}

    virtual std::chrono::steady_clock::time_point Now();
    virtual void Sleep(std::chrono::milliseconds duration);

    /// The process's real clock.
    static PollClock& Real();
};

} // namespace zorbel

#endif
