#include "odbc/exports/EventHandlerHelper.h"

#include "odbc/driver/Driver.h"
#include "odbc/exports/ProfileLogger.h"
#include "support/exceptions/ErrorException.h"
#include "support/interfaces/ILogger.h"
#include "support/platform/Impl.h"
#include "tools/kelvra_trace.h"

#include <string>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

EventHandlerHelper::EventHandlerHelper(uintptr_t functionId) :
    m_functionId(functionId), m_callback(nullptr), m_armed(false)
{
    Driver* driver = Driver::GetExistingDriver();
    if (driver != nullptr)
    {
        m_callback = driver->GetEventHandler();
    }
}

EventHandlerHelper::~EventHandlerHelper()
{
    if (!m_armed || m_callback == nullptr)
    {
        return;
    }
    try
    {
        m_callback(static_cast<ThreadEventID>(EVENT_CALL_END), reinterpret_cast<void*>(m_functionId));
    }
    catch (...)
    {
        try
        {
            ILogger* log = ProfileLogger::CurrentLog();
            if (log != nullptr)
            {
                ErrorException::LogCurrentException(*log, "Kelvra::ODBC", "EventHandlerHelper",
                                                    "~EventHandlerHelper");
            }
            if (kelvra_trace_mode)
            {
                const std::string text =
                    ErrorException::GetCurrentExceptionMessage(nullptr, std::string()).GetAsAnsiString(ENC_UTF_8);
                Impl::Trace(1, "~EventHandlerHelper", "./CInterface/EventHandlerHelper", __LINE__, "Exception: %s",
                            text.c_str());
            }
        }
        catch (...)
        {
        }
    }
}

void EventHandlerHelper::Start(Event event, void* argument)
{
    if (m_callback != nullptr)
    {
        m_callback(static_cast<ThreadEventID>(event), argument);
    }
    m_armed = true;
}

} // namespace ODBC
} // namespace Kelvra
