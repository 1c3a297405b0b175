#include "zorbel/storage/oracle/OPCObjectStorageClient.h"

#include "zorbel/ZErrors.h"
#include "zorbel/http/ReplyText.h"
#include "zorbel/storage/oracle/RestUtilities.h"

#include <map>

namespace {

const int OPC_REQUEST_TIMEOUT_SECONDS = 3600;
const char* const AUTH_PATH = "/auth/v1.0";
const char* const TOKEN_HEADER = "X-Auth-Token";

// What of a refused exchange's reply may reach an error: a short excerpt,
// never the password even if the store echoed it.
std::string ExchangeReplyText(const std::string& body, const std::string& password)
{
    return zorbel::ReplyText::Excerpt(zorbel::ReplyText::WithoutSecret(body, password));
}

} // namespace

OPCObjectStorageClient::OPCObjectStorageClient(const std::string& userName, const std::string& password,
                                               const std::string& endpoint, const ZorbelODBC::ProxySettings* proxy,
                                               const zorbel::HttpSettings& http,
                                               const std::shared_ptr<zorbel::HttpTransport>& transport) :
    m_proxy(proxy),
    m_transport(zorbel::HttpTransport::Share(transport, proxy, http)),
    m_userName(userName),
    m_password(password),
    m_endpoint(endpoint),
    m_http(http)
{
    RestAction::Init();
    try
    {
        m_connection.reset(new RestAction::Connection(endpoint, proxy, http, m_transport));
    }
    catch (...)
    {
        RestAction::Clean();
        throw;
    }
    m_connection->SetTimeout(OPC_REQUEST_TIMEOUT_SECONDS);
}

OPCObjectStorageClient::~OPCObjectStorageClient()
{
    m_connection.reset();
    RestAction::Clean();
}

void OPCObjectStorageClient::ListObjects(const std::string& container, const std::string& prefix,
                                         const std::string& marker, const std::string& authToken,
                                         RestAction::Response& response)
{
    const std::map<std::string, std::string> params{{"format", "json"}, {"marker", marker}, {"prefix", prefix}};
    const std::string target = "/v1/" + AccountOf(m_userName) + RestAction::Utilities::URIEncode(container, nullptr) +
                               m_connection->addParams(params);
    m_connection->AppendHeader(TOKEN_HEADER, authToken);
    response = m_connection->Get(target);
}

void OPCObjectStorageClient::GetObjects(const std::string& container, const std::string& objectName, long long start,
                                        long long end, const std::string& authToken, RestAction::Response& response,
                                        zorbel::HttpBodySink* body)
{
    const std::string target = "/v1/" + AccountOf(m_userName) + RestAction::Utilities::URIEncode(container, nullptr) +
                               "/" + EncodeObjectName(objectName);
    m_connection->AppendHeader(TOKEN_HEADER, authToken);
    m_connection->AppendHeader("range", "bytes=" + std::to_string(start) + "-" + std::to_string(end));
    struct DropRange
    {
        ~DropRange() { m_connection.DeleteHeader("range"); }
        RestAction::Connection& m_connection;
    } dropRange{*m_connection};
    response = m_connection->Get(target, body);
}

std::string OPCObjectStorageClient::GetAuthorization(const std::string& restEndpoint, const std::string& password,
                                                     const std::string& userName)
{
    RestAction::Connection exchange(restEndpoint, m_proxy, m_http, m_transport);
    exchange.SetTimeout(OPC_REQUEST_TIMEOUT_SECONDS);
    exchange.AppendHeader("X-Storage-User", StoreUserOf(userName));
    exchange.AppendHeader("X-Storage-Pass", password);
    const RestAction::Response reply = exchange.Get(AUTH_PATH);
    if (reply.status == RestAction::Response::STATUS_FAILED || reply.status == RestAction::Response::STATUS_TIMEOUT ||
        reply.status == 401)
    {
        zorbel::ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZCurlErr",
                               {ExchangeReplyText(reply.body, password)});
    }
    const std::string* token = reply.Header(TOKEN_HEADER);
    if (token == nullptr || token->empty())
    {
        zorbel::ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "OPCAuthTokenMissing",
                               {std::to_string(reply.status)});
    }
    return *token;
}

std::string OPCObjectStorageClient::AccountOf(const std::string& userName)
{
    if (userName.size() < 2)
    {
        return std::string();
    }
    const size_t slash = userName.find('/', 1);
    return slash == std::string::npos ? std::string() : userName.substr(1, slash);
}

std::string OPCObjectStorageClient::StoreUserOf(const std::string& userName)
{
    std::string user = userName.empty() ? userName : userName.substr(1);
    for (char& c : user)
    {
        if (c == '/')
        {
            c = ':';
        }
    }
    return user;
}

std::string OPCObjectStorageClient::EncodeObjectName(const std::string& objectName)
{
    std::string encoded;
    size_t begin = 0;
    for (;;)
    {
        const size_t slash = objectName.find('/', begin);
        encoded += RestAction::Utilities::URIEncode(objectName.substr(begin, slash - begin), nullptr);
        if (slash == std::string::npos)
        {
            return encoded;
        }
        encoded += '/';
        begin = slash + 1;
    }
}
