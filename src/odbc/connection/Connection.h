#ifndef KELVRA_ODBC_CONNECTION_CONNECTION_H
#define KELVRA_ODBC_CONNECTION_CONNECTION_H

#include "odbc/diagnostics/DiagManager.h"
#include "odbc/tasks/ODBCTaskContainer.h"
#include "support/platform/AutoValueMap.h"
#include "support/settings/AttributeData.h"
#include "support/threads/CriticalSection.h"

#include <sql.h>

#include <cstdint>
#include <memory>

namespace Kelvra {
namespace Support {
class ILogger;
} // namespace Support

namespace DSI {
class IConnection;
} // namespace DSI

namespace ODBC {

class Environment;

/// The object behind a connection handle. It owns its DSI connection and its
/// diagnostics, answers the information lookups of SQLGetInfo and the
/// framework's own checks, and serialises its calls on the connection lock.
class Connection : public ODBCTaskContainer
{
public:
    /// Takes ownership of the DSI connection.
    Connection(Environment& environment, std::unique_ptr<DSI::IConnection> dsiConnection);
    ~Connection() override;

    /// Ends the transaction in progress (commit 0, rollback 1). handleType tells
    /// whether the environment ends every connection's (SQL_HANDLE_ENV).
    SQLRETURN SQLEndTran(SQLSMALLINT handleType, SQLSMALLINT completionType);

    /// The SQLGetInfo value of the type: the DSI driver's, the environment's or
    /// the connection's property when one maps the type, else the connection's
    /// own table; null when none knows it. Still owned by its keeper.
    Support::AttributeData* GetInfo(uint16_t infoType);
    /// SQL_TXN_CAPABLE is not SQL_TC_NONE.
    bool IsTransactionsSupported();

    bool IsConnected();
    bool IsTransactionInProgress();
    /// Not connected and no call of the connection running.
    bool CanBeFreed();

    Environment& GetParentEnvironment() { return m_environment; }
    DSI::IConnection* GetDSIConnection() { return m_dsiConnection.get(); }
    DiagManager& GetDiagManager() { return m_diagnostics; }
    Support::ILogger* GetLog() { return m_log; }
    Support::CriticalSection& GetCriticalSection() { return m_connectionLock; }

    void* GetHandle() const { return m_handle; }
    void SetHandle(void* handle) { m_handle = handle; }

private:
    void StoreFixedInfoValues();

    Environment& m_environment;
    std::unique_ptr<DSI::IConnection> m_dsiConnection;
    DiagManager m_diagnostics;
    Support::ILogger* m_log;
    Support::CriticalSection m_connectionLock;
    Support::CriticalSection m_infoLock;
    Support::AutoValueMap<uint16_t, Support::AttributeData> m_infoValues;
    void* m_handle;
};

} // namespace ODBC
} // namespace Kelvra

#endif
