#ifndef KELVRA_ODBC_CONNECTION_STATES_CONNECTIONSTATE3_H
#define KELVRA_ODBC_CONNECTION_STATES_CONNECTIONSTATE3_H

#include "odbc/connection/states/ConnectionStateConnected.h"

namespace Kelvra {
namespace ODBC {

/// C3, a SQLBrowseConnect asked for more settings: the next browse string goes on with the same settings.
class ConnectionState3 : public ConnectionStateConnected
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
    SQLRETURN SQLGetFunctions(Connection* connection, SQLUSMALLINT functionId, SQLUSMALLINT* supported) override;
    void SQLNativeSqlW(Connection* connection, const void* inText, SQLINTEGER inLength, void* outText,
                       SQLINTEGER outBufferLength, SQLINTEGER* outLength) override;
    void SQLGetConnectAttr(Connection* connection, SQLINTEGER attribute, void* value, SQLINTEGER bufferLength,
                           SQLINTEGER* stringLength) override;
    void SQLSetConnectAttr(Connection* connection, SQLINTEGER attribute, void* value,
                           SQLINTEGER stringLength) override;
};

} // namespace ODBC
} // namespace Kelvra

#endif
