#include "zorbel/storage/azure/AzureBlobClient.h"

#include "support/text/StringUtilities.h"
#include "support/threads/ThreadRegistry.h"
#include "tools/kelvra_clock.h"
#include "zorbel/ZErrors.h"
#include "zorbel/http/CallScope.h"
#include "zorbel/http/UrlText.h"
#include "zorbel/storage/ListingBounds.h"
#include "zorbel/storage/RangeBody.h"
#include "zorbel/storage/StoreCrypto.h"
#include "zorbel/storage/StoreRange.h"
#include "zorbel/storage/StoreXml.h"
#include "zorbel/storage/s3/AwsSigV4.h"

#include <algorithm>
#include <ctime>
#include <thread>

namespace zorbel {

const char* const AzureBlobClient::API_VERSION = "2021-08-06";

namespace {

const int MAX_ATTEMPTS = 3;
const char* const STORE_NAME = "Azure Blob storage";

bool ParseSize(const std::string& text, long long& size)
{
    if (text.empty() || text.size() > 18)
    {
        return false;
    }
    long long value = 0;
    for (char c : text)
    {
        if (c < '0' || c > '9')
        {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    size = value;
    return true;
}

std::string Encode(const std::string& text, bool keepSlash)
{
    return AwsSigV4::UriEncode(text, keepSlash);
}

} // namespace

AzureBlobClient::AzureBlobClient(const AzureConnectionString& connection, const ZorbelODBC::ProxySettings* proxy,
                                 const HttpSettings& http, const std::shared_ptr<HttpTransport>& transport) :
    m_account(connection.AccountName()),
    m_key(connection.DecodedKey()),
    m_endpoint(connection.BlobEndpoint()),
    m_endpointPath(UrlText::PathOf(connection.BlobEndpoint())),
    m_transfer(proxy, http, transport),
    m_maxListingBytes(http.m_maxReplyBytes),
    m_retryPause(100),
    m_pageSize(0)
{
    if (m_endpointPath == "/")
    {
        m_endpointPath.clear();
    }
}

std::string AzureBlobClient::HttpDate(long long epochSeconds)
{
    static const char* const DAYS[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm parts{};
    kelvra_utc_time(epochSeconds, &parts);
    // Fixed English names: the process locale must not change a signed header.
    char text[40];
    std::snprintf(text, sizeof(text), "%s, %02d %s %04d %02d:%02d:%02d GMT", DAYS[parts.tm_wday], parts.tm_mday,
                  MONTHS[parts.tm_mon], parts.tm_year + 1900, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}

std::string AzureBlobClient::StringToSign(const std::string& method, const std::vector<std::string>& msHeaders,
                                          const std::string& account, const std::string& path,
                                          const std::vector<std::pair<std::string, std::string> >& query)
{
    std::string out = method + "\n";
    // Content-Encoding, -Language, -Length, -MD5, -Type, Date, If-Modified-Since,
    // If-Match, If-None-Match, If-Unmodified-Since, Range: none is sent.
    for (int i = 0; i < 11; ++i)
    {
        out += "\n";
    }
    std::vector<std::string> headers(msHeaders);
    std::sort(headers.begin(), headers.end());
    for (const std::string& header : headers)
    {
        out += header + "\n";
    }
    out += "/" + account + path;
    std::vector<std::pair<std::string, std::string> > sorted;
    for (const auto& parameter : query)
    {
        std::string name = parameter.first;
        Kelvra::Support::StrToLower(name);
        sorted.emplace_back(name, parameter.second);
    }
    std::sort(sorted.begin(), sorted.end());
    for (const auto& parameter : sorted)
    {
        out += "\n" + parameter.first + ":" + parameter.second;
    }
    return out;
}

StoreTransfer::Reply AzureBlobClient::Perform(const std::string& method, const std::string& path,
                                              const std::vector<std::pair<std::string, std::string> >& query,
                                              const std::vector<std::string>& extraMsHeaders,
                                              HttpBodySink* body) const
{
    std::string queryText;
    for (const auto& parameter : query)
    {
        queryText += (queryText.empty() ? "?" : "&") + Encode(parameter.first, false) + "=" +
                     Encode(parameter.second, false);
    }
    std::vector<std::string> msHeaders{"x-ms-date:" + HttpDate(static_cast<long long>(std::time(nullptr))),
                                       std::string("x-ms-version:") + API_VERSION};
    msHeaders.insert(msHeaders.end(), extraMsHeaders.begin(), extraMsHeaders.end());
    const std::string signature = StoreCrypto::Base64Encode(
        StoreCrypto::HmacSha256(m_key, StringToSign(method, msHeaders, m_account, m_endpointPath + path, query)));
    std::vector<std::string> headers;
    for (const std::string& header : msHeaders)
    {
        headers.push_back(header.substr(0, header.find(':')) + ": " + header.substr(header.find(':') + 1));
    }
    headers.push_back("Authorization: SharedKey " + m_account + ":" + signature);
    return m_transfer.Perform(method, m_endpoint + path + queryText, headers, body);
}

std::string AzureBlobClient::AttemptCode(const StoreTransfer::Reply& reply, bool& retryable)
{
    retryable = true;
    if (reply.Failed())
    {
        return reply.m_transferError;
    }
    if (reply.m_status >= 200 && reply.m_status < 300)
    {
        return std::string();
    }
    std::string code = StoreXml::FirstText(reply.m_body, "Error/Code");
    if (code.empty())
    {
        code = reply.Header("x-ms-error-code");
    }
    if (code.empty())
    {
        code = "HTTP " + std::to_string(reply.m_status);
    }
    retryable = reply.m_status >= 500 || reply.m_status == 408 || reply.m_status == 429;
    return code;
}

bool AzureBlobClient::Again(int attempt, bool retryable) const
{
    if (!retryable || attempt >= MAX_ATTEMPTS)
    {
        return false;
    }
    // Cut short when the process ends: the next attempt is refused then.
    Kelvra::Support::ThreadRegistry::Sleep(m_retryPause * attempt);
    return true;
}

StoreTransfer::Reply AzureBlobClient::Send(const char* operation, const std::string& method, const std::string& name,
                                           const std::string& path,
                                           const std::vector<std::pair<std::string, std::string> >& query,
                                           const std::vector<std::string>& extraMsHeaders,
                                           const std::function<std::string(const StoreTransfer::Reply&)>& accept) const
{
    std::string code;
    long status = 0;
    int transferCode = 0;
    std::string range;
    for (const std::string& header : extraMsHeaders)
    {
        range += header;
    }
    // The attempts share the time of one request.
    const zorbel::CallScope budget(zorbel::TimeLimit::REQUEST, m_transfer.RequestSeconds(range));
    for (int attempt = 1;; ++attempt)
    {
        StoreTransfer::Reply reply = Perform(method, path, query, extraMsHeaders, nullptr);
        bool retryable = true;
        code = AttemptCode(reply, retryable);
        if (code.empty())
        {
            code = accept(reply);
            if (code.empty())
            {
                return reply;
            }
        }
        transferCode = reply.m_transferCode;
        status = reply.m_status;
        if (!Again(attempt, retryable))
        {
            break;
        }
    }
    ZErrors::Raise(StoreTransfer::ErrorState(transferCode), "ZStoreError",
                   {STORE_NAME, operation, name, code, std::to_string(status)});
}

void AzureBlobClient::ListBlobs(const std::string& container, const std::string& prefix,
                                ZResultFileQueue& blobs) const
{
    const std::string name = container + "/" + prefix;
    std::string marker;
    ListingBounds bounds(STORE_NAME, name, m_maxListingBytes);
    while (true)
    {
        std::vector<std::pair<std::string, std::string> > query{
            {"restype", "container"}, {"comp", "list"}, {"prefix", prefix}};
        if (!marker.empty())
        {
            query.emplace_back("marker", marker);
        }
        if (m_pageSize > 0)
        {
            query.emplace_back("maxresults", std::to_string(m_pageSize));
        }
        const StoreTransfer::Reply reply =
            Send("ListBlobs", "GET", name, "/" + Encode(container, false), query, {},
                 [](const StoreTransfer::Reply& r) { return r.m_status == 200 ? "" : "HTTP status " + std::to_string(r.m_status); });
        ZResultFileQueue page;
        std::string blobName;
        std::string sizeText;
        std::string nextMarker;
        bool badSize = false;
        std::string problem;
        const bool parsed = StoreXml::Parse(
            reply.m_body,
            [&](const std::string& path, const std::string& text) {
                if (path == "EnumerationResults/Blobs/Blob/Name")
                {
                    blobName = text;
                }
                else if (path == "EnumerationResults/Blobs/Blob/Properties/Content-Length")
                {
                    sizeText = text;
                }
                else if (path == "EnumerationResults/Blobs/Blob")
                {
                    long long size = 0;
                    if (blobName.empty() || !ParseSize(sizeText, size))
                    {
                        badSize = true;
                    }
                    bounds.Name(container.size() + 1 + blobName.size());
                    page.emplace_back(blobName, size);
                    blobName.clear();
                    sizeText.clear();
                }
                else if (path == "EnumerationResults/NextMarker")
                {
                    nextMarker = text;
                }
            },
            problem, "EnumerationResults");
        if (!parsed || badSize)
        {
            ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZStoreMalformedListing",
                           {name, parsed ? std::string("a blob without a name or a valid size") : problem});
        }
        bounds.EndPage(nextMarker);
        blobs.insert(blobs.end(), page.begin(), page.end());
        if (nextMarker.empty())
        {
            return;
        }
        marker = nextMarker;
    }
}

long long AzureBlobClient::GetBlobSize(const std::string& container, const std::string& blob) const
{
    long long size = 0;
    Send("GetBlobProperties", "HEAD", container + "/" + blob, "/" + Encode(container, false) + "/" + Encode(blob, true),
         {}, {}, [&size](const StoreTransfer::Reply& reply) {
             return reply.m_status == 200 && ParseSize(reply.Header("content-length"), size)
                        ? std::string()
                        : std::string("no Content-Length");
         });
    return size;
}

long long AzureBlobClient::GetRange(const std::string& container, const std::string& blob, long long offset,
                                    long long end, std::string& out) const
{
    StoreTransfer::Reply reply = Send(
        "GetBlob", "GET", container + "/" + blob, "/" + Encode(container, false) + "/" + Encode(blob, true), {},
        {"x-ms-range:bytes=" + std::to_string(offset) + "-" + std::to_string(end)},
        [offset, end](const StoreTransfer::Reply& r) {
            return StoreRange::CheckRange(offset, end, r.m_status, r.Header("content-range"), r.m_body.size());
        });
    out.swap(reply.m_body);
    StoreRange::TrimToRange(offset, end, out);
    return static_cast<long long>(out.size());
}

long long AzureBlobClient::StreamRange(const std::string& container, const std::string& blob, long long offset,
                                       long long end, const ResultFileSource::RangeSink& sink) const
{
    const std::string name = container + "/" + blob;
    const std::string path = "/" + Encode(container, false) + "/" + Encode(blob, true);
    // The attempts share the time of one read of the range.
    const zorbel::CallScope budget(zorbel::TimeLimit::REQUEST,
                                   m_transfer.RequestSeconds("x-ms-range:bytes=" + std::to_string(offset) + "-" +
                                                             std::to_string(end)));
    long long handed = 0;
    std::string code;
    long status = 0;
    int transferCode = 0;
    for (int attempt = 1;; ++attempt)
    {
        // After a failed attempt, the rest of the range: the bytes handed
        // over are the reader's already. Each attempt signs its own range.
        const long long from = offset + handed;
        if (from > end)
        {
            return handed;
        }
        RangeBody body(from, sink);
        const StoreTransfer::Reply reply =
            Perform("GET", path, {}, {"x-ms-range:bytes=" + std::to_string(from) + "-" + std::to_string(end)}, &body);
        handed += body.Handed();
        bool retryable = true;
        code = AttemptCode(reply, retryable);
        if (code.empty() && !reply.m_sunk)
        {
            // A reply the body refused: another range than the one asked for.
            code = StoreRange::CheckRangeStart(from, reply.m_status, reply.Header("content-range"));
        }
        else if (code.empty())
        {
            if (reply.m_sinkStopped)
            {
                return handed;
            }
            code = StoreRange::CheckRange(from, end, reply.m_status, reply.Header("content-range"),
                                          static_cast<size_t>(body.Handed()));
            if (code.empty())
            {
                return handed;
            }
        }
        transferCode = reply.m_transferCode;
        status = reply.m_status;
        if (!Again(attempt, retryable))
        {
            break;
        }
    }
    ZErrors::Raise(StoreTransfer::ErrorState(transferCode), "ZStoreError",
                   {STORE_NAME, "GetBlob", name, code, std::to_string(status)});
}

} // namespace zorbel
