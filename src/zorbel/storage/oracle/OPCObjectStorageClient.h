#ifndef ZORBEL_STORAGE_ORACLE_OPCOBJECTSTORAGECLIENT_H
#define ZORBEL_STORAGE_ORACLE_OPCOBJECTSTORAGECLIENT_H

#include "zorbel/http/HttpSettings.h"
#include "zorbel/http/HttpTransport.h"
#include "zorbel/storage/oracle/RestConnection.h"

#include <memory>
#include <string>

/// A small REST client of the older Oracle object store, which speaks the
/// OpenStack object-storage protocol: a version 1.0 token exchange with user
/// name and password, container listings as JSON paged by marker, and ranged
/// object reads. Replies come back as they are; the storage client judges
/// them, renews tokens and serialises the requests of its threads.
///
/// Neither the password nor a token reaches a log or an error.
class OPCObjectStorageClient
{
public:
    /// `userName` is the store user as the service gives it ("/<account>/<user>");
    /// `endpoint` the store's REST endpoint without scheme; `proxy` (not owned)
    /// may be null. Requests time out after an hour, besides the connect and
    /// low-speed limits of `http`.
    /// Requests go over `transport` when given, else over one of the client's own.
    OPCObjectStorageClient(const std::string& userName, const std::string& password, const std::string& endpoint,
                           const ZorbelODBC::ProxySettings* proxy, const zorbel::HttpSettings& http,
                           const std::shared_ptr<zorbel::HttpTransport>& transport = nullptr);
    ~OPCObjectStorageClient();

    OPCObjectStorageClient(const OPCObjectStorageClient&) = delete;
    OPCObjectStorageClient& operator=(const OPCObjectStorageClient&) = delete;

    /// One page of the container's objects under the prefix, after the marker
    /// (empty: from the start), as a JSON array of {"name", "bytes", ...}.
    void ListObjects(const std::string& container, const std::string& prefix, const std::string& marker,
                     const std::string& authToken, RestAction::Response& response);
    /// Bytes start..end (inclusive) of the object; a successful body goes to
    /// `body` when given and it accepts it.
    void GetObjects(const std::string& container, const std::string& objectName, long long start, long long end,
                    const std::string& authToken, RestAction::Response& response,
                    zorbel::HttpBodySink* body = nullptr);
    /// A new token from "/auth/v1.0" of the endpoint, over a connection of its
    /// own. Raises "ZCurlErr" with the reply's body when the exchange fails or
    /// is refused (401), "OPCAuthTokenMissing" when the reply has no token.
    std::string GetAuthorization(const std::string& restEndpoint, const std::string& password,
                                 const std::string& userName);

    /// The account part of the object paths: "/Storage-a/joe" gives "Storage-a/";
    /// empty when the name has no second '/'.
    static std::string AccountOf(const std::string& userName);
    /// The store user of the token exchange: "/Storage-a/joe" gives "Storage-a:joe".
    static std::string StoreUserOf(const std::string& userName);
    /// The object name percent-encoded segment by segment: its slashes stay
    /// path separators, a blank, '?' or '#' stays inside the name.
    static std::string EncodeObjectName(const std::string& objectName);

private:
    std::unique_ptr<RestAction::Connection> m_connection;
    const ZorbelODBC::ProxySettings* m_proxy;
    std::shared_ptr<zorbel::HttpTransport> m_transport;
    std::string m_userName;
    std::string m_password;
    std::string m_endpoint;
    zorbel::HttpSettings m_http;
};

#endif
