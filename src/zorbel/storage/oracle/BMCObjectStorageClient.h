#ifndef ZORBEL_STORAGE_ORACLE_BMCOBJECTSTORAGECLIENT_H
#define ZORBEL_STORAGE_ORACLE_BMCOBJECTSTORAGECLIENT_H

#include "zorbel/http/HttpSettings.h"
#include "zorbel/http/HttpTransport.h"
#include "zorbel/storage/oracle/RestConnection.h"

#include <ctime>
#include <map>
#include <mutex>
#include <string>

/// The three requests of the Oracle Cloud Infrastructure object store that
/// result files need (list, head, ranged get), each signed with the account's
/// RSA key: an RSA-SHA256 signature over the "date", "(request-target)" and
/// "host" lines, sent in the "authorization" header.
///
/// Replies come back as they are; the storage client judges them. Two threads
/// may share a client (a streaming listing and a fetch): one lock is held from
/// the signing of a request until its reply has been taken over, which also
/// keeps the per-request headers of two requests apart.
///
/// The private key and the signatures never reach a log or an error.
class BMCObjectStorageClient
{
public:
    /// The object-storage host of the default region, used when the driver
    /// setting names none.
    static const char* const DEFAULT_HOST;

    /// `host` is the object-storage endpoint (host, optionally ":port"),
    /// without scheme; `proxy` (not owned) may be null. Requests go over
    /// `transport` when given, else over one of the client's own, and time out
    /// after an hour, besides the connect and low-speed limits of `http`.
    BMCObjectStorageClient(const std::string& tenantId, const std::string& userId, const std::string& keyFingerprint,
                           const std::string& privateKey, const std::string& host,
                           const ZorbelODBC::ProxySettings* proxy, const zorbel::HttpSettings& http,
                           const std::shared_ptr<zorbel::HttpTransport>& transport = nullptr);
    ~BMCObjectStorageClient();

    BMCObjectStorageClient(const BMCObjectStorageClient&) = delete;
    BMCObjectStorageClient& operator=(const BMCObjectStorageClient&) = delete;

    /// One page of the objects whose names begin with the prefix, from the
    /// name `start` on (empty: the first page). The reply's JSON names the
    /// next page's start in "nextStartWith" while there is one.
    void ListObjects(const std::string& namespaceName, const std::string& bucket, const std::string& prefix,
                     const std::string& start, RestAction::Response& response);
    /// Bytes first..last (inclusive) of the object; a successful body goes to
    /// `body` when given and it accepts it.
    void GetObjects(const std::string& namespaceName, const std::string& bucket, const std::string& objectName,
                    long long firstByte, long long lastByte, RestAction::Response& response,
                    zorbel::HttpBodySink* body = nullptr);
    /// The object's headers ("Content-Length").
    void HeadObjects(const std::string& namespaceName, const std::string& bucket, const std::string& objectName,
                     RestAction::Response& response);

    /// The current time for the "date" header, e.g. "Tue, 05 Jun 2018 14:03:59 GMT".
    static std::string GetDate();
    /// The time as the "date" header writes it: English day and month names
    /// whatever the process locale (the store checks the signed text).
    /// Raises "TimeAndDateFormatterErr" when the time cannot be broken down.
    static std::string FormatDate(std::time_t time);
    /// The three signed lines, joined by line feeds.
    static std::string GenerateSigningString(const std::string& requestTarget, const std::string& host,
                                             const std::string& date);
    /// The "authorization" header's value.
    static std::string GetAuthorization(const std::string& tenantId, const std::string& userId,
                                        const std::string& keyFingerprint, const std::string& signingString,
                                        const std::string& privateKey);
    /// "/n/<namespace>/b/<bucket>/o/<name>", the name one encoded path segment
    /// (its slashes travel as %2F).
    static std::string ObjectPath(const std::string& namespaceName, const std::string& bucket,
                                  const std::string& objectName);

    const std::string& GetHost() const { return m_host; }

private:
    /// Sets "authorization" and "date" for the request; the caller holds m_lock.
    void Sign(const std::string& method, const std::string& path, const std::map<std::string, std::string>& params);

    /// The library's process-wide state, set up before the connection exists
    /// and released after it is gone.
    struct LibraryHold
    {
        LibraryHold() { RestAction::Init(); }
        ~LibraryHold() { RestAction::Clean(); }
    };

    std::mutex m_lock;
    LibraryHold m_library;
    RestAction::Connection m_connection;
    std::string m_tenantId;
    std::string m_userId;
    std::string m_keyFingerprint;
    std::string m_privateKey;
    std::string m_host;
};

#endif
