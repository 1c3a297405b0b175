#include "ZorbelDsiFixture.h"

#include "dsi/core/IStatement.h"
#include "dsi/metadata/IDMetadataFilter.h"
#include "dsi/metadata/IMetadataFilterFactory.h"
#include "dsi/properties/DSIConnPropertyKey.h"
#include "testlib/zorbel/CaughtError.h"
#include "zorbel/dsi/ZStatement.h"
#include "zorbel/rest/Interface.h"

#include <sqlext.h>

#include <algorithm>

using Kelvra::DSI::DSIConnSettingRequestMap;
using Kelvra::Support::DiagState;
using Kelvra::Testing::CatchError;
using Kelvra::Testing::CaughtError;
using Kelvra::Testing::EmulatorAccount;
using Kelvra::Testing::ServiceEmulator;
using namespace Kelvra::DSI;

namespace {

typedef std::vector<std::pair<std::string, std::string> > Pairs;

class ZConnectionTest : public ZorbelTest::ZorbelDsiFixture
{
protected:
    // A working Hive connection's settings, with changes: a pair with the
    // value "<absent>" removes the key.
    DSIConnSettingRequestMap Base(const Pairs& changes = Pairs())
    {
        DSIConnSettingRequestMap settings = Settings({{"DSI", "Hive"},
                                                      {"APITOKEN", m_account.Token()},
                                                      {"CLUSTER_LABEL", ""},
                                                      {"ENDPOINT", ServiceEmulator::Instance().HttpUrl()}});
        for (const auto& change : changes)
        {
            if (change.second == "<absent>")
            {
                settings.erase(Kelvra::Support::kelvra_wstring(change.first));
            }
            else
            {
                settings[Kelvra::Support::kelvra_wstring(change.first)] = Kelvra::Support::Variant(change.second);
            }
        }
        return settings;
    }

    CaughtError Connect(const DSIConnSettingRequestMap& settings)
    {
        return CatchError([&] { m_connection->Connect(settings); }, m_driver.GetMessageSource().Get());
    }

    EmulatorAccount m_account;
};

struct SettingsCase
{
    const char* m_name;
    Pairs m_changes;
    std::string m_key; // empty: connects
    DiagState m_state;
    std::string m_parameter;
};

void PrintTo(const SettingsCase& c, std::ostream* out)
{
    *out << c.m_name;
}

class ZConnectionSettingsTest : public ZConnectionTest, public ::testing::WithParamInterface<SettingsCase>
{
};

TEST_P(ZConnectionSettingsTest, ConnectsOrNamesTheProblem)
{
    const SettingsCase& c = GetParam();
    const CaughtError error = Connect(Base(c.m_changes));
    if (c.m_key.empty())
    {
        EXPECT_FALSE(error.m_raised) << error;
        EXPECT_NE(nullptr, m_connection->GetInterface());
        return;
    }
    EXPECT_EQ(c.m_key, error.m_key) << error;
    EXPECT_EQ(c.m_state, error.m_state) << error;
    if (!c.m_parameter.empty())
    {
        EXPECT_EQ(c.m_parameter, error.Parameter(0)) << error;
    }
    EXPECT_EQ(nullptr, m_connection->GetInterface());
    EXPECT_TRUE(m_connection->GetDataSourceName().IsEmpty()); // nothing of a failed connect stays
}

// A mistake in the configuration: neither a refused login nor a network failure.
const DiagState SETTINGS = Kelvra::Support::DIAG_GENERAL_ERROR;
const DiagState GENERAL = Kelvra::Support::DIAG_GENERAL_ERROR;

INSTANTIATE_TEST_SUITE_P(
    Keys, ZConnectionSettingsTest,
    ::testing::Values(
        SettingsCase{"Hive", {}, "", GENERAL, ""},
        SettingsCase{"PrestoInAnyCase", {{"DSI", "pReStO"}}, "", GENERAL, ""},
        SettingsCase{"KeysInAnyCase", {{"DSI", "<absent>"}, {"dsi", "hive"}}, "", GENERAL, ""},
        SettingsCase{"UnknownEngine", {{"DSI", "Impala"}}, "ZInvalidDSI", SETTINGS, "Impala"},
        SettingsCase{"EmptyEngine", {{"DSI", ""}}, "ZInvalidDSI", SETTINGS, ""},
        SettingsCase{"NoEngine", {{"DSI", "<absent>"}}, "ZMissingSetting", SETTINGS, "DSI"},
        SettingsCase{"NoToken", {{"APITOKEN", "<absent>"}}, "ZMissingSetting", SETTINGS, "APITOKEN"},
        SettingsCase{"NoLabelEvenForSqlCommand",
                     {{"DSI", "SQLCommand"}, {"CLUSTER_LABEL", "<absent>"}},
                     "ZMissingSetting",
                     SETTINGS,
                     "CLUSTER_LABEL"},
        SettingsCase{"NoEndpointUsesTheConfiguredDefault", {{"ENDPOINT", "<absent>"}}, "", GENERAL, ""},
        SettingsCase{"EmptyEndpointIsUsedAsGiven", {{"ENDPOINT", ""}}, "ZCurlErr", GENERAL, ""},
        SettingsCase{"ClosedPort", {{"ENDPOINT", "http://127.0.0.1:1"}}, "ZServiceUnreachable",
                     Kelvra::Support::DIAG_UNABLE_TO_CONNECT, "http://127.0.0.1:1/api/v1.2/about"},
        SettingsCase{"UnknownToken", {{"APITOKEN", "not-an-account"}}, "ZTokenRefused",
                     Kelvra::Support::DIAG_INVALID_AUTH_SPEC, "401"},
        SettingsCase{"UnknownLabel", {{"CLUSTER_LABEL", "nope"}}, "ClusterLabelNotFound", GENERAL, "nope"},
        SettingsCase{"KnownLabel", {{"CLUSTER_LABEL", "default"}}, "", GENERAL, ""},
        SettingsCase{"SparkWithoutAppId", {{"DSI", "Spark"}}, "ZMissingSetting", SETTINGS, "APPID"},
        SettingsCase{"SparkEmptyAppId", {{"DSI", "Spark"}, {"APPID", ""}}, "ZInvalidAPPID", SETTINGS, ""},
        SettingsCase{"SparkAppIdCarryingAQuery", {{"DSI", "spark"}, {"APPID", "42&label=x"}}, "ZInvalidAPPID",
                     SETTINGS, ""},
        SettingsCase{"SparkAppUnknownToTheService", {{"DSI", "Spark"}, {"APPID", "42"}}, "ZSparkAppNotFound",
                     GENERAL, "42"},
        SettingsCase{"SqlCommand", {{"DSI", "SQLCOMMAND"}}, "", GENERAL, ""},
        SettingsCase{"ProxyEnabledOnlyByLowerCaseTrue",
                     {{"PROXY_ENABLED", "TRUE"}, {"PROXY_PORT", "bad"}}, "", GENERAL, ""},
        SettingsCase{"ProxyEnabledByOneIsOff", {{"PROXY_ENABLED", "1"}}, "", GENERAL, ""},
        SettingsCase{"ProxyWithoutHost", {{"PROXY_ENABLED", "true"}, {"PROXY_PORT", "3128"}},
                     "ZMissingSetting", SETTINGS, "PROXY_HOST"},
        SettingsCase{"ProxyWithoutPort", {{"PROXY_ENABLED", "true"}, {"PROXY_HOST", "127.0.0.1"}},
                     "ZMissingSetting", SETTINGS, "PROXY_PORT"},
        SettingsCase{"ProxyPortNotANumber",
                     {{"PROXY_ENABLED", "true"}, {"PROXY_HOST", "127.0.0.1"}, {"PROXY_PORT", "31x"}},
                     "ZInvalidProxyPort", SETTINGS, "31x"},
        SettingsCase{"MaxCharSizeEmpty", {{"MAX_CHAR_SIZE", ""}}, "", GENERAL, ""},
        // Column sizes reach applications as 32-bit numbers: the largest that stays positive.
        SettingsCase{"MaxCharSizeLargest", {{"MAX_CHAR_SIZE", "2147483647"}}, "", GENERAL, ""},
        SettingsCase{"MaxCharSizeZero", {{"MAX_CHAR_SIZE", "0"}}, "ZSettingNotInRange", GENERAL, "MAX_CHAR_SIZE"},
        SettingsCase{"MaxCharSizeNegative", {{"MAX_CHAR_SIZE", "-5"}}, "ZSettingNotInRange", GENERAL, "MAX_CHAR_SIZE"},
        SettingsCase{"MaxCharSizeTwoToThe31", {{"MAX_CHAR_SIZE", "2147483648"}}, "ZSettingNotInRange", GENERAL,
                     "MAX_CHAR_SIZE"},
        SettingsCase{"MaxCharSizeBeyond64Bits", {{"MAX_CHAR_SIZE", "-99999999999999999999"}}, "ZSettingNotInRange",
                     GENERAL, "MAX_CHAR_SIZE"},
        SettingsCase{"MaxCharSizeLetters", {{"MAX_CHAR_SIZE", "lots"}}, "ZSettingNotInRange", GENERAL,
                     "MAX_CHAR_SIZE"},
        // Values that become header lines or URLs never carry a line break.
        SettingsCase{"TokenWithALineBreak", {{"APITOKEN", "t\r\nX-Injected: yes"}}, "ZSettingControlCharacter",
                     GENERAL, "APITOKEN"},
        SettingsCase{"RegionWithALineFeed", {{"BUCKET_REGION", "us-east-1\nX: y"}}, "ZSettingControlCharacter",
                     GENERAL, "BUCKET_REGION"},
        SettingsCase{"ProxyPasswordWithADelete",
                     {{"PROXY_ENABLED", "true"}, {"PROXY_HOST", "127.0.0.1"}, {"PROXY_PORT", "3128"},
                      {"PROXY_PASSWORD", "pw\x7f"}},
                     "ZSettingControlCharacter", GENERAL, "PROXY_PASSWORD"},
        // An unused proxy's values are not looked at.
        SettingsCase{"DisabledProxyUserWithALineBreak", {{"PROXY_USERNAME", "u\r\n"}}, "", GENERAL, ""}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.m_name); });

// The driver file's numbers: a value outside its range fails the connection
// and names the key, instead of standing silently for the default.
TEST_F(ZConnectionTest, DriverFileNumbersOutOfRangeNameTheirKey)
{
    using Kelvra::Support::KelvraSettingReader;
    const std::pair<const char*, const char*> cases[] = {{"ConnectTimeout", "abc"},
                                                         {"LowSpeedTimeout", "0"},
                                                         {"DownloadChunkSize", "1023"},
                                                         {"DownloadChunkSize", "1073741825"},
                                                         {"MaxReplySize", "1023"},
                                                         {"MaxInlineResultSize", "4294967297"}};
    for (const auto& c : cases)
    {
        const std::string saved = KelvraSettingReader::ReadSetting(c.first);
        KelvraSettingReader::SetSetting(c.first, c.second);
        const CaughtError error = Connect(Base());
        KelvraSettingReader::SetSetting(c.first, saved);
        EXPECT_EQ("ZSettingNotInRange", error.m_key) << c.first << "=" << c.second << " " << error;
        EXPECT_EQ(c.first, error.Parameter(0));
    }
    EXPECT_FALSE(Connect(Base()).m_raised);
}

TEST_F(ZConnectionTest, ValuesReachTheEngineInterface)
{
    ASSERT_FALSE(Connect(Base({{"DSI", "Presto"},
                               {"MAX_CHAR_SIZE", "20"},
                               {"SCHEMA_NAME", "demo"},
                               {"CATALOG", "hive"},
                               {"APPEND_LIMIT", "yes"},
                               {"STREAM_RESULTS", "1"},
                               {"USE_S3", "false"}}))
                     .m_raised);
    zorbel::Interface* engine = m_connection->GetInterface();
    EXPECT_EQ(20, engine->getMaxCharColLength());
    EXPECT_EQ("demo", engine->GetSchemaName());
    EXPECT_EQ("hive", engine->GetCatalog());
    EXPECT_TRUE(engine->IsAppendLimit());
    EXPECT_TRUE(engine->IsStreamResults());
    EXPECT_FALSE(engine->IsUseS3());
    EXPECT_EQ(ServiceEmulator::Instance().CaFile(), engine->GetServiceEndpoint().m_http.m_caFile);
    EXPECT_EQ(5, engine->GetServiceEndpoint().m_http.m_lowSpeedTimeoutSeconds);

    // Defaults, and streaming only for Presto.
    m_connection->Disconnect();
    ASSERT_FALSE(Connect(Base({{"STREAM_RESULTS", "true"}, {"APPEND_LIMIT", "no"}})).m_raised);
    engine = m_connection->GetInterface();
    EXPECT_EQ(100000, engine->getMaxCharColLength());
    EXPECT_FALSE(engine->IsAppendLimit());
    EXPECT_FALSE(engine->IsStreamResults());
    EXPECT_TRUE(engine->IsUseS3());
    EXPECT_EQ("", engine->GetCatalog());
}

TEST_F(ZConnectionTest, InformationPropertiesFollowTheEngine)
{
    struct
    {
        const char* m_dsi;
        const char* m_dbmsName;
        const char* m_catalogName;
        uint16_t m_nullCollation;
        uint32_t m_convertInteger;
        uint32_t m_conformance;
        // What the engine has no faithful form of, of all the ODBC functions.
        uint32_t m_noStringFunctions;
        uint32_t m_noNumericFunctions;
        uint32_t m_noTimedateFunctions;
        const char* m_likeEscape;
        uint16_t m_quotedCase;
    } engines[] = {
        {"Presto", "Presto", "Y", SQL_NC_LOW, 0, SQL_SC_SQL92_FULL, SQL_FN_STR_DIFFERENCE | SQL_FN_STR_SOUNDEX,
         SQL_FN_NUM_RAND, 0, "Y", SQL_IC_LOWER},
        {"Hive", "Hive", "N", SQL_NC_END, 0x804100, SQL_SC_SQL92_ENTRY, SQL_FN_STR_DIFFERENCE, SQL_FN_NUM_TRUNCATE,
         SQL_FN_TD_CURTIME | SQL_FN_TD_CURRENT_TIME, "N", SQL_IC_LOWER},
        {"Presto", "Presto", "Y", SQL_NC_LOW, 0, SQL_SC_SQL92_FULL, SQL_FN_STR_DIFFERENCE | SQL_FN_STR_SOUNDEX,
         SQL_FN_NUM_RAND, 0, "Y", SQL_IC_LOWER},
    };
    for (const auto& engine : engines)
    {
        ASSERT_FALSE(Connect(Base({{"DSI", engine.m_dsi}})).m_raised) << engine.m_dsi;
        EXPECT_EQ("`", Text(DSI_CONN_IDENTIFIER_QUOTE_CHAR));
        EXPECT_EQ("ZorbelODBC", Text(DSI_CONN_SERVER_NAME));
        EXPECT_EQ("0.8.1", Text(DSI_CONN_DBMS_VER));
        EXPECT_EQ(engine.m_dbmsName, Text(DSI_CONN_DBMS_NAME));
        EXPECT_EQ(engine.m_catalogName, Text(DSI_CONN_CATALOG_NAME));
        EXPECT_EQ(engine.m_nullCollation, m_connection->GetProperty(DSI_CONN_NULL_COLLATION)->GetUInt16Value());
        EXPECT_EQ(engine.m_quotedCase, m_connection->GetProperty(DSI_CONN_QUOTED_IDENTIFIER_CASE)->GetUInt16Value());
        EXPECT_EQ(engine.m_convertInteger, m_connection->GetProperty(DSI_CONN_CONVERT_INTEGER)->GetUInt32Value());
        EXPECT_EQ(engine.m_conformance, m_connection->GetProperty(DSI_CONN_SQL_CONFORMANCE)->GetUInt32Value());
        EXPECT_EQ(0x800100u, m_connection->GetProperty(DSI_CONN_CONVERT_VARCHAR)->GetUInt32Value());
        EXPECT_EQ(0u, m_connection->GetProperty(DSI_CONN_CONVERT_DATE)->GetUInt32Value());
        EXPECT_EQ(uint32_t(SQL_FN_CVT_CAST | SQL_FN_CVT_CONVERT),
                  m_connection->GetProperty(DSI_CONN_CONVERT_FUNCTIONS)->GetUInt32Value());
        EXPECT_EQ(0xFFFFFFu & ~engine.m_noStringFunctions,
                  m_connection->GetProperty(DSI_CONN_STRING_FUNCTIONS)->GetUInt32Value());
        EXPECT_EQ(0xFFFFFFu & ~engine.m_noNumericFunctions,
                  m_connection->GetProperty(DSI_CONN_NUMERIC_FUNCTIONS)->GetUInt32Value());
        EXPECT_EQ(0x1FFFFFu & ~engine.m_noTimedateFunctions,
                  m_connection->GetProperty(DSI_CONN_TIMEDATE_FUNCTIONS)->GetUInt32Value());
        EXPECT_EQ(engine.m_likeEscape, Text(DSI_CONN_LIKE_ESCAPE_CLAUSE));
        const std::string keywords = Text(DSI_CONN_KEYWORDS);
        if (std::string(engine.m_dsi) == "Hive")
        {
            EXPECT_EQ(0u, keywords.find("ADMIN,AFTER,ANALYZE,"));
            EXPECT_EQ(164, std::count(keywords.begin(), keywords.end(), ',') + 1);
        }
        else
        {
            EXPECT_EQ(0u, keywords.find("CUBE,LIMIT,GROUPING,")) << keywords;
        }
        m_connection->Disconnect();
    }
}

TEST_F(ZConnectionTest, DoubleQuotedIdentifierArgumentsFollowTheEngine)
{
    // One connection in turn to each engine: the filter factory, made once,
    // follows the engine connected now.
    struct
    {
        const char* m_dsi;
        const char* m_identifier;
        bool m_caseSensitive;
    } engines[] = {
        {"Presto", "De\"F", false},
        {"Hive", " \"De\"\"F\"", false},
        {"SQLCommand", "De\"F", true},
        {"Hive", " \"De\"\"F\"", false},
    };
    for (const auto& engine : engines)
    {
        ASSERT_FALSE(Connect(Base({{"DSI", engine.m_dsi}})).m_raised) << engine.m_dsi;
        IMetadataFilterFactory* factory = m_connection->GetMetadataFilterFactory();
        Kelvra::Support::AutoPtr<DSIMetadataFilter> filter(factory->CreateIdentifierFilter(
            Kelvra::Support::kelvra_wstring(" \"De\"\"F\" "), Kelvra::Support::kelvra_wstring("\\"),
            Kelvra::Support::kelvra_wstring("`"), DSI_TABLES_METADATA, DSI_TABLE_NAME_COLUMN_TAG, true));
        IDMetadataFilter* identifier = dynamic_cast<IDMetadataFilter*>(filter.Get());
        ASSERT_NE(nullptr, identifier) << engine.m_dsi;
        Kelvra::Support::kelvra_wstring value;
        identifier->GetStringFilterValue(value);
        EXPECT_EQ(engine.m_identifier, value.GetAsAnsiString(Kelvra::Support::ENC_UTF_8)) << engine.m_dsi;
        EXPECT_EQ(engine.m_caseSensitive, identifier->IsCaseSensitive()) << engine.m_dsi;
        m_connection->Disconnect();
    }
}

TEST_F(ZConnectionTest, SettingsReportAndNativeSql)
{
    DSIConnSettingResponseMap wanted;
    m_connection->UpdateConnectionSettings(Settings({}), wanted);
    EXPECT_EQ(4u, wanted.size());
    for (const char* key : {"APITOKEN", "DSI", "CLUSTER_LABEL", "ENDPOINT"})
    {
        EXPECT_EQ(1u, wanted.count(Kelvra::Support::kelvra_wstring(key))) << key;
    }
    for (auto& entry : wanted)
    {
        delete entry.second;
    }
    wanted.clear();
    m_connection->UpdateConnectionSettings(Settings({{"apitoken", ""}, {"DSI", ""}, {"CLUSTER_LABEL", ""}, {"ENDPOINT", ""}}),
                                           wanted);
    EXPECT_TRUE(wanted.empty());

    // Unconnected there is no engine to translate for; connected, the text comes
    // in the engine's dialect, and as written when it cannot be translated.
    Kelvra::Support::kelvra_wstring out;
    const Kelvra::Support::kelvra_wstring in("select {fn ucase('x')} from t");
    const CaughtError unconnected = CatchError([&] { m_connection->ToNativeSQL(in, out); });
    EXPECT_EQ("DSIReqSettingNotFound", unconnected.m_key) << unconnected;
    ASSERT_FALSE(Connect(Base({{"DSI", "Presto"}, {"CATALOG", "hive"}})).m_raised);
    m_connection->ToNativeSQL(in, out);
    EXPECT_EQ(Kelvra::Support::kelvra_wstring("SELECT upper('x' ) FROM \"t\""), out);
    m_connection->ToNativeSQL(Kelvra::Support::kelvra_wstring("select * from s.t"), out);
    EXPECT_EQ(Kelvra::Support::kelvra_wstring("SELECT * FROM \"hive\".\"s\".\"t\""), out);
    m_connection->ToNativeSQL(Kelvra::Support::kelvra_wstring("INSERT INTO t VALUES (1)"), out);
    EXPECT_EQ(Kelvra::Support::kelvra_wstring("INSERT INTO t VALUES (1)"), out);
    m_connection->Disconnect();
    DSIConnSettingRequestMap request;
    EXPECT_FALSE(m_connection->PromptDialog(wanted, request, nullptr, PROMPT_ALL));
}

TEST_F(ZConnectionTest, StatementsAreTheServiceDriversOwn)
{
    ASSERT_FALSE(Connect(Base()).m_raised);
    std::unique_ptr<Kelvra::DSI::IStatement> statement(m_connection->CreateStatement());
    EXPECT_NE(nullptr, dynamic_cast<ZorbelODBC::ZStatement*>(statement.get()));
}

TEST_F(ZConnectionTest, TheSharedLogLevelIsNeverChanged)
{
    Log().SetLogLevel(Kelvra::Support::LOG_WARNING);
    std::unique_ptr<Kelvra::DSI::IConnection> second(m_environment->CreateConnection());
    DSIConnSettingResponseMap wanted;
    m_connection->UpdateConnectionSettings(Base(), wanted);
    ASSERT_FALSE(Connect(Base()).m_raised);
    m_connection->Disconnect();
    EXPECT_EQ(Kelvra::Support::LOG_WARNING, Log().GetLogLevel());
}

TEST_F(ZConnectionTest, SecretsNeverReachTheLogOrADiagnostic)
{
    const std::string token = m_account.Token();
    const std::string password = "Planted-Proxy-Password-7";
    const std::string pwd = "Planted-PWD-8";
    const Pairs secrets = {{"PWD", pwd}, {"proxy_password", password}, {"PROXY_USERNAME", "someone"},
                           {"PROXY_ENABLED", "true"}, {"PROXY_HOST", "127.0.0.1"},
                           {"PROXY_PORT", std::to_string(ServiceEmulator::Instance().ProxyPort())}};
    std::vector<CaughtError> errors;
    Pairs failing = secrets;
    failing.push_back({"CLUSTER_LABEL", "nope"});
    errors.push_back(Connect(Base(failing)));
    m_account.AddFault("{\"path\": \"about\", \"action\": \"status\", \"status\": 500, \"body\": \"oops\"}");
    errors.push_back(Connect(Base(secrets)));
    failing = secrets;
    failing.push_back({"DSI", "Impala"});
    errors.push_back(Connect(Base(failing)));
    errors.push_back(Connect(Base({{"ENDPOINT", "http://127.0.0.1:1/"}, {"PWD", pwd}})));
    errors.push_back(Connect(Base({{"ENDPOINT", "http://someone:" + password + "@127.0.0.1:1/"}})));
    failing = secrets;
    failing.push_back({"proxy_password", password + "\r\n"});
    errors.push_back(Connect(Base(failing)));
    ASSERT_FALSE(Connect(Base(secrets)).m_raised);
    const std::string endpoint = ServiceEmulator::Instance().HttpUrl();
    ASSERT_FALSE(Connect(Base({{"ENDPOINT", endpoint.substr(0, 7) + "someone:" + pwd + "@" + endpoint.substr(7)}}))
                     .m_raised);

    for (const CaughtError& error : errors)
    {
        ASSERT_TRUE(error.m_raised);
        for (const std::string& secret : {token, password, pwd})
        {
            EXPECT_EQ(std::string::npos, error.m_text.find(secret)) << error;
            for (const std::string& parameter : error.m_parameters)
            {
                EXPECT_EQ(std::string::npos, parameter.find(secret)) << error;
            }
        }
    }
    bool settingsLogged = false;
    for (const std::string& line : Log().m_lines)
    {
        settingsLogged = settingsLogged || line.find("Connect: PROXY_USERNAME = someone") != std::string::npos;
        for (const std::string& secret : {token, password, pwd})
        {
            EXPECT_EQ(std::string::npos, line.find(secret)) << line;
        }
    }
    EXPECT_TRUE(settingsLogged);
}

TEST_F(ZConnectionTest, ReconnectsAfterDisconnect)
{
    ASSERT_FALSE(Connect(Base({{"DSN", "zorbel-demo"}})).m_raised);
    EXPECT_EQ(Kelvra::Support::kelvra_wstring("zorbel-demo"), m_connection->GetDataSourceName());
    m_connection->Disconnect();
    EXPECT_EQ(nullptr, m_connection->GetInterface());
    EXPECT_TRUE(m_connection->GetDataSourceName().IsEmpty());
    ASSERT_FALSE(Connect(Base({{"DSI", "Presto"}})).m_raised);
    EXPECT_EQ(ZorbelODBC::INTERFACE_PRESTO, m_connection->GetInterfaceType());
}

} // namespace
