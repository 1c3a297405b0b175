#include "ExportsFixture.h"

#include <cstring>

using namespace Kelvra;
using namespace ExportsTest;

namespace {

class ExecutionExportsTest : public ExportsFixture
{
};

// The ANSI and wide forms reach the statement with the same text and give the
// same answer.
TEST_F(ExecutionExportsTest, AnsiAndWideFormsAgree)
{
    std::vector<unsigned char> wide = Wide("SELECT 1");
    const SQLRETURN ansiPrepare = SQLPrepare(m_statement, Text("SELECT 1"), SQL_NTS);
    const std::string ansiState = FirstState(SQL_HANDLE_STMT, m_statement);
    SQLHSTMT other = NewStatement();
    EXPECT_EQ(ansiPrepare, SQLPrepareW(other, reinterpret_cast<SQLWCHAR*>(wide.data()), SQL_NTS));
    EXPECT_EQ(ansiState, FirstState(SQL_HANDLE_STMT, other));
    // A null text: the ANSI form converts nothing and passes it on.
    EXPECT_EQ(SQLPrepareW(other, nullptr, SQL_NTS), SQLPrepare(m_statement, nullptr, SQL_NTS));
    EXPECT_EQ(FirstState(SQL_HANDLE_STMT, other), FirstState(SQL_HANDLE_STMT, m_statement));
}

TEST_F(ExecutionExportsTest, ANegativeAnsiLengthIsRefusedBeforeAnythingIsRead)
{
    EXPECT_EQ(SQL_ERROR, SQLExecDirect(m_statement, Text("SELECT 1"), -5));
    EXPECT_EQ("HY090", FirstState(SQL_HANDLE_STMT, m_statement));
    EXPECT_EQ(SQL_ERROR, SQLPrepare(m_statement, Text("SELECT 1"), -5));
    EXPECT_EQ("HY090", FirstState(SQL_HANDLE_STMT, m_statement));
}

TEST_F(ExecutionExportsTest, AnUnregisteredStatementGetsNothingDoneAndItsOutputsCleared)
{
    SQLHSTMT stale = reinterpret_cast<SQLHSTMT>(static_cast<uintptr_t>(0x7fff0000));
    SQLULEN rows = 5;
    SQLUSMALLINT status[2] = {7, 7};
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLExtendedFetch(stale, SQL_FETCH_NEXT, 0, &rows, status));
    EXPECT_EQ(0u, rows);
    EXPECT_EQ(0, status[0]);
    EXPECT_EQ(7, status[1]);
    char buffer[8];
    SQLLEN indicator = 3;
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLGetData(stale, 1, SQL_C_CHAR, buffer, sizeof buffer, &indicator));
    EXPECT_EQ(3, indicator);
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLExecDirect(stale, Text("SELECT 1"), SQL_NTS));
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLExecute(stale));
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLFetch(stale));
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLFetchScroll(stale, SQL_FETCH_NEXT, 0));
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLCloseCursor(stale));
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLPrepareW(stale, nullptr, 0));
}

TEST_F(ExecutionExportsTest, WrongStateCallsGetTheirStates)
{
    EXPECT_EQ(SQL_ERROR, SQLFetch(m_statement));
    EXPECT_EQ("HY010", FirstState(SQL_HANDLE_STMT, m_statement));
    EXPECT_EQ(SQL_ERROR, SQLExecute(m_statement));
    EXPECT_EQ("HY010", FirstState(SQL_HANDLE_STMT, m_statement));
    char buffer[8];
    SQLLEN indicator = 0;
    EXPECT_EQ(SQL_ERROR, SQLGetData(m_statement, 1, SQL_C_CHAR, buffer, sizeof buffer, &indicator));
    EXPECT_EQ("HY010", FirstState(SQL_HANDLE_STMT, m_statement));
    EXPECT_EQ(SQL_ERROR, SQLCloseCursor(m_statement));
    EXPECT_EQ("24000", FirstState(SQL_HANDLE_STMT, m_statement));
}

// With asynchronous execution on, only execution and fetching run as tasks.
TEST_F(ExecutionExportsTest, OnlyExecutionAndFetchingRunAsTasks)
{
    Stmt(m_statement)->SetAsynchronousExecution(true);
    SQLHSTMT other = NewStatement();
    Stmt(other)->SetAsynchronousExecution(true);
    EXPECT_NE(SQL_STILL_EXECUTING, SQLPrepare(other, Text("SELECT 1"), SQL_NTS));
    char buffer[8];
    SQLLEN indicator = 0;
    EXPECT_NE(SQL_STILL_EXECUTING, SQLGetData(other, 1, SQL_C_CHAR, buffer, sizeof buffer, &indicator));

    // Either form's task has its own copy of the text: the application may
    // reuse its buffer at once.
    for (bool wide : {false, true})
    {
        char text[] = "SELECT 1";
        std::vector<unsigned char> wideText = Wide(text);
        auto execute = [&]() {
            return wide ? SQLExecDirectW(m_statement, reinterpret_cast<SQLWCHAR*>(wideText.data()), SQL_NTS)
                        : SQLExecDirect(m_statement, Text(text), SQL_NTS);
        };
        ASSERT_EQ(SQL_STILL_EXECUTING, execute());
        std::memset(text, 'X', sizeof text - 1);
        std::fill(wideText.begin(), wideText.end(), 0xFF);
        EXPECT_NE(SQL_STILL_EXECUTING, PollWhileStillExecuting(execute));
        EXPECT_FALSE(Stmt(m_statement)->IsTaskPending());
    }
}

} // namespace
