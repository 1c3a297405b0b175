#ifndef KELVRA_DSI_DSIFILELOGGER_H
#define KELVRA_DSI_DSIFILELOGGER_H

#include "dsi/logging/DSILogger.h"
#include "support/files/FileHandler.h"

#include <atomic>
#include <memory>

namespace Kelvra {
namespace DSI {

/// Writes each line as «yyyy-mm-dd hh:mm:ss.mmm LEVEL tid=thread Class::Function: text»
/// to a log file that rotates by size. One record is one line: line ends and
/// other control characters in the text are written as escapes (\n, \r, \xHH).
/// Lines are UTF-8 text.
///
/// A file that cannot be written never fails the caller and never floods the
/// application's standard error: its lines are dropped, one warning there says
/// which file could not be written, and every line tries the file again. That
/// covers a folder that is missing or closed, a name that is no regular file
/// (a FIFO, a device, a directory, a symbolic link: never opened or followed)
/// and a write or flush that fails (a full file system, a file size limit).
/// A line written again ends the run of failures, so that the next one is
/// said too.
class DSIFileLogger : public DSILogger
{
public:
    /// The file name under the "LogPath" directory; level, filter, locale, size
    /// limit ("LogFileSize", 20 MiB) and count ("LogFileCount", 1 to 10000, 50)
    /// from the settings. What the settings got wrong is reported once on
    /// standard error and as the log's first lines: a "LogLevel" that names no
    /// level (warnings and errors are logged), a "LogFileCount" outside its
    /// range (the default is kept), and configuration files passed over.
    explicit DSIFileLogger(const std::string& fileName);
    /// The path as given; size limit and count from the settings.
    DSIFileLogger(const std::string& path, Support::LogLevel level, const std::string& namespaceFilter);
    DSIFileLogger(const std::string& path, Support::LogLevel level, const std::string& namespaceFilter,
                  uint64_t maxFileSize, uint32_t maxFileCount);
    virtual ~DSIFileLogger();

    /// The next line opens the file at the new path.
    void SetFilename(const std::string& path);
    /// The path lines go to (UTF-8).
    std::string GetFilename();

    void LogLine(Support::LogLevel level, const char* namespaceName, const char* className,
                 const char* functionName, const char* format, va_list arguments) override;

    /// Appends the line prefix and the caller's format to line.
    virtual void CreateFormatString(Support::LogLevel level, const char* namespaceName, const char* className,
                                    const char* functionName, const char* format, std::string& line);

    /// Formats the line, escapes its control characters and writes it to the
    /// file; when the file cannot be opened or writing fails, the line is
    /// dropped and the first such line of a run of failures warns on standard
    /// error.
    void WriteFormattedLine(const char* lineFormat, va_list arguments);

    /// "yyyy-mm-dd hh:mm:ss.mmm" of the given local time.
    static std::string FormatTimestamp(const struct tm& localTime, long milliseconds);

    /// Line feeds as \n, carriage returns as \r and the other control
    /// characters but tab as \xHH, so that a record never spans lines.
    static void EscapeControlCharacters(std::string& text);

private:
    void ReportUnwritableFile();

    std::unique_ptr<Support::FileHandler> m_file;
    // Set by the line that found the file unwritable, cleared by the next line
    // that is written: one warning per run of failures, from one thread.
    std::atomic<bool> m_failureReported;
};

} // namespace DSI
} // namespace Kelvra

#endif
