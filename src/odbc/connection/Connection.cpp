#include "odbc/connection/Connection.h"

#include "dsi/core/IConnection.h"
#include "dsi/core/IDriver.h"
#include "dsi/core/IEnvironment.h"
#include "dsi/properties/DSIConnProperties.h"
#include "dsi/properties/DSIDriverProperties.h"
#include "dsi/properties/DSIEnvProperties.h"
#include "odbc/connection/ConnectionAttributes.h"
#include "odbc/connection/ConnectionNames.h"
#include "odbc/connection/settings/ConnectionSettings.h"
#include "odbc/connection/states/ConnectionState.h"
#include "odbc/descriptors/ExplicitAppDescriptor.h"
#include "odbc/diagnostics/NoDataException.h"
#include "odbc/diagnostics/ODBCInternalException.h"
#include "odbc/driver/Driver.h"
#include "odbc/environment/Environment.h"
#include "odbc/statement/CatalogFunctionInfo.h"
#include "odbc/statement/Statement.h"
#include "odbc/utilities/CallLog.h"
#include "support/exceptions/ErrorException.h"
#include "support/numbers/NumberConverter.h"
#include "support/platform/StepUtilities.h"
#include "support/platform/Impl.h"
#include "support/platform/kelvra_abort.h"
#include "support/settings/KelvraSettingReader.h"
#include "support/text/ICUUtils.h"
#include "support/text/StrictTextDecoder.h"
#include "support/text/kelvra_wstring.h"
#include "tools/kelvra_trace.h"

#include <sqlext.h>

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>
#include <vector>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

namespace {

const char* const CLASS_NAME = "Connection";

// Unlocks the connection lock on every path, when it was taken.
class OptionalLock
{
public:
    OptionalLock(CriticalSection& section, bool take) : m_section(section), m_taken(take)
    {
        if (m_taken)
        {
            m_section.Lock();
        }
    }
    ~OptionalLock()
    {
        if (m_taken)
        {
            m_section.Unlock();
        }
    }
    OptionalLock(const OptionalLock&) = delete;
    OptionalLock& operator=(const OptionalLock&) = delete;

private:
    CriticalSection& m_section;
    bool m_taken;
};

} // namespace

/// Holds the cancel lock for a whole non-cancelable operation, so that a
/// SQLCancelHandle of another thread waits for it to finish.
class Connection::NonCancelableConnectionSection
{
public:
    explicit NonCancelableConnectionSection(Connection& connection) : m_connection(connection)
    {
        m_connection.m_cancelLock.Lock();
        try
        {
            m_connection.ClearPendingCancel();
        }
        catch (...)
        {
            CallLog::CurrentException(m_connection.m_log, "NonCancelableConnectionSection",
                                      "NonCancelableConnectionSection");
            m_connection.m_cancelLock.Unlock();
            throw;
        }
        m_connection.m_isInCancelableCall = false;
    }
    ~NonCancelableConnectionSection() { m_connection.m_cancelLock.Unlock(); }

    NonCancelableConnectionSection(const NonCancelableConnectionSection&) = delete;
    NonCancelableConnectionSection& operator=(const NonCancelableConnectionSection&) = delete;

private:
    Connection& m_connection;
};

/// For a call that frees the connection's statements (a disconnect) and, for
/// a reset, its explicit descriptors too: closes their handles to new calls
/// and waits until the calls inside them have left, before the call takes
/// any lock of the connection (one of those calls may be waiting for it).
/// Nothing is allocated on the connection meanwhile. When it goes, the
/// handles of what is still there (the call was refused) are opened again.
class Connection::ClosedChildren
{
public:
    ClosedChildren(Connection& connection, bool withDescriptors) :
        m_connection(connection),
        m_withDescriptors(withDescriptors)
    {
        m_connection.m_isClosingChildren = true;
        Driver& driver = m_connection.m_parentEnvironment.GetDriver();
        // Copies of the lists keep each one alive while its handles close; a
        // statement or descriptor that another call frees meanwhile is
        // waited for, and then left out.
        std::vector<std::shared_ptr<Statement>> statements;
        {
            CriticalSectionLock lock(m_connection.m_statementLock);
            statements = m_connection.m_statements;
        }
        for (const std::shared_ptr<Statement>& statement : statements)
        {
            driver.CloseStatementHandles(*statement, 0);
        }
        if (!withDescriptors)
        {
            return;
        }
        std::vector<std::shared_ptr<AppDescriptor>> descriptors;
        {
            CriticalSectionLock lock(m_connection.m_descriptorLock);
            descriptors = m_connection.m_explicitAppDescriptors;
        }
        for (const std::shared_ptr<AppDescriptor>& descriptor : descriptors)
        {
            driver.CloseAppDescriptorHandle(*descriptor, 0);
        }
    }

    ~ClosedChildren()
    {
        // Nothing was allocated since: what is still listed is what was closed.
        Driver& driver = m_connection.m_parentEnvironment.GetDriver();
        {
            CriticalSectionLock lock(m_connection.m_statementLock);
            for (const std::shared_ptr<Statement>& statement : m_connection.m_statements)
            {
                driver.OpenStatementHandles(*statement);
            }
        }
        if (m_withDescriptors)
        {
            CriticalSectionLock lock(m_connection.m_descriptorLock);
            for (const std::shared_ptr<AppDescriptor>& descriptor : m_connection.m_explicitAppDescriptors)
            {
                driver.OpenAppDescriptorHandle(*descriptor);
            }
        }
        m_connection.m_isClosingChildren = false;
    }

    ClosedChildren(const ClosedChildren&) = delete;
    ClosedChildren& operator=(const ClosedChildren&) = delete;

private:
    Connection& m_connection;
    const bool m_withDescriptors;
};

Connection::Connection(Environment& environment, std::unique_ptr<DSI::IConnection> dsiConnection) :
    m_parentEnvironment(environment),
    m_transactionManager(*this),
    m_stateManager(environment.GetDriver().GetConnectionStates(), m_transactionManager),
    m_dsiConnection(std::move(dsiConnection)),
    m_diagMgr(m_dsiConnection->GetMessageSource(), kelvra_wstring(""), kelvra_wstring("")),
    m_log(m_dsiConnection->GetLog()),
    m_locale(""),
    m_isInCancelableCall(false),
    m_appCharEncoding(kelvra_wstring::s_appCharEncoding),
    m_delayedAutocommitOff(false),
    m_numChildStatementsInAsync(0),
    m_numChildStatementsInNeedData(0),
    m_statementExecutionMode(false),
    m_isCancelPending(false),
    m_allowIncreasedStmtConc(environment.GetDriver().AllowsIncreasedStatementConcurrency()),
    m_handle(nullptr),
    m_isClosingChildren(false)
{
    m_attributes.reset(new ConnectionAttributes(*this, environment.GetAttributes()));
    m_diagMgr.SetODBCVersion(environment.GetODBCVersion());
    StoreFixedInfoValues();
    m_dsiConnection->RegisterTransactionStateListener(&m_transactionManager);
    // The data-store connection decided the application's encoding as it was
    // made, from the locale in force: a manager allocates the connection inside
    // the application's connect call, and each connect decides again.
    CacheAppCharEncoding();
}

Connection::~Connection()
{
    try
    {
        DeleteAllStatements();
    }
    catch (...)
    {
        CallLog::CurrentException(m_log, CLASS_NAME, "~Connection");
    }
    // After the statements, so none still listens to a descriptor; before the
    // DSI connection, whose log and message source they use.
    DeleteAllExplicitAppDescriptors();
    if (m_stateManager.GetIsConnected() || m_stateManager.GetNeedsData())
    {
        try
        {
            m_dsiConnection->Disconnect();
        }
        catch (...)
        {
            CallLog::CurrentException(m_log, CLASS_NAME, "~Connection");
        }
    }
    m_dsiConnection->RegisterTransactionStateListener(nullptr);
    // The attribute store uses the DSI connection: it goes first.
    m_attributes.reset();
}

// ---- The frame.

void Connection::ClearPendingCancel()
{
    if (m_isCancelPending)
    {
        m_dsiConnection->ClearCancel();
        m_isCancelPending = false;
    }
}

void Connection::PostCaughtFailure(const char* functionName)
{
    try
    {
        throw;
    }
    catch (ErrorException& error)
    {
        m_diagMgr.PostError(error);
        CallLog::Error(m_log, CLASS_NAME, functionName, error);
    }
    catch (const std::bad_alloc&)
    {
        ErrorException error(DIAG_MEM_ALLOC_ERR, ODBC_ERROR, kelvra_wstring("MemAllocErr"), -1, -1);
        m_diagMgr.PostError(error);
        CallLog::Error(m_log, CLASS_NAME, functionName, error);
    }
    catch (...)
    {
        ErrorException error(DIAG_GENERAL_ERROR, ODBC_ERROR, kelvra_wstring("GenErr1"),
                             std::vector<kelvra_wstring>(
                                 1, ErrorException::GetCurrentExceptionMessage(nullptr, std::string())),
                             -1, -1);
        m_diagMgr.PostError(error);
        CallLog::Error(m_log, CLASS_NAME, functionName, error);
    }
}

template <typename Body>
SQLRETURN Connection::Run(const char* functionName, bool takeConnectionLock, CancelKind kind, ResultRule rule,
                          Body body, const char* stepName, bool stepOnFailure)
{
    OptionalLock connectionLock(m_connectionLock, takeConnectionLock);
    if (stepName != nullptr)
    {
        StepUtilities::SendStepMessage((std::string("GetConnectionLock_") + stepName).c_str());
    }
    bool failed = false;
    std::unique_ptr<NonCancelableConnectionSection> section;
    if (kind == NON_CANCELABLE)
    {
        section.reset(new NonCancelableConnectionSection(*this));
    }
    else
    {
        CriticalSectionLock lock(m_cancelLock);
        if (kind == CANCELABLE)
        {
            ClearPendingCancel();
        }
        m_isInCancelableCall = true;
    }

    SQLRETURN result = SQL_ERROR;
    try
    {
        CallLog::Enter(m_log, CLASS_NAME, functionName);
        m_diagMgr.Clear();
        result = body();
        const bool warned = m_diagMgr.HasWarning();
        switch (rule)
        {
        case WARNING_RULE:
            result = result == SQL_SUCCESS && warned ? SQL_SUCCESS_WITH_INFO : result;
            break;
        case WARNING_ONLY:
            result = warned ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
            break;
        case ALWAYS_SUCCESS:
            result = SQL_SUCCESS;
            break;
        }
    }
    catch (const NoDataException&)
    {
        result = SQL_NO_DATA;
    }
    catch (...)
    {
        failed = true;
        try
        {
            PostCaughtFailure(functionName);
        }
        catch (...)
        {
        }
        result = SQL_ERROR;
    }

    if (kind != NON_CANCELABLE)
    {
        CriticalSectionLock lock(m_cancelLock);
        m_isInCancelableCall = false;
    }
    if (stepName != nullptr && (!failed || stepOnFailure))
    {
        StepUtilities::SendStepMessage((std::string("FreeConnectionLock_") + stepName).c_str());
    }
    return result;
}

// ---- The ODBC operations.

SQLRETURN Connection::SQLAllocHandle(SQLSMALLINT handleType, void* inputHandle, void** outputHandle)
{
    return Run("SQLAllocHandle", !m_allowIncreasedStmtConc, NON_CANCELABLE, WARNING_RULE,
               [&]() { return CurrentState().SQLAllocHandle(this, handleType, inputHandle, outputHandle); },
               "SQLAllocHandle");
}

SQLRETURN Connection::SQLFreeHandle(SQLSMALLINT handleType, void* handle)
{
    return Run("SQLFreeHandle", !m_allowIncreasedStmtConc, NON_CANCELABLE, ALWAYS_SUCCESS, [&]() {
        CurrentState().SQLFreeHandle(this, handleType, handle);
        return static_cast<SQLRETURN>(SQL_SUCCESS);
    }, "SQLFreeHandle");
}

SQLRETURN Connection::AfterConnect(SQLRETURN result, bool isBrowse, bool isConnect)
{
    if (isBrowse && result == SQL_NEED_DATA)
    {
        m_stateManager.NotifyNeedData();
    }
    if (result == SQL_SUCCESS || result == SQL_SUCCESS_WITH_INFO)
    {
        ApplyDelayedAutocommitSetting();
        m_stateManager.NotifyConnected();
        m_settings.reset();
    }
    GetAndSetAutocommitEnabled();
    SetDataSourceName();
    if (isConnect)
    {
        SetConnectionLocale();
    }
    CacheAppCharEncoding();
    return result;
}

SQLRETURN Connection::SQLBrowseConnectW(const void* inString, SQLSMALLINT inLength, void* outString,
                                        SQLSMALLINT outBufferLength, SQLSMALLINT* outLength)
{
    return Run("SQLBrowseConnectW", true, CANCELABLE, WARNING_RULE, [&]() {
        const SQLRETURN result =
            CurrentState().SQLBrowseConnectW(this, inString, inLength, outString, outBufferLength, outLength);
        return AfterConnect(result, true, false);
    });
}

SQLRETURN Connection::SQLConnectW(const void* serverName, SQLSMALLINT serverLength, const void* userName,
                                  SQLSMALLINT userLength, const void* authentication, SQLSMALLINT authenticationLength)
{
    return Run("SQLConnectW", true, CANCELABLE, WARNING_RULE, [&]() {
        const SQLRETURN result = CurrentState().SQLConnectW(this, serverName, serverLength, userName, userLength,
                                                            authentication, authenticationLength);
        return AfterConnect(result, false, true);
    });
}

SQLRETURN Connection::SQLDriverConnectW(void* windowHandle, const void* inString, SQLSMALLINT inLength,
                                        void* outString, SQLSMALLINT outBufferLength, SQLSMALLINT* outLength,
                                        SQLUSMALLINT driverCompletion)
{
    return Run("SQLDriverConnectW", true, CANCELABLE, WARNING_RULE, [&]() {
        const SQLRETURN result = CurrentState().SQLDriverConnectW(this, windowHandle, inString, inLength, outString,
                                                                  outBufferLength, outLength, driverCompletion);
        return AfterConnect(result, false, false);
    });
}

SQLRETURN Connection::SQLCancelHandle()
{
    CriticalSectionLock lock(m_cancelLock);
    try
    {
        ClearPendingCancel();
        CallLog::Enter(m_log, CLASS_NAME, "SQLCancelHandle");
        m_isCancelPending = true;
        const SQLRETURN result = CurrentState().SQLCancelHandle(this);
        return result == SQL_SUCCESS && m_diagMgr.HasWarning() ? SQL_SUCCESS_WITH_INFO : result;
    }
    catch (...)
    {
        // The diagnostics belong to the operation being cancelled: the failure
        // joins them rather than replacing them.
        try
        {
            PostCaughtFailure("SQLCancelHandle");
        }
        catch (...)
        {
        }
        return SQL_ERROR;
    }
}

SQLRETURN Connection::SQLDisconnect()
{
    // The statements go with the connection: no call is inside any of them
    // when they do. A call of another thread on one of them is waited for,
    // as a driver manager that serialises the calls of a connection would.
    ClosedChildren closed(*this, false);
    return Run("SQLDisconnect", true, CANCELABLE, WARNING_RULE, [&]() {
        if (m_transactionManager.GetTransactionInProgress())
        {
            ErrorException error(DIAG_INVALID_TRANSACTION_STATE, ODBC_ERROR,
                                 kelvra_wstring("OutstandingTransDuringDisconn"), -1, -1);
            m_diagMgr.PostError(error);
            return static_cast<SQLRETURN>(SQL_ERROR);
        }
        uint32_t asyncCount = 0;
        uint32_t needDataCount = 0;
        if (HasStatementsInAsyncOrNeedData(asyncCount, needDataCount) && asyncCount != 0)
        {
            // A statement's call still runs on a pool thread.
            throw ErrorException(DIAG_FUNC_SQNCE_ERR, ODBC_ERROR, kelvra_wstring("FuncSeqErr"), -1, -1);
        }
        if (m_transactionManager.GetAutoCommitEnabled())
        {
            CloseOpenCursors();
        }
        const SQLRETURN result = CurrentState().SQLDisconnect(this);
        m_stateManager.NotifyDisconnected();
        m_settings.reset();
        SetDataSourceName();
        return result;
    });
}

SQLRETURN Connection::SQLEndTran(SQLSMALLINT handleType, SQLSMALLINT completionType)
{
    return Run("SQLEndTran", true, CANCELABLE, WARNING_RULE, [&]() {
        // The completion type is checked even when there is nothing to end.
        if (completionType != SQL_COMMIT && completionType != SQL_ROLLBACK)
        {
            throw ErrorException(DIAG_INVALID_TRANSACTION_OPCODE, ODBC_ERROR, kelvra_wstring("InvalidTransType"), -1,
                                 -1);
        }
        if (!m_transactionManager.GetTransactionInProgress())
        {
            return static_cast<SQLRETURN>(SQL_SUCCESS);
        }
        return CurrentState().SQLEndTran(this, handleType, completionType);
    });
}

SQLRETURN Connection::SQLExecute(Statement* statement)
{
    return Run("SQLExecute", true, EXECUTION, WARNING_RULE,
               [&]() { return CurrentState().SQLExecute(this, statement); }, "SQLExecute", true);
}

SQLRETURN Connection::SQLExecDirectW(Statement* statement, const void* text, SQLINTEGER length)
{
    return Run("SQLExecDirectW", true, EXECUTION, WARNING_RULE,
               [&]() { return CurrentState().SQLExecDirectW(this, statement, text, length); }, "SQLExecDirect",
               true);
}

SQLRETURN Connection::ExecuteCatalogFunction(Statement* statement, CatalogFunctionId id,
                                             const std::vector<Variant>& arguments)
{
    return Run("ExecuteCatalogFunction", true, CANCELABLE, WARNING_RULE, [&]() {
        if (kelvra_trace_mode || (m_log != nullptr && m_log->GetLogLevel() >= LOG_INFO))
        {
            CallLog::Info(m_log, CLASS_NAME, "ExecuteCatalogFunction", "%s(%s)", CatalogFunctionInfo::GetString(id),
                          ConnectionNames::GetParameterString(arguments).c_str());
        }
        return CurrentState().ExecuteCatalogFunction(this, statement, id, arguments);
    }, "ExecuteCatalogFunction", true);
}

SQLRETURN Connection::SQLGetFunctions(SQLUSMALLINT functionId, SQLUSMALLINT* supported)
{
    return Run("SQLGetFunctions", true, NON_CANCELABLE, WARNING_RULE,
               [&]() { return CurrentState().SQLGetFunctions(this, functionId, supported); });
}

SQLRETURN Connection::SQLGetInfoW(SQLUSMALLINT infoType, void* value, SQLSMALLINT bufferLength,
                                  SQLSMALLINT* stringLength)
{
    return Run("SQLGetInfoW", true, NON_CANCELABLE, WARNING_ONLY, [&]() {
        CallLog::Info(m_log, CLASS_NAME, "SQLGetInfoW", "InfoType: %s (%u)", ConnectionNames::GetInfoTypeName(infoType),
                      static_cast<unsigned>(infoType));
        CurrentState().SQLGetInfoW(this, infoType, value, bufferLength, stringLength);
        return static_cast<SQLRETURN>(SQL_SUCCESS);
    });
}

SQLRETURN Connection::SQLNativeSqlW(const void* inText, SQLINTEGER inLength, void* outText, SQLINTEGER outBufferLength,
                                    SQLINTEGER* outLength)
{
    return Run("SQLNativeSqlW", true, NON_CANCELABLE, WARNING_ONLY, [&]() {
        CurrentState().SQLNativeSqlW(this, inText, inLength, outText, outBufferLength, outLength);
        return static_cast<SQLRETURN>(SQL_SUCCESS);
    });
}

SQLRETURN Connection::SQLGetConnectAttr(SQLINTEGER attribute, void* value, SQLINTEGER bufferLength,
                                        SQLINTEGER* stringLength)
{
    return Run("SQLGetConnectAttr", true, NON_CANCELABLE, WARNING_ONLY, [&]() {
        CallLog::Info(m_log, CLASS_NAME, "SQLGetConnectAttr", "Attribute: %s (%d)",
                      ConnectionNames::GetAttributeName(attribute), static_cast<int>(attribute));
        CurrentState().SQLGetConnectAttr(this, attribute, value, bufferLength, stringLength);
        return static_cast<SQLRETURN>(SQL_SUCCESS);
    });
}

SQLRETURN Connection::SQLSetConnectAttr(SQLINTEGER attribute, void* value, SQLINTEGER stringLength)
{
    // A reset frees what is allocated on the connection (DropChildrenForReset).
    std::unique_ptr<ClosedChildren> closed;
    if (attribute == SQL_ATTR_RESET_CONNECTION &&
        reinterpret_cast<uintptr_t>(value) == static_cast<uintptr_t>(SQL_RESET_CONNECTION_YES))
    {
        closed.reset(new ClosedChildren(*this, true));
    }
    return Run("SQLSetConnectAttr", true, CANCELABLE, WARNING_ONLY, [&]() {
        CallLog::Info(m_log, CLASS_NAME, "SQLSetConnectAttr", "Attribute: %s (%d)",
                      ConnectionNames::GetAttributeName(attribute), static_cast<int>(attribute));
        uint32_t asyncCount = 0;
        uint32_t needDataCount = 0;
        if (HasStatementsInAsyncOrNeedData(asyncCount, needDataCount))
        {
            CallLog::ErrorLine(m_log, CLASS_NAME, "SQLSetConnectAttr",
                               "Cannot set an attribute, since %u child statements are running asynchronously, and "
                               "%u child statements are in a NEED DATA state.",
                               asyncCount, needDataCount);
            throw ErrorException(DIAG_FUNC_SQNCE_ERR, ODBC_ERROR, kelvra_wstring("FuncSeqErr"), -1, -1);
        }
        CurrentState().SQLSetConnectAttr(this, attribute, value, stringLength);
        return static_cast<SQLRETURN>(SQL_SUCCESS);
    });
}

// ---- Statements.

void Connection::SetSettings(std::unique_ptr<ConnectionSettings> settings)
{
    if (settings.get() != m_settings.get())
    {
        m_settings = std::move(settings);
    }
}

void Connection::AllocateStatement(void** outputHandle)
{
    Driver& driver = m_parentEnvironment.GetDriver();
    void* handle = driver.GenerateStatementHandle();
    std::shared_ptr<Statement> statement;
    try
    {
        statement = std::make_shared<Statement>(handle, *this);
    }
    catch (...)
    {
        // Never registered: the value can serve again.
        driver.GetHandleGenerator().RemoveHandle(handle);
        throw;
    }
    driver.RegisterStatement(handle, statement.get());
    try
    {
        AddStatement(statement);
    }
    catch (...)
    {
        driver.UnregisterStatement(handle);
        throw;
    }
    *outputHandle = handle;
}

void Connection::AddStatement(std::shared_ptr<Statement> statement)
{
    {
        CriticalSectionLock lock(m_statementLock);
        RefuseWhileClosingChildren();
        m_statements.push_back(std::move(statement));
    }
    m_stateManager.NotifyStatementAllocated();
}

void Connection::DeleteStatement(Statement* statement)
{
    if (statement->IsTaskPending())
    {
        throw ErrorException(DIAG_FUNC_SQNCE_ERR, ODBC_ERROR, kelvra_wstring("FuncSeqErr"), -1, -1);
    }
    const bool hadCursor = statement->HasCursor();
    std::shared_ptr<Statement> victim;
    {
        CriticalSectionLock lock(m_statementLock);
        auto found = std::find_if(m_statements.begin(), m_statements.end(),
                                  [statement](const std::shared_ptr<Statement>& entry) { return entry.get() == statement; });
        if (found == m_statements.end())
        {
            throw ODBCInternalException(kelvra_wstring("InvalidStmt"));
        }
        m_parentEnvironment.GetDriver().UnregisterStatement(statement->GetHandle());
        victim = std::move(*found);
        *found = std::move(m_statements.back());
        m_statements.pop_back();
    }
    victim.reset();
    if (hadCursor)
    {
        m_stateManager.NotifyCursorClosed(1);
    }
    m_stateManager.NotifyStatementFreed(1);
}

void Connection::DeleteAllStatements()
{
    std::vector<std::shared_ptr<Statement>> statements;
    {
        CriticalSectionLock lock(m_statementLock);
        statements.swap(m_statements);
    }
    uint64_t cursors = 0;
    Driver& driver = m_parentEnvironment.GetDriver();
    for (std::shared_ptr<Statement>& statement : statements)
    {
        cursors += statement->HasCursor() ? 1 : 0;
        // The handle leaves the driver's map before its statement goes.
        driver.UnregisterStatement(statement->GetHandle());
        statement.reset();
    }
    m_stateManager.NotifyCursorClosed(cursors);
    m_stateManager.NotifyStatementFreed(statements.size());
}

void Connection::RefuseWhileClosingChildren()
{
    if (m_isClosingChildren)
    {
        // A disconnect or a reset of another thread frees what is allocated here.
        throw ErrorException(DIAG_FUNC_SQNCE_ERR, ODBC_ERROR, kelvra_wstring("FuncSeqErr"), -1, -1);
    }
}

void Connection::DropChildrenForReset()
{
    if (m_transactionManager.GetTransactionInProgress())
    {
        m_transactionManager.RollbackAllTransactions(false);
    }
    DeleteAllStatements();
    DeleteAllExplicitAppDescriptors();
}

void Connection::ApplyResetDefaults()
{
    // No statement is left to tell; new ones take the mode from here.
    SetStatementExecutionMode(false);
    SetAsynchronousExecutionEnabled(false);
    m_delayedAutocommitOff = false;
    GetAndSetAutocommitEnabled();
}

void Connection::AllocateExplicitAppDescriptor(void** outputHandle)
{
    Driver& driver = m_parentEnvironment.GetDriver();
    void* handle = driver.GenerateDescriptorHandle();
    std::unique_ptr<AppDescriptor> descriptor;
    try
    {
        descriptor.reset(new ExplicitAppDescriptor(handle, m_dsiConnection->GetMessageSource(), m_log, *this));
        descriptor->GetDiagManager().SetLocale(m_diagMgr.GetLocale());
        descriptor->GetDiagManager().SetODBCVersion(m_diagMgr.GetODBCVersion());
    }
    catch (...)
    {
        // Never registered: the value can serve again.
        driver.GetHandleGenerator().RemoveHandle(handle);
        throw;
    }
    AppDescriptor* registered = descriptor.get();
    driver.RegisterAppDescriptor(handle, registered);
    try
    {
        AddExplicitAppDescriptor(std::move(descriptor));
    }
    catch (...)
    {
        driver.UnregisterAppDescriptor(handle);
        throw;
    }
    *outputHandle = handle;
}

void Connection::AddExplicitAppDescriptor(std::unique_ptr<AppDescriptor> descriptor)
{
    CriticalSectionLock lock(m_descriptorLock);
    RefuseWhileClosingChildren();
    m_explicitAppDescriptors.push_back(std::move(descriptor));
}

void Connection::DeleteExplicitAppDescriptor(AppDescriptor* descriptor)
{
    std::shared_ptr<AppDescriptor> victim;
    {
        CriticalSectionLock lock(m_descriptorLock);
        auto found = std::find_if(m_explicitAppDescriptors.begin(), m_explicitAppDescriptors.end(),
                                  [descriptor](const std::shared_ptr<AppDescriptor>& entry) {
                                      return entry.get() == descriptor;
                                  });
        if (found == m_explicitAppDescriptors.end())
        {
            throw ODBCInternalException(kelvra_wstring("InvalidExplAppDesc"));
        }
        m_parentEnvironment.GetDriver().UnregisterAppDescriptor(descriptor->GetHandle());
        victim = std::move(*found);
        *found = std::move(m_explicitAppDescriptors.back());
        m_explicitAppDescriptors.pop_back();
    }
    // Deleted outside the list's lock: its destructor turns the statements
    // that use it back to their implicit descriptors.
    victim.reset();
}

void Connection::DeleteAllExplicitAppDescriptors()
{
    std::vector<std::shared_ptr<AppDescriptor>> descriptors;
    {
        CriticalSectionLock lock(m_descriptorLock);
        descriptors.swap(m_explicitAppDescriptors);
    }
    Driver& driver = m_parentEnvironment.GetDriver();
    for (std::shared_ptr<AppDescriptor>& descriptor : descriptors)
    {
        driver.UnregisterAppDescriptor(descriptor->GetHandle());
        descriptor.reset();
    }
}

bool Connection::HasStatements()
{
    CriticalSectionLock lock(m_statementLock);
    return !m_statements.empty();
}

void Connection::ForEachStatement(const std::function<void(Statement&)>& action)
{
    // The action runs statement calls, which take a statement's API lock; a
    // statement setting its cursor name takes the list's lock inside that one,
    // so the list is copied and the lock released first.
    std::vector<std::shared_ptr<Statement>> statements;
    {
        CriticalSectionLock lock(m_statementLock);
        statements = m_statements;
    }
    for (const std::shared_ptr<Statement>& statement : statements)
    {
        action(*statement);
    }
}

void Connection::CloseOpenCursors()
{
    std::vector<std::shared_ptr<Statement>> statements;
    {
        CriticalSectionLock lock(m_statementLock);
        statements = m_statements;
    }
    for (const std::shared_ptr<Statement>& statement : statements)
    {
        if (statement->HasCursor())
        {
            statement->SQLCloseCursor();
        }
    }
}

void Connection::SetStatementExecutionMode(bool asynchronous)
{
    std::vector<std::shared_ptr<Statement>> statements;
    {
        CriticalSectionLock lock(m_statementLock);
        {
            CriticalSectionLock countLock(m_childCountLock);
            m_statementExecutionMode = asynchronous;
        }
        statements = m_statements;
    }
    // Called outside the statement list's lock: a statement call takes that
    // lock inside its own (setting a cursor name), never the other way round.
    void* value = reinterpret_cast<void*>(static_cast<uintptr_t>(asynchronous ? SQL_ASYNC_ENABLE_ON
                                                                               : SQL_ASYNC_ENABLE_OFF));
    for (const std::shared_ptr<Statement>& statement : statements)
    {
        statement->SQLSetStmtAttrW(SQL_ATTR_ASYNC_ENABLE, value, 0);
    }
}

bool Connection::GetStatementExecutionMode()
{
    CriticalSectionLock lock(m_childCountLock);
    return m_statementExecutionMode;
}

void Connection::SetCursorNameForStatement(const kelvra_wstring& name, Statement* statement)
{
    CallLog::Enter(m_log, CLASS_NAME, "SetCursorNameForStatement");
    // A cursor name is an identifier: kept with a NUL, it would name another
    // cursor than the application's own in positioned statements.
    const long long nul = StrictTextDecoder::FindNul(name);
    if (nul >= 0)
    {
        throw ErrorException(DIAG_INVALID_CURSOR_NAME, ODBC_ERROR, kelvra_wstring("CursorNameNul"),
                             std::vector<kelvra_wstring>(1, NumberConverter::ConvertInt64ToWString(nul + 1)), -1, -1);
    }
    const AttributeData* maximum = GetInfo(SQL_MAX_CURSOR_NAME_LEN);
    if (maximum != nullptr && maximum->GetUInt16Value() != 0 && name.GetLength() > maximum->GetUInt16Value())
    {
        throw ErrorException(DIAG_INVALID_CURSOR_NAME, ODBC_ERROR, kelvra_wstring("CursorNameTooLong"), -1, -1);
    }
    CriticalSectionLock lock(m_statementLock);
    for (const std::shared_ptr<Statement>& other : m_statements)
    {
        if (other.get() != statement && other->GetCursorName() == name)
        {
            throw ErrorException(DIAG_DUPLICATE_CURSOR_NAME, ODBC_ERROR, kelvra_wstring("DuplicateCursorName"), -1, -1);
        }
    }
    statement->SetCursorName(name);
}

// ---- Counters of the statements' calls.

void Connection::OnChildStatementStartAsync()
{
    CriticalSectionLock lock(m_childCountLock);
    if (m_numChildStatementsInAsync == std::numeric_limits<uint32_t>::max())
    {
        throw std::overflow_error("Too many async statements.");
    }
    ++m_numChildStatementsInAsync;
}

void Connection::OnChildStatementFinishAsync()
{
    CriticalSectionLock lock(m_childCountLock);
    if (m_numChildStatementsInAsync == 0)
    {
        // A programming error: stop in debug builds, stay at zero otherwise.
        kelvra_abort(__FILE__, __LINE__, "Should not be called when no m_numChildStatementsInAsync is 0.");
        return;
    }
    --m_numChildStatementsInAsync;
}

void Connection::OnChildStatementEnteringNeedData()
{
    CriticalSectionLock lock(m_childCountLock);
    if (m_numChildStatementsInNeedData == std::numeric_limits<uint32_t>::max())
    {
        throw std::overflow_error("Too many NEED DATA statements.");
    }
    ++m_numChildStatementsInNeedData;
}

void Connection::OnChildStatementExitingNeedData()
{
    CriticalSectionLock lock(m_childCountLock);
    if (m_numChildStatementsInNeedData == 0)
    {
        kelvra_abort(__FILE__, __LINE__, "Should not be called when no m_numChildStatementsInNeedData is 0.");
        return;
    }
    --m_numChildStatementsInNeedData;
}

bool Connection::HasStatementsInAsyncOrNeedData(uint32_t& asyncCount, uint32_t& needDataCount)
{
    CriticalSectionLock lock(m_childCountLock);
    asyncCount = m_numChildStatementsInAsync;
    needDataCount = m_numChildStatementsInNeedData;
    return asyncCount != 0 || needDataCount != 0;
}

// ---- Information, auto-commit, locale.

void Connection::StoreFixedInfoValues()
{
    m_infoValues.Insert(SQL_NEED_LONG_DATA_LEN, AttributeData::MakeNewWStringAttributeData(kelvra_wstring("N")));
    m_infoValues.Insert(SQL_SCROLL_OPTIONS, AttributeData::MakeNewUInt32AttributeData(SQL_SO_FORWARD_ONLY));
    m_infoValues.Insert(SQL_FETCH_DIRECTION, AttributeData::MakeNewInt32AttributeData(SQL_FD_FETCH_NEXT));
    m_infoValues.Insert(SQL_LOCK_TYPES, AttributeData::MakeNewInt32AttributeData(SQL_LCK_EXCLUSIVE));
    m_infoValues.Insert(SQL_ODBC_API_CONFORMANCE, AttributeData::MakeNewInt16AttributeData(SQL_OAC_LEVEL2));
    m_infoValues.Insert(SQL_POS_OPERATIONS, AttributeData::MakeNewInt32AttributeData(0));
    m_infoValues.Insert(SQL_POSITIONED_STATEMENTS, AttributeData::MakeNewInt32AttributeData(0));
    m_infoValues.Insert(SQL_SCROLL_CONCURRENCY, AttributeData::MakeNewInt32AttributeData(SQL_SCCO_READ_ONLY));
    m_infoValues.Insert(SQL_STATIC_SENSITIVITY,
                        AttributeData::MakeNewInt32AttributeData(SQL_SS_ADDITIONS | SQL_SS_DELETIONS));
    m_infoValues.Insert(SQL_ODBC_SAG_CLI_CONFORMANCE, AttributeData::MakeNewInt16AttributeData(SQL_OSCC_NOT_COMPLIANT));

    bool anyOrder = false;
    try
    {
        const AttributeData* value =
            m_parentEnvironment.GetDriver().GetDSIDriver()->GetProperty(DSI::DSI_DRIVER_GETDATA_ANY_ORDER);
        anyOrder = value != nullptr && value->GetInt32Value() == 1;
    }
    catch (const ErrorException&)
    {
        anyOrder = false;
    }
    // Never SQL_GD_BLOCK: the cursor is forward-only, with no SQLSetPos to put
    // it on one row of a row set, and SQLGetData after a row set of several
    // rows is HY109. An application told otherwise fetches blocks and then
    // fails to read their long columns.
    m_infoValues.Insert(SQL_GETDATA_EXTENSIONS,
                        AttributeData::MakeNewUInt32AttributeData(
                            anyOrder ? (SQL_GD_ANY_COLUMN | SQL_GD_ANY_ORDER | SQL_GD_BOUND) : 0));
    m_infoValues.Insert(SQL_DATA_SOURCE_NAME, AttributeData::MakeNewWStringAttributeData(kelvra_wstring("")));
}

AttributeData* Connection::GetInfo(uint16_t infoType)
{
    DSI::DSIDriverPropertyKey driverKey;
    if (DSI::DSIDriverProperties::GetInstance().MapDriverInfoKeyToDSIDriverPropKey(infoType, driverKey))
    {
        return m_parentEnvironment.GetDriver().GetDSIDriver()->GetProperty(driverKey);
    }
    DSI::DSIEnvPropertyKey environmentKey;
    if (DSI::DSIEnvProperties::GetInstance().MapEnvInfoKeyToDSIEnvPropKey(infoType, environmentKey))
    {
        return m_parentEnvironment.GetDSIEnvironment()->GetProperty(environmentKey);
    }
    DSI::DSIConnPropertyKey connectionKey;
    if (DSI::DSIConnProperties::GetInstance().MapConnInfoKeyToDSIConnPropKey(infoType, connectionKey))
    {
        return m_dsiConnection->GetProperty(connectionKey);
    }
    CriticalSectionLock lock(m_infoLock);
    return m_infoValues.Find(infoType);
}

bool Connection::IsTransactionsSupported()
{
    const AttributeData* capable = GetInfo(SQL_TXN_CAPABLE);
    return capable != nullptr && capable->GetUInt16Value() != SQL_TC_NONE;
}

void Connection::SetDataSourceName()
{
    // The name of the current connection, asked at each connect and disconnect:
    // a later connect to another source must not report the first one.
    CriticalSectionLock lock(m_infoLock);
    const kelvra_wstring name = m_dsiConnection->GetDataSourceName();
    m_infoValues.Insert(SQL_DATA_SOURCE_NAME,
                        AttributeData::MakeNewWStringAttributeData(name.IsNull() ? kelvra_wstring("") : name));
}

void Connection::SetConnectionLocale()
{
    m_locale = m_dsiConnection->GetLocale();
    if (m_locale.empty())
    {
        m_locale = KelvraSettingReader::GetDriverLocale();
    }
    m_diagMgr.SetLocale(m_locale);
}

void Connection::CacheAppCharEncoding()
{
    const AttributeData* encoding = m_dsiConnection->GetProperty(DSI::DSI_CONN_APP_CHAR_ENCODING);
    if (encoding != nullptr)
    {
        CriticalSectionLock lock(m_childCountLock);
        m_appCharEncoding = static_cast<EncodingType>(encoding->GetInt16Value());
    }
}

void Connection::RenewAppCharEncoding()
{
    CriticalSectionLock lock(m_connectionLock);
    if (m_stateManager.GetIsConnected() || m_stateManager.GetNeedsData())
    {
        return;
    }
    m_dsiConnection->RenewAppCharEncoding();
    CacheAppCharEncoding();
    LogAppCharEncoding();
}

void Connection::LogAppCharEncoding()
{
    const char* const name = kelvra_wstring::GetEncodingName(GetAppCharEncoding());
    if (kelvra_wstring::s_appCharEncodingIsConfigured)
    {
        CallLog::Info(m_log, CLASS_NAME, "Connection", "Application ANSI encoding: %s (configured)", name);
        return;
    }
    const std::string codeSet = ICUUtils::GetLocaleCodeSet();
    if (ICUUtils::GetCodeSetEncoding(codeSet) < 0)
    {
        if (m_log != nullptr)
        {
            m_log->LogWarning(CallLog::NAMESPACE, CLASS_NAME, "Connection",
                              "The locale's code set %s is not an encoding the driver knows: the application's ANSI "
                              "text is taken as %s (ANSIEncoding names another)",
                              codeSet.c_str(), name);
        }
        return;
    }
    CallLog::Info(m_log, CLASS_NAME, "Connection", "Application ANSI encoding: %s (the locale's code set %s)", name,
                  codeSet.c_str());
}

EncodingType Connection::GetAppCharEncoding() const
{
    CriticalSectionLock lock(m_childCountLock);
    return m_appCharEncoding;
}

void Connection::SetDelayedAutocommitOff(bool off)
{
    if (kelvra_trace_mode)
    {
        Impl::Trace(1, "SetDelayedAutocommitOff", CLASS_NAME, __LINE__, "in_autocommitSetting=%s",
                    off ? "True" : "False");
    }
    if (m_log != nullptr && m_log->GetLogLevel() >= LOG_DEBUG)
    {
        m_log->LogDebug(CallLog::NAMESPACE, CLASS_NAME, "SetDelayedAutocommitOff", "in_autocommitSetting=%s",
                        off ? "True" : "False");
    }
    m_delayedAutocommitOff = off;
}

void Connection::ApplyDelayedAutocommitSetting()
{
    if (!m_delayedAutocommitOff || !IsTransactionsSupported())
    {
        return;
    }
    m_attributes->SetAttribute(SQL_ATTR_AUTOCOMMIT, reinterpret_cast<void*>(static_cast<uintptr_t>(SQL_AUTOCOMMIT_OFF)),
                               SQL_IS_INTEGER);
    GetAndSetAutocommitEnabled();
}

void Connection::GetAndSetAutocommitEnabled()
{
    const AttributeData* value = nullptr;
    try
    {
        value = m_attributes->GetAttribute(SQL_ATTR_AUTOCOMMIT);
    }
    catch (const ErrorException&)
    {
        value = nullptr;
    }
    m_transactionManager.SetAutoCommitEnabled(value == nullptr || value->GetUInt32Value() == SQL_AUTOCOMMIT_ON);
}

bool Connection::IsInCancelableCall()
{
    CriticalSectionLock lock(m_cancelLock);
    return m_isInCancelableCall;
}

bool Connection::CanBeFreed()
{
    if (m_stateManager.GetIsConnected() || m_stateManager.GetNeedsData() || IsTaskPending())
    {
        return false;
    }
    uint32_t asyncCount = 0;
    uint32_t needDataCount = 0;
    return !HasStatementsInAsyncOrNeedData(asyncCount, needDataCount);
}

} // namespace ODBC
} // namespace Kelvra
