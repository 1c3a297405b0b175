#ifndef KELVRA_ODBC_CONNECTION_CONNECTIONTRANSACTIONMANAGER_H
#define KELVRA_ODBC_CONNECTION_CONNECTIONTRANSACTIONMANAGER_H

#include "dsi/core/ITransactionStateListener.h"
#include "support/threads/CriticalSection.h"

#include <cstdint>

namespace Kelvra {
namespace ODBC {

class Connection;
class Statement;

/// A connection's transaction bookkeeping: its auto-commit mode, whether a
/// manual-commit transaction is in progress, and whether the statements still
/// have to be told that one ended. It opens the transaction on the DSI
/// connection before the first statement runs in manual-commit mode, commits
/// or rolls it back, and keeps the environment's count of open transactions.
/// It is also the DSI connection's transaction-state listener, so that
/// transactions the driver begins or ends on its own are seen the same way.
///
/// Lock order: the manager's lock, then the environment's transaction lock;
/// the manager's lock, then the connection's statement-list lock, then each
/// statement's own locks.
class ConnectionTransactionManager : public DSI::ITransactionStateListener
{
public:
    explicit ConnectionTransactionManager(Connection& connection);

    /// Makes sure a transaction is open when one is needed (manual commit).
    /// False after posting the reason on the statement (or, without one, on
    /// the connection).
    bool BeginTransaction(Statement* statement);
    /// End the open transaction, if any, on the DSI connection; then tell the
    /// statements. A DSI failure passes to the caller and the transaction stays open.
    void CommitAllTransactions(bool flag);
    void RollbackAllTransactions(bool flag);
    /// Tells the statements about an ended transaction, once.
    void CompleteStatementTransactions();

    void NotifyBegin() override;
    void NotifyCommit(bool flag) override;
    void NotifyRollback(bool flag) override;

    bool GetAutoCommitEnabled();
    void SetAutoCommitEnabled(bool enabled);
    bool GetTransactionInProgress();
    void GetTransactionAndAutoCommitStatus(bool& inTransaction, bool& autoCommit);

private:
    void NotifyEnd(int16_t completionType, bool flag);

    Support::CriticalSection m_lock;
    Connection& m_connection;
    int16_t m_completionType;
    bool m_isAutoCommitEnabled;
    bool m_isTransactionInProgress;
    bool m_isCompletionPending;
    bool m_notificationFlag;
};

} // namespace ODBC
} // namespace Kelvra

#endif
