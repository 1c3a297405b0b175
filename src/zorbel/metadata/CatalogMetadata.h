#ifndef ZORBEL_METADATA_CATALOGMETADATA_H
#define ZORBEL_METADATA_CATALOGMETADATA_H

#include "zorbel/metadata/ColumnCache.h"
#include "zorbel/metadata/SchemaCache.h"
#include "zorbel/metadata/TableCache.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace Kelvra {
namespace Support {
class ILogger;
}
} // namespace Kelvra

namespace zorbel {

class Interface;
class PollClock;

/// The catalog metadata of one connection: its three expiring caches
/// (schemas, tables, columns; 600 s), the catalog names, and the loads of
/// single lists and of whole ones. Each engine family loads its own way (the
/// subclasses: HiveMetadata over the service's metadata paths, PrestoMetadata
/// over its catalog tables); the engine interface answers with plain records
/// or runs the queries. The connection makes one when it connects.
///
/// A statement of the connection that may change the catalog drops what the
/// caches hold (DropCaches), so that the connection's next catalog call sees
/// its own changes; changes made elsewhere show once the entries expire.
///
/// Threads: the caches lock themselves, and the catalog names have a lock of
/// their own; no lock is held across a load, nor two at once. Loads may run on
/// worker threads.
class CatalogMetadata
{
public:
    /// Drops the caches when it ends, whether the statement it spans ran or
    /// failed (a statement that failed on the service may still have changed
    /// the catalog), when it was told the statement may change the catalog.
    class ChangeScope
    {
    public:
        /// `metadata` may be null (a statement without catalog metadata).
        ChangeScope(CatalogMetadata* metadata, bool mayChangeCatalog)
            : m_metadata(mayChangeCatalog ? metadata : nullptr)
        {
        }
        ~ChangeScope();

        ChangeScope(const ChangeScope&) = delete;
        ChangeScope& operator=(const ChangeScope&) = delete;

    private:
        CatalogMetadata* m_metadata;
    };

    virtual ~CatalogMetadata();

    CatalogMetadata(const CatalogMetadata&) = delete;
    CatalogMetadata& operator=(const CatalogMetadata&) = delete;

    /// Adds the schemas of a catalog (every schema, with an empty catalog).
    virtual void GetSchemasForCatalog(std::string catalog, std::set<Schema>& schemas) = 0;
    /// Adds the tables of one schema.
    virtual void GetTablesForSchema(const Schema& schema, std::set<Table>& tables) = 0;
    /// Appends the columns of one table: names, whole type texts, shown type names.
    virtual void GetColumnsForTable(const Table& table, TableData& data) = 0;
    /// Loads the catalog set (engines without catalogs have none).
    virtual void GetAllCatalogs();
    /// Whether the engine's objects belong to catalogs; where they do not,
    /// every object is an object without a catalog.
    virtual bool HasCatalogs() const;
    /// Makes sure the schema cache holds the schema list.
    virtual void GetAllSchemas() = 0;
    /// Makes sure the table cache holds the tables of every schema.
    virtual void GetAllTables() = 0;
    /// Makes sure the column cache holds the columns of every table.
    virtual void GetAllColumns() = 0;
    /// The work of one table-loading thread: each schema's tables through the cache.
    void GetTablesForSchemas(std::vector<Schema> schemas);

    SchemaCache& GetSchemaCache() { return m_schemaCache; }
    TableCache& GetTableCache() { return m_tableCache; }
    ColumnCache& GetColumnCache() { return m_columnCache; }
    /// The catalogs the engine listed; loaded once per connection, again
    /// after the caches were dropped.
    std::set<std::string> GetCatalogNames() const;
    /// Forgets every cached schema, table, column and catalog name. Values
    /// that catalog calls already hold stay whole for them.
    void DropCaches();
    /// The clock of the caches' expiry (not owned); the real one by default.
    void SetClock(PollClock* clock);

    Interface& GetInterface() const { return m_engine; }
    /// The connection's "CATALOG" and "SCHEMA_NAME" settings, its log and its
    /// "MAX_CHAR_SIZE", as the engine interface keeps them.
    const std::string& GetCatalog() const;
    const std::string& GetSchemaName() const;
    Kelvra::Support::ILogger* GetLogger() const;
    int64_t getMaxCharColLength() const;

protected:
    /// The engine interface outlives the metadata.
    explicit CatalogMetadata(Interface& engine);

    /// Whether the catalog names were loaded since the caches were last
    /// dropped; `since` receives the mark a load of them passes to SetCatalogNames.
    bool CatalogNamesLoaded(uint64_t& since) const;
    /// The loaded catalog names; dropped when the caches were dropped since `since`.
    void SetCatalogNames(std::set<std::string> names, uint64_t since);

    Interface& m_engine;

private:
    SchemaCache m_schemaCache;
    TableCache m_tableCache;
    ColumnCache m_columnCache;
    mutable std::mutex m_catalogMutex;
    /// The catalogs the engine listed (Presto), filled by GetAllCatalogs.
    std::set<std::string> m_catalogNames;
    bool m_catalogNamesLoaded;
    /// Counts the drops of the caches.
    uint64_t m_drops;
};

} // namespace zorbel

#endif
