#ifndef KELVRA_ODBC_EXPORTS_HANDLETRAITS_H
#define KELVRA_ODBC_EXPORTS_HANDLETRAITS_H

#include "odbc/connection/Connection.h"
#include "odbc/descriptors/Descriptor.h"
#include "odbc/driver/Driver.h"
#include "odbc/environment/Environment.h"
#include "odbc/exports/EventHandlerHelper.h"
#include "odbc/statement/Statement.h"

#include <sql.h>

namespace Kelvra {
namespace ODBC {

/// What the entry frame needs to know of each kind of handle: how to find its
/// object, the text logged for a handle that is not registered, the start
/// event with its DSI object, and the diagnostics a failure goes to.
///
/// Lookups never build a driver: while none exists no handle is registered.
/// Enter finds the object as a call of the application does: counted in on
/// the handle until the hold goes (see HandleGate), so that no other call
/// frees it meanwhile; Find, for a handle the call already holds, counts
/// nothing. An environment is not counted: its free takes the driver's
/// creation lock, and an application frees it last, alone.
template <typename T>
class HandleTraits;

template <>
class HandleTraits<Environment>
{
public:
    static const SQLSMALLINT HANDLE_TYPE = SQL_HANDLE_ENV;
    static Environment* Find(SQLHANDLE handle)
    {
        Driver* driver = Driver::GetExistingDriver();
        return driver != nullptr ? driver->GetEnvironment(handle) : nullptr;
    }
    static Environment* Enter(SQLHANDLE handle, HandleGate::Hold&, HandleGate::Arrival) { return Find(handle); }
    static const char* InvalidHandleText() { return "Invalid environment handle."; }
    static EventHandlerHelper::Event StartEvent() { return EventHandlerHelper::EVENT_ENVIRONMENT_CALL; }
    static void* DSIObject(Environment& environment) { return environment.GetDSIEnvironment(); }
    static DiagManager& Diagnostics(Environment& environment) { return environment.GetDiagManager(); }
};

template <>
class HandleTraits<Connection>
{
public:
    static const SQLSMALLINT HANDLE_TYPE = SQL_HANDLE_DBC;
    static Connection* Find(SQLHANDLE handle)
    {
        Driver* driver = Driver::GetExistingDriver();
        return driver != nullptr ? driver->MapConnectionHandle(handle) : nullptr;
    }
    static Connection* Enter(SQLHANDLE handle, HandleGate::Hold& hold, HandleGate::Arrival arrival)
    {
        Driver* driver = Driver::GetExistingDriver();
        return driver != nullptr ? driver->EnterConnection(handle, hold, arrival) : nullptr;
    }
    static const char* InvalidHandleText() { return "Invalid connection handle."; }
    static EventHandlerHelper::Event StartEvent() { return EventHandlerHelper::EVENT_CONNECTION_CALL; }
    static void* DSIObject(Connection& connection) { return connection.GetDSIConnection(); }
    static DiagManager& Diagnostics(Connection& connection) { return connection.GetDiagManager(); }
};

template <>
class HandleTraits<Statement>
{
public:
    static const SQLSMALLINT HANDLE_TYPE = SQL_HANDLE_STMT;
    static Statement* Find(SQLHANDLE handle)
    {
        Driver* driver = Driver::GetExistingDriver();
        return driver != nullptr ? driver->MapStatementHandle(handle) : nullptr;
    }
    static Statement* Enter(SQLHANDLE handle, HandleGate::Hold& hold, HandleGate::Arrival arrival)
    {
        Driver* driver = Driver::GetExistingDriver();
        return driver != nullptr ? driver->EnterStatement(handle, hold, arrival) : nullptr;
    }
    static const char* InvalidHandleText() { return "Invalid statement handle."; }
    static EventHandlerHelper::Event StartEvent() { return EventHandlerHelper::EVENT_STATEMENT_CALL; }
    static void* DSIObject(Statement& statement) { return statement.GetDSIStatement(); }
    static DiagManager& Diagnostics(Statement& statement) { return statement.GetDiagManager(); }
};

/// A descriptor reports the start event of its parent connection.
template <>
class HandleTraits<Descriptor>
{
public:
    static const SQLSMALLINT HANDLE_TYPE = SQL_HANDLE_DESC;
    static Descriptor* Find(SQLHANDLE handle)
    {
        Driver* driver = Driver::GetExistingDriver();
        return driver != nullptr ? driver->GetDescriptor(handle) : nullptr;
    }
    static Descriptor* Enter(SQLHANDLE handle, HandleGate::Hold& hold, HandleGate::Arrival arrival)
    {
        Driver* driver = Driver::GetExistingDriver();
        return driver != nullptr ? driver->EnterDescriptor(handle, hold, arrival) : nullptr;
    }
    static const char* InvalidHandleText() { return "Invalid descriptor handle."; }
    static EventHandlerHelper::Event StartEvent() { return EventHandlerHelper::EVENT_CONNECTION_CALL; }
    static void* DSIObject(Descriptor& descriptor) { return descriptor.GetParentConnection().GetDSIConnection(); }
    static DiagManager& Diagnostics(Descriptor& descriptor) { return descriptor.GetDiagManager(); }
};

} // namespace ODBC
} // namespace Kelvra

#endif
