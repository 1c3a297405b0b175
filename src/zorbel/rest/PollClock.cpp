#include "zorbel/rest/PollClock.h"

#include <thread>

namespace zorbel {

std::chrono::steady_clock::time_point PollClock::Now()
{
    return std::chrono::steady_clock::now();
}

void PollClock::Sleep(std::chrono::milliseconds duration)
{
    std::this_thread::sleep_for(duration);
}

PollClock& PollClock::Real()
{
    static PollClock clock;
    return clock;
}

} // namespace zorbel
