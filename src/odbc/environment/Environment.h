#ifndef KELVRA_ODBC_ENVIRONMENT_ENVIRONMENT_H
#define KELVRA_ODBC_ENVIRONMENT_ENVIRONMENT_H

#include "odbc/diagnostics/DiagManager.h"
#include "support/threads/CriticalSection.h"

#include <sql.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Kelvra {
namespace Support {
class ILogger;
class IMessageSource;
} // namespace Support

namespace DSI {
class IEnvironment;
} // namespace DSI

namespace ODBC {

class Connection;
class Driver;
class EnvironmentAttributes;
class EnvironmentState;

/// The object behind an environment handle. It owns its DSI environment, its
/// diagnostics, its attribute store and its connections, and hands each
/// environment call to its state (E1, E2). It also counts the transactions in
/// progress on its connections, for their transaction managers.
///
/// Locks, outermost first: the connections lock, held for the whole of every
/// environment call and of the environment-wide commit and rollback (so it
/// comes before every connection's own locks); the transaction lock, which
/// guards only the transaction count and is taken inside a connection's
/// transaction-manager lock; the diagnostics' own lock last.
class Environment
{
public:
    /// Takes ownership of the DSI environment. The driver is the one that made it.
    Environment(Driver& driver, DSI::IEnvironment* dsiEnvironment);
    /// Destroys the remaining connections, each unregistered first.
    ~Environment();

    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    // The ODBC calls; each clears the diagnostics first and maps every failure
    // to a record and SQL_ERROR.
    SQLRETURN SQLAllocHandle(SQLSMALLINT handleType, void* inputHandle, void** outputHandle);
    SQLRETURN SQLEndTran(SQLSMALLINT completionType);
    SQLRETURN SQLFreeHandle(SQLSMALLINT handleType, void* handle);
    SQLRETURN SQLGetEnvAttr(SQLINTEGER attribute, void* value, SQLINTEGER bufferLength, SQLINTEGER* stringLength);
    SQLRETURN SQLSetEnvAttr(SQLINTEGER attribute, void* value, SQLINTEGER stringLength);

    Driver& GetDriver() { return m_driver; }
    DSI::IEnvironment* GetDSIEnvironment() { return m_dsiEnvironment.get(); }
    EnvironmentAttributes* GetAttributes() { return m_attributes.get(); }
    DiagManager& GetDiagManager() { return m_diagnostics; }
    Support::ILogger* GetLog() { return m_log; }
    /// Valid as long as the DSI environment.
    Support::IMessageSource* GetMessageSource();
    /// The ODBC version the application asked for (2, 3 or 380).
    uint32_t GetODBCVersion() { return m_diagnostics.GetODBCVersion(); }

    void* GetHandle() const { return m_handle; }
    void SetHandle(void* handle) { m_handle = handle; }

    size_t NumAssociatedConnections();
    void AddConnection(Connection* connection);
    /// Unregisters the connection's handle, then removes and destroys it; a
    /// connection that is not in the list is left alone.
    void DeleteConnection(Connection* connection);
    Support::CriticalSection& GetCriticalSection() { return m_connectionsLock; }

    /// End the transaction of every connection that has one in progress, going
    /// on past warnings and failures: SQL_ERROR (with a record on the
    /// environment) when any connection failed, SQL_SUCCESS_WITH_INFO when any
    /// warned, SQL_SUCCESS otherwise, also when there was nothing to end.
    SQLRETURN CommitAllTransactions();
    SQLRETURN RollbackAllTransactions();

    /// The transaction count: a second transaction in the environment needs the
    /// driver's SQL_MULTIPLE_ACTIVE_TXN "Y"; a connection without transaction
    /// support cannot begin one (HYC00).
    void BeginTransaction(Connection& connection);
    void FinishTransaction();
    int32_t GetTransactionCount();

private:
    template <typename Body>
    SQLRETURN RunCall(const char* functionName, bool isAttributeCall, Body body);
    SQLRETURN EndAllTransactions(SQLSMALLINT completionType);

    Driver& m_driver;
    std::unique_ptr<DSI::IEnvironment> m_dsiEnvironment;
    int32_t m_transactionCount;
    Support::CriticalSection m_transactionLock;
    Support::ILogger* m_log;
    DiagManager m_diagnostics;
    std::unique_ptr<EnvironmentState> m_state;
    std::unique_ptr<EnvironmentAttributes> m_attributes;
    Support::CriticalSection m_connectionsLock;
    std::vector<Connection*> m_connections;
    void* m_handle;
};

} // namespace ODBC
} // namespace Kelvra

#endif
