#ifndef ZORBEL_STORAGE_AZURE_ZAZURESTORAGECLIENT_H
#define ZORBEL_STORAGE_AZURE_ZAZURESTORAGECLIENT_H

#include "zorbel/storage/ZCloudStorageClient.h"

#include <memory>
#include <string>

namespace zorbel {

class AzureBlobClient;

/// The storage client of accounts whose results the service writes to Azure
/// Blob storage. Its Shared Key connection string is built from the account's
/// "storage_config" (the "AzureBlobEndpoint" setting adds a BlobEndpoint); a
/// missing configuration or a malformed string is logged and leaves it without
/// a blob client, and then every listing and read fails clearly. Locations
/// are "wasb://container@account.blob.core.windows.net/path": a directory is
/// listed by prefix, a single file by its properties; files are named
/// "container/blob" and read in ranges. The key and the connection string
/// never reach a log or an error.
class ZAzureStorageClient : public ZCloudStorageClient
{
public:
    ZAzureStorageClient();
    ~ZAzureStorageClient() override;

    /// The account's cluster by its label.
    bool DoesLabelExist(const std::string& label, Kelvra::Support::ILogger* log) const override;
    void InitClient(const zorbel::ServiceEndpoint& service, Kelvra::Support::ILogger* log) override;
    /// Reads the account's storage configuration again and keeps the account's
    /// name and key; the blob client is not rebuilt.
    void RefreshCredentials(Kelvra::Support::ILogger* log) override;
    /// "wasb://" + command path and the same + ".dir".
    std::vector<std::string> getResultLocations() override;

    /// A directory (two locations) or a single file; raises
    /// "ZInvalidStorageLocation" for a location of no blob, "ZStoreNoClient"
    /// without a blob client.
    bool BeginListing(const std::vector<std::string>& locations, Kelvra::Support::ILogger* log) override;
    /// The blobs under "<path>/", sizes 0 included; a single file when its
    /// size is above 0.
    void ListFiles(const std::vector<std::string>& locations, const IsQueued& isQueued, ZResultFileQueue& files,
                   Kelvra::Support::ILogger* log) override;
    void ReadRange(const std::string& name, long long offset, long long end, std::string& text,
                   Kelvra::Support::ILogger* log) override;
    long long StreamRange(const std::string& name, long long offset, long long end, const RangeSink& sink,
                          Kelvra::Support::ILogger* log) override;
    const char* LogClass() const override { return "ZAzureStorageClient"; }

    /// Splits a location into container and path (the blob prefix or name;
    /// empty when the location has none); false when it is no wasb:// location
    /// of Azure's blob service.
    static bool ParseLocation(const std::string& location, std::string& container, std::string& path);

    AzureBlobClient* GetBlobClient() const { return m_blobClient.get(); }

private:
    AzureBlobClient& RequireBlobClient() const;
    /// Where a read's name ("container/blob") splits; raises
    /// "ZInvalidStorageLocation" for a name of no blob.
    static size_t BlobSlash(const std::string& name);
    /// The location's container and path; raises "ZInvalidStorageLocation"
    /// when it is none, or names no blob where a file is wanted.
    void SplitLocation(const std::string& location, bool isFile, std::string& container, std::string& path) const;

    std::unique_ptr<AzureBlobClient> m_blobClient;
    std::string m_accountName;
    std::string m_accessKey;
};

} // namespace zorbel

#endif
