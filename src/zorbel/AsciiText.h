#ifndef ZORBEL_ASCIITEXT_H
#define ZORBEL_ASCIITEXT_H

#include <string>

namespace zorbel {

/// Comparisons of the service driver's keywords (setting keys, engine names),
/// which are ASCII whatever the process locale.
class AsciiText
{
public:
    /// Equal byte for byte after folding A-Z to a-z; no locale takes part.
    static bool EqualsIgnoreCase(const std::string& left, const std::string& right);
    /// True when every byte is a decimal digit (and there is at least one).
    static bool IsAllDigits(const std::string& text);
};

} // namespace zorbel

#endif
