#ifndef ZORBEL_HTTP_REPLYTEXT_H
#define ZORBEL_HTTP_REPLYTEXT_H

#include <string>

namespace zorbel {

/// What of a reply's body may reach a log or an error: a short excerpt in
/// printable ASCII, never the whole body.
class ReplyText
{
public:
    /// The first 200 bytes, control and non-ASCII bytes shown as '?', "..."
    /// after a longer text.
    static std::string Excerpt(const std::string& text);
    /// The text with every occurrence of the secret (none when it is empty)
    /// replaced by "***", never searching inside what was put in.
    static std::string WithoutSecret(const std::string& text, const std::string& secret);
};

} // namespace zorbel

#endif
