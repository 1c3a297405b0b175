#ifndef KELVRA_ODBC_UTILITIES_CALLLOG_H
#define KELVRA_ODBC_UTILITIES_CALLLOG_H

#include "support/interfaces/ILogger.h"
#include "tools/kelvra_trace.h"

#include <cstdarg>

namespace Kelvra {
namespace Support {
class ErrorException;
class ILogger;
} // namespace Support

namespace ODBC {

/// The lines every operation of the ODBC layer writes: its entry, and the
/// failures it catches. Nothing is formatted while the trace channel is off
/// and the log level does not admit the line. Never throws.
class CallLog
{
public:
    /// "Entering function" on the trace channel, and the log's function entrance
    /// at trace level, namespace "Kelvra::ODBC".
    static void Enter(Support::ILogger* log, const char* className, const char* functionName);
    /// Whether a call would write no entry or exit line to either log: the
    /// trace channel is off and each log (either may be null, both may be the
    /// same) is below trace level.
    /// Inline: the quick frames ask it on every call. While no logger of the
    /// process could trace (the loggers' census), one read answers; else the
    /// two logs are asked.
    static bool AreSilent(Support::ILogger* first, Support::ILogger* second)
    {
        if (kelvra_trace_mode != 0)
        {
            return false;
        }
        if (Support::ILogger::GetTracingCount() == 0)
        {
            return true;
        }
        return (first == nullptr || first->GetLogLevel() < Support::LOG_TRACE) &&
               (second == first || second == nullptr || second->GetLogLevel() < Support::LOG_TRACE);
    }
    /// An error line for the exception, when the log level is at least error.
    static void Error(Support::ILogger* log, const char* className, const char* functionName,
                      const Support::ErrorException& error);
    /// The exception being handled (call only inside a handler): "Exception: %s"
    /// on the trace channel and an error line on the log.
    static void CurrentException(Support::ILogger* log, const char* className, const char* functionName);
    /// An info line (level 4 and above) and the same text on the trace channel.
    static void Info(Support::ILogger* log, const char* className, const char* functionName, const char* format, ...)
        __attribute__((format(printf, 4, 5)));
    /// A debug line (level 5 and above) and the same text on the trace channel.
    static void Debug(Support::ILogger* log, const char* className, const char* functionName, const char* format,
                      ...) __attribute__((format(printf, 4, 5)));
    /// The same at error level (2).
    static void ErrorLine(Support::ILogger* log, const char* className, const char* functionName,
                          const char* format, ...) __attribute__((format(printf, 4, 5)));

    static const char* const NAMESPACE;

private:
    static void Write(Support::ILogger* log, int level, const char* className, const char* functionName,
                      const char* format, va_list arguments) __attribute__((format(printf, 5, 0)));
};

} // namespace ODBC
} // namespace Kelvra

#endif
