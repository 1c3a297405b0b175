#include "odbc/statement/Statement.h"

#include "dsi/core/IConnection.h"
#include "dsi/dataengine/IDataEngine.h"
#include "dsi/core/IStatement.h"
#include "dsi/exceptions/OperationCanceledException.h"
#include "odbc/connection/Connection.h"
#include "odbc/descriptors/ImplParamDescriptor.h"
#include "odbc/descriptors/ImplRowDescriptor.h"
#include "odbc/descriptors/ImplicitAppDescriptor.h"
#include "odbc/diagnostics/InvalidCTypeException.h"
#include "odbc/diagnostics/NoDataException.h"
#include "odbc/diagnostics/ODBCInternalException.h"
#include "odbc/driver/Driver.h"
#include "odbc/statement/NonCancelableStatementSection.h"
#include "odbc/query/QueryManager.h"
#include "odbc/statement/StatementAttributes.h"
#include "odbc/statement/StatementLogNames.h"
#include "odbc/statement/StatementState.h"
#include "odbc/statement/StatementState1.h"
#include "odbc/utilities/CallErrors.h"
#include "odbc/utilities/CallLog.h"
#include "support/exceptions/ErrorException.h"
#include "support/platform/StepUtilities.h"

#include <cstring>
#include <new>
#include <string>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

namespace {

const char* const CLASS_NAME = "Statement";

void SendStepMessage(const std::string& step)
{
    Support::StepUtilities::SendStepMessage(step.c_str());
}

Driver& TheDriver()
{
    Driver* driver = Driver::GetExistingDriver();
    if (driver == nullptr)
    {
        throw ODBCInternalException(kelvra_wstring("InvalidStmt"));
    }
    return *driver;
}

DSI::IStatement* MakeDSIStatement(Connection& connection)
{
    DSI::IStatement* statement = connection.GetDSIConnection()->CreateStatement();
    if (statement == nullptr)
    {
        throw ODBCInternalException(kelvra_wstring("InvalidStmt"));
    }
    return statement;
}

/// The connection lock of the entries that take it, unless the driver lets
/// statements of one connection run those calls side by side.
class OptionalConnectionLock
{
public:
    OptionalConnectionLock(Connection& connection, bool wanted) : m_lock(nullptr)
    {
        if (wanted && !TheDriver().AllowsIncreasedStatementConcurrency())
        {
            m_lock = &connection.GetCriticalSection();
            m_lock->Lock();
        }
    }
    ~OptionalConnectionLock()
    {
        if (m_lock != nullptr)
        {
            m_lock->Unlock();
        }
    }
    OptionalConnectionLock(const OptionalConnectionLock&) = delete;
    OptionalConnectionLock& operator=(const OptionalConnectionLock&) = delete;

private:
    CriticalSection* m_lock;
};

} // namespace

Statement::Statement(void* handle, Connection& connection) :
    m_handle(handle),
    m_connection(connection),
    m_dsiStatement(MakeDSIStatement(connection)),
    m_diagnostics(connection.GetDSIConnection()->GetMessageSource(), kelvra_wstring(""), kelvra_wstring("")),
    m_log(m_dsiStatement->GetLog()),
    m_currentARD(nullptr),
    m_currentAPD(nullptr),
    m_canceled(false),
    m_inCancelableFunction(false),
    m_taskOwnsCancel(false),
    m_cancelFindsCall(false),
    m_cancelClosesIdleCursor(false),
    m_closeCursorOfCancel(false),
    m_cancelledCallClosesCursor(TheDriver().ManagerClosesCursorOfCancelledCall()),
    m_asynchronous(false),
    m_preparedBySQLPrepare(false),
    m_endTransactionCount(0),
    m_lastCompletionType(SQL_ROLLBACK)
{
    try
    {
        m_diagnostics.SetLocale(connection.GetDiagManager().GetLocale());
        m_diagnostics.SetODBCVersion(connection.GetDiagManager().GetODBCVersion());
        m_dsiStatement->RegisterWarningListener(&m_diagnostics);
        m_attributes.reset(new StatementAttributes(*this, connection.GetAttributes()));
        InitializeDescriptors();
        // The default name is no application's choice: no checks apply.
        m_cursorName = kelvra_wstring("SQL_CUR" + std::to_string(reinterpret_cast<uintptr_t>(handle)));
        m_dsiStatement->NotifyCursorNameChange(m_cursorName);
        m_state.reset(new StatementState1(*this));
        if (connection.GetStatementExecutionMode())
        {
            m_attributes->SetAttribute(SQL_ATTR_ASYNC_ENABLE, reinterpret_cast<void*>(SQL_ASYNC_ENABLE_ON),
                                       SQL_IS_UINTEGER);
        }
    }
    catch (...)
    {
        CallLog::CurrentException(m_log, CLASS_NAME, "Statement");
        m_state.reset();
        ReleaseDescriptors();
        m_attributes.reset();
        m_dsiStatement.reset();
        throw;
    }
}

Statement::~Statement()
{
    try
    {
        // No task lock here: a statement goes under its connection's lock,
        // which the dispatcher takes inside the task lock; and a statement with
        // a task still running is never freed.
        if (HasPendingTask())
        {
            m_connection.OnChildStatementFinishAsync();
            SetPendingTask(nullptr);
        }
        if (m_state != nullptr && m_state->IsNeedDataState())
        {
            m_connection.OnChildStatementExitingNeedData();
        }
    }
    catch (...)
    {
        CallLog::CurrentException(m_log, CLASS_NAME, "~Statement");
    }
    m_queryManager.reset();
    m_dataEngine.reset();
    m_dsiStatement.reset();
    m_state.reset();
    m_attributes.reset();
    ReleaseDescriptors();
}

void Statement::InitializeDescriptors()
{
    Driver& driver = TheDriver();
    const SharedPtr<IMessageSource> source = m_connection.GetDSIConnection()->GetMessageSource();
    const std::string locale = m_diagnostics.GetLocale();
    const uint32_t version = m_diagnostics.GetODBCVersion();
    // Each one is registered as soon as it is made, so a failure later
    // unregisters exactly what was registered.
    m_ipd.reset(new ImplParamDescriptor(driver.GenerateDescriptorHandle(), source, m_log, m_connection));
    m_ipd->GetDiagManager().SetLocale(locale);
    m_ipd->GetDiagManager().SetODBCVersion(version);
    driver.RegisterImplDescriptor(m_ipd->GetHandle(), m_ipd.get());
    m_ird.reset(
        new ImplRowDescriptor(driver.GenerateDescriptorHandle(), source, m_log, m_connection, m_apiLock));
    m_ird->GetDiagManager().SetLocale(locale);
    m_ird->GetDiagManager().SetODBCVersion(version);
    driver.RegisterImplDescriptor(m_ird->GetHandle(), m_ird.get());
    m_implicitAPD.reset(
        new ImplicitAppDescriptor(driver.GenerateDescriptorHandle(), source, m_log, false, m_connection));
    m_implicitAPD->GetDiagManager().SetLocale(locale);
    m_implicitAPD->GetDiagManager().SetODBCVersion(version);
    driver.RegisterAppDescriptor(m_implicitAPD->GetHandle(), m_implicitAPD.get());
    m_implicitARD.reset(
        new ImplicitAppDescriptor(driver.GenerateDescriptorHandle(), source, m_log, true, m_connection));
    m_implicitARD->GetDiagManager().SetLocale(locale);
    m_implicitARD->GetDiagManager().SetODBCVersion(version);
    driver.RegisterAppDescriptor(m_implicitARD->GetHandle(), m_implicitARD.get());
    m_currentAPD = m_implicitAPD.get();
    m_currentARD = m_implicitARD.get();
}

void Statement::ReleaseDescriptors()
{
    if (m_currentAPD != nullptr && m_currentAPD->IsExplicit())
    {
        m_currentAPD->UnregisterListener(this);
    }
    if (m_currentARD != nullptr && m_currentARD->IsExplicit())
    {
        m_currentARD->UnregisterListener(this);
    }
    m_currentAPD = nullptr;
    m_currentARD = nullptr;
    // Handles go before their objects, so no call finds a freed descriptor.
    Driver* driver = Driver::GetExistingDriver();
    if (driver != nullptr)
    {
        if (m_ipd != nullptr)
        {
            driver->UnregisterImplDescriptor(m_ipd->GetHandle());
        }
        if (m_ird != nullptr)
        {
            driver->UnregisterImplDescriptor(m_ird->GetHandle());
        }
        if (m_implicitAPD != nullptr)
        {
            driver->UnregisterAppDescriptor(m_implicitAPD->GetHandle());
        }
        if (m_implicitARD != nullptr)
        {
            driver->UnregisterAppDescriptor(m_implicitARD->GetHandle());
        }
    }
    m_ipd.reset();
    m_ird.reset();
    m_implicitAPD.reset();
    m_implicitARD.reset();
}

// ---- Application descriptors.

bool Statement::IsOriginalImplicitARD(AppDescriptor* descriptor) const
{
    return descriptor == m_implicitARD.get();
}

bool Statement::IsOriginalImplicitAPD(AppDescriptor* descriptor) const
{
    return descriptor == m_implicitAPD.get();
}

void Statement::ChangeAppDescriptor(AppDescriptor*& current, AppDescriptor* other, AppDescriptor* replacement)
{
    // One explicit descriptor may be both the ARD and the APD: the statement
    // stays its listener while either still uses it.
    if (replacement != nullptr && replacement->IsExplicit())
    {
        replacement->RegisterListener(this);
    }
    if (current != nullptr && current->IsExplicit() && current != other && current != replacement)
    {
        current->UnregisterListener(this);
    }
    current = replacement;
}

void Statement::SetARDExplicitDescriptor(AppDescriptor* descriptor)
{
    ChangeAppDescriptor(m_currentARD, m_currentAPD, descriptor != nullptr ? descriptor : m_implicitARD.get());
}

void Statement::SetAPDExplicitDescriptor(AppDescriptor* descriptor)
{
    ChangeAppDescriptor(m_currentAPD, m_currentARD, descriptor != nullptr ? descriptor : m_implicitAPD.get());
}

void Statement::DropDescriptor(Descriptor* descriptor)
{
    AppDescriptor* dropped = dynamic_cast<AppDescriptor*>(descriptor);
    if (dropped == nullptr || !dropped->IsExplicit())
    {
        throw ODBCInternalException(kelvra_wstring("DropImplicitAppDesc"));
    }
    const bool wasAPD = dropped == m_currentAPD;
    const bool wasARD = dropped == m_currentARD;
    if (!wasAPD && !wasARD)
    {
        throw ODBCInternalException(kelvra_wstring("ExplAppDescNotFound"));
    }
    dropped->UnregisterListener(this);
    if (wasAPD)
    {
        m_currentAPD = m_implicitAPD.get();
    }
    if (wasARD)
    {
        m_currentARD = m_implicitARD.get();
    }
}

// ---- State, query manager, cursor name, cancel.

bool Statement::HasCursor()
{
    CriticalSectionLock lock(m_stateLock);
    return m_state->HasCursor();
}

void Statement::TransitionState(std::unique_ptr<StatementState> next)
{
    if (next == nullptr)
    {
        return;
    }
    bool hadCursor = false;
    bool hasCursor = false;
    bool wasNeedData = false;
    bool isNeedData = false;
    {
        CriticalSectionLock lock(m_stateLock);
        hadCursor = m_state->HasCursor();
        hasCursor = next->HasCursor();
        wasNeedData = m_state->IsNeedDataState();
        isNeedData = next->IsNeedDataState();
        m_state = std::move(next);
    }
    if (hadCursor && !hasCursor)
    {
        m_connection.NotifyCursorClosed();
    }
    else if (!hadCursor && hasCursor)
    {
        m_connection.NotifyCursorOpened();
    }
    if (isNeedData && !wasNeedData)
    {
        m_connection.OnChildStatementEnteringNeedData();
    }
    else if (wasNeedData && !isNeedData)
    {
        m_connection.OnChildStatementExitingNeedData();
    }
}

void Statement::ReplaceQueryManager(std::unique_ptr<QueryManager> manager)
{
    if (m_queryManager != nullptr && manager.get() != m_queryManager.get())
    {
        // The row descriptor borrows the columns of the results that go with
        // the old manager: it forgets them first. (Under the API lock, which
        // is the descriptor's, before the state lock.)
        m_ird->Reset();
    }
    CriticalSectionLock lock(m_stateLock);
    if (manager.get() != m_queryManager.get())
    {
        m_queryManager = std::move(manager);
    }
    if (m_queryManager == nullptr)
    {
        m_dataEngine.reset();
    }
}

DSI::IDataEngine* Statement::GetDataEngine()
{
    if (m_dataEngine == nullptr)
    {
        m_dataEngine.reset(m_dsiStatement->CreateDataEngine());
    }
    return m_dataEngine.get();
}

void Statement::SetCursorName(const kelvra_wstring& name)
{
    CriticalSectionLock lock(m_apiLock);
    // Exact prefixes: case matters, so "sql_cur1" is the application's own name.
    if (name.StartsWith(kelvra_wstring("SQL_CUR")) || name.StartsWith(kelvra_wstring("SQLCUR")))
    {
        throw ErrorException(DIAG_INVALID_CURSOR_NAME, ODBC_ERROR, kelvra_wstring("CursorNameBeginWithReservedPrefix"),
                             -1, -1);
    }
    m_dsiStatement->NotifyCursorNameChange(name);
    m_cursorName = name;
}

void Statement::CheckAndThrowCanceledOperation()
{
    // No state lock: executions ask while they hold the parameter descriptors'
    // locks, which come after it. The flag is atomic, and the in-call flag is
    // only ever written by the thread asking.
    if (m_canceled.load() && m_inCancelableFunction)
    {
        throw DSI::OperationCanceledException(ODBC_ERROR, kelvra_wstring("OperationCanceled"));
    }
}

void Statement::SetAsynchronousExecution(bool enabled)
{
    // Called under the state lock, which comes after the task lock: the flag
    // is read without it.
    SetAsynchronousExecutionEnabled(enabled);
    m_asynchronous = enabled;
}

bool Statement::IsFetchAtKnownEnd()
{
    CriticalSectionLock apiLock(m_apiLock);
    return m_queryManager != nullptr && HasCursor() && m_queryManager->IsFetchAtKnownEnd();
}

void Statement::OnTaskStarted()
{
    {
        // The dispatch is the call's entry: a cancel before it is stale, one
        // after it (even before the task runs) cancels the call.
        CriticalSectionLock stateLock(m_stateLock);
        ClearCancelOnEntry();
        m_taskOwnsCancel = true;
    }
    m_connection.OnChildStatementStartAsync();
}

void Statement::OnTaskFinished()
{
    {
        CriticalSectionLock stateLock(m_stateLock);
        m_taskOwnsCancel = false;
    }
    m_connection.OnChildStatementFinishAsync();
}

bool Statement::IsSpecialAttrToSetOnStmt(int32_t attribute)
{
    switch (attribute)
    {
    case SQL_ATTR_CURSOR_SENSITIVITY:
    case SQL_ATTR_CURSOR_SCROLLABLE:
    case SQL_ATTR_CURSOR_TYPE:
    case SQL_ATTR_CONCURRENCY:
    case SQL_ATTR_SIMULATE_CURSOR:
    case SQL_ATTR_USE_BOOKMARKS:
        return true;
    default:
        return false;
    }
}

// ---- The call frame.

void Statement::ClearCancelOnEntry()
{
    if (m_canceled)
    {
        m_dsiStatement->ClearCancel();
        m_canceled = false;
    }
}

void Statement::EnterCancelableCall()
{
    m_inCancelableFunction.store(true);
    if (m_canceled.load() || m_taskOwnsCancel.load())
    {
        CriticalSectionLock stateLock(m_stateLock);
        if (m_taskOwnsCancel)
        {
            // The task of an asynchronous call: its entry was the dispatch.
            m_taskOwnsCancel = false;
        }
        else
        {
            ClearCancelOnEntry();
        }
        CloseCursorLeftByCancel();
    }
}

void Statement::CloseCursorLeftByCancel()
{
    if (m_closeCursorOfCancel)
    {
        m_closeCursorOfCancel = false;
        CloseCursorOfCancel();
    }
}

void Statement::LeaveCancelableCall(SQLRETURN result, bool asTask)
{
    // Read while the call is still marked in progress: a cancel that found it
    // so set the flag first. One that comes between this read and the end of
    // the mark below is as one that came a moment later (the next call's entry
    // closes the cursor it reached).
    if (!m_canceled.load(std::memory_order_acquire))
    {
        m_inCancelableFunction.store(false, std::memory_order_release);
        return;
    }
    CriticalSectionLock stateLock(m_stateLock);
    m_inCancelableFunction = false;
    if (m_closeCursorOfCancel)
    {
        m_closeCursorOfCancel = false;
        // A call the cancel came too late to end keeps its cursor, and so
        // does an asynchronous call, which the application collects as that
        // call's result.
        if (result == SQL_ERROR && !asTask)
        {
            CloseCursorOfCancel();
        }
    }
}

void Statement::CloseCursorOfCancel()
{
    try
    {
        if (m_state->HasCursor())
        {
            TransitionState(m_state->SQLFreeStmt(SQL_CLOSE));
        }
    }
    catch (...)
    {
        CallLog::CurrentException(m_log, CLASS_NAME, "SQLCancel");
    }
}

bool Statement::IsCallInProgress() const
{
    return m_inCancelableFunction.load() || m_taskOwnsCancel.load();
}

// Inline: every call ends here, most with nothing to install.
__attribute__((always_inline)) inline SQLRETURN Statement::Finish(StateReturn& outcome)
{
    if (outcome.next != nullptr)
    {
        TransitionState(std::move(outcome.next));
    }
    if (outcome.result != SQL_SUCCESS)
    {
        return outcome.result;
    }
    return m_diagnostics.HasWarning() ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
}

SQLRETURN Statement::HandleFailure(const char* functionName)
{
    try
    {
        throw;
    }
    catch (const NoDataException&)
    {
        if (std::strcmp(functionName, "SQLGetData") == 0)
        {
            return SQL_NO_DATA;
        }
        CallErrors::PostCurrentException(m_diagnostics, m_log, CLASS_NAME, functionName);
    }
    catch (const InvalidCTypeException& error)
    {
        if (std::strcmp(functionName, "SQLBindCol") != 0)
        {
            CallErrors::PostCurrentException(m_diagnostics, m_log, CLASS_NAME, functionName);
            return SQL_ERROR;
        }
        try
        {
            ErrorException bufferType(DIAG_INVALID_APP_BUFFER_TYPE, error.GetComponentId(),
                                      error.GetMessageKeyOrText(), error.GetMessageParams(), -1, -1);
            CallErrors::Post(m_diagnostics, m_log, CLASS_NAME, functionName, bufferType);
        }
        catch (...)
        {
        }
    }
    catch (...)
    {
        CallErrors::PostCurrentException(m_diagnostics, m_log, CLASS_NAME, functionName);
    }
    return SQL_ERROR;
}

template <typename Body>
SQLRETURN Statement::RunFrame(const char* functionName, FrameKind kind, bool takeConnectionLock,
                              const char* stepName, bool clearDiagnostics, Body body)
{
    OptionalConnectionLock connectionLock(m_connection, takeConnectionLock);
    if (stepName != nullptr)
    {
        SendStepMessage(std::string("GetConnectionLock_") + stepName);
    }
    CriticalSectionLock apiLock(m_apiLock);
    const auto runBody = [&]() -> SQLRETURN {
        try
        {
            CallLog::Enter(m_log, CLASS_NAME, functionName);
            if (clearDiagnostics)
            {
                m_diagnostics.Clear();
            }
            StateReturn outcome = body();
            const SQLRETURN result = Finish(outcome);
            if (stepName != nullptr)
            {
                SendStepMessage(std::string("FreeConnectionLock_") + stepName);
            }
            return result;
        }
        catch (...)
        {
            return HandleFailure(functionName);
        }
    };
    if (kind == CANCELABLE)
    {
        // The entry of an asynchronous call's task was its dispatch; read
        // before the entry takes it over.
        const bool asTask = m_taskOwnsCancel.load();
        EnterCancelableCall();
        const SQLRETURN result = runBody();
        // A cancel that found the call still running may be finishing: the
        // next call on this statement waits for it (it finds the cancel flag,
        // or takes the state lock as a non-cancelable call).
        LeaveCancelableCall(result, asTask);
        return result;
    }
    NonCancelableStatementSection section(*this);
    return runBody();
}

template <typename Body>
bool Statement::RunQuickFrame(const char* functionName, ILogger* entryLog, SQLRETURN& result, Body body) noexcept
{
    try
    {
        // Whatever the dispatcher or the entry lines would do goes the full way.
        if (IsAsynchronousExecutionEnabled() || IsTaskPending() || !CallLog::AreSilent(m_log, entryLog))
        {
            return false;
        }
    }
    catch (...)
    {
        return false;
    }
    CriticalSectionLock apiLock(m_apiLock);
    // A task runs under the API lock: one still pending is the dispatcher's
    // to answer (or to refuse this call for).
    if (IsTaskPending())
    {
        return false;
    }
    // As EnterCancelableCall, but a flagged cancel, or one a dispatched task
    // owns, is left to the full frame. The handshake with SQLCancel is a
    // store then a load on each side (here the in-call flag, then the cancel
    // flag; there the cancel flag, then the in-call flag). Acquire and release
    // would let both loads miss the other side's store; sequentially
    // consistent stores and loads put all four in one order, so at least one
    // side sees the other: the cancel finds this call in progress, or this
    // call finds the cancel and leaves. That store is the one fence of the
    // frame (an exchange on x86; the loads are plain reads).
    m_inCancelableFunction.store(true, std::memory_order_seq_cst);
    if (m_canceled.load(std::memory_order_seq_cst) || m_taskOwnsCancel.load(std::memory_order_seq_cst))
    {
        m_inCancelableFunction.store(false);
        return false;
    }
    try
    {
        m_diagnostics.Clear();
        StateReturn outcome = body();
        result = Finish(outcome);
    }
    catch (...)
    {
        try
        {
            result = HandleFailure(functionName);
        }
        catch (...)
        {
            result = SQL_ERROR;
        }
    }
    // Only the entry needs the full order against a cancel: one that still
    // finds this call in progress is as one that came a moment earlier.
    LeaveCancelableCall(result, false);
    return true;
}

bool Statement::TryQuickGetData(ILogger* entryLog, SQLUSMALLINT column, SQLSMALLINT cType, void* buffer,
                                SQLLEN bufferLength, SQLLEN* indicator, SQLRETURN& result) noexcept
{
    return RunQuickFrame("SQLGetData", entryLog, result,
                         [&]() { return m_state->QuickGetData(column, cType, buffer, bufferLength, indicator); });
}

bool Statement::TryQuickFetch(ILogger* entryLog, SQLRETURN& result) noexcept
{
    return RunQuickFrame("SQLFetch", entryLog, result, [&]() { return m_state->QuickFetch(); });
}

namespace {

/// A state operation that hands back nothing.
template <typename Call>
StateReturn Nothing(Call call)
{
    call();
    return StateReturn();
}

/// A state operation that hands back a next state alone.
StateReturn NextOnly(std::unique_ptr<StatementState> next)
{
    StateReturn outcome;
    outcome.next = std::move(next);
    return outcome;
}

} // namespace

SQLRETURN Statement::SQLBindCol(SQLUSMALLINT column, SQLSMALLINT cType, void* buffer, SQLLEN bufferLength,
                                SQLLEN* indicator)
{
    return RunFrame("SQLBindCol", NON_CANCELABLE, false, nullptr, true, [&]() {
        return Nothing([&]() { m_state->SQLBindCol(column, cType, buffer, bufferLength, indicator); });
    });
}

SQLRETURN Statement::SQLBindParameter(SQLUSMALLINT parameter, SQLSMALLINT ioType, SQLSMALLINT cType,
                                      SQLSMALLINT sqlType, SQLULEN columnSize, SQLSMALLINT decimalDigits,
                                      void* buffer, SQLLEN bufferLength, SQLLEN* indicator)
{
    return RunFrame("SQLBindParameter", NON_CANCELABLE, false, nullptr, true, [&]() {
        return Nothing([&]() {
            m_state->SQLBindParameter(parameter, ioType, cType, sqlType, columnSize, decimalDigits, buffer,
                                      bufferLength, indicator);
        });
    });
}

SQLRETURN Statement::SQLCloseCursor()
{
    return RunFrame("SQLCloseCursor", NON_CANCELABLE, true, "SQLCloseCursor", true,
                    [&]() { return NextOnly(m_state->SQLCloseCursor()); });
}

SQLRETURN Statement::SQLColAttributeW(SQLUSMALLINT column, SQLUSMALLINT field, void* charAttribute,
                                      SQLSMALLINT bufferLength, SQLSMALLINT* stringLength,
                                      SQLLEN* numericAttribute)
{
    return RunFrame("SQLColAttributeW", CANCELABLE, false, nullptr, true, [&]() {
        CallLog::Info(m_log, CLASS_NAME, "SQLColAttributeW", "FieldIdentifier: %s (%u)",
                      StatementLogNames::GetColAttributeName(field), static_cast<unsigned>(field));
        return m_state->SQLColAttributeW(column, field, charAttribute, bufferLength, stringLength,
                                         numericAttribute);
    });
}

SQLRETURN Statement::SQLDescribeColW(SQLUSMALLINT column, void* name, SQLSMALLINT bufferLength,
                                     SQLSMALLINT* nameLength, SQLSMALLINT* dataType, SQLULEN* columnSize,
                                     SQLSMALLINT* decimalDigits, SQLSMALLINT* nullable)
{
    return RunFrame("SQLDescribeColW", CANCELABLE, false, nullptr, true, [&]() {
        return Nothing([&]() {
            m_state->SQLDescribeColW(column, name, bufferLength, nameLength, dataType, columnSize, decimalDigits,
                                     nullable);
        });
    });
}

SQLRETURN Statement::SQLDescribeParam(SQLUSMALLINT parameter, SQLSMALLINT* dataType, SQLULEN* parameterSize,
                                      SQLSMALLINT* decimalDigits, SQLSMALLINT* nullable)
{
    return RunFrame("SQLDescribeParam", CANCELABLE, false, nullptr, true, [&]() {
        return Nothing(
            [&]() { m_state->SQLDescribeParam(parameter, dataType, parameterSize, decimalDigits, nullable); });
    });
}

SQLRETURN Statement::EndTransaction(int16_t completionType, bool flag)
{
    // Every statement of the connection is told; their diagnostics stay.
    return RunFrame("EndTransaction", NON_CANCELABLE, false, nullptr, false, [&]() {
        ++m_endTransactionCount;
        m_lastCompletionType = completionType;
        return m_state->EndTransaction(completionType, flag);
    });
}

SQLRETURN Statement::SQLExecDirectW(const void* text, int32_t length)
{
    return RunFrame("SQLExecDirectW", CANCELABLE, false, nullptr, true, [&]() {
        SendStepMessage("SetCancelable_SQLExecDirect");
        if (length <= 0 && length != SQL_NTS)
        {
            throw ErrorException(DIAG_INVALID_STR_OR_BUFFER_LENGTH, ODBC_ERROR, kelvra_wstring("InvalidStrOrBuffLen"),
                                 -1, -1);
        }
        return m_state->SQLExecDirectW(text, length);
    });
}

SQLRETURN Statement::SQLExecute()
{
    return RunFrame("SQLExecute", CANCELABLE, false, nullptr, true, [&]() {
        SendStepMessage("SetCancelable_SQLExecute");
        return m_state->SQLExecute();
    });
}

SQLRETURN Statement::SQLExtendedFetch(SQLUSMALLINT orientation, SQLLEN offset, SQLULEN* rowCount,
                                      SQLUSMALLINT* rowStatus)
{
    return RunFrame("SQLExtendedFetch", CANCELABLE, false, nullptr, true,
                    [&]() { return m_state->SQLExtendedFetch(orientation, offset, rowCount, rowStatus); });
}

SQLRETURN Statement::SQLFetch()
{
    return RunFrame("SQLFetch", CANCELABLE, false, nullptr, true, [&]() { return m_state->SQLFetch(); });
}

SQLRETURN Statement::SQLFetchScroll(SQLSMALLINT orientation, SQLLEN offset)
{
    return RunFrame("SQLFetchScroll", CANCELABLE, false, nullptr, true,
                    [&]() { return m_state->SQLFetchScroll(orientation, offset); });
}

SQLRETURN Statement::SQLFreeStmt(SQLUSMALLINT option)
{
    return RunFrame("SQLFreeStmt", NON_CANCELABLE, true, "SQLFreeStmt", true,
                    [&]() { return NextOnly(m_state->SQLFreeStmt(option)); });
}

SQLRETURN Statement::SQLGetCursorNameW(void* buffer, SQLSMALLINT bufferLength, SQLSMALLINT* nameLength)
{
    return RunFrame("SQLGetCursorNameW", NON_CANCELABLE, false, nullptr, true, [&]() {
        return Nothing([&]() { m_state->SQLGetCursorNameW(buffer, bufferLength, nameLength); });
    });
}

SQLRETURN Statement::SQLGetData(SQLUSMALLINT column, SQLSMALLINT cType, void* buffer, SQLLEN bufferLength,
                                SQLLEN* indicator)
{
    return RunFrame("SQLGetData", CANCELABLE, false, nullptr, true,
                    [&]() { return m_state->SQLGetData(column, cType, buffer, bufferLength, indicator); });
}

SQLRETURN Statement::SQLGetStmtAttrW(SQLINTEGER attribute, void* value, SQLINTEGER bufferLength,
                                     SQLINTEGER* stringLength)
{
    return RunFrame("SQLGetStmtAttrW", NON_CANCELABLE, false, nullptr, true, [&]() {
        CallLog::Info(m_log, CLASS_NAME, "SQLGetStmtAttrW", "Attribute: %s (%d)",
                      StatementLogNames::GetStmtAttributeName(attribute), static_cast<int>(attribute));
        return Nothing([&]() { m_state->SQLGetStmtAttrW(attribute, value, bufferLength, stringLength); });
    });
}

SQLRETURN Statement::SQLMoreResults()
{
    return RunFrame("SQLMoreResults", CANCELABLE, true, "SQLMoreResults", true,
                    [&]() { return m_state->SQLMoreResults(); });
}

SQLRETURN Statement::SQLNumParams(SQLSMALLINT* count)
{
    return RunFrame("SQLNumParams", CANCELABLE, false, nullptr, true,
                    [&]() { return Nothing([&]() { m_state->SQLNumParams(count); }); });
}

SQLRETURN Statement::SQLNumResultCols(SQLSMALLINT* count)
{
    return RunFrame("SQLNumResultCols", CANCELABLE, false, nullptr, true,
                    [&]() { return Nothing([&]() { m_state->SQLNumResultCols(count); }); });
}

SQLRETURN Statement::SQLParamData(void** token)
{
    return RunFrame("SQLParamData", CANCELABLE, true, nullptr, true, [&]() { return m_state->SQLParamData(token); });
}

SQLRETURN Statement::SQLPrepareW(const void* text, int32_t length)
{
    return RunFrame("SQLPrepareW", CANCELABLE, true, "SQLPrepare", true,
                    [&]() { return m_state->SQLPrepareW(text, length); });
}

SQLRETURN Statement::SQLPutData(void* data, SQLLEN length)
{
    return RunFrame("SQLPutData", CANCELABLE, true, nullptr, true,
                    [&]() { return m_state->SQLPutData(data, length); });
}

SQLRETURN Statement::SQLRowCount(SQLLEN* count)
{
    return RunFrame("SQLRowCount", NON_CANCELABLE, false, nullptr, true,
                    [&]() { return Nothing([&]() { m_state->SQLRowCount(count); }); });
}

SQLRETURN Statement::SQLSetCursorNameW(const void* name, SQLSMALLINT length)
{
    return RunFrame("SQLSetCursorNameW", NON_CANCELABLE, false, nullptr, true,
                    [&]() { return Nothing([&]() { m_state->SQLSetCursorNameW(name, length); }); });
}

SQLRETURN Statement::SQLSetPos(SQLSETPOSIROW row, SQLUSMALLINT operation, SQLUSMALLINT lockType)
{
    return RunFrame("SQLSetPos", CANCELABLE, false, nullptr, true,
                    [&]() { return m_state->SQLSetPos(row, operation, lockType); });
}

SQLRETURN Statement::SQLSetStmtAttrW(SQLINTEGER attribute, void* value, SQLINTEGER length)
{
    return RunFrame("SQLSetStmtAttrW", NON_CANCELABLE, false, nullptr, true, [&]() {
        CallLog::Info(m_log, CLASS_NAME, "SQLSetStmtAttrW", "Attribute: %s (%d)",
                      StatementLogNames::GetStmtAttributeName(attribute), static_cast<int>(attribute));
        return Nothing([&]() { m_state->SQLSetStmtAttrW(attribute, value, length); });
    });
}

SQLRETURN Statement::ExecuteCatalogFunction(CatalogFunctionId id, const std::vector<Variant>& arguments)
{
    return RunFrame("ExecuteCatalogFunction", CANCELABLE, false, nullptr, true,
                    [&]() { return m_state->ExecuteCatalogFunction(id, arguments); });
}

SQLRETURN Statement::SQLCancel()
{
    CriticalSectionLock lock(m_stateLock);
    m_canceled = true;
    const bool inCall = IsCallInProgress();
    // An asynchronous call, pending or on its way, owns the cancel and its
    // cursor; a statement without a cursor has none to close.
    if (!m_state->HasCursor() || IsTaskPending() || m_taskOwnsCancel)
    {
        return CancelUnderStateLock(inCall);
    }
    if (inCall)
    {
        // The running call holds the API lock that closing needs: it closes
        // the cursor as it leaves, when the cancel ended it and the manager
        // records that so.
        m_closeCursorOfCancel = m_cancelledCallClosesCursor;
        return CancelUnderStateLock(true);
    }
    // Closing reaches the row descriptor, whose lock is the API lock. A call
    // that holds it now is beginning or ending, or waits for the state lock
    // as a non-cancelable call: that call, or the next, closes the cursor.
    if (!m_apiLock.TryLock())
    {
        m_closeCursorOfCancel = true;
        return CancelUnderStateLock(false);
    }
    m_cancelClosesIdleCursor = true;
    const SQLRETURN result = CancelUnderStateLock(false);
    m_cancelClosesIdleCursor = false;
    m_apiLock.Unlock();
    return result;
}

SQLRETURN Statement::CancelUnderStateLock(bool inCall)
{
    m_cancelFindsCall = inCall;
    // A running call or an asynchronous call not yet collected owns the diagnostics.
    if (!inCall && !m_asynchronous)
    {
        m_diagnostics.Clear();
    }
    try
    {
        CallLog::Enter(m_log, CLASS_NAME, "SQLCancel");
        std::unique_ptr<StatementState> next = m_state->SQLCancel();
        if (!inCall)
        {
            // The running call owns the transitions otherwise: the new state is dropped.
            TransitionState(std::move(next));
        }
        return m_diagnostics.HasWarning() ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
    }
    catch (...)
    {
        try
        {
            ErrorException error = CallErrors::CurrentAsErrorException();
            try
            {
                throw;
            }
            catch (const ErrorException&)
            {
            }
            catch (const std::bad_alloc&)
            {
            }
            catch (...)
            {
                CallLog::CurrentException(m_log, CLASS_NAME, "SQLCancel");
                error = ErrorException(DIAG_GENERAL_ERROR, ODBC_ERROR, kelvra_wstring("GenErr"), -1, -1);
            }
            if (!inCall)
            {
                CallErrors::Post(m_diagnostics, m_log, CLASS_NAME, "SQLCancel", error);
            }
            else
            {
                CallLog::Error(m_log, CLASS_NAME, "SQLCancel", error);
            }
        }
        catch (...)
        {
        }
        return SQL_ERROR;
    }
}

} // namespace ODBC
} // namespace Kelvra
