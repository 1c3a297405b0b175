#ifndef ZORBEL_STORAGE_STORETRANSFER_H
#define ZORBEL_STORAGE_STORETRANSFER_H

#include "support/exceptions/DiagState.h"
#include "zorbel/http/HttpSettings.h"
#include "zorbel/http/HttpTransport.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ZorbelODBC {
struct ProxySettings;
}

namespace zorbel {

/// One request to an object store over the connection's transport
/// (HttpTransport: kept connections, proxy, TLS checks, time-outs): the
/// caller's headers only (never the service's API token), libcurl's own
/// Accept header left out (a signature does not cover it), and the bounds of
/// a ranged read for a request with a "Range" or "x-ms-range" header. Any
/// thread may run its own request.
class StoreTransfer
{
public:
    typedef HttpReply Reply;

    /// Over `transport` when given, else over a transport of its own for the
    /// proxy and settings.
    StoreTransfer(const ZorbelODBC::ProxySettings* proxy, const HttpSettings& http,
                  const std::shared_ptr<HttpTransport>& transport = nullptr);

    /// Sends the request ("GET" or "HEAD") with the headers ("Name: value").
    /// A transfer failure is reported in the reply for the caller to retry;
    /// only one that ends the call (its time ran out, it was cancelled) is
    /// raised, as is a handle that cannot be made ("ZCurlInitError"). A
    /// successful reply's body goes to `sink` when it accepts it (a range
    /// read as it arrives).
    Reply Perform(const std::string& method, const std::string& url, const std::vector<std::string>& headers,
                  HttpBodySink* sink = nullptr) const;
    /// How long a request with the range (a header's value or line; "" for
    /// none) may take with its retries (HttpSettings::RequestSeconds).
    uint64_t RequestSeconds(const std::string& range) const;
    /// The state of a store's error after its last reply: the class of its
    /// failed transfer (Reply::m_transferCode; TransferFailure), HY000 for a
    /// store's refusal (code 0). Raises the call's own end instead when its
    /// time ran out or it was cancelled.
    static Kelvra::Support::DiagState ErrorState(int transferCode);

private:
    std::shared_ptr<HttpTransport> m_transport;
};

} // namespace zorbel

#endif
