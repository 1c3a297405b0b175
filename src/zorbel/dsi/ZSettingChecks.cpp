#include "zorbel/dsi/ZSettingChecks.h"

#include "zorbel/ZErrors.h"

#include <algorithm>
#include <limits>

namespace ZorbelODBC {

using zorbel::ZErrors;

int64_t ZSettingChecks::WholeNumber(const std::string& key, const std::string& text, int64_t min, int64_t max)
{
    const bool negative = !text.empty() && text[0] == '-';
    const size_t first = negative ? 1 : 0;
    // Digits count only until the number has left the range (saturating), so
    // that no text overflows.
    const int64_t limit = std::numeric_limits<int64_t>::max();
    const int64_t bound = std::max(max, min == std::numeric_limits<int64_t>::min() ? limit : -min);
    int64_t magnitude = 0;
    bool valid = text.size() > first;
    for (size_t i = first; valid && i < text.size(); ++i)
    {
        valid = text[i] >= '0' && text[i] <= '9';
        if (valid && magnitude <= bound)
        {
            magnitude = magnitude > (limit - 9) / 10 ? limit : magnitude * 10 + (text[i] - '0');
        }
    }
    const int64_t value = negative ? -magnitude : magnitude;
    if (!valid || value < min || value > max)
    {
        ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZSettingNotInRange",
                       {key, std::to_string(min), std::to_string(max)});
    }
    return value;
}

void ZSettingChecks::RefuseControlCharacters(const std::string& key, const std::string& value)
{
    const bool control = std::any_of(value.begin(), value.end(), [](char c) {
        const unsigned char byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
    if (control)
    {
        ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZSettingControlCharacter", {key});
    }
}

} // namespace ZorbelODBC
