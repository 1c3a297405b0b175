/*
 * Turns each logging call into one line of text and appends it to a list in memory. The
 * printf-style methods are stamped out by a macro, expand their arguments through FormatArgs and,
 * like the other two, end in Record, which alone checks the level and takes the lock.
 */
#include "testlib/RecordingLogger.h"

#include "support/exceptions/ErrorException.h"

#include <cstdarg>
#include <cstdio>

namespace Kelvra {
namespace Testing {

namespace {

// Formats in two passes: the first only measures, the second writes. "%d rows" with 12 measures 7,
// so the string gets 7 characters. The measuring pass uses a copy because vsnprintf consumes its
// va_list. A negative or zero size gives an empty string.
std::string FormatArgs(const char* format, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    if (size > 0)
    {
        // The extra byte is for the terminator, which falls on the string's own closing null.
        std::vsnprintf(&text[0], text.size() + 1, format, args);
    }
    return text;
}

} // namespace

// A variadic function cannot pass its "..." on, so each method needs its own va_start and va_end.
// The text is formatted before Record decides whether to keep it.
#define KELVRA_RECORD_PRINTF(method, level, name)                                                  \
    void RecordingLogger::method(const char* ns, const char* cls, const char* fn, const char* format, \
                                 ...)                                                              \
    {                                                                                              \
        va_list args;                                                                              \
        va_start(args, format);                                                                    \
        std::string text = FormatArgs(format, args);                                               \
        va_end(args);                                                                              \
        Record(level, name, ns, cls, fn, text);                                                    \
    }

KELVRA_RECORD_PRINTF(LogDebug, Support::LOG_DEBUG, "DEBUG")
KELVRA_RECORD_PRINTF(LogError, Support::LOG_ERROR, "ERROR")
KELVRA_RECORD_PRINTF(LogFatal, Support::LOG_FATAL, "FATAL")
KELVRA_RECORD_PRINTF(LogInfo, Support::LOG_INFO, "INFO")
KELVRA_RECORD_PRINTF(LogTrace, Support::LOG_TRACE, "TRACE")
KELVRA_RECORD_PRINTF(LogWarning, Support::LOG_WARNING, "WARN")

#undef KELVRA_RECORD_PRINTF

void RecordingLogger::LogError(const char* ns, const char* cls, const char* fn, const Support::ErrorException& error)
{
    // The error's text is not used as a format, so percent signs in it stay as they are.
    Record(Support::LOG_ERROR, "ERROR", ns, cls, fn, error.ToString().GetAsAnsiString(Support::ENC_UTF_8));
}

void RecordingLogger::LogFunctionEntrance(const char* ns, const char* cls, const char* fn)
{
    Record(Support::LOG_TRACE, "TRACE", ns, cls, fn, "+++++ enter +++++");
}

void RecordingLogger::Record(Support::LogLevel level, const char* name, const char* ns, const char* cls,
                             const char* fn, const std::string& text)
{
    // A line at exactly the logger's level is kept. Name "WARN" with "a", "b", "c" and text "x" is
    // stored as "WARN a::b::c: x".
    if (level <= m_level)
    {
        std::lock_guard<std::mutex> lock(m_linesMutex);
        m_lines.push_back(std::string(name) + " " + ns + "::" + cls + "::" + fn + ": " + text);
    }
}

} // namespace Testing
} // namespace Kelvra
