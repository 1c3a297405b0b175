#include "zorbel/storage/azure/ZAzureStorageClient.h"

#include "support/interfaces/ILogger.h"
#include "zorbel/ZErrors.h"
#include "zorbel/Zorbel.h"
#include "zorbel/dsi/ZResult.h"
#include "zorbel/rest/Utils.h"
#include "zorbel/results/ResultSet.h"
#include "zorbel/storage/StorageListing.h"
#include "zorbel/storage/azure/AzureBlobClient.h"
#include "zorbel/storage/azure/AzureConnectionString.h"

#include <regex>

namespace zorbel {

namespace {

const char* const LOG_NAMESPACE = "zorbel";
const char* const LOG_CLASS = "ZAzureStorageClient";
const char* const STORE_NAME = "Azure Blob storage";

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

// The account's "storage_config" object, or null.
const rapidjson::Value* StorageConfig(const rapidjson::Document& reply)
{
    if (!reply.IsObject())
    {
        return nullptr;
    }
    rapidjson::Value::ConstMemberIterator config = reply.FindMember("storage_config");
    return config != reply.MemberEnd() && config->value.IsObject() ? &config->value : nullptr;
}

} // namespace

ZAzureStorageClient::ZAzureStorageClient() : m_listingPause(1000)
{
}

ZAzureStorageClient::~ZAzureStorageClient()
{
}

bool ZAzureStorageClient::ParseLocation(const std::string& location, std::string& container, std::string& path)
{
    // The container (before the last "@"), the account's host on the blob
    // service, then optionally "/" and the path.
    static const std::regex PATTERN("wasb://(.*)@.*.blob.core.windows.net(/(.+))?", std::regex::ECMAScript);
    std::smatch match;
    if (!std::regex_match(location, match, PATTERN) || match[1].length() == 0)
    {
        return false;
    }
    container = match[1].str();
    path = match[3].matched ? match[3].str() : std::string();
    return true;
}

void ZAzureStorageClient::InitClient(const zorbel::ServiceEndpoint& service, Kelvra::Support::ILogger* log)
{
    m_service = service;
    rapidjson::Document reply;
    Utils::GetAsJson(ZorbelODBC::Z_API, &reply, m_service, log);
    if (const rapidjson::Value* config = StorageConfig(reply))
    {
        m_accountName = StringMember(*config, "account_name");
        m_accessKey = StringMember(*config, "access_key");
        std::string connection = "DefaultEndpointsProtocol=https;AccountName=" + m_accountName +
                                 ";AccountKey=" + m_accessKey + ";EndpointSuffix=" +
                                 AzureConnectionString::PUBLIC_SUFFIX;
        if (!service.m_http.m_azureBlobEndpoint.empty())
        {
            connection += ";BlobEndpoint=" + service.m_http.m_azureBlobEndpoint;
        }
        AzureConnectionString parsed;
        std::string problem;
        if (parsed.Parse(connection, problem))
        {
            m_blobClient.reset(new AzureBlobClient(parsed, service.m_proxy, service.m_http, service.m_transport));
        }
        else
        {
            // Not an error of the connection: inline results still work.
            log->LogDebug(LOG_NAMESPACE, LOG_CLASS, "InitClient", "Azure Storage Exception: %s", problem.c_str());
            m_blobClient.reset();
        }
    }
    else
    {
        log->LogDebug(LOG_NAMESPACE, LOG_CLASS, "InitClient", "The account has no storage configuration");
    }
    RefreshCredentials(log);
}

void ZAzureStorageClient::RefreshCredentials(Kelvra::Support::ILogger* log)
{
    rapidjson::Document reply;
    Utils::GetAsJson(ZorbelODBC::Z_API, &reply, m_service, log);
    if (const rapidjson::Value* config = StorageConfig(reply))
    {
        m_accountName = StringMember(*config, "account_name");
        m_accessKey = StringMember(*config, "access_key");
    }
}

bool ZAzureStorageClient::DoesLabelExist(const std::string& label, Kelvra::Support::ILogger* log) const
{
    return CheckLabelWithClusterApi(label, log);
}

AzureBlobClient& ZAzureStorageClient::RequireBlobClient() const
{
    if (!m_blobClient)
    {
        ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZStoreNoClient", {STORE_NAME});
    }
    return *m_blobClient;
}

void ZAzureStorageClient::ProcessResultsHelper(std::vector<std::string> locations, ZorbelODBC::ZResult* result,
                                               Kelvra::Support::ILogger* log, zorbel::ZQuery* query)
{
    if (!StorageListing::StartListing(locations, result, query))
    {
        return;
    }
    const std::string& location = locations.back();
    if (locations.size() == 2)
    {
        result->SetDelimiter('\x01');
        log->LogDebug(LOG_NAMESPACE, LOG_CLASS, "ProcessResults", "Received Container location: %s",
                      location.c_str());
    }
    std::string container;
    std::string path;
    if (!ParseLocation(location, container, path))
    {
        ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZInvalidStorageLocation", {location});
    }
    AzureBlobClient& blobs = RequireBlobClient();
    if (locations.size() == 2)
    {
        // The directory's files lie below "<path>/": a bare prefix would also
        // take those of "<path>2/".
        const std::string prefix = path.empty() || path.back() == '/' ? path : path + "/";
        StorageListing::RunPasses(
            [&](const StorageListing::IsQueued&, ZResultFileQueue& files) {
                ZResultFileQueue listed;
                blobs.ListBlobs(container, prefix, listed);
                for (const auto& blob : listed)
                {
                    files.emplace_back(container + "/" + blob.first, blob.second);
                }
            },
            result, query, log, LOG_CLASS, m_listingPause);
    }
    else
    {
        if (path.empty())
        {
            ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZInvalidStorageLocation", {location});
        }
        const long long size = blobs.GetBlobSize(container, path);
        if (size > 0)
        {
            result->AddFile(container + "/" + path, size);
        }
    }
    StorageListing::CompleteListing(result);
}

long long ZAzureStorageClient::Download(long long end, ZorbelODBC::DeleteRow deleteRow, ZResultFileQueue& files,
                                        long long offset, zorbel::ResultSet* rows, Kelvra::Support::ILogger* log)
{
    AzureBlobClient& blobs = RequireBlobClient();
    const std::string& name = files.front().first;
    const size_t slash = name.find('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == name.size())
    {
        ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZInvalidStorageLocation", {name});
    }
    std::string text;
    blobs.GetRange(name.substr(0, slash), name.substr(slash + 1), offset, end, text);
    log->LogDebug(LOG_NAMESPACE, LOG_CLASS, "Download", "Getting %llu bytes of chunk with offset %lld from file %s",
                  static_cast<unsigned long long>(text.size()), offset, name.c_str());
    return static_cast<long long>(rows->AddRows(text, deleteRow, log));
}

std::vector<std::string> ZAzureStorageClient::getResultLocations()
{
    const std::string file = "wasb://" + storageLocation + GetCommandPath();
    return {file, file + ".dir"};
}

} // namespace zorbel
