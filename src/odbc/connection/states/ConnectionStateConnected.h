#ifndef KELVRA_ODBC_CONNECTION_STATES_CONNECTIONSTATECONNECTED_H
#define KELVRA_ODBC_CONNECTION_STATES_CONNECTIONSTATECONNECTED_H

#include "odbc/connection/states/ConnectionState.h"

namespace Kelvra {
namespace ODBC {

/// What a connection without statements shares (C3, C4): a second connect is refused (08002), and there is nothing to run catalog functions on (HY010).
class ConnectionStateConnected : public ConnectionState
{
public:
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
