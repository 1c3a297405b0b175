#include "zorbel/rest/PollClock.h"

#include "support/threads/ThreadRegistry.h"

namespace zorbel {

std::chrono::steady_clock::time_point PollClock::Now()
{
    return std::chrono::steady_clock::now();
}

void PollClock::Sleep(std::chrono::milliseconds duration)
{
    // Cut short when the process ends: the poll after it is refused.
    Kelvra::Support::ThreadRegistry::Sleep(duration);
}

PollClock& PollClock::Real()
{
    static PollClock clock;
    return clock;
}

} // namespace zorbel
