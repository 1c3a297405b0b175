#include "support/security/KelvraSecurity.h"

#include "support/platform/Impl.h"
#include "support/security/GSSAPIWrapper.h"
#include "support/security/KelvraCredentialFactory.h"
#include "tools/kelvra_trace.h"

namespace Kelvra {
namespace Support {

KelvraSecurity::KelvraSecurity() : KelvraSecurity(GSSAPIWrapper::DEFAULT_LIBRARY_NAME)
{
}

KelvraSecurity::KelvraSecurity(const std::string& libraryName)
    : m_wrapper(new GSSAPIWrapper(libraryName)), m_useCount(0)
{
}

KelvraSecurity::~KelvraSecurity()
{
    delete m_wrapper;
}

void KelvraSecurity::AddRefAPI()
{
    CriticalSectionLock lock(m_lock);
    ++m_useCount;
}

void KelvraSecurity::ReleaseRefAPI()
{
    CriticalSectionLock lock(m_lock);
    if (m_useCount <= 0)
    {
        // Going below zero would keep the library loaded after the real last use.
        if (kelvra_trace_mode)
        {
            Impl::Trace(1, __func__, __FILE__, __LINE__, "ReleaseRefAPI without a matching AddRefAPI");
        }
        return;
    }
    if (--m_useCount == 0)
    {
        m_wrapper->Unload();
    }
}

int32_t KelvraSecurity::GetUseCount()
{
    CriticalSectionLock lock(m_lock);
    return m_useCount;
}

ICredentialFactory* KelvraSecurity::CreateCredentialFactory(ILogger* log)
{
    return new KelvraCredentialFactory(log, m_wrapper);
}

} // namespace Support
} // namespace Kelvra
