#include "ExportsFixture.h"

#include "dsi/results/DSIResults.h"
#include "testlib/dsi/ScriptedColumns.h"
#include "testlib/dsi/ScriptedQueries.h"
#include "testlib/dsi/ScriptedQueryExecutor.h"
#include "testlib/dsi/ScriptedResult.h"
#include "testlib/dsi/TestStatement.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace Kelvra;
using namespace ExportsTest;
using Kelvra::Testing::ScriptedCell;
using Kelvra::Testing::ScriptedColumn;
using Kelvra::Testing::ScriptedColumns;
using Kelvra::Testing::ScriptedQueryExecutor;

namespace {

/// (INTEGER id, VARCHAR(40) name) rows.
DSI::IResult* People()
{
    ScriptedColumns columns;
    columns.Add(ScriptedColumn(SQL_INTEGER, "id")).Add(ScriptedColumn(SQL_VARCHAR, "name").Length(40));
    std::vector<std::vector<ScriptedCell>> cells = {
        {ScriptedCell::Native<int32_t>(1), ScriptedCell::Text("Ada")},
        {ScriptedCell::Native<int32_t>(2), ScriptedCell::Text("Grace Brewster Murray Hopper")},
        {ScriptedCell::Native<int32_t>(3), ScriptedCell::Null()}};
    return new Testing::ScriptedResult(columns.Release(), cells);
}

const std::vector<std::string> NAMES = {"Ada", "Grace Brewster Murray Hopper", "NULL"};

// Queries of the test driver run through the exported functions.
class QueryExportsTest : public ExportsFixture
{
protected:
    void SetUp() override
    {
        ExportsFixture::SetUp();
        m_queries.Add("SELECT people", [](ScriptedQueryExecutor& executor) {
            executor.SetResultsMaker([](DSI::DSIResults& results) { results.AddResult(People()); });
        });
        m_queries.Add("SELECT latched", [this](ScriptedQueryExecutor& executor) {
            executor.SetResultsMaker([](DSI::DSIResults& results) { results.AddResult(People()); });
            executor.m_executeHook = [this](Support::IWarningListener*, DSI::IParameterSetIter*,
                                            DSI::IParameterSetIter*, DSI::IParameterSetStatusSet*) {
                ++m_executions;
                m_latch.Wait();
            };
        });
        m_queries.InstallOn(*static_cast<Testing::TestStatement*>(Stmt(m_statement)->GetDSIStatement()));
    }
    void TearDown() override
    {
        m_latch.Open();
        for (int i = 0; i < 5000 && Stmt(m_statement)->IsTaskPending(); ++i)
        {
            SQLExecDirect(m_statement, Text("SELECT latched"), SQL_NTS);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ExportsFixture::TearDown();
    }

    static SQLCHAR* Text(const char* text) { return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text)); }

    /// The names of the rows left, each read with SQLGetData in pieces of 9 bytes.
    std::vector<std::string> FetchNames()
    {
        std::vector<std::string> names;
        SQLRETURN result = SQL_SUCCESS;
        while ((result = SQLFetch(m_statement)) == SQL_SUCCESS)
        {
            std::string name;
            char piece[10];
            SQLLEN length = 0;
            SQLRETURN read = SQL_SUCCESS;
            while ((read = SQLGetData(m_statement, 2, SQL_C_CHAR, piece, sizeof piece, &length)) != SQL_NO_DATA)
            {
                EXPECT_TRUE(SQL_SUCCEEDED(read)) << FirstState(SQL_HANDLE_STMT, m_statement);
                if (!SQL_SUCCEEDED(read) || length == SQL_NULL_DATA)
                {
                    name = length == SQL_NULL_DATA ? "NULL" : name;
                    break;
                }
                name += piece;
            }
            names.push_back(name);
        }
        EXPECT_EQ(SQL_NO_DATA, result) << FirstState(SQL_HANDLE_STMT, m_statement);
        return names;
    }

    SQLRETURN PollExecution(const char* sql)
    {
        return PollWhileStillExecuting([&]() { return SQLExecDirect(m_statement, Text(sql), SQL_NTS); });
    }

    Testing::ScriptedQueries m_queries;
    Latch m_latch;
    std::atomic<int> m_executions{0};
};

TEST_F(QueryExportsTest, AnsiAndWideExecutionsReadTheSameRows)
{
    ASSERT_EQ(SQL_SUCCESS, SQLExecDirect(m_statement, Text("SELECT people"), SQL_NTS))
        << FirstState(SQL_HANDLE_STMT, m_statement);
    EXPECT_EQ(NAMES, FetchNames());
    ASSERT_EQ(SQL_SUCCESS, SQLCloseCursor(m_statement));
    std::vector<unsigned char> wide = Wide("SELECT people");
    ASSERT_EQ(SQL_SUCCESS, SQLExecDirectW(m_statement, reinterpret_cast<SQLWCHAR*>(wide.data()), SQL_NTS))
        << FirstState(SQL_HANDLE_STMT, m_statement);
    EXPECT_EQ(NAMES, FetchNames());
    ASSERT_EQ(SQL_SUCCESS, SQLCloseCursor(m_statement));
    // Prepared once, executed twice.
    ASSERT_EQ(SQL_SUCCESS, SQLPrepare(m_statement, Text("SELECT people"), SQL_NTS));
    for (int round = 0; round < 2; ++round)
    {
        ASSERT_EQ(SQL_SUCCESS, SQLExecute(m_statement)) << FirstState(SQL_HANDLE_STMT, m_statement);
        EXPECT_EQ(NAMES, FetchNames());
        ASSERT_EQ(SQL_SUCCESS, SQLFreeStmt(m_statement, SQL_CLOSE));
    }
    // An unknown text is the data store's syntax error.
    EXPECT_EQ(SQL_ERROR, SQLExecDirect(m_statement, Text("SELEC nothing"), SQL_NTS));
    EXPECT_EQ("42000", FirstState(SQL_HANDLE_STMT, m_statement));
}

// An asynchronous query answers SQL_STILL_EXECUTING until it is released, then
// its result exactly once; another function meanwhile is refused and changes
// nothing; fetching runs asynchronously too.
TEST_F(QueryExportsTest, ALatchedAsynchronousQuery)
{
    Stmt(m_statement)->SetAsynchronousExecution(true);
    ASSERT_EQ(SQL_STILL_EXECUTING, SQLExecDirect(m_statement, Text("SELECT latched"), SQL_NTS));
    m_latch.WaitForWaiter();
    EXPECT_EQ(SQL_STILL_EXECUTING, SQLExecDirect(m_statement, Text("SELECT latched"), SQL_NTS));
    EXPECT_EQ(SQL_ERROR, SQLFetch(m_statement));
    EXPECT_EQ("HY010", FirstState(SQL_HANDLE_STMT, m_statement));
    EXPECT_EQ(SQL_STILL_EXECUTING, SQLExecDirect(m_statement, Text("SELECT latched"), SQL_NTS));
    m_latch.Open();
    EXPECT_EQ(SQL_SUCCESS, PollExecution("SELECT latched")) << FirstState(SQL_HANDLE_STMT, m_statement);
    EXPECT_EQ(1, m_executions.load());
    EXPECT_FALSE(Stmt(m_statement)->IsTaskPending());

    SQLRETURN result = SQL_STILL_EXECUTING;
    std::vector<std::string> names;
    for (;;)
    {
        while ((result = SQLFetch(m_statement)) == SQL_STILL_EXECUTING)
        {
            std::this_thread::yield();
        }
        if (result != SQL_SUCCESS)
        {
            break;
        }
        char name[64];
        SQLLEN length = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLGetData(m_statement, 2, SQL_C_CHAR, name, sizeof name, &length)));
        names.push_back(length == SQL_NULL_DATA ? std::string("NULL") : std::string(name));
    }
    EXPECT_EQ(SQL_NO_DATA, result);
    EXPECT_EQ(NAMES, names);
}

// An asynchronous fetch whose answer is known at once (the cursor is past
// its last row) is answered on the caller's thread: unixODBC would otherwise
// keep its own state "still executing" after the SQL_NO_DATA.
TEST_F(QueryExportsTest, AnAsynchronousFetchAtTheKnownEndAnswersAtOnce)
{
    Stmt(m_statement)->SetAsynchronousExecution(true);
    ASSERT_EQ(SQL_SUCCESS, PollExecution("SELECT people")) << FirstState(SQL_HANDLE_STMT, m_statement);
    SQLINTEGER ids[10];
    SQLLEN lengths[10];
    SQLULEN fetched = 0;
    ASSERT_EQ(SQL_SUCCESS, SQLSetStmtAttr(m_statement, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(10), 0));
    ASSERT_EQ(SQL_SUCCESS, SQLSetStmtAttr(m_statement, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0));
    ASSERT_EQ(SQL_SUCCESS, SQLBindCol(m_statement, 1, SQL_C_SLONG, ids, 0, lengths));
    // Three rows in a row set of ten: the end is known after the first fetch.
    EXPECT_EQ(SQL_SUCCESS, PollWhileStillExecuting([&]() { return SQLFetch(m_statement); }));
    EXPECT_EQ(3u, fetched);
    EXPECT_EQ(SQL_NO_DATA, SQLFetch(m_statement));
    EXPECT_FALSE(Stmt(m_statement)->IsTaskPending());
    EXPECT_EQ(SQL_SUCCESS, SQLCloseCursor(m_statement));
}

// A cancel between an asynchronous call's dispatch and the start of its task
// cancels that call; one before the dispatch is stale and cancels nothing.
TEST_F(QueryExportsTest, ACancelBeforeTheTaskStartsCancelsTheCall)
{
    ODBC::Statement* statement = Stmt(m_statement);
    std::vector<unsigned char> text = Wide("SELECT people");
    EXPECT_EQ(SQL_SUCCESS, SQLCancel(m_statement));
    statement->OnTaskStarted();
    EXPECT_EQ(SQL_SUCCESS, statement->SQLExecDirectW(text.data(), SQL_NTS));
    statement->OnTaskFinished();
    EXPECT_EQ(SQL_SUCCESS, SQLCloseCursor(m_statement));

    statement->OnTaskStarted();
    EXPECT_EQ(SQL_SUCCESS, SQLCancel(m_statement));
    EXPECT_EQ(SQL_ERROR, statement->SQLExecDirectW(text.data(), SQL_NTS));
    EXPECT_EQ("HY008", FirstState(SQL_HANDLE_STMT, m_statement));
    statement->OnTaskFinished();
    // The next call starts afresh.
    EXPECT_EQ(SQL_SUCCESS, SQLExecDirect(m_statement, Text("SELECT people"), SQL_NTS))
        << FirstState(SQL_HANDLE_STMT, m_statement);
}

} // namespace
