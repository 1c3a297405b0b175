#ifndef KELVRA_TESTLIB_DSI_TESTDRIVER_H
#define KELVRA_TESTLIB_DSI_TESTDRIVER_H

#include "dsi/core/DSIDriver.h"

#include <functional>

namespace Kelvra {
namespace Testing {

/// A general DSI driver for tests: the framework's defaults, plus hooks to
/// install a log, an event handler and a utility factory, and public access to
/// the protected set-up operations that a concrete driver uses.
class TestDriver : public DSI::DSIDriver
{
public:
    TestDriver();
    ~TestDriver() override;

    DSI::IEnvironment* CreateEnvironment() override;
    Support::ThreadEventHandler GetEventHandler() override { return m_eventHandler; }
    Support::UtilityFactory* CreateUtilityFactory() override;

    void SetEventHandler(Support::ThreadEventHandler handler) { m_eventHandler = handler; }
    /// When set, CreateUtilityFactory returns what the maker returns.
    void SetUtilityFactoryMaker(std::function<Support::UtilityFactory*()> maker) { m_utilityFactoryMaker = maker; }

    using DSI::DSIDriver::SetDefaultDriverVersion;
    using DSI::DSIDriver::SetDriverLog;

    /// How many test drivers are alive in the process.
    static int LiveCount();

private:
    Support::ThreadEventHandler m_eventHandler;
    std::function<Support::UtilityFactory*()> m_utilityFactoryMaker;
};

} // namespace Testing
} // namespace Kelvra

#endif
