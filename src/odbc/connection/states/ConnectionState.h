#ifndef KELVRA_ODBC_CONNECTION_STATES_CONNECTIONSTATE_H
#define KELVRA_ODBC_CONNECTION_STATES_CONNECTIONSTATE_H

#include "odbc/statement/CatalogFunctionId.h"
#include "support/settings/Variant.h"

#include <sql.h>

#include <vector>

namespace Kelvra {
namespace ODBC {

class Connection;
class Statement;

/// One state of the ODBC connection state table (C2 to C6). The states hold
/// no data: one object per state serves every connection of the driver, and
/// the connection's ConnectionStateManager picks the current one for each
/// call. Refusals are raised as ErrorException; the connection turns them
/// into records. Text arguments are SQLWCHAR in the driver manager's encoding.
///
/// This base holds the behaviour the states share.
class ConnectionState
{
public:
    ConnectionState() {}
    virtual ~ConnectionState() {}

    ConnectionState(const ConnectionState&) = delete;
    ConnectionState& operator=(const ConnectionState&) = delete;

    /// A statement (connected states); descriptors are not built yet (HYC00).
    virtual SQLRETURN SQLAllocHandle(Connection* connection, SQLSMALLINT handleType, void* inputHandle,
                                     void** outputHandle);
    virtual SQLRETURN SQLBrowseConnectW(Connection* connection, const void* inString, SQLSMALLINT inLength,
                                        void* outString, SQLSMALLINT outBufferLength,
                                        SQLSMALLINT* outLength) = 0;
    /// Tells the DSI connection when a cancelable call of another thread runs.
    virtual SQLRETURN SQLCancelHandle(Connection* connection);
    virtual SQLRETURN SQLConnectW(Connection* connection, const void* serverName, SQLSMALLINT serverLength,
                                  const void* userName, SQLSMALLINT userLength, const void* authentication,
                                  SQLSMALLINT authenticationLength) = 0;
    virtual SQLRETURN SQLDisconnect(Connection* connection) = 0;
    virtual SQLRETURN SQLDriverConnectW(Connection* connection, void* windowHandle, const void* inString,
                                        SQLSMALLINT inLength, void* outString, SQLSMALLINT outBufferLength,
                                        SQLSMALLINT* outLength, SQLUSMALLINT driverCompletion) = 0;
    /// Nothing to end.
    virtual SQLRETURN SQLEndTran(Connection* connection, SQLSMALLINT handleType, SQLSMALLINT completionType);
    virtual SQLRETURN SQLExecute(Connection* connection, Statement* statement);
    virtual SQLRETURN SQLExecDirectW(Connection* connection, Statement* statement, const void* text,
                                     SQLINTEGER length);
    virtual void SQLFreeHandle(Connection* connection, SQLSMALLINT handleType, void* handle);
    virtual SQLRETURN SQLGetFunctions(Connection* connection, SQLUSMALLINT functionId, SQLUSMALLINT* supported);
    virtual void SQLGetInfoW(Connection* connection, SQLUSMALLINT infoType, void* value, SQLSMALLINT bufferLength,
                             SQLSMALLINT* stringLength);
    virtual void SQLNativeSqlW(Connection* connection, const void* inText, SQLINTEGER inLength, void* outText,
                               SQLINTEGER outBufferLength, SQLINTEGER* outLength);
    virtual void SQLGetConnectAttr(Connection* connection, SQLINTEGER attribute, void* value,
                                   SQLINTEGER bufferLength, SQLINTEGER* stringLength);
    virtual void SQLSetConnectAttr(Connection* connection, SQLINTEGER attribute, void* value,
                                   SQLINTEGER stringLength);
    virtual SQLRETURN ExecuteCatalogFunction(Connection* connection, Statement* statement, CatalogFunctionId id,
                                             const std::vector<Support::Variant>& arguments) = 0;

protected:
    [[noreturn]] static void ThrowNoConnection();
    [[noreturn]] static void ThrowAlreadyConnected();
    [[noreturn]] static void ThrowSequenceError();
    [[noreturn]] static void ThrowCannotBeSetNow();
    [[noreturn]] static void ThrowInvalidTransType();
    /// HY012 for a completion type other than commit and rollback.
    static void CheckCompletionType(SQLSMALLINT completionType);
    /// Runs the statement call inside a transaction when the connection is in
    /// manual-commit mode, and completes the statements' transactions after it
    /// in auto-commit mode.
    static SQLRETURN ExecuteInTransaction(Connection* connection, Statement* statement, bool isDirect,
                                          const void* text, SQLINTEGER length);
    static SQLRETURN ExecuteCatalogInTransaction(Connection* connection, Statement* statement, CatalogFunctionId id,
                                                 const std::vector<Support::Variant>& arguments);
    /// Commits (0) or rolls back (1) the connection's transaction.
    static void EndTransaction(Connection* connection, SQLSMALLINT completionType);
    /// Freeing in a state without statements: descriptors as usual, a
    /// statement is refused.
    void FreeWithoutStatements(Connection* connection, SQLSMALLINT handleType, void* handle);
    /// SQL_ATTR_PACKET_SIZE cannot change once connected (HY011).
    static void RefusePacketSize(SQLINTEGER attribute);
};

} // namespace ODBC
} // namespace Kelvra

#endif
