#include "ExportsFixture.h"

#include "odbc/driver/Driver.h"
#include "testlib/dsi/TestDSIDriverFactory.h"

#include <atomic>
#include <thread>

using namespace Kelvra;
using namespace Kelvra::ODBC;
using namespace ExportsTest;

namespace {

class HandleExportsTest : public ExportsFixture
{
};

TEST_F(HandleExportsTest, AllocatesAndFreesEachKindOfHandle)
{
    SQLHDBC connection = nullptr;
    ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_DBC, m_environment, &connection));
    ASSERT_NE(nullptr, connection);
    SQLHSTMT statement = nullptr;
    ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_STMT, m_connection, &statement));
    EXPECT_EQ(SQL_SUCCESS, SQLFreeStmt(statement, SQL_DROP));
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLFreeStmt(statement, SQL_CLOSE));
    EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_DBC, connection));
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLFreeHandle(SQL_HANDLE_DBC, connection));
}

// A null output pointer is HY009 on the input handle, never a write through it.
TEST_F(HandleExportsTest, ANullOutputPointerIsRefused)
{
    EXPECT_EQ(SQL_ERROR, SQLAllocHandle(SQL_HANDLE_ENV, nullptr, nullptr));
    EXPECT_EQ(SQL_ERROR, SQLAllocHandle(SQL_HANDLE_DBC, m_environment, nullptr));
    EXPECT_EQ("HY009", FirstState(SQL_HANDLE_ENV, m_environment));
    EXPECT_EQ(SQL_ERROR, SQLAllocHandle(SQL_HANDLE_STMT, m_connection, nullptr));
    EXPECT_EQ("HY009", FirstState(SQL_HANDLE_DBC, m_connection));
    EXPECT_EQ(SQL_ERROR, SQLAllocHandle(SQL_HANDLE_DESC, m_connection, nullptr));
}

// The owners' own refusals come back with their records and a null output.
TEST_F(HandleExportsTest, RefusedAllocationsAndFreesKeepTheirRecords)
{
    // A connected connection cannot be freed.
    EXPECT_EQ(SQL_ERROR, SQLFreeHandle(SQL_HANDLE_DBC, m_connection));
    EXPECT_EQ("HY010", FirstState(SQL_HANDLE_DBC, m_connection));
    // Nor an environment that still has connections.
    EXPECT_EQ(SQL_ERROR, SQLFreeHandle(SQL_HANDLE_ENV, m_environment));
    EXPECT_EQ("HY010", FirstState(SQL_HANDLE_ENV, m_environment));
    // An unknown SQLFreeStmt option leaves the statement allocated.
    EXPECT_EQ(SQL_ERROR, SQLFreeStmt(m_statement, 7));
    EXPECT_EQ("HY092", FirstState(SQL_HANDLE_STMT, m_statement));
    EXPECT_NE(nullptr, Stmt(m_statement));
    // A connection that is not connected allocates no statement.
    SQLHDBC connection = nullptr;
    ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_DBC, m_environment, &connection));
    SQLHSTMT statement = reinterpret_cast<SQLHSTMT>(static_cast<uintptr_t>(1));
    EXPECT_EQ(SQL_ERROR, SQLAllocHandle(SQL_HANDLE_STMT, connection, &statement));
    EXPECT_EQ(nullptr, statement);
    EXPECT_EQ("08003", FirstState(SQL_HANDLE_DBC, connection));
    EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_DBC, connection));
}

class DriverLifeTest : public ::testing::Test
{
protected:
    Testing::ODBCTestDriver m_test;
};

TEST_F(DriverLifeTest, TheLastEnvironmentTakesTheDriverAndTheNextOneStartsAgain)
{
    const int startUps = Testing::GetTestDriverFactoryCalls();
    SQLHENV first = nullptr;
    SQLHENV second = nullptr;
    ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_ENV, nullptr, &first));
    ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_ENV, nullptr, &second));
    EXPECT_EQ(startUps + 1, Testing::GetTestDriverFactoryCalls());
    EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_ENV, first));
    EXPECT_NE(nullptr, Driver::GetExistingDriver());
    EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_ENV, second));
    EXPECT_EQ(nullptr, Driver::GetExistingDriver());
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLFreeHandle(SQL_HANDLE_ENV, second));
    ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_ENV, nullptr, &first));
    EXPECT_EQ(startUps + 2, Testing::GetTestDriverFactoryCalls());
    EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_ENV, first));
}

// Threads allocating and freeing environments, so that the driver is built and
// destroyed again and again, never use a driver being destroyed.
TEST_F(DriverLifeTest, ConcurrentAllocationAndReleaseOfTheLastEnvironment)
{
    std::atomic<int> failures(0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back([&failures]() {
            for (int i = 0; i < 25; ++i)
            {
                SQLHENV environment = nullptr;
                if (SQLAllocHandle(SQL_HANDLE_ENV, nullptr, &environment) != SQL_SUCCESS ||
                    SQLFreeHandle(SQL_HANDLE_ENV, environment) != SQL_SUCCESS)
                {
                    ++failures;
                }
            }
        });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(0, failures.load());
    EXPECT_EQ(nullptr, Driver::GetExistingDriver());
}

} // namespace
