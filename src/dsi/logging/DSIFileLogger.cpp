#include "dsi/logging/DSIFileLogger.h"

#include "dsi/logging/DSILogSettings.h"
#include "support/threads/Thread.h"

#include <cstdio>
#include <ctime>

namespace Kelvra {
namespace DSI {

using Support::LogLevel;

namespace {

const size_t LINE_RESERVE = 256;
const char* const MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The names become part of a printf format: a '%' in them is doubled so that it
// prints as itself and never consumes an argument.
void AppendLiteral(std::string& line, const char* text)
{
    if (text == nullptr)
    {
        return;
    }
    for (const char* p = text; *p != '\0'; ++p)
    {
        if (*p == '%')
        {
            line += '%';
        }
        line += *p;
    }
}

Support::kelvra_wstring FromUtf8(const std::string& path)
{
    Support::kelvra_wstring result;
    result.SetFromUTF8(path);
    return result;
}

uint64_t SettingsFileSize()
{
    return DSILogSettings::ConvertStringToMaxFileSize(DSILogSettings::GetLogFileSize(),
                                                      DSILogSettings::DEFAULT_MAX_FILE_SIZE);
}

uint32_t SettingsFileCount()
{
    return DSILogSettings::ConvertStringToMaxFileCount(DSILogSettings::GetLogFileCount(),
                                                       DSILogSettings::DEFAULT_MAX_FILE_COUNT);
}

} // namespace

DSIFileLogger::DSIFileLogger(const std::string& fileName)
    : DSILogger(),
      m_file(new Support::FileHandler(FromUtf8(DSILogSettings::GetLogPath() + fileName), SettingsFileSize(),
                                     SettingsFileCount()))
{
}

DSIFileLogger::DSIFileLogger(const std::string& path, LogLevel level, const std::string& namespaceFilter)
    : DSILogger(level, namespaceFilter), m_file(new Support::FileHandler(FromUtf8(path), SettingsFileSize(), SettingsFileCount()))
{
}

DSIFileLogger::DSIFileLogger(const std::string& path, LogLevel level, const std::string& namespaceFilter,
                             uint64_t maxFileSize, uint32_t maxFileCount)
    : DSILogger(level, namespaceFilter), m_file(new Support::FileHandler(FromUtf8(path), maxFileSize, maxFileCount))
{
}

DSIFileLogger::~DSIFileLogger() {}

void DSIFileLogger::SetFilename(const std::string& path)
{
    m_file->SetFilepath(FromUtf8(path));
}

void DSIFileLogger::LogLine(LogLevel level, const char* namespaceName, const char* className,
                            const char* functionName, const char* format, va_list arguments)
{
    std::string line;
    line.reserve(LINE_RESERVE);
    CreateFormatString(level, namespaceName, className, functionName, format, line);
    WriteFormattedLine(line.c_str(), arguments);
}

std::string DSIFileLogger::FormatTimestamp(const struct tm& localTime, long milliseconds)
{
    char buffer[32];
    const int month = localTime.tm_mon >= 0 && localTime.tm_mon < 12 ? localTime.tm_mon : 0;
    std::snprintf(buffer, sizeof(buffer), "%s %02d %02d:%02d:%02d.%03ld", MONTHS[month], localTime.tm_mday,
                  localTime.tm_hour, localTime.tm_min, localTime.tm_sec, milliseconds % 1000);
    return buffer;
}

void DSIFileLogger::CreateFormatString(LogLevel level, const char*, const char* className,
                                       const char* functionName, const char* format, std::string& line)
{
    struct timespec now = {0, 0};
    clock_gettime(CLOCK_REALTIME, &now);
    struct tm localTime = {};
    const time_t seconds = now.tv_sec;
    localtime_r(&seconds, &localTime);

    line += FormatTimestamp(localTime, now.tv_nsec / 1000000);
    line += ' ';
    line += ConvertLogLevelToCString(level);
    line += ' ';
    line += std::to_string(static_cast<uint32_t>(Support::Thread::GetThreadId()));
    line += ' ';
    AppendLiteral(line, className);
    line += "::";
    AppendLiteral(line, functionName);
    line += ": ";
    line += format != nullptr ? format : "";
}

void DSIFileLogger::WriteFormattedLine(const char* lineFormat, va_list arguments)
{
    bool written = false;
    try
    {
        if (m_file->CanWrite())
        {
            va_list fileArguments;
            va_copy(fileArguments, arguments);
            try
            {
                m_file->WriteFormattedLine(lineFormat, fileArguments);
            }
            catch (...)
            {
                va_end(fileArguments);
                throw;
            }
            va_end(fileArguments);
            written = true;
        }
    }
    catch (...)
    {
        written = false;
    }
    if (!written)
    {
        // A fresh copy: the failed attempt may have consumed its own.
        va_list errorArguments;
        va_copy(errorArguments, arguments);
        std::vfprintf(stderr, lineFormat, errorArguments);
        va_end(errorArguments);
        std::fputc('\n', stderr);
        std::fflush(stderr);
    }
}

} // namespace DSI
} // namespace Kelvra
