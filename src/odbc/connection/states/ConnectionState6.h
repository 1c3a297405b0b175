#ifndef KELVRA_ODBC_CONNECTION_STATES_CONNECTIONSTATE6_H
#define KELVRA_ODBC_CONNECTION_STATES_CONNECTIONSTATE6_H

#include "odbc/connection/states/ConnectionStateStatement.h"

namespace Kelvra {
namespace ODBC {

/// C6, a transaction in progress (or, in auto-commit mode, a cursor open).
class ConnectionState6 : public ConnectionStateStatement
{
public:
    SQLRETURN SQLDisconnect(Connection* connection) override;
    SQLRETURN SQLEndTran(Connection* connection, SQLSMALLINT handleType, SQLSMALLINT completionType) override;
    SQLRETURN SQLExecute(Connection* connection, Statement* statement) override;
    SQLRETURN SQLExecDirectW(Connection* connection, Statement* statement, const void* text,
                             SQLINTEGER length) override;
    void SQLSetConnectAttr(Connection* connection, SQLINTEGER attribute, void* value,
                           SQLINTEGER stringLength) override;
};

} // namespace ODBC
} // namespace Kelvra

#endif
