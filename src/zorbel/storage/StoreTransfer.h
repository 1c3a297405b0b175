#ifndef ZORBEL_STORAGE_STORETRANSFER_H
#define ZORBEL_STORAGE_STORETRANSFER_H

#include "support/exceptions/DiagState.h"
#include "zorbel/rest/HttpSettings.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ZorbelODBC {
struct ProxySettings;
}

namespace zorbel {

/// One HTTP request to an object store over libcurl: the caller's headers
/// only (never the service's API token), through the connection's proxy and
/// never through one named by the process environment, the certificate and
/// host name always verified (with the extra CA file when set), and the
/// connect and low-speed limits of the transport settings. Any thread may run
/// its own transfer; libcurl's global state must be set up (CurlGlobal).
class StoreTransfer
{
public:
    struct Reply
    {
        /// The HTTP status; 0 when the transfer failed.
        long m_status = 0;
        /// Header names in lower case, values trimmed.
        std::map<std::string, std::string> m_headers;
        std::string m_body;
        /// libcurl's description of a failed transfer; empty otherwise.
        std::string m_transferError;
        /// libcurl's code of a failed transfer; 0 otherwise.
        int m_transferCode = 0;

        bool Failed() const { return !m_transferError.empty(); }
        /// The header's value, or "".
        std::string Header(const std::string& lowerCaseName) const;
    };

    StoreTransfer(const ZorbelODBC::ProxySettings* proxy, const HttpSettings& http);

    /// Sends the request ("GET" or "HEAD") with the headers ("Name: value"),
    /// within the bounds of a request (TransferBounds; a "Range" header's
    /// length lengthens them). A transfer failure is reported in the reply for
    /// the caller to retry; only one that ends the call (its time ran out, it
    /// was cancelled) is raised, as is a handle that cannot be made
    /// ("ZCurlInitError").
    Reply Perform(const std::string& method, const std::string& url, const std::vector<std::string>& headers) const;
    /// How long a request with the range (a header's value or line; "" for
    /// none) may take with its retries (HttpSettings::RequestSeconds).
    uint64_t RequestSeconds(const std::string& range) const;
    /// The state of a store's error after its last reply: the class of its
    /// failed transfer (Reply::m_transferCode; TransferFailure), HY000 for a
    /// store's refusal (code 0). Raises the call's own end instead when its
    /// time ran out or it was cancelled.
    static Kelvra::Support::DiagState ErrorState(int transferCode);

    /// The host of a URL as the Host header carries it ("host" or "host:port").
    static std::string HostOf(const std::string& url);
    /// The path of a URL ("/" when it has none), without its query.
    static std::string PathOf(const std::string& url);

private:
    const ZorbelODBC::ProxySettings* m_proxy;
    HttpSettings m_http;
};

} // namespace zorbel

#endif
