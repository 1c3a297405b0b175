#include "dsi/logging/DSILogSettings.h"

#include "support/numbers/NumberConverter.h"

#include <cctype>
#include <limits>

namespace Kelvra {
namespace DSI {

// The process-wide setting reader is not part of this build yet: until it is,
// every setting reads as empty and the defaults apply.
namespace {
std::string ReadSetting(const char*)
{
    return std::string();
}
} // namespace

std::string DSILogSettings::GetLogLevel()
{
    return ReadSetting("LogLevel");
}

std::string DSILogSettings::GetLogNamespace()
{
    return ReadSetting("LogNamespace");
}

std::string DSILogSettings::GetDriverLocale()
{
    std::string locale = ReadSetting("DriverLocale");
    return locale.empty() ? std::string("en-US") : locale;
}

std::string DSILogSettings::GetLogPath()
{
    std::string path = ReadSetting("LogPath");
    return (path.empty() ? std::string(".") : path) + "/";
}

std::string DSILogSettings::GetLogFileSize()
{
    return ReadSetting("LogFileSize");
}

std::string DSILogSettings::GetLogFileCount()
{
    return ReadSetting("LogFileCount");
}

std::string DSILogSettings::GetErrorMessagesPath(const std::string& base)
{
    const std::string value = ReadSetting("ERRORMESSAGESPATH");
    if (value.empty())
    {
        return base;
    }
    return (value[0] == '/' ? value : base + value) + "/";
}

uint64_t DSILogSettings::ConvertStringToMaxFileSize(const std::string& text, uint64_t defaultSize)
{
    std::string digits = text;
    while (!digits.empty() && (digits.back() == ' ' || digits.back() == '\t'))
    {
        digits.pop_back();
    }
    if (!digits.empty() && (digits.back() == 'B' || digits.back() == 'b'))
    {
        digits.pop_back();
    }
    uint64_t unit = 1;
    if (!digits.empty())
    {
        switch (digits.back())
        {
        case 'K':
        case 'k':
            unit = 1024;
            break;
        case 'M':
        case 'm':
            unit = 1024 * 1024;
            break;
        case 'G':
        case 'g':
            unit = 1024 * 1024 * 1024;
            break;
        default:
            break;
        }
        if (unit != 1)
        {
            digits.pop_back();
        }
    }
    if (digits.empty())
    {
        return defaultSize;
    }
    uint64_t value = 0;
    for (char c : digits)
    {
        if (!std::isdigit(static_cast<unsigned char>(c)))
        {
            return defaultSize;
        }
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        if (value > (std::numeric_limits<uint64_t>::max() - digit) / 10)
        {
            return std::numeric_limits<uint64_t>::max();
        }
        value = value * 10 + digit;
    }
    if (value > std::numeric_limits<uint64_t>::max() / unit)
    {
        return std::numeric_limits<uint64_t>::max();
    }
    return value * unit;
}

uint32_t DSILogSettings::ConvertStringToMaxFileCount(const std::string& text, uint32_t defaultCount)
{
    if (text.empty())
    {
        return defaultCount;
    }
    try
    {
        const uint32_t count = Support::NumberConverter::ConvertStringToUInt32(text, true);
        return count == 0 ? defaultCount : count;
    }
    catch (...)
    {
        return defaultCount;
    }
}

} // namespace DSI
} // namespace Kelvra
