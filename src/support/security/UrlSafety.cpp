#include "support/security/UrlSafety.h"

#include "support/text/StringUtilities.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Kelvra {
namespace Support {

namespace {

const char* const MASK = "***";
const char* const SCHEME_END = "://";

bool EndsAuthority(char c)
{
    return c == '/' || c == '?' || c == '#' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsWordBreak(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\'' || c == '"';
}

size_t AuthorityEnd(const std::string& text, size_t from)
{
    while (from < text.size() && !EndsAuthority(text[from]))
    {
        ++from;
    }
    return from;
}

// The position of the last '@' in [begin, end) (which ends the user-info of
// an authority there), or npos. Looks at no byte outside the range.
size_t UserInfoEnd(const std::string& text, size_t begin, size_t end)
{
    for (size_t at = end; at > begin; --at)
    {
        if (text[at - 1] == '@')
        {
            return at - 1;
        }
    }
    return std::string::npos;
}

bool IsLoopbackHost(std::string host)
{
    StrToLower(host);
    const std::string localhost = "localhost";
    if (host == localhost ||
        (host.size() > localhost.size() + 1 && host.compare(host.size() - localhost.size() - 1, std::string::npos,
                                                            "." + localhost) == 0))
    {
        return true;
    }
    if (host == "::1" || host == "0:0:0:0:0:0:0:1")
    {
        return true;
    }
    // 127.0.0.0/8, written as a dotted address.
    return host.compare(0, 4, "127.") == 0 &&
           std::all_of(host.begin(), host.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

} // namespace

std::string UrlSafety::HideCredentials(const std::string& text)
{
    // The user-info ranges [first, second) to mask.
    std::vector<std::pair<size_t, size_t> > masked;
    for (size_t scheme = text.find(SCHEME_END); scheme != std::string::npos;)
    {
        const size_t begin = scheme + 3;
        const size_t end = AuthorityEnd(text, begin);
        const size_t at = UserInfoEnd(text, begin, end);
        if (at != std::string::npos && at > begin)
        {
            masked.emplace_back(begin, at);
        }
        scheme = text.find(SCHEME_END, end);
    }
    // Authorities without a scheme, at the start of the text or of a word (as
    // an HTTP client quotes a proxy in its messages): only "name:secret@host".
    // Words do not overlap, so no byte is looked at twice.
    for (size_t begin = 0; begin < text.size();)
    {
        if (IsWordBreak(text[begin]))
        {
            ++begin;
            continue;
        }
        size_t wordEnd = begin;
        size_t end = text.size(); // of the word's authority
        for (; wordEnd < text.size() && !IsWordBreak(text[wordEnd]); ++wordEnd)
        {
            end = EndsAuthority(text[wordEnd]) ? std::min(end, wordEnd) : end;
        }
        end = std::min(end, wordEnd);
        const size_t at = UserInfoEnd(text, begin, end);
        if (at != std::string::npos && std::find(text.begin() + begin, text.begin() + at, ':') != text.begin() + at)
        {
            masked.emplace_back(begin, at);
        }
        begin = wordEnd;
    }
    std::sort(masked.begin(), masked.end());

    std::string out;
    size_t copied = 0;
    for (const auto& range : masked)
    {
        if (range.first < copied)
        {
            continue; // inside a range masked already
        }
        out.append(text, copied, range.first - copied);
        out += MASK;
        copied = range.second;
    }
    out.append(text, copied, std::string::npos);
    return out;
}

bool UrlSafety::IsCleartextToRemoteHost(const std::string& url)
{
    size_t begin = 0;
    const size_t scheme = url.find(SCHEME_END);
    if (scheme != std::string::npos && scheme < AuthorityEnd(url, 0))
    {
        if (!IsEqualCI(url.substr(0, scheme), "http"))
        {
            return false;
        }
        begin = scheme + 3;
    }
    const size_t end = AuthorityEnd(url, begin);
    const size_t at = UserInfoEnd(url, begin, end);
    if (at != std::string::npos)
    {
        begin = at + 1;
    }
    std::string host;
    if (begin < end && url[begin] == '[')
    {
        const size_t close = url.find(']', begin);
        host = url.substr(begin + 1, (close == std::string::npos || close > end ? end : close) - begin - 1);
    }
    else
    {
        const size_t colon = url.find(':', begin);
        host = url.substr(begin, (colon == std::string::npos || colon > end ? end : colon) - begin);
    }
    return !host.empty() && !IsLoopbackHost(host);
}

} // namespace Support
} // namespace Kelvra
