#include "odbc/connection/states/ConnectionStateAllocated.h"

#include "odbc/diagnostics/ODBCInternalException.h"

#include <sqlext.h>

namespace Kelvra {
namespace ODBC {

SQLRETURN ConnectionStateAllocated::SQLAllocHandle(Connection*, SQLSMALLINT handleType, void*, void**)
{
    if (handleType == SQL_HANDLE_STMT || handleType == SQL_HANDLE_DESC)
    {
        ThrowNoConnection();
    }
    throw ODBCInternalException(Support::kelvra_wstring("AllocNonStmtDescInConn"));
}

SQLRETURN ConnectionStateAllocated::SQLDisconnect(Connection*)
{
    ThrowNoConnection();
}

SQLRETURN ConnectionStateAllocated::ExecuteCatalogFunction(Connection*, Statement*, CatalogFunctionId,
                                                           const std::vector<Support::Variant>&)
{
    ThrowSequenceError();
}

} // namespace ODBC
} // namespace Kelvra
