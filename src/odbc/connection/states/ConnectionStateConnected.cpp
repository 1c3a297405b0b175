#include "odbc/connection/states/ConnectionStateConnected.h"

namespace Kelvra {
namespace ODBC {

SQLRETURN ConnectionStateConnected::SQLConnectW(Connection*, const void*, SQLSMALLINT, const void*, SQLSMALLINT,
                                                const void*, SQLSMALLINT)
{
    ThrowAlreadyConnected();
}

SQLRETURN ConnectionStateConnected::SQLDriverConnectW(Connection*, void*, const void*, SQLSMALLINT, void*,
                                                      SQLSMALLINT, SQLSMALLINT*, SQLUSMALLINT)
{
    ThrowAlreadyConnected();
}

SQLRETURN ConnectionStateConnected::ExecuteCatalogFunction(Connection*, Statement*, CatalogFunctionId,
                                                           const std::vector<Support::Variant>&)
{
    ThrowSequenceError();
}

} // namespace ODBC
} // namespace Kelvra
