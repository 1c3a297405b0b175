// Statement calls on several threads: a cancel reaching a call in progress,
// and sibling statements whose calls take the connection's statement list,
// each under a deadlock guard.

#include "StatementFixture.h"

#include "odbc/descriptors/ImplRowDescriptor.h"
#include "testlib/DeadlockGuard.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace StatementTest {

namespace {

/// One-shot gate between two threads.
class Latch
{
public:
    void Open()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    void Wait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
};

TEST_F(StatementFixture, CancelEndsACancelableCallWaitingInside)
{
    Enter(2, true);
    Latch entered;
    Latch release;
    Manager()->m_numParamsHook = [&]() {
        entered.Open();
        release.Wait();
        m_statement->CheckAndThrowCanceledOperation();
    };
    Kelvra::Testing::RunWithDeadlockGuard([&]() {
        SQLRETURN callResult = SQL_SUCCESS;
        std::thread call([&]() {
            SQLSMALLINT count = 0;
            callResult = m_statement->SQLNumParams(&count);
        });
        entered.Wait();
        // Returns while the call still waits: it takes only the state lock.
        EXPECT_EQ(SQL_SUCCESS, m_statement->SQLCancel());
        release.Open();
        call.join();
        EXPECT_EQ(SQL_ERROR, callResult);
    }, 60);
    EXPECT_EQ("HY008", State());
    EXPECT_TRUE(Manager()->m_executor.m_canceled);
    // The next call starts afresh.
    Manager()->m_numParamsHook = nullptr;
    SQLSMALLINT count = 0;
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLNumParams(&count));
    EXPECT_EQ(2, count);
}

// A cancelable call marks itself without the state lock, and SQLCancel may
// come at any moment of it: each call either ends whole or with HY008, never
// half, and a cancel left over from a call that had ended is cleared when the
// next call begins.
TEST_F(StatementFixture, CancelsRacingCancelableCallsEndEachCallWholeOrCanceled)
{
    Enter(2, true);
    Manager()->m_numParamsHook = [&]() { m_statement->CheckAndThrowCanceledOperation(); };
    const int rounds = 2000;
    std::atomic<bool> calling{true};
    int whole = 0;
    int canceled = 0;
    Kelvra::Testing::RunWithDeadlockGuard([&]() {
        std::thread call([&]() {
            for (int round = 0; round < rounds; ++round)
            {
                SQLSMALLINT count = 0;
                const SQLRETURN result = m_statement->SQLNumParams(&count);
                if (result == SQL_SUCCESS && count == 2)
                {
                    ++whole;
                }
                else if (result == SQL_ERROR)
                {
                    // HY008; its record may be gone already: a cancel of the
                    // idle statement clears the diagnostics.
                    ++canceled;
                }
            }
            calling = false;
        });
        while (calling)
        {
            EXPECT_TRUE(SQL_SUCCEEDED(m_statement->SQLCancel()));
        }
        call.join();
    }, 120);
    EXPECT_EQ(rounds, whole + canceled);
    SQLSMALLINT count = 0;
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLNumParams(&count));
    EXPECT_EQ(2, count);
}

TEST_F(StatementFixture, SiblingStatementsDoNotWaitOnEachOther)
{
    std::vector<Kelvra::ODBC::Statement*> statements = {m_statement, NewStatement(), NewStatement()};
    for (Kelvra::ODBC::Statement* statement : statements)
    {
        Enter(3, true, statement);
    }
    const int rounds = 200;
    Kelvra::Testing::RunWithDeadlockGuard([&]() {
        std::vector<std::thread> threads;
        for (size_t i = 0; i < statements.size(); ++i)
        {
            Kelvra::ODBC::Statement* statement = statements[i];
            threads.emplace_back([statement, i, rounds]() {
                for (int round = 0; round < rounds; ++round)
                {
                    const std::vector<unsigned char> wide =
                        Wide("c" + std::to_string(i) + "_" + std::to_string(round % 3));
                    EXPECT_EQ(SQL_SUCCESS, statement->SQLSetCursorNameW(wide.data(), SQL_NTS));
                    EXPECT_EQ(SQL_SUCCESS, statement->SQLSetStmtAttrW(SQL_ATTR_QUERY_TIMEOUT,
                                                                      reinterpret_cast<void*>(round % 7), 0));
                    SQLSMALLINT type = 0;
                    EXPECT_EQ(SQL_SUCCESS, statement->SQLDescribeColW(1, nullptr, 0, nullptr, &type, nullptr,
                                                                      nullptr, nullptr));
                }
            });
            // The row descriptor read through its own handle, beside the statement's calls.
            threads.emplace_back([statement, rounds]() {
                for (int round = 0; round < rounds; ++round)
                {
                    SQLSMALLINT type = 0;
                    EXPECT_EQ(SQL_SUCCESS, statement->GetIRD().SQLGetDescFieldW(2, SQL_DESC_CONCISE_TYPE, &type,
                                                                                 0, nullptr));
                }
            });
        }
        // Every statement told of ended transactions meanwhile, as a commit does.
        threads.emplace_back([this, rounds]() {
            for (int round = 0; round < rounds; ++round)
            {
                m_connection->ForEachStatement(
                    [](Kelvra::ODBC::Statement& statement) { statement.EndTransaction(SQL_COMMIT, false); });
            }
        });
        for (std::thread& thread : threads)
        {
            thread.join();
        }
    }, 120);
    for (Kelvra::ODBC::Statement* statement : statements)
    {
        EXPECT_EQ(rounds, statement->GetEndTransactionCount());
    }
}

} // namespace
} // namespace StatementTest
