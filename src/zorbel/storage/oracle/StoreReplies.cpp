#include "zorbel/storage/oracle/StoreReplies.h"

#include "support/interfaces/ILogger.h"
#include "zorbel/AsciiText.h"
#include "zorbel/ZErrors.h"
#include "zorbel/http/JsonText.h"
#include "zorbel/http/ReplyText.h"
#include "zorbel/storage/RangeBody.h"
#include "zorbel/storage/StoreRange.h"
#include "zorbel/storage/oracle/RestResponse.h"

using Kelvra::Support::DIAG_GENERAL_ERROR;

namespace zorbel {

std::string StoreReplies::Text(const rapidjson::Value& object, const char* name)
{
    if (!object.IsObject())
    {
        return std::string();
    }
    const rapidjson::Value::ConstMemberIterator member = object.FindMember(name);
    if (member == object.MemberEnd() || !member->value.IsString())
    {
        return std::string();
    }
    return std::string(member->value.GetString(), member->value.GetStringLength());
}

void StoreReplies::Verify(const RestAction::Response& reply, const char* key, const char* logClass,
                          Kelvra::Support::ILogger* log)
{
    if (reply.status == 200 || reply.status == 206)
    {
        return;
    }
    const std::string excerpt = ReplyText::Excerpt(reply.body);
    if (log != nullptr)
    {
        log->LogDebug("zorbel", logClass, "verifyResponse", (std::string(key) + ": %s").c_str(), excerpt.c_str());
    }
    ZErrors::Raise(DIAG_GENERAL_ERROR, key, {excerpt});
}

long long StoreReplies::ContentLength(const RestAction::Response& reply, const std::string& name)
{
    const std::string* length = reply.Header("Content-Length");
    if (length == nullptr || !AsciiText::IsAllDigits(*length) || length->size() > 18)
    {
        ZErrors::Raise(DIAG_GENERAL_ERROR, "ZStoreObjectSizeMissing", {name});
    }
    return std::stoll(*length);
}

void StoreReplies::ParseListing(const std::string& body, const std::string& location, rapidjson::Document& page)
{
    if (JsonText::Parse(body, page) != JsonText::PARSED)
    {
        RaiseBadListing(location);
    }
}

const rapidjson::Value& StoreReplies::ArrayMember(const rapidjson::Value& object, const char* name,
                                                  const std::string& location)
{
    const rapidjson::Value::ConstMemberIterator member = object.FindMember(name);
    if (member == object.MemberEnd() || !member->value.IsArray())
    {
        RaiseBadListing(location);
    }
    return member->value;
}

std::string StoreReplies::Name(const rapidjson::Value& entry, const std::string& location)
{
    if (!entry.IsObject() || !entry.HasMember("name") || !entry["name"].IsString() ||
        entry["name"].GetStringLength() == 0)
    {
        RaiseBadListing(location);
    }
    return std::string(entry["name"].GetString(), entry["name"].GetStringLength());
}

void StoreReplies::RaiseBadListing(const std::string& location)
{
    ZErrors::Raise(DIAG_GENERAL_ERROR, "ZStoreListingInvalid", {location});
}

long long StoreReplies::StreamRange(const RangeRequest& request, const std::string& name, long long offset,
                                    long long end, const ResultFileSource::RangeSink& sink, const char* key,
                                    const char* logClass, Kelvra::Support::ILogger* log)
{
    static const int MAX_RANGE_ATTEMPTS = 3;
    long long handed = 0;
    for (int attempt = 1;; ++attempt)
    {
        // After a failed attempt, the rest of the range: the bytes handed
        // over are the reader's already. Each request is signed anew.
        const long long from = offset + handed;
        if (from > end)
        {
            return handed;
        }
        RangeBody body(from, sink);
        RestAction::Response reply;
        request(from, end, &body, reply);
        handed += body.Handed();
        const bool failed =
            reply.status == RestAction::Response::STATUS_FAILED || reply.status == RestAction::Response::STATUS_TIMEOUT;
        std::string problem;
        if (!failed)
        {
            if (reply.sinkStopped)
            {
                return handed;
            }
            Verify(reply, key, logClass, log);
            const std::string* contentRange = reply.Header("Content-Range");
            const std::string range = contentRange != nullptr ? *contentRange : std::string();
            if (!reply.sunk)
            {
                // A reply the body refused: another range than the one asked for.
                problem = StoreRange::CheckRangeStart(from, reply.status, range);
                ZErrors::Raise(DIAG_GENERAL_ERROR, "ZStoreRangeIgnored", {name, problem});
            }
            problem = StoreRange::CheckRange(from, end, reply.status, range, static_cast<size_t>(body.Handed()));
            if (problem.empty())
            {
                return handed;
            }
        }
        if (attempt >= MAX_RANGE_ATTEMPTS)
        {
            if (failed)
            {
                Verify(reply, key, logClass, log);
            }
            ZErrors::Raise(DIAG_GENERAL_ERROR, "ZStoreRangeIgnored", {name, problem});
        }
        if (log != nullptr)
        {
            log->LogDebug("zorbel", logClass, "Download", "Attempt %d at %s from %lld failed; reading on", attempt,
                          name.c_str(), from);
        }
    }
}

} // namespace zorbel
