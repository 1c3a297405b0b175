#include "odbc/connection/states/ConnectionStateStatement.h"

namespace Kelvra {
namespace ODBC {

SQLRETURN ConnectionStateStatement::SQLBrowseConnectW(Connection*, const void*, SQLSMALLINT, void*, SQLSMALLINT,
                                                      SQLSMALLINT*)
{
    ThrowAlreadyConnected();
}

SQLRETURN ConnectionStateStatement::SQLConnectW(Connection*, const void*, SQLSMALLINT, const void*, SQLSMALLINT,
                                                const void*, SQLSMALLINT)
{
    ThrowAlreadyConnected();
}

SQLRETURN ConnectionStateStatement::SQLDriverConnectW(Connection*, void*, const void*, SQLSMALLINT, void*,
                                                      SQLSMALLINT, SQLSMALLINT*, SQLUSMALLINT)
{
    ThrowAlreadyConnected();
}

SQLRETURN ConnectionStateStatement::ExecuteCatalogFunction(Connection* connection, Statement* statement,
                                                           CatalogFunctionId id,
                                                           const std::vector<Support::Variant>& arguments)
{
    return ExecuteCatalogInTransaction(connection, statement, id, arguments);
}

} // namespace ODBC
} // namespace Kelvra
