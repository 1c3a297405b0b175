#include "odbc/connection/Connection.h"
#include "odbc/connection/ODBCIniReader.h"
#include "odbc/connection/settings/ConnectionSettings.h"
#include "support/exceptions/ErrorException.h"
#include "support/platform/Platform.h"
#include "support/text/IODBCStringConverter.h"
#include "testlib/ChildProcess.h"
#include "testlib/RecordingLogger.h"
#include "testlib/TempDir.h"
#include "testlib/dsi/TestConnection.h"
#include "testlib/odbc/ODBCTestDriver.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace Kelvra;
using namespace Kelvra::Support;
using Kelvra::ODBC::ConnectionSettings;
using Kelvra::Testing::ODBCTestDriver;
using Kelvra::Testing::TestConnection;

namespace {

kelvra_wstring W(const std::string& text)
{
    kelvra_wstring out;
    out.SetFromUTF8(text);
    return out;
}

std::string Setting(const ConnectionSettings& settings, const char* key)
{
    const auto found = settings.RetrieveAllSettings().find(W(key));
    return found == settings.RetrieveAllSettings().end() ? std::string("<none>") : found->second.GetStringValue();
}

ConnectionSetting* Wanted(ConnectionSettingStatus status, const std::vector<const char*>& values)
{
    ConnectionSetting* setting = new ConnectionSetting(status);
    for (const char* value : values)
    {
        setting->InsertValue(Variant(W(value)));
    }
    return setting;
}

class ConnectionSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_connectionHandle = m_test.AllocConnection(m_test.AllocEnvironment());
        m_connection = ODBCTestDriver::Conn(m_connectionHandle);
        m_dsi = dynamic_cast<TestConnection*>(m_connection->GetDSIConnection());
        ASSERT_NE(nullptr, m_dsi);
    }

    std::string Result(ConnectionSettings& settings, bool expectWhole = true)
    {
        unsigned char buffer[2048];
        int16_t length = 0;
        bool truncated = true;
        EXPECT_EQ(expectWhole, settings.GetResultConnectionString(truncated, buffer, 512, &length));
        EXPECT_FALSE(truncated);
        kelvra_wstring text;
        Platform::s_platform->GetODBCStringConverter()->ConvertSQLWCHARCharsToWString(buffer, SQL_NTS, false, text);
        EXPECT_EQ(text.GetLength(), length);
        return text.GetAsAnsiString(ENC_UTF_8);
    }

    ODBCTestDriver m_test{"", LOG_TRACE};
    void* m_connectionHandle = nullptr;
    ODBC::Connection* m_connection = nullptr;
    TestConnection* m_dsi = nullptr;
};

} // namespace

TEST_F(ConnectionSettingsTest, KeepsSecretsOutOfTheLog)
{
    m_dsi->SetSensitiveKeys({W("HOSTKEY")});
    ConnectionSettings settings(W("DRIVER={Kelvra};UID=us3r;PWD=s3cr3t;APITOKEN=t0k3n;PROXY_PASSWORD=pr0xy;"
                                  "HOSTKEY=k3y;HOST=h"),
                                *m_connection);
    m_dsi->SetUpdateSettingsHook([](const DSI::DSIConnSettingRequestMap&, DSI::DSIConnSettingResponseMap& response) {
        response[W("TOKEN_CACHE")] = Wanted(SETTING_PROCESSED, {"c4ch3"});
        response[W("APITOKEN")] = Wanted(SETTING_PROCESSED, {"n3wt0k3n"});
        // Keys that are no secret's key exactly: masked by the names in them.
        response[W("READONLY;APITOKEN")] = Wanted(SETTING_PROCESSED, {"m4lf0rm3d"});
        response[W("X;PROXY_PASSWORD")] = Wanted(SETTING_PROCESSED, {"m4lf0rm3d"});
        response[W("STORE_SECRET")] = Wanted(SETTING_PROCESSED, {"m4lf0rm3d"});
        response[W("READONLY;HOSTKEY")] = Wanted(SETTING_PROCESSED, {"m4lf0rm3d"});
    });
    settings.UpdateSettings(m_connection);
    EXPECT_EQ("n3wt0k3n", Setting(settings, "APITOKEN"));
    EXPECT_EQ("DRIVER={Kelvra};APITOKEN=n3wt0k3n;HOST=h;HOSTKEY=k3y;PROXY_PASSWORD=pr0xy;PWD=s3cr3t;"
              "READONLY;APITOKEN=m4lf0rm3d;READONLY;HOSTKEY=m4lf0rm3d;STORE_SECRET=m4lf0rm3d;TOKEN_CACHE=c4ch3;UID=us3r;"
              "X;PROXY_PASSWORD=m4lf0rm3d;",
              Result(settings));

    bool sawHost = false;
    for (const std::string& line : m_test.Logger()->m_lines)
    {
        for (const char* secret : {"us3r", "s3cr3t", "t0k3n", "pr0xy", "k3y", "m4lf0rm3d"})
        {
            EXPECT_EQ(std::string::npos, line.find(secret)) << line;
        }
        sawHost = sawHost || line.find("ConnString setting: \"HOST\" = \"h\"") != std::string::npos;
    }
    EXPECT_TRUE(sawHost);
}

TEST_F(ConnectionSettingsTest, NegotiatesRequiredSettingsStepByStep)
{
    m_dsi->SetRequiredSettings({W("HOST"), W("UID"), W("PWD")});
    ConnectionSettings settings(W("DRIVER={Kelvra};HOST=h"), *m_connection);
    settings.UpdateSettings(m_connection);
    EXPECT_FALSE(settings.IsRequiredUnknownSettingsEmpty());
    EXPECT_EQ(W("{[UID] [PWD]}"), settings.GetMissingCredentialsAsString());
    EXPECT_EQ(W("{[PWD] [UID]}"), settings.GetMissingRequiredSettingsAsString());
    EXPECT_EQ("PWD:PWD=?;UID:UID=?;", Result(settings, false));
    EXPECT_THROW(settings.GetResultConnectionString(), ErrorException);

    // An answer that leaves out a required key, or adds an unwanted one, changes nothing.
    EXPECT_FALSE(settings.AddAdditionalSettings(m_connection, W("UID=u")));
    EXPECT_EQ("<none>", Setting(settings, "UID"));
    m_connection->GetDiagManager().Clear();
    EXPECT_FALSE(settings.AddAdditionalSettings(m_connection, W("UID=u;PWD=p;EXTRA=1")));
    EXPECT_EQ("01S00", ODBCTestDriver::FirstState(m_connection->GetDiagManager()));
    EXPECT_EQ("<none>", Setting(settings, "EXTRA"));

    EXPECT_TRUE(settings.AddAdditionalSettings(m_connection, W("UID=u;PWD={p;w}")));
    settings.UpdateSettings(m_connection);
    EXPECT_TRUE(settings.IsRequiredUnknownSettingsEmpty());
    EXPECT_EQ(W(""), settings.GetMissingCredentialsAsString());
    EXPECT_EQ(W("{}"), settings.GetMissingRequiredSettingsAsString());
    EXPECT_EQ("p;w", Setting(settings, "PWD"));
    EXPECT_EQ("DRIVER={Kelvra};HOST=h;PWD={p;w};UID=u;", Result(settings));

    // After an authorization failure UID and PWD are asked for again.
    settings.RemoveUidPwdSettings();
    settings.UpdateSettings(m_connection);
    EXPECT_EQ(W("{[UID] [PWD]}"), settings.GetMissingCredentialsAsString());
}

TEST_F(ConnectionSettingsTest, ChecksAnswersAgainstTheAllowedValues)
{
    m_dsi->SetUpdateSettingsHook([](const DSI::DSIConnSettingRequestMap& request,
                                    DSI::DSIConnSettingResponseMap& response) {
        if (request.find(W("MODE")) == request.end())
        {
            response[W("MODE")] = Wanted(SETTING_REQUIRED, {"a", "b"});
            response[W("LEVEL")] = Wanted(SETTING_OPTIONAL, {});
        }
    });
    ConnectionSettings settings(W("DRIVER={Kelvra}"), *m_connection);
    settings.UpdateSettings(m_connection);
    EXPECT_EQ("MODE={a,b};*LEVEL={};", Result(settings, false));
    EXPECT_FALSE(settings.AddAdditionalSettings(m_connection, W("MODE=B")));
    EXPECT_FALSE(settings.AddAdditionalSettings(m_connection, W("MODE=b;LEVEL=1")));
    EXPECT_TRUE(settings.AddAdditionalSettings(m_connection, W("MODE=b")));
}

TEST_F(ConnectionSettingsTest, TakesTheDriversProcessedValues)
{
    m_dsi->SetUpdateSettingsHook([](const DSI::DSIConnSettingRequestMap&, DSI::DSIConnSettingResponseMap& response) {
        response[W("CATALOG")] = Wanted(SETTING_PROCESSED, {"x;y"});
    });
    ConnectionSettings settings(W("DRIVER={Kelvra};CATALOG=old"), *m_connection);
    settings.UpdateSettings(m_connection);
    EXPECT_EQ("x;y", Setting(settings, "CATALOG"));
    EXPECT_EQ("DRIVER={Kelvra};CATALOG={x;y};", Result(settings));

    // A processed setting without exactly one value is refused and changes nothing.
    m_dsi->SetUpdateSettingsHook([](const DSI::DSIConnSettingRequestMap&, DSI::DSIConnSettingResponseMap& response) {
        response[W("HOST")] = Wanted(SETTING_REQUIRED, {"?"});
        response[W("CATALOG")] = Wanted(SETTING_PROCESSED, {});
    });
    EXPECT_THROW(settings.UpdateSettings(m_connection), ErrorException);
    EXPECT_EQ("x;y", Setting(settings, "CATALOG"));
    EXPECT_TRUE(settings.IsRequiredUnknownSettingsEmpty());

    // A driver that asks again for a setting the request supplies fails the connect.
    m_dsi->SetUpdateSettingsHook([](const DSI::DSIConnSettingRequestMap&, DSI::DSIConnSettingResponseMap& response) {
        response[W("CATALOG")] = Wanted(SETTING_REQUIRED, {"?"});
    });
    try
    {
        settings.UpdateSettings(m_connection);
        FAIL() << "the driver's answer was taken";
    }
    catch (const ErrorException& error)
    {
        EXPECT_EQ(DIAG_UNABLE_TO_CONNECT, error.GetStateKey());
        ASSERT_EQ(1u, error.GetMessageParams().size());
        EXPECT_EQ(W("{[CATALOG]}"), error.GetMessageParams()[0]);
    }
}

TEST_F(ConnectionSettingsTest, WritesTheStringCutToTheBuffer)
{
    ConnectionSettings settings(W("DRIVER=d;UID=abcdefghij"), *m_connection);
    const std::string whole = "DRIVER=d;UID=abcdefghij;";
    unsigned char buffer[256];
    std::memset(buffer, 0xEE, sizeof(buffer));
    int16_t length = 0;
    bool truncated = false;
    EXPECT_TRUE(settings.GetResultConnectionString(truncated, buffer, 5, &length));
    EXPECT_TRUE(truncated);
    EXPECT_EQ(static_cast<int16_t>(whole.size()), length);
    kelvra_wstring text;
    Platform::s_platform->GetODBCStringConverter()->ConvertSQLWCHARCharsToWString(buffer, SQL_NTS, false, text);
    EXPECT_EQ(W("DRIV"), text);
    EXPECT_THROW(settings.GetResultConnectionString(truncated, buffer, -1, &length), ErrorException);
}

TEST_F(ConnectionSettingsTest, PromptsThroughTheDriversDialog)
{
    m_dsi->SetRequiredSettings({W("UID")});
    ConnectionSettings settings(W("DRIVER={Kelvra}"), *m_connection);
    settings.UpdateSettings(m_connection);
    // No dialog (the user cancels): nothing changes.
    EXPECT_EQ(SQL_NO_DATA, settings.UpdateSettingsWithDialog(m_connection, nullptr, SQL_DRIVER_COMPLETE));
    EXPECT_FALSE(settings.IsRequiredUnknownSettingsEmpty());

    m_dsi->SetPromptHook([](DSI::DSIConnSettingResponseMap&, DSI::DSIConnSettingRequestMap& request) {
        request[W("UID")] = Variant(W("u;1"));
        return true;
    });
    EXPECT_EQ(SQL_SUCCESS, settings.UpdateSettingsWithDialog(m_connection, nullptr, SQL_DRIVER_COMPLETE_REQUIRED));
    EXPECT_TRUE(settings.IsRequiredUnknownSettingsEmpty());
    // The dialog's values are written back quoted, only where they need it.
    EXPECT_EQ("DRIVER=Kelvra;UID={u;1};", Result(settings));

    // A dialog that never satisfies the driver is given up on.
    m_dsi->SetRequiredSettings({W("PORT")});
    m_dsi->SetPromptHook([](DSI::DSIConnSettingResponseMap&, DSI::DSIConnSettingRequestMap&) { return true; });
    settings.UpdateSettings(m_connection);
    EXPECT_THROW(settings.UpdateSettingsWithDialog(m_connection, nullptr, SQL_DRIVER_COMPLETE), ErrorException);
}

TEST_F(ConnectionSettingsTest, NeedsADataSourceOrADriver)
{
    try
    {
        ConnectionSettings settings(W("UID=u;HOST=h"), *m_connection);
        FAIL() << "accepted";
    }
    catch (const ErrorException& error)
    {
        EXPECT_EQ(W("InvalidConnStr"), error.GetMessageKeyOrText());
    }
}

// Runs in a child process with an ODBC INI fixture (see below).
TEST(ConnectionSettingsChild, DISABLED_CompletesDataSourcesFromTheIni)
{
    ODBCTestDriver test(std::string("ODBCInstLib=") + std::getenv("KELVRA_TEST_INSTLIB"));
    ODBC::Connection* connection = ODBCTestDriver::Conn(test.AllocConnection(test.AllocEnvironment()));
    ASSERT_NE(nullptr, connection);
    auto* dsi = dynamic_cast<TestConnection*>(connection->GetDSIConnection());
    dsi->SetRequiredSettings({W("HOST")});

    ConnectionSettings settings(W("UID=a;DSN=MyDSN"), *connection);
    EXPECT_EQ("a", Setting(settings, "UID"));
    EXPECT_EQ("h", Setting(settings, "HOST"));
    settings.UpdateSettings(connection);
    EXPECT_TRUE(settings.IsRequiredUnknownSettingsEmpty());
    // INI values are not echoed.
    EXPECT_EQ(W("DSN=MyDSN;UID=a;"), settings.GetResultConnectionString());

    ConnectionSettings fromConnect(W("MyDSN"), W("u"), kelvra_wstring(), *connection);
    EXPECT_EQ("u", Setting(fromConnect, "UID"));
    EXPECT_EQ("<none>", Setting(fromConnect, "PWD"));
    EXPECT_EQ("1234", Setting(fromConnect, "PORT"));

    // A source that does not exist reads empty, and its settings are missing.
    ConnectionSettings missing(W("DSN=NoSuchSource"), *connection);
    missing.UpdateSettings(connection);
    EXPECT_EQ(W("{[HOST]}"), missing.GetMissingRequiredSettingsAsString());
    ODBC::ODBCIniReader::UnloadODBCInstLib();
}

TEST(ConnectionSettingsIniTest, CompletesDataSourcesFromTheIni)
{
    KelvraTest::TempDir folder;
    KelvraTest::WriteAll(folder / "odbc.ini", "[MyDSN]\nDriver=Kelvra\nUID=b\nHOST=h\nPORT=1234\n");
    KelvraTest::WriteAll(folder / "odbcinst.ini", "[Kelvra]\nDriver=/opt/kelvra/libkelvra.so\n");
    for (const char* library : {"libodbcinst.so.2", "libiodbcinst.so.2"})
    {
        const KelvraTest::ChildResult child = KelvraTest::RunTestInChild(
            "ConnectionSettingsChild.DISABLED_CompletesDataSourcesFromTheIni",
            {{"KELVRA_TEST_INSTLIB", library},
             {"ODBCSYSINI", folder.Path()},
             {"ODBCINI", KelvraTest::kUnsetVariable},
             {"ODBCINSTINI", KelvraTest::kUnsetVariable},
             {"SYSODBCINI", folder / "odbc.ini"},
             {"SYSODBCINSTINI", folder / "odbcinst.ini"},
             {"HOME", folder.Path()}});
        EXPECT_EQ(0, child.exitCode) << library << "\n" << child.out << child.err;
        EXPECT_NE(std::string::npos, child.out.find("[  PASSED  ] 1 test")) << child.out;
    }
}
