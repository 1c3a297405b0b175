#ifndef KELVRA_ODBC_CONNECTION_STATES_CONNECTIONSTATE4_H
#define KELVRA_ODBC_CONNECTION_STATES_CONNECTIONSTATE4_H

#include "odbc/connection/states/ConnectionStateConnected.h"

namespace Kelvra {
namespace ODBC {

/// C4, connected without statements.
class ConnectionState4 : public ConnectionStateConnected
{
public:
    SQLRETURN SQLAllocHandle(Connection* connection, SQLSMALLINT handleType, void* inputHandle,
                             void** outputHandle) override;
    SQLRETURN SQLBrowseConnectW(Connection* connection, const void* inString, SQLSMALLINT inLength, void* outString,
                                SQLSMALLINT outBufferLength, SQLSMALLINT* outLength) override;
    SQLRETURN SQLDisconnect(Connection* connection) override;
    SQLRETURN SQLExecute(Connection* connection, Statement* statement) override;
    SQLRETURN SQLExecDirectW(Connection* connection, Statement* statement, const void* text,
                             SQLINTEGER length) override;
    void SQLFreeHandle(Connection* connection, SQLSMALLINT handleType, void* handle) override;
    void SQLSetConnectAttr(Connection* connection, SQLINTEGER attribute, void* value,
                           SQLINTEGER stringLength) override;
};

} // namespace ODBC
} // namespace Kelvra

#endif
