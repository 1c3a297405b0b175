#ifndef KELVRA_ODBC_CONNECTION_STATES_CONNECTIONSTATESTATEMENT_H
#define KELVRA_ODBC_CONNECTION_STATES_CONNECTIONSTATESTATEMENT_H

#include "odbc/connection/states/ConnectionState.h"

namespace Kelvra {
namespace ODBC {

/// What a connection with statements shares (C5, C6): every connect is refused (08002), and catalog functions run inside a transaction in manual-commit mode.
class ConnectionStateStatement : public ConnectionState
{
public:
    SQLRETURN SQLBrowseConnectW(Connection* connection, const void* inString, SQLSMALLINT inLength, void* outString,
                                SQLSMALLINT outBufferLength, SQLSMALLINT* outLength) override;
    SQLRETURN SQLConnectW(Connection* connection, const void* serverName, SQLSMALLINT serverLength,
                          const void* userName, SQLSMALLINT userLength, const void* authentication,
                          SQLSMALLINT authenticationLength) override;
    SQLRETURN SQLDriverConnectW(Connection* connection, void* windowHandle, const void* inString, SQLSMALLINT inLength,
                                void* outString, SQLSMALLINT outBufferLength, SQLSMALLINT* outLength,
                                SQLUSMALLINT driverCompletion) override;
    SQLRETURN ExecuteCatalogFunction(Connection* connection, Statement* statement, CatalogFunctionId id,
                                     const std::vector<Support::Variant>& arguments) override;
};

} // namespace ODBC
} // namespace Kelvra

#endif
