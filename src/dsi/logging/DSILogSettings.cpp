#include "dsi/logging/DSILogSettings.h"

#include "support/files/FileHandler.h"
#include "support/settings/KelvraSettingReader.h"

namespace Kelvra {
namespace DSI {

using Support::KelvraSettingReader;

std::string DSILogSettings::GetLogLevel()
{
    return KelvraSettingReader::GetLogLevel();
}

std::string DSILogSettings::GetLogNamespace()
{
    return KelvraSettingReader::GetLogNamespace();
}

std::string DSILogSettings::GetDriverLocale()
{
    return KelvraSettingReader::GetDriverLocale();
}

std::string DSILogSettings::GetLogPath()
{
    return KelvraSettingReader::GetLogPath();
}

std::string DSILogSettings::GetLogFileSize()
{
    return KelvraSettingReader::GetLogFileSize();
}

std::string DSILogSettings::GetLogFileCount()
{
    return KelvraSettingReader::GetLogFileCount();
}

std::string DSILogSettings::GetErrorMessagesPath(const std::string& base)
{
    return KelvraSettingReader::GetErrorMessagesPath(base);
}

uint64_t DSILogSettings::ConvertStringToMaxFileSize(const std::string& text, uint64_t defaultSize)
{
    return Support::FileHandler::ConvertStringToMaxFileSize(text, defaultSize);
}

uint32_t DSILogSettings::ConvertStringToMaxFileCount(const std::string& text, uint32_t defaultCount)
{
    return Support::FileHandler::ConvertStringToMaxFileCount(text, defaultCount);
}

bool DSILogSettings::TryConvertStringToMaxFileCount(const std::string& text, uint32_t& count)
{
    unsigned int value = DEFAULT_MAX_FILE_COUNT;
    const bool read = Support::FileHandler::TryConvertStringToMaxFileCount(text, DEFAULT_MAX_FILE_COUNT, value);
    count = value;
    return read;
}

std::vector<std::string> DSILogSettings::TakeConfigurationNotes()
{
    return KelvraSettingReader::TakeLoadNotes();
}

} // namespace DSI
} // namespace Kelvra
