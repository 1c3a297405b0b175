#include "odbc/driver/DriverCalls.h"

#include "support/threads/ForkRegistration.h"

#include <thread>

namespace Kelvra {
namespace ODBC {

// Constant-initialised: counted from the first call, whatever the order of
// the library's static objects, and never destroyed.
std::atomic<uint32_t> DriverCalls::s_count{0};

bool DriverCalls::WaitUntilNoneInside(std::chrono::milliseconds bound)
{
    const std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::now() + bound;
    for (;;)
    {
        // Sequentially consistent, as the count's additions and the driver's
        // unpublication are: a call that this reading misses counted itself
        // in after the driver was unpublished, so it never reads the driver.
        if (s_count.load() == 0)
        {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline)
        {
            return false;
        }
        // The calls found inside are on their way out.
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

namespace {

// In a forked child only the forking thread goes on, and it is not inside a
// call: the calls of the parent's other threads never leave there.
class ForgetParentCalls : private Support::IForkListener
{
public:
    ForgetParentCalls() : m_registration(Support::FORK_RANK_RESET, *this) {}

private:
    void PrepareFork() override {}
    void AfterForkInParent() override {}
    void AfterForkInChild() override { DriverCalls::ForgetAll(); }

    Support::ForkRegistration m_registration;
};

// Never destroyed (the library drops its static destructors): forks after
// the host's exit handlers began still find it.
const ForgetParentCalls s_forgetParentCalls;

} // namespace

void DriverCalls::ForgetAll() noexcept
{
    s_count.store(0);
}

} // namespace ODBC
} // namespace Kelvra
