#include "odbc/utilities/CallLog.h"
#include "testlib/RecordingLogger.h"
#include "tools/kelvra_trace.h"

#include <gtest/gtest.h>

using namespace Kelvra::Support;
using Kelvra::ODBC::CallLog;

namespace {

/// A logger of an implementation that never tells the census its level.
class UntoldLogger : public ILogger
{
public:
    explicit UntoldLogger(LogLevel level) : m_level(level) {}

    std::string GetLocale() override { return "en-US"; }
    LogLevel GetLogLevel() override { return m_level; }
    void LogDebug(const char*, const char*, const char*, const char*, ...) override {}
    void LogError(const char*, const char*, const char*, const ErrorException&) override {}
    void LogError(const char*, const char*, const char*, const char*, ...) override {}
    void LogFatal(const char*, const char*, const char*, const char*, ...) override {}
    void LogFunctionEntrance(const char*, const char*, const char*) override {}
    void LogInfo(const char*, const char*, const char*, const char*, ...) override {}
    void LogTrace(const char*, const char*, const char*, const char*, ...) override {}
    void LogWarning(const char*, const char*, const char*, const char*, ...) override {}
    void SetLocale(const std::string&) override {}
    void SetLogLevel(LogLevel level) override { m_level = level; }

private:
    LogLevel m_level;
};

} // namespace

// The calls are silent while neither log traces: the census answers while no
// logger of the process could trace, and a logger that never tells its level
// keeps the logs asked, so its trace level is never missed.
TEST(CallLogTest, SilenceFollowsEveryLevelEvenOfLoggersThatNeverTell)
{
    if (kelvra_trace_mode < 0)
    {
        _kelvra_trace_check();
    }
    if (kelvra_trace_mode != 0)
    {
        GTEST_SKIP() << "the trace channel is on";
    }
    Kelvra::Testing::RecordingLogger told(LOG_OFF);
    EXPECT_TRUE(CallLog::AreSilent(&told, nullptr));
    told.SetLogLevel(LOG_TRACE);
    EXPECT_FALSE(CallLog::AreSilent(&told, nullptr));
    EXPECT_FALSE(CallLog::AreSilent(nullptr, &told));
    told.SetLogLevel(LOG_DEBUG);
    EXPECT_TRUE(CallLog::AreSilent(&told, &told));

    UntoldLogger untold(LOG_OFF);
    EXPECT_LT(0, ILogger::GetTracingCount());
    EXPECT_TRUE(CallLog::AreSilent(&told, &untold));
    untold.SetLogLevel(LOG_TRACE);
    EXPECT_FALSE(CallLog::AreSilent(&told, &untold));
    EXPECT_FALSE(CallLog::AreSilent(&untold, nullptr));
}
