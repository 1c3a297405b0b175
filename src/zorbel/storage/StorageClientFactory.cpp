#include "zorbel/storage/StorageClientFactory.h"

#include "support/interfaces/ILogger.h"
#include "zorbel/storage/ZUnsupportedStorageClient.h"
#include "zorbel/storage/azure/ZAzureStorageClient.h"
#include "zorbel/storage/oracle/ZBMCStorageClient.h"
#include "zorbel/storage/oracle/ZOPCStorageClient.h"
#include "zorbel/storage/s3/ZAWSStorageClient.h"

namespace zorbel {

std::unique_ptr<ZCloudStorageClient> StorageClientFactory::Create(const std::string& provider,
                                                                  const std::string& bucketRegion,
                                                                  Kelvra::Support::ILogger* log)
{
    (void)log;
    if (provider == "aws")
    {
        return std::unique_ptr<ZCloudStorageClient>(new ZAWSStorageClient(bucketRegion));
    }
    if (provider == "azure")
    {
        return std::unique_ptr<ZCloudStorageClient>(new ZAzureStorageClient());
    }
    if (provider == "oracle_bmc")
    {
        return std::unique_ptr<ZCloudStorageClient>(new ZBMCStorageClient());
    }
    if (provider == "oracle_opc")
    {
        return std::unique_ptr<ZCloudStorageClient>(new ZOPCStorageClient());
    }
    return std::unique_ptr<ZCloudStorageClient>(new ZUnsupportedStorageClient());
}

} // namespace zorbel
