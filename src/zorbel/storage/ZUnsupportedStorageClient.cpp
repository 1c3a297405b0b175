#include "zorbel/storage/ZUnsupportedStorageClient.h"

#include "support/interfaces/ILogger.h"
#include "zorbel/ZErrors.h"

namespace zorbel {

ZUnsupportedStorageClient::ZUnsupportedStorageClient()
{
}

ZUnsupportedStorageClient::~ZUnsupportedStorageClient()
{
}

bool ZUnsupportedStorageClient::DoesLabelExist(const std::string& label, Kelvra::Support::ILogger*) const
{
    return Account().HasClusterLabel(label, false);
}

void ZUnsupportedStorageClient::InitClient(const zorbel::ServiceEndpoint& service, Kelvra::Support::ILogger*)
{
    m_service = service;
}

void ZUnsupportedStorageClient::RefreshCredentials(Kelvra::Support::ILogger*)
{
}

std::vector<std::string> ZUnsupportedStorageClient::getResultLocations()
{
    return std::vector<std::string>();
}

void ZUnsupportedStorageClient::CheckResultFilesSupported(Kelvra::Support::ILogger* log) const
{
    if (log != nullptr)
    {
        log->LogWarning("ZorbelODBC", "ZQueryExecutor", "ProcessResults",
                        "Unsupported Cloud Storage : Only inline results supported");
    }
    ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "UnsupportedCloudStorageType",
                   {"Cloud storage is unsupported for > 20MB results"});
}

bool ZUnsupportedStorageClient::BeginListing(const std::vector<std::string>&, Kelvra::Support::ILogger* log)
{
    CheckResultFilesSupported(log);
    return false;
}

void ZUnsupportedStorageClient::ListFiles(const std::vector<std::string>&, const IsQueued&, ZResultFileQueue&,
                                          Kelvra::Support::ILogger* log)
{
    CheckResultFilesSupported(log);
}

void ZUnsupportedStorageClient::ReadRange(const std::string&, long long, long long, std::string& text,
                                          Kelvra::Support::ILogger*)
{
    text.clear();
}

} // namespace zorbel
