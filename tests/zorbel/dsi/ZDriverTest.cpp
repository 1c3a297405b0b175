/*
 * Exercises a driver object built in the test process: the properties it sets for the framework,
 * an error message, the objects it hands out and the name of its log file. The first two tests
 * read the fixture's ready driver, while the next two build their own, because creation and log
 * settings are what they check. Those settings are static and shared by the process, so the test
 * that changes logging resets it. The last test maps engine names to interface types without a
 * driver.
 */
#include "ZorbelDsiFixture.h"

#include "dsi/properties/DSIDriverPropertyKey.h"
#include "support/interfaces/IMessageSource.h"
#include "zorbel/dialect/InterfaceType.h"
#include "zorbel/dsi/ZEnvironment.h"

#include <cstdio>
#include <pwd.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

using namespace Kelvra::DSI;

namespace {

class ZDriverTest : public ZorbelTest::ZorbelDsiFixture
{
};

TEST_F(ZDriverTest, PropertiesTuneTheFramework)
{
    EXPECT_EQ(Kelvra::Support::kelvra_wstring("ZorbelODBC"),
              *m_driver.GetProperty(DSI_DRIVER_DRIVER_NAME)->GetWStringValue());
    EXPECT_EQ(0, m_driver.GetProperty(DSI_DRIVER_DB_CHAR_ENCODING)->GetInt16Value());  // UTF-8
    EXPECT_EQ(1, m_driver.GetProperty(DSI_DRIVER_DB_WCHAR_ENCODING)->GetInt16Value()); // UTF-16LE
    EXPECT_EQ(1, m_driver.GetProperty(DSI_DRIVER_TRANSLATE_SQL_TO_NATIVE)->GetInt32Value());
    // The framework filters catalog rows by every pattern; correctly rounded numbers.
    EXPECT_EQ(1u, m_driver.GetProperty(DSI_DRIVER_FILTER_CATALOG_ROWS)->GetUInt32Value());
    EXPECT_EQ(1u, m_driver.GetProperty(DSI_DRIVER_USE_STDLIB_STRTOD)->GetUInt32Value());
    // One version: SQL_DRIVER_VER tells the log's "major.minor.patch" as "MM.mm.pppp".
    unsigned major = 0;
    unsigned minor = 0;
    unsigned patch = 0;
    // Both forms are compared through their numbers, so a version changed in one place alone fails
    // here. For example, 2.1.1 must be reported as 02.01.0001.
    ASSERT_EQ(3, std::sscanf(ZorbelODBC::ZDriver::VERSION, "%u.%u.%u", &major, &minor, &patch));
    char odbcForm[32];
    std::snprintf(odbcForm, sizeof odbcForm, "%02u.%02u.%04u", major, minor, patch);
    EXPECT_EQ(Kelvra::Support::kelvra_wstring(odbcForm),
              *m_driver.GetProperty(DSI_DRIVER_DRIVER_VERSION)->GetWStringValue());
}

TEST_F(ZDriverTest, MessagesComeFromTheDriversFile)
{
    Kelvra::Support::kelvra_wstring text;
    int32_t code = 0;
    // The two parameters fill the message in order, so 7 and denied must come out as "7: denied",
    // and the code comes back through the last argument.
    m_driver.GetMessageSource()->LoadMessage("en-US", Kelvra::Support::kelvra_wstring("ZServerError"), 101,
                                             {Kelvra::Support::kelvra_wstring("7"),
                                              Kelvra::Support::kelvra_wstring("denied")},
                                             text, code);
    EXPECT_EQ(1031, code);
    const std::string message = text.GetAsAnsiString(Kelvra::Support::ENC_UTF_8);
    EXPECT_EQ(0u, message.find("[Zorbel]")) << message;
    EXPECT_NE(std::string::npos, message.find("7: denied")) << message;
}

TEST_F(ZDriverTest, CreateBrandsTheConfigurationAndUsesTheProcessId)
{
    uint64_t instanceId = 0;
    std::unique_ptr<ZorbelODBC::ZDriver> driver(ZorbelODBC::ZDriver::Create(instanceId));
    EXPECT_EQ(static_cast<uint64_t>(getpid()), instanceId);
    EXPECT_EQ(Kelvra::Support::kelvra_wstring("zorbel.odbc.ini"),
              Kelvra::Support::KelvraSettingReader::GetConfigurationBranding());
    std::unique_ptr<IEnvironment> environment(driver->CreateEnvironment());
    EXPECT_NE(nullptr, dynamic_cast<ZorbelODBC::ZEnvironment*>(environment.get()));
    std::unique_ptr<IConnection> connection(environment->CreateConnection());
    EXPECT_NE(nullptr, dynamic_cast<ZorbelODBC::ZConnection*>(connection.get()));
}

// Processes that share a log folder keep their lines apart when UseLogPrefix
// is on: the service driver's log is named after the user and the process.
TEST_F(ZDriverTest, UseLogPrefixNamesTheLogAfterTheUserAndTheProcess)
{
    using Kelvra::Support::KelvraSettingReader;
    Kelvra::Testing::TempDirectory directory;
    KelvraSettingReader::SetUseLogPrefix(true);
    KelvraSettingReader::SetLogLevel("INFO");
    KelvraSettingReader::SetLogPath(directory.Path());
    {
        // The driver is gone when this block ends, before its log is read. The settings are reset
        // straight after and ahead of the ASSERT lines, since a failed ASSERT leaves the test and
        // would keep logging on for later ones.
        ZorbelODBC::ZDriver driver;
    }
    KelvraSettingReader::SetUseLogPrefix(false);
    KelvraSettingReader::SetLogLevel("");
    KelvraSettingReader::SetLogPath("");
    const struct passwd* user = getpwuid(geteuid());
    ASSERT_NE(nullptr, user);
    // The name is built from the effective user: ann in process 42 would give
    // ann_42_zorbel_driver.log.
    std::ifstream log(directory.Path() + user->pw_name + "_" + std::to_string(getpid()) + "_zorbel_driver.log");
    ASSERT_TRUE(log.good());
    std::ostringstream text;
    text << log.rdbuf();
    EXPECT_NE(std::string::npos, text.str().find("Zorbel Driver Version : 2.1.1")) << text.str();
}

TEST(InterfaceTypeTest, EngineNamesIgnoreAsciiCase)
{
    using namespace ZorbelODBC;
    const struct
    {
        const char* m_text;
        InterfaceType m_type;
    } cases[] = {
        {"Hive", INTERFACE_HIVE},         {"hive", INTERFACE_HIVE},       {"PRESTO", INTERFACE_PRESTO},
        {"Spark", INTERFACE_SPARK},       {"sqlcommand", INTERFACE_SQL_COMMAND},
        {"Impala", INTERFACE_NONE},       {"", INTERFACE_NONE},           {"Hive ", INTERFACE_NONE},
        {"H\xc4\xb1ve", INTERFACE_NONE},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.m_type, getInterfaceType(c.m_text)) << c.m_text;
    }
}

} // namespace
