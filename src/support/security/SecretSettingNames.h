#ifndef KELVRA_SUPPORT_SECURITY_SECRETSETTINGNAMES_H
#define KELVRA_SUPPORT_SECURITY_SECRETSETTINGNAMES_H

#include <cstddef>
#include <string>

namespace Kelvra {
namespace Support {

/// Which settings hold secrets, told by their keys: a key is secret when the
/// name of a secret ("PWD", "PASSWORD", "TOKEN", "SECRET", in any case) stands
/// anywhere in it: "PWD", "PROXY_PASSWORD", "APITOKEN", and also a key that
/// arrived malformed or that nothing here knows ("READONLY;APITOKEN",
/// "X;PROXY_PASSWORD", "MY_SECRET"). Matching by containment rather than by
/// equality keeps a value out of every log line whatever its key looks like;
/// masking a value that was no secret costs only a line of the log. Works on
/// 8-bit text; keeps no state.
class SecretSettingNames
{
public:
    static bool IsSecret(const std::string& key);

    /// Where the first secret's name in the text ends, or std::string::npos
    /// when none stands in it.
    static size_t EndOfSecretName(const std::string& text);
};

} // namespace Support
} // namespace Kelvra

#endif
