#include "zorbel/storage/s3/ZAWSStorageClient.h"

#include "support/interfaces/ILogger.h"
#include "zorbel/ZErrors.h"
#include "zorbel/Zorbel.h"
#include "zorbel/dsi/ZResult.h"
#include "zorbel/rest/Utils.h"
#include "zorbel/results/ResultSet.h"
#include "zorbel/storage/StorageListing.h"
#include "zorbel/storage/s3/AWS.h"
#include "zorbel/storage/s3/AwsKeyCache.h"

namespace zorbel {

namespace {

const char* const LOG_NAMESPACE = "zorbel";
const char* const LOG_CLASS = "ZAWSStorageClient";

std::string StringMember(const rapidjson::Value& object, const char* name)
{
    if (!object.IsObject())
    {
        return std::string();
    }
    rapidjson::Value::ConstMemberIterator member = object.FindMember(name);
    if (member == object.MemberEnd() || !member->value.IsString())
    {
        return std::string();
    }
    return std::string(member->value.GetString(), member->value.GetStringLength());
}

} // namespace

ZAWSStorageClient::ZAWSStorageClient(const std::string& region) : m_region(region), m_listingPause(1000)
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
    m_aws.reset(new AWS(keys, m_service, m_region, log));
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

    rapidjson::Document account;
    Utils::GetAsJson(ZorbelODBC::Z_AWS_API, &account, m_service, log);
    const std::string accessKey = StringMember(account, "storage_access_key");
    const std::string secretKey = StringMember(account, "storage_secret_key");
    if (!accessKey.empty() && !secretKey.empty())
    {
        m_accessKey = accessKey;
        m_secretKey = secretKey;
        m_sessionToken.clear();
        storageLocation = StringMember(account, "storage_location");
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
        log->LogError(LOG_NAMESPACE, LOG_CLASS, "InitClient", "The service gave no S3 keys for this account");
    }
}

void ZAWSStorageClient::RefreshCredentials(Kelvra::Support::ILogger* log)
{
    rapidjson::Document document;
    Utils::GetAsJson(ZorbelODBC::Z_AWS_IAMPI, &document, m_service, log);
    const std::string accessKey = StringMember(document, "storage_access_key");
    const std::string secretKey = StringMember(document, "storage_secret_key");
    const std::string sessionToken = StringMember(document, "session_token");
    // Temporary keys are only good with their token, so they never go into
    // the cache of fixed keys.
    if (!accessKey.empty() && !secretKey.empty() && !sessionToken.empty())
    {
        m_accessKey = accessKey;
        m_secretKey = secretKey;
        m_sessionToken = sessionToken;
    }
}

bool ZAWSStorageClient::DoesLabelExist(const std::string& label, Kelvra::Support::ILogger* log) const
{
    rapidjson::Document document;
    Utils::GetAsJson(ZorbelODBC::Z_AWS_CLUSTER, &document, m_service, log);
    if (!document.IsArray())
    {
        return false;
    }
    for (const rapidjson::Value& element : document.GetArray())
    {
        if (!element.IsObject() || !element.HasMember("cluster") || !element["cluster"].IsObject())
        {
            continue;
        }
        const rapidjson::Value& cluster = element["cluster"];
        rapidjson::Value::ConstMemberIterator labels = cluster.FindMember("label");
        if (labels == cluster.MemberEnd() || !labels->value.IsArray())
        {
            continue;
        }
        for (const rapidjson::Value& name : labels->value.GetArray())
        {
            if (name.IsString() && label == std::string(name.GetString(), name.GetStringLength()))
            {
                return true;
            }
        }
    }
    return false;
}

AWS& ZAWSStorageClient::RequireAws() const
{
    if (!m_aws)
    {
        ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZStoreNoClient", {"S3"});
    }
    return *m_aws;
}

void ZAWSStorageClient::ProcessResultsHelper(std::vector<std::string> locations, ZorbelODBC::ZResult* result,
                                             Kelvra::Support::ILogger* log, zorbel::ZQuery* query)
{
    log->LogFunctionEntrance(LOG_NAMESPACE, LOG_CLASS, "ProcessResultsHelper");
    if (!StorageListing::StartListing(locations, result, query))
    {
        return;
    }
    AWS& aws = RequireAws();
    if (locations.size() == 2)
    {
        result->SetDelimiter('\x01');
        const std::string prefix = locations[1];
        log->LogDebug(LOG_NAMESPACE, LOG_CLASS, "ProcessResultsHelper", "Received S3 location: %s", prefix.c_str());
        StorageListing::RunPasses(
            [&](const StorageListing::IsQueued&, ZResultFileQueue& files) { aws.GetFilesWithPrefix(prefix, files); },
            result, query, log, LOG_CLASS, m_listingPause);
    }
    else
    {
        const std::string& location = locations[0];
        log->LogDebug(LOG_NAMESPACE, LOG_CLASS, "ProcessResultsHelper", "Received S3 file: %s", location.c_str());
        std::string bucket;
        std::string key;
        AWS::GetStringAndPath(location, bucket, key);
        const long long size = aws.GetObjectMData(bucket, key);
        if (size > 0)
        {
            result->AddFile(location, size);
        }
    }
    log->LogDebug(LOG_NAMESPACE, LOG_CLASS, "ProcessResultsHelper", "Finished Listing");
    StorageListing::CompleteListing(result);
}

long long ZAWSStorageClient::Download(long long end, ZorbelODBC::DeleteRow deleteRow, ZResultFileQueue& files,
                                      long long offset, zorbel::ResultSet* rows, Kelvra::Support::ILogger* log)
{
    AWS& aws = RequireAws();
    const std::string name = files.front().first;
    log->LogDebug(LOG_NAMESPACE, LOG_CLASS, "Download", "Downloading file : %s", name.c_str());
    std::string text;
    const long long received = aws.GetObject(name, text, offset, end);
    log->LogDebug(LOG_NAMESPACE, LOG_CLASS, "Download", "Getting %lld bytes of chunk with offset %lld from file %s",
                  received, offset, name.c_str());
    return static_cast<long long>(rows->AddRows(text, deleteRow, log));
}

std::vector<std::string> ZAWSStorageClient::getResultLocations()
{
    const std::string file = "s3://" + storageLocation + GetCommandPath();
    return {file, file + ".dir/"};
}

} // namespace zorbel
