#include "zorbel/metadata/HiveMetadata.h"

#include "support/threads/ThreadRegistry.h"
#include "zorbel/http/CallScope.h"
#include "zorbel/rest/Interface.h"

#include <exception>
#include <mutex>
#include <thread>

namespace zorbel {

HiveMetadata::HiveMetadata(Interface& engine) : CatalogMetadata(engine)
{
}

HiveMetadata::~HiveMetadata()
{
}

void HiveMetadata::GetSchemasForCatalog(std::string, std::set<Schema>& schemas)
{
    GetSchemas(m_engine, schemas);
}

void HiveMetadata::GetTablesForSchema(const Schema& schema, std::set<Table>& tables)
{
    GetTables(m_engine, schema, tables);
}

void HiveMetadata::GetColumnsForTable(const Table& table, TableData& data)
{
    GetColumns(m_engine, table, data);
}

void HiveMetadata::GetSchemas(const Interface& engine, std::set<Schema>& schemas)
{
    std::vector<std::string> names;
    engine.GetHiveSchemas(names);
    // "SCHEMA_NAME" keeps its own schema only, matched exactly.
    const std::string& only = engine.GetSchemaName();
    for (const std::string& name : names)
    {
        if (only.empty() || name == only)
        {
            schemas.insert(Schema(name, std::string()));
        }
    }
}

void HiveMetadata::GetTables(const Interface& engine, const Schema& schema, std::set<Table>& tables)
{
    std::vector<std::string> names;
    engine.GetHiveTables(schema.m_name, names);
    for (const std::string& name : names)
    {
        tables.insert(Table(name, schema.m_name, schema.m_catalog));
    }
}

void HiveMetadata::GetColumns(const Interface& engine, const Table& table, TableData& data)
{
    std::vector<ResultColumn> columns;
    engine.GetHiveColumns(table.m_schema.m_name, table.m_name, columns);
    for (const ResultColumn& column : columns)
    {
        data.m_columnNames.push_back(column.m_name);
        data.m_columnTypes.push_back(column.m_type);
        data.m_columnTypeNames.push_back(engine.GetDataTypeName(column.m_type));
    }
}

void HiveMetadata::GetAllSchemas()
{
    // The list under the empty catalog is the whole one, however it was
    // loaded; lists kept under other catalog texts would repeat it.
    SchemaCache& cache = GetSchemaCache();
    cache.KeepOnly(std::set<std::string>{std::string()});
    cache.get(std::string());
}

std::vector<std::pair<size_t, size_t> > HiveMetadata::SplitAmongWorkers(size_t schemaCount)
{
    std::vector<std::pair<size_t, size_t> > ranges;
    const size_t workers = schemaCount < MAX_WORKERS ? schemaCount : MAX_WORKERS;
    const size_t share = schemaCount >= MAX_WORKERS ? schemaCount / MAX_WORKERS : 1;
    for (size_t i = 0; i < workers; ++i)
    {
        ranges.push_back(std::make_pair(i * share, i + 1 == workers ? schemaCount : i * share + share));
    }
    return ranges;
}

void HiveMetadata::GetAllTables()
{
    GetAllSchemas();
    const std::set<Schema> listed = *GetSchemaCache().get(std::string());
    const std::vector<Schema> schemas(listed.begin(), listed.end());

    // Each schema's entry is its whole table list: entries of schemas no
    // longer listed (or listed under another catalog text) go, and missing or
    // expired ones load.
    TableCache& tableCache = GetTableCache();
    tableCache.KeepOnly(listed);
    if (tableCache.PurgeAndCount() > 0)
    {
        GetTablesForSchemas(schemas);
        return;
    }

    // An empty cache: every list loads, spread over at most ten threads. A
    // worker's error is kept and the first one raised once all have ended.
    std::vector<std::thread> workers;
    std::mutex errorMutex;
    std::exception_ptr firstError;
    // The workers' requests keep the call's time limit and cancel.
    const CallLimits limits = CallScope::Current();
    for (const std::pair<size_t, size_t>& range : SplitAmongWorkers(schemas.size()))
    {
        std::vector<Schema> share(schemas.begin() + static_cast<std::ptrdiff_t>(range.first),
                                  schemas.begin() + static_cast<std::ptrdiff_t>(range.second));
        workers.emplace_back([this, &errorMutex, &firstError, &limits](std::vector<Schema> mine) {
            const Kelvra::Support::ThreadRegistry::Member member;
            const CallScope scope(limits);
            try
            {
                GetTablesForSchemas(std::move(mine));
            }
            catch (...)
            {
                std::lock_guard<std::mutex> lock(errorMutex);
                if (!firstError)
                {
                    firstError = std::current_exception();
                }
            }
        }, std::move(share));
    }
    for (std::thread& worker : workers)
    {
        worker.join();
    }
    if (firstError)
    {
        std::rethrow_exception(firstError);
    }
}

void HiveMetadata::GetAllColumns()
{
    GetAllTables();
    TableCache& tableCache = GetTableCache();
    ColumnCache& columnCache = GetColumnCache();
    // A table is stale when its schema's list no longer holds it, or when the
    // schema itself is no longer listed (a lookup that loads would bring the
    // dropped schema back).
    for (const Table& key : columnCache.getAllKeys())
    {
        std::shared_ptr<std::set<Table> > tables = tableCache.Find(key.m_schema);
        if (!tables || tables->count(key) == 0)
        {
            columnCache.remove(key);
        }
    }
    for (const Schema& schema : tableCache.getAllKeys())
    {
        const std::set<Table> tables = *tableCache.get(schema);
        for (const Table& table : tables)
        {
            columnCache.get(table);
        }
    }
}

} // namespace zorbel
