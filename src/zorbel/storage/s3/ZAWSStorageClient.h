#ifndef ZORBEL_STORAGE_S3_ZAWSSTORAGECLIENT_H
#define ZORBEL_STORAGE_S3_ZAWSSTORAGECLIENT_H

#include "zorbel/storage/ZCloudStorageClient.h"

#include <chrono>
#include <memory>
#include <string>

class AWS;

namespace zorbel {

/// The storage client of accounts whose results the service writes to S3.
/// Keys: the account's fixed keys (cached for the process per endpoint and
/// API token), else temporary keys with a session token; without either the
/// client has no S3 access and every listing or download fails clearly. The
/// label check reads the v1.2 cluster list. Directories are listed by prefix
/// (while streaming, pass after pass), single files by HEAD; downloads are
/// ranged reads. Keys never reach a log or an error text.
class ZAWSStorageClient : public ZCloudStorageClient
{
public:
    explicit ZAWSStorageClient(const std::string& region);
    ~ZAWSStorageClient() override;

    /// True when a cluster of the v1.2 list has the label (exact, case counting).
    bool DoesLabelExist(const std::string& label, Kelvra::Support::ILogger* log) const override;
    long long Download(long long end, ZorbelODBC::DeleteRow deleteRow, ZResultFileQueue& files, long long offset,
                       zorbel::ResultSet* rows, Kelvra::Support::ILogger* log) override;
    void InitClient(const zorbel::ServiceEndpoint& service, Kelvra::Support::ILogger* log) override;
    void ProcessResultsHelper(std::vector<std::string> locations, ZorbelODBC::ZResult* result,
                              Kelvra::Support::ILogger* log, zorbel::ZQuery* query) override;
    /// Temporary keys from "api/v1.2/accounts/get_creds", when the reply has
    /// all three of them.
    void RefreshCredentials(Kelvra::Support::ILogger* log) override;
    /// "s3://" + location + command path, and the same + ".dir/".
    std::vector<std::string> getResultLocations() override;

    /// The S3 access; null when the service gave no usable keys.
    AWS* GetAws() const { return m_aws.get(); }
    /// The pause between streaming listing passes (about a second).
    void SetListingPause(std::chrono::milliseconds pause) { m_listingPause = pause; }

private:
    void CreateAws(Kelvra::Support::ILogger* log);
    /// The S3 access, or "ZStoreNoClient".
    AWS& RequireAws() const;

    std::unique_ptr<AWS> m_aws;
    std::string m_accessKey;
    std::string m_secretKey;
    std::string m_sessionToken;
    std::string m_region;
    std::chrono::milliseconds m_listingPause;
};

} // namespace zorbel

#endif
