#include "zorbel/storage/oracle/RestConnection.h"

#include "support/exceptions/ErrorException.h"
#include "zorbel/ZErrors.h"
#include "zorbel/rest/CurlGlobal.h"
#include "zorbel/rest/TransferBounds.h"
#include "zorbel/rest/Utils.h"
#include "zorbel/storage/oracle/RestUtilities.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <vector>

namespace RestAction {

namespace {

const char* const TIMEOUT_BODY = "Operation Timeout.";
const char* const FAILURE_BODY = "Failed to query.";

struct HeaderList
{
    ~HeaderList() { curl_slist_free_all(m_list); }
    curl_slist* m_list = nullptr;
};

void Set(CURLcode code)
{
    if (code != CURLE_OK)
    {
        zorbel::ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZCurlErr", {curl_easy_strerror(code)});
    }
}

// The holds of Init, sharing the service client's count of libcurl users.
std::mutex s_holdsLock;
std::vector<std::unique_ptr<zorbel::CurlGlobal> > s_holds;

} // namespace

Connection::Connection(const std::string& host, const ZorbelODBC::ProxySettings* proxy,
                       const zorbel::HttpSettings& http) :
    m_handle(curl_easy_init()),
    m_baseUrl("https://" + host),
    m_timeoutSeconds(0),
    m_proxy(proxy),
    m_http(http)
{
    if (m_handle == nullptr)
    {
        zorbel::ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZCurlInitError");
    }
}

Connection::~Connection()
{
    curl_easy_cleanup(m_handle);
}

void Connection::AppendHeader(const std::string& name, const std::string& value)
{
    m_headers[name] = value;
}

void Connection::DeleteHeader(const std::string& name)
{
    m_headers.erase(name);
}

void Connection::SetHeaders(const std::map<std::string, std::string>& headers)
{
    m_headers = headers;
}

std::map<std::string, std::string> Connection::GetHeaders() const
{
    return m_headers;
}

void Connection::SetUserAgent(const std::string& product)
{
    m_userAgent = product;
}

std::string Connection::GetUserAgent() const
{
    return m_userAgent.empty() ? std::string("ZorbelODBC") : m_userAgent + " ZorbelODBC";
}

void Connection::SetTimeout(int seconds)
{
    m_timeoutSeconds = seconds;
}

Response Connection::PerformCurlRequest(const std::string& target)
{
    return Perform(METHOD_GET, target);
}

Response Connection::Get(const std::string& target)
{
    return Perform(METHOD_GET, target);
}

Response Connection::Head(const std::string& target)
{
    return Perform(METHOD_HEAD, target);
}

Response Connection::Perform(Method method, const std::string& target)
{
    Response response;
    HeaderList headers;
    // Whatever this request sets is gone before the next one starts.
    struct ResetAfter
    {
        ~ResetAfter() { curl_easy_reset(m_handle); }
        CURL* m_handle;
    } resetAfter{m_handle};
    curl_easy_reset(m_handle);

    const std::map<std::string, std::string>::const_iterator range = m_headers.find("range");
    const uint64_t rangeLength = range == m_headers.end() ? 0 : zorbel::TransferBounds::RangeLength(range->second);
    const zorbel::TransferBounds bounds(m_http, rangeLength, true);
    bounds.CheckStart();
    const std::string url = m_baseUrl + target;
    Set(curl_easy_setopt(m_handle, CURLOPT_URL, url.c_str()));
    Set(curl_easy_setopt(m_handle, CURLOPT_WRITEFUNCTION, Utilities::WriteCallback));
    Set(curl_easy_setopt(m_handle, CURLOPT_WRITEDATA, &response));
    Set(curl_easy_setopt(m_handle, CURLOPT_HEADERFUNCTION, Utilities::HeaderCallback));
    Set(curl_easy_setopt(m_handle, CURLOPT_HEADERDATA, &response));
    for (const auto& header : m_headers)
    {
        curl_slist* grown = curl_slist_append(headers.m_list, (header.first + ": " + header.second).c_str());
        if (grown == nullptr)
        {
            zorbel::ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZCurlInitError");
        }
        headers.m_list = grown;
    }
    Set(curl_easy_setopt(m_handle, CURLOPT_HTTPHEADER, headers.m_list));
    const std::string userAgent = GetUserAgent();
    Set(curl_easy_setopt(m_handle, CURLOPT_USERAGENT, userAgent.c_str()));
    // Proxy, certificate and host checks, connect and low-speed limits: again
    // for every request, since the reset above cleared them.
    Utils::SetTransportOptions(m_handle, m_proxy, m_http);
    Set(curl_easy_setopt(m_handle, CURLOPT_NOSIGNAL, 1L));
    bounds.Apply(m_handle);
    if (m_timeoutSeconds > 0 && static_cast<long long>(m_timeoutSeconds) * 1000 < bounds.TimeoutMs())
    {
        Set(curl_easy_setopt(m_handle, CURLOPT_TIMEOUT, static_cast<long>(m_timeoutSeconds)));
    }
    if (method == METHOD_HEAD)
    {
        Set(curl_easy_setopt(m_handle, CURLOPT_NOBODY, 1L));
    }
    else
    {
        Set(curl_easy_setopt(m_handle, CURLOPT_HTTPGET, 1L));
    }

    const CURLcode code = curl_easy_perform(m_handle);
    if (code == CURLE_OK)
    {
        long status = 0;
        curl_easy_getinfo(m_handle, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int32_t>(status);
        return response;
    }
    if (bounds.EndsTheCall(code))
    {
        bounds.RaiseFailure(code, curl_easy_strerror(code), url);
    }
    Response failed;
    failed.status = code == CURLE_OPERATION_TIMEDOUT ? Response::STATUS_TIMEOUT : Response::STATUS_FAILED;
    failed.body = code == CURLE_OPERATION_TIMEDOUT ? TIMEOUT_BODY : FAILURE_BODY;
    return failed;
}

std::string Connection::GenerateRequestTarget(const std::string& method, const std::string& path,
                                              const std::map<std::string, std::string>& params) const
{
    return method + " " + path + addParams(params);
}

std::string Connection::addParams(const std::map<std::string, std::string>& params) const
{
    std::string query;
    for (const auto& param : params)
    {
        query += query.empty() ? "?" : "&";
        query += param.first + "=" + Utilities::URIEncode(param.second, m_handle);
    }
    return query;
}

bool Init()
{
    try
    {
        std::unique_ptr<zorbel::CurlGlobal> hold(new zorbel::CurlGlobal());
        std::lock_guard<std::mutex> lock(s_holdsLock);
        s_holds.push_back(std::move(hold));
        return false;
    }
    catch (const Kelvra::Support::ErrorException&)
    {
        return true;
    }
}

void Clean()
{
    std::unique_ptr<zorbel::CurlGlobal> hold;
    std::lock_guard<std::mutex> lock(s_holdsLock);
    if (!s_holds.empty())
    {
        hold = std::move(s_holds.back());
        s_holds.pop_back();
    }
}

Response Get(const std::string& url)
{
    Connection connection("", nullptr, zorbel::HttpSettings());
    return connection.Get(url);
}

Response Head(const std::string& url)
{
    Connection connection("", nullptr, zorbel::HttpSettings());
    return connection.Head(url);
}

} // namespace RestAction
