#include "odbc/connection/states/ConnectionState3.h"

#include "dsi/core/IConnection.h"
#include "odbc/connection/Connection.h"
#include "odbc/connection/settings/ConnectionSettings.h"
#include "odbc/connection/states/ConnectionState2.h"
#include "odbc/diagnostics/ODBCInternalException.h"
#include "odbc/utilities/KelvraWStringHelper.h"
#include "support/exceptions/ErrorException.h"

#include <sqlext.h>

#include <memory>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

SQLRETURN ConnectionState3::SQLAllocHandle(Connection*, SQLSMALLINT handleType, void*, void**)
{
    if (handleType == SQL_HANDLE_STMT || handleType == SQL_HANDLE_DESC)
    {
        ThrowNoConnection();
    }
    throw ODBCInternalException(kelvra_wstring("AllocNonStmtDescInConn"));
}

SQLRETURN ConnectionState3::SQLBrowseConnectW(Connection* connection, const void* inString, SQLSMALLINT inLength,
                                              void* outString, SQLSMALLINT outBufferLength, SQLSMALLINT* outLength)
{
    const kelvra_wstring text = ConnectionState2::ReadConnectionString(inString, inLength);
    ConnectionSettings* settings = connection->GetSettings();
    if (settings == nullptr)
    {
        throw ODBCInternalException(kelvra_wstring("InvalidConnStr"), std::vector<kelvra_wstring>(1, kelvra_wstring("0")));
    }
    const std::unique_ptr<ConnectionSettings> saved(settings->Clone());

    bool truncated = false;
    if (!settings->AddAdditionalSettings(connection, text))
    {
        ConnectionState2::WriteBrowseResult(connection, *settings, outString, outBufferLength, outLength, truncated);
        return SQL_NEED_DATA;
    }
    settings->UpdateSettings(connection);
    if (!settings->GetResultConnectionString(truncated, outString, outBufferLength, outLength))
    {
        if (truncated)
        {
            connection->GetDiagManager().PostWarning(DIAG_STR_RIGHT_TRUNC_WARNING, ODBC_ERROR,
                                                     kelvra_wstring("StrRightTruncWarn"),
                                                     std::vector<kelvra_wstring>(), -1, -1);
        }
        return SQL_NEED_DATA;
    }
    try
    {
        connection->GetDSIConnection()->SetAppDialogInfo(false, nullptr);
        const SQLRETURN result = ConnectionState2::Connect(connection, *settings, false);
        if (truncated)
        {
            connection->GetDiagManager().PostWarning(DIAG_STR_RIGHT_TRUNC_WARNING, ODBC_ERROR,
                                                     kelvra_wstring("StrRightTruncWarn"),
                                                     std::vector<kelvra_wstring>(), -1, -1);
            return result == SQL_ERROR ? SQL_ERROR : SQL_SUCCESS_WITH_INFO;
        }
        return result;
    }
    catch (ErrorException& error)
    {
        if (!ConnectionState2::IsAuthorizationFailure(error))
        {
            throw;
        }
        *settings = *saved;
        ConnectionState2::WriteBrowseResult(connection, *settings, outString, outBufferLength, outLength, truncated);
        connection->GetDiagManager().PostError(error);
        return SQL_NEED_DATA;
    }
}

SQLRETURN ConnectionState3::SQLDisconnect(Connection* connection)
{
    connection->GetDSIConnection()->Disconnect();
    return SQL_SUCCESS;
}

SQLRETURN ConnectionState3::SQLExecute(Connection*, Statement*)
{
    return SQL_INVALID_HANDLE;
}

SQLRETURN ConnectionState3::SQLExecDirectW(Connection*, Statement*, const void*, SQLINTEGER)
{
    return SQL_INVALID_HANDLE;
}

void ConnectionState3::SQLFreeHandle(Connection* connection, SQLSMALLINT handleType, void* handle)
{
    FreeWithoutStatements(connection, handleType, handle);
}

SQLRETURN ConnectionState3::SQLGetFunctions(Connection*, SQLUSMALLINT, SQLUSMALLINT*)
{
    ThrowSequenceError();
}

void ConnectionState3::SQLNativeSqlW(Connection*, const void*, SQLINTEGER, void*, SQLINTEGER, SQLINTEGER*)
{
    ThrowNoConnection();
}

void ConnectionState3::SQLGetConnectAttr(Connection*, SQLINTEGER, void*, SQLINTEGER, SQLINTEGER*)
{
    ThrowSequenceError();
}

void ConnectionState3::SQLSetConnectAttr(Connection*, SQLINTEGER, void*, SQLINTEGER)
{
    ThrowSequenceError();
}

} // namespace ODBC
} // namespace Kelvra
