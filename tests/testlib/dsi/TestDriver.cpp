#include "testlib/dsi/TestDriver.h"

#include "testlib/dsi/TestEnvironment.h"
#include "support/types/UtilityFactory.h"

#include <atomic>

namespace Kelvra {
namespace Testing {

namespace {
std::atomic<int> s_liveDrivers(0);
} // namespace

TestDriver::TestDriver() : m_eventHandler(nullptr)
{
    ++s_liveDrivers;
}

TestDriver::~TestDriver()
{
    --s_liveDrivers;
}

int TestDriver::LiveCount()
{
    return s_liveDrivers.load();
}

DSI::IEnvironment* TestDriver::CreateEnvironment()
{
    return new TestEnvironment(this);
}

Support::UtilityFactory* TestDriver::CreateUtilityFactory()
{
    if (m_utilityFactoryMaker)
    {
        return m_utilityFactoryMaker();
    }
    return DSI::DSIDriver::CreateUtilityFactory();
}

} // namespace Testing
} // namespace Kelvra
