#include "zorbel/query/ZQuery.h"

#include "testlib/RecordingLogger.h"
#include "testlib/zorbel/CaughtError.h"
#include "testlib/zorbel/ServiceEmulator.h"
#include "zorbel/dsi/MemoryStore.h"
#include "zorbel/dsi/ResultReading.h"
#include "zorbel/dsi/ZResult.h"
#include "zorbel/http/CallScope.h"
#include "zorbel/rest/PrestoInterface.h"
#include "zorbel/results/ResultSet.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

using Kelvra::Testing::CatchError;
using Kelvra::Testing::CaughtError;
using Kelvra::Testing::EmulatorAccount;
using zorbel::ZQuery;
using ZorbelODBC::ZResult;

namespace {

typedef std::vector<std::vector<std::string> > Rows;

class ZQueryTest : public ::testing::Test
{
protected:
    void Connect(bool stream)
    {
        zorbel::InterfaceSettings settings;
        settings.endpoint = Kelvra::Testing::ServiceEmulator::Instance().HttpUrl();
        settings.apiToken = m_account.Token();
        settings.useS3 = stream;
        settings.streamResults = stream;
        settings.downloadChunkSize = 40;
        settings.http.m_lowSpeedTimeoutSeconds = 2;
        settings.http.m_requestTimeoutSeconds = 3;
        m_interface.reset(new zorbel::PrestoInterface(settings, &m_log));
        m_store = new ZorbelTest::MemoryStore();
        m_interface->SetStorageClient(std::unique_ptr<ZCloudStorageClient>(m_store));
        m_query.reset(new ZQuery(m_interface.get(), &m_log));
    }

    std::unique_ptr<ZResult> NewResult(zorbel::ResultSet* store, bool direct)
    {
        return std::unique_ptr<ZResult>(new ZResult(store, &m_log, true, m_interface.get(), direct));
    }

    size_t Submissions()
    {
        size_t count = 0;
        rapidjson::Document requests = m_account.Requests();
        for (const rapidjson::Value& request : requests.GetArray())
        {
            count += std::string(request["method"].GetString()) == "POST";
        }
        return count;
    }

    EmulatorAccount m_account;
    Kelvra::Testing::RecordingLogger m_log;
    std::unique_ptr<zorbel::PrestoInterface> m_interface;
    ZorbelTest::MemoryStore* m_store = nullptr; // owned by the interface
    // Destroyed before the interface; its results before it.
    std::unique_ptr<ZQuery> m_query;
};

const char* const SELECT = "select name, amount from customers join orders on id = customer_id order by order_id";
const Rows ORDERS{{"Ada Lovelace", "12.34@2"}, {"Ada Lovelace", "99.99@2"}, {"Brian O'Neil", "0.01@2"}};

TEST_F(ZQueryTest, PreparedStatementRunsTheCommandOfItsPrepare)
{
    Connect(false);
    zorbel::ResultSet* store = new zorbel::ResultSet();
    m_query->GetQueryMetadata(SELECT, store);
    EXPECT_EQ(ZQuery::STATE_RUNNING, m_query->GetState());
    m_query->SetStatementPrepared(true);
    std::unique_ptr<ZResult> result = NewResult(store, false);
    ASSERT_EQ(2u, result->GetSelectColumns()->GetColumnCount());
    m_query->ExecuteQuery(SELECT, result.get());
    EXPECT_EQ(ZQuery::STATE_IDLE, m_query->GetState());
    EXPECT_EQ(ORDERS, ZorbelTest::ReadRows(*result));
    EXPECT_EQ(1u, Submissions());

    // A probe limited to no rows: the execution submits the real statement.
    m_query->SetLimitAppended(true);
    zorbel::ResultSet* again = new zorbel::ResultSet();
    m_query->GetQueryMetadata(std::string(SELECT) + " LIMIT 0", again);
    std::unique_ptr<ZResult> second = NewResult(again, false);
    m_query->ExecuteQuery(SELECT, second.get());
    EXPECT_EQ(ORDERS, ZorbelTest::ReadRows(*second));
    EXPECT_EQ(3u, Submissions());
}

TEST_F(ZQueryTest, DirectExecutionSubmitsEachTimeAndBuildsTheColumnsAfter)
{
    Connect(false);
    m_query->SetDirectExecution(true);
    for (int i = 1; i <= 2; ++i)
    {
        std::unique_ptr<ZResult> result = NewResult(new zorbel::ResultSet(), true);
        m_query->ExecuteQuery(SELECT, result.get());
        ASSERT_EQ(2u, result->GetSelectColumns()->GetColumnCount());
        EXPECT_EQ(ORDERS, ZorbelTest::ReadRows(*result));
        EXPECT_EQ(static_cast<size_t>(i), Submissions());
    }
    std::unique_ptr<ZResult> created = NewResult(new zorbel::ResultSet(), true);
    m_query->ExecuteQuery("USE demo;\n/* new */ create table t9 (a int)", created.get());
    EXPECT_EQ(0u, created->GetSelectColumns()->GetColumnCount());
}

TEST_F(ZQueryTest, FailuresOfTheService)
{
    Connect(false);
    m_query->SetDirectExecution(true);
    m_account.AddScenario("{\"match\": \"select 1\", \"script\": {\"id\": -1}}");
    std::unique_ptr<ZResult> result = NewResult(new zorbel::ResultSet(), true);
    EXPECT_EQ("NegativeQueryId", CatchError([&] { m_query->ExecuteQuery("select 1", result.get()); }).m_key);
    const CaughtError failed = CatchError([&] { m_query->ExecuteQuery("select * from missing", result.get()); });
    EXPECT_EQ("ZUnknownError", failed.m_key);
    EXPECT_EQ(ZQuery::STATE_ERROR, m_query->GetState());
}

TEST_F(ZQueryTest, CancelWhileTheCommandRuns)
{
    Connect(false);
    m_query->SetDirectExecution(true);
    m_account.AddScenario("{\"match\": \"select 2\", \"script\": {\"polls\": 1000}}");
    std::unique_ptr<ZResult> result = NewResult(new zorbel::ResultSet(), true);
    m_query->CancelIfRunning(); // nothing runs: nothing happens
    std::thread canceller([&] {
        while (m_query->GetState() != ZQuery::STATE_RUNNING)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        m_query->CancelIfRunning();
    });
    const CaughtError error = CatchError([&] { m_query->ExecuteQuery("select 2", result.get()); });
    canceller.join();
    EXPECT_EQ("ZExecuteOperationCancelled", error.m_key);
    EXPECT_EQ(Kelvra::Support::DIAG_OPERATION_CANCELED, error.m_state);
    EXPECT_EQ(ZQuery::STATE_CANCELLED, m_query->GetState());
    rapidjson::Document commands = m_account.Commands();
    EXPECT_TRUE(commands[0]["killed"].GetBool());
}

// The end of a call's time, or its cancel before the service named the
// command, kills the command once and ends the execution in that call's terms.
TEST_F(ZQueryTest, AnInterruptedExecutionKillsItsCommand)
{
    Connect(false);
    m_query->SetDirectExecution(true);
    m_account.AddScenario("{\"match\": \"select 3\", \"script\": {\"polls\": 100000}}");
    std::unique_ptr<ZResult> result = NewResult(new zorbel::ResultSet(), true);
    {
        const zorbel::CallScope call(zorbel::TimeLimit::QUERY, 1);
        const CaughtError expired = CatchError([&] { m_query->ExecuteQuery("select 3", result.get()); });
        EXPECT_EQ("ZTimeoutExpired", expired.m_key) << expired;
        EXPECT_EQ(Kelvra::Support::DIAG_TIMEOUT_EXPIRED, expired.m_state);
    }
    EXPECT_EQ(ZQuery::STATE_CANCELLED, m_query->GetState());

    // A cancel while the submission waits for the service's answer: sent
    // once the service has the submission, whenever that is.
    m_account.AddFault("{\"method\": \"POST\", \"path\": \"commands\", \"action\": \"delay\", \"seconds\": 0.5}");
    std::atomic<bool> cancelled(false);
    zorbel::CallLimits cancellable;
    cancellable.m_cancel = &cancelled;
    std::thread canceller([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (Submissions() < 2 && std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        cancelled = true;
        m_query->CancelIfRunning(); // no command yet: nothing to kill
    });
    const zorbel::CallScope call(cancellable);
    const CaughtError error = CatchError([&] { m_query->ExecuteQuery("select 3", result.get()); });
    canceller.join();
    EXPECT_EQ("ZExecuteOperationCancelled", error.m_key) << error;
    rapidjson::Document commands = m_account.Commands();
    ASSERT_EQ(2u, commands.Size());
    for (const rapidjson::Value& command : commands.GetArray())
    {
        EXPECT_TRUE(command["killed"].GetBool());
    }
    size_t kills = 0;
    rapidjson::Document requests = m_account.Requests();
    for (const rapidjson::Value& request : requests.GetArray())
    {
        kills += std::string(request["method"].GetString()) == "PUT";
    }
    EXPECT_EQ(2u, kills);
}

TEST_F(ZQueryTest, StreamingFetchesWhileTheThreadsWork)
{
    Connect(true);
    std::string text;
    Rows expected;
    for (int i = 0; i < 40; ++i)
    {
        text += "k" + std::to_string(i) + "\x01" + std::to_string(i) + "\n";
        expected.push_back({"k" + std::to_string(i), std::to_string(i)});
    }
    const size_t half = text.find('\n', text.size() / 2) + 1; // files end with whole lines
    m_store->m_listing = {m_store->Put("a", text.substr(0, half)), m_store->Put("empty", ""),
                          m_store->Put("b", text.substr(half))};
    m_account.AddScenario("{\"match\": \"select k\", \"script\": {\"polls\": 3, \"columns\": "
                          "[[\"k\", \"string\"], [\"v\", \"int\"]]}}");
    m_query->SetDirectExecution(true);
    std::unique_ptr<ZResult> result = NewResult(new zorbel::ResultSet(), true);
    m_query->ExecuteQuery("select k, v from t", result.get());
    ASSERT_EQ(2u, result->GetSelectColumns()->GetColumnCount());
    EXPECT_EQ(expected, ZorbelTest::ReadRows(*result));
    result->CloseCursor();
    EXPECT_TRUE(result->IsListingDone());
    result.reset();
    EXPECT_NE(ZQuery::STATE_RUNNING, m_query->GetState());
}

// Streaming lists the account's default location while the command runs. A
// store client without one (all but the S3 client) reads, after the command,
// the files of the locations that the final status names.
TEST_F(ZQueryTest, StreamingWithoutADefaultLocationReadsTheFilesTheStatusNames)
{
    Connect(true);
    m_store->SetStorageLocation("");
    m_store->m_listing = {m_store->Put("a", "x\x01" "1\ny\x01" "2\n")};
    m_account.AddScenario("{\"match\": \"select k\", \"script\": {\"polls\": 2, \"columns\": "
                          "[[\"k\", \"string\"], [\"v\", \"int\"]]}}");
    m_query->SetDirectExecution(true);
    std::unique_ptr<ZResult> result = NewResult(new zorbel::ResultSet(), true);
    m_query->ExecuteQuery("select k, v from t", result.get());
    EXPECT_FALSE(result->IsStreaming());
    EXPECT_EQ((Rows{{"x", "1"}, {"y", "2"}}), ZorbelTest::ReadRows(*result));
    const std::vector<std::vector<std::string> > listed = m_store->Listed();
    ASSERT_EQ(1u, listed.size());
    ASSERT_EQ(2u, listed[0].size());
    const std::string path = "zorbel/results/" + std::to_string(m_query->GetCommandId());
    EXPECT_EQ("s3://zorbel-results/defloc/" + path, listed[0][0]);
}

TEST_F(ZQueryTest, ClosingAStreamingResultStopsBothThreadsAndTheCommand)
{
    Connect(true);
    // A listing that keeps finding nothing, pass after pass, while the
    // command runs (m_listing is empty).
    m_account.AddScenario("{\"match\": \"select 3\", \"script\": {\"polls\": 100000, \"columns\": "
                          "[[\"x\", \"int\"]]}}");
    m_query->SetDirectExecution(true);
    std::unique_ptr<ZResult> result = NewResult(new zorbel::ResultSet(), true);
    m_query->ExecuteQuery("select 3", result.get());
    const auto before = std::chrono::steady_clock::now();
    result->CloseCursor();
    // At once; the bound only catches a close that waits for the command.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(60));
    EXPECT_TRUE(result->IsPollingDone());
    EXPECT_TRUE(result->IsListingDone());
    result.reset();
    rapidjson::Document commands = m_account.Commands();
    EXPECT_TRUE(commands[0]["killed"].GetBool());
    EXPECT_EQ(ZQuery::STATE_CANCELLED, m_query->GetState());
}

TEST_F(ZQueryTest, StreamingFailureReachesTheFetcher)
{
    Connect(true);
    // The listing finds nothing until the command fails.
    m_account.AddScenario("{\"match\": \"select 4\", \"script\": {\"polls\": 2, \"final\": \"error\", "
                          "\"columns\": [[\"x\", \"int\"]], \"error_log\": \"it broke\"}}");
    m_query->SetDirectExecution(true);
    std::unique_ptr<ZResult> result = NewResult(new zorbel::ResultSet(), true);
    m_query->ExecuteQuery("select 4", result.get());
    const CaughtError error = CatchError([&] { ZorbelTest::ReadRows(*result); });
    EXPECT_EQ("ZUnknownError", error.m_key);
    EXPECT_EQ("it broke", error.Parameter(1));
    result.reset();
    EXPECT_EQ(ZQuery::STATE_ERROR, m_query->GetState());
}

} // namespace
