#ifndef KELVRA_ODBC_CONNECTION_STATES_CONNECTIONSTATE2_H
#define KELVRA_ODBC_CONNECTION_STATES_CONNECTIONSTATE2_H

#include "odbc/connection/states/ConnectionStateAllocated.h"

namespace Kelvra {
namespace Support {
class ErrorException;
} // namespace Support
} // namespace Kelvra

namespace Kelvra {
namespace ODBC {

class ConnectionSettings;

/// C2, allocated and not connected: SQLConnect, SQLDriverConnect and the first SQLBrowseConnect negotiate the settings and connect.
class ConnectionState2 : public ConnectionStateAllocated
{
public:
    /// Connects the DSI connection with the settings and hands it the completed
    /// connection string; SQL_ERROR when the DSI connection posted an error.
    static SQLRETURN Connect(Connection* connection, ConnectionSettings& settings, bool takeLocale);
    /// A browse string's result: the completed string or the request, with
    /// 01004 when it was cut. True when complete.
    static bool WriteBrowseResult(Connection* connection, ConnectionSettings& settings, void* outString,
                                  SQLSMALLINT outBufferLength, SQLSMALLINT* outLength, bool& truncated);
    /// Whether the error says the user is not authorised (28000).
    static bool IsAuthorizationFailure(const Support::ErrorException& error);
    /// The connection string of SQLDriverConnectW or SQLBrowseConnectW, taken
    /// whole; text that is not well-formed is refused with HY000 naming the
    /// attribute it stands in.
    static Support::kelvra_wstring ReadConnectionString(const void* inString, SQLSMALLINT inLength);

    SQLRETURN SQLBrowseConnectW(Connection* connection, const void* inString, SQLSMALLINT inLength, void* outString,
                                SQLSMALLINT outBufferLength, SQLSMALLINT* outLength) override;
    SQLRETURN SQLConnectW(Connection* connection, const void* serverName, SQLSMALLINT serverLength,
                          const void* userName, SQLSMALLINT userLength, const void* authentication,
                          SQLSMALLINT authenticationLength) override;
    SQLRETURN SQLDriverConnectW(Connection* connection, void* windowHandle, const void* inString, SQLSMALLINT inLength,
                                void* outString, SQLSMALLINT outBufferLength, SQLSMALLINT* outLength,
                                SQLUSMALLINT driverCompletion) override;
    SQLRETURN SQLExecute(Connection* connection, Statement* statement) override;
    SQLRETURN SQLExecDirectW(Connection* connection, Statement* statement, const void* text,
                             SQLINTEGER length) override;
    void SQLFreeHandle(Connection* connection, SQLSMALLINT handleType, void* handle) override;
    SQLRETURN SQLGetFunctions(Connection* connection, SQLUSMALLINT functionId, SQLUSMALLINT* supported) override;
    void SQLNativeSqlW(Connection* connection, const void* inText, SQLINTEGER inLength, void* outText,
                       SQLINTEGER outBufferLength, SQLINTEGER* outLength) override;
    void SQLGetConnectAttr(Connection* connection, SQLINTEGER attribute, void* value, SQLINTEGER bufferLength,
                           SQLINTEGER* stringLength) override;
    void SQLSetConnectAttr(Connection* connection, SQLINTEGER attribute, void* value,
                           SQLINTEGER stringLength) override;
};

} // namespace ODBC
} // namespace Kelvra

#endif
