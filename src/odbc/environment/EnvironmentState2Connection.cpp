/*
 * Carries out the environment calls while connections exist. Allocation and SQLEndTran keep the
 * state, and SQLFreeHandle leaves it only when the last connection goes. Handles are resolved
 * through the driver, while the connection count comes from the environment.
 */
#include "odbc/environment/EnvironmentState2Connection.h"

#include "odbc/connection/Connection.h"
#include "odbc/diagnostics/ODBCInternalException.h"
#include "odbc/driver/Driver.h"
#include "odbc/environment/Environment.h"
#include "odbc/environment/EnvironmentState1Allocated.h"
#include "support/exceptions/ErrorException.h"

#include <sqlext.h>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

std::unique_ptr<EnvironmentState> EnvironmentState2Connection::SQLAllocHandle(SQLSMALLINT handleType, void*,
                                                                             void** outputHandle, SQLRETURN& result)
{
    AllocateConnection(handleType, outputHandle);
    result = SQL_SUCCESS;
    return nullptr;
}

std::unique_ptr<EnvironmentState> EnvironmentState2Connection::SQLEndTran(SQLSMALLINT completionType,
                                                                         SQLRETURN& result)
{
    CheckCompletionType(completionType);
    // A failed commit or rollback comes back as a return code in result, not as an exception. The
    // state stays E2 either way, since ending transactions removes no connection.
    result = completionType == SQL_COMMIT ? m_environment.CommitAllTransactions()
                                          : m_environment.RollbackAllTransactions();
    return nullptr;
}

std::unique_ptr<EnvironmentState> EnvironmentState2Connection::SQLFreeHandle(SQLSMALLINT, void* handle)
{
    Connection* connection = m_environment.GetDriver().MapConnectionHandle(handle);
    // The lookup goes through the driver, not this environment's list, so the parent is compared
    // to refuse a connection that belongs to another environment.
    if (connection == nullptr || &connection->GetParentEnvironment() != &m_environment)
    {
        throw ODBCInternalException(kelvra_wstring("InvalidConn"));
    }
    // A connection still in use (connected, or with a call running) cannot be
    // freed: the application must disconnect and wait first.
    if (!connection->CanBeFreed())
    {
        throw ErrorException(DIAG_FUNC_SQNCE_ERR, ODBC_ERROR, kelvra_wstring("FuncSeqErr"), -1, -1);
    }
    // This destroys the connection, so the pointer must not be used afterwards. The count is read
    // after the removal: with two connections, freeing one leaves 1 and the state stays E2;
    // freeing the other leaves 0 and returns E1.
    m_environment.DeleteConnection(connection);
    if (m_environment.NumAssociatedConnections() == 0)
    {
        return std::unique_ptr<EnvironmentState>(new EnvironmentState1Allocated(m_environment));
    }
    return nullptr;
}

void EnvironmentState2Connection::SQLSetEnvAttr(SQLINTEGER, void*, SQLINTEGER)
{
    // The application must free its connections, which brings the environment back to E1, before
    // it can set an attribute again.
    throw ErrorException(DIAG_FUNC_SQNCE_ERR, ODBC_ERROR, kelvra_wstring("FuncSeqErr"), -1, -1);
}

} // namespace ODBC
} // namespace Kelvra
