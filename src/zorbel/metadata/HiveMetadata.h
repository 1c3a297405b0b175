#ifndef ZORBEL_METADATA_HIVEMETADATA_H
#define ZORBEL_METADATA_HIVEMETADATA_H

#include "zorbel/metadata/CatalogMetadata.h"

#include <cstddef>
#include <set>
#include <utility>
#include <vector>

namespace zorbel {

/// The catalog metadata of the Hive, Spark SQL and SQL command engines, from
/// the service's metadata paths (the engine interface's Hive lists). They
/// have no catalogs: every schema has the empty one.
class HiveMetadata : public CatalogMetadata
{
public:
    explicit HiveMetadata(Interface& engine);
    ~HiveMetadata() override;

    /// Every schema (the "SCHEMA_NAME" schema alone when it is set), with an
    /// empty catalog.
    void GetSchemasForCatalog(std::string catalog, std::set<Schema>& schemas) override;
    void GetTablesForSchema(const Schema& schema, std::set<Table>& tables) override;
    void GetColumnsForTable(const Table& table, TableData& data) override;
    /// The schema list under the empty catalog, and nothing beside it.
    void GetAllSchemas() override;
    /// The tables of every listed schema; an empty cache loads on up to ten
    /// threads, otherwise stale schemas are dropped and missing ones loaded.
    /// Service errors propagate, after every worker has ended.
    void GetAllTables() override;
    /// The columns of every table, stale tables dropped first.
    void GetAllColumns() override;

    /// Every schema (or the "SCHEMA_NAME" one), with an empty catalog.
    static void GetSchemas(const Interface& engine, std::set<Schema>& schemas);
    /// The tables of the schema, with its name and catalog; a reply that is no
    /// list adds none.
    static void GetTables(const Interface& engine, const Schema& schema, std::set<Table>& tables);
    /// The columns of the table: the whole type text (decimal(10,2) keeps its
    /// precision and scale) and the name the catalog shows for it.
    static void GetColumns(const Interface& engine, const Table& table, TableData& data);

    /// How a load of n schemas into an empty table cache is shared out: one
    /// [first, end) range of the schema list per worker thread, at most ten;
    /// the last worker takes the remainder.
    static std::vector<std::pair<size_t, size_t> > SplitAmongWorkers(size_t schemaCount);

    static const size_t MAX_WORKERS = 10;

private:
    // The names its log lines give (members, so that no other file's names of
    // the same kind are in the way).
    static constexpr const char* LOG_NAMESPACE = "zorbel";
};

} // namespace zorbel

#endif
