#include "zorbel/storage/s3/AwsSigV4.h"

#include "support/text/StringUtilities.h"
#include "tools/kelvra_clock.h"
#include "zorbel/http/UrlText.h"
#include "zorbel/storage/StoreCrypto.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace zorbel {

const char* const AwsSigV4::UNSIGNED_PAYLOAD = "UNSIGNED-PAYLOAD";
const char* const AwsSigV4::EMPTY_PAYLOAD_HASH = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

namespace {

std::string Lower(const std::string& text)
{
    std::string out(text);
    Kelvra::Support::StrToLower(out);
    return out;
}

// Leading and trailing blanks dropped, inner runs of blanks made one.
std::string TrimValue(const std::string& value)
{
    std::string out;
    bool blank = false;
    for (char c : value)
    {
        if (c == ' ' || c == '\t')
        {
            blank = !out.empty();
            continue;
        }
        if (blank)
        {
            out += ' ';
            blank = false;
        }
        out += c;
    }
    return out;
}

std::map<std::string, std::string> CanonicalHeaders(const std::map<std::string, std::string>& headers)
{
    std::map<std::string, std::string> out;
    for (const auto& header : headers)
    {
        out[Lower(header.first)] = TrimValue(header.second);
    }
    return out;
}

} // namespace

std::string AwsSigV4::AmzDate(long long epochSeconds)
{
    std::tm parts{};
    kelvra_utc_time(epochSeconds, &parts);
    char text[80];
    std::snprintf(text, sizeof(text), "%04d%02d%02dT%02d%02d%02dZ", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}

std::string AwsSigV4::UriEncode(const std::string& text, bool keepSlash)
{
    return UrlText::PercentEncode(text, keepSlash);
}

std::string AwsSigV4::CanonicalQuery(const std::vector<std::pair<std::string, std::string> >& query)
{
    std::vector<std::pair<std::string, std::string> > encoded;
    encoded.reserve(query.size());
    for (const auto& parameter : query)
    {
        encoded.emplace_back(UriEncode(parameter.first, false), UriEncode(parameter.second, false));
    }
    std::sort(encoded.begin(), encoded.end());
    std::string out;
    for (const auto& parameter : encoded)
    {
        if (!out.empty())
        {
            out += '&';
        }
        out += parameter.first + "=" + parameter.second;
    }
    return out;
}

std::string AwsSigV4::SignedHeaders(const Request& request)
{
    std::string out;
    for (const auto& header : CanonicalHeaders(request.m_headers))
    {
        if (!out.empty())
        {
            out += ';';
        }
        out += header.first;
    }
    return out;
}

std::string AwsSigV4::CanonicalRequest(const Request& request)
{
    std::string out = request.m_method + "\n" + request.m_path + "\n" + CanonicalQuery(request.m_query) + "\n";
    for (const auto& header : CanonicalHeaders(request.m_headers))
    {
        out += header.first + ":" + header.second + "\n";
    }
    out += "\n" + SignedHeaders(request) + "\n" + request.m_payloadHash;
    return out;
}

std::string AwsSigV4::StringToSign(const Request& request, const std::string& amzDate, const std::string& region)
{
    return "AWS4-HMAC-SHA256\n" + amzDate + "\n" + amzDate.substr(0, 8) + "/" + region + "/s3/aws4_request\n" +
           StoreCrypto::Sha256Hex(CanonicalRequest(request));
}

std::string AwsSigV4::Authorization(const Request& request, const Credentials& credentials,
                                    const std::string& amzDate, const std::string& region)
{
    const std::string day = amzDate.substr(0, 8);
    const std::string dateKey = StoreCrypto::HmacSha256("AWS4" + credentials.m_secretKey, day);
    const std::string regionKey = StoreCrypto::HmacSha256(dateKey, region);
    const std::string serviceKey = StoreCrypto::HmacSha256(regionKey, "s3");
    const std::string signingKey = StoreCrypto::HmacSha256(serviceKey, "aws4_request");
    const std::string signature =
        StoreCrypto::Hex(StoreCrypto::HmacSha256(signingKey, StringToSign(request, amzDate, region)));
    return "AWS4-HMAC-SHA256 Credential=" + credentials.m_accessKey + "/" + day + "/" + region +
           "/s3/aws4_request,SignedHeaders=" + SignedHeaders(request) + ",Signature=" + signature;
}

} // namespace zorbel
