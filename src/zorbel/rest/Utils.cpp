#include "zorbel/rest/Utils.h"

#include "support/interfaces/ILogger.h"
#include "support/security/UrlSafety.h"
#include "zorbel/ZErrors.h"
#include "zorbel/Zorbel.h"
#include "zorbel/rest/JsonText.h"
#include "zorbel/rest/ProxySettings.h"
#include "zorbel/rest/PutData.h"
#include "zorbel/rest/TransferBounds.h"
#include "zorbel/rest/TransferFailure.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

using Kelvra::Support::DIAG_GENERAL_ERROR;
using Kelvra::Support::DIAG_UNABLE_TO_CONNECT;
using Kelvra::Support::ILogger;
using zorbel::ServiceEndpoint;
using zorbel::TransferBounds;
using zorbel::TransferFailure;
using zorbel::ZErrors;

namespace {

const char* const LOG_NAMESPACE = "zorbel";
const char* const LOG_CLASS = "utils";
const size_t EXCERPT_BYTES = 200;
// What a message shows of a page that is not the service's reply.
const size_t PAGE_EXCERPT_CHARACTERS = 80;

// One request's handle and header list, released however the request ends.
struct Transfer
{
    Transfer() : m_handle(curl_easy_init()), m_headers(nullptr) { m_error[0] = '\0'; }
    ~Transfer()
    {
        curl_slist_free_all(m_headers);
        if (m_handle != nullptr)
        {
            curl_easy_cleanup(m_handle);
        }
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    CURL* m_handle;
    curl_slist* m_headers;
    char m_error[CURL_ERROR_SIZE];
};

size_t WriteToStream(char* data, size_t size, size_t count, void* userData)
{
    const size_t bytes = size * count;
    static_cast<std::stringstream*>(userData)->write(data, static_cast<std::streamsize>(bytes));
    return bytes;
}

// The certificates a TLS connection trusts: libcurl's own defaults (the
// system's bundle and folder) and the extra CA file, if any. Reading the
// system's bundle takes tens of milliseconds, which every request would pay
// again on its new handle, so each set is read once per process and shared by
// reference between connections (OpenSSL locks a store's lookups). A set that
// cannot be read is not kept, so every request with it fails.
X509_STORE* SharedTrustStore(const std::string& caFile)
{
    static std::mutex mutex;
    // Never destroyed: connections of threads still running at exit use them.
    static std::map<std::string, X509_STORE*>& stores = *new std::map<std::string, X509_STORE*>();
    std::lock_guard<std::mutex> lock(mutex);
    std::map<std::string, X509_STORE*>::const_iterator found = stores.find(caFile);
    if (found != stores.end())
    {
        return found->second;
    }
    std::string bundle;
    std::string folder;
    if (CURL* probe = curl_easy_init())
    {
        char* text = nullptr;
        if (curl_easy_getinfo(probe, CURLINFO_CAINFO, &text) == CURLE_OK && text != nullptr)
        {
            bundle = text;
        }
        text = nullptr;
        if (curl_easy_getinfo(probe, CURLINFO_CAPATH, &text) == CURLE_OK && text != nullptr)
        {
            folder = text;
        }
        curl_easy_cleanup(probe);
    }
    X509_STORE* store = X509_STORE_new();
    bool loaded = store != nullptr;
    if (loaded && bundle.empty() && folder.empty())
    {
        loaded = X509_STORE_set_default_paths(store) == 1;
    }
    if (loaded && !bundle.empty())
    {
        loaded = X509_STORE_load_file(store, bundle.c_str()) == 1;
    }
    if (loaded && !folder.empty())
    {
        loaded = X509_STORE_load_path(store, folder.c_str()) == 1;
    }
    if (loaded && !caFile.empty())
    {
        loaded = X509_STORE_load_file(store, caFile.c_str()) == 1;
    }
    if (!loaded)
    {
        X509_STORE_free(store);
        return nullptr;
    }
    stores[caFile] = store;
    return store;
}

// Gives a new TLS context the shared store of its trusted certificates.
CURLcode UseSharedTrust(CURL*, void* sslContext, void* caFile)
{
    X509_STORE* store = SharedTrustStore(static_cast<const char*>(caFile));
    if (store == nullptr)
    {
        return CURLE_SSL_CACERT_BADFILE;
    }
    SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(sslContext), store);
    return CURLE_OK;
}

void LogAt(ILogger* logger, int level, const char* function, const char* format, const char* text)
{
    if (logger == nullptr)
    {
        return;
    }
    if (level == Kelvra::Support::LOG_DEBUG)
    {
        logger->LogDebug(LOG_NAMESPACE, LOG_CLASS, function, format, text);
    }
    else
    {
        logger->LogError(LOG_NAMESPACE, LOG_CLASS, function, format, text);
    }
}

void Check(CURLcode code)
{
    if (code != CURLE_OK)
    {
        ZErrors::Raise(DIAG_GENERAL_ERROR, "ZCurlErr", {curl_easy_strerror(code)});
    }
}

// Runs the prepared request within its bounds; a transfer failure is logged
// and raised in the state of its class (TransferFailure).
long Perform(Transfer& transfer, const TransferBounds& bounds, const std::string& url, const char* function,
             int failureLevel, ILogger* logger)
{
    bounds.Apply(transfer.m_handle);
    const CURLcode code = curl_easy_perform(transfer.m_handle);
    if (code != CURLE_OK)
    {
        // libcurl quotes a proxy it cannot use, credentials and all.
        const std::string text = Kelvra::Support::UrlSafety::HideCredentials(
            transfer.m_error[0] != '\0' ? transfer.m_error : curl_easy_strerror(code));
        LogAt(logger, failureLevel, function, "Error: %s", text.c_str());
        bounds.RaiseFailure(code, text, url);
    }
    long status = 0;
    curl_easy_getinfo(transfer.m_handle, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

void Prepare(Transfer& transfer, const TransferBounds& bounds, const std::string& path, std::stringstream& reply,
             const ServiceEndpoint& service)
{
    bounds.CheckStart();
    if (transfer.m_handle == nullptr)
    {
        ZErrors::Raise(DIAG_GENERAL_ERROR, "ZCurlInitError");
    }
    Utils::InitHttpRequest(path, reply, transfer.m_handle, service, transfer.m_headers);
    Check(curl_easy_setopt(transfer.m_handle, CURLOPT_ERRORBUFFER, transfer.m_error));
}

// The text of an HTML or plain page as a message may show it: tags left out,
// blanks folded, at most PAGE_EXCERPT_CHARACTERS printable ASCII characters.
std::string PageExcerpt(const std::string& text)
{
    std::string out;
    bool inTag = false;
    bool blank = false;
    for (char c : text)
    {
        if (out.size() >= PAGE_EXCERPT_CHARACTERS)
        {
            return out + "...";
        }
        if (c == '<' || c == '>')
        {
            inTag = c == '<';
            blank = true;
            continue;
        }
        if (inTag)
        {
            continue;
        }
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte <= 0x20)
        {
            blank = true;
            continue;
        }
        if (blank && !out.empty())
        {
            out += ' ';
        }
        blank = false;
        out += byte < 0x7F ? c : '?';
    }
    return out;
}

// A reply that begins as a JSON object or array does, whatever follows.
bool LooksLikeJson(const std::string& text, bool arrays)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string::npos && (text[first] == '{' || (arrays && text[first] == '['));
}

// A reply the service's clients must not read as the service's answer: the
// API token refused (28000), or a failure status with a page that is not JSON
// (a wrong endpoint, a proxy's error page), reported by its status, the URL and
// a short excerpt, never the page.
void CheckReplyStatus(const std::string& path, long status, const std::string& text, const ServiceEndpoint& service)
{
    if (TransferFailure::RefusalState(status) != Kelvra::Support::DIAG_INVALID)
    {
        // The service's own words when it gave them, else what the page says.
        std::string reason;
        rapidjson::Document reply;
        if (zorbel::JsonText::Parse(text, reply) == zorbel::JsonText::PARSED && reply.IsObject() &&
            reply.HasMember("error") && reply["error"].IsObject() && reply["error"].HasMember("error_message") &&
            reply["error"]["error_message"].IsString())
        {
            reason = reply["error"]["error_message"].GetString();
        }
        ZErrors::Raise(TransferFailure::RefusalState(status), "ZTokenRefused",
                       {std::to_string(status), Utils::ReplyExcerpt(path, reason.empty() ? text : reason)});
    }
    if (status >= 400 && !text.empty() && !LooksLikeJson(text, true))
    {
        const std::string shown = Utils::IsCredentialPath(path) ? Utils::ReplyExcerpt(path, text)
                                                                : "'" + PageExcerpt(text) + "'";
        ZErrors::Raise(DIAG_UNABLE_TO_CONNECT, "ZServerError",
                       {std::to_string(status), TransferFailure::ShownUrl(service.m_baseUrl + path) +
                                                    " answered with a page that is not the service's: " + shown});
    }
}

std::string Serialize(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

} // namespace

void Utils::InitHttpRequest(const std::string& path, std::stringstream& reply, CURL* handle,
                            const ServiceEndpoint& service, curl_slist*& headers)
{
    curl_easy_reset(handle);
    curl_slist_free_all(headers);
    headers = nullptr;
    const std::string lines[] = {"X-AUTH-TOKEN: " + service.m_apiToken, "Content-Type: application/json",
                                 "Accept: application/json",
                                 // No "Expect: 100-continue" round trip before a body.
                                 "Expect:"};
    for (const std::string& line : lines)
    {
        curl_slist* grown = curl_slist_append(headers, line.c_str());
        if (grown == nullptr)
        {
            ZErrors::Raise(DIAG_GENERAL_ERROR, "ZCurlInitError");
        }
        headers = grown;
    }
    Check(curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers));

    SetTransportOptions(handle, service.m_proxy, service.m_http);

    Check(curl_easy_setopt(handle, CURLOPT_URL, (service.m_baseUrl + path).c_str()));
    Check(curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, WriteToStream));
    Check(curl_easy_setopt(handle, CURLOPT_WRITEDATA, &reply));
    Check(curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L));
}

void Utils::SetTransportOptions(CURL* handle, const ZorbelODBC::ProxySettings* proxy, const zorbel::HttpSettings& http)
{
    if (proxy != nullptr)
    {
        long port = 0;
        if (!ZorbelODBC::ProxySettings::ParsePort(proxy->m_port, port))
        {
            ZErrors::Raise(DIAG_GENERAL_ERROR, "ZInvalidProxyPort", {proxy->m_port});
        }
        Check(curl_easy_setopt(handle, CURLOPT_PROXY, (proxy->m_host + ":" + proxy->m_port).c_str()));
        Check(curl_easy_setopt(handle, CURLOPT_PROXYPORT, port));
        if (!proxy->m_userName.empty())
        {
            // Separate options, so that a ':' in the name or password is kept.
            Check(curl_easy_setopt(handle, CURLOPT_PROXYUSERNAME, proxy->m_userName.c_str()));
            Check(curl_easy_setopt(handle, CURLOPT_PROXYPASSWORD, proxy->m_password.c_str()));
        }
        Check(curl_easy_setopt(handle, CURLOPT_PROXYTYPE, static_cast<long>(getProxyType(proxy->m_type))));
    }
    else
    {
        // No proxy means none, whatever the process environment says.
        Check(curl_easy_setopt(handle, CURLOPT_PROXY, ""));
    }

    Check(curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L));
    Check(curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L));
    // The trusted certificates come from the shared store, so libcurl reads
    // no CA file of its own.
    Check(curl_easy_setopt(handle, CURLOPT_CAINFO, nullptr));
    Check(curl_easy_setopt(handle, CURLOPT_CAPATH, nullptr));
    Check(curl_easy_setopt(handle, CURLOPT_SSL_CTX_FUNCTION, UseSharedTrust));
    Check(curl_easy_setopt(handle, CURLOPT_SSL_CTX_DATA, http.m_caFile.c_str()));
    Check(curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https"));
    Check(curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, http.m_connectTimeoutSeconds));
    Check(curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, http.m_lowSpeedLimitBytes));
    Check(curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, http.m_lowSpeedTimeoutSeconds));
}

long Utils::Get(const std::string& path, std::stringstream& reply, const ServiceEndpoint& service, ILogger* logger)
{
    // A read only: the call's cancel may give it up.
    const TransferBounds bounds(service.m_http, 0, true);
    Transfer transfer;
    Prepare(transfer, bounds, path, reply, service);
    Check(curl_easy_setopt(transfer.m_handle, CURLOPT_HTTPGET, 1L));
    return Perform(transfer, bounds, service.m_baseUrl + path, "Get", Kelvra::Support::LOG_ERROR, logger);
}

long Utils::Post(const std::string& path, const std::string& body, std::stringstream& reply,
                 const ServiceEndpoint& service, ILogger* logger)
{
    // A submission runs to its reply even when the call is cancelled: the
    // command's id must come back, so that the command can be killed.
    const TransferBounds bounds(service.m_http, 0, false);
    Transfer transfer;
    Prepare(transfer, bounds, path, reply, service);
    Check(curl_easy_setopt(transfer.m_handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size())));
    Check(curl_easy_setopt(transfer.m_handle, CURLOPT_POSTFIELDS, body.data()));
    return Perform(transfer, bounds, service.m_baseUrl + path, "Post", Kelvra::Support::LOG_DEBUG, logger);
}

long Utils::Put(const std::string& path, const std::string& body, std::stringstream& reply,
                const ServiceEndpoint& service, ILogger* logger)
{
    // The kill of a cancelled command is never given up.
    const TransferBounds bounds(service.m_http, 0, false);
    Transfer transfer;
    Prepare(transfer, bounds, path, reply, service);
    zorbel::PutData source(body.data(), body.size());
    Check(curl_easy_setopt(transfer.m_handle, CURLOPT_UPLOAD, 1L));
    Check(curl_easy_setopt(transfer.m_handle, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(body.size())));
    Check(curl_easy_setopt(transfer.m_handle, CURLOPT_READFUNCTION, zorbel::PutData::ReadFunction));
    Check(curl_easy_setopt(transfer.m_handle, CURLOPT_READDATA, &source));
    return Perform(transfer, bounds, service.m_baseUrl + path, "Put", Kelvra::Support::LOG_ERROR, logger);
}

void Utils::GetAsJson(const std::string& path, rapidjson::Document* document, const ServiceEndpoint& service,
                      ILogger* logger)
{
    std::stringstream reply;
    const long status = Get(path, reply, service, logger);
    CheckReplyStatus(path, status, reply.str(), service);
    ParseJsonReply("GetAsJson", Kelvra::Support::LOG_ERROR, path, status, reply.str(), document, logger);
}

bool Utils::GetAsJsonUnlessMissing(const std::string& path, rapidjson::Document* document,
                                   const ServiceEndpoint& service, ILogger* logger)
{
    std::stringstream reply;
    const long status = Get(path, reply, service, logger);
    const std::string text = reply.str();
    if (status == 404 && LooksLikeJson(text, false))
    {
        return false;
    }
    CheckReplyStatus(path, status, text, service);
    ParseJsonReply("GetAsJson", Kelvra::Support::LOG_ERROR, path, status, text, document, logger);
    return true;
}

void Utils::PostAsJson(const std::string& path, const std::string& body, rapidjson::Document* document,
                       const ServiceEndpoint& service, ILogger* logger)
{
    std::stringstream reply;
    const long status = Post(path, body, reply, service, logger);
    CheckReplyStatus(path, status, reply.str(), service);
    ParseJsonReply("PostAsJson", Kelvra::Support::LOG_DEBUG, path, status, reply.str(), document, logger);
}

void Utils::PutAsJson(const std::string& path, const std::string& body, rapidjson::Document* document,
                      const ServiceEndpoint& service, ILogger* logger)
{
    std::stringstream reply;
    const long status = Put(path, body, reply, service, logger);
    CheckReplyStatus(path, status, reply.str(), service);
    ParseJsonReply("PutAsJson", Kelvra::Support::LOG_ERROR, path, status, reply.str(), document, logger);
}

void Utils::ParseJsonReply(const char* operation, int parseFailureLevel, const std::string& path, long status,
                           const std::string& text, rapidjson::Document* document, ILogger* logger)
{
    const zorbel::JsonText::Outcome outcome = zorbel::JsonText::Parse(text, *document);
    const bool parsed = outcome == zorbel::JsonText::PARSED;
    if (parsed && document->IsObject())
    {
        rapidjson::Value::ConstMemberIterator error = document->FindMember("error");
        if (error != document->MemberEnd() && !error->value.IsNull())
        {
            long long code = -1;
            std::string message;
            if (error->value.IsObject())
            {
                rapidjson::Value::ConstMemberIterator codeMember = error->value.FindMember("error_code");
                if (codeMember != error->value.MemberEnd() && codeMember->value.IsInt64())
                {
                    code = codeMember->value.GetInt64();
                }
                rapidjson::Value::ConstMemberIterator messageMember = error->value.FindMember("error_message");
                if (messageMember != error->value.MemberEnd() && messageMember->value.IsString())
                {
                    message.assign(messageMember->value.GetString(), messageMember->value.GetStringLength());
                }
                else
                {
                    message = ReplyExcerpt(path, Serialize(error->value));
                }
            }
            else if (error->value.IsString())
            {
                message.assign(error->value.GetString(), error->value.GetStringLength());
            }
            else
            {
                message = ReplyExcerpt(path, Serialize(error->value));
            }
            ZErrors::Raise(DIAG_UNABLE_TO_CONNECT, "ZServerError", {std::to_string(code), message});
        }
    }
    if (status >= 400)
    {
        // A failure status is never a result, whatever its body holds.
        ZErrors::Raise(DIAG_UNABLE_TO_CONNECT, "ZServerError",
                       {std::to_string(status), text.empty() ? std::string("HTTP status ") + std::to_string(status)
                                                             : ReplyExcerpt(path, text)});
    }
    if (!parsed)
    {
        const std::string excerpt = ReplyExcerpt(path, text);
        LogAt(logger, parseFailureLevel, operation, "Error: %s", excerpt.c_str());
        zorbel::JsonText::RaiseIfTooDeep(outcome, excerpt);
        ZErrors::Raise(DIAG_GENERAL_ERROR, "JSONParseFailure", {excerpt});
    }
}

int Utils::getProxyType(const std::string& name)
{
    static const struct
    {
        const char* m_name;
        int m_type;
    } types[] = {
        {"HTTP_1_0", CURLPROXY_HTTP_1_0},
        {"SOCKS4", CURLPROXY_SOCKS4},
        {"SOCKS4A", CURLPROXY_SOCKS4A},
        {"SOCKS5", CURLPROXY_SOCKS5},
        {"SOCKS5_HOSTNAME", CURLPROXY_SOCKS5_HOSTNAME},
    };
    for (const auto& type : types)
    {
        if (name == type.m_name)
        {
            return type.m_type;
        }
    }
    return CURLPROXY_HTTP;
}

std::string Utils::Jsonify(const std::string& text)
{
    static const char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + text.size() / 8 + 8);
    for (char c : text)
    {
        const unsigned char byte = static_cast<unsigned char>(c);
        switch (c)
        {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            if (byte < 0x20)
            {
                out += "\\u00";
                out += HEX[byte >> 4];
                out += HEX[byte & 0x0F];
            }
            else
            {
                out += c;
            }
        }
    }
    return out;
}

void Utils::replaceAll(std::string& text, const std::string& search, const std::string& replacement)
{
    if (search.empty())
    {
        return;
    }
    size_t position = 0;
    while ((position = text.find(search, position)) != std::string::npos)
    {
        text.replace(position, search.size(), replacement);
        position += replacement.size();
    }
}

bool Utils::endsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string Utils::PercentEncode(const std::string& text)
{
    static const char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text)
    {
        const unsigned char byte = static_cast<unsigned char>(c);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~')
        {
            out += c;
        }
        else
        {
            out += '%';
            out += HEX[byte >> 4];
            out += HEX[byte & 0x0F];
        }
    }
    return out;
}

bool Utils::IsCredentialPath(const std::string& path)
{
    // "api/v1.2/account", "api/v1.2/accounts/get_creds", "api/v1.2/accounts/creds"
    // and anything else below them: all of it is treated as secret.
    return path.compare(0, ZorbelODBC::Z_AWS_API.size(), ZorbelODBC::Z_AWS_API) == 0;
}

std::string Utils::ReplyExcerpt(const std::string& path, const std::string& text)
{
    if (IsCredentialPath(path))
    {
        return "(a reply of " + std::to_string(text.size()) + " bytes)";
    }
    std::string excerpt = text.substr(0, EXCERPT_BYTES);
    for (char& c : excerpt)
    {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F)
        {
            c = '?';
        }
    }
    if (text.size() > EXCERPT_BYTES)
    {
        excerpt += "...";
    }
    return excerpt;
}
