/*
 * Formats a printf-style message once and hands the finished text to the driver's log, the trace
 * channel or both. Write checks the log level and the trace switch before it formats, so an
 * unwanted line costs little. WriteCurrentException reports the exception being handled and leaves
 * the wording to ErrorException. Both swallow whatever is thrown inside them, so they can be
 * called from catch blocks.
 */
#include "dsi/messages/DSIMessageLog.h"

#include "dsi/messages/DSIDriverServices.h"
#include "support/exceptions/ErrorException.h"
#include "support/platform/Impl.h"
#include "tools/kelvra_trace.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace Kelvra {
namespace DSI {

using Support::LogLevel;

namespace {

// Measures first, then prints into a string of that size. The measuring pass uses up its va_list,
// so it works on a copy and leaves the original for the second pass.
std::string FormatArguments(const char* format, va_list arguments)
{
    va_list copy;
    va_copy(copy, arguments);
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // Zero means an empty message and a negative value a formatting error; both give an empty
    // string.
    if (size <= 0)
    {
        return std::string();
    }
    std::string text(static_cast<size_t>(size), '\0');
    // The extra one is for the terminating null, which lands on the string's own terminator.
    std::vsnprintf(&text[0], text.size() + 1, format, arguments);
    return text;
}

} // namespace

void DSIMessageLog::Write(LogLevel level, const char* namespaceName, const char* className,
                          const char* functionName, const char* format, ...)
{
    try
    {
        Support::ILogger* log = DSIDriverServices::GetDriverLog();
        const bool toLog = log != nullptr && log->GetLogLevel() >= level;
        if (!toLog && !kelvra_trace_mode)
        {
            return;
        }
        va_list arguments;
        va_start(arguments, format);
        const std::string text = FormatArguments(format, arguments);
        va_end(arguments);
        if (kelvra_trace_mode)
        {
            // Passing the finished text through "%s", here and below, keeps its percent signs from
            // being read as format directives again. Levels up to LOG_ERROR are traced as 1, the
            // others under their own number.
            Support::Impl::Trace(level <= Support::LOG_ERROR ? 1 : static_cast<int>(level), functionName,
                                 __FILE__, __LINE__, "%s", text.c_str());
        }
        if (!toLog)
        {
            return;
        }
        switch (level)
        {
        case Support::LOG_FATAL:
            log->LogFatal(namespaceName, className, functionName, "%s", text.c_str());
            break;
        case Support::LOG_ERROR:
            log->LogError(namespaceName, className, functionName, "%s", text.c_str());
            break;
        case Support::LOG_WARNING:
            log->LogWarning(namespaceName, className, functionName, "%s", text.c_str());
            break;
        case Support::LOG_INFO:
            log->LogInfo(namespaceName, className, functionName, "%s", text.c_str());
            break;
        case Support::LOG_DEBUG:
            log->LogDebug(namespaceName, className, functionName, "%s", text.c_str());
            break;
        default:
            log->LogTrace(namespaceName, className, functionName, "%s", text.c_str());
            break;
        }
    }
    catch (...)
    {
        // Reporting a problem never becomes a problem of its own.
    }
}

void DSIMessageLog::WriteCurrentException(const char* namespaceName, const char* className,
                                          const char* functionName)
{
    try
    {
        Support::ILogger* log = DSIDriverServices::GetDriverLog();
        if (log != nullptr)
        {
            // Also writes the trace line while tracing is on.
            Support::ErrorException::LogCurrentException(*log, namespaceName, className, functionName);
        }
        else if (kelvra_trace_mode)
        {
            const std::string text = Support::ErrorException::GetCurrentExceptionMessage(nullptr, std::string())
                                         .GetAsAnsiString(Support::ENC_UTF_8);
            Support::Impl::Trace(1, functionName, __FILE__, __LINE__, "Exception: %s", text.c_str());
        }
    }
    catch (...)
    {
    }
}

} // namespace DSI
} // namespace Kelvra
