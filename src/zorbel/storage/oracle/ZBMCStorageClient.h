#ifndef ZORBEL_STORAGE_ORACLE_ZBMCSTORAGECLIENT_H
#define ZORBEL_STORAGE_ORACLE_ZBMCSTORAGECLIENT_H

#include "zorbel/storage/ZCloudStorageClient.h"

#include <rapidjson/document.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>

class BMCObjectStorageClient;

namespace RestAction {
struct Response;
}

namespace zorbel {

/// The result-storage client of accounts whose provider is "oracle_bmc", the
/// Oracle Cloud Infrastructure object store. It takes the signing credentials
/// from the service, lists "oraclebmc://<bucket>@<namespace>/<prefix>"
/// locations (every page, a size request per object), and downloads byte
/// ranges, all through BMCObjectStorageClient.
///
/// The store host is the driver setting of the endpoint's transport settings
/// (the default region's host when empty). The private key and the request
/// signatures never reach a log or an error.
class ZBMCStorageClient : public ZCloudStorageClient
{
public:
    ZBMCStorageClient();
    ~ZBMCStorageClient() override;

    bool DoesLabelExist(const std::string& label, Kelvra::Support::ILogger* log) const override;
    /// A signed ranged GET of the front file; a reply that is not the range
    /// asked for raises "ZStoreRangeIgnored" (a range after the first byte
    /// must come back as a range, 206).
    long long Download(long long end, ZorbelODBC::DeleteRow deleteRow, ZResultFileQueue& files, long long offset,
                       zorbel::ResultSet* rows, Kelvra::Support::ILogger* log) override;
    /// "api/v1.2/accounts/creds": tenant, user, key fingerprint and private key
    /// of "storage_config"; without them the client stays without a store
    /// client and every listing or download fails.
    void InitClient(const zorbel::ServiceEndpoint& service, Kelvra::Support::ILogger* log) override;
    /// Two locations: the directory (the second) is listed; one location: that
    /// file is queued with its size. Another count raises
    /// "ZUnexpectedLocationCount", a location that is not
    /// "oraclebmc://<bucket>@<namespace>[/<prefix>]" "ZInvalidStorageLocation".
    void ProcessResultsHelper(std::vector<std::string> locations, ZorbelODBC::ZResult* result,
                              Kelvra::Support::ILogger* log, zorbel::ZQuery* query) override;
    /// Reads the credentials again; the store client is not rebuilt.
    void RefreshCredentials(Kelvra::Support::ILogger* log) override;
    std::vector<std::string> getResultLocations() override;

    /// Accepts 200 and 206; any other status (a failed transfer and a time-out
    /// included) raises "BMCInvalidResponse" with an excerpt of the body.
    static void verifyResponse(const RestAction::Response& reply, Kelvra::Support::ILogger* log);
    /// Bucket (up to the last '@'), namespace (up to the next '/') and prefix
    /// (the rest, possibly empty) of a location; false when it does not match.
    static bool ParseLocation(const std::string& location, std::string& bucket, std::string& namespaceName,
                              std::string& prefix);

    /// The pause between two listing passes of a streaming result (1 s).
    void SetListingPause(std::chrono::milliseconds pause) { m_listingPause = pause; }

private:
    BMCObjectStorageClient& Store() const;
    void ReadCredentials(const rapidjson::Value& reply);
    /// Splits the location (a file's must name an object) and makes its bucket
    /// and namespace those of the downloads; raises "ZInvalidStorageLocation".
    void UseLocation(const std::string& location, bool isFile, std::string& bucket, std::string& namespaceName,
                     std::string& prefix);
    /// The object's size from a HEAD request.
    long long ObjectSize(const std::string& bucket, const std::string& namespaceName, const std::string& name,
                         Kelvra::Support::ILogger* log);
    void ListDirectory(const std::string& location, ZorbelODBC::ZResult* result, Kelvra::Support::ILogger* log,
                       zorbel::ZQuery* query);
    void QueueSingleFile(const std::string& location, ZorbelODBC::ZResult* result, Kelvra::Support::ILogger* log);

    /// Guards the bucket and namespace: written by a listing before its first
    /// file is queued, read by downloads.
    mutable std::mutex m_locationLock;
    std::string m_bucket;
    std::string m_namespace;
    std::unique_ptr<BMCObjectStorageClient> m_store;
    std::string m_tenantId;
    std::string m_userId;
    std::string m_keyFingerprint;
    std::string m_privateKey;
    std::chrono::milliseconds m_listingPause;
};

} // namespace zorbel

#endif
