#ifndef ZORBEL_STORAGE_AZURE_ZAZURESTORAGECLIENT_H
#define ZORBEL_STORAGE_AZURE_ZAZURESTORAGECLIENT_H

#include "zorbel/storage/ZCloudStorageClient.h"

#include <chrono>
#include <memory>
#include <string>

namespace zorbel {

class AzureBlobClient;

/// The storage client of accounts whose results the service writes to Azure
/// Blob storage. Its Shared Key connection string is built from the account's
/// "storage_config" (the "AzureBlobEndpoint" setting adds a BlobEndpoint); a
/// missing configuration or a malformed string is logged and leaves it without
/// a blob client, and then every listing and download fails clearly. Locations
/// are "wasb://container@account.blob.core.windows.net/path": a directory is
/// listed by prefix (while streaming, pass after pass), a single file by its
/// properties; files are queued as "container/blob" and read in ranges. The
/// key and the connection string never reach a log or an error.
class ZAzureStorageClient : public ZCloudStorageClient
{
public:
    ZAzureStorageClient();
    ~ZAzureStorageClient() override;

    /// The v2 cluster check.
    bool DoesLabelExist(const std::string& label, Kelvra::Support::ILogger* log) const override;
    long long Download(long long end, ZorbelODBC::DeleteRow deleteRow, ZResultFileQueue& files, long long offset,
                       zorbel::ResultSet* rows, Kelvra::Support::ILogger* log) override;
    void InitClient(const zorbel::ServiceEndpoint& service, Kelvra::Support::ILogger* log) override;
    void ProcessResultsHelper(std::vector<std::string> locations, ZorbelODBC::ZResult* result,
                              Kelvra::Support::ILogger* log, zorbel::ZQuery* query) override;
    /// Reads "api/v1.2/accounts/creds" again and keeps the account's name and
    /// key; the blob client is not rebuilt.
    void RefreshCredentials(Kelvra::Support::ILogger* log) override;
    /// "wasb://" + command path and the same + ".dir".
    std::vector<std::string> getResultLocations() override;

    /// Splits a location into container and path (the blob prefix or name;
    /// empty when the location has none); false when it is no wasb:// location
    /// of Azure's blob service.
    static bool ParseLocation(const std::string& location, std::string& container, std::string& path);

    AzureBlobClient* GetBlobClient() const { return m_blobClient.get(); }
    void SetListingPause(std::chrono::milliseconds pause) { m_listingPause = pause; }

private:
    AzureBlobClient& RequireBlobClient() const;

    std::unique_ptr<AzureBlobClient> m_blobClient;
    std::string m_accountName;
    std::string m_accessKey;
    std::chrono::milliseconds m_listingPause;
};

} // namespace zorbel

#endif
