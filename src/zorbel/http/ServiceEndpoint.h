#ifndef ZORBEL_HTTP_SERVICEENDPOINT_H
#define ZORBEL_HTTP_SERVICEENDPOINT_H

#include "zorbel/http/HttpSettings.h"

#include <string>

namespace ZorbelODBC {
struct ProxySettings;
}

namespace zorbel {

/// Where and as whom a connection talks to the service: the base URL (ending in
/// "/"), the API token (sent in a header, never logged), the proxy (null for
/// none; owned by the connection) and the transport settings. Every request of
/// the engine interface and of the storage clients goes through one of these.
struct ServiceEndpoint
{
    std::string m_baseUrl;
    std::string m_apiToken;
    const ZorbelODBC::ProxySettings* m_proxy = nullptr;
    HttpSettings m_http;
};

} // namespace zorbel

#endif
