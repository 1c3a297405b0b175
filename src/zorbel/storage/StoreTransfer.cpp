#include "zorbel/storage/StoreTransfer.h"

#include "zorbel/ZErrors.h"
#include "zorbel/rest/ProxySettings.h"
#include "zorbel/rest/TransferBounds.h"
#include "zorbel/rest/TransferFailure.h"
#include "zorbel/rest/Utils.h"
#include "support/security/UrlSafety.h"
#include "support/text/StringUtilities.h"

#include <curl/curl.h>

#include <cctype>
#include <new>

namespace zorbel {

namespace {

struct Handle
{
    Handle() : m_curl(curl_easy_init()), m_headers(nullptr) { m_error[0] = '\0'; }
    ~Handle()
    {
        curl_slist_free_all(m_headers);
        if (m_curl != nullptr)
        {
            curl_easy_cleanup(m_curl);
        }
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    CURL* m_curl;
    curl_slist* m_headers;
    char m_error[CURL_ERROR_SIZE];
};

// A ranged read is as long as a download chunk (100 MiB by default); growing
// the body by doubling would hold the old and the new buffer at once, three
// times the chunk at worst. The declared length is trusted only up to a bound,
// so a store cannot make the driver set aside more than a chunk's worth.
const unsigned long long MAX_RESERVED_BODY = 256ULL * 1024 * 1024;

void ReserveDeclaredLength(StoreTransfer::Reply& reply)
{
    const std::map<std::string, std::string>::const_iterator length = reply.m_headers.find("content-length");
    if (length == reply.m_headers.end() || length->second.empty() || length->second.size() > 12 ||
        length->second.find_first_not_of("0123456789") != std::string::npos)
    {
        return;
    }
    const unsigned long long declared = std::stoull(length->second);
    if (declared <= MAX_RESERVED_BODY)
    {
        reply.m_body.reserve(static_cast<size_t>(declared));
    }
}

size_t AppendBody(char* data, size_t size, size_t count, void* reply)
{
    StoreTransfer::Reply& target = *static_cast<StoreTransfer::Reply*>(reply);
    try
    {
        if (target.m_body.empty())
        {
            ReserveDeclaredLength(target);
        }
        target.m_body.append(data, size * count);
    }
    catch (const std::bad_alloc&)
    {
        // Out of memory: libcurl ends the transfer with a write error, which
        // the caller reports; an exception must not cross libcurl's C frames.
        return 0;
    }
    return size * count;
}

std::string Trim(std::string text)
{
    return Kelvra::Support::LTrim(Kelvra::Support::RTrim(text));
}

size_t AppendHeader(char* data, size_t size, size_t count, void* reply)
{
    const std::string line(data, size * count);
    const size_t colon = line.find(':');
    if (colon != std::string::npos)
    {
        std::string name = Trim(line.substr(0, colon));
        for (char& c : name)
        {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        static_cast<StoreTransfer::Reply*>(reply)->m_headers[name] = Trim(line.substr(colon + 1));
    }
    else if (line.compare(0, 5, "HTTP/") == 0)
    {
        // A new response (after a 100 or a proxy's CONNECT reply): its own headers.
        static_cast<StoreTransfer::Reply*>(reply)->m_headers.clear();
    }
    return size * count;
}

} // namespace

std::string StoreTransfer::Reply::Header(const std::string& lowerCaseName) const
{
    std::map<std::string, std::string>::const_iterator found = m_headers.find(lowerCaseName);
    return found == m_headers.end() ? std::string() : found->second;
}

StoreTransfer::StoreTransfer(const ZorbelODBC::ProxySettings* proxy, const HttpSettings& http) :
    m_proxy(proxy),
    m_http(http)
{
}

StoreTransfer::Reply StoreTransfer::Perform(const std::string& method, const std::string& url,
                                            const std::vector<std::string>& headers) const
{
    uint64_t rangeLength = 0;
    for (const std::string& header : headers)
    {
        if (header.compare(0, 6, "range:") == 0 || header.compare(0, 6, "Range:") == 0 ||
            header.compare(0, 9, "x-ms-range") == 0)
        {
            rangeLength = TransferBounds::RangeLength(header);
        }
    }
    const TransferBounds bounds(m_http, rangeLength, true);
    bounds.CheckStart();
    Handle handle;
    if (handle.m_curl == nullptr)
    {
        ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZCurlInitError");
    }
    Reply reply;
    CURL* curl = handle.m_curl;
    // libcurl's own Accept header would be sent unsigned: leave it out.
    std::vector<std::string> lines(headers);
    lines.push_back("Accept:");
    lines.push_back("Expect:");
    for (const std::string& line : lines)
    {
        curl_slist* grown = curl_slist_append(handle.m_headers, line.c_str());
        if (grown == nullptr)
        {
            ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZCurlInitError");
        }
        handle.m_headers = grown;
    }
    CURLcode code = CURLE_OK;
    auto set = [&code](CURLcode result) {
        if (code == CURLE_OK)
        {
            code = result;
        }
    };
    set(curl_easy_setopt(curl, CURLOPT_URL, url.c_str()));
    set(curl_easy_setopt(curl, CURLOPT_HTTPHEADER, handle.m_headers));
    if (method == "HEAD")
    {
        set(curl_easy_setopt(curl, CURLOPT_NOBODY, 1L));
    }
    else
    {
        set(curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L));
    }
    // The same proxy, certificate and host checks, protocols and time-outs as
    // every request to the service.
    Utils::SetTransportOptions(curl, m_proxy, m_http);
    set(curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L));
    set(curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody));
    set(curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply));
    set(curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, AppendHeader));
    set(curl_easy_setopt(curl, CURLOPT_HEADERDATA, &reply));
    set(curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, handle.m_error));
    bounds.Apply(curl);
    if (code == CURLE_OK)
    {
        code = curl_easy_perform(curl);
    }
    if (code != CURLE_OK)
    {
        // libcurl quotes a proxy it cannot use, credentials and all.
        reply.m_transferError = Kelvra::Support::UrlSafety::HideCredentials(
            handle.m_error[0] != '\0' ? handle.m_error : curl_easy_strerror(code));
        reply.m_transferCode = code;
        reply.m_status = 0;
        if (bounds.EndsTheCall(code))
        {
            bounds.RaiseFailure(code, reply.m_transferError, url);
        }
        return reply;
    }
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.m_status);
    return reply;
}

uint64_t StoreTransfer::RequestSeconds(const std::string& range) const
{
    return m_http.RequestSeconds(TransferBounds::RangeLength(range));
}

Kelvra::Support::DiagState StoreTransfer::ErrorState(int transferCode)
{
    const CallLimits& limits = CallScope::Current();
    TransferFailure::CheckCall(limits, true);
    return transferCode != 0 ? TransferFailure::TransferState(transferCode, limits)
                             : Kelvra::Support::DIAG_GENERAL_ERROR;
}

std::string StoreTransfer::HostOf(const std::string& url)
{
    const size_t scheme = url.find("://");
    const size_t begin = scheme == std::string::npos ? 0 : scheme + 3;
    const size_t end = url.find_first_of("/?#", begin);
    return url.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

std::string StoreTransfer::PathOf(const std::string& url)
{
    const size_t scheme = url.find("://");
    const size_t begin = url.find_first_of("/?#", scheme == std::string::npos ? 0 : scheme + 3);
    if (begin == std::string::npos || url[begin] != '/')
    {
        return "/";
    }
    const size_t end = url.find_first_of("?#", begin);
    return url.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

} // namespace zorbel
