#include "zorbel/storage/StorageClientFactory.h"

#include "support/interfaces/ILogger.h"
#include "zorbel/storage/ZUnsupportedStorageClient.h"
#include "zorbel/storage/azure/ZAzureStorageClient.h"
#include "zorbel/storage/s3/ZAWSStorageClient.h"

namespace zorbel {

std::unique_ptr<ZCloudStorageClient> StorageClientFactory::Create(const std::string& provider,
                                                                  const std::string& bucketRegion,
                                                                  Kelvra::Support::ILogger* log)
{
    if (provider == "aws")
    {
        return std::unique_ptr<ZCloudStorageClient>(new ZAWSStorageClient(bucketRegion));
    }
    if (provider == "azure")
    {
        return std::unique_ptr<ZCloudStorageClient>(new ZAzureStorageClient());
    }
    const bool knownStore = provider == "oracle_bmc" || provider == "oracle_opc";
    if (knownStore && log != nullptr)
    {
        log->LogWarning("zorbel", "StorageClientFactory", "Create",
                        "Result files in the store \"%s\" cannot be read yet: only inline results",
                        provider.c_str());
    }
    return std::unique_ptr<ZCloudStorageClient>(new ZUnsupportedStorageClient());
}

} // namespace zorbel
