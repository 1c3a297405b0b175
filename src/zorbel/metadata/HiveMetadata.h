#ifndef ZORBEL_METADATA_HIVEMETADATA_H
#define ZORBEL_METADATA_HIVEMETADATA_H

#include "zorbel/metadata/Schema.h"
#include "zorbel/metadata/Table.h"
#include "zorbel/metadata/TableData.h"

#include <cstddef>
#include <set>
#include <utility>
#include <vector>

namespace zorbel {

class Interface;

/// The catalog metadata of the Hive, Spark SQL and SQL command engines, from
/// the service's metadata paths ("api/v1.2/hive", then a schema, then a
/// table; each name one percent-encoded path segment). The bodies of the
/// engine interface's metadata operations for those engines.
class HiveMetadata
{
public:
    /// Every schema, with an empty catalog.
    static void GetSchemas(const Interface& engine, std::set<Schema>& schemas);
    /// The tables of the schema, with its name and catalog; a reply that is no
    /// list adds none.
    static void GetTables(const Interface& engine, const Schema& schema, std::set<Table>& tables);
    /// The columns of the table: the whole type text (decimal(10,2) keeps its
    /// precision and scale) and the name the catalog shows for it.
    static void GetColumns(const Interface& engine, const Table& table, TableData& data);

    static void LoadAllSchemas(Interface& engine);
    static void LoadAllTables(Interface& engine);
    static void LoadAllColumns(Interface& engine);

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
