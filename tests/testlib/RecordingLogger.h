#ifndef KELVRA_TESTLIB_RECORDINGLOGGER_H
#define KELVRA_TESTLIB_RECORDINGLOGGER_H

#include "support/interfaces/ILogger.h"

#include <mutex>
#include <string>
#include <vector>

namespace Kelvra {
namespace Testing {

/// A logger that keeps every line it is asked to write, as
/// "LEVEL namespace::class::function: text", for tests to inspect. Lines above
/// its level are dropped, as a real logger drops them.
class RecordingLogger : public Support::ILogger
{
public:
    explicit RecordingLogger(Support::LogLevel level = Support::LOG_TRACE) : m_level(level) { TellLevel(level); }

    std::string GetLocale() override { return m_locale; }
    Support::LogLevel GetLogLevel() override { return m_level; }

    void LogDebug(const char* ns, const char* cls, const char* fn, const char* format, ...) override
        __attribute__((format(printf, 5, 6)));
    void LogError(const char* ns, const char* cls, const char* fn, const Support::ErrorException& error) override;
    void LogError(const char* ns, const char* cls, const char* fn, const char* format, ...) override
        __attribute__((format(printf, 5, 6)));
    void LogFatal(const char* ns, const char* cls, const char* fn, const char* format, ...) override
        __attribute__((format(printf, 5, 6)));
    void LogFunctionEntrance(const char* ns, const char* cls, const char* fn) override;
    void LogInfo(const char* ns, const char* cls, const char* fn, const char* format, ...) override
        __attribute__((format(printf, 5, 6)));
    void LogTrace(const char* ns, const char* cls, const char* fn, const char* format, ...) override
        __attribute__((format(printf, 5, 6)));
    void LogWarning(const char* ns, const char* cls, const char* fn, const char* format, ...) override
        __attribute__((format(printf, 5, 6)));

    void SetLocale(const std::string& locale) override { m_locale = locale; }
    void SetLogLevel(Support::LogLevel level) override
    {
        m_level = level;
        TellLevel(level);
    }

    std::vector<std::string> m_lines;
    /// Guards m_lines while threads log (read it once they have ended).
    std::mutex m_linesMutex;

private:
    void Record(Support::LogLevel level, const char* name, const char* ns, const char* cls, const char* fn,
                const std::string& text);

    Support::LogLevel m_level;
    std::string m_locale = "en-US";
};

} // namespace Testing
} // namespace Kelvra

#endif
