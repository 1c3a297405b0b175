#ifndef KELVRA_ODBC_EXPORTS_EVENTHANDLERHELPER_H
#define KELVRA_ODBC_EXPORTS_EVENTHANDLERHELPER_H

#include "support/threads/ThreadPool.h"

#include <cstdint>

namespace Kelvra {
namespace ODBC {

/// The events an exported call reports to the DSI driver's event handler: the
/// start of a call on a handle (2 environment, 3 connection or descriptor, 4
/// statement, with the handle's DSI object) and, once a start was reported,
/// its end (5, with the ODBC function id) when the helper goes. Without a
/// handler nothing is reported and the call behaves the same.
class EventHandlerHelper
{
public:
    enum Event
    {
        EVENT_ENVIRONMENT_CALL = 2,
        EVENT_CONNECTION_CALL = 3,
        EVENT_STATEMENT_CALL = 4,
        EVENT_CALL_END = 5
    };

    /// The handler is read from the current driver (none while no driver exists).
    explicit EventHandlerHelper(uintptr_t functionId);
    /// Reports the end when armed; a throwing handler is logged and dropped.
    ~EventHandlerHelper();

    EventHandlerHelper(const EventHandlerHelper&) = delete;
    EventHandlerHelper& operator=(const EventHandlerHelper&) = delete;

    /// Reports the start and arms the end. A handler that throws leaves the
    /// helper unarmed and passes the exception on.
    void Start(Event event, void* argument);

    bool IsArmed() const { return m_armed; }

private:
    uintptr_t m_functionId;
    Support::ThreadEventHandler m_callback;
    bool m_armed;
};

} // namespace ODBC
} // namespace Kelvra

#endif
