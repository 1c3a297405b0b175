#ifndef ZORBEL_DSI_ZDATAENGINE_H
#define ZORBEL_DSI_ZDATAENGINE_H

#include "dsi/dataengine/DSIDataEngine.h"

#include <string>

namespace zorbel {
class Interface;
}

namespace ZorbelODBC {

class ZStatement;

/// The data engine of a service statement: Prepare turns the translated text
/// into the runner, the row store, the result and the executor that run it;
/// MakeNewMetadataTable answers the catalog functions.
class ZDataEngine : public Kelvra::DSI::DSIDataEngine
{
public:
    /// The statement (its maker) outlives the engine.
    ZDataEngine(ZStatement* statement, zorbel::Interface* engineInterface);
    ~ZDataEngine() override;

    /// Prefixes the USE statement of the configured catalog and schema, counts
    /// the parameter markers and, for SQLPrepare of a query, submits it with
    /// its markers as NULL (limited to no rows with APPEND_LIMIT, and always
    /// when it has markers) to learn its columns, under SQL_ATTR_QUERY_TIMEOUT
    /// and the statement's cancel. A query with markers that the service
    /// refuses so is described by its execution instead.
    /// Statements other than queries are not run before execution.
    Kelvra::DSI::IQueryExecutor* Prepare(const Kelvra::Support::kelvra_wstring& sql) override;

    /// The catalog functions' results, read from the service under the
    /// statement's time limits (SQL_ATTR_QUERY_TIMEOUT, else
    /// SQL_ATTR_CONNECTION_TIMEOUT) and its cancel.
    Kelvra::DSI::DSIMetadataSource* MakeNewMetadataTable(Kelvra::DSI::DSIMetadataTableID tableId,
                                                         Kelvra::DSI::DSIMetadataRestrictions& restrictions,
                                                         const Kelvra::Support::kelvra_wstring& escapeChar,
                                                         const Kelvra::Support::kelvra_wstring& identifierQuote,
                                                         bool metadataId) override;

    /// The statement as submitted: the "show schemas" rewrite for a catalog and
    /// the USE prefix, with catalog and schema quoted as the engine's identifiers.
    std::string PrefixStatement(const std::string& sql) const;
    /// The text SQLPrepare submits for a query with its markers as NULL: with
    /// markers, or with APPEND_LIMIT for a text that starts SELECT, limited to
    /// no rows.
    std::string ProbeText(const std::string& nullFilled, bool hasMarkers, bool& limitAppended) const;

private:
    /// The statement's logger, else the connection's.
    Kelvra::Support::ILogger* Log();

    ZStatement* m_zStatement;
    zorbel::Interface* m_interface;
};

} // namespace ZorbelODBC

#endif
