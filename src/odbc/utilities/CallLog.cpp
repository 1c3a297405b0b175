#include "odbc/utilities/CallLog.h"

#include "support/exceptions/ErrorException.h"
#include "support/interfaces/ILogger.h"
#include "support/platform/Impl.h"
#include "tools/kelvra_trace.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

const char* const CallLog::NAMESPACE = "Kelvra::ODBC";

void CallLog::Enter(ILogger* log, const char* className, const char* functionName)
{
    try
    {
        if (kelvra_trace_mode)
        {
            Impl::Trace(1, functionName, className, 0, "Entering function");
        }
        if (log != nullptr && log->GetLogLevel() >= LOG_TRACE)
        {
            log->LogFunctionEntrance(NAMESPACE, className, functionName);
        }
    }
    catch (...)
    {
    }
}

void CallLog::Error(ILogger* log, const char* className, const char* functionName, const ErrorException& error)
{
    try
    {
        if (kelvra_trace_mode)
        {
            Impl::Trace(1, functionName, className, 0, "Exception: %s",
                        error.ToString().GetAsAnsiString(ENC_UTF_8).c_str());
        }
        if (log != nullptr && log->GetLogLevel() >= LOG_ERROR)
        {
            log->LogError(NAMESPACE, className, functionName, error);
        }
    }
    catch (...)
    {
    }
}

void CallLog::CurrentException(ILogger* log, const char* className, const char* functionName)
{
    try
    {
        if (kelvra_trace_mode)
        {
            const std::string text =
                ErrorException::GetCurrentExceptionMessage(nullptr, std::string()).GetAsAnsiString(ENC_UTF_8);
            Impl::Trace(1, functionName, className, 0, "Exception: %s", text.c_str());
        }
        if (log != nullptr)
        {
            ErrorException::LogCurrentException(*log, NAMESPACE, className, functionName);
        }
    }
    catch (...)
    {
    }
}

void CallLog::Info(ILogger* log, const char* className, const char* functionName, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    Write(log, LOG_INFO, className, functionName, format, arguments);
    va_end(arguments);
}

void CallLog::Debug(ILogger* log, const char* className, const char* functionName, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    Write(log, LOG_DEBUG, className, functionName, format, arguments);
    va_end(arguments);
}

void CallLog::ErrorLine(ILogger* log, const char* className, const char* functionName, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    Write(log, LOG_ERROR, className, functionName, format, arguments);
    va_end(arguments);
}

void CallLog::Write(ILogger* log, int level, const char* className, const char* functionName, const char* format,
                    va_list arguments)
{
    const bool toLog = log != nullptr && log->GetLogLevel() >= level;
    if (!toLog && !kelvra_trace_mode)
    {
        return;
    }
    try
    {
        va_list copy;
        va_copy(copy, arguments);
        char buffer[1024];
        const int written = std::vsnprintf(buffer, sizeof(buffer), format, arguments);
        std::string text;
        if (written >= static_cast<int>(sizeof(buffer)))
        {
            text.resize(static_cast<size_t>(written) + 1);
            std::vsnprintf(&text[0], text.size(), format, copy);
            text.resize(static_cast<size_t>(written));
        }
        else if (written > 0)
        {
            text.assign(buffer, static_cast<size_t>(written));
        }
        va_end(copy);
        if (kelvra_trace_mode)
        {
            Impl::Trace(level, functionName, className, 0, "%s", text.c_str());
        }
        if (toLog)
        {
            if (level <= LOG_ERROR)
            {
                log->LogError(NAMESPACE, className, functionName, "%s", text.c_str());
            }
            else if (level >= LOG_DEBUG)
            {
                log->LogDebug(NAMESPACE, className, functionName, "%s", text.c_str());
            }
            else
            {
                log->LogInfo(NAMESPACE, className, functionName, "%s", text.c_str());
            }
        }
    }
    catch (...)
    {
    }
}

} // namespace ODBC
} // namespace Kelvra
