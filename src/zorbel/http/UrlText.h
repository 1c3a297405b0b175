#ifndef ZORBEL_HTTP_URLTEXT_H
#define ZORBEL_HTTP_URLTEXT_H

#include <string>

namespace zorbel {

/// The parts of URLs the driver builds and reads, byte by byte and whatever
/// the process locale.
class UrlText
{
public:
    /// Percent-encodes every byte but the unreserved ASCII letters, digits,
    /// '-', '.', '_' and '~' (and '/' when `keepSlash`), with upper-case hex:
    /// a value becomes exactly one path segment or query value.
    static std::string PercentEncode(const std::string& text, bool keepSlash = false);
    /// The name as exactly one path segment of its own: PercentEncode's, with
    /// the dots of "." and ".." encoded too, so that no step of the way reads
    /// them as the current or the parent folder. An empty name is no segment
    /// (the caller must not send it).
    static std::string PathSegment(const std::string& name);
    /// The host as the Host header carries it ("host" or "host:port").
    static std::string HostOf(const std::string& url);
    /// The path ("/" when there is none), without the query.
    static std::string PathOf(const std::string& url);
    /// Scheme, host and port in lower case: whose connections serve the URL.
    static std::string OriginOf(const std::string& url);
};

} // namespace zorbel

#endif
