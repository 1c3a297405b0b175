#ifndef ZORBEL_STORAGE_ORACLE_RESTCONNECTION_H
#define ZORBEL_STORAGE_ORACLE_RESTCONNECTION_H

#include "zorbel/http/HttpSettings.h"
#include "zorbel/storage/oracle/RestResponse.h"

#include <map>
#include <memory>
#include <string>

namespace ZorbelODBC {
struct ProxySettings;
}

namespace zorbel {
class HttpBodySink;
class HttpTransport;
} // namespace zorbel

namespace RestAction {

/// One reusable HTTPS connection to one object-store host: a set of request
/// headers sent with every request (in name order), a user agent, a time-out
/// and the connection's proxy. Requests go over the connection's transport
/// (HttpTransport), which keeps the TCP connection and TLS session to the
/// host open between requests and sets the proxy, the TLS checks and the
/// transport limits for each; the method and options of one request never
/// carry over to the next.
///
/// Used by one thread at a time; its owner serialises the requests.
class Connection
{
public:
    /// `host` is everything after "https://" (a host, optionally ":port").
    /// Requests go over `transport` when given, else over a transport of the
    /// connection's own for `proxy` (not owned, may be null) and `http`.
    /// Raises "ZCurlInitError" when libcurl cannot be set up.
    Connection(const std::string& host, const ZorbelODBC::ProxySettings* proxy, const zorbel::HttpSettings& http,
               const std::shared_ptr<zorbel::HttpTransport>& transport = nullptr);
    ~Connection();

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    /// Sets the header, replacing an earlier value of that name.
    void AppendHeader(const std::string& name, const std::string& value);
    /// Removes the header; an absent name is ignored.
    void DeleteHeader(const std::string& name);
    void SetHeaders(const std::map<std::string, std::string>& headers);
    std::map<std::string, std::string> GetHeaders() const;

    void SetUserAgent(const std::string& product);
    /// The product text and a blank (when it is not empty), then "ZorbelODBC".
    std::string GetUserAgent() const;
    /// Limits each whole request to this many seconds; 0 for no limit (the
    /// connect time-out and the low-speed limit still apply).
    void SetTimeout(int seconds);

    /// One request of the method set up (GET, or HEAD after Head) for the base
    /// URL followed by the target. Never raises for a failed transfer: the
    /// status is then 28 (timed out) or -1 (any other failure) with a fixed body.
    Response PerformCurlRequest(const std::string& target);
    Response Get(const std::string& target);
    /// A GET whose successful body goes to `body` when it accepts it (a range
    /// read as it arrives), else into the response.
    Response Get(const std::string& target, zorbel::HttpBodySink* body);
    /// A HEAD request: headers only, no body.
    Response Head(const std::string& target);

    /// "<method> <path><addParams(params)>": the "(request-target)" of a
    /// signature, and the target of the request itself.
    std::string GenerateRequestTarget(const std::string& method, const std::string& path,
                                      const std::map<std::string, std::string>& params) const;
    /// "" for no parameters; otherwise "?" and name=value in name order,
    /// joined by "&", each value percent-encoded (names are used as they are).
    std::string addParams(const std::map<std::string, std::string>& params) const;

private:
    enum Method
    {
        METHOD_GET,
        METHOD_HEAD
    };

    Response Perform(Method method, const std::string& target, zorbel::HttpBodySink* body = nullptr);

    std::shared_ptr<zorbel::HttpTransport> m_transport;
    std::string m_baseUrl;
    std::map<std::string, std::string> m_headers;
    int m_timeoutSeconds;
    std::string m_userAgent;
};

/// Sets up libcurl's process-wide state (TLS included), counted together with
/// the service client's own holders: the first user initialises it, the last
/// Clean releases it. True when the library reported a failure.
bool Init();
/// Releases one Init.
void Clean();

/// One request through a temporary connection without a proxy and with the
/// default transport settings; `url` is everything after "https://".
Response Get(const std::string& url);
Response Head(const std::string& url);

} // namespace RestAction

#endif
