/*
 * Drives commands through ZQuery and the engine interfaces against an emulated HTTP service, from
 * submission through status polling to rows, errors, query logs and kills. The fixture opens two
 * Hive interfaces on one account, and Run() submits a statement and follows it to its end into the
 * shared ZResult. Scenarios matched on the statement and faults matched on the request steer the
 * replies, so they must be registered before the request they are to affect. The polling loop
 * reads a fake clock, so its pauses cost no real time and can be compared exactly. Type names and
 * ODBC type codes are checked from tables without running a command.
 */
#include "zorbel/rest/Interface.h"

#include "testlib/RecordingLogger.h"
#include "testlib/RecordingWarningListener.h"
#include "testlib/zorbel/CaughtError.h"
#include "testlib/zorbel/ServiceEmulator.h"
#include "zorbel/dsi/ZResult.h"
#include "zorbel/http/JsonText.h"
#include "zorbel/query/ZQuery.h"
#include "zorbel/rest/HiveInterface.h"
#include "zorbel/rest/PrestoInterface.h"
#include "zorbel/rest/ServiceTypes.h"
#include "zorbel/results/ResultSet.h"

#include <gtest/gtest.h>
#include <sqlext.h>

#include <memory>
#include <string>
#include <vector>

using Kelvra::Testing::CatchError;
using Kelvra::Testing::CaughtError;
using Kelvra::Testing::EmulatorAccount;
using Kelvra::Testing::RecordingLogger;
using Kelvra::Testing::ServiceEmulator;
using zorbel::ZQuery;
using ZorbelODBC::ZResult;

namespace {

// Time moves only when the loop sleeps, by exactly the pause asked for.
class FakeClock : public zorbel::PollClock
{
public:
    std::chrono::steady_clock::time_point Now() override { return m_start + m_elapsed; }
    void Sleep(std::chrono::milliseconds duration) override
    {
        // The pause passes at once: time jumps forward and the length is kept, so a test can check
        // both how often and how long the loop waited.
        m_elapsed += duration;
        m_sleeps.push_back(duration.count());
    }
    // Moves time without recording a pause, so m_sleeps holds only what the loop itself asked for.
    void Advance(std::chrono::milliseconds duration) { m_elapsed += duration; }

    // A fixed start, one hour after the clock's epoch, makes the times the same in every run.
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::time_point(std::chrono::hours(1));
    std::chrono::milliseconds m_elapsed{0};
    std::vector<long long> m_sleeps;
};

class InterfaceStatusTest : public ::testing::Test
{
protected:
    InterfaceStatusTest()
    {
        zorbel::InterfaceSettings settings;
        settings.endpoint = ServiceEmulator::Instance().HttpUrl();
        settings.apiToken = m_account.Token();
        // One settings object serves both interfaces: m_hive is built with useS3 off, and
        // m_hiveFiles after it has been switched on.
        settings.useS3 = false;
        // Bounds of a few seconds let the test with the stalled kill request end soon.
        settings.http.m_lowSpeedTimeoutSeconds = 2;
        settings.http.m_requestTimeoutSeconds = 3;
        m_hive.reset(new zorbel::HiveInterface(settings, &m_log));
        m_hive->Open();
        // Set after Open(), so the fake time covers the polling and not the connecting.
        m_hive->SetClock(&m_clock);
        settings.useS3 = true;
        m_hiveFiles.reset(new zorbel::HiveInterface(settings, &m_log));
        m_hiveFiles->Open();
        m_hiveFiles->SetClock(&m_clock);
        m_query.reset(new ZQuery(m_hive.get(), &m_log));
        // With direct execution the wait fills in the result columns itself; without it the row
        // store must hold them already.
        m_query->SetDirectExecution(true);
    }

    // Submits the text (with a script when given) and follows it to its end.
    CaughtError Run(const std::string& sql, const std::string& script = "", bool isDdl = false)
    {
        if (!script.empty())
        {
            // The statement is pasted into the JSON as it is, so one that comes with a script must
            // hold no double quote or backslash.
            m_account.AddScenario("{\"match\": \"" + sql + "$\", \"script\": " + script + "}");
        }
        // The submission stands outside CatchError, so a failure here ends the test instead of
        // being returned as the outcome of the wait. The id is stored before the wait, so tests
        // can use m_lastId even when the wait raises an error.
        const int32_t id = m_hive->IssueCommandAndFetchQueryId(sql, isDdl);
        m_lastId = id;
        return CatchError([&] { m_query->WaitForQueryToFinishAndFetchResults(id, &m_result, isDdl); });
    }

    // Reads what the row store of m_result holds at the moment as plain strings, row by row, so a
    // test can compare the whole result in one expectation.
    std::vector<std::vector<std::string> > Rows()
    {
        std::vector<std::vector<std::string> > rows;
        zorbel::ResultSet* store = m_result.GetRowStore();
        for (size_t r = 0; r < store->GetRowCount(); ++r)
        {
            std::vector<std::string> row;
            for (size_t c = 0; c < store->GetColumnCount(); ++c)
            {
                // Built from pointer and length, because a field may hold a zero byte that would
                // end a C string early.
                row.emplace_back(store->GetFieldData(r, c), store->GetField(r, c).m_length);
            }
            rows.push_back(row);
        }
        return rows;
    }

    // Counts the account's requests whose path contains the given part. The query string is a
    // separate member of the record and is not searched.
    size_t CountRequests(const std::string& pathPart)
    {
        size_t count = 0;
        rapidjson::Document requests = m_account.Requests();
        for (const rapidjson::Value& request : requests.GetArray())
        {
            // The comparison is evaluated before the addition and gives one or zero.
            count += std::string(request["path"].GetString()).find(pathPart) != std::string::npos;
        }
        return count;
    }

    bool Logged(const std::string& text)
    {
        for (const std::string& line : m_log.m_lines)
        {
            if (line.find(text) != std::string::npos)
            {
                return true;
            }
        }
        return false;
    }

    // Members are destroyed in reverse order, so the query goes before the interfaces it points
    // to, and those go before the clock and the logger whose addresses they were given. Keep this
    // order when adding members.
    EmulatorAccount m_account;
    RecordingLogger m_log;
    FakeClock m_clock;
    std::unique_ptr<zorbel::HiveInterface> m_hive;
    std::unique_ptr<zorbel::HiveInterface> m_hiveFiles;
    std::unique_ptr<ZQuery> m_query;
    ZResult m_result{new zorbel::ResultSet(), &m_log, true, nullptr, true};
    int32_t m_lastId = 0;
};

// The pause depends on the time since the start, in steps of 50, 1000 and 2000 ms.
TEST_F(InterfaceStatusTest, PauseGrowsWithTheTimeSinceTheStart)
{
    const struct
    {
        long long m_seconds;
        long long m_pause;
    } cases[] = {{0, 50}, {9, 50}, {10, 1000}, {24, 1000}, {25, 2000}, {600, 2000}};
    for (const auto& c : cases)
    {
        FakeClock clock;
        m_hive->SetClock(&clock);
        const auto start = clock.Now();
        // The added 999 ms puts each case at the very end of its second. At 9.999 s the pause is
        // still 50 ms and at 24.999 s still 1000 ms, so neither step comes before 10 s and 25 s.
        clock.Advance(std::chrono::seconds(c.m_seconds) + std::chrono::milliseconds(999));
        EXPECT_EQ(c.m_pause, m_hive->CalculateSleepTime(start).count()) << c.m_seconds << " s";
    }
}

TEST_F(InterfaceStatusTest, DoneAfterPollsFetchesTheInlineRows)
{
    const CaughtError error = Run("select name, amount, active from customers join orders on id = customer_id "
                                  "order by order_id",
                                  "{\"polls\": 3}");
    ASSERT_FALSE(error.m_raised) << error;
    EXPECT_EQ(ZQuery::STATE_DONE, m_query->GetState());
    // Three replies say that the command still runs and the fourth says done, so four requests
    // have three pauses between them. All fall in the first ten seconds, hence 50 ms each.
    EXPECT_EQ((std::vector<long long>{50, 50, 50}), m_clock.m_sleeps);
    EXPECT_EQ(4u, CountRequests("/status_with_results"));
    zorbel::ResultSet* store = m_result.GetRowStore();
    ASSERT_EQ(3u, store->GetColumnCount());
    EXPECT_EQ((std::vector<std::string>{"string", "decimal(12,2)", "boolean"}), store->GetColumnTypes());
    EXPECT_EQ((std::vector<std::vector<std::string> >{{"Ada Lovelace", "12.34", "true"},
                                                      {"Ada Lovelace", "99.99", "true"},
                                                      {"Brian O'Neil", "0.01", "false"}}),
              Rows());
    // The three pauses add up to 150 ms of fake time, which the log gives in whole seconds as 0.
    EXPECT_TRUE(Logged("query id: " + std::to_string(m_lastId) + "  time taken to complete: 0s"));
}

TEST_F(InterfaceStatusTest, StatementsWithoutRowsAndPreparedQueriesSkipTheColumns)
{
    ASSERT_FALSE(Run("create table t2 (a int)", "", true).m_raised);
    EXPECT_EQ(0u, m_result.GetRowStore()->GetColumnCount());
    // A prepared query's row store holds the columns that the prepare read.
    m_query->SetDirectExecution(false);
    // Added by hand in place of a prepare. If the run read the columns again, the store would end
    // with two instead of one.
    m_result.GetRowStore()->AddColumn("one", "int");
    ASSERT_FALSE(Run("select 1 as one").m_raised);
    EXPECT_EQ(1u, m_result.GetRowStore()->GetColumnCount());
    EXPECT_EQ((std::vector<std::vector<std::string> >{{"1"}}), Rows());
}

TEST_F(InterfaceStatusTest, ErrorCarriesTheAnalysisLinkAndTheErrorLog)
{
    // No script is given: the emulator itself rejects the unknown table, so the text of the error
    // log comes from its own run of the statement.
    const CaughtError error = Run("select * from no_such_table");
    EXPECT_EQ("ZUnknownError", error.m_key);
    // The first parameter is a link made of the service address and the command id; the address
    // ends with a slash, so none is added here. The second parameter carries the error log.
    EXPECT_EQ(ServiceEmulator::Instance().HttpUrl() + "v2/analyze?command_id=" + std::to_string(m_lastId),
              error.Parameter(0));
    EXPECT_NE(std::string::npos, error.Parameter(1).find("no such table")) << error;
    EXPECT_EQ(ZQuery::STATE_ERROR, m_query->GetState());
    // The result is marked as failed as well as the query, so a caller that ignores the error and
    // fetches gets the same error again and not an empty result.
    EXPECT_TRUE(m_result.IsFailed());
    EXPECT_TRUE(Logged("Unknown Error: SemanticException"));
    // The fetch reports the command's own failure.
    EXPECT_EQ("ZUnknownError", CatchError([&] { m_result.GetNextChunk(); }).m_key);
}

TEST_F(InterfaceStatusTest, CancelledByTheServiceOrTheClient)
{
    // The service reports the cancellation here: one poll finds the command running and the next
    // finds it cancelled.
    CaughtError error = Run("select 1", "{\"polls\": 1, \"final\": \"cancelled\"}");
    EXPECT_EQ("ZExecuteOperationCancelled", error.m_key);
    EXPECT_EQ(Kelvra::Support::DIAG_OPERATION_CANCELED, error.m_state);
    EXPECT_EQ(std::to_string(m_lastId), error.Parameter(0));
    EXPECT_EQ(ZQuery::STATE_CANCELLED, m_query->GetState());
    EXPECT_TRUE(m_result.IsFailed());

    // Now the client has cancelled: the state is set before the wait begins, and the wait raises
    // the same error for a command that the service would have finished. A new query and result
    // are used because those of the fixture already ended as cancelled and failed.
    ZQuery cancelled(m_hive.get(), &m_log);
    cancelled.SetState(ZQuery::STATE_CANCELLED);
    ZResult result(new zorbel::ResultSet(), &m_log, true, nullptr, true);
    const int32_t id = m_hive->IssueCommandAndFetchQueryId("select 2", false);
    error = CatchError([&] { cancelled.WaitForQueryToFinishAndFetchResults(id, &result, false); });
    EXPECT_EQ("ZExecuteOperationCancelled", error.m_key);
}

TEST_F(InterfaceStatusTest, ClosedCursorStopsThePollingAndKillsTheCommand)
{
    // Closed before the run, so the wait notices it before its first status request. It ends
    // without an error, and the 100 polls of the script are never made.
    m_result.CloseCursor();
    ASSERT_FALSE(Run("select 1", "{\"polls\": 100}").m_raised);
    rapidjson::Document requests = m_account.Requests();
    // The kill is the last thing sent, so it stands at the end of the recorded requests.
    const rapidjson::Value& kill = requests[requests.Size() - 1];
    EXPECT_STREQ("PUT", kill["method"].GetString());
    EXPECT_EQ("/api/v1.2/commands/" + std::to_string(m_lastId), std::string(kill["path"].GetString()));
    // The emulator records bodies as hex, so the text is decoded before it is compared.
    EXPECT_EQ("{\"status\": \"kill\"}", Kelvra::Testing::FromHex(kill["body_hex"].GetString()));
    EXPECT_EQ(0u, CountRequests("/status_with_results"));
}

// One way for a status request to fail, with the error key and the number of requests that must
// follow from it.
struct RetryCase
{
    const char* m_name;
    std::string m_fault; // JSON members of the fault on the status path
    std::string m_key;   // empty: the poll succeeds
    // Counts the first attempt too: two resets and then a good reply make 3.
    size_t m_requests;
};

// GoogleTest finds this overload through the argument's namespace and prints the name in failure
// messages instead of the bytes of the struct.
void PrintTo(const RetryCase& c, std::ostream* out)
{
    *out << c.m_name;
}

// Adds a parameter to the fixture. Each case gets a newly built fixture, so request counts and
// faults do not carry over.
class InterfaceRetryTest : public InterfaceStatusTest, public ::testing::WithParamInterface<RetryCase>
{
};

// Calls the status request directly and not through ZQuery, so the count shows the repeats inside
// one call and no polls of the waiting loop.
TEST_P(InterfaceRetryTest, StatusRequestsAreRepeatedAtMostSixTimes)
{
    const RetryCase& c = GetParam();
    const int32_t id = m_hive->IssueCommandAndFetchQueryId("select 1", false);
    // The fault names only the status path, so the submission is not disturbed and the requests
    // counted below are all status requests.
    m_account.AddFault("{\"path\": \"status_with_results\", " + c.m_fault + "}");
    rapidjson::Document document;
    std::string replyText;
    const CaughtError error = CatchError([&] { m_hive->GetQueryStatusWithResult(id, document, replyText); });
    EXPECT_EQ(c.m_key, error.m_key) << error;
    EXPECT_EQ(c.m_requests, CountRequests("/status_with_results"));
    if (c.m_key.empty())
    {
        // The double space is the place of the status, which is empty in this line.
        EXPECT_TRUE(Logged("query status is  and attempt number 2"));
        EXPECT_STREQ("done", document["status"].GetString());
    }
}

// Resets, replies that are not JSON and replies without a status are tried again, up to six
// requests in all. An error object is final only when its reply also has the status "error": then
// one request is enough, while the same kind of error without a status is tried six times. With
// two resets the third request succeeds; six resets use up every attempt.
INSTANTIATE_TEST_SUITE_P(
    Failures, InterfaceRetryTest,
    ::testing::Values(
        RetryCase{"TwoResetsThenSuccess", "\"action\": \"reset\", \"times\": 2", "", 3},
        RetryCase{"SixResets", "\"action\": \"reset\", \"times\": 6", "ZServiceUnreachable", 6},
        RetryCase{"NonJson500", "\"action\": \"non_json_500\", \"times\": null", "ZServerError", 6},
        RetryCase{"MissingStatus", "\"action\": \"reply\", \"body\": \"{\\\"id\\\": 1}\", \"times\": null",
                  "QueryStatusMissing", 6},
        RetryCase{"ErrorObjectWithStatusError",
                  "\"action\": \"error\", \"error\": {\"error_code\": 5, \"error_message\": \"failed\"}, "
                  "\"extra\": {\"status\": \"error\"}, \"times\": null",
                  "ZServerError", 1},
        RetryCase{"ErrorObjectWithoutStatus",
                  "\"action\": \"error\", \"error\": {\"error_code\": 5, \"error_message\": \"busy\"}, "
                  "\"times\": null",
                  "ZServerError", 6}),
    [](const ::testing::TestParamInfo<RetryCase>& info) { return std::string(info.param.m_name); });

TEST_F(InterfaceStatusTest, QueryLogBeforeAndAfterDone)
{
    // Known while the command still runs: the columns come at once.
    const int32_t early = m_hive->IssueCommandAndFetchQueryId("select 'x' as early", false);
    // The query log is held back for three polls and arrives with the fourth, while the command
    // has polls left. GetQlog must return then and not wait for the end.
    m_account.AddScenario("{\"match\": \"late\", \"script\": {\"polls\": 5, \"qlog_after\": 3}}");
    const int32_t late = m_hive->IssueCommandAndFetchQueryId("select 'x' as late", false);
    zorbel::ResultSet earlyStore;
    zorbel::ResultSet lateStore;
    m_query->GetQlog(early, &earlyStore);
    m_query->GetQlog(late, &lateStore);
    EXPECT_EQ((std::vector<std::string>{"early"}), earlyStore.GetColumnNames());
    EXPECT_EQ((std::vector<std::string>{"late"}), lateStore.GetColumnNames());
    // A sixth request would mean that GetQlog went on polling after the columns were known.
    EXPECT_EQ(5u, CountRequests("/status_with_results")); // one for the first, four for the second

    // Never known, even at "done": an empty query log.
    m_account.AddScenario("{\"match\": \"never\", \"script\": {\"polls\": 2, \"qlog_null\": true}}");
    // The command ends after two polls with its log still null. Done is the last chance to get a
    // log, so GetQlog gives up there and does not poll for ever.
    const int32_t never = m_hive->IssueCommandAndFetchQueryId("select 'x' as never", false);
    zorbel::ResultSet neverStore;
    EXPECT_EQ("EmptyQlogReceived", CatchError([&] { m_query->GetQlog(never, &neverStore); }).m_key);
}

TEST_F(InterfaceStatusTest, QueryLogFailures)
{
    // The logs are absent, not JSON, of the wrong shape, or they carry an ERROR message. In the
    // three schema cases an object stands in place of the list of columns, an array in place of
    // the schema object, and a number in place of a column name. A parse failure names the
    // offending value and not the whole log: for messages of 5 the parameter is "5".
    const struct
    {
        const char* m_script;
        const char* m_key;
        // Null where only the key is compared.
        const char* m_parameter;
    } cases[] = {
        {"{\"qlog_missing\": true}", "QueryLogMissing", nullptr},
        {"{\"polls\": 3, \"qlog\": \"not json\"}", "JSONParseFailure", "not json"},
        {"{\"polls\": 3, \"qlog\": \"{\\\"messages\\\": 5}\"}", "JSONParseFailure", "5"},
        {"{\"polls\": 3, \"messages\": [{\"message_type\": \"INFO\", \"message\": \"fine\"}, {\"message_type\": "
         "\"ERROR\", \"message\": \"Syntax error at 1:8\"}]}",
         "ZUnknownError", nullptr},
        {"{\"polls\": 3, \"qlog_null\": true, \"running_status\": \"cancelling\"}", "ZPrepareOperationCancelled",
         nullptr},
        {"{\"qlog\": \"{\\\"ZORB-QUERY-SCHEMA\\\": {\\\"s\\\": {\\\"a\\\": 1}}}\"}", "JSONParseFailure", nullptr},
        {"{\"qlog\": \"{\\\"ZORB-QUERY-SCHEMA\\\": [1]}\"}", "JSONParseFailure", nullptr},
        {"{\"qlog\": \"{\\\"ZORB-QUERY-SCHEMA\\\": {\\\"s\\\": [{\\\"ColumnName\\\": 1}]}}\"}", "JSONParseFailure",
         nullptr},
    };
    int n = 0;
    for (const auto& c : cases)
    {
        // The marker ties each script to its own statement, as the scenarios of earlier cases may
        // still be registered. The match finds its text anywhere in the statement, so with ten or
        // more cases "case1" would also match "case10".
        const std::string marker = "case" + std::to_string(++n);
        m_account.AddScenario("{\"match\": \"" + marker + "\", \"script\": " + c.m_script + "}");
        const int32_t id = m_hive->IssueCommandAndFetchQueryId("select '" + marker + "'", false);
        zorbel::ResultSet store;
        const CaughtError error = CatchError([&] { m_query->GetQlog(id, &store); });
        EXPECT_EQ(c.m_key, error.m_key) << c.m_script << ": " << error;
        // A null pointer must not reach the comparison with a string.
        if (c.m_parameter != nullptr)
        {
            EXPECT_EQ(c.m_parameter, error.Parameter(0)) << c.m_script;
        }
    }
    EXPECT_TRUE(Logged("GetQlog: Error Message: Syntax error at 1:8"));
}

TEST_F(InterfaceStatusTest, ColumnsWithoutASchemaAndShownTypeNames)
{
    // Without a schema: no columns, which is right for a statement without
    // rows, and an error once rows come that nothing says how to read.
    ASSERT_FALSE(Run("use x", "{\"qlog\": \"{}\", \"results\": \"\"}").m_raised);
    EXPECT_EQ(0u, m_result.GetRowStore()->GetColumnCount());
    // The log is just as empty as above, but this statement returns a row, and without columns its
    // text cannot be split into fields.
    EXPECT_EQ("ZResultColumnsMissing", Run("select 1", "{\"qlog\": \"{}\"}").m_key);

    // The shown name drops length and precision, so decimal(10,2) becomes decimal. Text types and
    // array<int> go by string in Hive and by varchar in Presto.
    const struct
    {
        const char* m_type;
        const char* m_hive;
        const char* m_presto;
    } names[] = {
        {"decimal(10,2)", "decimal", "decimal"}, {"varchar(20)", "string", "varchar"},
        {"string", "string", "varchar"},         {"int", "int", "int"},
        {"timestamp", "timestamp", "timestamp"}, {"array<int>", "string", "varchar"},
    };
    zorbel::InterfaceSettings settings;
    settings.endpoint = ServiceEmulator::Instance().HttpUrl();
    settings.apiToken = m_account.Token();
    // Never opened: looking up a name needs no connection.
    zorbel::PrestoInterface presto(settings, &m_log);
    for (const auto& name : names)
    {
        EXPECT_EQ(name.m_hive, m_hive->GetDataTypeName(name.m_type));
        EXPECT_EQ(name.m_presto, presto.GetDataTypeName(name.m_type));
    }
}

// The second argument of GetSqlDataType chooses between the ODBC 3 and ODBC 2 codes, which differ
// in this table only for timestamp, date and time. A suffix in brackets does not change the type,
// so int(11) maps like int. Names are matched with their case and in full: "INT", "timestamp with
// time zone" and the empty name all fall back to SQL_VARCHAR.
TEST(ServiceTypesTest, TheTypeMapAsOneTable)
{
    const struct
    {
        const char* m_name;
        int16_t m_odbc3;
        int16_t m_odbc2;
    } cases[] = {
        {"int", SQL_INTEGER, SQL_INTEGER},
        {"integer", SQL_INTEGER, SQL_INTEGER},
        {"int(11)", SQL_INTEGER, SQL_INTEGER},
        {"float", SQL_REAL, SQL_REAL},
        {"real", SQL_REAL, SQL_REAL},
        {"double", SQL_DOUBLE, SQL_DOUBLE},
        {"bigint", SQL_BIGINT, SQL_BIGINT},
        {"bigint(20)", SQL_BIGINT, SQL_BIGINT},
        {"boolean", SQL_BIT, SQL_BIT},
        {"timestamp", SQL_TYPE_TIMESTAMP, SQL_TIMESTAMP},
        {"decimal", SQL_DECIMAL, SQL_DECIMAL},
        {"decimal(10,2)", SQL_DECIMAL, SQL_DECIMAL},
        {"date", SQL_TYPE_DATE, SQL_DATE},
        {"time", SQL_TYPE_TIME, SQL_TIME},
        {"varbinary", SQL_VARBINARY, SQL_VARBINARY},
        {"binary", SQL_VARBINARY, SQL_VARBINARY},
        {"interval year to month", SQL_INTERVAL_YEAR_TO_MONTH, SQL_INTERVAL_YEAR_TO_MONTH},
        {"interval day to second", SQL_INTERVAL_DAY_TO_SECOND, SQL_INTERVAL_DAY_TO_SECOND},
        {"string", SQL_VARCHAR, SQL_VARCHAR},
        {"varchar(20)", SQL_VARCHAR, SQL_VARCHAR},
        {"char(3)", SQL_VARCHAR, SQL_VARCHAR},
        {"array<int>", SQL_VARCHAR, SQL_VARCHAR},
        {"INT", SQL_VARCHAR, SQL_VARCHAR},
        {"timestamp with time zone", SQL_VARCHAR, SQL_VARCHAR},
        {"", SQL_VARCHAR, SQL_VARCHAR},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.m_odbc3, ZorbelODBC::GetSqlDataType(c.m_name, true)) << c.m_name;
        EXPECT_EQ(c.m_odbc2, ZorbelODBC::GetSqlDataType(c.m_name, false)) << c.m_name;
    }
}

// One inline text, the rows it must become, and whether a notice about limited results must be cut
// from its end.
struct InlineCase
{
    const char* m_name;
    std::string m_results; // the inline text as the service sends it (JSON-escaped here)
    std::vector<std::vector<std::string> > m_rows;
    bool m_truncated;
};

// Printed by name, as for RetryCase; the raw texts with their escapes would be hard to read in a
// failure message.
void PrintTo(const InlineCase& c, std::ostream* out)
{
    *out << c.m_name;
}

class InterfaceInlineTest : public InterfaceStatusTest, public ::testing::WithParamInterface<InlineCase>
{
};

// Takes the text the whole way: the service sends it, the wait reads it, and the rows come out of
// the row store. A cut notice must give exactly one warning and an uncut text none.
TEST_P(InterfaceInlineTest, InlineTextBecomesRows)
{
    const InlineCase& c = GetParam();
    Kelvra::Testing::RecordingWarningListener warnings;
    m_result.SetWarningListener(&warnings);
    const std::string script = "{\"columns\": [[\"a\", \"string\"], [\"b\", \"string\"]], \"results\": \"" +
                               c.m_results + "\"}";
    ASSERT_FALSE(Run("select 'inline'", script).m_raised);
    EXPECT_EQ(c.m_rows, Rows());
    EXPECT_EQ(c.m_truncated, m_result.IsInlineTruncated());
    EXPECT_EQ(c.m_truncated ? 1u : 0u, warnings.m_records.size());
}

TEST_P(InterfaceInlineTest, InlineTextStaysInTheReplysBuffer)
{
    // The text the reply's document reads in place becomes the inline rows in
    // the very buffer the reply came in, equal to what a copying read gives.
    const InlineCase& c = GetParam();
    // Written by hand and passed straight to GetResults, so that the test owns the reply buffer
    // and can follow its address.
    const std::string reply = "{\"status\": \"done\", \"qlog\": \"{}\", \"inline\": true, \"results\": \"" +
                              c.m_results + "\", \"id\": 7}";
    rapidjson::Document copied;
    ASSERT_EQ(zorbel::JsonText::PARSED, zorbel::JsonText::Parse(reply, copied));
    // GetResults also takes the reply text. With a document that owns its strings it must take the
    // rows from there and leave this text as it was.
    std::string untouched = reply;
    zorbel::CommandRows expected;
    m_hive->GetResults(copied, untouched, expected);
    EXPECT_EQ(reply, untouched) << "a copying read leaves the reply alone";

    std::string replyText = reply;
    // Noted before parsing. The reply is too long for the small buffer inside a std::string, so
    // moving the string keeps this heap address, while a copy would show up as another one.
    const char* const buffer = replyText.data();
    rapidjson::Document document;
    ASSERT_EQ(zorbel::JsonText::PARSED, zorbel::JsonText::ParseInPlace(replyText, document));
    zorbel::CommandRows rows;
    m_hive->GetResults(document, replyText, rows);
    ASSERT_TRUE(rows.m_inline);
    EXPECT_EQ(expected.m_inlineText, rows.m_inlineText);
    EXPECT_EQ(c.m_truncated, rows.m_truncated);
    EXPECT_EQ(static_cast<const void*>(buffer), static_cast<const void*>(rows.m_inlineText.data()));
    EXPECT_TRUE(document.IsNull()) << "its strings no longer lie where it read them";
    // The case without text ends here: its buffer has been checked and there is no row to add.
    if (rows.m_inlineText.empty())
    {
        return;
    }
    // No command ran in this test, so the two columns that tell how to split a line must be added
    // before the rows.
    m_result.GetRowStore()->AddColumn("a", "string");
    m_result.GetRowStore()->AddColumn("b", "string");
    m_result.AddRows(rows.m_inlineText, ZorbelODBC::DELETE_ROW_CONSUME_ALL);
    // Still the first address: the text went from the reply through the inline rows into the row
    // store without being copied.
    EXPECT_EQ(static_cast<const void*>(buffer), static_cast<const void*>(m_result.GetRowStore()->GetBuffer().data()));
    EXPECT_EQ(c.m_rows, Rows());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, InterfaceInlineTest,
    ::testing::Values(
        InlineCase{"EmptyStringsAreARow", "\\t\\n", {{"", ""}}, false},
        InlineCase{"EmptyTextIsNoRows", "", {}, false},
        InlineCase{"EmptyLastLineIsARow", "x\\ty\\n\\t", {{"x", "y"}, {"", ""}}, false},
        // Escapes of every kind decode to their bytes, non-ASCII ones (the
        // service writes \\u escapes, pairs of them beyond the BMP) to UTF-8.
        InlineCase{"EscapesBecomeTheirBytes",
                   "a\\\"b\\\\c\\/d\\te\\u00e9\\ud83d\\ude00\\r\\n\\u0000\\tf\\b\\f",
                   {{"a\"b\\c/d", "e\xc3\xa9\xf0\x9f\x98\x80"}, {std::string(1, '\0'), "f\b\f"}}, false},
        InlineCase{"LastLineWithoutLineFeedIsARow", "x\\ty\\nz\\tw", {{"x", "y"}, {"z", "w"}}, false},
        InlineCase{"ControlByteSwitchesTheDelimiter", "x\\ty\\u0001z\\n", {{"x\ty", "z"}}, false},
        InlineCase{"TrailerCutAndReported",
                   "x\\ty\\n\\r\\n<font color=red>Results are limited by 1000 rows.</font>\\n", {{"x", "y"}}, true},
        InlineCase{"FontEndAloneIsData", "x\\t1.</font>\\n", {{"x", "1.</font>"}}, false},
        InlineCase{"TrailerInsideDataIsKept",
                   "x\\t\\r\\n<font color=red>Results are limited by \\ty\\nz\\t.</font>\\n",
                   {{"x", ""}, {"<font color=red>Results are limited by ", "y"}, {"z", ".</font>"}}, false}),
    [](const ::testing::TestParamInfo<InlineCase>& info) { return std::string(info.param.m_name); });

TEST_F(InterfaceStatusTest, ResultFilesGoToTheStorageClient)
{
    // Inline rows offered, but the connection asks for the result store.
    const int32_t id = m_hiveFiles->IssueCommandAndFetchQueryId("select 1", false);
    // The fixture's query is bound to the interface for inline rows, so this test needs its own.
    ZQuery query(m_hiveFiles.get(), &m_log);
    query.SetDirectExecution(true);
    const CaughtError error = CatchError([&] { query.WaitForQueryToFinishAndFetchResults(id, &m_result, false); });
    // This error is the expected end: it shows that the rows were sought in the result store,
    // although the statement could have been answered inline.
    EXPECT_EQ("UnsupportedCloudStorageType", error.m_key);
    EXPECT_TRUE(Logged("Getting results from Cloud Storage"));
    EXPECT_EQ(1u, CountRequests("/status_with_results"));
    rapidjson::Document requests = m_account.Requests();
    // The status request is the last one sent, and it tells the service to leave the rows out of
    // its reply.
    EXPECT_EQ("inline=false", std::string(requests[requests.Size() - 1]["query"].GetString()));
}

TEST_F(InterfaceStatusTest, ErrorLogsKillAndLog)
{
    const int32_t id = m_hive->IssueCommandAndFetchQueryId("select * from missing", false);
    // Two resets and then a good reply make three requests within one call.
    m_account.AddFault("{\"path\": \"error_logs\", \"action\": \"reset\", \"times\": 2}");
    rapidjson::Document document;
    EXPECT_NE(std::string::npos, m_hive->GetErrorLogs(id, document).find("no such table"));
    EXPECT_EQ(3u, CountRequests("/error_logs"));
    // Unlike a status request, this one is not repeated after a 500 without JSON: the count goes
    // from 3 to 4 only.
    m_account.AddFault("{\"path\": \"error_logs\", \"action\": \"non_json_500\"}");
    EXPECT_EQ("ZServerError", CatchError([&] { m_hive->GetErrorLogs(id, document); }).m_key);
    EXPECT_EQ(4u, CountRequests("/error_logs"));

    EXPECT_NE(std::string::npos, m_hive->GetLog(id).GetAsAnsiString(Kelvra::Support::ENC_UTF_8).find("status log"));
    // An id that the service never gave out.
    EXPECT_EQ("ZServerError", CatchError([&] { m_hive->GetLog(999999999); }).m_key);

    // A stalled service does not hold the kill for ever: it ends at the
    // request bounds (seconds), far from the stall's minute however loaded
    // the machine.
    m_account.AddFault("{\"method\": \"PUT\", \"path\": \"commands\", \"action\": \"delay\", \"seconds\": 60}");
    // Real time is measured here, because the limit lies in the HTTP request and not in the
    // polling loop that the fake clock drives.
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ("ZRequestTimedOut", CatchError([&] { m_hive->CancelQuery(id); }).m_key);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(30));
    // The delay was used up by the first kill, so this one gets through. The command submitted
    // above is the only one of the account, hence index 0.
    m_hive->CancelQuery(id);
    rapidjson::Document commands = m_account.Commands();
    EXPECT_TRUE(commands[0]["killed"].GetBool());
}

} // namespace
