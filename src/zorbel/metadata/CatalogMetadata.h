#ifndef ZORBEL_METADATA_CATALOGMETADATA_H
#define ZORBEL_METADATA_CATALOGMETADATA_H

#include "zorbel/metadata/ColumnCache.h"
#include "zorbel/metadata/SchemaCache.h"
#include "zorbel/metadata/TableCache.h"

#include <chrono>
#include <cstdint>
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
/// Threads: the caches lock themselves; loads may run on worker threads.
class CatalogMetadata
{
public:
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
    /// The catalogs the engine listed; filled once per connection.
    const std::set<std::string>& GetCatalogNames() const { return m_catalogNames; }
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

    Interface& m_engine;
    /// The catalogs the engine listed (Presto), filled by GetAllCatalogs.
    std::set<std::string> m_catalogNames;

private:
    SchemaCache m_schemaCache;
    TableCache m_tableCache;
    ColumnCache m_columnCache;
};

} // namespace zorbel

#endif
