#include "odbc/connection/states/ConnectionState4.h"

#include "dsi/core/IConnection.h"
#include "odbc/connection/Connection.h"
#include "odbc/utilities/CallLog.h"

namespace Kelvra {
namespace ODBC {

SQLRETURN ConnectionState4::SQLAllocHandle(Connection* connection, SQLSMALLINT handleType, void* inputHandle,
                                           void** outputHandle)
{
    CallLog::Enter(connection->GetLog(), "ConnectionState4", "SQLAllocHandle");
    return ConnectionState::SQLAllocHandle(connection, handleType, inputHandle, outputHandle);
}

SQLRETURN ConnectionState4::SQLBrowseConnectW(Connection*, const void*, SQLSMALLINT, void*, SQLSMALLINT,
                                              SQLSMALLINT*)
{
    ThrowAlreadyConnected();
}

SQLRETURN ConnectionState4::SQLDisconnect(Connection* connection)
{
    connection->GetDSIConnection()->Disconnect();
    return SQL_SUCCESS;
}

SQLRETURN ConnectionState4::SQLExecute(Connection*, Statement*)
{
    return SQL_INVALID_HANDLE;
}

SQLRETURN ConnectionState4::SQLExecDirectW(Connection*, Statement*, const void*, SQLINTEGER)
{
    return SQL_INVALID_HANDLE;
}

void ConnectionState4::SQLFreeHandle(Connection* connection, SQLSMALLINT handleType, void* handle)
{
    FreeWithoutStatements(connection, handleType, handle);
}

void ConnectionState4::SQLSetConnectAttr(Connection* connection, SQLINTEGER attribute, void* value,
                                         SQLINTEGER stringLength)
{
    RefusePacketSize(attribute);
    ConnectionState::SQLSetConnectAttr(connection, attribute, value, stringLength);
}

} // namespace ODBC
} // namespace Kelvra
