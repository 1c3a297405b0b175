#include "zorbel/storage/azure/ZAzureStorageClient.h"

#include "support/interfaces/ILogger.h"
#include "zorbel/ZErrors.h"
#include "zorbel/storage/azure/AzureBlobClient.h"
#include "zorbel/storage/azure/AzureConnectionString.h"

#include <regex>

namespace zorbel {

namespace {

const char* const AZURE_LOG_CLASS = "ZAzureStorageClient";
const char* const AZURE_STORE_NAME = "Azure Blob storage";

} // namespace

ZAzureStorageClient::ZAzureStorageClient()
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
    const StoreCredentials config = Account().GetCredentials(StoreAccount::STORAGE_CONFIG);
    if (config.m_present)
    {
        m_accountName = config.Text("account_name");
        m_accessKey = config.Text("access_key");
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
            log->LogDebug("zorbel", AZURE_LOG_CLASS, "InitClient", "Azure Storage Exception: %s", problem.c_str());
            m_blobClient.reset();
        }
    }
    else
    {
        log->LogDebug("zorbel", AZURE_LOG_CLASS, "InitClient", "The account has no storage configuration");
    }
    RefreshCredentials(log);
}

void ZAzureStorageClient::RefreshCredentials(Kelvra::Support::ILogger*)
{
    const StoreCredentials config = Account().GetCredentials(StoreAccount::STORAGE_CONFIG);
    if (config.m_present)
    {
        m_accountName = config.Text("account_name");
        m_accessKey = config.Text("access_key");
    }
}

bool ZAzureStorageClient::DoesLabelExist(const std::string& label, Kelvra::Support::ILogger*) const
{
    return Account().HasClusterLabel(label, false);
}

AzureBlobClient& ZAzureStorageClient::RequireBlobClient() const
{
    if (!m_blobClient)
    {
        ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZStoreNoClient", {AZURE_STORE_NAME});
    }
    return *m_blobClient;
}

void ZAzureStorageClient::SplitLocation(const std::string& location, bool isFile, std::string& container,
                                        std::string& path) const
{
    if (!ParseLocation(location, container, path) || (isFile && path.empty()))
    {
        ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZInvalidStorageLocation", {location});
    }
}

bool ZAzureStorageClient::BeginListing(const std::vector<std::string>& locations, Kelvra::Support::ILogger* log)
{
    const bool directory = locations.size() == 2;
    if (directory && log != nullptr)
    {
        log->LogDebug("zorbel", AZURE_LOG_CLASS, "ProcessResults", "Received Container location: %s",
                      locations.back().c_str());
    }
    std::string container;
    std::string path;
    SplitLocation(locations.back(), false, container, path);
    RequireBlobClient();
    SplitLocation(locations.back(), !directory, container, path);
    return directory;
}

void ZAzureStorageClient::ListFiles(const std::vector<std::string>& locations, const IsQueued&,
                                    ZResultFileQueue& files, Kelvra::Support::ILogger*)
{
    AzureBlobClient& blobs = RequireBlobClient();
    std::string container;
    std::string path;
    SplitLocation(locations.back(), locations.size() != 2, container, path);
    if (locations.size() == 2)
    {
        // The directory's files lie below "<path>/": a bare prefix would also
        // take those of "<path>2/".
        const std::string prefix = path.empty() || path.back() == '/' ? path : path + "/";
        ZResultFileQueue listed;
        blobs.ListBlobs(container, prefix, listed);
        for (const auto& blob : listed)
        {
            files.emplace_back(container + "/" + blob.first, blob.second);
        }
        return;
    }
    const long long size = blobs.GetBlobSize(container, path);
    if (size > 0)
    {
        files.emplace_back(container + "/" + path, size);
    }
}

void ZAzureStorageClient::ReadRange(const std::string& name, long long offset, long long end, std::string& text,
                                    Kelvra::Support::ILogger* log)
{
    AzureBlobClient& blobs = RequireBlobClient();
    const size_t slash = BlobSlash(name);
    blobs.GetRange(name.substr(0, slash), name.substr(slash + 1), offset, end, text);
    if (log != nullptr)
    {
        log->LogDebug("zorbel", AZURE_LOG_CLASS, "Download",
                      "Getting %llu bytes of chunk with offset %lld from file %s",
                      static_cast<unsigned long long>(text.size()), offset, name.c_str());
    }
}

long long ZAzureStorageClient::StreamRange(const std::string& name, long long offset, long long end,
                                           const RangeSink& sink, Kelvra::Support::ILogger* log)
{
    AzureBlobClient& blobs = RequireBlobClient();
    const size_t slash = BlobSlash(name);
    const long long handed = blobs.StreamRange(name.substr(0, slash), name.substr(slash + 1), offset, end, sink);
    if (log != nullptr)
    {
        log->LogDebug("zorbel", AZURE_LOG_CLASS, "Download", "Streamed %lld bytes of chunk with offset %lld from file %s",
                      handed, offset, name.c_str());
    }
    return handed;
}

size_t ZAzureStorageClient::BlobSlash(const std::string& name)
{
    const size_t slash = name.find('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == name.size())
    {
        ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZInvalidStorageLocation", {name});
    }
    return slash;
}

std::vector<std::string> ZAzureStorageClient::getResultLocations()
{
    const std::string file = "wasb://" + storageLocation + GetCommandPath();
    return {file, file + ".dir"};
}

} // namespace zorbel
