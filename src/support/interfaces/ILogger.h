#ifndef KELVRA_SUPPORT_ILOGGER_H
#define KELVRA_SUPPORT_ILOGGER_H

#include <atomic>
#include <string>

namespace Kelvra {
namespace Support {

class ErrorException;

/// Log levels: each level writes its own lines and those of the levels below it.
enum LogLevel
{
    LOG_OFF = 0,
    LOG_FATAL = 1,
    LOG_ERROR = 2,
    LOG_WARNING = 3,
    LOG_INFO = 4,
    LOG_DEBUG = 5,
    LOG_TRACE = 6
};

/// The logging interface. Each call names the caller's namespace, class and
/// function; the printf-style forms take a format and its arguments. A logging
/// failure is never raised to the caller. Loggers are used through a pointer and
/// are not owned by their users.
///
/// The census: the calls that run on every row ask whether any logger of the
/// process could write a trace-level line, in one relaxed read, instead of
/// asking each logger. Every logger counts as one that could from its birth;
/// an implementation that tells its level (TellLevel, whenever it takes one)
/// leaves the count while below trace level. A logger that never tells stays
/// counted, and the callers then ask the loggers themselves.
class ILogger
{
public:
    virtual ~ILogger()
    {
        if (m_counted.load(std::memory_order_relaxed))
        {
            s_tracingCount.fetch_sub(1, std::memory_order_relaxed);
        }
    }

    /// How many loggers of the process could write trace-level lines now.
    /// Relaxed: the thread that changes a level sees its own change at once,
    /// and other threads see it as soon as they would see the level itself.
    static int GetTracingCount() { return s_tracingCount.load(std::memory_order_relaxed); }

    virtual std::string GetLocale() = 0;
    virtual LogLevel GetLogLevel() = 0;

    virtual void LogDebug(const char* namespaceName, const char* className, const char* functionName,
                          const char* format, ...)
        __attribute__((format(printf, 5, 6))) = 0;
    virtual void LogError(const char* namespaceName, const char* className, const char* functionName,
                          const ErrorException& error) = 0;
    virtual void LogError(const char* namespaceName, const char* className, const char* functionName,
                          const char* format, ...)
        __attribute__((format(printf, 5, 6))) = 0;
    virtual void LogFatal(const char* namespaceName, const char* className, const char* functionName,
                          const char* format, ...)
        __attribute__((format(printf, 5, 6))) = 0;
    /// Writes the function's entry line at trace level.
    virtual void LogFunctionEntrance(const char* namespaceName, const char* className,
                                     const char* functionName) = 0;
    virtual void LogInfo(const char* namespaceName, const char* className, const char* functionName,
                         const char* format, ...)
        __attribute__((format(printf, 5, 6))) = 0;
    virtual void LogTrace(const char* namespaceName, const char* className, const char* functionName,
                          const char* format, ...)
        __attribute__((format(printf, 5, 6))) = 0;
    virtual void LogWarning(const char* namespaceName, const char* className, const char* functionName,
                            const char* format, ...)
        __attribute__((format(printf, 5, 6))) = 0;

    virtual void SetLocale(const std::string& locale) = 0;
    virtual void SetLogLevel(LogLevel level) = 0;

protected:
    ILogger() : m_counted(true) { s_tracingCount.fetch_add(1, std::memory_order_relaxed); }
    ILogger(const ILogger&) : ILogger() {}
    ILogger& operator=(const ILogger&) { return *this; }

    /// The level the logger has just taken. Calls for one logger are
    /// serialised by it, in the order of its level changes.
    void TellLevel(LogLevel level)
    {
        const bool tracing = level >= LOG_TRACE;
        if (m_counted.load(std::memory_order_relaxed) != tracing)
        {
            m_counted.store(tracing, std::memory_order_relaxed);
            s_tracingCount.fetch_add(tracing ? 1 : -1, std::memory_order_relaxed);
        }
    }

private:
    /// Whether this logger is in s_tracingCount; written under the logger's
    /// serialisation of TellLevel.
    std::atomic<bool> m_counted;
    static inline std::atomic<int> s_tracingCount{0};
};

} // namespace Support
} // namespace Kelvra

#endif
