#ifndef ZORBEL_REST_INTERFACE_H
#define ZORBEL_REST_INTERFACE_H

#include "support/text/kelvra_wstring.h"
#include "zorbel/metadata/ColumnCache.h"
#include "zorbel/metadata/SchemaCache.h"
#include "zorbel/metadata/TableCache.h"
#include "zorbel/rest/CurlGlobal.h"
#include "zorbel/rest/InterfaceSettings.h"
#include "zorbel/rest/PollClock.h"
#include "zorbel/rest/ServiceEndpoint.h"

#include <rapidjson/document.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

class ZCloudStorageClient;

namespace ZorbelODBC {
class ZResult;
}

namespace Kelvra {
namespace Support {
class ILogger;
}
} // namespace Kelvra

namespace zorbel {

class ResultSet;
class ZQuery;

/// The REST client of the data service for one connection: the engine
/// interface that the connection creates when it connects and deletes when it
/// disconnects. Each engine's subclass fixes the path commands are posted to,
/// the body that carries the SQL text and the engine's data source type.
///
/// Threads: the connection's calls come one at a time; the threads of a
/// streaming query and metadata loaders only read the fields and use the
/// self-locking storage client.
class Interface
{
public:
    virtual ~Interface();

    Interface(const Interface&) = delete;
    Interface& operator=(const Interface&) = delete;

    /// 1 Hive, 2 the Presto family (Presto and the SQL command engine), 3 Spark.
    virtual int GetDataSourceType() const = 0;
    /// The JSON request body of a command carrying the SQL text.
    virtual std::string MakeQueryString(const std::string& sql, bool isDdlOrDml) = 0;

    /// Fills the row store's columns from the query log's schema (slot 13's
    /// work for each engine); raises "JSONParseFailure" for a malformed schema.
    virtual void PathToSchema(const rapidjson::Document& statusDocument, rapidjson::Value& schema, int32_t commandId,
                              rapidjson::Document& qlogDocument) = 0;
    /// Waits until the command's query log exists and adds its result columns
    /// to the row store; an "ERROR" message of the log raises "ZUnknownError",
    /// a status holding "cancel" "ZPrepareOperationCancelled" (HY008).
    virtual void GetQlog(int32_t commandId, ResultSet* rowStore);
    /// Parses the status reply's "qlog" text into its own document.
    virtual void ParseQlog(const rapidjson::Document& statusDocument, rapidjson::Document& qlogDocument,
                           int32_t commandId);

    // ---- Following a command to its end.

    /// Polls at the service's pace until the command ends. "done" hands the
    /// rows to the result (unless the statement is DDL/DML or the query
    /// streams); "error" raises "ZUnknownError" with the analysis link and the
    /// error log; "cancelled", or a cancel by the client, raises
    /// "ZExecuteOperationCancelled" (HY008). A result whose cursor was closed
    /// stops the polling and kills the command.
    void WaitForQueryToFinishAndFetchResults(int32_t commandId, ZQuery* query, ZorbelODBC::ZResult* result,
                                             bool isDdlOrDml);
    /// One status request with its "status", tried up to six times within the
    /// time of one request (HttpSettings::RequestSeconds); a service error
    /// whose reply says "error", a refused token, a cancel or an expired time
    /// limit is not tried again.
    void GetQueryStatusWithResult(int32_t commandId, rapidjson::Document& document);
    /// The pause before the next poll: 50 ms for the first 10 s since start,
    /// 1 s until 25 s, then 2 s.
    std::chrono::milliseconds CalculateSleepTime(std::chrono::steady_clock::time_point start);
    /// That pause, cut short where the call's time limit ends (CallScope).
    std::chrono::milliseconds PauseBeforeNextPoll(std::chrono::steady_clock::time_point start);
    /// Adds the result columns of the reply's query log to the row store, with
    /// the service's full type texts (decimal(12,2) keeps its precision and scale).
    void InitializeMetadata(const rapidjson::Document& statusDocument, int32_t commandId, ResultSet* rowStore);
    /// Inline rows into the result, or the first chunk of its result files. The
    /// service's "Results are limited by" trailer is cut and reported as a
    /// warning on the result, never as a complete result.
    void GetResults(const rapidjson::Document& statusDocument, ZorbelODBC::ZResult* result, ZQuery* query) const;
    /// The inline text when the reply has it and the connection takes inline
    /// results; otherwise the reply's result locations go to the storage client.
    void ProcessResults(const rapidjson::Document& reply, ZorbelODBC::ZResult* result, std::string& inlineText,
                        Kelvra::Support::ILogger* log, ZQuery* query) const;
    /// The command's error log ("" when the reply has none), tried like status.
    std::string GetErrorLogs(int32_t commandId, rapidjson::Document& document);
    /// Kills the command on the service (under the request time-outs).
    void CancelQuery(int32_t commandId) const;
    /// The command's log as plain text.
    Kelvra::Support::kelvra_wstring GetLog(int64_t commandId);
    /// The runner was cancelled, or the call (CallScope) was.
    bool IsQueryCancelledFromClient(ZQuery* query) const;
    /// The type name a column shows: "decimal" for every decimal(p,s), the
    /// engine's character type name for every type that maps to VARCHAR, the
    /// name itself otherwise.
    std::string GetDataTypeName(const std::string& typeName) const;
    /// The clock of the polling loops and of the metadata caches' expiry (not
    /// owned); the real one by default.
    void SetClock(PollClock* clock);

    // ---- Catalog metadata: the loaders of the three caches, and the loads of
    // whole lists. These engines ask the service's Hive metadata paths; Presto
    // overrides every one with queries on its catalog tables.

    /// Adds the schemas of a catalog (every schema, with an empty catalog).
    virtual void GetSchemasForCatalog(std::string catalog, std::set<Schema>& schemas);
    /// Adds the tables of one schema.
    virtual void GetTablesForSchema(const Schema& schema, std::set<Table>& tables);
    /// Appends the columns of one table: names, whole type texts, shown type names.
    virtual void GetColumnsForTable(const Table& table, TableData& data);
    /// Loads the catalog set (these engines have none).
    virtual void GetAllCatalogs();
    /// Makes sure the schema cache holds the schema list under the empty catalog.
    virtual void GetAllSchemas();
    /// Makes sure the table cache holds the tables of every schema (of the
    /// "SCHEMA_NAME" schema alone when it is set); an empty cache loads on up
    /// to ten threads, otherwise stale schemas are dropped and missing ones
    /// loaded. Service errors propagate, after every worker has ended.
    virtual void GetAllTables();
    /// Makes sure the column cache holds the columns of every table, stale
    /// tables dropped first.
    virtual void GetAllColumns();
    /// The work of one table-loading thread: each schema's tables through the cache.
    void GetTablesForSchemas(std::vector<Schema> schemas);

    SchemaCache& GetSchemaCache() { return m_schemaCache; }
    TableCache& GetTableCache() { return m_tableCache; }
    ColumnCache& GetColumnCache() { return m_columnCache; }
    /// The catalogs the engine listed; filled once per connection.
    const std::set<std::string>& GetCatalogNames() const { return m_catalogNames; }

    /// The command path: the given path, then "&label=" and the percent-encoded
    /// label when one is set.
    void SetBaseUrl(const std::string& path);
    /// The "provider" string of "api/v1.2/about"; empty when missing or not a string.
    std::string DetectCloudStorageProvider();
    /// Posts the SQL text as a command and returns the service's command id
    /// (negative ids are returned as they come). The reply's "path" becomes the
    /// storage client's command path, and the empty path when the reply has
    /// none; `commandPath`, when given, receives the same, so that a query
    /// keeps its own.
    int32_t IssueCommandAndFetchQueryId(const std::string& sql, bool isDdlOrDml, std::string* commandPath = nullptr);

    const std::string& GetCommandUrl() const { return m_commandPath; }
    const ServiceEndpoint& GetServiceEndpoint() const { return m_service; }
    ZCloudStorageClient* GetStorageClient() const { return m_storageClient.get(); }
    /// Replaces the storage client (tests hand in a double of the store); only
    /// while no query of the connection runs.
    void SetStorageClient(std::unique_ptr<ZCloudStorageClient> client);
    Kelvra::Support::ILogger* GetLogger() const { return m_logger; }
    const std::string& GetSchemaName() const { return m_schemaName; }
    const std::string& GetCatalog() const { return m_catalog; }
    const std::string& GetClusterLabel() const { return m_clusterLabel; }
    int64_t getMaxCharColLength() const { return m_maxCharLength; }
    bool AreCatalogsSupported() const { return m_catalogsSupported; }
    bool IsAppendLimit() const { return m_appendLimit; }
    bool IsStreamResults() const { return m_streamResults; }
    bool IsUseS3() const { return m_useS3; }
    bool IsOdbc3() const { return m_isOdbc3; }
    int64_t GetDownloadChunkSize() const { return m_downloadChunkSize; }
    void SetOdbc3(bool isOdbc3) { m_isOdbc3 = isOdbc3; }

    /// The text without the backquotes that stand outside string literals
    /// ('…' with '' inside); those in literals are data and stay.
    static std::string RemoveIdentifierBackquotes(const std::string& sql);

protected:
    /// Talks to the service: detects the storage provider, builds and
    /// initialises the storage client and checks the cluster label. Raises
    /// what those raise, and "ClusterLabelNotFound" for an unknown label.
    Interface(const InterfaceSettings& settings, Kelvra::Support::ILogger* logger, const char* className);

    /// Set by an engine whose SQL has catalogs, with the connection's catalog.
    void SetCatalogsSupported(const std::string& catalog)
    {
        m_catalogsSupported = true;
        m_catalog = catalog;
    }

    /// The Hive and Presto form of the schema: the value of the first member of
    /// the query log's "ZORB-QUERY-SCHEMA" object, which must be an array; it
    /// is moved out of the query log.
    void TakeSchemaFromFirstMember(rapidjson::Value& schema, rapidjson::Document& qlogDocument) const;
    /// Raises "JSONParseFailure" after logging "JSON Parse Failure" under `function`.
    [[noreturn]] void RaiseSchemaFailure(const char* function, const rapidjson::Value* value) const;

    Kelvra::Support::ILogger* m_logger;
    const char* m_className;
    /// The catalogs the engine listed (Presto), filled by GetAllCatalogs.
    std::set<std::string> m_catalogNames;

private:
    std::string AnalysisLink(int32_t commandId) const;
    std::string CommandPath(int64_t commandId) const;

    CurlGlobal m_curl;
    bool m_catalogsSupported;
    std::string m_schemaName;
    std::string m_catalog;
    ServiceEndpoint m_service;
    std::string m_clusterLabel;
    std::string m_commandPath;
    std::unique_ptr<ZCloudStorageClient> m_storageClient;
    std::string m_bucketRegion;
    int64_t m_maxCharLength;
    int64_t m_downloadChunkSize;
    bool m_isOdbc3;
    bool m_appendLimit;
    bool m_streamResults;
    bool m_useS3;
    PollClock* m_clock;
    SchemaCache m_schemaCache;
    TableCache m_tableCache;
    ColumnCache m_columnCache;
};

} // namespace zorbel

#endif
