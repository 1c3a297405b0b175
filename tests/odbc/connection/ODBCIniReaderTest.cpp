#include "odbc/connection/ODBCIniReader.h"
#include "support/exceptions/ErrorException.h"
#include "support/platform/DMCharacteristics.h"
#include "support/platform/DMCharacteristicsConstants.h"
#include "support/settings/KelvraSettingReader.h"
#include "support/threads/SingletonWrapperT.h"
#include "testlib/ChildProcess.h"
#include "testlib/TempDir.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

using namespace Kelvra::Support;
using Kelvra::ODBC::ODBCIniReader;
using Kelvra::ODBC::SettingsMap;

namespace {

const int KEY_COUNT = 300;
const size_t HUGE_VALUE_LENGTH = 20000;

std::string Value(const SettingsMap& pairs, const char* key)
{
    const SettingsMap::const_iterator found = pairs.find(kelvra_wstring(key));
    return found == pairs.end() ? std::string("<none>") : found->second.GetStringValue();
}

std::string KeyName(int i)
{
    char name[64];
    std::snprintf(name, sizeof(name), "AnUnusuallyLongSettingName_%03d", i);
    return name;
}

// The data-source files of one test run: unixODBC reads them through
// ODBCSYSINI, iODBC through SYSODBCINI and SYSODBCINSTINI; HOME is an empty
// folder so that no user file takes part.
std::string WriteFixture(const KelvraTest::TempDir& folder)
{
    std::string odbcIni = "[MyDSN]\nDriver=Kelvra\nHost = h1\nPort=1234\n\n[Big]\n";
    for (int i = 0; i < KEY_COUNT; ++i)
    {
        odbcIni += KeyName(i) + "=value" + std::to_string(i) + "\n";
    }
    odbcIni += "\n[Huge]\nLong=" + std::string(HUGE_VALUE_LENGTH, 'v') + "\n";
    KelvraTest::WriteAll(folder / "odbc.ini", odbcIni);
    KelvraTest::WriteAll(folder / "odbcinst.ini", "[Kelvra]\nDriver=/opt/kelvra/libkelvra.so\n");
    mkdir((folder / "home").c_str(), 0700);
    return folder.Path();
}

// Runs the child test with the fixture's files as both managers' data-source
// files, and the extra variables.
void ExpectChildPasses(const std::string& test, const std::string& root,
                       std::vector<std::pair<std::string, std::string> > environment = {})
{
    const std::vector<std::pair<std::string, std::string> > files = {
        {"KELVRAINI", KelvraTest::kUnsetVariable},   {"ODBCSYSINI", root},
        {"ODBCINI", KelvraTest::kUnsetVariable},     {"ODBCINSTINI", KelvraTest::kUnsetVariable},
        {"SYSODBCINI", root + "/odbc.ini"},          {"SYSODBCINSTINI", root + "/odbcinst.ini"},
        {"HOME", root + "/home"}};
    environment.insert(environment.end(), files.begin(), files.end());
    const KelvraTest::ChildResult child = KelvraTest::RunTestInChild(test, environment);
    EXPECT_EQ(0, child.exitCode) << child.out << child.err;
    EXPECT_NE(std::string::npos, child.out.find("[  PASSED  ] 1 test")) << child.out;
}

} // namespace

// Runs in a child process (see below): reads the fixture through the library
// named by KELVRA_TEST_INSTLIB, found among the process's symbols or through
// the "ODBCInstLib" setting as KELVRA_TEST_MODE says.
TEST(ODBCIniReaderChild, DISABLED_ReadsTheFixture)
{
    const std::string library = std::getenv("KELVRA_TEST_INSTLIB");
    const std::string mode = std::getenv("KELVRA_TEST_MODE");
    const bool isUnixODBC = library.find("libodbcinst") != std::string::npos;
    KelvraSettingReader::InitializeInstance(kelvra_wstring("kelvra.ini"), kelvra_wstring("KELVRAINI"),
                                            kelvra_wstring("Driver"));
    if (mode == "process")
    {
        ASSERT_NE(nullptr, dlopen(library.c_str(), RTLD_NOW | RTLD_GLOBAL)) << dlerror();
        // Never consulted while the process has the function.
        KelvraSettingReader::SetODBCInstLib("/nonexistent/libnothing.so");
    }
    else
    {
        KelvraSettingReader::SetODBCInstLib("/nonexistent/libnothing.so:" + library);
    }

    SettingsMap pairs;
    ODBCIniReader::GetKeyValuePairs(true, kelvra_wstring("MyDSN"), pairs);
    EXPECT_EQ(mode == "process" ? std::string("process") : library, ODBCIniReader::GetSource());
    EXPECT_EQ(3u, pairs.size());
    EXPECT_EQ("h1", Value(pairs, "HOST"));
    EXPECT_EQ("1234", Value(pairs, "Port"));
    EXPECT_EQ(kelvra_wstring("Host"), pairs.find(kelvra_wstring("host"))->first);

    pairs.clear();
    ODBCIniReader::GetKeyValuePairs(true, kelvra_wstring("Big"), pairs);
    EXPECT_EQ(static_cast<size_t>(KEY_COUNT), pairs.size());
    EXPECT_EQ("value0", Value(pairs, KeyName(0).c_str()));
    EXPECT_EQ("value299", Value(pairs, KeyName(KEY_COUNT - 1).c_str()));

    pairs.clear();
    ODBCIniReader::GetKeyValuePairs(true, kelvra_wstring("NoSuchSource"), pairs);
    EXPECT_TRUE(pairs.empty());
    ODBCIniReader::GetKeyValuePairs(false, kelvra_wstring("Kelvra"), pairs);
    EXPECT_EQ("/opt/kelvra/libkelvra.so", Value(pairs, "Driver"));

    // iODBC reads a long value whole; unixODBC cuts long lines itself, so
    // through it the value is refused rather than handed on cut.
    pairs.clear();
    if (isUnixODBC)
    {
        try
        {
            ODBCIniReader::GetKeyValuePairs(true, kelvra_wstring("Huge"), pairs);
            ADD_FAILURE() << "a cut value was accepted";
        }
        catch (const ErrorException& error)
        {
            EXPECT_EQ(kelvra_wstring("OdbcIniEntryTooLong"), error.GetMessageKeyOrText());
        }
    }
    else
    {
        ODBCIniReader::GetKeyValuePairs(true, kelvra_wstring("Huge"), pairs);
        EXPECT_EQ(HUGE_VALUE_LENGTH, Value(pairs, "Long").size());
    }

    // After an unload the function is looked up again.
    ODBCIniReader::UnloadODBCInstLib();
    EXPECT_EQ("", ODBCIniReader::GetSource());
    pairs.clear();
    ODBCIniReader::GetKeyValuePairs(true, kelvra_wstring("MyDSN"), pairs);
    EXPECT_EQ(3u, pairs.size());
    ODBCIniReader::UnloadODBCInstLib();
    KelvraSettingReader::Finalize();
}

TEST(ODBCIniReaderTest, ReadsDataSourcesThroughBothInstallerLibraries)
{
    KelvraTest::TempDir folder;
    const std::string root = WriteFixture(folder);
    for (const char* library : {"libodbcinst.so.2", "libiodbcinst.so.2"})
    {
        for (const char* mode : {"process", "setting"})
        {
            SCOPED_TRACE(std::string(library) + " " + mode);
            ExpectChildPasses("ODBCIniReaderChild.DISABLED_ReadsTheFixture", root,
                              {{"KELVRA_TEST_INSTLIB", library}, {"KELVRA_TEST_MODE", mode}});
        }
    }
}

// Runs in a child process (see below): a manager that the detection does not
// find, as iodbctest (which carries iODBC inside the program) is, and no
// "ODBCInstLib" setting.
TEST(ODBCIniReaderChild, DISABLED_AnUndetectedManagerTriesBothInstallerLibraries)
{
    KelvraSettingReader::InitializeInstance(kelvra_wstring("kelvra.ini"), kelvra_wstring("KELVRAINI"),
                                            kelvra_wstring("Driver"));
    SingletonWrapperT<DMCharacteristics>::s_instance = new DMCharacteristics();
    ASSERT_EQ(DRIVERMANAGER_UNKNOWN, SingletonWrapperT<DMCharacteristics>::s_instance->GetName());
    SettingsMap pairs;
    ODBCIniReader::GetKeyValuePairs(true, kelvra_wstring("MyDSN"), pairs);
    EXPECT_EQ("libiodbcinst.so.2", ODBCIniReader::GetSource());
    EXPECT_EQ("h1", Value(pairs, "HOST"));
    ODBCIniReader::UnloadODBCInstLib();
    delete SingletonWrapperT<DMCharacteristics>::s_instance;
    SingletonWrapperT<DMCharacteristics>::s_instance = nullptr;
    KelvraSettingReader::Finalize();
}

TEST(ODBCIniReaderTest, AnUndetectedManagerTriesBothInstallerLibraries)
{
    KelvraTest::TempDir folder;
    const std::string root = WriteFixture(folder);
    ExpectChildPasses("ODBCIniReaderChild.DISABLED_AnUndetectedManagerTriesBothInstallerLibraries", root);
}

TEST(ODBCIniReaderTest, RefusesWithoutTheFunction)
{
    // No installer library in this process and none configured: the error
    // names what was tried.
    ODBCIniReader::UnloadODBCInstLib();
    SettingsMap pairs;
    try
    {
        ODBCIniReader::GetKeyValuePairs(true, kelvra_wstring("MyDSN"), pairs);
        FAIL() << "found a function";
    }
    catch (const ErrorException& error)
    {
        EXPECT_EQ(kelvra_wstring("NoSQLGetPrivateProfileString"), error.GetMessageKeyOrText());
        ASSERT_EQ(1u, error.GetMessageParams().size());
        EXPECT_EQ(kelvra_wstring("none"), error.GetMessageParams()[0]);
    }
    EXPECT_TRUE(pairs.empty());
}
