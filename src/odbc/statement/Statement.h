#ifndef KELVRA_ODBC_STATEMENT_STATEMENT_H
#define KELVRA_ODBC_STATEMENT_STATEMENT_H

#include "odbc/descriptors/IDescriptorListener.h"
#include "odbc/diagnostics/DiagManager.h"
#include "odbc/statement/CatalogFunctionId.h"
#include "odbc/tasks/ODBCTaskContainer.h"
#include "support/settings/Variant.h"
#include "support/text/kelvra_wstring.h"
#include "support/threads/CriticalSection.h"

#include <sql.h>
#include <sqlext.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace Kelvra {
namespace Support {
class ILogger;
} // namespace Support

namespace DSI {
class IDataEngine;
class IStatement;
} // namespace DSI

namespace ODBC {

class AppDescriptor;
class Connection;
class Descriptor;
class ImplicitAppDescriptor;
class ImplParamDescriptor;
class ImplRowDescriptor;
class QueryManager;
class StatementAttributes;
class StatementState;
struct StateReturn;

/// The object behind a statement handle. It owns its DSI statement and data
/// engine, its current state (S1 to S7 here; every call is handed to it), its
/// query manager, its attribute store, its diagnostics, the four descriptors
/// every statement has and its cursor name.
///
/// Every ODBC statement function enters through one operation here, a frame
/// that takes the locks, marks the call cancelable or not, clears the
/// diagnostics, calls the state, installs the state it hands back and turns
/// every failure into a diagnostic record and SQL_ERROR: no exception leaves
/// an ODBC operation. SQLGetData and SQLFetch may instead take a quick frame
/// that does the same under the API lock alone (TryQuickGetData).
///
/// Locks, outermost first (one order across the layer):
///   0. the handle gates: a call is counted in on the statement's handle (or
///      a descriptor's) before any lock, and out after them all; a free of
///      the statement waits for the calls inside before it takes any of its
///      locks (see Connection);
///   1. the task lock (ODBCTaskContainer), held by the dispatcher for a call
///      (a quick frame takes none: it reads the task flags, then 3);
///   2. the connection lock, taken by the connection's own operations
///      (executions and catalog calls) and by six statement calls unless the
///      driver allows increased statement concurrency;
///   3. m_apiLock, for the whole of every call but SQLCancel; the row
///      descriptor uses it as its own lock;
///   4. m_stateLock, for the whole of a non-cancelable call and of SQLCancel;
///      it guards the state swap and the query manager swap, and orders a
///      cancel against the calls. A cancelable call takes it only when it
///      finds a cancel flagged on entry or as it leaves (see
///      EnterCancelableCall, LeaveCancelableCall);
///   5. the connection's statement-list lock (a cursor name is checked and set
///      under it while 3 and 4 are held; the connection never calls into a
///      statement while holding it);
///   6. the application descriptors' locks, then the parameter descriptor's
///      (see Descriptor);
///   7. the attribute stores' locks;
///   8. a diagnostic manager's lock.
/// SQLCancel takes only 4 and never waits for 1: the asynchronous flag it
/// reads is mirrored in an atomic. To close an idle cursor it also tries 3
/// while it holds 4: a try never waits, so it cannot turn the order round;
/// when 3 is held, the call that holds it closes the cursor instead.
///
/// A cursor that a cancel reaches is closed as SQLFreeStmt(SQL_CLOSE) closes
/// it, where the driver manager records the cancel so: an open cursor with no
/// call running (both managers), by the cancel itself; one whose running call
/// the cancel ended (unixODBC; iODBC keeps that cursor open, as ODBC does), by
/// that call as it leaves. A cancel of an asynchronous call, or one that came
/// too late to end the call it found, closes nothing.
class Statement : public IDescriptorListener, public ODBCTaskContainer
{
public:
    /// Under a handle generated before (the connection registers it after).
    /// Makes the DSI statement, the attribute store and the four descriptors
    /// (registered with the driver); what was made is released again when a
    /// step fails.
    Statement(void* handle, Connection& connection);
    /// Unregisters the four descriptors' handles before they go.
    ~Statement() override;

    // ---- The ODBC operations. Text is SQLWCHAR of the driver manager's width.
    SQLRETURN SQLBindCol(SQLUSMALLINT column, SQLSMALLINT cType, void* buffer, SQLLEN bufferLength,
                         SQLLEN* indicator);
    SQLRETURN SQLBindParameter(SQLUSMALLINT parameter, SQLSMALLINT ioType, SQLSMALLINT cType, SQLSMALLINT sqlType,
                               SQLULEN columnSize, SQLSMALLINT decimalDigits, void* buffer, SQLLEN bufferLength,
                               SQLLEN* indicator);
    /// From any thread: takes the state lock, and never waits for the API
    /// lock (it only tries it, to close an idle cursor).
    SQLRETURN SQLCancel();
    SQLRETURN SQLCloseCursor();
    SQLRETURN SQLColAttributeW(SQLUSMALLINT column, SQLUSMALLINT field, void* charAttribute,
                               SQLSMALLINT bufferLength, SQLSMALLINT* stringLength, SQLLEN* numericAttribute);
    SQLRETURN SQLDescribeColW(SQLUSMALLINT column, void* name, SQLSMALLINT bufferLength, SQLSMALLINT* nameLength,
                              SQLSMALLINT* dataType, SQLULEN* columnSize, SQLSMALLINT* decimalDigits,
                              SQLSMALLINT* nullable);
    SQLRETURN SQLDescribeParam(SQLUSMALLINT parameter, SQLSMALLINT* dataType, SQLULEN* parameterSize,
                               SQLSMALLINT* decimalDigits, SQLSMALLINT* nullable);
    /// Told once per ended transaction (0 commit, 1 rollback); keeps the diagnostics.
    SQLRETURN EndTransaction(int16_t completionType, bool flag);
    SQLRETURN SQLExecDirectW(const void* text, int32_t length);
    SQLRETURN SQLExecute();
    SQLRETURN SQLExtendedFetch(SQLUSMALLINT orientation, SQLLEN offset, SQLULEN* rowCount,
                               SQLUSMALLINT* rowStatus);
    SQLRETURN SQLFetch();
    SQLRETURN SQLFetchScroll(SQLSMALLINT orientation, SQLLEN offset);
    SQLRETURN SQLFreeStmt(SQLUSMALLINT option);
    SQLRETURN SQLGetCursorNameW(void* buffer, SQLSMALLINT bufferLength, SQLSMALLINT* nameLength);
    SQLRETURN SQLGetData(SQLUSMALLINT column, SQLSMALLINT cType, void* buffer, SQLLEN bufferLength,
                         SQLLEN* indicator);
    SQLRETURN SQLGetStmtAttrW(SQLINTEGER attribute, void* value, SQLINTEGER bufferLength,
                              SQLINTEGER* stringLength);
    SQLRETURN SQLMoreResults();
    SQLRETURN SQLNumParams(SQLSMALLINT* count);
    SQLRETURN SQLNumResultCols(SQLSMALLINT* count);
    SQLRETURN SQLParamData(void** token);
    SQLRETURN SQLPrepareW(const void* text, int32_t length);
    SQLRETURN SQLPutData(void* data, SQLLEN length);
    SQLRETURN SQLRowCount(SQLLEN* count);
    SQLRETURN SQLSetCursorNameW(const void* name, SQLSMALLINT length);
    SQLRETURN SQLSetPos(SQLSETPOSIROW row, SQLUSMALLINT operation, SQLUSMALLINT lockType);
    SQLRETURN SQLSetStmtAttrW(SQLINTEGER attribute, void* value, SQLINTEGER length);
    SQLRETURN ExecuteCatalogFunction(CatalogFunctionId id, const std::vector<Support::Variant>& arguments);

    /// SQLGetData and SQLFetch the short way, for the row-by-row loop: under
    /// the API lock alone, without the dispatcher. Taken while asynchronous
    /// execution is off, no task is pending, no cancel is flagged and neither
    /// the statement's log nor entryLog (the exports' log, may be null) writes
    /// per-call lines; the call then clears the diagnostics, runs in the state
    /// and ends as the full frame would, and the result is stored. False, with
    /// nothing done, when the call must go through the dispatcher. Never throws.
    bool TryQuickGetData(Support::ILogger* entryLog, SQLUSMALLINT column, SQLSMALLINT cType, void* buffer,
                         SQLLEN bufferLength, SQLLEN* indicator, SQLRETURN& result) noexcept;
    bool TryQuickFetch(Support::ILogger* entryLog, SQLRETURN& result) noexcept;

    // ---- What the states, the descriptors, the attributes and the connection use.
    void* GetHandle() const { return m_handle; }
    Connection& GetConnection() { return m_connection; }
    Connection& GetParentConnection() { return m_connection; }
    DSI::IStatement* GetDSIStatement() { return m_dsiStatement.get(); }
    DiagManager& GetDiagManager() { return m_diagnostics; }
    Support::ILogger* GetLog() { return m_log; }
    StatementAttributes& GetAttributes() { return *m_attributes; }
    /// The API lock; the row descriptor takes it around its field accesses.
    Support::CriticalSection& GetCriticalSection() { return m_apiLock; }

    AppDescriptor& GetCurrentARD() { return *m_currentARD; }
    AppDescriptor& GetCurrentAPD() { return *m_currentAPD; }
    ImplicitAppDescriptor& GetImplicitARD() { return *m_implicitARD; }
    ImplicitAppDescriptor& GetImplicitAPD() { return *m_implicitAPD; }
    ImplParamDescriptor& GetIPD() { return *m_ipd; }
    ImplRowDescriptor& GetIRD() { return *m_ird; }
    bool IsOriginalImplicitARD(AppDescriptor* descriptor) const;
    bool IsOriginalImplicitAPD(AppDescriptor* descriptor) const;
    /// Makes the descriptor the current ARD (APD): an explicit one of this
    /// connection, or the statement's own implicit one again (checked before).
    void SetARDExplicitDescriptor(AppDescriptor* descriptor);
    void SetAPDExplicitDescriptor(AppDescriptor* descriptor);
    /// An explicit descriptor in use is being freed: the implicit one returns.
    void DropDescriptor(Descriptor* descriptor) override;

    /// Under the state lock, asks the current state.
    bool HasCursor();
    /// Installs a state handed back by a state operation (null: nothing
    /// changes) and tells the connection of an opened or closed cursor and of
    /// entering or leaving a need-data state.
    void TransitionState(std::unique_ptr<StatementState> next);
    /// The current state; valid under the API lock.
    StatementState& GetCurrentState() { return *m_state; }

    /// Null when there is none. Valid under the API lock.
    QueryManager* GetQueryManager() { return m_queryManager.get(); }
    /// Replaces the query manager (the row descriptor forgets the old one's
    /// columns); with none, the data engine goes too. Under the API lock.
    void ReplaceQueryManager(std::unique_ptr<QueryManager> manager);
    /// The data engine, made by the DSI statement when first needed.
    DSI::IDataEngine* GetDataEngine();

    const Support::kelvra_wstring& GetCursorName() const { return m_cursorName; }
    /// Under the API lock: refuses the reserved prefixes (34000), then tells
    /// the DSI statement and keeps the name. The connection checks the length
    /// and the other statements' names first.
    void SetCursorName(const Support::kelvra_wstring& name);

    void SetPreparedBySQLPrepare(bool prepared) { m_preparedBySQLPrepare = prepared; }
    bool GetPreparedBySQLPrepare() const { return m_preparedBySQLPrepare; }

    /// For the states' SQLCancel, which runs under the state lock: whether the
    /// cancel being handled found a call in progress (a cancelable call, or an
    /// asynchronous one dispatched whose task has not entered its frame: the
    /// cancel is that call's). One answer for the whole cancel, though the
    /// call may end meanwhile.
    bool IsInCancelableFunction() const { return m_cancelFindsCall; }
    /// For the states' SQLCancel, under the state lock: the cancel being
    /// handled found an open cursor with no call on it and no asynchronous
    /// call to collect, and holds the API lock too: it closes that cursor.
    bool CancelClosesIdleCursor() const { return m_cancelClosesIdleCursor; }
    /// HY008 "OperationCanceled" when a cancel arrived during this cancelable
    /// call. Takes no lock (callers may hold descriptor locks).
    void CheckAndThrowCanceledOperation();
    /// Whether a cancel that ends a running call closes the cursor it ran on:
    /// as the driver manager records such a cancel
    /// (Driver::ManagerClosesCursorOfCancelledCall), unless a test says.
    void SetCancelledCallClosesCursor(bool closes) { m_cancelledCallClosesCursor = closes; }
    /// Sets the asynchronous-execution flag and keeps the copy SQLCancel reads.
    void SetAsynchronousExecution(bool enabled);

    /// A call goes to the thread pool: a cancel from now on is the call's,
    /// even before its task runs. Under the task lock.
    void OnTaskStarted() override;
    void OnTaskFinished() override;

    /// True when the next SQL_FETCH_NEXT is known to find no row without
    /// reading (see QueryManager): the dispatcher answers it at once, even
    /// with asynchronous execution on. Takes the API lock.
    bool IsFetchAtKnownEnd();

    /// The cursor-defining attributes, which only an allocated statement may change.
    static bool IsSpecialAttrToSetOnStmt(int32_t attribute);

    /// How many transaction ends the statement was told of, and the last
    /// completion type (SQL_ROLLBACK before the first).
    int GetEndTransactionCount() const { return m_endTransactionCount; }
    int16_t GetLastCompletionType() const { return m_lastCompletionType; }

private:
    friend class NonCancelableStatementSection;
    enum FrameKind
    {
        NON_CANCELABLE,
        CANCELABLE
    };
    /// The one frame of every entry but SQLCancel. stepName names the entry in
    /// the step messages of the entries that have them (null: none).
    template <typename Body>
    SQLRETURN RunFrame(const char* functionName, FrameKind kind, bool takeConnectionLock, const char* stepName,
                       bool clearDiagnostics, Body body);
    /// The quick frame of TryQuickGetData and TryQuickFetch.
    template <typename Body>
    bool RunQuickFrame(const char* functionName, Support::ILogger* entryLog, SQLRETURN& result, Body body) noexcept;
    /// The result of a handled call.
    SQLRETURN Finish(StateReturn& outcome);
    /// Inside a handler: posts and logs the current exception; the result.
    SQLRETURN HandleFailure(const char* functionName);
    void ClearCancelOnEntry();
    /// At a call's entry, under the API and state locks: closes the cursor
    /// that a cancel reached while another call held the API lock.
    void CloseCursorLeftByCancel();
    /// A cancelable call leaves (its in-call flag still set): when a cancel
    /// reached it and ended it, the cursor it ran on is closed. asTask: the
    /// call is an asynchronous call's task.
    void LeaveCancelableCall(SQLRETURN result, bool asTask);
    /// Closes the cursor of the current state, if any, as SQLFreeStmt(SQL_CLOSE)
    /// does; a failure is logged. Under the API and state locks.
    void CloseCursorOfCancel();
    /// Marks a cancelable call in progress. The call sets its flag and then
    /// looks at the cancel flag; SQLCancel sets the cancel flag and then looks
    /// at the call's (both sequentially consistent), so at least one of them
    /// sees the other. A call that sees a cancel waits for it under the state
    /// lock and clears it, as a call does that starts after a cancel.
    void EnterCancelableCall();
    /// A cancelable call runs, or an asynchronous one's task is on its way.
    bool IsCallInProgress() const;
    /// SQLCancel's work, under the state lock: flags the cancel, then decides
    /// once whether it found a cancelable call in progress.
    SQLRETURN CancelUnderStateLock(bool inCall);
    void InitializeDescriptors();
    void ReleaseDescriptors();
    void ChangeAppDescriptor(AppDescriptor*& current, AppDescriptor* other, AppDescriptor* replacement);

    void* m_handle;
    Connection& m_connection;
    std::unique_ptr<DSI::IStatement> m_dsiStatement;
    DiagManager m_diagnostics;
    Support::ILogger* m_log;
    std::unique_ptr<StatementAttributes> m_attributes;
    std::unique_ptr<ImplParamDescriptor> m_ipd;
    std::unique_ptr<ImplRowDescriptor> m_ird;
    std::unique_ptr<ImplicitAppDescriptor> m_implicitAPD;
    std::unique_ptr<ImplicitAppDescriptor> m_implicitARD;
    AppDescriptor* m_currentARD;
    AppDescriptor* m_currentAPD;
    Support::CriticalSection m_apiLock;
    Support::CriticalSection m_stateLock;
    /// Set by SQLCancel under the state lock; read without it by the running call.
    std::atomic<bool> m_canceled;
    /// Set by the calling thread for the length of a cancelable call.
    std::atomic<bool> m_inCancelableFunction;
    /// An asynchronous call was dispatched and its task has not entered its
    /// cancelable frame: that frame keeps a cancel instead of clearing it as
    /// stale. Written under the state lock.
    std::atomic<bool> m_taskOwnsCancel;
    /// What the cancel being handled found (under the state lock).
    bool m_cancelFindsCall;
    /// The cancel being handled closes the idle cursor (under the state lock).
    bool m_cancelClosesIdleCursor;
    /// A cancel reached the open cursor and left its closing to the call it
    /// found running, or to the next call's entry when another call held the
    /// API lock (under the state lock).
    bool m_closeCursorOfCancel;
    /// A cancel that ends a running call closes its cursor (the manager's
    /// record of such a cancel, or a test's word).
    bool m_cancelledCallClosesCursor;
    std::atomic<bool> m_asynchronous;
    std::unique_ptr<QueryManager> m_queryManager;
    std::unique_ptr<DSI::IDataEngine> m_dataEngine;
    std::unique_ptr<StatementState> m_state;
    Support::kelvra_wstring m_cursorName;
    bool m_preparedBySQLPrepare;
    int m_endTransactionCount;
    int16_t m_lastCompletionType;
};

} // namespace ODBC
} // namespace Kelvra

#endif
