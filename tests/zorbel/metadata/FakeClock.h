#ifndef ZORBEL_TESTS_METADATA_FAKECLOCK_H
#define ZORBEL_TESTS_METADATA_FAKECLOCK_H

#include "zorbel/rest/PollClock.h"

#include <atomic>
#include <chrono>

namespace ZorbelTest {

/// A clock that stands still until the test moves it on.
class FakeClock : public zorbel::PollClock
{
public:
    /// The time, then moved on by the step (0 unless a test sets one).
    std::chrono::steady_clock::time_point Now() override
    {
        return std::chrono::steady_clock::time_point(std::chrono::milliseconds(m_now.fetch_add(m_step.load())));
    }
    void Sleep(std::chrono::milliseconds duration) override { m_now += duration.count(); }
    void Advance(long long milliseconds) { m_now += milliseconds; }
    void SetStep(long long milliseconds) { m_step = milliseconds; }

private:
    std::atomic<long long> m_now{1000000};
    std::atomic<long long> m_step{0};
};

} // namespace ZorbelTest

#endif
