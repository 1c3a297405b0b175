#include "testlib/dsi/TestDSIDriverFactory.h"

#include "dsi/core/DSIDriverFactory.h"
#include "testlib/dsi/TestDriver.h"

#include <unistd.h>

#include <atomic>
#include <mutex>

namespace Kelvra {
namespace Testing {

namespace {

std::mutex s_makerLock;
std::function<DSI::IDriver*(uint64_t&)> s_maker;
std::atomic<int> s_calls(0);

} // namespace

void SetTestDriverMaker(std::function<DSI::IDriver*(uint64_t& instanceId)> maker)
{
    std::lock_guard<std::mutex> lock(s_makerLock);
    s_maker = maker;
}

int GetTestDriverFactoryCalls()
{
    return s_calls.load();
}

} // namespace Testing

namespace DSI {

IDriver* DSIDriverFactory(uint64_t& instanceId)
{
    ++Testing::s_calls;
    std::function<IDriver*(uint64_t&)> maker;
    {
        std::lock_guard<std::mutex> lock(Testing::s_makerLock);
        maker = Testing::s_maker;
    }
    if (maker)
    {
        return maker(instanceId);
    }
    instanceId = static_cast<uint64_t>(getpid());
    return new Testing::TestDriver();
}

} // namespace DSI
} // namespace Kelvra
