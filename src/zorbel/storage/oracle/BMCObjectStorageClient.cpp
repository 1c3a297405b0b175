#include "zorbel/storage/oracle/BMCObjectStorageClient.h"

#include "tools/kelvra_clock.h"
#include "zorbel/ZErrors.h"
#include "zorbel/storage/oracle/RestUtilities.h"

#include <cstdio>

const char* const BMCObjectStorageClient::DEFAULT_HOST = "objectstorage.us-ashburn-1.oraclecloud.com";

namespace {

const int REQUEST_TIMEOUT_SECONDS = 3600;
const char* const USER_AGENT_PRODUCT = "Oracle BMC";

std::string BucketPath(const std::string& namespaceName, const std::string& bucket)
{
    // Namespaces and buckets hold only unreserved characters; encoding keeps
    // any other text inside its own segment.
    return "/n/" + RestAction::Utilities::URIEncode(namespaceName, nullptr) + "/b/" +
           RestAction::Utilities::URIEncode(bucket, nullptr) + "/o";
}

} // namespace

BMCObjectStorageClient::BMCObjectStorageClient(const std::string& tenantId, const std::string& userId,
                                               const std::string& keyFingerprint, const std::string& privateKey,
                                               const std::string& host, const ZorbelODBC::ProxySettings* proxy,
                                               const zorbel::HttpSettings& http,
                                               const std::shared_ptr<zorbel::HttpTransport>& transport) :
    m_connection(host, proxy, http, transport),
    m_tenantId(tenantId),
    m_userId(userId),
    m_keyFingerprint(keyFingerprint),
    m_privateKey(privateKey),
    m_host(host)
{
    m_connection.SetTimeout(REQUEST_TIMEOUT_SECONDS);
    m_connection.SetUserAgent(USER_AGENT_PRODUCT);
    m_connection.AppendHeader("Accept", "*/*");
    m_connection.AppendHeader("host", host);
    m_connection.AppendHeader("User-Agent", m_connection.GetUserAgent());
    m_connection.AppendHeader("opc-client-info", m_connection.GetUserAgent());
}

BMCObjectStorageClient::~BMCObjectStorageClient()
{
}

void BMCObjectStorageClient::ListObjects(const std::string& namespaceName, const std::string& bucket,
                                         const std::string& prefix, const std::string& start,
                                         RestAction::Response& response)
{
    const std::string path = BucketPath(namespaceName, bucket);
    std::map<std::string, std::string> params{{"prefix", prefix}};
    if (!start.empty())
    {
        params["start"] = start;
    }
    std::lock_guard<std::mutex> lock(m_lock);
    Sign("get", path, params);
    response = m_connection.Get(path + m_connection.addParams(params));
}

void BMCObjectStorageClient::GetObjects(const std::string& namespaceName, const std::string& bucket,
                                        const std::string& objectName, long long firstByte, long long lastByte,
                                        RestAction::Response& response, zorbel::HttpBodySink* body)
{
    const std::string path = ObjectPath(namespaceName, bucket, objectName);
    std::lock_guard<std::mutex> lock(m_lock);
    Sign("get", path, {});
    m_connection.AppendHeader("range", "bytes=" + std::to_string(firstByte) + "-" + std::to_string(lastByte));
    // No later request may carry the range, whatever happens to this one.
    struct DropRange
    {
        ~DropRange() { m_connection.DeleteHeader("range"); }
        RestAction::Connection& m_connection;
    } dropRange{m_connection};
    response = m_connection.Get(path, body);
}

void BMCObjectStorageClient::HeadObjects(const std::string& namespaceName, const std::string& bucket,
                                         const std::string& objectName, RestAction::Response& response)
{
    const std::string path = ObjectPath(namespaceName, bucket, objectName);
    std::lock_guard<std::mutex> lock(m_lock);
    Sign("head", path, {});
    response = m_connection.Head(path);
}

std::string BMCObjectStorageClient::GetDate()
{
    return FormatDate(std::time(nullptr));
}

std::string BMCObjectStorageClient::FormatDate(std::time_t time)
{
    static const char* const DAYS[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    struct tm parts;
    if (!kelvra_utc_time(static_cast<int64_t>(time), &parts) || parts.tm_wday < 0 || parts.tm_wday > 6 || parts.tm_mon < 0 ||
        parts.tm_mon > 11)
    {
        zorbel::ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "TimeAndDateFormatterErr");
    }
    char text[64];
    const int length = std::snprintf(text, sizeof(text), "%s, %02d %s %04d %02d:%02d:%02d GMT", DAYS[parts.tm_wday],
                                     parts.tm_mday, MONTHS[parts.tm_mon], parts.tm_year + 1900, parts.tm_hour,
                                     parts.tm_min, parts.tm_sec);
    if (length <= 0 || static_cast<size_t>(length) >= sizeof(text))
    {
        zorbel::ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "TimeAndDateFormatterErr");
    }
    return std::string(text, static_cast<size_t>(length));
}

std::string BMCObjectStorageClient::GenerateSigningString(const std::string& requestTarget, const std::string& host,
                                                          const std::string& date)
{
    return "date: " + date + "\n(request-target): " + requestTarget + "\nhost: " + host;
}

std::string BMCObjectStorageClient::GetAuthorization(const std::string& tenantId, const std::string& userId,
                                                     const std::string& keyFingerprint,
                                                     const std::string& signingString, const std::string& privateKey)
{
    return "Signature version=\"1\",headers=\"date (request-target) host\",keyId=\"" + tenantId + "/" + userId + "/" +
           keyFingerprint + "\",algorithm=\"rsa-sha256\",signature=\"" +
           RestAction::Utilities::GetSignature(signingString, privateKey) + "\"";
}

std::string BMCObjectStorageClient::ObjectPath(const std::string& namespaceName, const std::string& bucket,
                                               const std::string& objectName)
{
    return BucketPath(namespaceName, bucket) + "/" + RestAction::Utilities::URIEncode(objectName, nullptr);
}

void BMCObjectStorageClient::Sign(const std::string& method, const std::string& path,
                                  const std::map<std::string, std::string>& params)
{
    const std::string date = GetDate();
    const std::string signingString =
        GenerateSigningString(m_connection.GenerateRequestTarget(method, path, params), m_host, date);
    m_connection.AppendHeader("authorization",
                              GetAuthorization(m_tenantId, m_userId, m_keyFingerprint, signingString, m_privateKey));
    m_connection.AppendHeader("date", date);
}
