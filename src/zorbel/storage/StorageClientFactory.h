#ifndef ZORBEL_STORAGE_STORAGECLIENTFACTORY_H
#define ZORBEL_STORAGE_STORAGECLIENTFACTORY_H

#include <memory>
#include <string>

class ZCloudStorageClient;

namespace Kelvra {
namespace Support {
class ILogger;
}
} // namespace Kelvra

namespace zorbel {

/// Chooses the storage client from the provider the service reports, compared
/// exactly: "aws", "azure", "oracle_bmc" and "oracle_opc" name a store; any
/// other text, the empty one included, gets the fallback client (inline
/// results only).
class StorageClientFactory
{
public:
    static std::unique_ptr<ZCloudStorageClient> Create(const std::string& provider, const std::string& bucketRegion,
                                                       Kelvra::Support::ILogger* log);
};

} // namespace zorbel

#endif
