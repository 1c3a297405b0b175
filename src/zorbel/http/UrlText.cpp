#include "zorbel/http/UrlText.h"

#include "support/text/StringUtilities.h"

namespace zorbel {

std::string UrlText::PercentEncode(const std::string& text, bool keepSlash)
{
    static const char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text)
    {
        const unsigned char byte = static_cast<unsigned char>(c);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~' || (keepSlash && c == '/'))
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

std::string UrlText::PathSegment(const std::string& name)
{
    if (name == "." || name == "..")
    {
        return name.size() == 1 ? "%2E" : "%2E%2E";
    }
    return PercentEncode(name);
}

std::string UrlText::HostOf(const std::string& url)
{
    const size_t scheme = url.find("://");
    const size_t begin = scheme == std::string::npos ? 0 : scheme + 3;
    const size_t end = url.find_first_of("/?#", begin);
    return url.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

std::string UrlText::PathOf(const std::string& url)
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

std::string UrlText::OriginOf(const std::string& url)
{
    const size_t scheme = url.find("://");
    const size_t begin = scheme == std::string::npos ? 0 : scheme + 3;
    const size_t end = url.find_first_of("/?#", begin);
    std::string origin = url.substr(0, end == std::string::npos ? std::string::npos : end);
    Kelvra::Support::StrToLower(origin);
    return origin;
}

} // namespace zorbel
