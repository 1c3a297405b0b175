#ifndef KELVRA_ODBC_CONNECTION_CONNECTION_H
#define KELVRA_ODBC_CONNECTION_CONNECTION_H

#include "odbc/connection/ConnectionTransactionManager.h"
#include "odbc/connection/states/ConnectionStateManager.h"
#include "odbc/diagnostics/DiagManager.h"
#include "odbc/statement/CatalogFunctionId.h"
#include "odbc/tasks/ODBCTaskContainer.h"
#include "support/platform/AutoValueMap.h"
#include "support/settings/AttributeData.h"
#include "support/settings/Variant.h"
#include "support/text/EncodingType.h"
#include "support/threads/CriticalSection.h"

#include <sql.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Kelvra {
namespace Support {
class ILogger;
} // namespace Support

namespace DSI {
class IConnection;
} // namespace DSI

namespace ODBC {

class AppDescriptor;
class ConnectionAttributes;
class ConnectionSettings;
class Environment;
class Statement;

/// The object behind a connection handle. It owns its DSI connection, its
/// statements, its attribute store, the settings of a browse connect in
/// progress and its diagnostics. Each connection-level ODBC function is one
/// operation here: it takes the connection's locks, marks itself cancelable or
/// not, clears the diagnostics, hands the work to the current state (C2 to C6,
/// chosen by the state manager) and turns every failure into a record and
/// SQL_ERROR.
///
/// Lock order, outermost first, for everything the connection does (a lock
/// may be taken again by the thread that holds it):
///   0. the handle gates (HandleGate): a call is counted in on its handle
///      before it takes any lock, and out after it released them all. A call
///      that frees statements or descriptors (SQLDisconnect, the reset of
///      SQL_ATTR_RESET_CONNECTION, SQLFreeHandle) closes their handles and
///      waits for the calls inside them to leave while it holds no lock but
///      1 of the handle it came through: no call on a statement or a
///      descriptor takes its connection's task lock, nor waits at a gate
///      while it holds another handle;
///   1. the handle's task lock (held by the dispatcher for a whole call);
///   2. m_connectionLock, for the whole of most operations;
///   3. m_cancelLock, for the whole of a non-cancelable operation, briefly
///      otherwise (IConnection::OnCancel and ClearCancel run under it);
///   4. the connection attribute store's lock, then its listener lock;
///   5. a statement's API lock (statement calls; SQLSetCursorName takes
///      m_statementLock inside it, so m_statementLock is never held while a
///      statement operation is called from the connection side: the
///      connection copies the list under the lock and calls after);
///   6. the state manager's lock, then the transaction manager's lock, then
///      the environment's transaction lock;
///   7. m_statementLock (no statement lock is taken inside it; the
///      transaction manager tells the statements from a copy of the list);
///   8. m_childCountLock, m_infoLock, m_descriptorLock (leaves: a descriptor
///      leaves the list under m_descriptorLock and is deleted after it);
///   9. a diagnostic manager's lock (innermost).
/// The environment's connections lock comes before all of these (the
/// environment ends its connections' transactions while holding it).
class Connection : public ODBCTaskContainer
{
public:
    /// Takes ownership of the DSI connection.
    Connection(Environment& environment, std::unique_ptr<DSI::IConnection> dsiConnection);
    /// Deletes the statements (each unregistered first) and disconnects a
    /// connection still connected.
    ~Connection() override;

    // ---- The ODBC operations.
    SQLRETURN SQLAllocHandle(SQLSMALLINT handleType, void* inputHandle, void** outputHandle);
    SQLRETURN SQLBrowseConnectW(const void* inString, SQLSMALLINT inLength, void* outString,
                                SQLSMALLINT outBufferLength, SQLSMALLINT* outLength);
    /// From any thread: reaches the DSI connection when a cancelable operation
    /// runs; leaves the diagnostics of the operation it cancels alone (a
    /// failure of its own is added to them).
    SQLRETURN SQLCancelHandle();
    SQLRETURN SQLConnectW(const void* serverName, SQLSMALLINT serverLength, const void* userName,
                          SQLSMALLINT userLength, const void* authentication, SQLSMALLINT authenticationLength);
    SQLRETURN SQLDisconnect();
    SQLRETURN SQLDriverConnectW(void* windowHandle, const void* inString, SQLSMALLINT inLength, void* outString,
                                SQLSMALLINT outBufferLength, SQLSMALLINT* outLength, SQLUSMALLINT driverCompletion);
    /// handleType: SQL_HANDLE_ENV when the environment ends every connection's
    /// transaction, SQL_HANDLE_DBC otherwise.
    SQLRETURN SQLEndTran(SQLSMALLINT handleType, SQLSMALLINT completionType);
    SQLRETURN SQLExecute(Statement* statement);
    SQLRETURN SQLExecDirectW(Statement* statement, const void* text, SQLINTEGER length);
    SQLRETURN SQLFreeHandle(SQLSMALLINT handleType, void* handle);
    SQLRETURN SQLGetFunctions(SQLUSMALLINT functionId, SQLUSMALLINT* supported);
    SQLRETURN SQLGetInfoW(SQLUSMALLINT infoType, void* value, SQLSMALLINT bufferLength, SQLSMALLINT* stringLength);
    SQLRETURN SQLNativeSqlW(const void* inText, SQLINTEGER inLength, void* outText, SQLINTEGER outBufferLength,
                            SQLINTEGER* outLength);
    SQLRETURN SQLGetConnectAttr(SQLINTEGER attribute, void* value, SQLINTEGER bufferLength,
                                SQLINTEGER* stringLength);
    SQLRETURN SQLSetConnectAttr(SQLINTEGER attribute, void* value, SQLINTEGER stringLength);
    SQLRETURN ExecuteCatalogFunction(Statement* statement, CatalogFunctionId id,
                                     const std::vector<Support::Variant>& arguments);

    // ---- What the states and the statements use.
    Support::CriticalSection& GetCriticalSection() { return m_connectionLock; }
    Environment& GetParentEnvironment() { return m_parentEnvironment; }
    DSI::IConnection* GetDSIConnection() { return m_dsiConnection.get(); }
    DiagManager& GetDiagManager() { return m_diagMgr; }
    Support::ILogger* GetLog() { return m_log; }
    ConnectionAttributes* GetAttributes() { return m_attributes.get(); }
    ConnectionSettings* GetSettings() { return m_settings.get(); }
    /// Takes ownership; the previous settings go.
    void SetSettings(std::unique_ptr<ConnectionSettings> settings);

    void* GetHandle() const { return m_handle; }
    void SetHandle(void* handle) { m_handle = handle; }

    /// Makes, registers and lists a new statement and writes its handle out.
    void AllocateStatement(void** outputHandle);
    void AddStatement(std::shared_ptr<Statement> statement);
    /// Unregisters the statement's handle, then removes and deletes it. A
    /// statement not on the connection raises "InvalidStmt"; one with a call
    /// running is refused with HY010.
    void DeleteStatement(Statement* statement);
    /// Every statement, each handle unregistered before its statement goes.
    void DeleteAllStatements();
    /// The reset of SQL_ATTR_RESET_CONNECTION: a transaction still open is
    /// rolled back, and every statement and explicit descriptor goes (their
    /// readers stopped). A driver manager resets a connection as it takes it
    /// back into its pool, once it has let go of the handles of what was
    /// allocated on it: nothing left here is reachable any more.
    void DropChildrenForReset();
    /// After the reset: what the connection keeps from its attributes
    /// (asynchronous execution of new statements and of connection functions,
    /// the auto-commit mark, a delayed auto-commit) as the defaults give it.
    void ApplyResetDefaults();
    bool HasStatements();
    /// Makes, registers and lists a new explicit application descriptor and
    /// writes its handle out.
    void AllocateExplicitAppDescriptor(void** outputHandle);
    /// Takes ownership of a descriptor the application allocated here.
    void AddExplicitAppDescriptor(std::unique_ptr<AppDescriptor> descriptor);
    /// Unregisters the descriptor's handle, then removes and deletes it; the
    /// statements using it return to their implicit descriptors. A descriptor
    /// not on the connection raises "InvalidExplAppDesc".
    void DeleteExplicitAppDescriptor(AppDescriptor* descriptor);
    /// Runs the action on every statement listed when it is called (the list's
    /// lock is not held while the action runs).
    void ForEachStatement(const std::function<void(Statement&)>& action);
    void CloseOpenCursors();

    bool HasOpenCursors() { return m_stateManager.HasOpenCursors(); }
    bool IsConnected() { return m_stateManager.GetIsConnected(); }
    void NotifyCursorOpened() { m_stateManager.NotifyCursorOpened(); }
    void NotifyCursorClosed() { m_stateManager.NotifyCursorClosed(1); }

    bool BeginTransaction(Statement* statement) { return m_transactionManager.BeginTransaction(statement); }
    void CommitAllTransactions(bool flag) { m_transactionManager.CommitAllTransactions(flag); }
    void RollbackAllTransactions(bool flag) { m_transactionManager.RollbackAllTransactions(flag); }
    void CompleteStatementTransactions() { m_transactionManager.CompleteStatementTransactions(); }
    bool IsAutocommitEnabled() { return m_transactionManager.GetAutoCommitEnabled(); }
    void SetAutocommitEnabled(bool enabled) { m_transactionManager.SetAutoCommitEnabled(enabled); }
    bool IsTransactionInProgress() { return m_transactionManager.GetTransactionInProgress(); }
    /// SQL_TXN_CAPABLE is not SQL_TC_NONE.
    bool IsTransactionsSupported();

    /// The SQLGetInfo value of the type: the DSI driver's, the environment's or
    /// the connection's property when one maps the type, else the connection's
    /// own table; null when none knows it. Still owned by its keeper.
    Support::AttributeData* GetInfo(uint16_t infoType);

    // The statements' asynchronous calls and need-data states.
    void OnChildStatementStartAsync();
    void OnChildStatementFinishAsync();
    void OnChildStatementEnteringNeedData();
    void OnChildStatementExitingNeedData();
    bool HasStatementsInAsyncOrNeedData(uint32_t& asyncCount, uint32_t& needDataCount);

    /// Checks the name's length and that no other statement has it, then gives it.
    void SetCursorNameForStatement(const Support::kelvra_wstring& name, Statement* statement);
    void SetDelayedAutocommitOff(bool off);
    void ApplyDelayedAutocommitSetting();
    /// The transaction manager's auto-commit mark from SQL_ATTR_AUTOCOMMIT.
    void GetAndSetAutocommitEnabled();
    /// Asynchronous execution for every statement, now and later.
    void SetStatementExecutionMode(bool asynchronous);
    bool GetStatementExecutionMode();
    void SetDataSourceName();
    void SetConnectionLocale();
    /// Takes the application's 8-bit encoding from the data-store connection
    /// (property 173): when the handle is made and after each connect.
    void CacheAppCharEncoding();
    /// At the start of a connect call, before its text is read: the encoding
    /// of the locale in force now (or the configured one), since a manager may
    /// connect a handle again after a disconnect (iODBC keeps the driver's
    /// handle). A connected connection, or one in the middle of a browse,
    /// keeps its own.
    void RenewAppCharEncoding();
    /// The encoding in which the ANSI functions of this connection, its
    /// statements and descriptors read and write the application's text, and
    /// its SQL_C_CHAR data travels.
    Support::EncodingType GetAppCharEncoding() const;

    /// A cancelable operation runs between its entry and its exit.
    bool IsInCancelableCall();
    /// Not connected or waiting in a browse, and nothing of it running.
    bool CanBeFreed();

private:
    enum CancelKind
    {
        NON_CANCELABLE,
        CANCELABLE,
        EXECUTION
    };
    enum ResultRule
    {
        /// SQL_SUCCESS becomes SQL_SUCCESS_WITH_INFO when a warning was posted.
        WARNING_RULE,
        /// SQL_SUCCESS_WITH_INFO when a warning was posted, else SQL_SUCCESS.
        WARNING_ONLY,
        /// Always SQL_SUCCESS unless a failure is caught.
        ALWAYS_SUCCESS
    };
    class NonCancelableConnectionSection;
    class ClosedChildren;

    /// Says in the log which encoding the application's ANSI text takes and
    /// why; a warning when the locale's code set is one the driver cannot read.
    void LogAppCharEncoding();

    /// The frame every operation shares. stepName: the entry's name in the
    /// debug step messages around the connection lock (null: none); the
    /// release message follows a failure too when stepOnFailure is set.
    template <typename Body>
    SQLRETURN Run(const char* functionName, bool takeConnectionLock, CancelKind kind, ResultRule rule, Body body,
                  const char* stepName = nullptr, bool stepOnFailure = false);
    /// The connect bookkeeping after a connect operation's state returned.
    SQLRETURN AfterConnect(SQLRETURN result, bool isBrowse, bool isConnect);
    void ClearPendingCancel();
    void StoreFixedInfoValues();
    void DeleteAllExplicitAppDescriptors();
    ConnectionState& CurrentState() { return m_stateManager.GetCurrentState(); }
    /// HY010 while a disconnect or a reset frees what is allocated here;
    /// under the lock of the list the caller adds to.
    void RefuseWhileClosingChildren();
    void PostCaughtFailure(const char* functionName);

    Environment& m_parentEnvironment;
    ConnectionTransactionManager m_transactionManager;
    ConnectionStateManager m_stateManager;
    std::unique_ptr<DSI::IConnection> m_dsiConnection;
    DiagManager m_diagMgr;
    std::unique_ptr<ConnectionAttributes> m_attributes;
    std::unique_ptr<ConnectionSettings> m_settings;
    Support::ILogger* m_log;
    Support::CriticalSection m_connectionLock;
    Support::CriticalSection m_cancelLock;
    Support::CriticalSection m_infoLock;
    Support::CriticalSection m_statementLock;
    mutable Support::CriticalSection m_childCountLock;
    Support::CriticalSection m_descriptorLock;
    std::vector<std::shared_ptr<Statement>> m_statements;
    std::vector<std::shared_ptr<AppDescriptor>> m_explicitAppDescriptors;
    Support::AutoValueMap<uint16_t, Support::AttributeData> m_infoValues;
    std::string m_locale;
    bool m_isInCancelableCall;
    Support::EncodingType m_appCharEncoding;
    bool m_delayedAutocommitOff;
    uint32_t m_numChildStatementsInAsync;
    uint32_t m_numChildStatementsInNeedData;
    bool m_statementExecutionMode;
    bool m_isCancelPending;
    bool m_allowIncreasedStmtConc;
    void* m_handle;
    /// A disconnect or a reset is freeing the statements (and descriptors):
    /// none is allocated meanwhile. Under m_statementLock.
    std::atomic<bool> m_isClosingChildren;
};

} // namespace ODBC
} // namespace Kelvra

#endif
