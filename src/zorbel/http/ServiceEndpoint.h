#ifndef ZORBEL_HTTP_SERVICEENDPOINT_H
#define ZORBEL_HTTP_SERVICEENDPOINT_H

#include "zorbel/http/HttpSettings.h"

#include <memory>
#include <string>

namespace ZorbelODBC {
struct ProxySettings;
}

namespace zorbel {

class HttpTransport;

/// Where and as whom a connection talks to the service: the base URL (ending in
/// "/"), the API token (sent in a header, never logged), the proxy (null for
/// none; owned by the connection), the transport settings and the
/// connection's transport, whose kept connections serve every request of the
/// engine interface and of the storage clients (null: each user makes a
/// transport of its own for these settings).
struct ServiceEndpoint
{
    std::string m_baseUrl;
    std::string m_apiToken;
    const ZorbelODBC::ProxySettings* m_proxy = nullptr;
    HttpSettings m_http;
    std::shared_ptr<HttpTransport> m_transport;
};

} // namespace zorbel

#endif
