#include "odbc/connection/states/ConnectionState6.h"

#include "odbc/attributes/Attributes.h"
#include "odbc/connection/Connection.h"
#include "support/conversions/VoidPtrConverter.h"
#include "support/exceptions/ErrorException.h"
#include "support/numbers/NumberConverter.h"
#include "support/settings/AttributeData.h"

#include <sqlext.h>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

SQLRETURN ConnectionState6::SQLDisconnect(Connection*)
{
    throw ErrorException(DIAG_INVALID_TRANSACTION_STATE, ODBC_ERROR, kelvra_wstring("InvalidTransState"), -1, -1);
}

SQLRETURN ConnectionState6::SQLEndTran(Connection* connection, SQLSMALLINT handleType, SQLSMALLINT completionType)
{
    if (handleType != SQL_HANDLE_DBC && handleType != SQL_HANDLE_ENV)
    {
        throw ErrorException(DIAG_INVALID_ATTR_OPT_IDENT, ODBC_ERROR, OdbcErrInvalidAttrIdent,
                             std::vector<kelvra_wstring>(1, NumberConverter::ConvertInt16ToWString(handleType)), -1,
                             -1);
    }
    // A failing commit or rollback reaches the connection's frame, which posts it.
    EndTransaction(connection, completionType);
    if (handleType == SQL_HANDLE_DBC)
    {
        return SQL_SUCCESS;
    }
    const AttributeData* behavior =
        connection->GetInfo(completionType == SQL_COMMIT ? SQL_CURSOR_COMMIT_BEHAVIOR : SQL_CURSOR_ROLLBACK_BEHAVIOR);
    if (connection->HasStatements() && behavior != nullptr && behavior->GetUInt16Value() == SQL_CB_PRESERVE &&
        !connection->BeginTransaction(nullptr))
    {
        return SQL_ERROR;
    }
    return SQL_SUCCESS;
}

SQLRETURN ConnectionState6::SQLExecute(Connection* connection, Statement* statement)
{
    return ExecuteInTransaction(connection, statement, false, nullptr, 0);
}

SQLRETURN ConnectionState6::SQLExecDirectW(Connection* connection, Statement* statement, const void* text,
                                           SQLINTEGER length)
{
    return ExecuteInTransaction(connection, statement, true, text, length);
}

void ConnectionState6::SQLSetConnectAttr(Connection* connection, SQLINTEGER attribute, void* value,
                                         SQLINTEGER stringLength)
{
    if (attribute == SQL_ATTR_TXN_ISOLATION)
    {
        ThrowCannotBeSetNow();
    }
    RefusePacketSize(attribute);
    if (attribute == SQL_ATTR_AUTOCOMMIT && VoidPtrConverter::GetUInt32FromVoidPtr(value) == SQL_AUTOCOMMIT_ON)
    {
        connection->CommitAllTransactions(false);
    }
    ConnectionState::SQLSetConnectAttr(connection, attribute, value, stringLength);
}

} // namespace ODBC
} // namespace Kelvra
