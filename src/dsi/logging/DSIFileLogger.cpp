#include "dsi/logging/DSIFileLogger.h"

#include "dsi/logging/DSILogSettings.h"
#include "support/threads/Thread.h"
#include "tools/kelvra_clock.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <utility>

namespace Kelvra {
namespace DSI {

using Support::LogLevel;

namespace {

const size_t LINE_RESERVE = 256;

// A thread writes many lines a second: the local time of the last second it
// stamped is kept, so that most lines need neither the clock's lock nor the
// C library's zone rules.
struct StampCache
{
    time_t second;
    struct tm local;
};
thread_local StampCache t_stamp = {-1, {}};
// What the logger says about itself on standard error starts with this.
const char* const STDERR_PREFIX = "ODBC driver log: ";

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

// The path as a reader of the warning can find it: a relative one (the default
// "LogPath" is the current directory) behind the current directory.
std::string AbsolutePath(const std::string& path)
{
    if (!path.empty() && path[0] == '/')
    {
        return path;
    }
    char directory[4096];
    if (getcwd(directory, sizeof(directory)) == nullptr)
    {
        return path;
    }
    std::string relative = path;
    if (relative.compare(0, 2, "./") == 0)
    {
        relative.erase(0, 2);
    }
    return std::string(directory) + "/" + relative;
}

void WriteToStandardError(std::string text)
{
    DSIFileLogger::EscapeControlCharacters(text);
    text.insert(0, STDERR_PREFIX);
    text.push_back('\n');
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

} // namespace

DSIFileLogger::DSIFileLogger(const std::string& fileName)
    : DSILogger(), m_failureReported(false)
{
    uint32_t count = DSILogSettings::DEFAULT_MAX_FILE_COUNT;
    const std::string countText = DSILogSettings::GetLogFileCount();
    const bool countRead = DSILogSettings::TryConvertStringToMaxFileCount(countText, count);
    m_file.reset(new Support::FileHandler(FromUtf8(DSILogSettings::GetLogPath() + fileName), SettingsFileSize(), count));

    // What the settings got wrong is said once, here, where the process's log
    // starts: on standard error, and as warnings in the log.
    const auto report = [this](const std::string& text, const std::string& shown) {
        WriteToStandardError(shown);
        LogWarning("Kelvra::DSI", "DSIFileLogger", "DSIFileLogger", "%s", text.c_str());
    };
    if (!GetUnknownLevelText().empty())
    {
        const std::string text = "LogLevel \"" + GetUnknownLevelText() +
                                 "\" is not a level (OFF, FATAL, ERROR, WARNING, INFO, DEBUG, TRACE or 0 to 6): "
                                 "warnings and errors are logged";
        report(text, text + " to " + AbsolutePath(m_file->GetFilepath().GetAsAnsiString(Support::ENC_UTF_8)));
    }
    if (!countRead)
    {
        const std::string text = "LogFileCount \"" + countText + "\" is not a number of files from 1 to " +
                                 std::to_string(Support::FileHandler::MAX_FILE_COUNT_SETTING) + ": " +
                                 std::to_string(count) + " files are kept";
        report(text, text);
    }
    for (const std::string& note : DSILogSettings::TakeConfigurationNotes())
    {
        report(note, note);
    }
}

DSIFileLogger::DSIFileLogger(const std::string& path, LogLevel level, const std::string& namespaceFilter)
    : DSILogger(level, namespaceFilter),
      m_file(new Support::FileHandler(FromUtf8(path), SettingsFileSize(), SettingsFileCount())),
      m_failureReported(false)
{
}

DSIFileLogger::DSIFileLogger(const std::string& path, LogLevel level, const std::string& namespaceFilter,
                             uint64_t maxFileSize, uint32_t maxFileCount)
    : DSILogger(level, namespaceFilter), m_file(new Support::FileHandler(FromUtf8(path), maxFileSize, maxFileCount)),
      m_failureReported(false)
{
}

DSIFileLogger::~DSIFileLogger() {}

void DSIFileLogger::SetFilename(const std::string& path)
{
    m_file->SetFilepath(FromUtf8(path));
    m_failureReported.store(false, std::memory_order_relaxed);
}

std::string DSIFileLogger::GetFilename()
{
    return m_file->GetFilepath().GetAsAnsiString(Support::ENC_UTF_8);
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
    char buffer[48];
    std::snprintf(buffer, sizeof(buffer), "%04d-%02d-%02d %02d:%02d:%02d.%03ld", localTime.tm_year + 1900,
                  localTime.tm_mon + 1, localTime.tm_mday, localTime.tm_hour, localTime.tm_min, localTime.tm_sec,
                  milliseconds % 1000);
    return buffer;
}

void DSIFileLogger::EscapeControlCharacters(std::string& text)
{
    const auto isEscaped = [](unsigned char ch) { return ch < 0x20 && ch != '\t'; };
    size_t first = 0;
    while (first < text.size() && !isEscaped(static_cast<unsigned char>(text[first])))
    {
        ++first;
    }
    if (first == text.size())
    {
        return;
    }
    std::string escaped(text, 0, first);
    escaped.reserve(text.size() + 16);
    for (size_t i = first; i < text.size(); ++i)
    {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        if (!isEscaped(ch))
        {
            escaped += static_cast<char>(ch);
        }
        else if (ch == '\n')
        {
            escaped += "\\n";
        }
        else if (ch == '\r')
        {
            escaped += "\\r";
        }
        else
        {
            char hex[5];
            std::snprintf(hex, sizeof(hex), "\\x%02X", ch);
            escaped += hex;
        }
    }
    text.swap(escaped);
}

void DSIFileLogger::CreateFormatString(LogLevel level, const char*, const char* className,
                                       const char* functionName, const char* format, std::string& line)
{
    struct timespec now = {0, 0};
    clock_gettime(CLOCK_REALTIME, &now);
    if (t_stamp.second != now.tv_sec)
    {
        kelvra_local_time(now.tv_sec, &t_stamp.local);
        t_stamp.second = now.tv_sec;
    }

    line += FormatTimestamp(t_stamp.local, now.tv_nsec / 1000000);
    line += ' ';
    line += ConvertLogLevelToCString(level);
    line += " tid=";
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
    std::string line = Support::FileHandler::FormatText(lineFormat, arguments);
    EscapeControlCharacters(line);
    bool written = false;
    try
    {
        written = m_file->WriteLineToFile(std::move(line));
    }
    catch (...)
    {
        written = false;
    }
    if (written)
    {
        if (m_failureReported.load(std::memory_order_relaxed))
        {
            m_failureReported.store(false, std::memory_order_relaxed);
        }
    }
    else if (!m_failureReported.exchange(true))
    {
        ReportUnwritableFile();
    }
}

void DSIFileLogger::ReportUnwritableFile()
{
    WriteToStandardError("cannot write " +
                         AbsolutePath(m_file->GetFilepath().GetAsAnsiString(Support::ENC_UTF_8)) +
                         "; log lines are dropped until it can be written (LogPath names its folder)");
}

} // namespace DSI
} // namespace Kelvra
