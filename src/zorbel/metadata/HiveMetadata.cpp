#include "zorbel/metadata/HiveMetadata.h"

#include "support/interfaces/ILogger.h"
#include "zorbel/rest/CallScope.h"
#include "zorbel/rest/Interface.h"
#include "zorbel/rest/Utils.h"

#include <rapidjson/document.h>

#include <exception>
#include <mutex>
#include <thread>

namespace zorbel {

namespace {

const char* const LOG_NAMESPACE = "zorbel";
const char* const HIVE_PATH = "api/v1.2/hive";

void Get(const Interface& engine, const std::string& path, rapidjson::Document& reply)
{
    Utils::GetAsJson(path, &reply, engine.GetServiceEndpoint(), engine.GetLogger());
}

// A schema or table the service does not know has nothing to list.
void GetList(const Interface& engine, const std::string& path, rapidjson::Document& reply)
{
    if (!Utils::GetAsJsonUnlessMissing(path, &reply, engine.GetServiceEndpoint(), engine.GetLogger()))
    {
        reply.SetArray();
    }
}

std::string StringOf(const rapidjson::Value& value)
{
    return value.IsString() ? std::string(value.GetString(), value.GetStringLength()) : std::string();
}

std::string Member(const rapidjson::Value& object, const char* name)
{
    if (!object.IsObject())
    {
        return std::string();
    }
    rapidjson::Value::ConstMemberIterator member = object.FindMember(name);
    return member == object.MemberEnd() ? std::string() : StringOf(member->value);
}

} // namespace

void HiveMetadata::GetSchemas(const Interface& engine, std::set<Schema>& schemas)
{
    rapidjson::Document reply;
    Get(engine, HIVE_PATH, reply);
    if (!reply.IsArray())
    {
        return;
    }
    for (const rapidjson::Value& name : reply.GetArray())
    {
        if (name.IsString())
        {
            schemas.insert(Schema(StringOf(name), std::string()));
        }
    }
}

void HiveMetadata::GetTables(const Interface& engine, const Schema& schema, std::set<Table>& tables)
{
    Kelvra::Support::ILogger* log = engine.GetLogger();
    log->LogDebug(LOG_NAMESPACE, "Interface", "GetTablesForSchema", "Getting tables for schema %s",
                  schema.m_name.c_str());
    rapidjson::Document reply;
    GetList(engine, std::string(HIVE_PATH) + "/" + Utils::PercentEncode(schema.m_name), reply);
    if (!reply.IsArray())
    {
        log->LogDebug(LOG_NAMESPACE, "Interface", "GetTablesForSchema", "No matching tables for schema: %s",
                      schema.m_name.c_str());
        return;
    }
    for (const rapidjson::Value& name : reply.GetArray())
    {
        if (name.IsString())
        {
            tables.insert(Table(StringOf(name), schema.m_name, schema.m_catalog));
        }
    }
}

void HiveMetadata::GetColumns(const Interface& engine, const Table& table, TableData& data)
{
    Kelvra::Support::ILogger* log = engine.GetLogger();
    log->LogDebug(LOG_NAMESPACE, "Interface", "GetColumnsForTable", "Getting columns for table %s",
                  table.m_name.c_str());
    rapidjson::Document reply;
    GetList(engine,
            std::string(HIVE_PATH) + "/" + Utils::PercentEncode(table.m_schema.m_name) + "/" +
                Utils::PercentEncode(table.m_name),
            reply);
    if (!reply.IsArray())
    {
        log->LogDebug(LOG_NAMESPACE, "Interface", "GetColumnsForTable", "No matching columns for table: %s",
                      table.m_name.c_str());
        return;
    }
    for (const rapidjson::Value& column : reply.GetArray())
    {
        const std::string type = Member(column, "type");
        data.m_columnNames.push_back(Member(column, "name"));
        data.m_columnTypes.push_back(type);
        data.m_columnTypeNames.push_back(engine.GetDataTypeName(type));
    }
}

void HiveMetadata::LoadAllSchemas(Interface& engine)
{
    SchemaCache& cache = engine.GetSchemaCache();
    if (cache.PurgeAndCount() > 0)
    {
        cache.get(std::string());
        return;
    }
    std::shared_ptr<std::set<Schema> > schemas = std::make_shared<std::set<Schema> >();
    GetSchemas(engine, *schemas);
    cache.add(std::string(), schemas);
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

void HiveMetadata::LoadAllTables(Interface& engine)
{
    SchemaCache& schemaCache = engine.GetSchemaCache();
    if (!engine.GetSchemaName().empty())
    {
        std::shared_ptr<std::set<Schema> > only = std::make_shared<std::set<Schema> >();
        only->insert(Schema(engine.GetSchemaName(), std::string()));
        schemaCache.add(std::string(), only);
    }
    else
    {
        engine.GetAllSchemas();
    }
    const std::set<Schema> listed = *schemaCache.get(std::string());
    const std::vector<Schema> schemas(listed.begin(), listed.end());

    TableCache& tableCache = engine.GetTableCache();
    if (tableCache.PurgeAndCount() > 0)
    {
        // A refresh: schemas no longer listed go, missing or expired ones load.
        for (const Schema& key : tableCache.getAllKeys())
        {
            if (listed.count(key) == 0)
            {
                tableCache.remove(key);
            }
        }
        engine.GetTablesForSchemas(schemas);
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
        workers.emplace_back([&engine, &errorMutex, &firstError, &limits](std::vector<Schema> mine) {
            const CallScope scope(limits);
            try
            {
                engine.GetTablesForSchemas(std::move(mine));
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

void HiveMetadata::LoadAllColumns(Interface& engine)
{
    engine.GetAllTables();
    TableCache& tableCache = engine.GetTableCache();
    ColumnCache& columnCache = engine.GetColumnCache();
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
