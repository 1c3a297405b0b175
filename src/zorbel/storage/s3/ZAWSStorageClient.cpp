#include "zorbel/storage/s3/ZAWSStorageClient.h"

#include "support/interfaces/ILogger.h"
#include "zorbel/ZErrors.h"
#include "zorbel/storage/s3/AWS.h"
#include "zorbel/storage/s3/AwsKeyCache.h"

namespace zorbel {

namespace {

const char* const S3_LOG_CLASS = "ZAWSStorageClient";

} // namespace

ZAWSStorageClient::ZAWSStorageClient(const std::string& region) : m_region(region)
{
}

ZAWSStorageClient::~ZAWSStorageClient()
{
}

void ZAWSStorageClient::CreateAws(Kelvra::Support::ILogger* log)
{
    AWS::Keys keys;
    keys.m_accessKey = m_accessKey;
    keys.m_secretKey = m_secretKey;
    keys.m_sessionToken = m_sessionToken;
    m_aws.reset(new AWS(keys, m_service, m_region, log, &Account()));
}

void ZAWSStorageClient::InitClient(const zorbel::ServiceEndpoint& service, Kelvra::Support::ILogger* log)
{
    m_service = service;
    AwsKeyCache::Entry cached;
    if (AwsKeyCache::Find(service.m_baseUrl, service.m_apiToken, cached))
    {
        m_accessKey = cached.m_accessKey;
        m_secretKey = cached.m_secretKey;
        m_sessionToken.clear();
        storageLocation = cached.m_defaultLocation;
        CreateAws(log);
        return;
    }

    const StoreCredentials account = Account().GetCredentials(StoreAccount::ACCOUNT_KEYS);
    const std::string accessKey = account.Text("storage_access_key");
    const std::string secretKey = account.Text("storage_secret_key");
    if (!accessKey.empty() && !secretKey.empty())
    {
        m_accessKey = accessKey;
        m_secretKey = secretKey;
        m_sessionToken.clear();
        storageLocation = account.Text("storage_location");
        AwsKeyCache::Entry entry;
        entry.m_accessKey = accessKey;
        entry.m_secretKey = secretKey;
        entry.m_defaultLocation = storageLocation;
        AwsKeyCache::Store(service.m_baseUrl, service.m_apiToken, entry);
        CreateAws(log);
        return;
    }

    RefreshCredentials(log);
    if (!m_accessKey.empty() && !m_secretKey.empty() && !m_sessionToken.empty())
    {
        CreateAws(log);
    }
    else
    {
        m_aws.reset();
        if (log != nullptr)
        {
            log->LogError("zorbel", S3_LOG_CLASS, "InitClient", "The service gave no S3 keys for this account");
        }
    }
}

void ZAWSStorageClient::RefreshCredentials(Kelvra::Support::ILogger* log)
{
    (void)log;
    const StoreCredentials reply = Account().GetCredentials(StoreAccount::TEMPORARY_KEYS);
    const std::string accessKey = reply.Text("storage_access_key");
    const std::string secretKey = reply.Text("storage_secret_key");
    const std::string sessionToken = reply.Text("session_token");
    // Temporary keys are only good with their token, so they never go into
    // the cache of fixed keys.
    if (!accessKey.empty() && !secretKey.empty() && !sessionToken.empty())
    {
        m_accessKey = accessKey;
        m_secretKey = secretKey;
        m_sessionToken = sessionToken;
    }
}

bool ZAWSStorageClient::DoesLabelExist(const std::string& label, Kelvra::Support::ILogger*) const
{
    return Account().HasClusterLabel(label, true);
}

AWS& ZAWSStorageClient::RequireAws() const
{
    if (!m_aws)
    {
        ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZStoreNoClient", {"S3"});
    }
    return *m_aws;
}

bool ZAWSStorageClient::BeginListing(const std::vector<std::string>& locations, Kelvra::Support::ILogger* log)
{
    RequireAws();
    const bool directory = locations.size() == 2;
    if (log != nullptr)
    {
        log->LogDebug("zorbel", S3_LOG_CLASS, "ProcessResultsHelper",
                      directory ? "Received S3 location: %s" : "Received S3 file: %s", locations.back().c_str());
    }
    return directory;
}

void ZAWSStorageClient::ListFiles(const std::vector<std::string>& locations, const IsQueued&, ZResultFileQueue& files,
                                  Kelvra::Support::ILogger*)
{
    AWS& aws = RequireAws();
    if (locations.size() == 2)
    {
        aws.GetFilesWithPrefix(locations[1], files);
        return;
    }
    const std::string& location = locations[0];
    std::string bucket;
    std::string key;
    AWS::GetStringAndPath(location, bucket, key);
    const long long size = aws.GetObjectMData(bucket, key);
    if (size > 0)
    {
        files.emplace_back(location, size);
    }
}

void ZAWSStorageClient::ReadRange(const std::string& name, long long offset, long long end, std::string& text,
                                  Kelvra::Support::ILogger* log)
{
    AWS& aws = RequireAws();
    if (log != nullptr)
    {
        log->LogDebug("zorbel", S3_LOG_CLASS, "Download", "Downloading file : %s", name.c_str());
    }
    const long long received = aws.GetObject(name, text, offset, end);
    if (log != nullptr)
    {
        log->LogDebug("zorbel", S3_LOG_CLASS, "Download", "Getting %lld bytes of chunk with offset %lld from file %s",
                      received, offset, name.c_str());
    }
}

long long ZAWSStorageClient::StreamRange(const std::string& name, long long offset, long long end,
                                       const RangeSink& sink, Kelvra::Support::ILogger* log)
{
    AWS& aws = RequireAws();
    const long long handed = aws.StreamObject(name, offset, end, sink);
    if (log != nullptr)
    {
        log->LogDebug("zorbel", S3_LOG_CLASS, "Download", "Streamed %lld bytes of chunk with offset %lld from file %s",
                      handed, offset, name.c_str());
    }
    return handed;
}

std::vector<std::string> ZAWSStorageClient::getResultLocations()
{
    const std::string file = "s3://" + storageLocation + GetCommandPath();
    return {file, file + ".dir/"};
}

} // namespace zorbel
