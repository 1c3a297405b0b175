#ifndef ZORBEL_STORAGE_ZCLOUDSTORAGECLIENT_H
#define ZORBEL_STORAGE_ZCLOUDSTORAGECLIENT_H

#include "zorbel/http/ServiceEndpoint.h"
#include "zorbel/storage/ResultFileSource.h"
#include "zorbel/storage/StoreAccount.h"

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

namespace Kelvra {
namespace Support {
class ILogger;
}
} // namespace Kelvra

/// The connection's access to the object store that holds result files too
/// large to come inline: it lists a command's result files and reads byte
/// ranges of them (ResultFileSource), and names the locations a streaming
/// query lists. Queuing the files and reading them into rows is the result's
/// (results/ResultListing, results/CommandResult); what the store's
/// credentials are and whether a cluster label exists, the account tells
/// (StoreAccount, which the service client answers).
///
/// The engine interface creates one per connection from the provider the
/// service reports, gives it the account, calls InitClient, then
/// DoesLabelExist when a cluster label is set, and owns it until disconnect.
///
/// Threads: InitClient and DoesLabelExist run on the connecting thread. While a
/// query streams, the listing thread lists while the fetching thread reads
/// ranges of the same client; the command path is written by each submission
/// on the executing thread, so it is kept under a lock of its own.
class ZCloudStorageClient : public zorbel::ResultFileSource
{
public:
    ~ZCloudStorageClient() override;

    /// True when the service knows a cluster with this non-empty label (the
    /// account answers).
    virtual bool DoesLabelExist(const std::string& label, Kelvra::Support::ILogger* log) const = 0;
    /// Keeps the service endpoint (the connection's transport and settings),
    /// reads the store's credentials from the account and builds the store
    /// client.
    virtual void InitClient(const zorbel::ServiceEndpoint& service, Kelvra::Support::ILogger* log) = 0;
    virtual void RefreshCredentials(Kelvra::Support::ILogger* log) = 0;
    /// The current command's two locations (file, directory); none without a store.
    virtual std::vector<std::string> getResultLocations() = 0;

    /// The account the client asks for its credentials and for cluster labels
    /// (not owned; it outlives the client). Without one, the service tells
    /// nothing: no credentials, no clusters.
    void SetAccount(zorbel::StoreAccount* account);

    /// The result path of the latest submission ("path" of the reply; empty
    /// when the reply had none).
    void SetCommandPath(const std::string& path);
    std::string GetCommandPath() const;
    /// The account's default location (bucket and key prefix); S3 only.
    const std::string& GetStorageLocation() const { return storageLocation; }

    /// The longest pause between streaming listing passes (a second).
    void SetListingPause(std::chrono::milliseconds pause) { m_listingPause = pause; }
    std::chrono::milliseconds ListingPause() const override { return m_listingPause; }

protected:
    ZCloudStorageClient();

    zorbel::StoreAccount& Account() const { return *m_account; }

    /// The endpoint given to InitClient.
    zorbel::ServiceEndpoint m_service;
    std::string storageLocation;

private:
    zorbel::StoreAccount* m_account;
    std::chrono::milliseconds m_listingPause;
    mutable std::mutex m_commandPathLock;
    std::string commandPath;
};

#endif
