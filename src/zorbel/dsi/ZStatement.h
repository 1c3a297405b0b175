#ifndef ZORBEL_DSI_ZSTATEMENT_H
#define ZORBEL_DSI_ZSTATEMENT_H

#include "dsi/core/DSIStatement.h"
#include "zorbel/http/CallScope.h"

#include <atomic>

namespace zorbel {
class CatalogMetadata;
class Interface;
} // namespace zorbel

namespace ZorbelODBC {

/// The service driver's statement: the framework's statement with the data
/// engine of the service, and the limits its calls run under.
class ZStatement : public Kelvra::DSI::DSIStatement
{
public:
    /// The engine interface and the catalog metadata are the connection's;
    /// they outlive the statement.
    ZStatement(Kelvra::DSI::IConnection* connection, zorbel::Interface* engineInterface,
               zorbel::CatalogMetadata* catalogMetadata);
    ~ZStatement() override;

    /// A new data engine of this statement, owned by the caller.
    Kelvra::DSI::IDataEngine* CreateDataEngine() override;

    /// SQL_ATTR_MAX_LENGTH stays 0: the service sends each value whole, so a
    /// cut made here would save no traffic and only lose data; any other
    /// length is answered with 0, which the ODBC layer reports as a changed
    /// value. Every other property as the framework's statement takes it.
    bool IsValueSupported(Kelvra::DSI::DSIStmtPropertyKey key, Kelvra::Support::AttributeData* value) override;
    Kelvra::Support::AttributeData* GetNewSimilarValue(Kelvra::DSI::DSIStmtPropertyKey key,
                                                       Kelvra::Support::AttributeData* value) override;

    /// SQLCancel while a call of the statement runs (from another thread):
    /// the requests of that call that may be given up are (CallScope). The
    /// command itself is killed through the query executor.
    void OnCancel() override;
    /// The next call begins: an earlier cancel no longer counts.
    void ClearCancel() override;

    /// The limits of a call of this statement: its cancel flag, and the
    /// deadline of `limit` from now, when the application set one: QUERY is
    /// SQL_ATTR_QUERY_TIMEOUT; CONNECTION is SQL_ATTR_QUERY_TIMEOUT when set,
    /// else the connection's SQL_ATTR_CONNECTION_TIMEOUT (catalog calls);
    /// NONE adds no deadline (fetches).
    zorbel::CallLimits CallLimitsOf(zorbel::TimeLimit limit);
    const std::atomic<bool>* GetCancelFlag() const { return &m_cancelled; }
    /// The connection's catalog metadata (null without one).
    zorbel::CatalogMetadata* GetCatalogMetadata() const { return m_catalogMetadata; }

private:
    zorbel::Interface* m_interface;
    zorbel::CatalogMetadata* m_catalogMetadata;
    std::atomic<bool> m_cancelled;
};

} // namespace ZorbelODBC

#endif
