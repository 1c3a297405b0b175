#ifndef KELVRA_SUPPORT_SECURITY_URLSAFETY_H
#define KELVRA_SUPPORT_SECURITY_URLSAFETY_H

#include <string>

namespace Kelvra {
namespace Support {

/// What a URL may tell a log, a trace or an error message, and whether a URL
/// sends what it carries in clear. Works on 8-bit text; keeps no state, never
/// raises.
class UrlSafety
{
public:
    /// The text with the user-info of every URL in it replaced by "***":
    /// "https://user:secret@host/" becomes "https://***@host/". A URL is
    /// "scheme://" followed by an authority; its user-info is what stands before
    /// the last '@' of the authority (which ends at '/', '?', '#', a blank or
    /// the end). An authority without a scheme at the start of the text or of
    /// a word ("user:secret@host:port", as proxy settings are written and HTTP
    /// clients quote them in messages) is masked too when the part before its
    /// '@' holds a ':'. Everything else stays.
    static std::string HideCredentials(const std::string& text);

    /// True when requests to the URL go over plain HTTP (scheme "http" in any
    /// case, or no scheme, which HTTP clients read as http) to a host that is
    /// not a loopback address ("localhost" and names under ".localhost",
    /// 127.0.0.0/8, ::1). Other schemes answer false.
    static bool IsCleartextToRemoteHost(const std::string& url);
};

} // namespace Support
} // namespace Kelvra

#endif
