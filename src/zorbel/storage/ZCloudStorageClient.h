#ifndef ZORBEL_STORAGE_ZCLOUDSTORAGECLIENT_H
#define ZORBEL_STORAGE_ZCLOUDSTORAGECLIENT_H

#include "zorbel/http/ServiceEndpoint.h"
#include "zorbel/results/DeleteRow.h"

#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Kelvra {
namespace Support {
class ILogger;
}
} // namespace Kelvra

namespace ZorbelODBC {
class ZResult;
}

namespace zorbel {
class ResultSet;
class ZQuery;
} // namespace zorbel

/// A result file in the result's queue: its name, as the client's Download
/// understands it, and its size in bytes.
typedef std::deque<std::pair<std::string, long long> > ZResultFileQueue;

/// The connection's access to the object store that holds result files too
/// large to come inline. The engine interface creates one per connection from
/// the provider the service reports, calls InitClient, then DoesLabelExist when
/// a cluster label is set, and owns it until disconnect.
///
/// Threads: InitClient and DoesLabelExist run on the connecting thread. While a
/// query streams, the listing thread runs getResultLocations and
/// ProcessResultsHelper while the fetching thread runs Download on the same
/// client; the command path is written by each submission on the executing
/// thread, so it is kept under a lock of its own.
class ZCloudStorageClient
{
public:
    virtual ~ZCloudStorageClient();

    /// True when the service knows a cluster with this non-empty label.
    virtual bool DoesLabelExist(const std::string& label, Kelvra::Support::ILogger* log) const = 0;
    /// Downloads bytes offset..end (inclusive) of the file at the front of the
    /// queue into the row store; returns the bytes the store consumed. Runs
    /// under the result's queue lock: it must not queue files.
    virtual long long Download(long long end, ZorbelODBC::DeleteRow deleteRow, ZResultFileQueue& files,
                               long long offset, zorbel::ResultSet* rows, Kelvra::Support::ILogger* log) = 0;
    /// Keeps the service endpoint for the client's own service calls, fetches
    /// the store's credentials and builds the store client.
    virtual void InitClient(const zorbel::ServiceEndpoint& service, Kelvra::Support::ILogger* log) = 0;
    /// Queues the result files of the locations on the result (one location is
    /// a single file, two the file and its directory). Every return without an
    /// error ends the listing: listing-complete set, the fetcher woken.
    virtual void ProcessResultsHelper(std::vector<std::string> locations, ZorbelODBC::ZResult* result,
                                      Kelvra::Support::ILogger* log, zorbel::ZQuery* query) = 0;
    virtual void RefreshCredentials(Kelvra::Support::ILogger* log) = 0;
    /// The current command's two locations (file, directory); none without a store.
    virtual std::vector<std::string> getResultLocations() = 0;

    /// The result path of the latest submission ("path" of the reply; empty
    /// when the reply had none).
    void SetCommandPath(const std::string& path);
    std::string GetCommandPath() const;
    /// The account's default location (bucket and key prefix); S3 only.
    const std::string& GetStorageLocation() const { return storageLocation; }

protected:
    ZCloudStorageClient();

    /// The cluster check of the Azure, Oracle and fallback clients: GET
    /// "api/v2/clusters/<label>" (the label one encoded path segment); the
    /// label exists when the reply is an object with an "id". A 404 reply
    /// means no such label; other service errors propagate.
    bool CheckLabelWithClusterApi(const std::string& label, Kelvra::Support::ILogger* log) const;

    /// The endpoint given to InitClient.
    zorbel::ServiceEndpoint m_service;
    std::string storageLocation;

private:
    mutable std::mutex m_commandPathLock;
    std::string commandPath;
};

#endif
