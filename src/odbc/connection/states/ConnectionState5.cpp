#include "odbc/connection/states/ConnectionState5.h"

#include "dsi/core/IConnection.h"
#include "odbc/connection/Connection.h"
#include "odbc/utilities/CallLog.h"

namespace Kelvra {
namespace ODBC {

SQLRETURN ConnectionState5::SQLDisconnect(Connection* connection)
{
    connection->DeleteAllStatements();
    connection->GetDSIConnection()->Disconnect();
    return SQL_SUCCESS;
}

SQLRETURN ConnectionState5::SQLEndTran(Connection* connection, SQLSMALLINT, SQLSMALLINT completionType)
{
    EndTransaction(connection, completionType);
    return SQL_SUCCESS;
}

SQLRETURN ConnectionState5::SQLExecute(Connection* connection, Statement* statement)
{
    return ExecuteInTransaction(connection, statement, false, nullptr, 0);
}

SQLRETURN ConnectionState5::SQLExecDirectW(Connection* connection, Statement* statement, const void* text,
                                           SQLINTEGER length)
{
    return ExecuteInTransaction(connection, statement, true, text, length);
}

void ConnectionState5::SQLSetConnectAttr(Connection* connection, SQLINTEGER attribute, void* value,
                                         SQLINTEGER stringLength)
{
    RefusePacketSize(attribute);
    ConnectionState::SQLSetConnectAttr(connection, attribute, value, stringLength);
}

SQLRETURN ConnectionState5::ExecuteCatalogFunction(Connection* connection, Statement* statement, CatalogFunctionId id,
                                                   const std::vector<Support::Variant>& arguments)
{
    CallLog::Enter(connection->GetLog(), "ConnectionState5", "ExecuteCatalogFunction");
    return ConnectionStateStatement::ExecuteCatalogFunction(connection, statement, id, arguments);
}

} // namespace ODBC
} // namespace Kelvra
