#include "zorbel/storage/s3/AWS.h"

#include "support/interfaces/ILogger.h"
#include "support/threads/ThreadRegistry.h"
#include "zorbel/ZErrors.h"
#include "zorbel/http/CallScope.h"
#include "zorbel/http/UrlText.h"
#include "zorbel/storage/ListingBounds.h"
#include "zorbel/storage/StoreAccount.h"
#include "zorbel/storage/RangeBody.h"
#include "zorbel/storage/StoreRange.h"
#include "zorbel/storage/StoreXml.h"
#include "zorbel/storage/s3/AwsSigV4.h"

#include <cctype>
#include <ctime>
#include <optional>
#include <thread>

using zorbel::AwsSigV4;
using zorbel::StoreTransfer;
using zorbel::StoreXml;
using zorbel::ZErrors;

namespace {

const char* const LOG_NAMESPACE = "zorbel";
const char* const LOG_CLASS = "Aws";
const int MAX_ATTEMPTS = 6;

bool IsRenewalCode(const std::string& code)
{
    return code == "InvalidAccessKeyId" || code == "ExpiredToken";
}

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

} // namespace

AWS::AWS(const Keys& keys, const zorbel::ServiceEndpoint& service, const std::string& region,
         Kelvra::Support::ILogger* log, zorbel::StoreAccount* account) :
    m_log(log),
    m_account(account),
    m_region(region),
    m_baseUrl(EndpointFor(region, service.m_http.m_s3Endpoint)),
    m_transfer(service.m_proxy, service.m_http, service.m_transport),
    m_maxListingBytes(service.m_http.m_maxReplyBytes),
    m_retryPause(100)
{
    if (!region.empty() && region != "us-east-1")
    {
        m_log->LogDebug(LOG_NAMESPACE, LOG_CLASS, "CreateS3Client", "Set config region to : %s", region.c_str());
    }
    CreateS3Client(keys);
}

AWS::~AWS()
{
}

std::string AWS::EndpointFor(const std::string& region, const std::string& endpointSetting)
{
    std::string base = endpointSetting;
    if (base.empty())
    {
        base = region.empty() || region == "us-east-1" ? "https://s3.amazonaws.com"
                                                        : "https://s3." + region + ".amazonaws.com";
    }
    if (base.back() != '/')
    {
        base += '/';
    }
    return base;
}

std::string AWS::SigningRegion(const std::string& region)
{
    return region.empty() ? "us-east-1" : region;
}

void AWS::CreateS3Client(const Keys& keys)
{
    m_log->LogDebug(LOG_NAMESPACE, LOG_CLASS, "CreateS3Client", "Creating S3 Client");
    std::shared_ptr<S3Client> client = std::make_shared<S3Client>();
    client->m_keys = keys;
    std::lock_guard<std::mutex> lock(m_clientLock);
    m_s3Client = client;
}

std::shared_ptr<const AWS::S3Client> AWS::Client() const
{
    std::lock_guard<std::mutex> lock(m_clientLock);
    return m_s3Client;
}

AWS::Keys AWS::CurrentKeys() const
{
    return Client()->m_keys;
}

void AWS::GetStringAndPath(const std::string& location, std::string& bucket, std::string& path)
{
    const std::string rest = location.compare(0, 5, "s3://") == 0 ? location.substr(5) : location;
    const size_t slash = rest.find('/');
    if (slash == std::string::npos || slash == 0)
    {
        ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZInvalidStorageLocation", {location});
    }
    bucket = rest.substr(0, slash);
    path = rest.substr(slash + 1);
}

void AWS::StripSlashes(std::string& text)
{
    if (!text.empty() && text.front() == '/')
    {
        text.erase(0, 1);
    }
    if (!text.empty() && text.back() == '/')
    {
        text.pop_back();
    }
}

StoreTransfer::Reply AWS::Send(const std::string& method, const std::string& bucket, const std::string& key,
                               const std::vector<std::pair<std::string, std::string> >& query,
                               const std::string& range, zorbel::HttpBodySink* body) const
{
    const std::shared_ptr<const S3Client> client = Client();
    const std::string resource = AwsSigV4::UriEncode(bucket, false) + "/" + AwsSigV4::UriEncode(key, true);
    const std::string queryText = AwsSigV4::CanonicalQuery(query);
    const std::string url = m_baseUrl + resource + (queryText.empty() ? "" : "?" + queryText);

    AwsSigV4::Request request;
    request.m_method = method;
    request.m_path = zorbel::UrlText::PathOf(m_baseUrl) + resource;
    request.m_query = query;
    request.m_payloadHash = AwsSigV4::UNSIGNED_PAYLOAD;
    const std::string amzDate = AwsSigV4::AmzDate(static_cast<long long>(std::time(nullptr)));
    request.m_headers["host"] = zorbel::UrlText::HostOf(m_baseUrl);
    request.m_headers["x-amz-date"] = amzDate;
    request.m_headers["x-amz-content-sha256"] = AwsSigV4::UNSIGNED_PAYLOAD;
    if (!client->m_keys.m_sessionToken.empty())
    {
        request.m_headers["x-amz-security-token"] = client->m_keys.m_sessionToken;
    }
    if (!range.empty())
    {
        request.m_headers["range"] = range;
    }
    AwsSigV4::Credentials credentials;
    credentials.m_accessKey = client->m_keys.m_accessKey;
    credentials.m_secretKey = client->m_keys.m_secretKey;

    std::vector<std::string> headers;
    for (const auto& header : request.m_headers)
    {
        headers.push_back(header.first + ": " + header.second);
    }
    headers.push_back("Authorization: " +
                      AwsSigV4::Authorization(request, credentials, amzDate, SigningRegion(m_region)));
    return m_transfer.Perform(method, url, headers, body);
}

AWS::Attempt AWS::Judge(StoreTransfer::Reply reply, const std::string& problem) const
{
    Attempt attempt;
    attempt.m_failed = true;
    if (reply.Failed())
    {
        attempt.m_code = reply.m_transferError;
        attempt.m_retryable = true;
    }
    else if (!problem.empty())
    {
        attempt.m_code = problem;
        attempt.m_retryable = true;
    }
    else
    {
        attempt.m_code = StoreXml::FirstText(reply.m_body, "Error/Code");
        if (attempt.m_code.empty())
        {
            attempt.m_code = "HTTP " + std::to_string(reply.m_status);
        }
        attempt.m_retryable = reply.m_status >= 500 || reply.m_status == 408 || reply.m_status == 429 ||
                              attempt.m_code == "SlowDown" || attempt.m_code == "RequestTimeout" ||
                              IsRenewalCode(attempt.m_code);
    }
    attempt.m_reply = std::move(reply);
    return attempt;
}

bool AWS::HandleError(const Attempt& attempt, const char* operation, int tries)
{
    m_log->LogDebug(LOG_NAMESPACE, LOG_CLASS, operation, "Tries : %s", std::to_string(tries).c_str());
    m_log->LogError(LOG_NAMESPACE, LOG_CLASS, operation, "Exception name : %s", attempt.m_code.c_str());
    m_log->LogError(LOG_NAMESPACE, LOG_CLASS, operation, "Error message : HTTP status %s",
                    std::to_string(attempt.m_reply.m_status).c_str());
    if (!attempt.m_retryable)
    {
        return false;
    }
    if (tries >= MAX_ATTEMPTS)
    {
        m_log->LogDebug(LOG_NAMESPACE, LOG_CLASS, operation, "Too many tries, exiting.");
        return false;
    }
    if (IsRenewalCode(attempt.m_code) && !RefreshCredentials())
    {
        // The service has no other keys to give: another attempt would fail alike.
        return false;
    }
    return true;
}

void AWS::Pause(int tries) const
{
    // Cut short when the process ends: the next attempt is refused then.
    Kelvra::Support::ThreadRegistry::Sleep(m_retryPause * tries);
}

void AWS::Raise(const char* operation, const std::string& name, const Attempt& attempt) const
{
    ZErrors::Raise(StoreTransfer::ErrorState(attempt.m_reply.m_transferCode), "ZStoreError",
                   {"S3", operation, name, attempt.m_code, std::to_string(attempt.m_reply.m_status)});
}

long long AWS::GetObject(const std::string& location, std::string& out, long long first, long long last)
{
    m_log->LogDebug(LOG_NAMESPACE, LOG_CLASS, "GetObject", "Downloading file : %s", location.c_str());
    std::string bucket;
    std::string key;
    GetStringAndPath(location, bucket, key);
    const std::string range =
        first == -1 ? std::string() : "bytes=" + std::to_string(first) + "-" + std::to_string(last);
    // The attempts share the time of one read of the range.
    const zorbel::CallScope budget(zorbel::TimeLimit::REQUEST, m_transfer.RequestSeconds(range));
    for (int tries = 1;; ++tries)
    {
        StoreTransfer::Reply reply = Send("GET", bucket, key, {}, range);
        std::string problem;
        if (!reply.Failed() && (reply.m_status == 200 || reply.m_status == 206))
        {
            if (first == -1)
            {
                problem = reply.m_status == 200 ? std::string() : "a range came back for the whole object";
            }
            else
            {
                problem = zorbel::StoreRange::CheckRange(first, last, reply.m_status, reply.Header("content-range"),
                                                             reply.m_body.size());
            }
            if (problem.empty())
            {
                out.swap(reply.m_body);
                zorbel::StoreRange::TrimToRange(first, last, out);
                m_log->LogDebug(LOG_NAMESPACE, LOG_CLASS, "GetObject", "Downloaded data size is : %s",
                                std::to_string(out.size()).c_str());
                return static_cast<long long>(out.size());
            }
        }
        const Attempt attempt = Judge(std::move(reply), problem);
        if (!HandleError(attempt, "GetObject", tries))
        {
            out.clear();
            Raise("GetObject", location, attempt);
        }
        Pause(tries);
    }
}

long long AWS::StreamObject(const std::string& location, long long first, long long last,
                           const zorbel::ResultFileSource::RangeSink& sink)
{
    std::string bucket;
    std::string key;
    GetStringAndPath(location, bucket, key);
    // The attempts share the time of one read of the range.
    const zorbel::CallScope budget(zorbel::TimeLimit::REQUEST,
                                   m_transfer.RequestSeconds("bytes=" + std::to_string(first) + "-" +
                                                             std::to_string(last)));
    long long handed = 0;
    for (int tries = 1;; ++tries)
    {
        // After a failed attempt, the rest of the range: the bytes handed
        // over are the reader's already.
        const long long from = first + handed;
        if (from > last)
        {
            return handed;
        }
        zorbel::RangeBody body(from, sink);
        StoreTransfer::Reply reply =
            Send("GET", bucket, key, {}, "bytes=" + std::to_string(from) + "-" + std::to_string(last), &body);
        handed += body.Handed();
        std::string problem;
        if (!reply.Failed() && reply.m_sunk)
        {
            if (reply.m_sinkStopped)
            {
                return handed;
            }
            problem = zorbel::StoreRange::CheckRange(from, last, reply.m_status, reply.Header("content-range"),
                                                     static_cast<size_t>(body.Handed()));
            if (problem.empty())
            {
                return handed;
            }
        }
        else if (!reply.Failed() && (reply.m_status == 200 || reply.m_status == 206))
        {
            problem = zorbel::StoreRange::CheckRangeStart(from, reply.m_status, reply.Header("content-range"));
        }
        const Attempt attempt = Judge(std::move(reply), problem);
        if (!HandleError(attempt, "GetObject", tries))
        {
            Raise("GetObject", location, attempt);
        }
        Pause(tries);
    }
}

long long AWS::GetObjectMData(const std::string& bucket, std::string& key)
{
    m_log->LogDebug(LOG_NAMESPACE, LOG_CLASS, "GetObjectMData", "File : %s", key.c_str());
    StripSlashes(key);
    const zorbel::CallScope budget(zorbel::TimeLimit::REQUEST, m_transfer.RequestSeconds(std::string()));
    for (int tries = 1;; ++tries)
    {
        StoreTransfer::Reply reply = Send("HEAD", bucket, key, {}, std::string());
        long long size = 0;
        std::string problem;
        if (!reply.Failed() && reply.m_status == 200)
        {
            if (ParseSize(reply.Header("content-length"), size))
            {
                m_log->LogDebug(LOG_NAMESPACE, LOG_CLASS, "GetObjectMData", "fileSize : %s",
                                std::to_string(size).c_str());
                return size;
            }
            problem = "no Content-Length";
        }
        const Attempt attempt = Judge(std::move(reply), problem);
        if (!HandleError(attempt, "GetObjectMData", tries))
        {
            Raise("GetObjectMData", bucket + "/" + key, attempt);
        }
        Pause(tries);
    }
}

void AWS::GetFilesWithPrefix(const std::string& location, ZResultFileQueue& files)
{
    m_log->LogDebug(LOG_NAMESPACE, LOG_CLASS, "GetFilesWithPrefix", "Prefix : %s", location.c_str());
    std::string bucket;
    std::string prefix;
    GetStringAndPath(location, bucket, prefix);
    // A directory's trailing "/" stays: without it the prefix "r/1.dir" would
    // also take the files of "r/1.dir2/".
    if (!prefix.empty() && prefix.front() == '/')
    {
        prefix.erase(0, 1);
    }

    std::string marker;
    int failures = 0;
    zorbel::ListingBounds bounds("S3", location, m_maxListingBytes);
    // Each page and its retries share the time of one request.
    std::optional<zorbel::CallScope> pageBudget;
    pageBudget.emplace(zorbel::TimeLimit::REQUEST, m_transfer.RequestSeconds(std::string()));
    while (true)
    {
        std::vector<std::pair<std::string, std::string> > query{{"prefix", prefix}};
        if (!marker.empty())
        {
            query.emplace_back("marker", marker);
        }
        StoreTransfer::Reply reply = Send("GET", bucket, std::string(), query, std::string());
        if (reply.Failed() || reply.m_status != 200)
        {
            const Attempt attempt = Judge(std::move(reply), std::string());
            if (!HandleError(attempt, "GetFilesWithPrefix", ++failures))
            {
                Raise("GetFilesWithPrefix", location, attempt);
            }
            Pause(failures);
            continue;
        }

        // One page: its objects, whether more follow, and where they start.
        ZResultFileQueue page;
        std::string key;
        std::string sizeText;
        std::string truncated;
        std::string nextMarker;
        std::string lastKey;
        bool badSize = false;
        std::string problem;
        const bool parsed = StoreXml::Parse(
            reply.m_body,
            [&](const std::string& path, const std::string& text) {
                if (path == "ListBucketResult/Contents/Key")
                {
                    key = text;
                }
                else if (path == "ListBucketResult/Contents/Size")
                {
                    sizeText = text;
                }
                else if (path == "ListBucketResult/Contents")
                {
                    long long size = 0;
                    if (!ParseSize(sizeText, size))
                    {
                        badSize = true;
                    }
                    lastKey = key;
                    bounds.Name(bucket.size() + 1 + key.size());
                    if (size > 0)
                    {
                        page.emplace_back(bucket + "/" + key, size);
                    }
                    key.clear();
                    sizeText.clear();
                }
                else if (path == "ListBucketResult/IsTruncated")
                {
                    truncated = text;
                }
                else if (path == "ListBucketResult/NextMarker")
                {
                    nextMarker = text;
                }
            },
            problem, "ListBucketResult");
        if (!parsed || badSize)
        {
            ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZStoreMalformedListing",
                           {location, parsed ? std::string("an object without a valid size") : problem});
        }
        for (const auto& file : page)
        {
            m_log->LogDebug(LOG_NAMESPACE, LOG_CLASS, "GetFilesWithPrefix", "File added : %s", file.first.c_str());
        }
        const std::string next = truncated != "true" ? std::string() : nextMarker.empty() ? lastKey : nextMarker;
        if (truncated == "true" && next.empty())
        {
            ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZStoreMalformedListing",
                           {location, "a truncated page without a next key"});
        }
        bounds.EndPage(next);
        files.insert(files.end(), page.begin(), page.end());
        if (next.empty())
        {
            return;
        }
        m_log->LogDebug(LOG_NAMESPACE, LOG_CLASS, "GetFilesWithPrefix", "Setting marker for further listing");
        marker = next;
        pageBudget.emplace(zorbel::TimeLimit::REQUEST, m_transfer.RequestSeconds(std::string()));
    }
}

bool AWS::RefreshCredentials()
{
    m_log->LogDebug(LOG_NAMESPACE, LOG_CLASS, "RefreshCredentials", "RefreshCredentials");
    if (m_account == nullptr)
    {
        return false;
    }
    const zorbel::StoreCredentials reply = m_account->GetCredentials(zorbel::StoreAccount::TEMPORARY_KEYS);
    if (!reply.m_present)
    {
        return false;
    }
    Keys keys;
    keys.m_accessKey = reply.Text("storage_access_key");
    keys.m_secretKey = reply.Text("storage_secret_key");
    keys.m_sessionToken = reply.Text("session_token");
    if (keys.m_accessKey.empty() || keys.m_secretKey.empty() || keys.m_sessionToken.empty())
    {
        return false;
    }
    const Keys current = CurrentKeys();
    const bool changed = current.m_accessKey != keys.m_accessKey || current.m_secretKey != keys.m_secretKey ||
                         current.m_sessionToken != keys.m_sessionToken;
    CreateS3Client(keys);
    m_log->LogDebug(LOG_NAMESPACE, LOG_CLASS, "RefreshCredentials", "Created new client");
    return changed;
}
