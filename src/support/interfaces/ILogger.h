#ifndef KELVRA_SUPPORT_ILOGGER_H
#define KELVRA_SUPPORT_ILOGGER_H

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
class ILogger
{
public:
    virtual ~ILogger() {}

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
};

} // namespace Support
} // namespace Kelvra

#endif
