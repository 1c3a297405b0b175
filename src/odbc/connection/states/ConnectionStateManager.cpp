#include "odbc/connection/states/ConnectionStateManager.h"

#include "odbc/connection/ConnectionTransactionManager.h"
#include "odbc/connection/states/ConnectionStates.h"

namespace Kelvra {
namespace ODBC {

using Support::CriticalSectionLock;

ConnectionStateManager::ConnectionStateManager(const ConnectionStates& states,
                                               ConnectionTransactionManager& transactionManager) :
    m_states(states),
    m_transactionManager(transactionManager),
    m_statementCount(0),
    m_openCursorCount(0),
    m_isConnected(false),
    m_needsData(false)
{
}

ConnectionState& ConnectionStateManager::GetCurrentState()
{
    CriticalSectionLock lock(m_lock);
    if (!m_isConnected)
    {
        return m_needsData ? m_states.GetState3() : m_states.GetState2();
    }
    bool inTransaction = false;
    bool autoCommit = true;
    m_transactionManager.GetTransactionAndAutoCommitStatus(inTransaction, autoCommit);
    if (inTransaction || (autoCommit && m_openCursorCount != 0))
    {
        return m_states.GetState6();
    }
    return m_statementCount != 0 ? m_states.GetState5() : m_states.GetState4();
}

void ConnectionStateManager::NotifyStatementAllocated()
{
    CriticalSectionLock lock(m_lock);
    ++m_statementCount;
}

void ConnectionStateManager::NotifyStatementFreed(uint64_t count)
{
    CriticalSectionLock lock(m_lock);
    m_statementCount = count > m_statementCount ? 0 : m_statementCount - count;
}

void ConnectionStateManager::NotifyCursorOpened()
{
    CriticalSectionLock lock(m_lock);
    ++m_openCursorCount;
}

void ConnectionStateManager::NotifyCursorClosed(uint64_t count)
{
    CriticalSectionLock lock(m_lock);
    m_openCursorCount = count > m_openCursorCount ? 0 : m_openCursorCount - count;
}

bool ConnectionStateManager::HasOpenCursors()
{
    CriticalSectionLock lock(m_lock);
    return m_openCursorCount != 0;
}

void ConnectionStateManager::NotifyConnected()
{
    CriticalSectionLock lock(m_lock);
    m_isConnected = true;
}

void ConnectionStateManager::NotifyDisconnected()
{
    CriticalSectionLock lock(m_lock);
    m_isConnected = false;
    m_needsData = false;
}

bool ConnectionStateManager::GetIsConnected()
{
    CriticalSectionLock lock(m_lock);
    return m_isConnected;
}

void ConnectionStateManager::NotifyNeedData()
{
    CriticalSectionLock lock(m_lock);
    m_needsData = true;
}

bool ConnectionStateManager::GetNeedsData()
{
    CriticalSectionLock lock(m_lock);
    return m_needsData;
}

} // namespace ODBC
} // namespace Kelvra
