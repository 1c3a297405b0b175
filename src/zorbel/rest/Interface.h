#ifndef ZORBEL_REST_INTERFACE_H
#define ZORBEL_REST_INTERFACE_H

#include "support/text/kelvra_wstring.h"
#include "zorbel/http/CurlGlobal.h"
#include "zorbel/http/ServiceEndpoint.h"
#include "zorbel/rest/CommandRows.h"
#include "zorbel/rest/InterfaceSettings.h"
#include "zorbel/rest/PollClock.h"
#include "zorbel/rest/ResultColumn.h"

#include <rapidjson/document.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ZCloudStorageClient;

namespace Kelvra {
namespace Support {
class ILogger;
}
} // namespace Kelvra

namespace zorbel {

class ServiceAccount;

/// The REST client of the data service for one connection: the engine
/// interface that the connection creates (and opens) when it connects and
/// deletes when it disconnects. Each engine's subclass fixes the path
/// commands are posted to, the body that carries the SQL text and the
/// engine's data source type.
///
/// It answers in plain records: a command's id and result path, its status
/// reply, its query log's columns, where its rows are, its error log, the
/// Hive catalog's names. What becomes of them (a result's rows and files, the
/// cached catalog) is decided above it (query/ZQuery, metadata/). It owns the
/// connection's transport, which every request of the service and the stores
/// goes through, and the storage client, which it builds when it opens.
///
/// Threads: the connection's calls come one at a time; the threads of a
/// streaming query and metadata loaders only read the fields and use the
/// self-locking storage client and transport.
class Interface
{
public:
    virtual ~Interface();

    Interface(const Interface&) = delete;
    Interface& operator=(const Interface&) = delete;

    /// Talks to the service for the first time: detects the storage provider,
    /// builds and initialises the storage client (with the account's
    /// credentials) and checks the cluster label. Raises what those raise,
    /// and "ClusterLabelNotFound" for an unknown label.
    virtual void Open();

    /// 1 Hive, 2 the Presto family (Presto and the SQL command engine), 3 Spark.
    virtual int GetDataSourceType() const = 0;
    /// The JSON request body of a command carrying the SQL text.
    virtual std::string MakeQueryString(const std::string& sql, bool isDdlOrDml) = 0;

    /// Moves the columns of the query log's schema into `schema` (slot 13's
    /// work for each engine); raises "JSONParseFailure" for a malformed schema.
    virtual void PathToSchema(const rapidjson::Document& statusDocument, rapidjson::Value& schema, int32_t commandId,
                              rapidjson::Document& qlogDocument) = 0;
    /// Waits until the command's query log exists and gives its result
    /// columns; an "ERROR" message of the log raises "ZUnknownError", a status
    /// holding "cancel" "ZPrepareOperationCancelled" (HY008).
    virtual void GetQlog(int32_t commandId, std::vector<ResultColumn>& columns);
    /// Parses the status reply's "qlog" text into its own document.
    virtual void ParseQlog(const rapidjson::Document& statusDocument, rapidjson::Document& qlogDocument,
                           int32_t commandId);

    // ---- Following a command to its end (the query runner drives it)

    /// One status request with its "status", tried up to six times within the
    /// time of one request (HttpSettings::RequestSeconds); a service error
    /// whose reply says "error", a refused token, a cancel or an expired time
    /// limit is not tried again. The reply stays in `replyText`, where the
    /// document's strings lie (Utils::GetAsJsonInPlace): the document may be
    /// read only while `replyText` lives unchanged.
    void GetQueryStatusWithResult(int32_t commandId, rapidjson::Document& document, std::string& replyText);
    /// The status word of a status reply: "waiting" and "running" while the
    /// command runs, then "done", "error" or "cancelled" ("cancelling" and the
    /// like on the way there). Anything else (another word, a number, null)
    /// raises "ZUnknownQueryStatus" naming it, never a reason to poll again.
    std::string GetCommandStatus(const rapidjson::Document& statusDocument, int32_t commandId) const;
    /// The pause before the next poll: 50 ms for the first 10 s since start,
    /// 1 s until 25 s, then 2 s.
    std::chrono::milliseconds CalculateSleepTime(std::chrono::steady_clock::time_point start);
    /// That pause, cut short where the call's time limit ends (CallScope).
    std::chrono::milliseconds PauseBeforeNextPoll(std::chrono::steady_clock::time_point start);
    /// The result columns of the reply's query log, with the service's full
    /// type texts (decimal(12,2) keeps its precision and scale).
    void InitializeMetadata(const rapidjson::Document& statusDocument, int32_t commandId,
                            std::vector<ResultColumn>& columns);
    /// Where the final status says the rows are: inline text (the service's
    /// "Results are limited by" trailer cut off and reported as a truncation,
    /// never as a complete result), or the result files' locations. The
    /// document and `replyText` are those of GetQueryStatusWithResult; the
    /// inline text is taken as ProcessResults takes it.
    void GetResults(rapidjson::Document& statusDocument, std::string& replyText, CommandRows& rows) const;
    /// True, with the inline text, when the reply has it and the connection
    /// takes inline results; otherwise false, with the reply's result
    /// locations in their order. Inline text that lies in `replyText` (a
    /// document read in place) is moved to its front and the buffer handed
    /// over as the inline text, never copied; the document, whose strings lay
    /// there, is null afterwards. Text held elsewhere is copied.
    bool ProcessResults(rapidjson::Document& reply, std::string& replyText, std::string& inlineText,
                        std::vector<std::string>& locations, Kelvra::Support::ILogger* log) const;
    /// The command's error log ("" when the reply has none), tried like status.
    std::string GetErrorLogs(int32_t commandId, rapidjson::Document& document);
    /// The command ended in error: logs its error log under `function` and
    /// raises "ZUnknownError" with the analysis link and the log.
    [[noreturn]] void RaiseCommandError(int32_t commandId, const char* function);
    /// Kills the command on the service (under the request time-outs).
    void CancelQuery(int32_t commandId) const;
    /// The command's log as plain text.
    Kelvra::Support::kelvra_wstring GetLog(int64_t commandId);
    /// The type name a column shows: "decimal" for every decimal(p,s), the
    /// engine's character type name for every type that maps to VARCHAR, the
    /// name itself otherwise.
    std::string GetDataTypeName(const std::string& typeName) const;
    /// The clock of the polling loops (not owned); the real one by default.
    void SetClock(PollClock* clock) { m_clock = clock; }
    PollClock& GetClock() const { return *m_clock; }

    // ---- The Hive catalog's names, over the service's metadata paths
    // ("api/v1.2/hive", then a schema, then a table; each name one
    // percent-encoded path segment), for the engines without catalog tables.

    /// True for a name made only of dots ("." and ".." are steps of a path,
    /// which a server or proxy may take away): no catalog, schema or table
    /// has one, so such a name names nothing and reaches no request.
    static bool IsMadeOfDots(const std::string& name);

    /// Every schema's name; a reply that is no list gives none.
    void GetHiveSchemas(std::vector<std::string>& schemas) const;
    /// The names of the schema's tables; none when the service does not know
    /// it. Each name is one path segment of its own request; an empty one, or
    /// one made only of dots, names nothing and sends no request.
    void GetHiveTables(const std::string& schema, std::vector<std::string>& tables) const;
    /// The names and whole type texts of the table's columns; none when the
    /// service does not know it (or a name is empty or made only of dots,
    /// sending no request).
    void GetHiveColumns(const std::string& schema, const std::string& table, std::vector<ResultColumn>& columns) const;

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
    /// The storage client: the one of the account's store once the interface
    /// is open, the one of inline results before.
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

protected:
    /// Keeps the settings and makes the connection's transport; sends
    /// nothing (Open does).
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

private:
    std::string AnalysisLink(int32_t commandId) const;
    std::string CommandPath(int64_t commandId) const;
    /// The reply to a Hive metadata path when it is a list; false when the
    /// service does not know the path or the reply is no list.
    bool GetHiveList(const std::string& path, rapidjson::Document& reply) const;

    CurlGlobal m_curl;
    bool m_catalogsSupported;
    std::string m_schemaName;
    std::string m_catalog;
    ServiceEndpoint m_service;
    std::string m_clusterLabel;
    std::string m_commandPath;
    /// What the storage client learns of the account, from the service.
    std::unique_ptr<ServiceAccount> m_account;
    std::unique_ptr<ZCloudStorageClient> m_storageClient;
    std::string m_bucketRegion;
    int64_t m_maxCharLength;
    int64_t m_downloadChunkSize;
    bool m_isOdbc3;
    bool m_appendLimit;
    bool m_streamResults;
    bool m_useS3;
    PollClock* m_clock;
};

} // namespace zorbel

#endif
