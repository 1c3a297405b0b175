/*
 * Checks what the Hive and Presto interfaces send when they connect and submit a command, and how
 * they take the replies. The fixture holds the settings; a test changes them first and then calls
 * Make(), which builds an interface and opens it against the emulated service. The requests and
 * commands are read back from the emulator's records for the fixture's account, and log lines from
 * the recording logger. Scenarios and faults must be added before the call they are to change.
 */
#include "zorbel/rest/Interface.h"

#include "testlib/RecordingLogger.h"
#include "testlib/zorbel/CaughtError.h"
#include "testlib/zorbel/ServiceEmulator.h"
#include "zorbel/rest/HiveInterface.h"
#include "zorbel/rest/PrestoInterface.h"
#include "zorbel/storage/ZCloudStorageClient.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Kelvra::Testing::CatchError;
using Kelvra::Testing::CaughtError;
using Kelvra::Testing::EmulatorAccount;
using Kelvra::Testing::RecordingLogger;
using Kelvra::Testing::ServiceEmulator;
using zorbel::HiveInterface;
using zorbel::InterfaceSettings;
using zorbel::PrestoInterface;

namespace {

// Compared byte for byte with what the service received, so the space before the last line feed
// counts.
const std::string HIVE_PREFIX =
    "set hive.cli.print.header=false;\nset hive.resultset.use.unique.column.names=false; \n";
const std::string PRESTO_STREAM_PREFIX =
    "set session hive.zorbel_enable_output_filesize_stepped = true;\nset session auto_retry = false;\n";

class InterfaceTest : public ::testing::Test
{
protected:
    // The argument holds members of a JSON object without its braces. The second cluster label
    // contains characters with a meaning in URLs, for the test of the encoding.
    explicit InterfaceTest(const std::string& account = "\"clusters\": {\"default\": 1, \"a/b&c\": 2}") :
        m_account(account)
    {
        m_settings.endpoint = ServiceEmulator::Instance().HttpUrl();
        m_settings.apiToken = m_account.Token();
        m_settings.http.m_lowSpeedTimeoutSeconds = 5;
    }

    // Open() runs in here, so a refused connection throws out of Make() and the unique_ptr frees
    // the half-opened engine. A test that needs the state before opening must build the interface
    // itself.
    template <typename T>
    std::unique_ptr<T> Make()
    {
        std::unique_ptr<T> engine(new T(m_settings, &m_log));
        engine->Open();
        return engine;
    }

    // The SQL text of each submitted command as the service decoded it.
    std::vector<std::string> SubmittedTexts()
    {
        std::vector<std::string> texts;
        rapidjson::Document commands = m_account.Commands();
        for (const rapidjson::Value& command : commands.GetArray())
        {
            // Copied with its length, as a submitted text may hold a zero byte.
            texts.emplace_back(command["text"].GetString(), command["text"].GetStringLength());
        }
        return texts;
    }

    // Gives each request as one line, such as "GET /api/v1.2/about", with "?" and the query added
    // only when there is one. Tests compare the whole list, so an extra request shows up as well.
    std::vector<std::string> RequestPaths()
    {
        std::vector<std::string> paths;
        rapidjson::Document requests = m_account.Requests();
        for (const rapidjson::Value& request : requests.GetArray())
        {
            std::string path = request["path"].GetString();
            if (request["query"].GetStringLength() > 0)
            {
                path += std::string("?") + request["query"].GetString();
            }
            paths.push_back(request["method"].GetString() + std::string(" ") + path);
        }
        return paths;
    }

    EmulatorAccount m_account;
    InterfaceSettings m_settings;
    RecordingLogger m_log;
};

TEST_F(InterfaceTest, ConnectsWithoutALabelAndSubmitsToTheEnginePath)
{
    m_settings.endpoint.pop_back(); // no trailing "/": the interface adds it
    std::unique_ptr<HiveInterface> hive = Make<HiveInterface>();
    EXPECT_EQ(ServiceEmulator::Instance().HttpUrl(), hive->GetServiceEndpoint().m_baseUrl);
    EXPECT_EQ("api/v1.2/commands?command_type=HiveCommand&command_source=ODBC", hive->GetCommandUrl());
    EXPECT_EQ(1, hive->GetDataSourceType());
    EXPECT_FALSE(hive->AreCatalogsSupported());
    EXPECT_GE(hive->IssueCommandAndFetchQueryId("select 1", false), 1000);

    std::unique_ptr<PrestoInterface> presto = Make<PrestoInterface>();
    EXPECT_EQ("api/v1.2/commands?command_type=PrestoCommand&command_source=ODBC", presto->GetCommandUrl());
    EXPECT_EQ(2, presto->GetDataSourceType());
    EXPECT_TRUE(presto->AreCatalogsSupported());

    // Two connections and one submission make three requests; the Presto interface only connects.
    const std::vector<std::string> paths = RequestPaths();
    ASSERT_EQ(3u, paths.size());
    EXPECT_EQ("GET /api/v1.2/about", paths[0]); // no label: no cluster check
    EXPECT_EQ("POST /api/v1.2/commands?command_type=HiveCommand&command_source=ODBC", paths[1]);
    EXPECT_EQ("GET /api/v1.2/about", paths[2]);
}

TEST_F(InterfaceTest, OnlyOpeningTalksToTheService)
{
    m_settings.clusterLabel = "default";
    HiveInterface hive(m_settings, &m_log);
    EXPECT_TRUE(RequestPaths().empty()) << "the constructor sends nothing";
    // The storage client exists before Open(), without any result locations, so code that asks for
    // it early gets an object and not null.
    ASSERT_NE(nullptr, hive.GetStorageClient()) << "inline results only, until it opens";
    EXPECT_TRUE(hive.GetStorageClient()->getResultLocations().empty());
    hive.Open();
    EXPECT_EQ((std::vector<std::string>{"GET /api/v1.2/about", "GET /api/v2/clusters/default"}), RequestPaths());
}

TEST_F(InterfaceTest, LabelIsCheckedAndEncodedAsOneSegment)
{
    // Without encoding, the slash would split the path in two and the ampersand would start
    // another query parameter. The same encoded form must appear in the command URL and in the
    // cluster check.
    m_settings.clusterLabel = "a/b&c";
    std::unique_ptr<HiveInterface> hive = Make<HiveInterface>();
    EXPECT_EQ("api/v1.2/commands?command_type=HiveCommand&command_source=ODBC&label=a%2Fb%26c",
              hive->GetCommandUrl());
    hive->IssueCommandAndFetchQueryId("select 1", false);

    const std::vector<std::string> paths = RequestPaths();
    ASSERT_EQ(3u, paths.size());
    EXPECT_EQ("GET /api/v2/clusters/a%2Fb%26c", paths[1]);
    rapidjson::Document commands = m_account.Commands();
    EXPECT_STREQ("a/b&c", commands[0]["label"].GetString()); // one query value, not two
}

TEST_F(InterfaceTest, UnknownLabelFailsTheConnection)
{
    m_settings.clusterLabel = "no-such-cluster";
    // The error comes out of Open(), so the caller never gets an interface for a cluster that does
    // not exist.
    const CaughtError missing = CatchError([&] { Make<HiveInterface>(); });
    EXPECT_EQ("ClusterLabelNotFound", missing.m_key) << missing;
    EXPECT_EQ("no-such-cluster", missing.Parameter(0));
    EXPECT_NE(std::string::npos, m_log.m_lines.back().find("HiveInterface::Interface: Cluster Label Not Found"));

    // A reply that is an object without "id" does not name a cluster either.
    m_settings.clusterLabel = "default";
    // The label itself exists on the account; this fault replaces the service's answer for one
    // request only, so the next check needs its own fault.
    m_account.AddFault("{\"path\": \"clusters/default$\", \"action\": \"reply\", \"body\": \"{\\\"state\\\": 1}\"}");
    EXPECT_EQ("ClusterLabelNotFound", CatchError([&] { Make<PrestoInterface>(); }).m_key);
    // Other service errors of the check pass through.
    m_account.AddFault("{\"path\": \"clusters/default$\", \"action\": \"non_json_500\"}");
    EXPECT_EQ("ZServerError", CatchError([&] { Make<PrestoInterface>(); }).m_key);
}

TEST_F(InterfaceTest, ProviderIsTheStringMemberOrEmpty)
{
    struct
    {
        const char* m_about; // reply body of api/v1.2/about
        const char* m_provider;
    } cases[] = {
        {"{\"provider\": \"aws\"}", "aws"},   {"{\"provider\": \"AWS\"}", "AWS"},
        {"{\"provider\": \"\"}", ""},         {"{\"provider\": null}", ""},
        {"{\"provider\": 5}", ""},            {"{}", ""},
        {"[\"aws\"]", ""},
    };
    // Opened before any fault is added, so its own "about" request uses none of them. Each call of
    // DetectCloudStorageProvider() then asks the service again and meets the reply of its case.
    std::unique_ptr<HiveInterface> hive = Make<HiveInterface>();
    for (const auto& c : cases)
    {
        std::string json = "{\"path\": \"about$\", \"action\": \"reply\", \"body\": \"";
        for (const char* p = c.m_about; *p; ++p)
        {
            // The body is JSON inside a JSON string, so its quotes need a backslash. The bodies
            // above hold no backslashes, which would need one too.
            json += *p == '"' ? std::string("\\\"") : std::string(1, *p);
        }
        m_account.AddFault(json + "\"}");
        // The value comes back in the case it was sent in, and a null, a number, a missing member
        // or a reply that is no object all give an empty string without an error.
        EXPECT_EQ(c.m_provider, hive->DetectCloudStorageProvider()) << c.m_about;
    }
    // An account whose store gives no keys still connects (inline results work).
    m_settings.apiToken = EmulatorAccount("\"provider\": \"aws\"").Token();
    EXPECT_NE(nullptr, Make<PrestoInterface>()->GetStorageClient());
}

TEST_F(InterfaceTest, HiveBodyCarriesTheSettingsAndTheTextExactly)
{
    std::unique_ptr<HiveInterface> hive = Make<HiveInterface>();
    // Holds what a JSON body has to escape: quotes, backslashes, line ends and control characters
    // down to the zero byte.
    static const char SQL[] = "select 'it''s', \"q\\\"x\", '\\\\' from t\twhere a = '\r\n\x01\x1f' -- \0 end";
    // The length comes from the array, less its closing zero; building from the pointer alone
    // would cut the text at the inner zero byte.
    const std::string sql(SQL, sizeof(SQL) - 1);
    hive->IssueCommandAndFetchQueryId(sql, false);
    // Hive puts its settings before a DDL statement too, whereas Presto adds its prefix to queries
    // only.
    hive->IssueCommandAndFetchQueryId("drop table x", true);
    const std::vector<std::string> texts = SubmittedTexts();
    ASSERT_EQ(2u, texts.size());
    EXPECT_EQ(HIVE_PREFIX + sql, texts[0]);
    EXPECT_EQ(HIVE_PREFIX + "drop table x", texts[1]);
}

TEST_F(InterfaceTest, PrestoStreamsOnlyQueriesAndSendsTheTextAsItComes)
{
    // The text is the engine's already: nothing in it is taken away.
    m_settings.streamResults = true;
    std::unique_ptr<PrestoInterface> streaming = Make<PrestoInterface>();
    // Of the three submissions only this one is both a query and streamed, so it alone gets the
    // prefix. The backticks inside names, literals and comments must arrive as they are.
    streaming->IssueCommandAndFetchQueryId("select \"a\" from \"t`u\" where b = 'x`y''`'", false);
    streaming->IssueCommandAndFetchQueryId("create table \"t\" (a int) -- `", true);
    m_settings.streamResults = false;
    Make<PrestoInterface>()->IssueCommandAndFetchQueryId("select 'a`'", false);

    const std::vector<std::string> texts = SubmittedTexts();
    ASSERT_EQ(3u, texts.size());
    EXPECT_EQ(PRESTO_STREAM_PREFIX + "select \"a\" from \"t`u\" where b = 'x`y''`'", texts[0]);
    EXPECT_EQ("create table \"t\" (a int) -- `", texts[1]);
    EXPECT_EQ("select 'a`'", texts[2]);
}

TEST_F(InterfaceTest, ReplyIdAndPathOfEachCommand)
{
    std::unique_ptr<HiveInterface> hive = Make<HiveInterface>();
    // Starts with a value, so the test can tell a path that was written or cleared from one that
    // was left alone.
    std::string path = "unchanged";
    const int32_t id = hive->IssueCommandAndFetchQueryId("select 1", false, &path);
    EXPECT_EQ("zorbel/results/" + std::to_string(id), path);
    // The storage client is given the same path, as it looks for the result files there.
    EXPECT_EQ(path, hive->GetStorageClient()->GetCommandPath());

    // A reply without "path" clears it: the next listing never reads the
    // previous command's files.
    m_account.AddScenario("{\"match\": \"nopath\", \"script\": {\"no_path\": true}}");
    hive->IssueCommandAndFetchQueryId("select 'nopath'", false, &path);
    EXPECT_EQ("", path);
    EXPECT_EQ("", hive->GetStorageClient()->GetCommandPath());

    m_account.AddScenario("{\"match\": \"negative\", \"script\": {\"id\": -5}}");
    // A negative id is passed on as it comes, so callers must not read the sign as a failure; a
    // missing id raises an error instead.
    EXPECT_EQ(-5, hive->IssueCommandAndFetchQueryId("select 'negative'", false));

    m_account.AddScenario("{\"match\": \"noid\", \"script\": {\"id\": \"missing\"}}");
    EXPECT_EQ("QueryIdMissing", CatchError([&] { hive->IssueCommandAndFetchQueryId("select 'noid'", false); }).m_key);
    EXPECT_NE(std::string::npos, m_log.m_lines.back().find("Id not present in the Json Received"));
}

TEST_F(InterfaceTest, SqlIsLoggedAtDebugAndTheTokenNever)
{
    std::unique_ptr<PrestoInterface> presto = Make<PrestoInterface>();
    const int32_t id = presto->IssueCommandAndFetchQueryId("select 'personal data'", false);
    const std::string expected = "DEBUG zorbel::PrestoInterface::IssueCommandAndFetchQueryId: Query: select "
                                 "'personal data' Query Id: " + std::to_string(id);
    bool found = false;
    for (const std::string& line : m_log.m_lines)
    {
        // The whole line must match, including the level, the method name and the id.
        found = found || line == expected;
        // Holds for every line at every level, those from connecting included.
        EXPECT_EQ(std::string::npos, line.find(m_account.Token())) << line;
        // Both level names have five letters, so one prefix length serves. A statement may contain
        // personal data and must stay out of these levels.
        if (line.compare(0, 5, "FATAL") == 0 || line.compare(0, 5, "ERROR") == 0)
        {
            EXPECT_EQ(std::string::npos, line.find("personal data")) << line;
        }
    }
    EXPECT_TRUE(found) << expected;
}

TEST(InterfaceTextTest, NamesMadeOnlyOfDotsNameNothing)
{
    for (const char* name : {".", "..", "...", "...."})
    {
        EXPECT_TRUE(zorbel::Interface::IsMadeOfDots(name)) << name;
    }
    // An empty name has no dots and gives false. The text is taken literally: "%2E%2E" is not
    // decoded first, so a caller must pass the name before it is encoded.
    for (const char* name : {"", "a.", ".a", "a..b", "./", ". ", "%2E%2E"})
    {
        EXPECT_FALSE(zorbel::Interface::IsMadeOfDots(name)) << name;
    }
}

} // namespace
