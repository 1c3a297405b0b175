/*
 * Runs the file logger against real files in temporary directories and reads them back line by
 * line. The first tests cover the pure conversions of levels, timestamps and sizes; the fixture
 * tests then cover line format, filters, rotation, write failures, threads and exception texts.
 * Failures to write are observed by capturing standard error and counting its lines. The last
 * tests build the logger from the process-wide setting reader, or let a message source log through
 * the logger that is calling it. The settings tests change state shared by the whole process, so
 * they put it back before they check results.
 */
#include "dsi/logging/DSIFileLogger.h"
#include "dsi/logging/DSILogSettings.h"
#include "dsi/exceptions/DSIException.h"
#include "support/settings/KelvraSettingReader.h"
#include "testlib/FakeMessageSource.h"
#include "testlib/PlantedFiles.h"
#include "testlib/ScopedDriverServices.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace Kelvra::DSI;
using Kelvra::Support::LogLevel;
using Kelvra::Testing::TempDirectory;

namespace {

// A final newline adds no empty entry and empty text gives an empty vector, so the size of the
// result is the number of lines written.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
    {
        lines.push_back(line);
    }
    return lines;
}

// A file that is missing or cannot be opened reads as no lines, which ThreadsWriteWholeLines
// relies on when it goes through names that may not exist.
std::vector<std::string> ReadLines(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return SplitLines(text.str());
}

bool Exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// Level names match in any case, with or without "LOG_". Plain numbers are clamped to the range,
// so "100" gives TRACE and "-1" gives OFF, but a number too large to convert, such as
// "99999999999", counts as unknown and gives OFF. The prefixed form is not clamped: "LOG_5" is
// DEBUG while "LOG_7" is OFF.
TEST(LogLevelTextTest, ConvertsSettingTexts)
{
    const std::vector<std::pair<const char*, LogLevel> > cases = {
        {"LOG_DEBUG", Kelvra::Support::LOG_DEBUG}, {"debug", Kelvra::Support::LOG_DEBUG},
        {"5", Kelvra::Support::LOG_DEBUG},         {"LOG_5", Kelvra::Support::LOG_DEBUG},
        {"log_trace", Kelvra::Support::LOG_TRACE}, {"WARNING", Kelvra::Support::LOG_WARNING},
        {"Off", Kelvra::Support::LOG_OFF},         {"fatal", Kelvra::Support::LOG_FATAL},
        {"7", Kelvra::Support::LOG_TRACE},         {"100", Kelvra::Support::LOG_TRACE},
        {"-1", Kelvra::Support::LOG_OFF},          {"LOG_", Kelvra::Support::LOG_OFF},
        {"verbose", Kelvra::Support::LOG_OFF},     {"", Kelvra::Support::LOG_OFF},
        {"99999999999", Kelvra::Support::LOG_OFF}, {"LOG_7", Kelvra::Support::LOG_OFF},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.second, DSILogger::ConvertStringToLogLevel(std::string(c.first))) << c.first;
    }
    EXPECT_EQ(Kelvra::Support::LOG_INFO, DSILogger::ConvertStringToLogLevel(Kelvra::Support::kelvra_wstring("Info")));
}

// Short names are padded to five characters so that the text after the level lines up in the log.
// Values outside 0 to 6 must give a placeholder of the same width.
TEST(LogLevelTextTest, FiveCharacterNames)
{
    const char* const names[] = {"OFF  ", "FATAL", "ERROR", "WARN ", "INFO ", "DEBUG", "TRACE"};
    for (int level = 0; level <= 6; ++level)
    {
        EXPECT_STREQ(names[level], DSILogger::ConvertLogLevelToCString(level));
    }
    EXPECT_STREQ("UNKWN", DSILogger::ConvertLogLevelToCString(7));
    EXPECT_STREQ("UNKWN", DSILogger::ConvertLogLevelToCString(-1));
    EXPECT_EQ("TRACE", DSILogger::ConvertLogLevelToString(6));
}

// In struct tm years count from 1900 and months from 0, so 124 and 11 stand for December 2024. The
// milliseconds need leading zeros: 7 has to appear as ".007", since ".7" would read as 700.
TEST(LogTimestampTest, MillisecondsArePadded)
{
    struct tm time = {};
    time.tm_year = 124;
    time.tm_mon = 11;
    time.tm_mday = 5;
    time.tm_hour = 9;
    time.tm_min = 4;
    time.tm_sec = 3;
    const std::vector<std::pair<long, const char*> > cases = {
        {0, "2024-12-05 09:04:03.000"}, {7, "2024-12-05 09:04:03.007"}, {45, "2024-12-05 09:04:03.045"},
        {999, "2024-12-05 09:04:03.999"}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.second, DSIFileLogger::FormatTimestamp(time, c.first));
    }
}

// The suffixes are powers of 1024: "10M" is 10 * 1048576 = 10485760 bytes. A text that gives no
// usable size or count returns the default passed in. A count of "0" does so too, as the logger's
// constructor refuses zero files.
TEST(LogSizeSettingTest, SizesAndCounts)
{
    const uint64_t def = DSILogSettings::DEFAULT_MAX_FILE_SIZE;
    EXPECT_EQ(10485760u, DSILogSettings::ConvertStringToMaxFileSize("10M", def));
    EXPECT_EQ(1073741824u, DSILogSettings::ConvertStringToMaxFileSize("1G", def));
    EXPECT_EQ(500u, DSILogSettings::ConvertStringToMaxFileSize("500", def));
    EXPECT_EQ(def, DSILogSettings::ConvertStringToMaxFileSize("abc", def));
    EXPECT_EQ(def, DSILogSettings::ConvertStringToMaxFileSize("", def));
    EXPECT_EQ(def, DSILogSettings::ConvertStringToMaxFileSize("-5", def));
    EXPECT_EQ(50u, DSILogSettings::ConvertStringToMaxFileCount("0", 50));
    EXPECT_EQ(50u, DSILogSettings::ConvertStringToMaxFileCount("x", 50));
    EXPECT_EQ(50u, DSILogSettings::ConvertStringToMaxFileCount("", 50));
    EXPECT_EQ(7u, DSILogSettings::ConvertStringToMaxFileCount("7", 50));
}

// gtest builds a new fixture object for each test, so tests do not see one another's log files.
// Path() is joined to file names without a separator and therefore has to end in one.
class DSIFileLoggerTest : public ::testing::Test
{
protected:
    std::string LogPath() const { return m_dir.Path() + "driver.log"; }
    TempDirectory m_dir;
};

TEST_F(DSIFileLoggerTest, LineFormat)
{
    DSIFileLogger logger(LogPath(), Kelvra::Support::LOG_TRACE, "");
    // The first argument is the namespace; it serves the namespace filter and does not appear in
    // the written line.
    logger.LogInfo("ZorbelODBC", "ZConnection", "Connect", "Connected to %s in %d ms.", "the service", 12);
    logger.LogFunctionEntrance("Kelvra::ODBC", "Statement", "SQLExecute");
    // Class and function names may contain percent signs. They must be written as they are and
    // never be taken as part of the format string.
    logger.LogWarning("Kelvra::DSI", "100%Class", "F%n", "%s", "percent in names");
    // The logger is still open here, so its lines must have reached the file by the time the
    // logging calls returned. Most tests below depend on this.
    const std::vector<std::string> lines = ReadLines(LogPath());
    ASSERT_EQ(3u, lines.size());
    const std::string prefix = "^20\\d\\d-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\.\\d{3} ";
    // The thread id in a line is the kernel's id of the thread that made the call, here the test's
    // own.
    const std::string thread = std::to_string(gettid());
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(prefix + "INFO  tid=" + thread +
                                                      " ZConnection::Connect: Connected to the service in 12 ms\\.$")))
        << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(prefix + "TRACE tid=\\d+ Statement::SQLExecute: \\+\\+\\+\\+\\+ enter "
                                                               "\\+\\+\\+\\+\\+$")))
        << lines[1];
    EXPECT_TRUE(std::regex_match(lines[2], std::regex(prefix + "WARN  tid=\\d+ 100%Class::F%n: percent in names$")))
        << lines[2];
}

TEST_F(DSIFileLoggerTest, LevelFilter)
{
    DSIFileLogger logger(LogPath(), Kelvra::Support::LOG_WARNING, "");
    logger.LogInfo("N", "C", "F", "info");
    logger.LogDebug("N", "C", "F", "debug");
    logger.LogTrace("N", "C", "F", "trace");
    // Function entrances are written at TRACE level, so a WARNING logger drops this one along with
    // the three calls above.
    logger.LogFunctionEntrance("N", "C", "F");
    logger.LogWarning("N", "C", "F", "warning");
    logger.LogError("N", "C", "F", "error");
    logger.LogFatal("N", "C", "F", "fatal");
    logger.SetLogLevel(Kelvra::Support::LOG_OFF);
    logger.LogFatal("N", "C", "F", "after off");
    const std::vector<std::string> lines = ReadLines(LogPath());
    ASSERT_EQ(3u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find(" WARN  "));
    EXPECT_NE(std::string::npos, lines[1].find(" ERROR "));
    EXPECT_NE(std::string::npos, lines[2].find(" FATAL "));
    EXPECT_EQ(Kelvra::Support::LOG_OFF, logger.GetLogLevel());
}

// The filter is a plain text prefix, not a match on whole namespace parts. "Kelvra::ODBCX"
// therefore passes the filter "Kelvra::ODBC", while the shorter "Kelvra::ODB" and the empty
// namespace do not.
TEST_F(DSIFileLoggerTest, NamespaceFilter)
{
    DSIFileLogger logger(LogPath(), Kelvra::Support::LOG_TRACE, "Kelvra::ODBC");
    for (const char* ns : {"Kelvra::ODBC", "Kelvra::ODBCX", "Kelvra::DSI", "ZorbelODBC", "Kelvra::ODB", ""})
    {
        logger.LogInfo(ns, "C", "F", "from [%s]", ns);
    }
    const std::vector<std::string> lines = ReadLines(LogPath());
    ASSERT_EQ(2u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("from [Kelvra::ODBC]"));
    EXPECT_NE(std::string::npos, lines[1].find("from [Kelvra::ODBCX]"));
}

TEST_F(DSIFileLoggerTest, RotatesWithTinySizes)
{
    // The file count includes the current log, so 3 allows driver.log, driver.1.log and
    // driver.2.log. A line takes about 50 bytes: 40 lines need some 2000 bytes where three files
    // of 200 hold about 600, so the oldest lines must be discarded.
    DSIFileLogger logger(LogPath(), Kelvra::Support::LOG_INFO, "", 200, 3);
    for (int i = 0; i < 40; ++i)
    {
        logger.LogInfo("N", "C", "F", "line %02d", i);
    }
    EXPECT_TRUE(Exists(m_dir.Path() + "driver.1.log"));
    EXPECT_TRUE(Exists(m_dir.Path() + "driver.2.log"));
    EXPECT_FALSE(Exists(m_dir.Path() + "driver.3.log"));
    // Newest lines in driver.log, older ones in .1 and .2; every line whole.
    std::vector<std::string> all;
    // Read from the oldest file to the newest, so that the collected numbers rise.
    for (const char* name : {"driver.2.log", "driver.1.log", "driver.log"})
    {
        for (const std::string& line : ReadLines(m_dir.Path() + name))
        {
            EXPECT_TRUE(std::regex_search(line, std::regex("C::F: line \\d\\d$"))) << line;
            // The last two characters are the number written by "%02d".
            all.push_back(line.substr(line.size() - 2));
        }
    }
    ASSERT_FALSE(all.empty());
    EXPECT_EQ("39", all.back());
    for (size_t i = 1; i < all.size(); ++i)
    {
        // Rotation may lose lines at the old end, but between the kept ones there must be no gap,
        // repeat or change of order.
        EXPECT_EQ(std::stoi(all[i - 1]) + 1, std::stoi(all[i]));
    }
}

TEST_F(DSIFileLoggerTest, ZeroFileCountIsRefused)
{
    EXPECT_THROW(DSIFileLogger(LogPath(), Kelvra::Support::LOG_INFO, "", 100, 0), Kelvra::Support::ErrorException);
}

TEST_F(DSIFileLoggerTest, UnwritableDirectoryWarnsOnceAndTriesAgain)
{
    // Two folder levels are missing, so the test can create them later one after the other.
    const std::string missing = m_dir.Path() + "missing/dir/";
    DSIFileLogger logger(missing + "driver.log", Kelvra::Support::LOG_INFO, "");
    testing::internal::CaptureStderr();
    logger.LogInfo("N", "C", "F", "first %d", 1);
    logger.LogError("N", "C", "F", "second %s", "two");
    logger.LogError("N", "C", "F", "third");
    const std::vector<std::string> warned = SplitLines(testing::internal::GetCapturedStderr());
    ASSERT_EQ(1u, warned.size());
    EXPECT_EQ("ODBC driver log: cannot write " + missing +
                  "driver.log; log lines are dropped until it can be written (LogPath names its folder)",
              warned[0]);

    // Every line tries the file again: once the folder is there, lines go to it,
    // and a later failure warns again.
    ASSERT_EQ(0, mkdir((m_dir.Path() + "missing").c_str(), 0755));
    ASSERT_EQ(0, mkdir(missing.c_str(), 0755));
    testing::internal::CaptureStderr();
    // This line succeeds and so ends the first run of failures. The two lines sent to "gone/again"
    // then start a new run and share one warning. As capturing began before the successful write,
    // a count of one also shows that the success printed nothing.
    logger.LogInfo("N", "C", "F", "fourth");
    logger.SetFilename(m_dir.Path() + "gone/again/driver.log");
    logger.LogInfo("N", "C", "F", "fifth");
    logger.LogInfo("N", "C", "F", "sixth");
    EXPECT_EQ(1u, SplitLines(testing::internal::GetCapturedStderr()).size());
    const std::vector<std::string> lines = ReadLines(missing + "driver.log");
    // The three earlier lines were dropped for good; they are not kept and written later.
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("C::F: fourth"));
}

// The log name must be a regular file itself. A pipe, a directory or a symbolic link, even one to
// an ordinary file, is refused with a single warning and left as it was. Opening a pipe for
// writing can also block while nobody reads it, so this test could hang instead of failing.
TEST_F(DSIFileLoggerTest, ANameThatIsNoRegularFileWarnsOnce)
{
    using KelvraTest::Planted;
    const std::string warning = "ODBC driver log: cannot write " + LogPath() +
                                "; log lines are dropped until it can be written (LogPath names its folder)";
    for (Planted what : {Planted::Fifo, Planted::LinkToFile, Planted::DanglingLink, Planted::Directory})
    {
        ASSERT_TRUE(KelvraTest::Plant(what, LogPath()));
        // A new logger for each kind starts without an earlier warning, so each kind has to
        // produce its own.
        DSIFileLogger logger(LogPath(), Kelvra::Support::LOG_INFO, "");
        testing::internal::CaptureStderr();
        logger.LogInfo("N", "C", "F", "first");
        logger.LogError("N", "C", "F", "second");
        EXPECT_EQ(std::vector<std::string>{warning}, SplitLines(testing::internal::GetCapturedStderr()))
            << KelvraTest::PlantedName(what);
        EXPECT_TRUE(KelvraTest::PlantedUnchanged(what, LogPath())) << KelvraTest::PlantedName(what);
        // On POSIX this removes an empty directory as well, and for a link it removes the link and
        // not its target. The target goes separately, with the result ignored because not every
        // kind has one.
        ASSERT_EQ(0, std::remove(LogPath().c_str()));
        std::remove((LogPath() + ".target").c_str());
    }
}

TEST_F(DSIFileLoggerTest, AFailedWriteWarnsOncePerRunOfFailures)
{
    const std::string warning = "ODBC driver log: cannot write " + LogPath() +
                                "; log lines are dropped until it can be written (LogPath names its folder)";
    DSIFileLogger logger(LogPath(), Kelvra::Support::LOG_INFO, "");
    // The limit holds for every file of the process, the captured standard
    // error too: the log is made far larger than what that takes first.
    struct stat info;
    do
    {
        logger.LogInfo("N", "C", "F", "before %s", std::string(1000, 'b').c_str());
        // Refreshes info, which both the loop condition and the limit set below depend on. Each
        // line is over 1000 bytes, so about 16 of them reach 16384.
        ASSERT_EQ(0, stat(LogPath().c_str(), &info));
    } while (info.st_size < 16384);
    const size_t before = ReadLines(LogPath()).size();
    testing::internal::CaptureStderr();
    {
        // Leaves room for 200 more bytes. A line here takes about 70, so the first few may still
        // be written and the rest of the 20 fail.
        KelvraTest::ScopedFileSizeLimit limit(static_cast<rlim_t>(info.st_size) + 200);
        for (int i = 0; i < 20; ++i)
        {
            logger.LogInfo("N", "C", "F", "while the file is full %d", i);
        }
        // Written again, then failing again: said again, once.
        limit.Lift();
        logger.LogInfo("N", "C", "F", "resumed");
        ASSERT_EQ(0, stat(LogPath().c_str(), &info));
        // The limit is now exactly the file's size, so not one more byte fits and "resumed" must
        // remain the last line.
        limit.Set(static_cast<rlim_t>(info.st_size));
        for (int i = 0; i < 20; ++i)
        {
            logger.LogInfo("N", "C", "F", "full again %d", i);
        }
    }
    EXPECT_EQ((std::vector<std::string>{warning, warning}), SplitLines(testing::internal::GetCapturedStderr()));
    const std::vector<std::string> lines = ReadLines(LogPath());
    // A minimum and not an exact count, because some lines of the first loop may have fitted under
    // the limit.
    ASSERT_GE(lines.size(), before + 1);
    EXPECT_NE(std::string::npos, lines.back().find("C::F: resumed")) << lines.back();
}

// 200 failing calls from four threads belong to one run of failures, so the decision to warn has
// to be shared between threads and taken once.
TEST_F(DSIFileLoggerTest, ThreadsShareOneWarning)
{
    DSIFileLogger logger(m_dir.Path() + "missing/dir/driver.log", Kelvra::Support::LOG_INFO, "");
    testing::internal::CaptureStderr();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back([&logger]() {
            for (int i = 0; i < 50; ++i)
            {
                logger.LogInfo("N", "C", "F", "line %d", i);
            }
        });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(1u, SplitLines(testing::internal::GetCapturedStderr()).size());
}

// Line breaks and other control characters are escaped so that a message cannot spread over
// several log lines: a newline becomes the two characters \n and a bell becomes \x07. Tabs, byte
// 0x7F and UTF-8 bytes pass unchanged. A backslash is not doubled, so a logged \n may stand for a
// newline or for those two characters in the message.
TEST_F(DSIFileLoggerTest, ARecordIsOneLine)
{
    DSIFileLogger logger(LogPath(), Kelvra::Support::LOG_DEBUG, "");
    const std::vector<std::pair<std::string, std::string> > cases = {
        {"SELECT a,\n       b\r\nFROM t\n", "SELECT a,\\n       b\\r\\nFROM t\\n"},
        {"tab\tkept, bell\a and escape\x1b[31m and \x7f", "tab\tkept, bell\\x07 and escape\\x1B[31m and \x7f"},
        {"UTF-8 \xC3\xA9 and a backslash \\n stay", "UTF-8 \xC3\xA9 and a backslash \\n stay"},
    };
    for (const auto& c : cases)
    {
        logger.LogDebug("N", "C", "F", "Query: %s", c.first.c_str());
    }
    const std::vector<std::string> lines = ReadLines(LogPath());
    ASSERT_EQ(cases.size(), lines.size());
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const std::string tail = "C::F: Query: " + cases[i].second;
        // Keeps the subtraction below from wrapping around, which would make substr throw.
        ASSERT_GE(lines[i].size(), tail.size());
        EXPECT_EQ(tail, lines[i].substr(lines[i].size() - tail.size())) << lines[i];
    }
}

TEST_F(DSIFileLoggerTest, NewPathIsUsedByTheNextLine)
{
    DSIFileLogger logger(LogPath(), Kelvra::Support::LOG_INFO, "");
    logger.LogInfo("N", "C", "F", "one");
    logger.SetFilename(m_dir.Path() + "other.log");
    logger.LogInfo("N", "C", "F", "two");
    // The old file keeps its line; changing the path neither moves nor clears it.
    EXPECT_EQ(1u, ReadLines(LogPath()).size());
    EXPECT_EQ(1u, ReadLines(m_dir.Path() + "other.log").size());
}

TEST_F(DSIFileLoggerTest, ThreadsWriteWholeLines)
{
    // 800 lines of roughly 100 bytes need about 80000 bytes, and 50 files of 4096 hold over
    // 200000. The log therefore rotates many times without discarding anything, and the exact
    // count at the end is valid.
    DSIFileLogger logger(LogPath(), Kelvra::Support::LOG_INFO, "", 4096, 50);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back([&logger, t]() {
            for (int i = 0; i < 200; ++i)
            {
                logger.LogInfo("N", "C", "F", "thread %d line %03d %s", t, i, "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx");
                // Sets the level to the value it already has while other threads log, so the level
                // is written and read concurrently without changing which lines are kept.
                if (i == 100 && t == 0)
                {
                    logger.SetLogLevel(Kelvra::Support::LOG_INFO);
                }
            }
        });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    int count = 0;
    for (int i = 0; i < 50; ++i)
    {
        const std::string name = i == 0 ? LogPath() : m_dir.Path() + "driver." + std::to_string(i) + ".log";
        for (const std::string& line : ReadLines(name))
        {
            EXPECT_TRUE(std::regex_search(line, std::regex("C::F: thread \\d line \\d{3} x{30}$"))) << line;
            ++count;
        }
    }
    EXPECT_EQ(800, count);
}

// The census of loggers that could trace follows every level a logger takes,
// from its birth to its end, and stays right when threads change one
// logger's level at once.
TEST_F(DSIFileLoggerTest, TheTracingCensusFollowsEveryLevel)
{
    using Kelvra::Support::ILogger;
    // The census covers the whole process, so the test compares with the starting value instead of
    // zero.
    const int before = ILogger::GetTracingCount();
    {
        DSIFileLogger quiet(LogPath(), Kelvra::Support::LOG_OFF, "");
        EXPECT_EQ(before, ILogger::GetTracingCount());
        quiet.SetLogLevel(Kelvra::Support::LOG_TRACE);
        EXPECT_EQ(before + 1, ILogger::GetTracingCount());
        // Setting TRACE again must not count the same logger twice.
        quiet.SetLogLevel(Kelvra::Support::LOG_TRACE);
        EXPECT_EQ(before + 1, ILogger::GetTracingCount());
        DSIFileLogger loud(LogPath(), Kelvra::Support::LOG_TRACE, "");
        EXPECT_EQ(before + 2, ILogger::GetTracingCount());
        // DEBUG is not counted as tracing, so "quiet" leaves the census and "loud" remains.
        quiet.SetLogLevel(Kelvra::Support::LOG_DEBUG);
        EXPECT_EQ(before + 1, ILogger::GetTracingCount());

        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
        {
            threads.emplace_back([&quiet, t]() {
                for (int i = 0; i < 500; ++i)
                {
                    // Adding t makes neighbouring threads switch in opposite phase, so TRACE and
                    // INFO requests collide.
                    quiet.SetLogLevel((i + t) % 2 == 0 ? Kelvra::Support::LOG_TRACE : Kelvra::Support::LOG_INFO);
                }
            });
        }
        for (std::thread& thread : threads)
        {
            thread.join();
        }
        // Which thread sets the level last is not predictable, so the expected count follows from
        // the level that remained: before + 2 if "quiet" ended at TRACE, otherwise before + 1 for
        // "loud".
        const int tracing = quiet.GetLogLevel() == Kelvra::Support::LOG_TRACE ? 1 : 0;
        EXPECT_EQ(before + 1 + tracing, ILogger::GetTracingCount());
    }
    // "loud" was destroyed while at TRACE, so its destructor must have taken it out of the count.
    EXPECT_EQ(before, ILogger::GetTracingCount());
}

TEST_F(DSIFileLoggerTest, ExceptionsAreWrittenThroughTheMessageSource)
{
    DSIFileLogger logger(LogPath(), Kelvra::Support::LOG_ERROR, "");
    DSIException error(Kelvra::Support::kelvra_wstring("Nope"));
    // No driver services are set up yet, so there is nowhere to look the key up and the line shows
    // the unformatted exception.
    logger.LogError("N", "C", "WithoutDriver", error);
    {
        Kelvra::Testing::FakeMessageSource* source = new Kelvra::Testing::FakeMessageSource();
        // Registered under component 2, the one a DSIException carries when none is given. The
        // literal is split after \xA9 because the "c" that follows is a hex digit and would
        // otherwise be read as part of the escape.
        source->Add(2, "Nope", "[DSI] (7) \xC3\xA9" "chec", 7);
        Kelvra::Testing::ScopedDriverServices services(nullptr, "/", source);
        logger.SetLocale("fr-FR");
        logger.LogError("N", "C", "WithDriver", error);
        // The logger's locale has to reach the lookup. The check stands inside the block because
        // it reads the source while the services still exist.
        EXPECT_EQ("fr-FR", source->m_lastLocale);
    }
    const std::vector<std::string> lines = ReadLines(LogPath());
    ASSERT_EQ(2u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("C::WithoutDriver: Unformatted ErrorException: {MessageKey=\"Nope\""));
    EXPECT_NE(std::string::npos, lines[1].find("C::WithDriver: [DSI] (7) \xC3\xA9" "chec"));
    // The caller's exception keeps its key.
    EXPECT_EQ("Nope", error.GetMessageKeyOrText().GetAsAnsiString(Kelvra::Support::ENC_UTF_8));
}

} // namespace

namespace {

TEST(DSIFileLoggerSettingsTest, SettingsDriveTheLogger)
{
    using Kelvra::Support::KelvraSettingReader;
    TempDirectory dir;
    KelvraSettingReader::InitializeInstance(Kelvra::Support::kelvra_wstring("kelvra_no_such_file.ini"),
                                            Kelvra::Support::kelvra_wstring("KELVRA_TEST_NO_SUCH_VARIABLE"),
                                            Kelvra::Support::kelvra_wstring("Driver"));
    // These values are set directly on the reader, so the result does not depend on a
    // configuration file.
    KelvraSettingReader::SetLogLevel("LOG_WARNING");
    KelvraSettingReader::SetLogNamespace("Kelvra::");
    KelvraSettingReader::SetLogPath(dir.Path() + "logs");
    KelvraSettingReader::SetDriverLocale("de-DE");
    // The logger does not create missing folders, so this one must exist before the first line is
    // written.
    mkdir((dir.Path() + "logs").c_str(), 0755);
    {
        // Given just a file name, the constructor takes level, namespace filter, folder and locale
        // from the setting reader.
        DSIFileLogger logger("driver.log");
        EXPECT_EQ(Kelvra::Support::LOG_WARNING, logger.GetLogLevel());
        EXPECT_EQ("de-DE", logger.GetLocale());
        // One line passes both filters, the next fails on its namespace and the last on its level.
        logger.LogWarning("Kelvra::DSI", "C", "F", "kept");
        logger.LogWarning("ZorbelODBC", "C", "F", "filtered");
        logger.LogInfo("Kelvra::DSI", "C", "F", "below the level");
    }
    // The reader is shared by the process; ending it keeps these settings from reaching later
    // tests.
    KelvraSettingReader::Finalize();
    const std::vector<std::string> lines = ReadLines(dir.Path() + "logs/driver.log");
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("C::F: kept"));
}

// Without "LogPath" the log goes to the current directory. A "LogLevel" that
// names no level says so once on standard error and as the log's first line,
// and logs warnings and errors instead of nothing.
TEST(DSIFileLoggerSettingsTest, UnknownLevelIsReportedWhereTheLogGoes)
{
    using Kelvra::Support::KelvraSettingReader;
    struct Case
    {
        const char* text;
        LogLevel level;
        bool reported;
    };
    // DSILogger::ConvertStringToLogLevel gives OFF for the three reported texts as well as for ""
    // and "-1". The constructor thus has to tell an unknown level from logging that is really
    // switched off, and raises just the former to WARNING.
    const Case cases[] = {
        {"verbose", Kelvra::Support::LOG_WARNING, true},  {"LOG_7", Kelvra::Support::LOG_WARNING, true},
        {"99999999999", Kelvra::Support::LOG_WARNING, true}, {"Debug", Kelvra::Support::LOG_DEBUG, false},
        {"", Kelvra::Support::LOG_OFF, false},              {"-1", Kelvra::Support::LOG_OFF, false},
    };
    char previous[4096];
    ASSERT_NE(nullptr, getcwd(previous, sizeof(previous)));
    for (const Case& c : cases)
    {
        TempDirectory dir;
        // No log path is set, so the logger writes to the current directory; a new one per case
        // keeps the files apart.
        ASSERT_EQ(0, chdir(dir.Path().c_str()));
        KelvraSettingReader::InitializeInstance(Kelvra::Support::kelvra_wstring("kelvra_no_such_file.ini"),
                                                Kelvra::Support::kelvra_wstring("KELVRA_TEST_NO_SUCH_VARIABLE"),
                                                Kelvra::Support::kelvra_wstring("Driver"));
        KelvraSettingReader::SetLogLevel(c.text);
        // Capturing starts before the logger is built, because the report on the level comes from
        // its constructor.
        testing::internal::CaptureStderr();
        LogLevel level = Kelvra::Support::LOG_OFF;
        {
            DSIFileLogger logger("driver.log");
            level = logger.GetLogLevel();
            logger.LogError("N", "C", "F", "an error");
        }
        const std::vector<std::string> warned = SplitLines(testing::internal::GetCapturedStderr());
        // The reader and the working directory are restored before the checks, since a failing
        // ASSERT leaves the test at once and would skip them.
        KelvraSettingReader::Finalize();
        ASSERT_EQ(0, chdir(previous));
        EXPECT_EQ(c.level, level) << c.text;
        const std::vector<std::string> lines = ReadLines(dir.Path() + "driver.log");
        if (!c.reported)
        {
            EXPECT_TRUE(warned.empty()) << c.text;
            continue;
        }
        // The same sentence must appear on standard error and in the log; the former also names
        // the full path of the log file.
        const std::string said = std::string("LogLevel \"") + c.text +
                                 "\" is not a level (OFF, FATAL, ERROR, WARNING, INFO, DEBUG, TRACE or 0 to 6): "
                                 "warnings and errors are logged";
        ASSERT_EQ(1u, warned.size()) << c.text;
        EXPECT_EQ("ODBC driver log: " + said + " to " + dir.Path() + "driver.log", warned[0]);
        // The report counts as the first log line, and the error logged by the test follows it.
        ASSERT_EQ(2u, lines.size()) << c.text;
        EXPECT_NE(std::string::npos, lines[0].find(" WARN  tid=")) << lines[0];
        EXPECT_NE(std::string::npos, lines[0].find("DSIFileLogger::DSIFileLogger: " + said)) << lines[0];
        EXPECT_NE(std::string::npos, lines[1].find("C::F: an error")) << lines[1];
    }
}

} // namespace

namespace {

// A source that logs an exception through the same logger while it looks up.
class LoggingSource : public Kelvra::Testing::FakeMessageSource
{
public:
    explicit LoggingSource(Kelvra::Support::ILogger& log) : m_log(log) {}
    void LoadMessage(const std::string& locale, const Kelvra::Support::kelvra_wstring& key, int32_t componentId,
                     Kelvra::Support::kelvra_wstring& out, int32_t& nativeErrorCode) override
    {
        // Logging comes before the base class lookup, so it runs in the middle of the outer
        // exception's lookup. If the logger looked this one up as well, it would come back here
        // without end.
        m_log.LogError("N", "Source", "Load", DSIException(Kelvra::Support::kelvra_wstring("Inner")));
        FakeMessageSource::LoadMessage(locale, key, componentId, out, nativeErrorCode);
    }

private:
    // A reference, so the logger must outlive the source. The test declares the logger before the
    // services that are given the source, and they are destroyed in reverse order.
    Kelvra::Support::ILogger& m_log;
};

TEST(DSILoggerReentryTest, ExceptionLoggedDuringALookupIsWrittenWithoutLookup)
{
    TempDirectory dir;
    DSIFileLogger logger(dir.Path() + "driver.log", Kelvra::Support::LOG_ERROR, "");
    LoggingSource* source = new LoggingSource(logger);
    source->Add(2, "Outer", "outer text", 1);
    Kelvra::Testing::ScopedDriverServices services(nullptr, "/", source);
    logger.LogError("N", "C", "F", DSIException(Kelvra::Support::kelvra_wstring("Outer")));
    const std::vector<std::string> lines = ReadLines(dir.Path() + "driver.log");
    // The inner record is complete before the outer lookup returns, so it comes first and shows
    // its bare key, while the outer one gets its text. A logger that held a non-recursive lock
    // during the lookup would hang here.
    ASSERT_EQ(2u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("Source::Load: Unformatted ErrorException: {MessageKey=\"Inner\""));
    EXPECT_NE(std::string::npos, lines[1].find("C::F: outer text"));
}

} // namespace
