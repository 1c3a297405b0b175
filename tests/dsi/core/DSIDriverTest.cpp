/*
 * Checks a driver's property store, its parsing of memory manager settings, its log prefix,
 * location, messages and default log, and then the key map and singleton built around it. The
 * tests create a local TestDriver, so property changes end with the test. The log prefix, the
 * settings reader and the singleton's chunk sizes are process-wide instead, and outlive a test
 * unless it resets them. For that reason one log prefix test launches a second, disabled test in a
 * child process and inspects its output and log file. Tests that need settings initialise the
 * reader before the driver and finalise it after the driver is gone.
 */
#include "dsi/core/DSIDriverSingleton.h"
#include "dsi/exceptions/DSIException.h"
#include "support/settings/KelvraSettingReader.h"
#include "testlib/ChildProcess.h"
#include "testlib/TempDir.h"
#include "dsi/properties/DSIDriverProperties.h"
#include "support/text/kelvra_wstring.h"
#include "testlib/dsi/ExpectDSIError.h"
#include "testlib/dsi/TestDriver.h"

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <string>

using namespace Kelvra;
using DSI::DSIDriverPropertyKey;
using Support::AttributeData;
using Support::AttributeType;

namespace {

// One expected default. The kind decides which field counts: m_text for ATTR_WSTRING, m_number for
// the numeric kinds. A null m_text on a text key, as for key 24, expects a null string, whereas ""
// is compared as text.
struct DriverDefault
{
    int m_key;
    AttributeType m_kind;
    unsigned long long m_number;
    const char* m_text;
};

// Every key's kind and default; key 14 follows the process's application
// encoding and is checked on its own.
const DriverDefault DRIVER_DEFAULTS[] = {
    { 1, Support::ATTR_UINT16, 0, nullptr },       { 2, Support::ATTR_UINT32, 2, nullptr },
    { 3, Support::ATTR_WSTRING, 0, "" },           { 4, Support::ATTR_WSTRING, 0, "03.80" },
    { 5, Support::ATTR_WSTRING, 0, "10.01.1031" }, { 6, Support::ATTR_UINT16, 0, nullptr },
    { 7, Support::ATTR_INT32, 65532, nullptr },    { 8, Support::ATTR_INT32, 65532, nullptr },
    { 9, Support::ATTR_INT32, 65532, nullptr },    { 10, Support::ATTR_INT32, 0, nullptr },
    { 11, Support::ATTR_UINT32, 1, nullptr },      { 12, Support::ATTR_INT16, 1, nullptr },
    { 13, Support::ATTR_UINT32, 2, nullptr },      { 15, Support::ATTR_INT16, 1, nullptr },
    { 16, Support::ATTR_WSTRING, 0, "1995" },      { 17, Support::ATTR_UINT32, 0, nullptr },
    { 18, Support::ATTR_UINT16, 2, nullptr },      { 19, Support::ATTR_UINT_NATIVE, 2048, nullptr },
    { 20, Support::ATTR_UINT32, 0, nullptr },      { 21, Support::ATTR_UINT32, 0, nullptr },
    { 22, Support::ATTR_UINT32, 1, nullptr },      { 23, Support::ATTR_UINT16, 80, nullptr },
    { 24, Support::ATTR_WSTRING, 0, nullptr },     { 25, Support::ATTR_UINT32, 0, nullptr },
    { 26, Support::ATTR_UINT32, 0, nullptr },      { 27, Support::ATTR_UINT32, 1, nullptr },
    { 28, Support::ATTR_UINT32, 1, nullptr },      { 29, Support::ATTR_UINT32, 1, nullptr },
    { 30, Support::ATTR_UINT32, 1, nullptr },      { 31, Support::ATTR_UINT_NATIVE, 0, nullptr },
    { 32, Support::ATTR_UINT32, 0, nullptr },      { 33, Support::ATTR_UINT32, 0, nullptr },
    { 34, Support::ATTR_UINT32, 1, nullptr },      { 35, Support::ATTR_UINT32, 0, nullptr },
    { 36, Support::ATTR_UINT32, 0, nullptr },      { 37, Support::ATTR_UINT32, 0, nullptr },
    { 38, Support::ATTR_UINT32, 1, nullptr },      { 39, Support::ATTR_UINT32, 0, nullptr },
    { 40, Support::ATTR_INT32, 4, nullptr },
};

// Widens whichever integer kind the attribute holds to one type, so that a single table column can
// serve them all. Signed values are sign-extended: an ATTR_INT32 of 65532 stays 65532, while -1
// would become 2^64-1.
unsigned long long PropertyNumber(const AttributeData& value)
{
    switch (value.GetType())
    {
    case Support::ATTR_UINT16: return value.GetUInt16Value();
    case Support::ATTR_INT16: return static_cast<unsigned long long>(value.GetInt16Value());
    case Support::ATTR_UINT32: return value.GetUInt32Value();
    case Support::ATTR_INT32: return static_cast<unsigned long long>(value.GetInt32Value());
    case Support::ATTR_UINT_NATIVE: return value.GetUIntNativeValue();
    // A kind without a case yields 2^64-1, a number no row of DRIVER_DEFAULTS expects, so the
    // comparison fails instead of passing by accident.
    default: return ~0ull;
    }
}

} // namespace

TEST(DSIDriver, DefaultsHaveTheirKindsAndValues)
{
    Testing::TestDriver driver;
    for (const DriverDefault& expected : DRIVER_DEFAULTS)
    {
        // Adds the key to any failure reported inside this iteration, since the assertions below
        // are shared by all rows.
        SCOPED_TRACE("key " + std::to_string(expected.m_key));
        AttributeData* value = driver.GetProperty(static_cast<DSIDriverPropertyKey>(expected.m_key));
        ASSERT_NE(nullptr, value);
        // The kind has to match before a typed getter is called, so a mismatch ends the test here.
        ASSERT_EQ(expected.m_kind, value->GetType());
        if (expected.m_kind == Support::ATTR_WSTRING)
        {
            const Support::kelvra_wstring* text = value->GetWStringValue();
            if (expected.m_text == nullptr)
            {
                // A null string is told apart from an empty one, which a comparison of converted
                // text might not do.
                EXPECT_TRUE(text->IsNull());
            }
            else
            {
                EXPECT_EQ(std::string(expected.m_text), text->GetAsAnsiString(Support::ENC_UTF_8));
            }
        }
        else
        {
            EXPECT_EQ(expected.m_number, PropertyNumber(*value));
        }
    }
    AttributeData* charEncoding = driver.GetProperty(DSI::DSI_DRIVER_DB_CHAR_ENCODING);
    ASSERT_EQ(Support::ATTR_INT16, charEncoding->GetType());
    // The expectation is read from the process's current encoding rather than written as a number,
    // and is narrowed to the 16-bit kind in which the property is stored.
    EXPECT_EQ(static_cast<int16_t>(Support::kelvra_wstring::s_appCharEncoding), charEncoding->GetInt16Value());
}

TEST(DSIDriver, VersionPrintsMajorMinorAndRevision)
{
    Testing::TestDriver driver;
    driver.SetDefaultDriverVersion(3, 7, 99, 42);
    // Major and minor are padded to two digits and the last argument to four: 3, 7 and 42 give
    // 03.07.0042. The third argument, 99, does not appear in the text.
    EXPECT_EQ("03.07.0042",
              driver.GetProperty(DSI::DSI_DRIVER_DRIVER_VERSION)->GetWStringValue()->GetAsAnsiString(Support::ENC_UTF_8));
    // A revision wider than its field is cut to the first ten characters.
    driver.SetDefaultDriverVersion(10, 1, 0, 123456);
    // The prefix "10.01." uses six of the ten characters, which leaves room for only 1234 out of
    // 123456.
    EXPECT_EQ("10.01.1234",
              driver.GetProperty(DSI::DSI_DRIVER_DRIVER_VERSION)->GetWStringValue()->GetAsAnsiString(Support::ENC_UTF_8));
}

TEST(DSIDriver, AbsentPropertyNamesTheKey)
{
    Testing::TestDriver driver;
    // Removes the defaults too, so a key that normally has a value can be used to provoke the
    // lookup error.
    driver.ClearPropertyValues();
    // The error carries the key as its decimal number, 16, not as the enumerator's name.
    EXPECT_DSI_ERROR(driver.GetProperty(DSI::DSI_DRIVER_XOPEN_CLI_YEAR), "DSIDriverPropNotFound",
                     Support::DIAG_GENERAL_ERROR, "16");
    EXPECT_THROW(driver.GetProperty(DSI::DSI_DRIVER_XOPEN_CLI_YEAR), DSI::DSIException);
}

TEST(DSIDriver, SetPropertyReplacesAndOwns)
{
    Testing::TestDriver driver;
    // The new object is handed over without keeping a pointer to it, so from here on the driver is
    // responsible for deleting it.
    driver.SetProperty(DSI::DSI_DRIVER_FILTER_CATALOG_ROWS, AttributeData::MakeNewUInt32AttributeData(0));
    EXPECT_EQ(0u, driver.GetProperty(DSI::DSI_DRIVER_FILTER_CATALOG_ROWS)->GetUInt32Value());
    // Setting the very value that is stored keeps it alive.
    AttributeData* stored = driver.GetProperty(DSI::DSI_DRIVER_FILTER_CATALOG_ROWS);
    // A setter that deleted the old value before storing the new one would be left with a dangling
    // pointer here, and the next read would use freed memory.
    driver.SetProperty(DSI::DSI_DRIVER_FILTER_CATALOG_ROWS, stored);
    EXPECT_EQ(0u, driver.GetProperty(DSI::DSI_DRIVER_FILTER_CATALOG_ROWS)->GetUInt32Value());
}

TEST(DSIDriver, MemoryManagerSettingsFallBackToDefaults)
{
    // One input text with the result expected from each of the four parsers, which accept
    // different ranges and fall back to different values.
    struct Case
    {
        const char* m_text;
        uint16_t m_strategy;
        uint64_t m_limit;
        uint16_t m_threshold;
        uint64_t m_swap;
    };
    // Strategy accepts 1 to 3 and otherwise gives 2. Limit turns 0 or unusable text into 2048.
    // Threshold accepts 0 to 100 and otherwise gives 80, so "101" and "65536" both yield 80, the
    // latter without wrapping to 0 in 16 bits. Swap limit gives 0 for unusable text. A number must
    // fill the whole text: "12x" is not read as 12, and "-1" does not wrap to a huge unsigned
    // value.
    const Case cases[] = {
        { "", 2, 2048, 80, 0 },
        { "1", 1, 1, 1, 1 },
        { "3", 3, 3, 3, 3 },
        { "4", 2, 4, 4, 4 },
        { "0", 2, 2048, 0, 0 },
        { "100", 2, 100, 100, 100 },
        { "101", 2, 101, 80, 101 },
        { "65536", 2, 65536, 80, 65536 },
        { "abc", 2, 2048, 80, 0 },
        { "12x", 2, 2048, 80, 0 },
        { "-1", 2, 2048, 80, 0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("text '") + c.m_text + "'");
        EXPECT_EQ(c.m_strategy, DSI::DSIDriver::ParseMemoryManagerStrategy(c.m_text));
        EXPECT_EQ(c.m_limit, DSI::DSIDriver::ParseMemoryManagerLimit(c.m_text));
        EXPECT_EQ(c.m_threshold, DSI::DSIDriver::ParseMemoryManagerThresholdPercent(c.m_text));
        EXPECT_EQ(c.m_swap, DSI::DSIDriver::ParseMemoryManagerSwapDiskLimit(c.m_text));
    }
}

TEST(DSIDriver, LogPrefixIsStoredForTheProcess)
{
    // The setter is static, so the prefix belongs to the process and not to a driver object.
    DSI::DSIDriver::SetDriverLogPrefix(Support::kelvra_wstring("alice_42_"));
    EXPECT_EQ("alice_42_", DSI::DSIDriver::GetDriverLogPrefix().GetAsAnsiString(Support::ENC_UTF_8));
    // Besides checking that an empty prefix can be stored, this keeps the earlier value from
    // reaching tests that run later in the same process.
    DSI::DSIDriver::SetDriverLogPrefix(Support::kelvra_wstring(""));
    EXPECT_EQ("", DSI::DSIDriver::GetDriverLogPrefix().GetAsAnsiString(Support::ENC_UTF_8));
}

TEST(DSIDriver, InstanceIdAlsoFindsTheDriverDirectory)
{
    Testing::TestDriver driver;
    // The location stays null until an instance id is set; SetInstanceID fills in both.
    EXPECT_TRUE(driver.GetDriverLocation().IsNull());
    driver.SetInstanceID(77);
    EXPECT_EQ(77u, driver.GetInstanceID());
    const std::string location = driver.GetDriverLocation().GetAsAnsiString(Support::ENC_UTF_8);
    // An empty string must stop the test here, because calling back() on it is undefined.
    ASSERT_FALSE(location.empty());
    EXPECT_EQ('/', location[0]);
    // The trailing slash is part of the contract: a file name can be appended to the location
    // directly.
    EXPECT_EQ('/', location.back());
}

TEST(DSIDriver, UnloadingFlag)
{
    Testing::TestDriver driver;
    EXPECT_FALSE(driver.IsDriverUnloading());
    driver.SetDriverUnloadingFlag();
    EXPECT_TRUE(driver.IsDriverUnloading());
}

TEST(DSIDriverProperties, MapsTheDriverInformationTypes)
{
    const DSI::DSIDriverProperties& map = DSI::DSIDriverProperties::GetInstance();
    const std::pair<int, int> expected[] = {
        { SQL_ACTIVE_ENVIRONMENTS, 1 },          { SQL_ASYNC_MODE, 2 },
        { SQL_DRIVER_ODBC_VER, 4 },              { SQL_FILE_USAGE, 6 },
        { SQL_ODBC_INTERFACE_CONFORMANCE, 11 },  { SQL_STANDARD_CLI_CONFORMANCE, 13 },
        { SQL_XOPEN_CLI_YEAR, 16 },              { SQL_ASYNC_DBC_FUNCTIONS, 28 },
    };
    // The sizes must agree, so a mapping added to the class without a row in this table fails the
    // test.
    EXPECT_EQ(sizeof(expected) / sizeof(expected[0]), map.GetInfoMapSize());
    for (const std::pair<int, int>& entry : expected)
    {
        // The key is an output parameter, preset so that a lookup which reports success without
        // writing it is noticed.
        DSIDriverPropertyKey key = DSI::DSI_DRIVER_RESERVED_38;
        ASSERT_TRUE(map.MapDriverInfoKeyToDSIDriverPropKey(entry.first, key)) << entry.first;
        EXPECT_EQ(entry.second, key);
    }
    // On a miss the lookup returns false and leaves the caller's key as it was, so a caller may
    // preset a fallback.
    DSIDriverPropertyKey untouched = DSI::DSI_DRIVER_RESERVED_38;
    EXPECT_FALSE(map.MapDriverInfoKeyToDSIDriverPropKey(SQL_DRIVER_NAME, untouched));
    EXPECT_EQ(DSI::DSI_DRIVER_RESERVED_38, untouched);
}

TEST(DSIDriverSingleton, ReadsTheChunkLimitsFromTheDriver)
{
    Testing::TestDriver driver;
    // The three sizes differ from one another and from the 65532 defaults, so a limit copied into
    // the wrong static member shows up.
    driver.SetProperty(DSI::DSI_DRIVER_MAX_RETRIEVE_DATA_CHUNK, AttributeData::MakeNewInt32AttributeData(9));
    driver.SetProperty(DSI::DSI_DRIVER_MAX_PUSH_PARAM_DATA_CHUNK, AttributeData::MakeNewInt32AttributeData(8));
    driver.SetProperty(DSI::DSI_DRIVER_MAX_EXTRA_RETRIEVE_DATA_CHUNK, AttributeData::MakeNewInt32AttributeData(7));
    // Installing a driver does three things: it stores the pointer, passes the instance id on to
    // the driver and copies the chunk limits into static members.
    DSI::DSIDriverSingleton::SetInstance(&driver, 1234);
    EXPECT_EQ(&driver, DSI::DSIDriverSingleton::GetDSIDriver());
    EXPECT_EQ(1234u, driver.GetInstanceID());
    EXPECT_EQ(9, DSI::DSIDriverSingleton::m_maxRetrieveDataChunkSize);
    EXPECT_EQ(8, DSI::DSIDriverSingleton::m_maxPushParamDataChunkSize);
    EXPECT_EQ(7, DSI::DSIDriverSingleton::m_maxExtraRetrieveDataChunkSize);

    // The driver is a local object, so it has to be detached before the test returns or the
    // singleton would point at a destroyed object. Detaching clears only the pointer; the chunk
    // sizes keep their last values.
    DSI::DSIDriverSingleton::SetInstance(nullptr, 0);
    EXPECT_EQ(nullptr, DSI::DSIDriverSingleton::GetDSIDriver());
    EXPECT_EQ(9, DSI::DSIDriverSingleton::m_maxRetrieveDataChunkSize);
}

TEST(DSIDriverSingleton, DriverWithoutAChunkLimitIsNotInstalled)
{
    Testing::TestDriver lacking;
    lacking.ClearPropertyValues();
    // Only one of the chunk limits is present, so SetInstance must fail on a missing one, reported
    // as key 8.
    lacking.SetProperty(DSI::DSI_DRIVER_MAX_RETRIEVE_DATA_CHUNK, AttributeData::MakeNewInt32AttributeData(5));
    // Saved rather than assumed, because the static size depends on which tests ran earlier in
    // this process.
    const int32_t before = DSI::DSIDriverSingleton::m_maxRetrieveDataChunkSize;
    EXPECT_DSI_ERROR(DSI::DSIDriverSingleton::SetInstance(&lacking, 1), "DSIDriverPropNotFound",
                     Support::DIAG_GENERAL_ERROR, "8");
    // The failed call must not leave the pointer to this local driver installed.
    EXPECT_EQ(nullptr, DSI::DSIDriverSingleton::GetDSIDriver());
    // The driver does hold a limit of 5, but a failed installation must not publish it.
    EXPECT_EQ(before, DSI::DSIDriverSingleton::m_maxRetrieveDataChunkSize);
}

// Runs in a child: the prefix is computed once per process.
TEST(DSIDriverChild, DISABLED_LogPrefixFromTheSettings)
{
    // The KELVRAINI environment variable, set by the parent test, leads the reader to the
    // temporary ini file. This has to come before the first request for the prefix, which is then
    // kept for the life of the process.
    Support::KelvraSettingReader::InitializeInstance(Support::kelvra_wstring("kelvra.ini"),
                                                     Support::kelvra_wstring("KELVRAINI"),
                                                     Support::kelvra_wstring("Driver"));
    const std::string prefix = DSI::DSIDriver::GetDriverLogPrefix().GetAsAnsiString(Support::ENC_UTF_8);
    // The brackets let the parent match the whole prefix, with nothing extra before or after it.
    std::printf("PREFIX=[%s]\n", prefix.c_str());
    {
        // The inner block destroys the driver, and with it its use of the log, before the settings
        // are finalised.
        Testing::TestDriver driver;
        driver.GetDriverLog()->LogInfo("Kelvra::DSI", "DSIDriverTest", "Child", "written");
    }
    Support::KelvraSettingReader::Finalize();
}

// Runs the disabled child test with its own ini file, then rebuilds the expected prefix from the
// outside. With user "u" and child process 512, the prefix is u_512_ and the log file
// u_512_driver.log.
TEST(DSIDriver, LogPrefixNamesTheUserAndTheProcess)
{
    KelvraTest::TempDir directory;
    const std::string ini = directory / "kelvra.ini";
    KelvraTest::WriteAll(ini, "[Driver]\nUseLogPrefix=1\nLogLevel=4\nLogPath=" + directory.Path() + "\n");
    const KelvraTest::ChildResult child =
        KelvraTest::RunTestInChild("DSIDriverChild.DISABLED_LogPrefixFromTheSettings", { { "KELVRAINI", ini } });
    ASSERT_EQ(0, child.exitCode) << child.err;
    // Looked up in the parent, which relies on the child running under the same effective user.
    const struct passwd* user = getpwuid(geteuid());
    ASSERT_NE(nullptr, user);
    // The process id is the child's, since that is the process which computed the prefix and named
    // the log.
    const std::string prefix = std::string(user->pw_name) + "_" + std::to_string(child.pid) + "_";
    EXPECT_NE(std::string::npos, child.out.find("PREFIX=[" + prefix + "]")) << child.out;
    EXPECT_TRUE(KelvraTest::Exists(directory / (prefix + "driver.log")));
}

namespace {

// The process's settings for one test; the reader is finalised whatever the
// test's outcome, so that later tests see no settings.
struct ScopedSettings
{
    // The file and variable names are chosen not to exist, so settings on the machine running the
    // test do not influence it.
    ScopedSettings()
    {
        Support::KelvraSettingReader::InitializeInstance(Support::kelvra_wstring("kelvra_no_such_file.ini"),
                                                         Support::kelvra_wstring("KELVRA_TEST_NO_SUCH_VARIABLE"),
                                                         Support::kelvra_wstring("Driver"));
    }
    // Runs on an early return from a failed ASSERT as well, which a plain call at the end of a
    // test would miss.
    ~ScopedSettings() { Support::KelvraSettingReader::Finalize(); }
};

} // namespace

TEST(DSIDriver, MessageSourceReadsTheShippedMessages)
{
    // Declared before the driver and therefore destroyed after it, so the settings last as long as
    // the driver does.
    ScopedSettings settings;
    Support::KelvraSettingReader::SetErrorMessagesPath(std::string(KELVRA_SOURCE_DIR) + "/resources/messages");
    Testing::TestDriver driver;
    Support::SharedPtr<Support::IMessageSource> source = driver.GetMessageSource();
    ASSERT_FALSE(source.IsNull());
    // A repeated call must give the same source object, not load another one.
    EXPECT_EQ(source.Get(), driver.GetMessageSource().Get());
    driver.ClearPropertyValues();
    try
    {
        driver.GetProperty(DSI::DSI_DRIVER_XOPEN_CLI_YEAR);
        // FAIL returns from the test without throwing, so the handler below sees only what
        // GetProperty throws.
        FAIL() << "an unknown driver property was found";
    }
    catch (Support::ErrorException& error)
    {
        // The exception holds the message id and parameters; the text is composed only here, from
        // the source and locale passed in.
        const std::string text = error.GetMessageText(source, "en-US").GetAsAnsiString(Support::ENC_UTF_8);
        EXPECT_NE(std::string::npos, text.find("The driver property 16 was not found.")) << text;
        EXPECT_EQ(20065, error.GetNativeErrorCode(source, "en-US")) << text;
    }
}

TEST(DSIDriver, DefaultLogWritesIntoTheLogPath)
{
    KelvraTest::TempDir directory;
    {
        // The block ends the driver and the settings before the file is examined, so the check
        // does not depend on a log that is still open.
        ScopedSettings settings;
        Support::KelvraSettingReader::SetLogPath(directory.Path());
        Support::KelvraSettingReader::SetLogLevel("LOG_INFO");
        Testing::TestDriver driver;
        Support::ILogger* log = driver.GetDriverLog();
        ASSERT_NE(nullptr, log);
        // The default log is created once and then reused.
        EXPECT_EQ(log, driver.GetDriverLog());
        log->LogInfo("Kelvra::DSI", "DSIDriverTest", "DefaultLog", "written by the default log");
    }
    // The prefix is asked for rather than written out, because it is process-wide and an earlier
    // test may have set it.
    const std::string path =
        directory / (DSI::DSIDriver::GetDriverLogPrefix().GetAsAnsiString(Support::ENC_UTF_8) + "driver.log");
    ASSERT_TRUE(KelvraTest::Exists(path));
    // The line is built from the class and method arguments joined by "::", followed by a colon
    // and the message.
    EXPECT_NE(std::string::npos, KelvraTest::ReadAll(path).find("DSIDriverTest::DefaultLog: written by the default log"));
}
