#ifndef ZORBEL_METADATA_PRESTOMETADATA_H
#define ZORBEL_METADATA_PRESTOMETADATA_H

#include "zorbel/metadata/CatalogMetadata.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace zorbel {

/// The catalog metadata of Presto: "SHOW CATALOGS" and queries on the
/// engine's system.jdbc tables, each run as a command of its own through the
/// query runner and read back through a result. Every value written into a
/// statement is a string literal with its quotes doubled.
class PrestoMetadata : public CatalogMetadata
{
public:
    explicit PrestoMetadata(Interface& engine);
    ~PrestoMetadata() override;

    void GetSchemasForCatalog(std::string catalog, std::set<Schema>& schemas) override;
    /// The loaders of one schema's tables and one table's columns, by exact
    /// names. A key that names its catalog and schema, within the settings,
    /// that a whole list loaded now has nothing under has nothing: no statement.
    void GetTablesForSchema(const Schema& schema, std::set<Table>& tables) override;
    void GetColumnsForTable(const Table& table, TableData& data) override;
    /// The catalog set (the "CATALOG" catalog alone when it is set), once
    /// until the caches are dropped.
    void GetAllCatalogs() override;
    /// True: every object of Presto is in a catalog (the SQL command engine
    /// shares Presto's dialect, not its catalogs).
    bool HasCatalogs() const override;
    /// The whole lists, each one statement; one loaded whole serves for ten
    /// minutes from its statement, whatever single entries came before.
    void GetAllSchemas() override;
    void GetAllTables() override;
    void GetAllColumns() override;

    /// Runs the statement and hands each row's fields to `row`, in order.
    static void RunStatement(Interface& engine, const std::string& statement,
                             const std::function<void(const std::vector<std::string>&)>& row);

    /// The text as a Presto string literal.
    static std::string Literal(const std::string& value);

    /// The statements, by operation (the settings read from the connection).
    static std::string CatalogsStatement();
    static std::string AllSchemasStatement(const CatalogMetadata& engine);
    static std::string AllTablesStatement(const CatalogMetadata& engine);
    static std::string AllColumnsStatement(const CatalogMetadata& engine);
    static std::string SchemasStatement(const CatalogMetadata& engine, const std::string& catalog);
    static std::string TablesStatement(const CatalogMetadata& engine, const Schema& schema);
    static std::string ColumnsStatement(const CatalogMetadata& engine, const Table& table);

};

} // namespace zorbel

#endif
