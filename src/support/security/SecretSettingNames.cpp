#include "support/security/SecretSettingNames.h"

#include "support/text/StringUtilities.h"

namespace Kelvra {
namespace Support {

namespace {

const char* const SECRET_NAMES[] = {"PWD", "PASSWORD", "TOKEN", "SECRET"};

} // namespace

bool SecretSettingNames::IsSecret(const std::string& key)
{
    return EndOfSecretName(key) != std::string::npos;
}

size_t SecretSettingNames::EndOfSecretName(const std::string& text)
{
    std::string upper(text);
    StrToUpper(upper);
    size_t first = std::string::npos;
    for (const char* name : SECRET_NAMES)
    {
        const size_t at = upper.find(name);
        if (at != std::string::npos)
        {
            const size_t end = at + std::char_traits<char>::length(name);
            first = first == std::string::npos || end < first ? end : first;
        }
    }
    return first;
}

} // namespace Support
} // namespace Kelvra
