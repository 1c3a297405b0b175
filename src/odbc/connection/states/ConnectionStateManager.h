#ifndef KELVRA_ODBC_CONNECTION_STATES_CONNECTIONSTATEMANAGER_H
#define KELVRA_ODBC_CONNECTION_STATES_CONNECTIONSTATEMANAGER_H

#include "support/threads/CriticalSection.h"

#include <cstdint>

namespace Kelvra {
namespace ODBC {

class ConnectionState;
class ConnectionStates;
class ConnectionTransactionManager;

/// Chooses a connection's current state (C2 to C6) from what the connection
/// reports: connected or waiting in a browse, how many statements and open
/// cursors it has, and its transaction manager's marks. A state never installs
/// another: the next call simply asks again.
///
/// Lock order: the manager's lock, then the transaction manager's lock.
class ConnectionStateManager
{
public:
    ConnectionStateManager(const ConnectionStates& states, ConnectionTransactionManager& transactionManager);

    /// C6 while a transaction is in progress, or in auto-commit mode while a
    /// cursor is open; else C5 with statements, C4 without; unconnected, C3
    /// while a browse waits for data, else C2.
    ConnectionState& GetCurrentState();

    void NotifyStatementAllocated();
    void NotifyStatementFreed(uint64_t count);
    void NotifyCursorOpened();
    void NotifyCursorClosed(uint64_t count);
    bool HasOpenCursors();
    void NotifyConnected();
    /// Clears connected and needs-data together.
    void NotifyDisconnected();
    bool GetIsConnected();
    void NotifyNeedData();
    bool GetNeedsData();

private:
    Support::CriticalSection m_lock;
    const ConnectionStates& m_states;
    ConnectionTransactionManager& m_transactionManager;
    uint64_t m_statementCount;
    uint64_t m_openCursorCount;
    bool m_isConnected;
    bool m_needsData;
};

} // namespace ODBC
} // namespace Kelvra

#endif
