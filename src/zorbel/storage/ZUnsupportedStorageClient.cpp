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

bool ZUnsupportedStorageClient::DoesLabelExist(const std::string& label, Kelvra::Support::ILogger* log) const
{
    return CheckLabelWithClusterApi(label, log);
}

long long ZUnsupportedStorageClient::Download(long long, ZorbelODBC::DeleteRow, ZResultFileQueue&, long long,
                                              zorbel::ResultSet*, Kelvra::Support::ILogger*)
{
    return 0;
}

void ZUnsupportedStorageClient::InitClient(const zorbel::ServiceEndpoint& service, Kelvra::Support::ILogger*)
{
    m_service = service;
}

void ZUnsupportedStorageClient::ProcessResultsHelper(std::vector<std::string>, ZorbelODBC::ZResult*,
                                                     Kelvra::Support::ILogger* log, zorbel::ZQuery*)
{
    if (log != nullptr)
    {
        log->LogWarning("ZorbelODBC", "ZQueryExecutor", "ProcessResults",
                        "Unsupported Cloud Storage : Only inline results supported");
    }
    ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "UnsupportedCloudStorageType",
                   {"Cloud storage is unsupported for > 20MB results"});
}

void ZUnsupportedStorageClient::RefreshCredentials(Kelvra::Support::ILogger*)
{
}

std::vector<std::string> ZUnsupportedStorageClient::getResultLocations()
{
    return std::vector<std::string>();
}

} // namespace zorbel
