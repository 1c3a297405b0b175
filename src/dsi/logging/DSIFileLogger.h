#ifndef KELVRA_DSI_DSIFILELOGGER_H
#define KELVRA_DSI_DSIFILELOGGER_H

#include "dsi/logging/DSILogger.h"
#include "support/files/FileHandler.h"

#include <memory>

namespace Kelvra {
namespace DSI {

/// Writes each line as «Mon dd hh:mm:ss.mmm LEVEL thread Class::Function: text»
/// to a log file that rotates by size, or to standard error whenever the file
/// cannot be written. Lines are UTF-8 text.
class DSIFileLogger : public DSILogger
{
public:
    /// The file name under the "LogPath" directory; level, filter, locale, size
    /// limit ("LogFileSize", 20 MiB) and count ("LogFileCount", 50) from the settings.
    explicit DSIFileLogger(const std::string& fileName);
    /// The path as given; size limit and count from the settings.
    DSIFileLogger(const std::string& path, Support::LogLevel level, const std::string& namespaceFilter);
    DSIFileLogger(const std::string& path, Support::LogLevel level, const std::string& namespaceFilter,
                  uint64_t maxFileSize, uint32_t maxFileCount);
    virtual ~DSIFileLogger();

    /// The next line opens the file at the new path.
    void SetFilename(const std::string& path);

    void LogLine(Support::LogLevel level, const char* namespaceName, const char* className,
                 const char* functionName, const char* format, va_list arguments) override;

    /// Appends the line prefix and the caller's format to line.
    virtual void CreateFormatString(Support::LogLevel level, const char* namespaceName, const char* className,
                                    const char* functionName, const char* format, std::string& line);

    /// To the file; to standard error when the file cannot be opened or writing
    /// fails.
    void WriteFormattedLine(const char* lineFormat, va_list arguments);

    /// "%b %d %H:%M:%S.mmm" of the given local time, with English month names
    /// whatever the process locale.
    static std::string FormatTimestamp(const struct tm& localTime, long milliseconds);

private:
    std::unique_ptr<Support::FileHandler> m_file;
};

} // namespace DSI
} // namespace Kelvra

#endif
