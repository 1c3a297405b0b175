#ifndef KELVRA_ODBC_CONNECTION_STATES_CONNECTIONSTATE5_H
#define KELVRA_ODBC_CONNECTION_STATES_CONNECTIONSTATE5_H

#include "odbc/connection/states/ConnectionStateStatement.h"

namespace Kelvra {
namespace ODBC {

/// C5, connected with statements and no transaction in progress.
class ConnectionState5 : public ConnectionStateStatement
{
public:
    SQLRETURN SQLDisconnect(Connection* connection) override;
    SQLRETURN SQLEndTran(Connection* connection, SQLSMALLINT handleType, SQLSMALLINT completionType) override;
    SQLRETURN SQLExecute(Connection* connection, Statement* statement) override;
    SQLRETURN SQLExecDirectW(Connection* connection, Statement* statement, const void* text,
                             SQLINTEGER length) override;
    void SQLSetConnectAttr(Connection* connection, SQLINTEGER attribute, void* value,
                           SQLINTEGER stringLength) override;
    SQLRETURN ExecuteCatalogFunction(Connection* connection, Statement* statement, CatalogFunctionId id,
                                     const std::vector<Support::Variant>& arguments) override;
};

} // namespace ODBC
} // namespace Kelvra

#endif
