#ifndef KELVRA_ODBC_CONNECTION_STATES_CONNECTIONSTATEALLOCATED_H
#define KELVRA_ODBC_CONNECTION_STATES_CONNECTIONSTATEALLOCATED_H

#include "odbc/connection/states/ConnectionState.h"

namespace Kelvra {
namespace ODBC {

/// What the unconnected states share: nothing can be allocated, disconnected or run yet (08003, HY010).
class ConnectionStateAllocated : public ConnectionState
{
public:
    SQLRETURN SQLAllocHandle(Connection* connection, SQLSMALLINT handleType, void* inputHandle,
                             void** outputHandle) override;
    SQLRETURN SQLDisconnect(Connection* connection) override;
    SQLRETURN ExecuteCatalogFunction(Connection* connection, Statement* statement, CatalogFunctionId id,
                                     const std::vector<Support::Variant>& arguments) override;
};

} // namespace ODBC
} // namespace Kelvra

#endif
