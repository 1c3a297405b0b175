#include "zorbel/http/ReplyText.h"

namespace zorbel {

namespace {

const size_t EXCERPT_BYTES = 200;

} // namespace

std::string ReplyText::Excerpt(const std::string& text)
{
    std::string excerpt = text.substr(0, EXCERPT_BYTES);
    for (char& c : excerpt)
    {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F)
        {
            c = '?';
        }
    }
    if (text.size() > EXCERPT_BYTES)
    {
        excerpt += "...";
    }
    return excerpt;
}

std::string ReplyText::WithoutSecret(const std::string& text, const std::string& secret)
{
    std::string out = text;
    if (secret.empty())
    {
        return out;
    }
    for (size_t at = 0; (at = out.find(secret, at)) != std::string::npos; at += 3)
    {
        out.replace(at, secret.size(), "***");
    }
    return out;
}

} // namespace zorbel
