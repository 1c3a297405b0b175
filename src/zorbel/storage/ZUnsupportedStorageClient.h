#ifndef ZORBEL_STORAGE_ZUNSUPPORTEDSTORAGECLIENT_H
#define ZORBEL_STORAGE_ZUNSUPPORTEDSTORAGECLIENT_H

#include "zorbel/storage/ZCloudStorageClient.h"

namespace zorbel {

/// The client of accounts whose store the driver cannot read: inline results
/// work in full, a result stored in files fails with
/// "UnsupportedCloudStorageType". It also stands in for a provider whose own
/// client is not part of the driver.
class ZUnsupportedStorageClient : public ZCloudStorageClient
{
public:
    ZUnsupportedStorageClient();
    ~ZUnsupportedStorageClient() override;

    /// The account's cluster by its label.
    bool DoesLabelExist(const std::string& label, Kelvra::Support::ILogger* log) const override;
    /// Keeps the endpoint; asks nothing.
    void InitClient(const zorbel::ServiceEndpoint& service, Kelvra::Support::ILogger* log) override;
    void RefreshCredentials(Kelvra::Support::ILogger* log) override;
    /// None.
    std::vector<std::string> getResultLocations() override;

    /// Logs a warning and raises "UnsupportedCloudStorageType": no result
    /// file can be listed.
    void CheckResultFilesSupported(Kelvra::Support::ILogger* log) const override;
    bool BeginListing(const std::vector<std::string>& locations, Kelvra::Support::ILogger* log) override;
    void ListFiles(const std::vector<std::string>& locations, const IsQueued& isQueued, ZResultFileQueue& files,
                   Kelvra::Support::ILogger* log) override;
    /// Reads nothing.
    void ReadRange(const std::string& name, long long offset, long long end, std::string& text,
                   Kelvra::Support::ILogger* log) override;
    const char* LogClass() const override { return "ZUnsupportedStorageClient"; }
};

} // namespace zorbel

#endif
