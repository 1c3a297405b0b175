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

    bool DoesLabelExist(const std::string& label, Kelvra::Support::ILogger* log) const override;
    /// Downloads nothing; 0.
    long long Download(long long end, ZorbelODBC::DeleteRow deleteRow, ZResultFileQueue& files, long long offset,
                       zorbel::ResultSet* rows, Kelvra::Support::ILogger* log) override;
    /// Keeps the endpoint; sends nothing.
    void InitClient(const zorbel::ServiceEndpoint& service, Kelvra::Support::ILogger* log) override;
    /// Logs a warning and raises "UnsupportedCloudStorageType".
    void ProcessResultsHelper(std::vector<std::string> locations, ZorbelODBC::ZResult* result,
                              Kelvra::Support::ILogger* log, zorbel::ZQuery* query) override;
    void RefreshCredentials(Kelvra::Support::ILogger* log) override;
    /// None.
    std::vector<std::string> getResultLocations() override;
};

} // namespace zorbel

#endif
