#include "zorbel/storage/StorageClientFactory.h"

#include "support/interfaces/ILogger.h"
#include "zorbel/storage/ZUnsupportedStorageClient.h"
#include "zorbel/storage/oracle/ZBMCStorageClient.h"
#include "zorbel/storage/oracle/ZOPCStorageClient.h"

namespace zorbel {

std::unique_ptr<ZCloudStorageClient> StorageClientFactory::Create(const std::string& provider,
                                                                  const std::string& bucketRegion,
                                                                  Kelvra::Support::ILogger* log)
{
    (void)bucketRegion;
    if (provider == "oracle_bmc")
    {
        return std::unique_ptr<ZCloudStorageClient>(new ZBMCStorageClient());
    }
    if (provider == "oracle_opc")
    {
        return std::unique_ptr<ZCloudStorageClient>(new ZOPCStorageClient());
    }
    const bool knownStore = provider == "aws" || provider == "azure";
    if (knownStore && log != nullptr)
    {
        log->LogWarning("zorbel", "StorageClientFactory", "Create",
                        "Result files in the store \"%s\" cannot be read yet: only inline results",
                        provider.c_str());
    }
    return std::unique_ptr<ZCloudStorageClient>(new ZUnsupportedStorageClient());
}

} // namespace zorbel
