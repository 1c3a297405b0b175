#ifndef ZORBEL_STORAGE_S3_AWSSIGV4_H
#define ZORBEL_STORAGE_S3_AWSSIGV4_H

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zorbel {

/// AWS Signature Version 4 for S3 requests sent with an Authorization header:
/// canonical request, string to sign, signing key and the header value. Every
/// header given is signed; the caller sends exactly those headers.
class AwsSigV4
{
public:
    /// The hash S3 accepts in x-amz-content-sha256 for a body it need not check.
    static const char* const UNSIGNED_PAYLOAD;
    /// SHA-256 of the empty body.
    static const char* const EMPTY_PAYLOAD_HASH;

    struct Request
    {
        std::string m_method;
        /// The path exactly as it goes on the wire (already percent-encoded).
        std::string m_path;
        /// Query parameters, not encoded; the signer encodes and sorts them.
        std::vector<std::pair<std::string, std::string> > m_query;
        /// Header names (any case) and values; "host" must be among them.
        std::map<std::string, std::string> m_headers;
        std::string m_payloadHash;
    };

    struct Credentials
    {
        std::string m_accessKey;
        std::string m_secretKey;
    };

    /// "20130524T000000Z" for the moment given in seconds since the epoch (UTC).
    static std::string AmzDate(long long epochSeconds);

    /// The canonical request: method, path, query, headers, signed header
    /// names and payload hash, one per line.
    static std::string CanonicalRequest(const Request& request);
    /// "AWS4-HMAC-SHA256", the date-time, the scope and the hash of the
    /// canonical request; `amzDate` as AmzDate gives it.
    static std::string StringToSign(const Request& request, const std::string& amzDate, const std::string& region);
    /// The Authorization header's value.
    static std::string Authorization(const Request& request, const Credentials& credentials,
                                     const std::string& amzDate, const std::string& region);

    /// The query text as it goes on the wire: names and values encoded,
    /// sorted by name then value, joined by '&'.
    static std::string CanonicalQuery(const std::vector<std::pair<std::string, std::string> >& query);
    /// Percent-encoding of everything but A-Z a-z 0-9 - _ . ~ (and '/' when
    /// `keepSlash`), upper-case hexadecimal digits.
    static std::string UriEncode(const std::string& text, bool keepSlash);

private:
    static std::string SignedHeaders(const Request& request);
};

} // namespace zorbel

#endif
