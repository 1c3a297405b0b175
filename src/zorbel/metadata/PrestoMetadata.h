#ifndef ZORBEL_METADATA_PRESTOMETADATA_H
#define ZORBEL_METADATA_PRESTOMETADATA_H

#include "zorbel/metadata/Schema.h"
#include "zorbel/metadata/Table.h"
#include "zorbel/metadata/TableData.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace zorbel {

class Interface;

/// The catalog metadata of Presto: "SHOW CATALOGS" and queries on the
/// engine's system.jdbc tables, each run as a command of its own through the
/// query runner and read back through a result. Every value written into a
/// statement is a string literal with its quotes doubled. The bodies of the
/// Presto interface's metadata operations.
class PrestoMetadata
{
public:
    /// Runs the statement and hands each row's fields to `row`, in order.
    static void RunStatement(Interface& engine, const std::string& statement,
                             const std::function<void(const std::vector<std::string>&)>& row);

    /// The text as a Presto string literal.
    static std::string Literal(const std::string& value);

    /// The statements, by operation (the settings read from the interface).
    static std::string CatalogsStatement(const Interface& engine);
    static std::string AllSchemasStatement(const Interface& engine);
    static std::string AllTablesStatement(const Interface& engine);
    static std::string AllColumnsStatement(const Interface& engine);
    static std::string SchemasStatement(const Interface& engine, const std::string& catalog);
    static std::string TablesStatement(const Interface& engine, const Schema& schema);
    static std::string ColumnsStatement(const Interface& engine, const Table& table);

    /// The catalog set, once per connection.
    static void LoadCatalogs(Interface& engine, std::set<std::string>& catalogs);
    static void LoadAllSchemas(Interface& engine);
    static void LoadAllTables(Interface& engine);
    static void LoadAllColumns(Interface& engine);
    static void GetSchemas(Interface& engine, const std::string& catalog, std::set<Schema>& schemas);
    static void GetTables(Interface& engine, const Schema& schema, std::set<Table>& tables);
    static void GetColumns(Interface& engine, const Table& table, TableData& data);
};

} // namespace zorbel

#endif
