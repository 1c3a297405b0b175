#include "zorbel/storage/oracle/ZBMCStorageClient.h"

#include "support/interfaces/ILogger.h"
#include "zorbel/ZErrors.h"
#include "zorbel/Zorbel.h"
#include "zorbel/dsi/ZResult.h"
#include "zorbel/rest/Utils.h"
#include "zorbel/results/ResultSet.h"
#include "zorbel/storage/StorageListing.h"
#include "zorbel/storage/oracle/BMCObjectStorageClient.h"
#include "zorbel/storage/oracle/StoreReplies.h"

#include <regex>

using Kelvra::Support::DIAG_GENERAL_ERROR;
using Kelvra::Support::ILogger;

namespace zorbel {

namespace {

const char* const LOG_CLASS = "ZBMCStorageClient";
const char* const SCHEME = "oraclebmc://";

} // namespace

ZBMCStorageClient::ZBMCStorageClient() : m_listingPause(std::chrono::seconds(1))
{
}

ZBMCStorageClient::~ZBMCStorageClient()
{
}

bool ZBMCStorageClient::DoesLabelExist(const std::string& label, ILogger* log) const
{
    return CheckLabelWithClusterApi(label, log);
}

void ZBMCStorageClient::InitClient(const ServiceEndpoint& service, ILogger* log)
{
    m_service = service;
    rapidjson::Document reply;
    Utils::GetAsJson(ZorbelODBC::Z_API, &reply, m_service, log);
    if (StoreReplies::StorageConfig(reply) == nullptr)
    {
        RefreshCredentials(log);
    }
    else
    {
        ReadCredentials(reply);
    }
    if (m_tenantId.empty() || m_userId.empty() || m_keyFingerprint.empty() || m_privateKey.empty())
    {
        if (log != nullptr)
        {
            log->LogWarning("zorbel", LOG_CLASS, "InitClient",
                            "The service gave no complete storage configuration: result files cannot be read");
        }
        return;
    }
    const std::string& host = m_service.m_http.m_oracleBmcHost;
    m_store.reset(new BMCObjectStorageClient(m_tenantId, m_userId, m_keyFingerprint, m_privateKey,
                                             host.empty() ? BMCObjectStorageClient::DEFAULT_HOST : host,
                                             m_service.m_proxy, m_service.m_http, m_service.m_transport));
}

void ZBMCStorageClient::RefreshCredentials(ILogger* log)
{
    rapidjson::Document reply;
    Utils::GetAsJson(ZorbelODBC::Z_API, &reply, m_service, log);
    ReadCredentials(reply);
}

void ZBMCStorageClient::ReadCredentials(const rapidjson::Value& reply)
{
    const rapidjson::Value* config = StoreReplies::StorageConfig(reply);
    if (config == nullptr)
    {
        return;
    }
    m_tenantId = StoreReplies::Text(*config, "tenant_id");
    m_userId = StoreReplies::Text(*config, "user_id");
    m_keyFingerprint = StoreReplies::Text(*config, "key_finger_print");
    m_privateKey = StoreReplies::Text(*config, "api_private_rsa_key");
}

std::vector<std::string> ZBMCStorageClient::getResultLocations()
{
    const std::string file = SCHEME + GetStorageLocation() + GetCommandPath();
    return {file, file + ".dir"};
}

void ZBMCStorageClient::verifyResponse(const RestAction::Response& reply, ILogger* log)
{
    StoreReplies::Verify(reply, "BMCInvalidResponse", LOG_CLASS, log);
}

bool ZBMCStorageClient::ParseLocation(const std::string& location, std::string& bucket, std::string& namespaceName,
                                      std::string& prefix)
{
    static const std::regex PATTERN("^oraclebmc://(.*)@(.*?)(?:/(.+))?$");
    std::smatch match;
    if (!std::regex_match(location, match, PATTERN))
    {
        return false;
    }
    bucket = match[1].str();
    namespaceName = match[2].str();
    prefix = match[3].str();
    return true;
}

void ZBMCStorageClient::ProcessResultsHelper(std::vector<std::string> locations, ZorbelODBC::ZResult* result,
                                             ILogger* log, ZQuery* query)
{
    if (!StorageListing::StartListing(locations, result, query))
    {
        return;
    }
    Store();
    if (locations.size() == 2)
    {
        ListDirectory(locations[1], result, log, query);
    }
    else
    {
        QueueSingleFile(locations[0], result, log);
    }
    if (log != nullptr)
    {
        log->LogDebug("zorbel", LOG_CLASS, "ProcessResultsHelper", "Finished Listing");
    }
    StorageListing::CompleteListing(result);
}

void ZBMCStorageClient::UseLocation(const std::string& location, bool isFile, std::string& bucket,
                                    std::string& namespaceName, std::string& prefix)
{
    if (!ParseLocation(location, bucket, namespaceName, prefix) || (isFile && prefix.empty()))
    {
        ZErrors::Raise(DIAG_GENERAL_ERROR, "ZInvalidStorageLocation", {location});
    }
    std::lock_guard<std::mutex> lock(m_locationLock);
    m_bucket = bucket;
    m_namespace = namespaceName;
}

void ZBMCStorageClient::ListDirectory(const std::string& location, ZorbelODBC::ZResult* result, ILogger* log,
                                      ZQuery* query)
{
    result->SetDelimiter('\x01');
    if (log != nullptr)
    {
        log->LogDebug("zorbel", LOG_CLASS, "ProcessResultsHelper", "Received object storage location: %s",
                      location.c_str());
    }
    std::string bucket;
    std::string namespaceName;
    std::string prefix;
    UseLocation(location, false, bucket, namespaceName, prefix);
    StorageListing::RunPasses(
        [&](const StorageListing::IsQueued& isQueued, ZResultFileQueue& found) {
            std::string start;
            do
            {
                RestAction::Response reply;
                Store().ListObjects(namespaceName, bucket, prefix, start, reply);
                verifyResponse(reply, log);
                rapidjson::Document page;
                StoreReplies::ParseListing(reply.body, location, page);
                if (!page.IsObject())
                {
                    StoreReplies::RaiseBadListing(location);
                }
                const rapidjson::Value& objects = StoreReplies::ArrayMember(page, "objects", location);
                for (const rapidjson::Value& entry : objects.GetArray())
                {
                    // A file queued by an earlier pass is not sized again.
                    const std::string name = StoreReplies::Name(entry, location);
                    if (!isQueued(name))
                    {
                        found.emplace_back(name, ObjectSize(bucket, namespaceName, name, log));
                    }
                }
                const std::string next = StoreReplies::Text(page, "nextStartWith");
                if (!next.empty() && next == start)
                {
                    // A store that names the same page again would be listed forever.
                    StoreReplies::RaiseBadListing(location);
                }
                start = next;
            } while (!start.empty());
        },
        result, query, log, LOG_CLASS, m_listingPause);
}

void ZBMCStorageClient::QueueSingleFile(const std::string& location, ZorbelODBC::ZResult* result, ILogger* log)
{
    if (log != nullptr)
    {
        log->LogDebug("zorbel", LOG_CLASS, "ProcessResultsHelper", "Received object storage file: %s",
                      location.c_str());
    }
    std::string bucket;
    std::string namespaceName;
    std::string name;
    UseLocation(location, true, bucket, namespaceName, name);
    result->AddFiles({{name, ObjectSize(bucket, namespaceName, name, log)}});
}

long long ZBMCStorageClient::ObjectSize(const std::string& bucket, const std::string& namespaceName,
                                        const std::string& name, ILogger* log)
{
    RestAction::Response reply;
    Store().HeadObjects(namespaceName, bucket, name, reply);
    verifyResponse(reply, log);
    return StoreReplies::ContentLength(reply, name);
}

long long ZBMCStorageClient::Download(long long end, ZorbelODBC::DeleteRow deleteRow, ZResultFileQueue& files,
                                      long long offset, ResultSet* rows, ILogger* log)
{
    BMCObjectStorageClient& store = Store();
    const std::string name = files.front().first;
    std::string bucket;
    std::string namespaceName;
    {
        std::lock_guard<std::mutex> lock(m_locationLock);
        bucket = m_bucket;
        namespaceName = m_namespace;
    }
    if (log != nullptr)
    {
        log->LogDebug("zorbel", LOG_CLASS, "Download", "Downloading file : %s", name.c_str());
    }
    RestAction::Response reply;
    store.GetObjects(namespaceName, bucket, name, offset, end, reply);
    verifyResponse(reply, log);
    const std::string* contentRange = reply.Header("Content-Range");
    StorageListing::RequireRange(offset, end, reply.status, contentRange != nullptr ? *contentRange : std::string(),
                                 reply.body, name);
    return static_cast<long long>(rows->AddRows(reply.body, deleteRow, log));
}

BMCObjectStorageClient& ZBMCStorageClient::Store() const
{
    if (!m_store)
    {
        ZErrors::Raise(DIAG_GENERAL_ERROR, "ZStorageClientNotReady");
    }
    return *m_store;
}

} // namespace zorbel
