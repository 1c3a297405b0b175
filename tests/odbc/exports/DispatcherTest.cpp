/*
 * Drives DoTask with two made-up statement calls to check when a call runs on a pool thread and
 * how its result is collected. On an asynchronous statement the first call starts a task and
 * answers SQL_STILL_EXECUTING; repeating the same call polls it until the result is handed over
 * once, after which the next call starts afresh. Many tests hold the task at a latch, check what
 * is refused meanwhile, then open the latch and poll to the end. Task bodies and tests share the
 * latch pointer and the atomics at file level.
 */
#include "ExportsFixture.h"

#include "odbc/driver/AsyncConfig.h"
#include "odbc/exports/DoTask.h"
#include "odbc/exports/ODBCTask.h"
#include "support/exceptions/ErrorException.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>

using namespace Kelvra;
using namespace Kelvra::ODBC;
using namespace ExportsTest;

namespace {

// The task body is static and cannot reach the fixture, so SetUp publishes the test's latch here
// and TearDown clears it; with null the body does not wait.
Latch* s_latch = nullptr;
// Counts the bodies of both task types, so a poll that wrongly ran the call again, or a refused
// call that ran, would show. Atomic because pool threads write it.
std::atomic<int> s_runs(0);
// Holds what the latest LatchedTask body saw. SetUp does not reset it, so it means something only
// after a run in the same test.
std::atomic<bool> s_ranOnCaller(false);

/// A statement call that the dispatcher may run as a task (it takes the
/// execution entry of the policy): it waits for the latch, then returns the
/// outcome it was given (or throws).
class LatchedTask : public ODBCTask<Statement, LatchedTask>
{
public:
    struct TaskParameters
    {
        SQLRETURN outcome;
        bool fail;
        // Taken on the thread that makes the call, so the body can tell whether it runs there or
        // on another one.
        std::thread::id caller;
    };
    static const int KIND = TASK_EXEC_DIRECT;
    // Comes back in the end event, which the first test expects as Event(5,
    // SQL_API_SQLEXECDIRECT).
    static const uintptr_t FUNCTION_ID = SQL_API_SQLEXECDIRECT;
    static constexpr const char* TASK_NAME = "LatchedTask";

    LatchedTask(Statement& statement, const TaskParameters& parameters) :
        ODBCTask<Statement, LatchedTask>(statement), m_parameters(parameters)
    {
    }

    // RunTask forwards here with the task's own parameters, so the pooled run and the direct one
    // do the same work.
    static SQLRETURN DoSynchronously(Statement&, const TaskParameters& parameters)
    {
        // Count and thread are recorded before the wait, because tests read both while the task is
        // still held.
        ++s_runs;
        s_ranOnCaller = std::this_thread::get_id() == parameters.caller;
        if (s_latch != nullptr)
        {
            s_latch->Wait();
        }
        if (parameters.fail)
        {
            throw std::runtime_error("the query failed");
        }
        return parameters.outcome;
    }
    SQLRETURN RunTask(Statement& statement) { return DoSynchronously(statement, m_parameters); }

private:
    // A copy is needed: the parameters given to DoTask are a local of Call, which has returned by
    // the time a pool thread may read them.
    TaskParameters m_parameters;
};

/// Another dispatched function (never asynchronous).
class OtherTask : public ODBCTask<Statement, OtherTask>
{
public:
    struct TaskParameters
    {
    };
    static const int KIND = TASK_NUM_RESULT_COLS;
    static const uintptr_t FUNCTION_ID = SQL_API_SQLNUMRESULTCOLS;
    static constexpr const char* TASK_NAME = "OtherTask";

    OtherTask(Statement& statement, const TaskParameters&) : ODBCTask<Statement, OtherTask>(statement) {}
    // Never touches the latch, so it could not block a test that calls it while a LatchedTask is
    // held.
    static SQLRETURN DoSynchronously(Statement&, const TaskParameters&)
    {
        ++s_runs;
        return SQL_SUCCESS;
    }
    SQLRETURN RunTask(Statement& statement) { return DoSynchronously(statement, TaskParameters()); }
};

class DispatcherTest : public ExportsFixture
{
protected:
    void SetUp() override
    {
        // The base class goes first, since the last line here already needs m_statement.
        ExportsFixture::SetUp();
        s_latch = &m_latch;
        s_runs = 0;
        Stmt(m_statement)->SetAsynchronousExecution(true);
    }
    void TearDown() override
    {
        // Must come before the loop: a task still held at the latch could not finish, and the
        // polling would run out.
        m_latch.Open();
        // Whatever task a test left is answered before the handles go.
        for (int i = 0; i < 2000 && Stmt(m_statement)->IsTaskPending(); ++i)
        {
            // While a task is pending this is a poll, and the loop ends once the result is taken.
            // 2000 rounds of at least 1 ms bound the wait, so a stuck task cannot hang the run
            // here.
            Call();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        s_latch = nullptr;
        ExportsFixture::TearDown();
    }

    // Starts a task when none is pending and polls otherwise. The outcome and the failure flag
    // matter only in the starting call, because the task keeps its copy: the failure test starts
    // with fail set, polls with the defaults and still gets SQL_ERROR.
    SQLRETURN Call(SQLRETURN outcome = SQL_SUCCESS_WITH_INFO, bool fail = false)
    {
        LatchedTask::TaskParameters parameters{outcome, fail, std::this_thread::get_id()};
        return DoTask<LatchedTask>("SQLLatched", m_statement, parameters);
    }
    SQLRETURN PollUntilDone(SQLRETURN outcome = SQL_SUCCESS_WITH_INFO)
    {
        return PollWhileStillExecuting([&]() { return Call(outcome); });
    }

    // Watches the pending task directly instead of through Call, which would collect the result;
    // afterwards the result is still there to be taken.
    void WaitUntilTaskDone()
    {
        Statement* statement = Stmt(m_statement);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline)
        {
            {
                // Held over both the lookup and IsDone so the task cannot be taken away in
                // between, and released before the sleep so that others get the lock.
                Support::CriticalSectionLock lock(statement->GetTaskLock());
                ODBCTaskBase* task = static_cast<ODBCTaskBase*>(statement->GetPendingTask());
                if (task == nullptr || task->IsDone())
                {
                    return;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        FAIL() << "the task never finished";
    }

    Latch m_latch;
};

TEST_F(DispatcherTest, ALatchedTaskAnswersStillExecutingThenItsResultOnce)
{
    ASSERT_EQ(SQL_STILL_EXECUTING, Call());
    // Without this the pool thread might not have reached the body yet, and s_runs could still be
    // 0.
    m_latch.WaitForWaiter();
    EXPECT_EQ(SQL_STILL_EXECUTING, Call());
    EXPECT_EQ(SQL_STILL_EXECUTING, Call());
    EXPECT_EQ(1, s_runs.load());
    EXPECT_FALSE(s_ranOnCaller.load());
    m_latch.Open();
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, PollUntilDone());
    EXPECT_FALSE(Stmt(m_statement)->IsTaskPending());
    // Reported from the pool thread: the statement's start, then the end.
    const std::vector<Event> events = EventRecorder::Take();
    // One start and several polls leave just two events, so polling reports nothing.
    ASSERT_EQ(2u, events.size());
    EXPECT_EQ(4, events[0].first);
    EXPECT_EQ(Event(5, SQL_API_SQLEXECDIRECT), events[1]);
    // The next call starts the call again.
    EXPECT_EQ(SQL_STILL_EXECUTING, Call(SQL_SUCCESS));
    EXPECT_EQ(SQL_SUCCESS, PollUntilDone(SQL_SUCCESS));
    EXPECT_EQ(2, s_runs.load());
}

TEST_F(DispatcherTest, AFailedTaskAnswersErrorWithItsRecord)
{
    m_latch.Open();
    ASSERT_EQ(SQL_STILL_EXECUTING, Call(SQL_SUCCESS, true));
    EXPECT_EQ(SQL_ERROR, PollUntilDone());
    const std::vector<Testing::DiagRecordText> records = Records(SQL_HANDLE_STMT, m_statement);
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ("HY000", records[0].sqlState);
    EXPECT_NE(std::string::npos, records[0].message.find("the query failed"));
}

TEST_F(DispatcherTest, TheStartClearsTheEarlierRecords)
{
    Stmt(m_statement)->GetDiagManager().PostWarning(Support::DIAG_STR_RIGHT_TRUNC_WARNING, Support::ODBC_ERROR,
                                                    Support::kelvra_wstring("StrRightTruncWarn"), -1, -1);
    ASSERT_EQ(SQL_STILL_EXECUTING, Call());
    // The latch is still closed, so it is the start, not the end of the task, that removed the
    // warning.
    EXPECT_TRUE(Records(SQL_HANDLE_STMT, m_statement).empty());
}

TEST_F(DispatcherTest, AnotherFunctionWhilePendingIsRefusedAndTheTaskStays)
{
    ASSERT_EQ(SQL_STILL_EXECUTING, Call());
    m_latch.WaitForWaiter();
    OtherTask::TaskParameters other;
    EXPECT_EQ(SQL_ERROR, DoTask<OtherTask>("SQLOther", m_statement, other));
    EXPECT_EQ("HY010", FirstState(SQL_HANDLE_STMT, m_statement));
    EXPECT_EQ(1, s_runs.load());
    m_latch.Open();
    // Opening the latch only lets the task go on; waiting makes sure the next refusal meets a
    // finished task.
    WaitUntilTaskDone();
    // Also once done, the other function neither takes the result nor runs.
    EXPECT_EQ(SQL_ERROR, DoTask<OtherTask>("SQLOther", m_statement, other));
    EXPECT_EQ(1, s_runs.load());
    // The result outlived both refusals and still goes to the function that started the task.
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, PollUntilDone());
    EXPECT_EQ(1, s_runs.load());
}

TEST_F(DispatcherTest, AStatementWithARunningTaskCannotBeFreed)
{
    ASSERT_EQ(SQL_STILL_EXECUTING, Call());
    m_latch.WaitForWaiter();
    EXPECT_EQ(SQL_ERROR, SQLFreeHandle(SQL_HANDLE_STMT, m_statement));
    EXPECT_EQ("HY010", FirstState(SQL_HANDLE_STMT, m_statement));
    EXPECT_EQ(SQL_ERROR, SQLFreeStmt(m_statement, SQL_DROP));
    // Nor its connection, which cannot even disconnect.
    EXPECT_EQ(SQL_ERROR, SQLFreeHandle(SQL_HANDLE_DBC, m_connection));
    EXPECT_EQ(SQL_ERROR, SQLDisconnect(m_connection));
    EXPECT_EQ("HY010", FirstState(SQL_HANDLE_DBC, m_connection));
    EXPECT_TRUE(Conn()->IsConnected());
    ASSERT_NE(nullptr, Stmt(m_statement));
    m_latch.Open();
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, PollUntilDone());
    EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_STMT, m_statement));
    EXPECT_EQ(nullptr, Stmt(m_statement));
    // TearDown looks m_statement up again, so the freed handle has to be replaced by a live one.
    m_statement = NewStatement();
}

TEST_F(DispatcherTest, WithAsynchronousExecutionOffTheCallRunsOnTheCallersThread)
{
    Stmt(m_statement)->SetAsynchronousExecution(false);
    // The body now runs on this very thread, so a closed latch would block the test itself.
    m_latch.Open();
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, Call());
    EXPECT_TRUE(s_ranOnCaller.load());
    EXPECT_FALSE(Stmt(m_statement)->IsTaskPending());
    EXPECT_TRUE(EventRecorder::Take().empty());
}

TEST_F(DispatcherTest, AFunctionThePolicyForbidsNeverRunsAsATask)
{
    OtherTask::TaskParameters other;
    // SetUp turned asynchronous execution on, so an immediate SQL_SUCCESS comes from the entry
    // chosen by KIND, not from the statement's setting.
    EXPECT_EQ(SQL_SUCCESS, DoTask<OtherTask>("SQLOther", m_statement, other));
    EXPECT_FALSE(Stmt(m_statement)->IsTaskPending());
    EXPECT_EQ(1, s_runs.load());
}

TEST_F(DispatcherTest, AnUnregisteredHandleLocksNothing)
{
    LatchedTask::TaskParameters parameters{SQL_SUCCESS, false, std::this_thread::get_id()};
    // The connection handle is live but is not registered as a statement, so the lookup fails and
    // the body never runs.
    EXPECT_EQ(SQL_INVALID_HANDLE, DoTask<LatchedTask>("SQLLatched", m_connection, parameters));
    EXPECT_EQ(0, s_runs.load());
}

// Several statements of one connection run tasks at once and each gets its own result.
TEST_F(DispatcherTest, TasksOfSeveralStatementsRunSideBySide)
{
    m_latch.Open();
    std::vector<SQLHSTMT> statements;
    for (int i = 0; i < 4; ++i)
    {
        statements.push_back(NewStatement());
        Stmt(statements.back())->SetAsynchronousExecution(true);
    }
    std::vector<std::thread> threads;
    std::atomic<int> successes(0);
    for (size_t i = 0; i < statements.size(); ++i)
    {
        // The index is captured by value because the loop changes it while threads run; everything
        // else outlives them thanks to the joins below.
        threads.emplace_back([&, i]() {
            for (int round = 0; round < 20; ++round)
            {
                // Alternating outcomes make a result left over from the previous round show up as
                // a mismatch.
                const SQLRETURN outcome = (round % 2 == 0) ? SQL_SUCCESS : SQL_NO_DATA;
                LatchedTask::TaskParameters parameters{outcome, false, std::this_thread::get_id()};
                SQLRETURN result = DoTask<LatchedTask>("SQLLatched", statements[i], parameters);
                while (result == SQL_STILL_EXECUTING)
                {
                    std::this_thread::yield();
                    result = DoTask<LatchedTask>("SQLLatched", statements[i], parameters);
                }
                if (result == outcome)
                {
                    ++successes;
                }
            }
        });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    // 4 statements times 20 rounds, each with the outcome it asked for.
    EXPECT_EQ(80, successes.load());
    for (SQLHSTMT statement : statements)
    {
        EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_STMT, statement));
    }
}

} // namespace
