#include "dsi/messages/DSIDriverServices.h"

#include <atomic>

namespace Kelvra {
namespace DSI {

namespace {
std::atomic<DSIDriverServices::Provider*> s_provider(nullptr);
} // namespace

void DSIDriverServices::SetProvider(Provider* provider)
{
    s_provider.store(provider, std::memory_order_release);
}

DSIDriverServices::Provider* DSIDriverServices::GetProvider()
{
    return s_provider.load(std::memory_order_acquire);
}

Support::ILogger* DSIDriverServices::GetDriverLog()
{
    Provider* provider = GetProvider();
    return provider != nullptr ? provider->GetDriverLog() : nullptr;
}

std::string DSIDriverServices::GetDriverLocation()
{
    Provider* provider = GetProvider();
    return provider != nullptr ? provider->GetDriverLocation() : std::string();
}

Support::SharedPtr<Support::IMessageSource> DSIDriverServices::GetMessageSource()
{
    Provider* provider = GetProvider();
    return provider != nullptr ? provider->GetMessageSource() : Support::SharedPtr<Support::IMessageSource>();
}

} // namespace DSI
} // namespace Kelvra
