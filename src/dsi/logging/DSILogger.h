#ifndef KELVRA_DSI_DSILOGGER_H
#define KELVRA_DSI_DSILOGGER_H

#include "support/interfaces/ILogger.h"
#include "support/text/kelvra_wstring.h"
#include "support/threads/ForkHeldCriticalSection.h"

#include <atomic>
#include <cstdarg>
#include <string>

namespace Kelvra {
namespace DSI {

/// The framework's logger: decides by level and namespace whether a call is
/// written, and leaves formatting and output to LogLine. The level and namespace
/// tests come before any formatting, so a call that is not written costs two
/// comparisons. Shared by every handle of the process.
class DSILogger : public Support::ILogger
{
public:
    /// Level, namespace filter and locale from the "LogLevel", "LogNamespace" and
    /// "DriverLocale" settings. A "LogLevel" that names no level gives the
    /// warning level (see GetUnknownLevelText), so that a mistyped setting still
    /// logs warnings and errors, among them the word about the setting.
    DSILogger();
    /// Locale from the "DriverLocale" setting.
    DSILogger(Support::LogLevel level, const std::string& namespaceFilter);
    DSILogger(Support::LogLevel level, const std::string& namespaceFilter, const std::string& locale);
    virtual ~DSILogger();

    std::string GetLocale() override;
    Support::LogLevel GetLogLevel() override;

    void LogDebug(const char* namespaceName, const char* className, const char* functionName,
                  const char* format, ...) override __attribute__((format(printf, 5, 6)));
    void LogError(const char* namespaceName, const char* className, const char* functionName,
                  const Support::ErrorException& error) override;
    void LogError(const char* namespaceName, const char* className, const char* functionName,
                  const char* format, ...) override __attribute__((format(printf, 5, 6)));
    void LogFatal(const char* namespaceName, const char* className, const char* functionName,
                  const char* format, ...) override __attribute__((format(printf, 5, 6)));
    void LogFunctionEntrance(const char* namespaceName, const char* className,
                             const char* functionName) override;
    void LogInfo(const char* namespaceName, const char* className, const char* functionName,
                 const char* format, ...) override __attribute__((format(printf, 5, 6)));
    void LogTrace(const char* namespaceName, const char* className, const char* functionName,
                  const char* format, ...) override __attribute__((format(printf, 5, 6)));
    void LogWarning(const char* namespaceName, const char* className, const char* functionName,
                    const char* format, ...) override __attribute__((format(printf, 5, 6)));

    void SetLocale(const std::string& locale) override;
    void SetLogLevel(Support::LogLevel level) override;

    /// Formats and writes one line that has passed the level and namespace tests.
    virtual void LogLine(Support::LogLevel level, const char* namespaceName, const char* className,
                         const char* functionName, const char* format, va_list arguments) = 0;

    void LogLineVarArgs(Support::LogLevel level, const char* namespaceName, const char* className,
                        const char* functionName, const char* format, ...)
        __attribute__((format(printf, 6, 7)));

    /// The level's five-character name ("OFF  ", "FATAL", ..., "TRACE"); "UNKWN"
    /// outside 0 to 6.
    static const char* ConvertLogLevelToCString(int level);
    static std::string ConvertLogLevelToString(int level);
    /// "LOG_" prefix (any case) optional, names and digits 0 to 6 in any case; other
    /// text is parsed as a number (above 6 gives 6, negative or unreadable gives 0).
    static Support::LogLevel ConvertStringToLogLevel(const std::string& text);
    static Support::LogLevel ConvertStringToLogLevel(const Support::kelvra_wstring& text);
    /// As ConvertStringToLogLevel, but false (and level off) for a text that is
    /// neither empty, a level's name or digit, nor a number.
    static bool TryConvertStringToLogLevel(const std::string& text, Support::LogLevel& level);

protected:
    /// The "LogLevel" setting that the settings-driven constructor could not
    /// read; empty when it could (or when the level came as an argument).
    const std::string& GetUnknownLevelText() const { return m_unknownLevelText; }

    /// Whether a line of this level from this namespace is written.
    bool IsWritten(Support::LogLevel lineLevel, const char* namespaceName) const
    {
        return m_level.load(std::memory_order_relaxed) >= lineLevel && PassesNamespaceFilter(namespaceName);
    }

private:
    bool PassesNamespaceFilter(const char* namespaceName) const;

    // Stored atomically so that a level change while other threads log is a
    // clean store; no ordering is needed.
    std::atomic<int> m_level;
    /// Serialises level changes (see SetLogLevel).
    Support::ForkHeldCriticalSection m_levelLock{Support::FORK_RANK_LEAF};
    const std::string m_namespaceFilter;
    std::string m_unknownLevelText;
    // The locale is a string: it is changed and read under its own lock.
    Support::ForkHeldCriticalSection m_localeLock{Support::FORK_RANK_LEAF};
    std::string m_locale;
};

} // namespace DSI
} // namespace Kelvra

#endif
