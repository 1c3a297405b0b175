#include "odbc/connection/ConnectionTransactionManager.h"

#include "dsi/core/IConnection.h"
#include "odbc/connection/Connection.h"
#include "odbc/diagnostics/ODBCInternalException.h"
#include "odbc/environment/Environment.h"
#include "odbc/statement/Statement.h"
#include "odbc/utilities/CallLog.h"
#include "support/exceptions/ErrorException.h"

#include <sql.h>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

namespace {

[[noreturn]] void ThrowTransactionsNotSupported()
{
    throw ErrorException(DIAG_OPTL_FEAT_NOT_IMPLD, ODBC_ERROR, kelvra_wstring("TransNotSupported"), -1, -1);
}

} // namespace

ConnectionTransactionManager::ConnectionTransactionManager(Connection& connection) :
    m_connection(connection),
    m_completionType(SQL_ROLLBACK),
    m_isAutoCommitEnabled(true),
    m_isTransactionInProgress(false),
    m_isCompletionPending(false),
    m_notificationFlag(false)
{
}

bool ConnectionTransactionManager::BeginTransaction(Statement* statement)
{
    CriticalSectionLock lock(m_lock);
    if (m_isTransactionInProgress || m_isAutoCommitEnabled)
    {
        return true;
    }
    DiagManager& diagnostics = statement != nullptr ? statement->GetDiagManager() : m_connection.GetDiagManager();
    if (!m_connection.IsTransactionsSupported())
    {
        ErrorException error(DIAG_OPTL_FEAT_NOT_IMPLD, ODBC_ERROR, kelvra_wstring("TransNotSupported"), -1, -1);
        diagnostics.PostError(error);
        return false;
    }
    // A transaction that ended without the statements being told yet is
    // completed first: otherwise every later begin would fail until a call
    // that succeeds came along to complete it, which in manual-commit mode
    // never comes.
    CompleteStatementTransactions();
    bool begun = false;
    try
    {
        NotifyBegin();
        begun = true;
        m_connection.GetDSIConnection()->BeginTransaction();
        return true;
    }
    catch (ErrorException& error)
    {
        if (statement != nullptr)
        {
            diagnostics.Clear();
        }
        diagnostics.PostError(error);
        CallLog::Error(m_connection.GetLog(), "Connection", "BeginTransaction", error);
        if (begun)
        {
            NotifyRollback(false);
        }
        return false;
    }
}

void ConnectionTransactionManager::CommitAllTransactions(bool flag)
{
    CriticalSectionLock lock(m_lock);
    if (!m_isTransactionInProgress)
    {
        return;
    }
    if (!m_connection.IsTransactionsSupported())
    {
        ThrowTransactionsNotSupported();
    }
    m_connection.GetDSIConnection()->Commit();
    NotifyCommit(flag);
    CompleteStatementTransactions();
}

void ConnectionTransactionManager::RollbackAllTransactions(bool flag)
{
    CriticalSectionLock lock(m_lock);
    if (!m_isTransactionInProgress)
    {
        return;
    }
    if (!m_connection.IsTransactionsSupported())
    {
        ThrowTransactionsNotSupported();
    }
    m_connection.GetDSIConnection()->Rollback();
    NotifyRollback(flag);
    CompleteStatementTransactions();
}

void ConnectionTransactionManager::CompleteStatementTransactions()
{
    CriticalSectionLock lock(m_lock);
    if (!m_isCompletionPending)
    {
        return;
    }
    m_connection.ForEachStatement(
        [this](Statement& statement) { statement.EndTransaction(m_completionType, m_notificationFlag); });
    m_isCompletionPending = false;
}

void ConnectionTransactionManager::NotifyBegin()
{
    CriticalSectionLock lock(m_lock);
    if (m_isTransactionInProgress || m_isCompletionPending)
    {
        throw ODBCInternalException(kelvra_wstring("InvalidTransState"));
    }
    m_connection.GetParentEnvironment().BeginTransaction(m_connection);
    m_isTransactionInProgress = true;
}

void ConnectionTransactionManager::NotifyCommit(bool flag)
{
    NotifyEnd(SQL_COMMIT, flag);
}

void ConnectionTransactionManager::NotifyRollback(bool flag)
{
    NotifyEnd(SQL_ROLLBACK, flag);
}

void ConnectionTransactionManager::NotifyEnd(int16_t completionType, bool flag)
{
    CriticalSectionLock lock(m_lock);
    if (!m_isTransactionInProgress)
    {
        throw ODBCInternalException(kelvra_wstring("InvalidTransState"));
    }
    m_connection.GetParentEnvironment().FinishTransaction();
    m_isTransactionInProgress = false;
    m_isCompletionPending = true;
    m_completionType = completionType;
    m_notificationFlag = flag;
}

bool ConnectionTransactionManager::GetAutoCommitEnabled()
{
    CriticalSectionLock lock(m_lock);
    return m_isAutoCommitEnabled;
}

void ConnectionTransactionManager::SetAutoCommitEnabled(bool enabled)
{
    CriticalSectionLock lock(m_lock);
    m_isAutoCommitEnabled = enabled;
}

bool ConnectionTransactionManager::GetTransactionInProgress()
{
    CriticalSectionLock lock(m_lock);
    return m_isTransactionInProgress;
}

void ConnectionTransactionManager::GetTransactionAndAutoCommitStatus(bool& inTransaction, bool& autoCommit)
{
    CriticalSectionLock lock(m_lock);
    inTransaction = m_isTransactionInProgress;
    autoCommit = m_isAutoCommitEnabled;
}

} // namespace ODBC
} // namespace Kelvra
