#ifndef KELVRA_DSI_DSILOCALE_H
#define KELVRA_DSI_DSILOCALE_H

#include <string>

namespace Kelvra {
namespace DSI {

/// Locales become part of message file paths, so only text shaped like a
/// language tag is ever used as one.
class DSILocale
{
public:
    static const char* const DEFAULT_LOCALE; // "en-US"

    /// [A-Za-z]{2,8}(-[A-Za-z0-9]{1,8})*
    static bool IsLanguageTag(const std::string& locale);

    /// The locale when it is a language tag; otherwise the "DriverLocale"
    /// setting when that is one; otherwise "en-US".
    static std::string Choose(const std::string& locale);
};

} // namespace DSI
} // namespace Kelvra

#endif
