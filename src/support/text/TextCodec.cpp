#include "support/text/TextCodec.h"

#include "support/text/WideStreamConverterFactory.h"
#include "support/text/WideStringConverter.h"

#include <atomic>

namespace Kelvra {
namespace Support {

namespace {

std::atomic<IWStringConverter*> s_installedConverter(nullptr);
std::atomic<IWStreamConverterFactory*> s_installedFactory(nullptr);

} // namespace

IWStringConverter& TextCodec::GetWStringConverter()
{
    if (IWStringConverter* installed = s_installedConverter.load(std::memory_order_acquire))
    {
        return *installed;
    }
    // Made on first use, so text decoded while other objects are built at load finds it.
    static WideStringConverter s_builtIn;
    return s_builtIn;
}

IWStreamConverterFactory& TextCodec::GetWStreamConverterFactory()
{
    if (IWStreamConverterFactory* installed = s_installedFactory.load(std::memory_order_acquire))
    {
        return *installed;
    }
    static WideStreamConverterFactory s_builtIn;
    return s_builtIn;
}

void TextCodec::Install(IWStringConverter* converter, IWStreamConverterFactory* factory)
{
    s_installedConverter.store(converter, std::memory_order_release);
    s_installedFactory.store(factory, std::memory_order_release);
}

bool TextCodec::IsInstalled()
{
    return s_installedConverter.load(std::memory_order_acquire) != nullptr;
}

} // namespace Support
} // namespace Kelvra
