/*
 * Every answer here comes from the installed provider if there is one and from the process-wide
 * driver otherwise, so a provider hides the driver completely, even when it returns null. Each
 * call loads the shared pointer once and caches nothing, so answers may change after SetProvider.
 */
#include "dsi/messages/DSIDriverServices.h"

#include "dsi/core/DSIDriverSingleton.h"
#include "dsi/core/IDriver.h"

#include <atomic>

namespace Kelvra {
namespace DSI {

namespace {
// A provider must outlive any call still running in it, because replacing the pointer does not
// wait for such calls.
std::atomic<DSIDriverServices::Provider*> s_provider(nullptr);
} // namespace

void DSIDriverServices::SetProvider(Provider* provider)
{
    // Pairs with the acquire load in GetProvider: a thread that sees the new pointer also sees the
    // provider's finished construction.
    s_provider.store(provider, std::memory_order_release);
}

DSIDriverServices::Provider* DSIDriverServices::GetProvider()
{
    return s_provider.load(std::memory_order_acquire);
}

Support::ILogger* DSIDriverServices::GetDriverLog()
{
    if (Provider* provider = GetProvider())
    {
        return provider->GetDriverLog();
    }
    IDriver* driver = DSIDriverSingleton::GetDSIDriver();
    return driver != nullptr ? driver->GetDriverLog() : nullptr;
}

std::string DSIDriverServices::GetDriverLocation()
{
    if (Provider* provider = GetProvider())
    {
        return provider->GetDriverLocation();
    }
    IDriver* driver = DSIDriverSingleton::GetDSIDriver();
    return driver != nullptr ? driver->GetDriverLocation().GetAsAnsiString(Support::ENC_UTF_8) : std::string();
}

Support::SharedPtr<Support::IMessageSource> DSIDriverServices::GetMessageSource()
{
    if (Provider* provider = GetProvider())
    {
        return provider->GetMessageSource();
    }
    IDriver* driver = DSIDriverSingleton::GetDSIDriver();
    return driver != nullptr ? driver->GetMessageSource() : Support::SharedPtr<Support::IMessageSource>();
}

bool DSIDriverServices::HasDriver()
{
    return GetProvider() != nullptr || DSIDriverSingleton::GetDSIDriver() != nullptr;
}

} // namespace DSI
} // namespace Kelvra
