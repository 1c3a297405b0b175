#include "odbc/descriptors/ExplicitAppDescriptor.h"

#include "odbc/descriptors/IDescriptorListener.h"
#include "odbc/utilities/CallLog.h"

#include <sqlext.h>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

ExplicitAppDescriptor::ExplicitAppDescriptor(void* handle, const SharedPtr<IMessageSource>& messageSource,
                                             ILogger* log, Connection& connection) :
    AppDescriptor(handle, messageSource, log, true, connection, SQL_DESC_ALLOC_USER)
{
}

ExplicitAppDescriptor::~ExplicitAppDescriptor()
{
    // The statements are told outside the descriptor's lock: each takes its own
    // locks first (the global order) and then unregisters here.
    std::set<IDescriptorListener*> listeners;
    {
        CriticalSectionLock lock(GetLock());
        listeners = m_listeners;
    }
    for (IDescriptorListener* listener : listeners)
    {
        try
        {
            listener->DropDescriptor(this);
        }
        catch (...)
        {
            CallLog::CurrentException(GetLog(), "ExplicitAppDescriptor", "~ExplicitAppDescriptor");
        }
    }
}

void ExplicitAppDescriptor::RegisterListener(IDescriptorListener* listener)
{
    CriticalSectionLock lock(GetLock());
    m_listeners.insert(listener);
}

void ExplicitAppDescriptor::UnregisterListener(IDescriptorListener* listener)
{
    CriticalSectionLock lock(GetLock());
    m_listeners.erase(listener);
}

bool ExplicitAppDescriptor::HasListener(IDescriptorListener* listener)
{
    CriticalSectionLock lock(GetLock());
    return m_listeners.count(listener) != 0;
}

} // namespace ODBC
} // namespace Kelvra
