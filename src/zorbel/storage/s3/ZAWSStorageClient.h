#ifndef ZORBEL_STORAGE_S3_ZAWSSTORAGECLIENT_H
#define ZORBEL_STORAGE_S3_ZAWSSTORAGECLIENT_H

#include "zorbel/storage/ZCloudStorageClient.h"

#include <memory>
#include <string>

class AWS;

namespace zorbel {

/// The storage client of accounts whose results the service writes to S3.
/// Keys: the account's fixed keys (cached for the process per endpoint and
/// API token), else temporary keys with a session token; without either the
/// client has no S3 access and every listing or read fails clearly. The
/// label check reads the v1.2 cluster list. Directories are listed by prefix,
/// single files by HEAD; reads are ranged. Keys never reach a log or an error
/// text.
class ZAWSStorageClient : public ZCloudStorageClient
{
public:
    explicit ZAWSStorageClient(const std::string& region);
    ~ZAWSStorageClient() override;

    /// True when a cluster of the v1.2 list has the label (exact, case counting).
    bool DoesLabelExist(const std::string& label, Kelvra::Support::ILogger* log) const override;
    void InitClient(const zorbel::ServiceEndpoint& service, Kelvra::Support::ILogger* log) override;
    /// Temporary keys from the account, when the reply has all three of them.
    void RefreshCredentials(Kelvra::Support::ILogger* log) override;
    /// "s3://" + location + command path, and the same + ".dir/".
    std::vector<std::string> getResultLocations() override;

    /// A directory (two locations) or a single file; needs the S3 access
    /// ("ZStoreNoClient").
    bool BeginListing(const std::vector<std::string>& locations, Kelvra::Support::ILogger* log) override;
    /// The objects above 0 bytes under the directory, every page; a single
    /// file as named, when its size is above 0.
    void ListFiles(const std::vector<std::string>& locations, const IsQueued& isQueued, ZResultFileQueue& files,
                   Kelvra::Support::ILogger* log) override;
    void ReadRange(const std::string& name, long long offset, long long end, std::string& text,
                   Kelvra::Support::ILogger* log) override;
    long long StreamRange(const std::string& name, long long offset, long long end, const RangeSink& sink,
                          Kelvra::Support::ILogger* log) override;
    const char* LogClass() const override { return "ZAWSStorageClient"; }

    /// The S3 access; null when the service gave no usable keys.
    AWS* GetAws() const { return m_aws.get(); }

private:
    void CreateAws(Kelvra::Support::ILogger* log);
    /// The S3 access, or "ZStoreNoClient".
    AWS& RequireAws() const;

    std::unique_ptr<AWS> m_aws;
    std::string m_accessKey;
    std::string m_secretKey;
    std::string m_sessionToken;
    std::string m_region;
};

} // namespace zorbel

#endif
