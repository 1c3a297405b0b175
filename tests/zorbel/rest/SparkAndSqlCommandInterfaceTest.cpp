#include "zorbel/rest/SornaInterface.h"
#include "zorbel/rest/SparkInterface.h"

#include "testlib/RecordingLogger.h"
#include "testlib/zorbel/CaughtError.h"
#include "testlib/zorbel/ServiceEmulator.h"

#include <gtest/gtest.h>

using Kelvra::Testing::CatchError;
using Kelvra::Testing::CaughtError;
using Kelvra::Testing::EmulatorAccount;
using Kelvra::Testing::RecordingLogger;
using Kelvra::Testing::ServiceEmulator;

namespace {

class SparkAndSqlCommandInterfaceTest : public ::testing::Test
{
protected:
    zorbel::InterfaceSettings Settings(const EmulatorAccount& account, const std::string& label = "") const
    {
        zorbel::InterfaceSettings settings;
        settings.endpoint = ServiceEmulator::Instance().HttpUrl();
        settings.apiToken = account.Token();
        settings.clusterLabel = label;
        settings.useS3 = false;
        return settings;
    }

    static int CountPath(const EmulatorAccount& account, const std::string& path)
    {
        int count = 0;
        rapidjson::Document requests = account.Requests();
        for (const rapidjson::Value& request : requests.GetArray())
        {
            count += path == request["path"].GetString() ? 1 : 0;
        }
        return count;
    }

    RecordingLogger m_log;
};

TEST_F(SparkAndSqlCommandInterfaceTest, SparkChecksTheApplication)
{
    EmulatorAccount account("\"apps\": [{\"id\": 7}, {\"name\": \"no id\"}, {\"id\": 42}]");
    zorbel::SparkInterface spark(Settings(account, "default"), "42", &m_log);
    EXPECT_EQ(0, CountPath(account, "/api/v1.2/apps")) << "checked when it opens";
    spark.Open();
    EXPECT_EQ(3, spark.GetDataSourceType());
    EXPECT_EQ("api/v1.2/commands?command_type=SparkCommand&command_source=ODBC&language=sql&app_id=42&label=default",
              spark.GetCommandUrl());
    EXPECT_EQ(1, CountPath(account, "/api/v1.2/apps"));

    const struct
    {
        const char* m_appId;
        const char* m_key;
        int m_appRequests;
    } refused[] = {{"43", "ZSparkAppNotFound", 1}, {"42&label=x", "ZInvalidAPPID", 0}, {"", "ZInvalidAPPID", 0},
                   {" 42", "ZInvalidAPPID", 0}, {"99999999999999999999999", "ZSparkAppNotFound", 1}};
    for (const auto& c : refused)
    {
        EmulatorAccount other("\"apps\": [{\"id\": 7}, {\"id\": 42}]");
        m_log.m_lines.clear();
        const CaughtError error =
            CatchError([&] { zorbel::SparkInterface(Settings(other), c.m_appId, &m_log).Open(); });
        EXPECT_EQ(c.m_key, error.m_key) << c.m_appId;
        EXPECT_EQ(c.m_appRequests, CountPath(other, "/api/v1.2/apps")) << c.m_appId;
        if (std::string(c.m_key) == "ZSparkAppNotFound")
        {
            EXPECT_EQ(c.m_appId, error.Parameter(0));
            ASSERT_FALSE(m_log.m_lines.empty());
            EXPECT_EQ("ERROR zorbel::SparkInterface::checkAppId: Spark App Not Found", m_log.m_lines.back());
        }
        else
        {
            EXPECT_EQ(Kelvra::Support::DIAG_INVALID_AUTH_SPEC, error.m_state) << c.m_appId;
        }
    }
}

TEST_F(SparkAndSqlCommandInterfaceTest, BodiesAndCommandPaths)
{
    EmulatorAccount account("\"apps\": [{\"id\": 5}]");
    zorbel::SparkInterface spark(Settings(account), "5", &m_log);
    spark.Open();
    EXPECT_EQ("{\"sql\": \"select `a` from t where s = 'x\\\"y'\\n\"}",
              spark.MakeQueryString("select `a` from t where s = 'x\"y'\n", false));

    zorbel::SornaInterface sql(Settings(account, "default"), &m_log);
    sql.Open();
    EXPECT_EQ(2, sql.GetDataSourceType());
    EXPECT_EQ("api/v1.2/commands?command_type=SqlCommand&command_source=ODBC", sql.GetCommandUrl());
    const struct
    {
        const char* m_sql;
        const char* m_sent;
    } bodies[] = {{"select \"a\", \"b c\" from \"t\"", "select \\\"a\\\", \\\"b c\\\" from \\\"t\\\""},
                  {"select '`kept`', x from t", "select '`kept`', x from t"},
                  {"select 'it''s `here`' from t", "select 'it''s `here`' from t"}};
    for (const auto& body : bodies)
    {
        EXPECT_EQ(std::string("{\"query\": \"") + body.m_sent + "\"}", sql.MakeQueryString(body.m_sql, false))
            << body.m_sql;
    }

    // The service receives exactly that text, on the engine's own path: the
    // text is the engine's already (its names quoted as it reads them).
    sql.IssueCommandAndFetchQueryId("select '`kept`', \"id\" from customers", false);
    rapidjson::Document commands = account.Commands();
    ASSERT_EQ(1u, commands.Size());
    EXPECT_STREQ("SqlCommand", commands[0]["command_type"].GetString());
    EXPECT_STREQ("query", commands[0]["query_field"].GetString());
    EXPECT_STREQ("select '`kept`', \"id\" from customers", commands[0]["text"].GetString());
    EXPECT_TRUE(commands[0]["label"].IsNull());
}

TEST_F(SparkAndSqlCommandInterfaceTest, SchemaIsTheArrayOfTheQueryLog)
{
    EmulatorAccount account("\"apps\": [{\"id\": 5}]");
    zorbel::SparkInterface spark(Settings(account), "5", &m_log);
    zorbel::SornaInterface sql(Settings(account), &m_log);
    const struct
    {
        const char* m_qlog;
        bool m_valid;
    } cases[] = {{"{\"ZORB-QUERY-SCHEMA\": [{\"ColumnName\": \"a\", \"ColumnType\": \"int\"}]}", true},
                 {"{\"ZORB-QUERY-SCHEMA\": {\"q\": [{\"ColumnName\": \"a\", \"ColumnType\": \"int\"}]}}", true},
                 {"{\"ZORB-QUERY-SCHEMA\": {\"q\": {\"ColumnName\": \"a\"}}}", false},
                 {"{\"ZORB-QUERY-SCHEMA\": \"text\"}", false}};
    for (zorbel::Interface* engine : {static_cast<zorbel::Interface*>(&spark), static_cast<zorbel::Interface*>(&sql)})
    {
        for (const auto& c : cases)
        {
            rapidjson::Document status;
            rapidjson::Document qlog;
            qlog.Parse(c.m_qlog);
            rapidjson::Value schema;
            const CaughtError error = CatchError([&] { engine->PathToSchema(status, schema, 1, qlog); });
            if (c.m_valid)
            {
                EXPECT_FALSE(error.m_raised) << c.m_qlog;
                ASSERT_TRUE(schema.IsArray()) << c.m_qlog;
                EXPECT_STREQ("a", schema[0]["ColumnName"].GetString());
            }
            else
            {
                EXPECT_EQ("JSONParseFailure", error.m_key) << c.m_qlog;
            }
        }
    }
}

} // namespace
