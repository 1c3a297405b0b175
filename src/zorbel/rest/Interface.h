#ifndef ZORBEL_REST_INTERFACE_H
#define ZORBEL_REST_INTERFACE_H

#include "zorbel/rest/CurlGlobal.h"
#include "zorbel/rest/InterfaceSettings.h"
#include "zorbel/rest/ServiceEndpoint.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>

class ZCloudStorageClient;

namespace Kelvra {
namespace Support {
class ILogger;
}
} // namespace Kelvra

namespace zorbel {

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

    Kelvra::Support::ILogger* m_logger;
    const char* m_className;

private:
    CurlGlobal m_curl;
    bool m_catalogsSupported;
    std::string m_schemaName;
    std::string m_catalog;
    ServiceEndpoint m_service;
    std::string m_clusterLabel;
    std::string m_commandPath;
    std::unique_ptr<ZCloudStorageClient> m_storageClient;
    std::set<std::string> m_catalogNames;
    std::string m_bucketRegion;
    int64_t m_maxCharLength;
    bool m_isOdbc3;
    bool m_appendLimit;
    bool m_streamResults;
    bool m_useS3;
};

} // namespace zorbel

#endif
