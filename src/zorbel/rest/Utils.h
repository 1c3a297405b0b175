#ifndef ZORBEL_REST_UTILS_H
#define ZORBEL_REST_UTILS_H

#include "zorbel/http/ServiceEndpoint.h"

#include <rapidjson/document.h>

#include <string>

namespace Kelvra {
namespace Support {
class ILogger;
}
} // namespace Kelvra

namespace zorbel {
struct HttpRequest;
}

/// The one road to the service's REST API: three transfers that hand back the
/// reply text, three JSON operations that also turn the service's errors into
/// exceptions, and the text helpers of the request bodies. Stateless; any
/// thread may call it. Requests go over the endpoint's transport, whose kept
/// connections serve them (HttpTransport: proxy, TLS checks, time-outs), or
/// over a transport of their own when the endpoint has none.
///
/// Every request carries the token, JSON content type and JSON accept headers
/// and has a connect time-out, a low-speed limit and an overall limit, so that
/// no request hangs.
///
/// Each request runs within the bounds of TransferBounds (the calling call's
/// time limit and cancel, the driver's request time). Failures raise
/// Kelvra::Support::ErrorException with the driver's component, in the states
/// of TransferFailure when the transfer fails; "ZTokenRefused" (28000) for a
/// refused API token (HTTP 401); "JSONParseFailure" (HY000) for a reply that
/// is not JSON; "ZServerError" (08001) for a service error object, a redirect
/// (never followed) or an HTTP status of 400 or more (a page that is not the
/// service's by its status, URL and a short excerpt). Reply text reaches an
/// error or a log only as a short excerpt, and never from the paths that
/// return credentials.
class Utils
{
public:
    /// GET of base URL + path; the reply's body goes into `reply` (replacing
    /// what it held). Returns the HTTP status (the status itself is judged by
    /// the JSON operations). Sent again over a new connection when a kept one
    /// closed before the reply (zorbel::HttpRequest::m_resendable), unless
    /// `repeatedByCaller`: a caller that repeats failed requests itself counts
    /// each one sent. Every reply is bounded by the driver setting
    /// "MaxReplySize", one that may carry inline result rows
    /// (`inlineResults`) by "MaxInlineResultSize" ("ZReplyTooLarge").
    static long Get(const std::string& path, std::string& reply, const zorbel::ServiceEndpoint& service,
                    Kelvra::Support::ILogger* logger, bool repeatedByCaller = false, bool inlineResults = false);
    /// POST of the body, all of its bytes (a NUL does not end it).
    static long Post(const std::string& path, const std::string& body, std::string& reply,
                     const zorbel::ServiceEndpoint& service, Kelvra::Support::ILogger* logger);
    /// PUT of the body through a zorbel::PutData reader.
    static long Put(const std::string& path, const std::string& body, std::string& reply,
                    const zorbel::ServiceEndpoint& service, Kelvra::Support::ILogger* logger);

    static void GetAsJson(const std::string& path, rapidjson::Document* document,
                          const zorbel::ServiceEndpoint& service, Kelvra::Support::ILogger* logger,
                          bool repeatedByCaller = false);
    /// GetAsJson, but the reply stays in `replyText` and the document's
    /// strings lie there, unescaped in place (JsonText::ParseInPlace): no
    /// copy of them is made, however long. The document may be read only
    /// while `replyText` lives unchanged. Raises what GetAsJson raises, with
    /// the reply's text as it came.
    static void GetAsJsonInPlace(const std::string& path, std::string& replyText, rapidjson::Document* document,
                                 const zorbel::ServiceEndpoint& service, Kelvra::Support::ILogger* logger,
                                 bool repeatedByCaller = false, bool inlineResults = false);
    /// GetAsJson, except that a 404 in the service's own JSON (the thing asked
    /// for does not exist) returns false instead of raising.
    static bool GetAsJsonUnlessMissing(const std::string& path, rapidjson::Document* document,
                                       const zorbel::ServiceEndpoint& service, Kelvra::Support::ILogger* logger);
    static void PostAsJson(const std::string& path, const std::string& body, rapidjson::Document* document,
                           const zorbel::ServiceEndpoint& service, Kelvra::Support::ILogger* logger);
    static void PutAsJson(const std::string& path, const std::string& body, rapidjson::Document* document,
                          const zorbel::ServiceEndpoint& service, Kelvra::Support::ILogger* logger);

    /// Judges one reply: an HTTP status of 400 or more, or a non-null "error"
    /// member, raises "ZServerError"; text that is not one JSON value raises
    /// "JSONParseFailure" (logged at `parseFailureLevel` under `operation`).
    /// Otherwise the document holds the parsed reply.
    static void ParseJsonReply(const char* operation, int parseFailureLevel, const std::string& path, long status,
                               const std::string& text, rapidjson::Document* document,
                               Kelvra::Support::ILogger* logger);
    /// ParseJsonReply of the text in place (see GetAsJsonInPlace); what an
    /// error shows of the reply is taken before the text changes.
    static void ParseJsonReplyInPlace(const char* operation, int parseFailureLevel, const std::string& path,
                                      long status, std::string& text, rapidjson::Document* document,
                                      Kelvra::Support::ILogger* logger);

    /// The request's URL (base URL + path) and the headers every request of
    /// the service carries; the caller adds its method and body.
    static void InitHttpRequest(const std::string& path, const zorbel::ServiceEndpoint& service,
                                zorbel::HttpRequest& request);

    /// libcurl's proxy type for the "PROXY_TYPE" names HTTP_1_0, SOCKS4, SOCKS4A,
    /// SOCKS5 and SOCKS5_HOSTNAME (exact case); an HTTP proxy for any other name.
    static int getProxyType(const std::string& name);

    /// The text escaped for the inside of a JSON string: backslash, double
    /// quote and every byte below 0x20 (tab, CR and LF as \t, \r, \n; the rest
    /// as \u00XX). The service reads back exactly the bytes given.
    static std::string Jsonify(const std::string& text);
    /// Replaces every occurrence, never searching inside inserted text; an
    /// empty search text changes nothing.
    static void replaceAll(std::string& text, const std::string& search, const std::string& replacement);
    static bool endsWith(const std::string& text, const std::string& suffix);

    /// Percent-encodes everything but the unreserved characters, so that a
    /// value becomes exactly one path segment or query value.
    static std::string PercentEncode(const std::string& text);
    /// True for the service paths whose replies carry storage credentials.
    static bool IsCredentialPath(const std::string& path);
    /// What of a reply may reach a log or an error: from credential paths only
    /// its length, otherwise its first 200 bytes with control and non-ASCII
    /// bytes shown as '?'.
    static std::string ReplyExcerpt(const std::string& path, const std::string& text);
};

#endif
