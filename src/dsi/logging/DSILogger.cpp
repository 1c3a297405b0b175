#include "dsi/logging/DSILogger.h"

#include "dsi/logging/DSILogSettings.h"
#include "dsi/messages/DSIDriverServices.h"
#include "support/exceptions/ErrorException.h"
#include "support/numbers/NumberConverter.h"
#include "support/text/StringUtilities.h"

#include <cstring>

namespace Kelvra {
namespace DSI {

using Support::LogLevel;

namespace {

const char* const LEVEL_NAMES[] = {"OFF  ", "FATAL", "ERROR", "WARN ", "INFO ", "DEBUG", "TRACE"};
const char* const UNKNOWN_LEVEL_NAME = "UNKWN";
const char* const FUNCTION_ENTRANCE = "+++++ enter +++++";

struct LevelWord
{
    const char* name;
    const char* digit;
    LogLevel level;
};

const LevelWord LEVEL_WORDS[] = {
    {"Off", "0", Support::LOG_OFF},       {"Fatal", "1", Support::LOG_FATAL}, {"Error", "2", Support::LOG_ERROR},
    {"Warning", "3", Support::LOG_WARNING}, {"Info", "4", Support::LOG_INFO},   {"Debug", "5", Support::LOG_DEBUG},
    {"Trace", "6", Support::LOG_TRACE},
};

} // namespace

#define KELVRA_DSI_LOG_AT(lineLevel)                                                             \
    if (!IsWritten(lineLevel, namespaceName))                                                    \
    {                                                                                            \
        return;                                                                                  \
    }                                                                                            \
    va_list arguments;                                                                           \
    va_start(arguments, format);                                                                 \
    try                                                                                          \
    {                                                                                            \
        LogLine(lineLevel, namespaceName, className, functionName, format, arguments);           \
    }                                                                                            \
    catch (...)                                                                                  \
    {                                                                                            \
        va_end(arguments);                                                                       \
        throw;                                                                                   \
    }                                                                                            \
    va_end(arguments)

DSILogger::DSILogger()
    : m_level(Support::LOG_OFF),
      m_namespaceFilter(DSILogSettings::GetLogNamespace()),
      m_locale(DSILogSettings::GetDriverLocale())
{
    const std::string text = DSILogSettings::GetLogLevel();
    LogLevel level = Support::LOG_OFF;
    if (!TryConvertStringToLogLevel(text, level))
    {
        // Someone asked for a log and mistyped the level: off would hide the
        // mistake along with everything else.
        level = Support::LOG_WARNING;
        m_unknownLevelText = text;
    }
    m_level.store(level, std::memory_order_relaxed);
    TellLevel(level);
}

DSILogger::DSILogger(LogLevel level, const std::string& namespaceFilter)
    : m_level(level), m_namespaceFilter(namespaceFilter), m_locale(DSILogSettings::GetDriverLocale())
{
    TellLevel(level);
}

DSILogger::DSILogger(LogLevel level, const std::string& namespaceFilter, const std::string& locale)
    : m_level(level), m_namespaceFilter(namespaceFilter), m_locale(locale)
{
    TellLevel(level);
}

DSILogger::~DSILogger() {}

std::string DSILogger::GetLocale()
{
    Support::CriticalSectionLock lock(m_localeLock);
    return m_locale;
}

LogLevel DSILogger::GetLogLevel()
{
    return static_cast<LogLevel>(m_level.load(std::memory_order_relaxed));
}

void DSILogger::SetLocale(const std::string& locale)
{
    Support::CriticalSectionLock lock(m_localeLock);
    m_locale = locale;
}

void DSILogger::SetLogLevel(LogLevel level)
{
    // Under the lock, so that the census learns the levels in the order the
    // logger takes them.
    Support::CriticalSectionLock lock(m_levelLock);
    m_level.store(level, std::memory_order_relaxed);
    TellLevel(level);
}

bool DSILogger::PassesNamespaceFilter(const char* namespaceName) const
{
    if (m_namespaceFilter.empty())
    {
        return true;
    }
    if (namespaceName == nullptr)
    {
        return false;
    }
    // strncmp stops at the end of a shorter namespace, which then differs from
    // the filter's next byte.
    return std::strncmp(namespaceName, m_namespaceFilter.c_str(), m_namespaceFilter.size()) == 0;
}

void DSILogger::LogDebug(const char* namespaceName, const char* className, const char* functionName,
                         const char* format, ...)
{
    KELVRA_DSI_LOG_AT(Support::LOG_DEBUG);
}

void DSILogger::LogError(const char* namespaceName, const char* className, const char* functionName,
                         const char* format, ...)
{
    KELVRA_DSI_LOG_AT(Support::LOG_ERROR);
}

void DSILogger::LogFatal(const char* namespaceName, const char* className, const char* functionName,
                         const char* format, ...)
{
    KELVRA_DSI_LOG_AT(Support::LOG_FATAL);
}

void DSILogger::LogInfo(const char* namespaceName, const char* className, const char* functionName,
                        const char* format, ...)
{
    KELVRA_DSI_LOG_AT(Support::LOG_INFO);
}

void DSILogger::LogTrace(const char* namespaceName, const char* className, const char* functionName,
                         const char* format, ...)
{
    KELVRA_DSI_LOG_AT(Support::LOG_TRACE);
}

void DSILogger::LogWarning(const char* namespaceName, const char* className, const char* functionName,
                           const char* format, ...)
{
    KELVRA_DSI_LOG_AT(Support::LOG_WARNING);
}

void DSILogger::LogLineVarArgs(LogLevel level, const char* namespaceName, const char* className,
                               const char* functionName, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    try
    {
        LogLine(level, namespaceName, className, functionName, format, arguments);
    }
    catch (...)
    {
        va_end(arguments);
        throw;
    }
    va_end(arguments);
}

#undef KELVRA_DSI_LOG_AT

void DSILogger::LogFunctionEntrance(const char* namespaceName, const char* className, const char* functionName)
{
    if (!IsWritten(Support::LOG_TRACE, namespaceName))
    {
        return;
    }
    LogLineVarArgs(Support::LOG_TRACE, namespaceName, className, functionName, "%s", FUNCTION_ENTRANCE);
}

void DSILogger::LogError(const char* namespaceName, const char* className, const char* functionName,
                         const Support::ErrorException& error)
{
    if (!IsWritten(Support::LOG_ERROR, namespaceName))
    {
        return;
    }
    // Looking the text up may itself log an exception through this logger; the
    // inner one is written without a lookup so that logging cannot recurse.
    static thread_local bool s_lookingUp = false;
    Support::kelvra_wstring text;
    Support::SharedPtr<Support::IMessageSource> source =
        s_lookingUp ? Support::SharedPtr<Support::IMessageSource>() : DSIDriverServices::GetMessageSource();
    if (source)
    {
        struct LookupScope
        {
            LookupScope() { s_lookingUp = true; }
            ~LookupScope() { s_lookingUp = false; }
        } scope;
        // The text is loaded into a copy: the caller's exception stays as it was.
        Support::ErrorException copy(error);
        text = copy.GetMessageText(source, GetLocale());
    }
    else
    {
        text = error.ToString();
    }
    const std::string utf8 = text.GetAsAnsiString(Support::ENC_UTF_8);
    LogLineVarArgs(Support::LOG_ERROR, namespaceName, className, functionName, "%s", utf8.c_str());
}

const char* DSILogger::ConvertLogLevelToCString(int level)
{
    if (level < Support::LOG_OFF || level > Support::LOG_TRACE)
    {
        return UNKNOWN_LEVEL_NAME;
    }
    return LEVEL_NAMES[level];
}

std::string DSILogger::ConvertLogLevelToString(int level)
{
    return ConvertLogLevelToCString(level);
}

LogLevel DSILogger::ConvertStringToLogLevel(const std::string& text)
{
    LogLevel level = Support::LOG_OFF;
    TryConvertStringToLogLevel(text, level);
    return level;
}

bool DSILogger::TryConvertStringToLogLevel(const std::string& text, LogLevel& level)
{
    level = Support::LOG_OFF;
    const char* word = text.c_str();
    if (text.size() >= 5 && Support::DoesStringBeginWithCI(text, "LOG_", 4))
    {
        word += 4;
    }
    for (const LevelWord& entry : LEVEL_WORDS)
    {
        if (Support::CompareCI(word, entry.name) == 0 || Support::CompareCI(word, entry.digit) == 0)
        {
            level = entry.level;
            return true;
        }
    }
    if (text.empty())
    {
        return true;
    }
    try
    {
        // The whole text, prefix and all, as a number.
        const int value = Support::NumberConverter::ConvertStringToInt32(text, true);
        if (value > 0)
        {
            level = value > Support::LOG_TRACE ? Support::LOG_TRACE : static_cast<LogLevel>(value);
        }
        return true;
    }
    catch (...)
    {
        return false;
    }
}

LogLevel DSILogger::ConvertStringToLogLevel(const Support::kelvra_wstring& text)
{
    return ConvertStringToLogLevel(text.GetAsAnsiString(Support::ENC_UTF_8));
}

} // namespace DSI
} // namespace Kelvra
