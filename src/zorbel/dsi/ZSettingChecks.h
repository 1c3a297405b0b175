#ifndef ZORBEL_DSI_ZSETTINGCHECKS_H
#define ZORBEL_DSI_ZSETTINGCHECKS_H

#include <cstdint>
#include <string>

namespace ZorbelODBC {

/// The checks a setting's value passes before the driver uses it. A refusal is
/// an error (HY000) that names the setting's key and what the setting accepts,
/// never the value itself: the value may be a secret.
class ZSettingChecks
{
public:
    /// The text as a whole number from `min` to `max` (decimal digits after an
    /// optional '-'); any other text, and a number outside the range, raises
    /// "ZSettingNotInRange" with the key and the range.
    static int64_t WholeNumber(const std::string& key, const std::string& text, int64_t min, int64_t max);

    /// Raises "ZSettingControlCharacter" with the key when the value holds a
    /// control character (a byte below 0x20, or 0x7F). Values that go into a
    /// request's header lines or its URL must never start a line of their own.
    static void RefuseControlCharacters(const std::string& key, const std::string& value);
};

} // namespace ZorbelODBC

#endif
