/*
 * Scans a locale once from left to right and falls back step by step to a constant, so Choose
 * returns a well-shaped tag whatever it is given.
 */
#include "dsi/messages/DSILocale.h"

#include "dsi/logging/DSILogSettings.h"

namespace Kelvra {
namespace DSI {

const char* const DSILocale::DEFAULT_LOCALE = "en-US";

namespace {

// Plain range tests do not depend on the C locale, and bytes outside ASCII fail them.
bool IsAsciiAlpha(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsAsciiAlphaNumeric(char c)
{
    return IsAsciiAlpha(c) || (c >= '0' && c <= '9');
}

} // namespace

bool DSILocale::IsLanguageTag(const std::string& locale)
{
    size_t i = 0;
    const size_t n = locale.size();
    while (i < n && IsAsciiAlpha(locale[i]))
    {
        ++i;
    }
    // "en_US" passes here with i at 2 and fails below at the underscore.
    if (i < 2 || i > 8)
    {
        return false;
    }
    while (i < n)
    {
        if (locale[i] != '-')
        {
            return false;
        }
        const size_t subtagStart = ++i;
        while (i < n && IsAsciiAlphaNumeric(locale[i]))
        {
            ++i;
        }
        // A trailing or doubled hyphen, as in "en-", gives length 0 and is refused.
        const size_t length = i - subtagStart;
        if (length < 1 || length > 8)
        {
            return false;
        }
    }
    return true;
}

std::string DSILocale::Choose(const std::string& locale)
{
    if (IsLanguageTag(locale))
    {
        return locale;
    }
    std::string driverLocale;
    try
    {
        driverLocale = DSILogSettings::GetDriverLocale();
    }
    catch (...)
    {
        // Empty text fails the check below, so an unreadable setting leads to the default.
        driverLocale.clear();
    }
    return IsLanguageTag(driverLocale) ? driverLocale : std::string(DEFAULT_LOCALE);
}

} // namespace DSI
} // namespace Kelvra
