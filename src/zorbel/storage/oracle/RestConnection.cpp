#include "zorbel/storage/oracle/RestConnection.h"

#include "support/exceptions/ErrorException.h"
#include "support/threads/ForkHeldMutex.h"
#include "support/text/StringUtilities.h"
#include "zorbel/http/CurlGlobal.h"
#include "zorbel/http/HttpTransport.h"
#include "zorbel/http/TransferBounds.h"
#include "zorbel/http/TransferFailure.h"
#include "zorbel/storage/oracle/RestUtilities.h"

#include <memory>
#include <mutex>
#include <vector>

namespace RestAction {

namespace {

const char* const TIMEOUT_BODY = "Operation Timeout.";
const char* const FAILURE_BODY = "Failed to query.";

// The holds of Init, sharing the service client's count of libcurl users.
Kelvra::Support::ForkHeldMutex s_holdsLock;
std::vector<std::unique_ptr<zorbel::CurlGlobal> > s_holds;

} // namespace

Connection::Connection(const std::string& host, const ZorbelODBC::ProxySettings* proxy,
                       const zorbel::HttpSettings& http, const std::shared_ptr<zorbel::HttpTransport>& transport) :
    m_transport(zorbel::HttpTransport::Share(transport, proxy, http)),
    m_baseUrl("https://" + host),
    m_timeoutSeconds(0)
{
}

Connection::~Connection()
{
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

Response Connection::Get(const std::string& target, zorbel::HttpBodySink* body)
{
    return Perform(METHOD_GET, target, body);
}

Response Connection::Head(const std::string& target)
{
    return Perform(METHOD_HEAD, target);
}

Response Connection::Perform(Method method, const std::string& target, zorbel::HttpBodySink* body)
{
    zorbel::HttpRequest request;
    request.m_method = method == METHOD_HEAD ? zorbel::HttpRequest::HEAD : zorbel::HttpRequest::GET;
    request.m_url = m_baseUrl + target;
    for (const auto& header : m_headers)
    {
        request.m_headers.push_back(header.first + ": " + header.second);
    }
    // The user agent, unless a header of the connection names its own.
    bool ownAgent = false;
    for (const auto& header : m_headers)
    {
        ownAgent = ownAgent || Kelvra::Support::IsEqualCI(header.first, "User-Agent", 10);
    }
    if (!ownAgent)
    {
        request.m_headers.push_back("User-Agent: " + GetUserAgent());
    }
    const std::map<std::string, std::string>::const_iterator range = m_headers.find("range");
    request.m_expectedBytes = range == m_headers.end() ? 0 : zorbel::TransferBounds::RangeLength(range->second);
    request.m_timeoutSeconds = m_timeoutSeconds;
    // The Oracle stores' clients do not repeat a failed request.
    request.m_resendable = true;
    request.m_sink = body;

    const zorbel::HttpReply reply = m_transport->Perform(request);
    Response response;
    if (reply.Failed())
    {
        const bool timedOut = zorbel::TransferFailure::IsTimeout(reply.m_transferCode);
        response.status = timedOut ? Response::STATUS_TIMEOUT : Response::STATUS_FAILED;
        response.body = timedOut ? TIMEOUT_BODY : FAILURE_BODY;
        return response;
    }
    response.status = static_cast<int32_t>(reply.m_status);
    response.body = reply.m_body;
    response.sunk = reply.m_sunk;
    response.sinkStopped = reply.m_sinkStopped;
    for (std::string line : reply.m_headerLines)
    {
        Utilities::HeaderCallback(&line[0], 1, line.size(), &response);
    }
    return response;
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
        query += param.first + "=" + Utilities::URIEncode(param.second, nullptr);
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
