/*
 * Holds the work the environment states share: reading attributes, checking a completion type and
 * making a connection. AllocateConnection checks its arguments, creates the DSI connection, wraps
 * it, registers it with the driver and lists it in the environment, in that order. The real handle
 * is written out only after the last of these steps has succeeded.
 */
#include "odbc/environment/EnvironmentState.h"

#include "dsi/core/IConnection.h"
#include "dsi/core/IDriver.h"
#include "dsi/core/IEnvironment.h"
#include "odbc/connection/Connection.h"
#include "odbc/diagnostics/ODBCInternalException.h"
#include "odbc/driver/Driver.h"
#include "odbc/environment/Environment.h"
#include "odbc/environment/EnvironmentAttributes.h"
#include "support/exceptions/ErrorException.h"

#include <sqlext.h>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

void EnvironmentState::SQLGetEnvAttr(SQLINTEGER attribute, void* value, SQLINTEGER bufferLength,
                                     SQLINTEGER* stringLength)
{
    m_environment.GetAttributes()->GetAttribute(attribute, value, bufferLength, stringLength);
}

void EnvironmentState::CheckCompletionType(SQLSMALLINT completionType)
{
    if (completionType != SQL_COMMIT && completionType != SQL_ROLLBACK)
    {
        throw ErrorException(DIAG_INVALID_TRANSACTION_OPCODE, ODBC_ERROR, kelvra_wstring("InvalidTransType"), -1, -1);
    }
}

Connection* EnvironmentState::AllocateConnection(SQLSMALLINT handleType, void** outputHandle)
{
    if (handleType != SQL_HANDLE_DBC)
    {
        throw ODBCInternalException(kelvra_wstring("AllocNonConnInEnv"));
    }
    if (outputHandle == nullptr)
    {
        throw ErrorException(DIAG_INVALID_NULL_PTR, ODBC_ERROR, kelvra_wstring("InvalidNullParam"), -1, -1);
    }
    *outputHandle = nullptr;

    // The framework offers no local credentials (the DSI driver's credential
    // factory is empty), so connections are made without them whatever
    // property 20 asks for.
    std::unique_ptr<DSI::IConnection> dsiConnection(m_environment.GetDSIEnvironment()->CreateConnection());
    if (dsiConnection == nullptr)
    {
        throw ODBCInternalException(kelvra_wstring("InvalidConn"));
    }
    // The DSI connection now belongs to the new Connection, so it is reached through
    // GetDSIConnection() from here on.
    std::unique_ptr<Connection> connection(new Connection(m_environment, std::move(dsiConnection)));
    connection->GetDSIConnection()->RegisterWarningListener(&connection->GetDiagManager());

    Driver& driver = m_environment.GetDriver();
    void* handle = driver.RegisterConnection(connection.get());
    // Set before the connection is listed, because DeleteConnection unregisters a listed
    // connection by its handle.
    connection->SetHandle(handle);
    try
    {
        m_environment.AddConnection(connection.get());
    }
    catch (...)
    {
        // The unique_ptr destroys the connection as the exception leaves, so the handle must go
        // first or the driver would still map it to a destroyed object.
        driver.UnregisterConnection(handle);
        throw;
    }
    *outputHandle = handle;
    // The environment's list owns the connection now; the caller must not delete the returned
    // pointer.
    return connection.release();
}

} // namespace ODBC
} // namespace Kelvra
