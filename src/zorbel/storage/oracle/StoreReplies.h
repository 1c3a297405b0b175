#ifndef ZORBEL_STORAGE_ORACLE_STOREREPLIES_H
#define ZORBEL_STORAGE_ORACLE_STOREREPLIES_H

#include "zorbel/storage/ResultFileSource.h"

#include <rapidjson/document.h>

#include <functional>
#include <string>

namespace Kelvra {
namespace Support {
class ILogger;
}
} // namespace Kelvra

namespace RestAction {
struct Response;
}

namespace zorbel {

class HttpBodySink;

/// How the Oracle storage clients judge the object stores' replies. Errors
/// are HY000 with the driver's keys; reply bodies reach them only as short
/// excerpts.
class StoreReplies
{
public:
    /// The string member; empty when it is missing or not a string.
    static std::string Text(const rapidjson::Value& object, const char* name);

    /// Accepts 200 and 206; otherwise logs "<key>: <body excerpt>" at debug
    /// level and raises `key` with the excerpt.
    static void Verify(const RestAction::Response& reply, const char* key, const char* logClass,
                       Kelvra::Support::ILogger* log);
    /// The "Content-Length" header as a size; raises "ZStoreObjectSizeMissing".
    static long long ContentLength(const RestAction::Response& reply, const std::string& name);

    /// Parses a listing page; raises "ZStoreListingInvalid" for text that is
    /// not JSON or nests too deep.
    static void ParseListing(const std::string& body, const std::string& location, rapidjson::Document& page);
    /// The array member of a listing page; raises "ZStoreListingInvalid" when
    /// it is missing or no array (the page is no listing).
    static const rapidjson::Value& ArrayMember(const rapidjson::Value& object, const char* name,
                                               const std::string& location);
    /// The entry's "name"; raises when the entry has no string name.
    static std::string Name(const rapidjson::Value& entry, const std::string& location);

    [[noreturn]] static void RaiseBadListing(const std::string& location);

    /// One ranged GET of bytes from..end, its successful body to `body`.
    typedef std::function<void(long long from, long long end, HttpBodySink* body, RestAction::Response& reply)>
        RangeRequest;
    /// Bytes offset..end of the object `name`, handed to `sink` as they arrive
    /// (ResultFileSource::StreamRange): a transfer that fails or is cut short
    /// goes on with a request from the next byte (three attempts in all); a
    /// refusal raises `key` as Verify does, another range than the one asked
    /// for "ZStoreRangeIgnored", after the bytes handed before. Returns the
    /// bytes handed over.
    static long long StreamRange(const RangeRequest& request, const std::string& name, long long offset, long long end,
                                 const ResultFileSource::RangeSink& sink, const char* key, const char* logClass,
                                 Kelvra::Support::ILogger* log);
};

} // namespace zorbel

#endif
