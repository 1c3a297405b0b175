/*
 * Exercises the process-wide settings reader through its static calls: where it looks for its ini
 * file, how texts become typed values, which listeners hear a change, and what concurrent use must
 * keep intact. The fixture points HOME into a temporary directory, clears two environment
 * variables and starts a reader; a test then writes a file or sets values and compares what the
 * getters return. Loading happens on the first read, so files, names and variables have to be in
 * place before it, or the reader restarted after. Detection of a real driver manager runs in child
 * processes, because a loaded library would affect later tests.
 */
#include "support/exceptions/ErrorException.h"
#include "support/exceptions/ProductException.h"
#include "support/exceptions/StartupInitException.h"
#include "support/files/DirectoryUtil.h"
#include "support/platform/DMCharacteristics.h"
#include "support/text/ICUUtils.h"
#include "support/platform/Platform.h"
#include "support/text/kelvra_wstring.h"
#include "support/settings/KelvraSettingReader.h"
#include "support/threads/SingletonWrapperT.h"
#include "testlib/ChildProcess.h"
#include "testlib/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace Kelvra::Support;
using KelvraTest::TempDir;
using KelvraTest::WriteAll;

namespace
{

typedef KelvraSettingReader R;

// Sets (or, with null, removes) an environment variable for one scope.
class ScopedEnv
{
public:
    // The change takes effect in the constructor, so an object must be named and kept alive for as
    // long as the value is needed. Scopes nest: an inner object saves the outer one's value and
    // puts it back first.
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        const char* old = std::getenv(name);
        m_hadOld = old != nullptr;
        if (m_hadOld)
        {
            // Copied into a string at once, because the pointer from getenv may no longer be valid
            // after the setenv or unsetenv below.
            m_old = old;
        }
        if (value == nullptr)
        {
            unsetenv(name);
        }
        else
        {
            setenv(name, value, 1);
        }
    }
    // Restores the state found at construction, including the difference between a variable that
    // was unset and one that was set to an empty text.
    ~ScopedEnv()
    {
        if (m_hadOld)
        {
            setenv(m_name.c_str(), m_old.c_str(), 1);
        }
        else
        {
            unsetenv(m_name.c_str());
        }
    }

private:
    std::string m_name;
    // An empty m_old alone could mean either "unset" or "set but empty"; this flag tells the two
    // apart.
    bool m_hadOld;
    std::string m_old;
};

// A fresh reader for "kelvra_test.ini", section Driver, variable KELVRAINI;
// HOME points into a temporary directory.
class SettingReader : public ::testing::Test
{
protected:
    // Members are built in the order of their declaration, not of this list: m_dir has to exist
    // before m_home asks it for a path. The two null values remove variables inherited from the
    // developer's shell, which would otherwise change the results.
    SettingReader()
        : m_home("HOME", (m_dir / "home").c_str()), m_variable("KELVRAINI", nullptr),
          m_appEncoding("KELVRA_APP_ANSI_ENCODING", nullptr)
    {
        // The directory has to exist before a test writes a dot file into it. No file is created
        // here, so a test that writes none sees the defaults.
        mkdir((m_dir / "home").c_str(), 0755);
        R::InitializeInstance(kelvra_wstring("kelvra_test.ini"), kelvra_wstring("KELVRAINI"),
                              kelvra_wstring("Driver"));
    }
    // This body runs before the members are destroyed, so the reader is gone before the
    // environment is restored and the temporary directory object ends.
    ~SettingReader() override { R::Finalize(); }

    // Finalize has to come first, since a second InitializeInstance on a living reader keeps the
    // old one. The new reader has loaded nothing and has its original file name again, so the next
    // read searches anew and any branding must be set again.
    void Restart()
    {
        R::Finalize();
        R::InitializeInstance(kelvra_wstring("kelvra_test.ini"), kelvra_wstring("KELVRAINI"),
                              kelvra_wstring("Driver"));
    }

    // The file in the home directory carries a leading dot before the configured name. Writing it
    // has an effect only before the first successful load; after that a test needs Restart().
    void HomeFile(const std::string& text) { WriteAll(m_dir / "home/.kelvra_test.ini", text); }

    // Must stay the first member: m_home is initialised from its path.
    TempDir m_dir;
    ScopedEnv m_home;
    ScopedEnv m_variable;
    ScopedEnv m_appEncoding;
};

// One recorded notification. Tests compare whole vectors of these, so the number and order of
// notifications are checked along with their contents.
struct Change
{
    std::string listener;
    std::string key;
    std::string oldValue;
    std::string newValue;
    // EXPECT_EQ on vectors of Change needs this; all four fields count.
    bool operator==(const Change& other) const
    {
        return listener == other.listener && key == other.key && oldValue == other.oldValue &&
               newValue == other.newValue;
    }
};

// Found by googletest through the namespace of Change, so that a failed comparison prints, for
// example, "a:LogLevel:4->6" instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Change& c)
{
    return out << c.listener << ":" << c.key << ":" << c.oldValue << "->" << c.newValue;
}

// Several listeners write into one log, which makes the order between them visible. The log is
// held by reference and must outlive the listener.
class RecordingListener : public R::Listener
{
public:
    RecordingListener(const std::string& name, std::vector<Change>& log) : m_name(name), m_log(log) {}
    void OnSettingChanged(const std::string& key, const std::string& oldValue, const std::string& newValue) override
    {
        m_log.push_back(Change{m_name, key, oldValue, newValue});
    }

private:
    std::string m_name;
    std::vector<Change>& m_log;
};

// Counts calls, so a test can tell one notification from two.
class CountingNotifiable : public INotifiable
{
public:
    void Notify() override { ++m_count; }
    int m_count = 0;
};

} // namespace

// Writes one file per candidate place and reads back which of them won. The files in the current
// directory are decoys: no case expects "current directory", even when the variable holds a bare
// or relative name.
TEST_F(SettingReader, SearchOrder)
{
    // Where the file was found: each candidate names itself.
    mkdir((m_dir / "cfg").c_str(), 0755);
    WriteAll(m_dir / "cfg/my.ini", "[Driver]\nsource=cfg\n");
    WriteAll(m_dir / "home/.my.ini", "[Driver]\nsource=home my\n");
    WriteAll(m_dir / "home/.kelvra_test.ini", "[Driver]\nsource=home default\n");
    WriteAll(m_dir / "my.ini", "[Driver]\nsource=current directory\n");
    WriteAll(m_dir / "kelvra_test.ini", "[Driver]\nsource=current directory\n");

    char previous[4096];
    // The working directory belongs to the whole process, so it is remembered here and put back at
    // the end, before the fixture's temporary directory goes away.
    ASSERT_NE(nullptr, getcwd(previous, sizeof previous));
    ASSERT_EQ(0, chdir(m_dir.Path().c_str()));
    struct Case
    {
        const char* variable; // null: unset
        std::string expected;
    };
    // A path that leads to a file is used as it stands ("SET-BELOW" gives "cfg"). Otherwise the
    // last component is looked up with a dot in HOME: "relative/my.ini" becomes ".my.ini" and
    // gives "home my". Unset and empty both lead to the default name.
    const Case cases[] = {
        {nullptr, "home default"},
        {"", "home default"},
        {"my.ini", "home my"},
        {"/my.ini", "home my"},
        {"/etc/my.ini", "home my"},
        {"relative/my.ini", "home my"},
        {"SET-BELOW", "cfg"},
        {"SET-BELOW-MISSING", "home default"},
    };
    for (const Case& c : cases)
    {
        std::string value = c.variable == nullptr ? std::string() : c.variable;
        // The two marker texts stand for paths inside the temporary directory, which are known
        // only at run time. The second names a file that was not written in cfg, so the search has
        // to go on to HOME.
        if (value == "SET-BELOW")
        {
            value = m_dir / "cfg/my.ini";
        }
        else if (value == "SET-BELOW-MISSING")
        {
            value = m_dir / "cfg/kelvra_test.ini";
        }
        // Hides the fixture's own setting for one round and restores it when the round ends.
        ScopedEnv variable("KELVRAINI", c.variable == nullptr ? nullptr : value.c_str());
        // Without a new reader each round would see the file loaded by the previous one.
        Restart();
        // The files spell the key "source"; reading "SOURCE" also shows that the lookup ignores
        // case.
        EXPECT_EQ(c.expected, R::ReadSetting("SOURCE")) << value;
    }
    ASSERT_EQ(0, chdir(previous));
}

TEST_F(SettingReader, LibraryDirectoryComesBeforeHome)
{
    // The support library is linked into this test program, so the program's
    // directory is the driver's directory.
    const std::string libraryDirectory = DirectoryUtil::GetDirectoryPath().GetAsAnsiString(ENC_UTF_8);
    ASSERT_FALSE(libraryDirectory.empty());
    // The process id keeps parallel runs apart, because this file is written outside the temporary
    // directory.
    const std::string name = "kelvra_test_" + std::to_string(getpid()) + ".ini";
    // The name is appended directly, so the directory text has to end with a slash. The section is
    // written "[driver]" while the reader was given "Driver": section names match without regard
    // to case.
    WriteAll(libraryDirectory + name, "[driver]\nsource=library\n");
    WriteAll(m_dir / ("home/." + name), "[driver]\nsource=home\n");
    // The new name has to be set before the first read, which loads the file.
    R::SetConfigurationBranding(kelvra_wstring(name));
    EXPECT_EQ("library", R::ReadSetting("source"));
    std::remove((libraryDirectory + name).c_str());
    // The first reader has already loaded "library"; only a fresh one can notice that the file is
    // gone. The branding is repeated because the restart brings back the fixture's file name.
    Restart();
    R::SetConfigurationBranding(kelvra_wstring(name));
    EXPECT_EQ("home", R::ReadSetting("source"));
}

// A failed load must not count as a load. The same reader first throws, then reads the corrected
// file, and from then on keeps what it has.
TEST_F(SettingReader, ParseErrorIsRetriedUntilTheFileIsFixed)
{
    HomeFile("[Driver]\nLogLevel=4\nbroken line\n");
    try
    {
        // The requested key stands on a good line before the broken one, yet the read fails: an
        // error anywhere in the file rejects it as a whole.
        R::ReadSetting("LogLevel");
        ADD_FAILURE() << "no error";
    }
    catch (const StartupInitException& e)
    {
        // The driver's messages are not loaded yet: the text itself names the file and the line.
        const std::string named =
            "Syntax error in the configuration file " + (m_dir / "home/.kelvra_test.ini") + " at line 3: ";
        EXPECT_EQ(named, e.GetMessageKeyOrText().GetAsAnsiString(ENC_UTF_8).substr(0, named.size()));
    }
    // The second attempt throws as well: the error is neither remembered as an empty configuration
    // nor reported only once.
    EXPECT_THROW(R::GetLogLevel(), StartupInitException);
    // These three fall back on their defaults.
    EXPECT_EQ("en-US", R::GetDriverLocale());
    EXPECT_EQ(ENC_UTF_32LE, R::GetDriverManagerEncoding());
    EXPECT_EQ(-1, R::GetAppCharEncoding());

    // No Restart() here, since the point is that the same reader tries the file again.
    HomeFile("[Driver]\nLogLevel=4\n");
    EXPECT_EQ("4", R::GetLogLevel());
    // Loaded once: later changes of the file are not seen.
    HomeFile("[Driver]\nLogLevel=6\n");
    EXPECT_EQ("4", R::GetLogLevel());
}

// Without a file nothing throws. Plain values come back empty, while paths, switches and the
// locale have defaults of their own.
TEST_F(SettingReader, NoFileMeansDefaults)
{
    EXPECT_EQ("", R::ReadSetting("anything"));
    EXPECT_EQ("./", R::GetLogPath());
    EXPECT_EQ("/tmp/", R::GetSwapFilePath());
    EXPECT_EQ("/", R::GetConfigErrorMessagesPath());
    // With no setting of its own the message path is the base directory the caller passes in.
    EXPECT_EQ("/opt/drv/", R::GetErrorMessagesPath("/opt/drv/"));
    EXPECT_EQ("en-US", R::GetDriverLocale());
    EXPECT_FALSE(R::GetUseLogPrefix());
    EXPECT_FALSE(R::GetTraceToStdErr());
    EXPECT_EQ(std::vector<std::string>(), R::GetODBCInstLibs());
    EXPECT_EQ("", R::GetODBCInstLib());
    // The default can be replaced at run time; it is used as long as no DriverLocale is set.
    R::SetDriverDefaultLocale("de-DE");
    EXPECT_EQ("de-DE", R::GetDriverLocale());
}

TEST_F(SettingReader, TypedGetters)
{
    // The text mixes key spellings and puts blanks around one equals sign, so it also covers
    // trimming and case: "logpath = /var/log" must come back without the leading blank.
    HomeFile("[driver]\n"
             "logpath = /var/log\n"
             "SwapFilePath=/scratch\n"
             "ConfigErrorMessagesPath=/cfgmsgs\n"
             "DriverLocale=fr-FR\n"
             "LogFileCount=7\nLogFileSize=10 kB\nLogNamespace=ns\nLogType=file\n"
             "EncryptSwapFile=1\nMemoryManagerStrategy=s\nMemoryManagerMemoryLimit=l\n"
             "MemoryManagerThresholdPercent=p\nMemoryManagerSwapDiskLimit=d\n"
             "ODBCInstLib=libfirst.so.2:/opt/lib/libsecond.so::./planted.so:sub/planted.so:\n");
    // Path getters supply a closing slash, so callers can append a file name directly.
    EXPECT_EQ("/var/log/", R::GetLogPath());
    EXPECT_EQ("/scratch/", R::GetSwapFilePath());
    EXPECT_EQ("/cfgmsgs/", R::GetConfigErrorMessagesPath());
    EXPECT_EQ("fr-FR", R::GetDriverLocale());
    EXPECT_EQ("7", R::GetLogFileCount());
    EXPECT_EQ("10 kB", R::GetLogFileSize());
    EXPECT_EQ("ns", R::GetLogNamespace());
    EXPECT_EQ("file", R::GetLogType());
    EXPECT_EQ("1", R::GetEncryptSwapFile());
    EXPECT_EQ("s", R::GetMemoryStrategy());
    EXPECT_EQ("l", R::GetMemoryLimit());
    EXPECT_EQ("p", R::GetMemoryThresholdPercent());
    EXPECT_EQ("d", R::GetSwapDiskLimit());
    // The list is split at colons. Bare names and absolute paths stay; empty entries and relative
    // paths with a slash, such as "./planted.so" and "sub/planted.so", are dropped. Five written
    // entries plus the empty ones thus leave two.
    EXPECT_EQ((std::vector<std::string>{"libfirst.so.2", "/opt/lib/libsecond.so"}), R::GetODBCInstLibs());
    // The single-library getter returns the first entry of that list.
    EXPECT_EQ("libfirst.so.2", R::GetODBCInstLib());

    struct MessagePath
    {
        const char* value;
        const char* base;
        const char* expected;
    };
    // A relative path is joined to the base, an absolute one ignores it, and an empty one means
    // the base itself: "msgs" with "/opt/drv/" gives "/opt/drv/msgs/".
    const MessagePath paths[] = {
        {"msgs", "/opt/drv/", "/opt/drv/msgs/"},
        {"/m", "/opt/drv/", "/m/"},
        {"", "/opt/drv/", "/opt/drv/"},
    };
    for (const MessagePath& p : paths)
    {
        R::SetErrorMessagesPath(p.value);
        EXPECT_EQ(p.expected, R::GetErrorMessagesPath(p.base)) << p.value;
    }

    struct Switch
    {
        const char* value;
        bool prefix;
        bool trace;
    };
    // The two switches follow different rules. UseLogPrefix takes "1" or "true" in either case
    // shown, TraceToStdErr takes only "1" of these values. "True " fails because a value set by
    // call keeps its trailing blank.
    const Switch switches[] = {
        {"TRUE", true, false}, {"true", true, false}, {"1", true, true},
        {"yes", false, false}, {"", false, false},    {"True ", false, false},
    };
    for (const Switch& s : switches)
    {
        R::SetSetting("UseLogPrefix", s.value);
        R::SetSetting("TRACETOSTDERR", s.value);
        EXPECT_EQ(s.prefix, R::GetUseLogPrefix()) << s.value;
        EXPECT_EQ(s.trace, R::GetTraceToStdErr()) << s.value;
    }
    R::SetUseLogPrefix(true);
    // The setter stores words, not digits; the lookups use other spellings of the key to show that
    // they reach the same entry.
    EXPECT_EQ("True", R::ReadSetting("uselogprefix"));
    R::SetUseLogPrefix(false);
    EXPECT_EQ("False", R::ReadSetting("USELOGPREFIX"));

    // Each setter stores under its getter's key.
    R::SetLogPath("/l");
    R::SetSwapFilePath("/s");
    R::SetLogFileCount("3");
    R::SetLogFileSize("1M");
    R::SetLogLevel("2");
    R::SetLogNamespace("n2");
    R::SetLogType("t2");
    R::SetDriverLocale("ja-JP");
    R::SetODBCInstLib("libx.so");
    // The closing slash is also there for a path that was set by call, not only for one from the
    // file.
    EXPECT_EQ("/l/", R::GetLogPath());
    EXPECT_EQ("/s/", R::GetSwapFilePath());
    EXPECT_EQ("3", R::GetLogFileCount());
    EXPECT_EQ("1M", R::GetLogFileSize());
    EXPECT_EQ("2", R::GetLogLevel());
    EXPECT_EQ("n2", R::GetLogNamespace());
    EXPECT_EQ("t2", R::GetLogType());
    EXPECT_EQ("ja-JP", R::GetDriverLocale());
    EXPECT_EQ("libx.so", R::GetODBCInstLib());
}

TEST_F(SettingReader, DriverLocaleIsALanguageTag)
{
    // The locale names a folder of message files: only a language tag passes.
    const std::pair<const char*, const char*> cases[] = {
        {"fr-FR", "fr-FR"},       {"en", "en"},           {"zh-Hant-TW", "zh-Hant-TW"}, {"de-1996", "de-1996"},
        {"", "en-US"},            {"e", "en-US"},         {"../../etc", "en-US"},       {"en/US", "en-US"},
        {"en_US", "en-US"},       {"en-", "en-US"},       {"en--US", "en-US"},          {"abcdefghi", "en-US"},
        {"en-abcdefghi", "en-US"}, {"fr-FR ", "en-US"},
    };
    // A refused tag falls back on the default without an error. Subtags are letters or digits
    // joined by single hyphens: "abcdefghi" fails with nine characters, "e" is too short to come
    // first, and "en-" and "en--US" hold an empty subtag. The quotes in the message make the
    // trailing blank of "fr-FR " visible.
    for (const auto& c : cases)
    {
        R::SetDriverLocale(c.first);
        EXPECT_EQ(c.second, R::GetDriverLocale()) << "'" << c.first << "'";
    }
}

TEST_F(SettingReader, DriverManagerEncoding)
{
    struct Case
    {
        const char* value;
        int expected; // -1: StartupInitException
    };
    // The names must match exactly: "utf-16" fails for its case and "UTF-16LE" although it is the
    // encoding that "UTF-16" stands for.
    const Case cases[] = {
        {"UTF-8", ENC_UTF_8}, {"UTF-16", ENC_UTF_16LE}, {"UTF-32", ENC_UTF_32LE},
        {"utf-16", -1},       {"UTF-16LE", -1},         {"latin1", -1},
    };
    for (const Case& c : cases)
    {
        // Each round overwrites the previous value, so no restart is needed.
        R::SetSetting("DriverManagerEncoding", c.value);
        if (c.expected < 0)
        {
            EXPECT_THROW(R::GetDriverManagerEncoding(), StartupInitException) << c.value;
        }
        else
        {
            EXPECT_EQ(c.expected, R::GetDriverManagerEncoding()) << c.value;
        }
    }

    // An empty value counts as not set: it leads to the default instead of the exception an
    // unknown name raises.
    R::SetSetting("DriverManagerEncoding", "");
    // The test is about to install its own instance. It first makes sure that none is there, which
    // also makes the next two checks cover the case without any detection object.
    ASSERT_EQ(nullptr, SingletonWrapperT<DMCharacteristics>::s_instance);
    EXPECT_EQ(ENC_UTF_32LE, R::GetDriverManagerEncoding());
    EXPECT_EQ(std::vector<std::string>(), R::GetODBCInstLibs());

    // This program loads no driver manager: "Unknown" keeps the iODBC encoding
    // but gives no installer library.
    SingletonWrapperT<DMCharacteristics>::s_instance = new DMCharacteristics();
    EXPECT_EQ("Unknown", SingletonWrapperT<DMCharacteristics>::s_instance->GetName());
    EXPECT_EQ(ENC_UTF_32LE, R::GetDriverManagerEncoding());
    EXPECT_EQ(std::vector<std::string>(), R::GetODBCInstLibs());
    // Deleting alone would leave a dangling pointer for later tests; the null also restores the
    // state asserted above.
    delete SingletonWrapperT<DMCharacteristics>::s_instance;
    SingletonWrapperT<DMCharacteristics>::s_instance = nullptr;
}

// Run in a child: the driver manager stays loaded for the rest of the process.
TEST_F(SettingReader, DISABLED_UnderARealDriverManager)
{
    // The DISABLED_ prefix keeps this test out of normal runs. The parent test below starts it by
    // name and passes the library and the expected result through the environment.
    const char* library = std::getenv("KELVRA_TEST_DM_LIBRARY");
    ASSERT_NE(nullptr, library);
    // RTLD_GLOBAL makes the library's symbols visible to later lookups in the process. The load
    // has to come before DMCharacteristics is created, so that there is a manager to detect.
    ASSERT_NE(nullptr, dlopen(library, RTLD_NOW | RTLD_GLOBAL)) << dlerror();
    SingletonWrapperT<DMCharacteristics>::s_instance = new DMCharacteristics();
    const std::string expected = std::getenv("KELVRA_TEST_DM_EXPECTED");
    // Sends start-up messages to stderr, where the parent looks for the detection message.
    Platform::SetLogToStdErr(true);
    // Encoding number and installer library are joined into one text, so a single environment
    // variable can carry the expectation, for example "1 libodbcinst.so.2".
    EXPECT_EQ(expected, std::to_string(R::GetDriverManagerEncoding()) + " " + R::GetODBCInstLib());
    // A setting still overrides the detection.
    R::SetSetting("DRIVERMANAGERENCODING", "UTF-8");
    R::SetSetting("ODBCInstLib", "libmine.so");
    EXPECT_EQ(ENC_UTF_8, R::GetDriverManagerEncoding());
    EXPECT_EQ("libmine.so", R::GetODBCInstLib());
    delete SingletonWrapperT<DMCharacteristics>::s_instance;
    SingletonWrapperT<DMCharacteristics>::s_instance = nullptr;
}

// Starts the disabled test once per driver manager, each in its own process, so that the two
// libraries never meet in one address space.
TEST(SettingReaderWithDriverManager, FallsBackOnTheDetectedManager)
{
    struct Manager
    {
        const char* library;
        const char* expected;
        const char* name;
    };
    const Manager managers[] = {
        {"libodbc.so.2", "1 libodbcinst.so.2", "unixODBC"},
        {"libiodbc.so.2", "3 libiodbcinst.so.2", "iODBC"},
    };
    for (const Manager& manager : managers)
    {
        const KelvraTest::ChildResult child =
            KelvraTest::RunTestInChild("SettingReader.DISABLED_UnderARealDriverManager",
                                       {{"KELVRA_TEST_DM_LIBRARY", manager.library},
                                        {"KELVRA_TEST_DM_EXPECTED", manager.expected}});
        // The child's output is added to the message, since its failed checks would otherwise show
        // up here only as a non-zero exit code.
        EXPECT_EQ(0, child.exitCode) << manager.library << "\n" << child.out << child.err;
        // The exit code covers the returned values; this covers the logged text, which has to name
        // the manager that was found.
        EXPECT_NE(std::string::npos,
                  child.err.find(std::string("DriverManagerEncoding setting not loaded. Driver Manager detected. "
                                             "Use default encoding for ") +
                                 manager.name + ".\n"))
            << child.err;
    }
}

TEST_F(SettingReader, AppCharEncoding)
{
    struct Case
    {
        const char* environment; // null: unset
        const char* setting;
        int expected; // -2: StartupInitException
    };
    // The environment variable wins over the setting whenever it exists. Set but empty, it still
    // hides "latin1" and gives -1; with "bogus-name" it raises the error although the setting
    // "UTF-8" is valid.
    const Case cases[] = {
        {nullptr, "", -1},
        {nullptr, "UTF-8", ENC_UTF_8},
        {nullptr, "UTF-16", ENC_UTF_16LE},
        {nullptr, "UTF-32", ENC_UTF_32LE},
        {nullptr, "latin1", ENC_LATIN1},
        {nullptr, "ISO-8859-2", ENC_ISO_8859_2},
        {nullptr, "no-such-encoding", -2},
        {"UTF-16", "latin1", ENC_UTF_16LE},
        {"", "latin1", -1},
        {"bogus-name", "UTF-8", -2},
    };
    for (const Case& c : cases)
    {
        ScopedEnv environment("KELVRA_APP_ANSI_ENCODING", c.environment);
        R::SetSetting("ANSIENCODING", c.setting);
        // -1 is a real result here, meaning that no encoding is configured, so the table marks the
        // exception with -2.
        if (c.expected == -2)
        {
            EXPECT_THROW(R::GetAppCharEncoding(), StartupInitException) << c.setting;
        }
        else
        {
            EXPECT_EQ(c.expected, R::GetAppCharEncoding()) << c.setting;
        }
    }
}

// The wide string's application encoding comes from the setting when there is
// one, from the locale's code set otherwise, which a connection made later
// reads again; an unknown name fails the start-up.
TEST_F(SettingReader, WideStringTakesTheConfiguredApplicationEncoding)
{
    // These are statics of the string class and not part of the reader, so the fixture's Finalize
    // does not stand in for putting them back at the end of the test.
    const EncodingType saved = kelvra_wstring::s_appCharEncoding;
    const bool savedConfigured = kelvra_wstring::s_appCharEncodingIsConfigured;
    ScopedEnv environment("KELVRA_APP_ANSI_ENCODING", nullptr);

    R::SetSetting("ANSIENCODING", "UTF-16");
    kelvra_wstring::InitializeAppCharEncoding();
    EXPECT_EQ(ENC_UTF_16LE, kelvra_wstring::s_appCharEncoding);
    EXPECT_TRUE(kelvra_wstring::s_appCharEncodingIsConfigured);
    // While the encoding is configured, the current one is simply the configured one.
    EXPECT_EQ(ENC_UTF_16LE, kelvra_wstring::GetCurrentAppCharEncoding());

    R::SetSetting("ANSIENCODING", "");
    kelvra_wstring::InitializeAppCharEncoding();
    EXPECT_EQ(ICUUtils::GetDefaultAnsiEncoding(), kelvra_wstring::s_appCharEncoding);
    EXPECT_FALSE(kelvra_wstring::s_appCharEncodingIsConfigured);
    // A later connection's: the locale's again, not the one the start-up saw.
    kelvra_wstring::s_appCharEncoding = ENC_LATIN1;
    // The Latin-1 planted above is a marker: were the stored value returned, this check would see
    // it wherever the locale's encoding is a different one.
    EXPECT_EQ(ICUUtils::GetDefaultAnsiEncoding(), kelvra_wstring::GetCurrentAppCharEncoding());

    R::SetSetting("ANSIENCODING", "no-such-encoding");
    // Another marker, this time to show that a failed initialisation leaves the stored encoding as
    // it was.
    kelvra_wstring::s_appCharEncoding = ENC_LATIN1;
    EXPECT_THROW(kelvra_wstring::InitializeAppCharEncoding(), StartupInitException);
    EXPECT_EQ(ENC_LATIN1, kelvra_wstring::s_appCharEncoding);

    kelvra_wstring::s_appCharEncoding = saved;
    kelvra_wstring::s_appCharEncodingIsConfigured = savedConfigured;
}

TEST_F(SettingReader, StartupMessagesFollowTheMirrorSwitch)
{
    // The switch is process-wide, so its previous state is kept and restored at the end.
    const bool previous = Platform::s_traceToStdErr;
    Platform::SetLogToStdErr(false);
    testing::internal::CaptureStderr();
    // Called only for what they might print; with the mirror off, the captured text must be empty.
    R::GetDriverManagerEncoding();
    R::GetAppCharEncoding();
    EXPECT_EQ("", testing::internal::GetCapturedStderr());

    Platform::SetLogToStdErr(true);
    R::SetSetting("DRIVERMANAGERENCODING", "bad");
    R::SetSetting("ANSIENCODING", "no-such-encoding");
    testing::internal::CaptureStderr();
    // The messages must be written before the exception leaves the getter, since the capture is
    // compared afterwards.
    EXPECT_THROW(R::GetDriverManagerEncoding(), StartupInitException);
    EXPECT_THROW(R::GetAppCharEncoding(), StartupInitException);
    // The whole output is compared, so order and line ends matter: each message follows a line
    // naming the method it came from.
    EXPECT_EQ("KelvraSettingReader::GetDriverManagerEncoding()\n"
              "DriverManagerEncoding setting is not a legal encoding.\n"
              "KelvraSettingReader::GetAppCharEncoding()\n"
              "ANSIEncoding setting is not a legal encoding.\n",
              testing::internal::GetCapturedStderr());

    R::SetSetting("DRIVERMANAGERENCODING", "");
    // A detection object in a program without a driver manager brings out the "not detected"
    // message, as opposed to the "detected" one that the child processes check.
    SingletonWrapperT<DMCharacteristics>::s_instance = new DMCharacteristics();
    testing::internal::CaptureStderr();
    R::GetDriverManagerEncoding();
    EXPECT_EQ("KelvraSettingReader::GetDriverManagerEncoding()\n"
              "DriverManagerEncoding setting not loaded. Driver Manager not detected. Use default encoding for iODBC.\n",
              testing::internal::GetCapturedStderr());
    delete SingletonWrapperT<DMCharacteristics>::s_instance;
    SingletonWrapperT<DMCharacteristics>::s_instance = nullptr;
    Platform::SetLogToStdErr(previous);
}

// Follows one shared log through loading, setting and unregistering. Registrations match the exact
// spelling of the key in use, although lookups of values ignore case.
TEST_F(SettingReader, Listeners)
{
    HomeFile("[Driver]\nLogLevel=4\n");
    std::vector<Change> log;
    RecordingListener a("a", log);
    RecordingListener b("b", log);
    RecordingListener c("c", log);
    RecordingListener upper("upper", log);
    R::RegisterListener(a, "LogLevel");
    R::RegisterListener(b, "LogLevel");
    R::RegisterListener(c, "LogLevel");
    R::RegisterListener(upper, "LOGLEVEL");

    // The file's keys come upper-cased: only the upper-case registration hears it.
    EXPECT_EQ("4", R::GetLogLevel());
    // The load happens inside the getter above and reports the old value as empty. The three
    // "LogLevel" registrations stay silent.
    EXPECT_EQ((std::vector<Change>{{"upper", "LOGLEVEL", "", "4"}}), log);
    log.clear();

    R::SetSetting("LogLevel", "6");
    // Setting the value it already has is no change: two calls give one notification per listener.
    // "upper" is not called now, because the key is passed as "LogLevel".
    R::SetSetting("LogLevel", "6");
    EXPECT_EQ((std::vector<Change>{{"a", "LogLevel", "4", "6"}, {"b", "LogLevel", "4", "6"},
                                   {"c", "LogLevel", "4", "6"}}),
              log);
    log.clear();

    // Removing a moves the last listener into its place.
    R::UnregisterListener(a, "LogLevel");
    // The list a, b, c becomes c, b, so the order of registration does not survive a removal.
    R::SetSetting("LogLevel", "5");
    EXPECT_EQ((std::vector<Change>{{"c", "LogLevel", "6", "5"}, {"b", "LogLevel", "6", "5"}}), log);
    log.clear();

    // A key read before it was ever set is stored empty; its first value is news.
    R::RegisterListener(a, "NewKey");
    // Reading an unknown key notifies nobody, even though a listener waits for it.
    EXPECT_EQ("", R::ReadSetting("NewKey"));
    EXPECT_TRUE(log.empty());
    R::SetSetting("NewKey", "v");
    EXPECT_EQ((std::vector<Change>{{"a", "NewKey", "", "v"}}), log);

    // The listeners are locals, while the fixture finalises the reader only after this body. They
    // are taken off first, each under the exact key it was registered with.
    R::UnregisterListener(a, "NewKey");
    R::UnregisterListener(b, "LogLevel");
    R::UnregisterListener(c, "LogLevel");
    R::UnregisterListener(upper, "LOGLEVEL");
}

namespace
{

// Calls back into the reader from its notification, on the same thread.
class ReentrantListener : public R::Listener
{
public:
    // Reads, writes and unregisters from inside a notification. A reader that held a non-recursive
    // lock during the call would hang here, and one that walked its live list would have it
    // changed underneath.
    void OnSettingChanged(const std::string&, const std::string&, const std::string& newValue) override
    {
        m_seen = R::ReadSetting("Other") + "/" + newValue;
        R::SetSetting("Other", "changed by listener");
        // The listener removes itself, which is why the test does not unregister it.
        R::UnregisterListener(*this, "Key");
    }
    // What the callback saw: the value of "Other" before its own change, a slash, and the new
    // value of "Key".
    std::string m_seen;
};

} // namespace

TEST_F(SettingReader, ListenersMayCallBack)
{
    ReentrantListener listener;
    R::SetSetting("Other", "before");
    R::RegisterListener(listener, "Key");
    R::SetSetting("Key", "v");
    // "before/v" shows that the nested read worked and came ahead of the nested write.
    EXPECT_EQ("before/v", listener.m_seen);
    EXPECT_EQ("changed by listener", R::ReadSetting("Other"));
    EXPECT_EQ("v", R::ReadSetting("Key"));
}

// The outcome depends on the build: with NDEBUG a faulty call prints a message and returns,
// without it the process ends. Either way the one valid registration of a must remain usable.
TEST_F(SettingReader, ListenerRegistrationErrors)
{
    std::vector<Change> log;
    RecordingListener a("a", log);
    RecordingListener b("b", log);
#ifdef NDEBUG
    // The process lives on; the faulty call changes nothing.
    R::RegisterListener(a, "K");
    // Capturing starts after the valid registration, so the text comes from the three faulty
    // calls.
    testing::internal::CaptureStderr();
    R::RegisterListener(a, "K");
    R::UnregisterListener(a, "Nobody");
    R::UnregisterListener(b, "K");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, err.find("PlatformAbstraction/KelvraSettingReader_Unix"));
    EXPECT_NE(std::string::npos, err.find("Attempted to register same <Listener, Key> combination twice."));
    EXPECT_NE(std::string::npos, err.find("which wasn't registered. (No listeners on that key)"));
    EXPECT_NE(std::string::npos,
              err.find("Attempted to unregister <Listener, Key> combination which wasn't registered.\n"));
    R::SetSetting("K", "1");
    // One entry, not two: the refused duplicate did not add a second registration, and the failed
    // removals did not take away the first.
    EXPECT_EQ(1u, log.size());
    R::UnregisterListener(a, "K");
#else
    R::RegisterListener(a, "K");
    // EXPECT_DEATH runs its statement in a child process, so this one still has a registered
    // exactly once and can unregister it below.
    EXPECT_DEATH(R::RegisterListener(a, "K"), "register same <Listener, Key> combination twice");
    EXPECT_DEATH(R::UnregisterListener(a, "Nobody"), "No listeners on that key");
    EXPECT_DEATH(R::UnregisterListener(b, "K"), "combination which wasn't registered");
    R::UnregisterListener(a, "K");
#endif
}

TEST_F(SettingReader, BrandingAndConfigurationListener)
{
    CountingNotifiable notifiable;
    // From here on, a change of the ini file name is reported to this object; the counts below
    // rely on that.
    R::SetConfigurationListener(&notifiable);
    EXPECT_EQ("kelvra_test.ini", R::GetConfigurationIniFile().GetAsAnsiString(ENC_UTF_8));
    WriteAll(m_dir / "home/.zorbel_test.ini", "[Driver]\nsource=branded\n");
    R::SetConfigurationBranding(kelvra_wstring("zorbel_test.ini"));
    // Registering the object and reading the name caused no call; the branding is the first.
    EXPECT_EQ(1, notifiable.m_count);
    EXPECT_EQ("zorbel_test.ini", R::GetConfigurationBranding().GetAsAnsiString(ENC_UTF_8));
    // This is the first read, so it loads the file under the new name.
    EXPECT_EQ("branded", R::ReadSetting("source"));

    // After the first read a new name changes nothing that was loaded.
    R::SetConfigurationIniFile(kelvra_wstring("kelvra_test.ini"));
    EXPECT_EQ(2, notifiable.m_count);
    // The name has changed and the listener was told, but the loaded values stay.
    EXPECT_EQ("branded", R::ReadSetting("source"));

    EXPECT_EQ("KELVRAINI", R::GetUnixConfigEnvVariable().GetAsAnsiString(ENC_UTF_8));
    R::SetUnixConfigEnvVariable(kelvra_wstring("OTHER"));
    EXPECT_EQ("OTHER", R::GetUnixConfigEnvVariable().GetAsAnsiString(ENC_UTF_8));

    // A second initialisation keeps the instance.
    R::InitializeInstance(kelvra_wstring("x.ini"), kelvra_wstring("X"), kelvra_wstring("X"));
    // "kelvra_test.ini" is the name set a few steps above; "x.ini" must not have replaced it.
    EXPECT_EQ("kelvra_test.ini", R::GetConfigurationIniFile().GetAsAnsiString(ENC_UTF_8));
}

// Four threads share one reader. Each has a key of its own, where it must read back exactly what
// it wrote, and all of them fight over "Shared", where just a whole, non-empty value can be
// expected.
TEST_F(SettingReader, ConcurrentReadersAndWriters)
{
    // The starting value matters: without it a thread could read "Shared" as empty before the
    // first write.
    HomeFile("[Driver]\nShared=start\n");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        // t is captured by value, because the loop goes on changing it while the threads run.
        threads.emplace_back([t] {
            const std::string key = "Key" + std::to_string(t);
            for (int i = 0; i < 500; ++i)
            {
                R::SetSetting(key, std::to_string(i));
                EXPECT_EQ(std::to_string(i), R::ReadSetting(key));
                const std::string shared = R::ReadSetting("Shared");
                // The value may be "start" or any thread's "v" text, depending on timing, so only
                // emptiness would be wrong.
                EXPECT_FALSE(shared.empty());
                R::SetSetting("Shared", "v" + std::to_string(i));
            }
        });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    // The last round writes i = 499. The key was stored as "Key3", so the lower-case lookup checks
    // once more that case is ignored.
    EXPECT_EQ("499", R::ReadSetting("key3"));
}
