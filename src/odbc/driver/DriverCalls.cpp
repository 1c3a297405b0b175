#include "odbc/driver/DriverCalls.h"

#include <pthread.h>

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

void DriverCalls::ForgetParentCalls() noexcept
{
    s_count.store(0);
}

const bool DriverCalls::s_forkHandlerInstalled = pthread_atfork(nullptr, nullptr, &DriverCalls::ForgetParentCalls) == 0;

} // namespace ODBC
} // namespace Kelvra
