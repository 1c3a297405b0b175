#include "zorbel/metadata/PrestoMetadata.h"

#include "support/interfaces/ILogger.h"
#include "zorbel/query/ZQuery.h"
#include "zorbel/rest/Interface.h"
#include "zorbel/results/CommandResult.h"
#include "zorbel/results/ResultSet.h"
#include "zorbel/storage/ZCloudStorageClient.h"

#include <initializer_list>
#include <memory>

namespace zorbel {

namespace {

const char* const LOG_NAMESPACE = "zorbel";
const char* const LOG_CLASS = "PrestoInterface";

const char* const SCHEMAS_SELECT = "SELECT TABLE_CATALOG,TABLE_SCHEM FROM system.jdbc.schemas";
const char* const TABLES_SELECT = "SELECT TABLE_CAT, TABLE_SCHEM, TABLE_NAME FROM system.jdbc.tables";
const char* const COLUMNS_SELECT =
    "SELECT TABLE_CAT, TABLE_SCHEM, TABLE_NAME, COLUMN_NAME,TYPE_NAME FROM system.jdbc.columns";

std::string Field(const std::vector<std::string>& fields, size_t index)
{
    return index < fields.size() ? fields[index] : std::string();
}

// The condition of the whole-list loads: the configured catalog and schema.
std::string SettingsCondition(const CatalogMetadata& engine)
{
    std::string condition;
    if (!engine.GetCatalog().empty())
    {
        condition = "TABLE_CAT = " + PrestoMetadata::Literal(engine.GetCatalog());
    }
    if (!engine.GetSchemaName().empty())
    {
        condition += (condition.empty() ? "" : " and ") + std::string("TABLE_SCHEM = ") +
                     PrestoMetadata::Literal(engine.GetSchemaName());
    }
    return condition.empty() ? std::string() : " WHERE " + condition;
}

// Whether the whole lists answer for the exact catalog and schema: both
// named, and within the settings that narrow the whole lists' statements. A
// whole list that holds nothing under such a key says the key has nothing.
bool IsInWholeLists(const CatalogMetadata& engine, const std::string& catalog, const std::string& schema)
{
    return !catalog.empty() && !schema.empty() && (engine.GetCatalog().empty() || catalog == engine.GetCatalog()) &&
           (engine.GetSchemaName().empty() || schema == engine.GetSchemaName());
}

// Whether any of the names is made only of dots: such a name names nothing
// (Interface::IsMadeOfDots), and no statement asks for it.
bool AnyMadeOfDots(std::initializer_list<const std::string*> names)
{
    for (const std::string* name : names)
    {
        if (Interface::IsMadeOfDots(*name))
        {
            return true;
        }
    }
    return false;
}

} // namespace

std::string PrestoMetadata::Literal(const std::string& value)
{
    std::string literal = "'";
    for (char c : value)
    {
        literal += c;
        if (c == '\'')
        {
            literal += c;
        }
    }
    return literal + "'";
}

PrestoMetadata::PrestoMetadata(Interface& engine) : CatalogMetadata(engine)
{
}

PrestoMetadata::~PrestoMetadata()
{
}

void PrestoMetadata::RunStatement(Interface& engine, const std::string& statement,
                                  const std::function<void(const std::vector<std::string>&)>& row)
{
    // The runner outlives the result: a streaming result ends the runner's
    // threads before either goes.
    ZQuery query(&engine, engine.GetLogger());
    query.SetDirectExecution(true);
    std::unique_ptr<CommandResult> result(new CommandResult(new ResultSet(), engine.GetLogger(),
                                                            engine.GetStorageClient(), engine.GetDownloadChunkSize()));
    query.ExecuteQuery(statement, result.get());
    // The rows of the execution (inline, or the first chunk) while the result
    // does not stream, then chunk after chunk.
    const ResultSet& rows = *result->GetRowStore();
    const size_t columns = rows.GetColumnCount();
    std::vector<std::string> fields;
    bool more = !result->IsStreaming() || result->GetNextChunk();
    while (more)
    {
        for (size_t r = 0; r < rows.GetRowCount(); ++r)
        {
            fields.clear();
            for (size_t k = 0; k < columns; ++k)
            {
                fields.emplace_back(rows.GetFieldData(r, k), static_cast<size_t>(rows.GetField(r, k).m_length));
            }
            row(fields);
        }
        more = result->GetNextChunk();
    }
}

std::string PrestoMetadata::CatalogsStatement()
{
    // Every catalog: the "CATALOG" setting picks its own by exact name (a
    // LIKE pattern would take hiv_ for hive).
    return "SHOW CATALOGS";
}

std::string PrestoMetadata::AllSchemasStatement(const CatalogMetadata& engine)
{
    return std::string(SCHEMAS_SELECT) +
           (engine.GetCatalog().empty() ? std::string() : " WHERE TABLE_CATALOG = " + Literal(engine.GetCatalog())) +
           " ORDER BY TABLE_CATALOG,TABLE_SCHEM";
}

std::string PrestoMetadata::AllTablesStatement(const CatalogMetadata& engine)
{
    return std::string(TABLES_SELECT) + SettingsCondition(engine) + " order by TABLE_CAT, TABLE_SCHEM, TABLE_NAME";
}

std::string PrestoMetadata::AllColumnsStatement(const CatalogMetadata& engine)
{
    // Each table's columns in the table's own order: ORDINAL_POSITION counts them.
    return std::string(COLUMNS_SELECT) + SettingsCondition(engine) +
           " order by TABLE_CAT, TABLE_SCHEM, TABLE_NAME, ORDINAL_POSITION";
}

std::string PrestoMetadata::SchemasStatement(const CatalogMetadata& engine, const std::string& catalog)
{
    const std::string chosen = !catalog.empty() ? catalog : engine.GetCatalog();
    return std::string(SCHEMAS_SELECT) + (chosen.empty() ? std::string() : " WHERE TABLE_CATALOG = " + Literal(chosen));
}

std::string PrestoMetadata::TablesStatement(const CatalogMetadata& engine, const Schema& schema)
{
    // The key's names are exact (the framework filters the rows by the
    // caller's patterns), and so are the settings that stand in for missing
    // ones. A catalog alone lists every schema of it; without a catalog the
    // schema is looked for in every catalog.
    const std::string& catalog = schema.m_catalog.empty() ? engine.GetCatalog() : schema.m_catalog;
    const std::string& name = schema.m_name.empty() ? engine.GetSchemaName() : schema.m_name;
    std::string condition;
    if (!catalog.empty())
    {
        condition = "TABLE_CAT = " + Literal(catalog);
    }
    if (!name.empty() || catalog.empty())
    {
        condition += (condition.empty() ? "" : " AND ") + std::string("TABLE_SCHEM = ") + Literal(name);
    }
    return std::string(TABLES_SELECT) + " WHERE " + condition;
}

std::string PrestoMetadata::ColumnsStatement(const CatalogMetadata& engine, const Table& table)
{
    // A table named without its catalog is looked for in the configured
    // catalog, or else in every catalog.
    const std::string& catalog = table.m_schema.m_catalog.empty() ? engine.GetCatalog() : table.m_schema.m_catalog;
    return std::string(COLUMNS_SELECT) + " WHERE " +
           (catalog.empty() ? std::string() : "TABLE_CAT = " + Literal(catalog) + " AND ") +
           "TABLE_SCHEM = " + Literal(table.m_schema.m_name) + " AND TABLE_NAME = " + Literal(table.m_name) +
           " ORDER BY TABLE_CAT, ORDINAL_POSITION";
}

bool PrestoMetadata::HasCatalogs() const
{
    return true;
}

void PrestoMetadata::GetAllCatalogs()
{
    uint64_t since = 0;
    if (CatalogNamesLoaded(since))
    {
        return;
    }
    const std::string statement = CatalogsStatement();
    GetLogger()->LogDebug(LOG_NAMESPACE, LOG_CLASS, "GetAllCatalogs", "Getting all catalogs, query : %s",
                          statement.c_str());
    const std::string& only = GetCatalog();
    std::set<std::string> loaded;
    RunStatement(m_engine, statement, [&](const std::vector<std::string>& row) {
        if (only.empty() || Field(row, 0) == only)
        {
            loaded.insert(Field(row, 0));
        }
    });
    SetCatalogNames(std::move(loaded), since);
}

// The whole lists: one statement each, whose rows come ordered by the key
// they are grouped under; each group goes into the cache once its rows end,
// so no reader sees it half filled. A list is whole only once its last row is
// in: one that failed part way leaves its groups as single entries, and the
// next call asks for the whole list again.

void PrestoMetadata::GetAllSchemas()
{
    SchemaCache& cache = GetSchemaCache();
    if (cache.HasWholeListing())
    {
        return;
    }
    const SchemaCache::Listing listing = cache.BeginListing();
    const std::string statement = AllSchemasStatement(*this);
    GetLogger()->LogDebug(LOG_NAMESPACE, LOG_CLASS, "GetAllSchemas", "Getting all schemas, query : %s",
                                 statement.c_str());
    std::set<std::string> keys;
    std::shared_ptr<std::set<Schema> > group;
    auto flush = [&]() {
        if (group)
        {
            const std::string catalog = group->begin()->m_catalog;
            keys.insert(catalog);
            cache.AddToListing(listing, catalog, group);
        }
    };
    RunStatement(m_engine, statement, [&](const std::vector<std::string>& row) {
        const std::string rowCatalog = Field(row, 0);
        if (!group || group->begin()->m_catalog != rowCatalog)
        {
            flush();
            group = std::make_shared<std::set<Schema> >();
        }
        group->insert(Schema(Field(row, 1), rowCatalog));
    });
    flush();
    cache.EndListing(listing, std::move(keys));
}

void PrestoMetadata::GetAllTables()
{
    TableCache& cache = GetTableCache();
    if (cache.HasWholeListing())
    {
        return;
    }
    const TableCache::Listing listing = cache.BeginListing();
    const std::string statement = AllTablesStatement(*this);
    GetLogger()->LogDebug(LOG_NAMESPACE, LOG_CLASS, "GetAllTables", "Getting tables, query : %s",
                                 statement.c_str());
    std::set<Schema> keys;
    std::shared_ptr<std::set<Table> > group;
    auto flush = [&]() {
        if (group)
        {
            const Schema key = group->begin()->m_schema;
            keys.insert(key);
            cache.AddToListing(listing, key, group);
        }
    };
    RunStatement(m_engine, statement, [&](const std::vector<std::string>& row) {
        const Schema rowKey(Field(row, 1), Field(row, 0));
        if (!group || !(group->begin()->m_schema == rowKey))
        {
            flush();
            group = std::make_shared<std::set<Table> >();
        }
        group->insert(Table(Field(row, 2), rowKey.m_name, rowKey.m_catalog));
    });
    flush();
    cache.EndListing(listing, std::move(keys));
}

void PrestoMetadata::GetAllColumns()
{
    ColumnCache& cache = GetColumnCache();
    if (cache.HasWholeListing())
    {
        return;
    }
    const ColumnCache::Listing listing = cache.BeginListing();
    const std::string statement = AllColumnsStatement(*this);
    GetLogger()->LogDebug(LOG_NAMESPACE, LOG_CLASS, "GetAllColumns", "Getting columns, query : %s",
                                 statement.c_str());
    std::set<Table> keys;
    std::shared_ptr<TableData> data;
    auto flush = [&]() {
        if (data)
        {
            Table key(data->m_tableName, data->m_schemaName, data->m_catalog);
            cache.AddToListing(listing, key, data);
            keys.insert(keys.end(), std::move(key));
        }
    };
    RunStatement(m_engine, statement, [&](const std::vector<std::string>& row) {
        if (!data || data->m_catalog != Field(row, 0) || data->m_schemaName != Field(row, 1) ||
            data->m_tableName != Field(row, 2))
        {
            flush();
            data = std::make_shared<TableData>();
            data->m_catalog = Field(row, 0);
            data->m_schemaName = Field(row, 1);
            data->m_tableName = Field(row, 2);
        }
        data->m_columnNames.push_back(Field(row, 3));
        data->m_columnTypes.push_back(Field(row, 4));
        data->m_columnTypeNames.push_back(Field(row, 4));
    });
    flush();
    cache.EndListing(listing, std::move(keys));
}

void PrestoMetadata::GetSchemasForCatalog(std::string catalog, std::set<Schema>& schemas)
{
    GetLogger()->LogDebug(LOG_NAMESPACE, LOG_CLASS, "GetSchemasForCatalog", "Getting schemas for catalog");
    if (Interface::IsMadeOfDots(catalog))
    {
        return;
    }
    const std::string statement = SchemasStatement(*this, catalog);
    GetLogger()->LogDebug(LOG_NAMESPACE, LOG_CLASS, "GetSchemasForCatalog", "Query : %s", statement.c_str());
    RunStatement(m_engine, statement,
                 [&](const std::vector<std::string>& row) { schemas.insert(Schema(Field(row, 1), catalog)); });
}

void PrestoMetadata::GetTablesForSchema(const Schema& schema, std::set<Table>& tables)
{
    GetLogger()->LogDebug(LOG_NAMESPACE, LOG_CLASS, "GetTablesForSchema", "Getting tables for schema %s",
                                 schema.m_name.c_str());
    if (AnyMadeOfDots({&schema.m_catalog, &schema.m_name}) ||
        (IsInWholeLists(*this, schema.m_catalog, schema.m_name) && GetTableCache().WholeListingLacks(schema)))
    {
        return;
    }
    const std::string statement = TablesStatement(*this, schema);
    GetLogger()->LogDebug(LOG_NAMESPACE, LOG_CLASS, "GetTablesForSchema", "Query : %s", statement.c_str());
    RunStatement(m_engine, statement, [&](const std::vector<std::string>& row) {
        tables.insert(Table(Field(row, 2), Field(row, 1), Field(row, 0)));
    });
}

void PrestoMetadata::GetColumnsForTable(const Table& table, TableData& data)
{
    GetLogger()->LogDebug(LOG_NAMESPACE, LOG_CLASS, "GetColumnsForTable", "Getting columns for table %s",
                                 table.m_name.c_str());
    if (AnyMadeOfDots({&table.m_schema.m_catalog, &table.m_schema.m_name, &table.m_name}) ||
        (IsInWholeLists(*this, table.m_schema.m_catalog, table.m_schema.m_name) &&
         GetColumnCache().WholeListingLacks(table)))
    {
        return;
    }
    // Without a catalog the first catalog that has the table answers, and the
    // rows show it.
    bool first = true;
    RunStatement(m_engine, ColumnsStatement(*this, table), [&](const std::vector<std::string>& row) {
        if (first && table.m_schema.m_catalog.empty())
        {
            data.m_catalog = Field(row, 0);
        }
        first = false;
        if (Field(row, 0) != data.m_catalog)
        {
            return;
        }
        data.m_columnNames.push_back(Field(row, 3));
        data.m_columnTypes.push_back(Field(row, 4));
        data.m_columnTypeNames.push_back(Field(row, 4));
    });
}

} // namespace zorbel
