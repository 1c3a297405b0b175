// Data at execution through the statement: the need-data states S8 to S10
// from SQLExecute or SQLExecDirect to the completed execution, the calls they
// refuse, SQLCancel, and failures that end the sequence.

#include "StatementFixture.h"

#include "dsi/parameters/IParameterSetIter.h"
#include "dsi/parameters/IParameterSetStatusSet.h"
#include "support/exceptions/ErrorException.h"
#include "testlib/dsi/ScriptedQueries.h"
#include "testlib/dsi/ScriptedResult.h"
#include "testlib/dsi/ScriptedRowCount.h"
#include "testlib/dsi/TestStatement.h"

#include <string>
#include <vector>

namespace StatementTest {

using Kelvra::Testing::PushedPiece;
using Kelvra::Testing::ScriptedCell;
using Kelvra::Testing::ScriptedColumn;
using Kelvra::Testing::ScriptedParameter;
using Kelvra::Testing::ScriptedQueryExecutor;

namespace {

// Scripted queries stand in for the data store, so the tests can compare what the driver returns
// to the application with what reached the executor. A parameter is bound with a token address
// instead of a value, execution answers SQL_NEED_DATA, SQLParamData names the parameter by that
// token, SQLPutData supplies its bytes, and a last SQLParamData runs the query. The fixture keeps
// the queries, tokens and indicators that these calls share, and the tests follow progress through
// the statement's state number and SQLSTATE. The last test binds ordinary arrays instead and
// checks which rows are passed on.
ScriptedParameter Parameter(int16_t sqlType, uint32_t length)
{
    ScriptedParameter parameter;
    parameter.sqlType = sqlType;
    parameter.length = length;
    return parameter;
}

// Gives the SELECT a result set of one integer row, so that a successful execution opens a cursor
// and has something to fetch.
void OneRow(Kelvra::DSI::DSIResults& results)
{
    Kelvra::Testing::ScriptedColumns columns;
    columns.Add(ScriptedColumn(SQL_INTEGER, "n"));
    results.AddResult(
        new Kelvra::Testing::ScriptedResult(columns.Release(), {{ScriptedCell::Native<int32_t>(1)}}));
}

class NeedDataTest : public StatementFixture
{
protected:
    void SetUp() override
    {
        StatementFixture::SetUp();
        // The tests use exactly these three texts. The SELECT yields a result set and ends in S5,
        // while the INSERTs yield only a row count and end in S4.
        m_queries.Add("SELECT ?", [](ScriptedQueryExecutor& executor) {
            executor.SetParameters({Parameter(SQL_VARCHAR, 10)});
            executor.SetResultsMaker(OneRow);
        });
        m_queries.Add("INSERT ?", [](ScriptedQueryExecutor& executor) {
            executor.SetParameters({Parameter(SQL_VARCHAR, 10)});
            executor.SetResultsMaker([](Kelvra::DSI::DSIResults& results) {
                results.AddResult(new Kelvra::Testing::ScriptedRowCount(1));
            });
        });
        m_queries.Add("INSERT ?, ?", [](ScriptedQueryExecutor& executor) {
            executor.SetParameters({Parameter(SQL_VARBINARY, 2), Parameter(SQL_VARCHAR, 10)});
            executor.SetResultsMaker([](Kelvra::DSI::DSIResults& results) {
                results.AddResult(new Kelvra::Testing::ScriptedRowCount(1));
            });
        });
        // The base SetUp must have run first, since it provides m_statement. The static_cast is
        // unchecked and relies on the fixture's DSI statement being a TestStatement.
        m_queries.InstallOn(*static_cast<Kelvra::Testing::TestStatement*>(m_statement->GetDSIStatement()));
    }

    /// Parameter n as data at execution, identified by its token.
    void BindAtExecution(SQLUSMALLINT n, SQLSMALLINT cType, SQLSMALLINT sqlType, SQLULEN columnSize)
    {
        // ODBC reads the indicator when the statement executes, not here, so it has to live in a
        // member and not in a local. The parameter number n indexes the arrays directly, so only 1
        // and 2 fit and element 0 stays unused. A failed ASSERT leaves this helper but not the
        // calling test.
        ASSERT_EQ(SQL_SUCCESS, m_statement->SQLBindParameter(n, SQL_PARAM_INPUT, cType, sqlType, columnSize, 0,
                                                             &m_tokens[n], 0, &m_atExecution[n]));
    }
    // The temporary from Wide lives until the end of the full expression, so its buffer is valid
    // throughout the call.
    SQLRETURN ExecDirect(const std::string& sql) { return m_statement->SQLExecDirectW(Wide(sql).data(), SQL_NTS); }
    SQLRETURN Prepare(const std::string& sql) { return m_statement->SQLPrepareW(Wide(sql).data(), SQL_NTS); }
    SQLRETURN Put(const std::string& bytes)
    {
        // The length is passed explicitly, without a terminator, so binary pieces work as well as
        // text. The cast is needed because SQLPutData takes a non-const pointer.
        return m_statement->SQLPutData(const_cast<char*>(bytes.data()), static_cast<SQLLEN>(bytes.size()));
    }
    // Needs a query to have been prepared or executed directly first, as it dereferences the last
    // executor.
    ScriptedQueryExecutor& Executor() { return *m_queries.LastExecutor(); }

    Kelvra::Testing::ScriptedQueries m_queries;
    // Only the addresses of these elements matter; their values are not read.
    int m_tokens[3] = {0, 0, 0};
    // Both ways of asking for data at execution are covered: parameter 1 uses the plain constant,
    // and parameter 2 announces a length of 4, which the macro encodes as -4 - 100 = -104.
    SQLLEN m_atExecution[3] = {SQL_DATA_AT_EXEC, SQL_DATA_AT_EXEC, SQL_LEN_DATA_AT_EXEC(4)};
};

TEST_F(NeedDataTest, DirectSelectSendsItsValueInPiecesAndOpensTheCursor)
{
    BindAtExecution(1, SQL_C_CHAR, SQL_VARCHAR, 10);
    ASSERT_EQ(SQL_NEED_DATA, ExecDirect("SELECT ?"));
    EXPECT_EQ(8, StateNumber());
    uint32_t async = 0;
    uint32_t needData = 0;
    // The connection counts a statement as needing data from the first SQL_NEED_DATA until the
    // sequence completes.
    m_connection->HasStatementsInAsyncOrNeedData(async, needData);
    EXPECT_EQ(1u, needData);

    void* token = nullptr;
    ASSERT_EQ(SQL_NEED_DATA, m_statement->SQLParamData(&token));
    EXPECT_EQ(&m_tokens[1], token);
    EXPECT_EQ(9, StateNumber());
    EXPECT_EQ(SQL_SUCCESS, Put("ab"));
    EXPECT_EQ(10, StateNumber());
    EXPECT_EQ(SQL_SUCCESS, Put("cde"));
    EXPECT_EQ(10, StateNumber());
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLParamData(&token)) << State();
    EXPECT_EQ(5, StateNumber());
    m_connection->HasStatementsInAsyncOrNeedData(async, needData);
    EXPECT_EQ(0u, needData);

    ScriptedQueryExecutor& executor = Executor();
    ASSERT_EQ(1u, executor.m_pushed.size());
    // Text is gathered before it is pushed: "ab" and "cde" arrive as one piece of five bytes, not
    // as two.
    EXPECT_EQ("abcde", executor.m_pushed[0].bytes);
    ASSERT_EQ(1u, executor.m_inputSets.size());
    // The parameter set handed to the execution holds only a marker for a value that was already
    // pushed.
    EXPECT_EQ("(pushed)", executor.m_inputSets[0][0].bytes);
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLFetch());
}

TEST_F(NeedDataTest, PreparedInsertEndsInS4AndCancelInS9GoesBackToS2)
{
    BindAtExecution(1, SQL_C_CHAR, SQL_VARCHAR, 10);
    ASSERT_EQ(SQL_SUCCESS, Prepare("INSERT ?"));
    ASSERT_EQ(SQL_NEED_DATA, m_statement->SQLExecute());
    ASSERT_EQ(SQL_NEED_DATA, m_statement->SQLParamData(nullptr));
    EXPECT_EQ(9, StateNumber());
    // Cancelling drops the sequence but keeps the preparation, so SQLExecute below works without
    // another SQLPrepare.
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLCancel());
    EXPECT_EQ(2, StateNumber());

    ASSERT_EQ(SQL_NEED_DATA, m_statement->SQLExecute());
    // A null token pointer still moves the sequence on.
    ASSERT_EQ(SQL_NEED_DATA, m_statement->SQLParamData(nullptr));
    EXPECT_EQ(SQL_SUCCESS, Put("xyz"));
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLParamData(nullptr)) << State();
    EXPECT_EQ(4, StateNumber());
    ASSERT_FALSE(Executor().m_pushed.empty());
    EXPECT_EQ("xyz", Executor().m_pushed.back().bytes);
}

TEST_F(NeedDataTest, CallsOutOfOrderAreSequenceErrors)
{
    BindAtExecution(1, SQL_C_CHAR, SQL_VARCHAR, 10);
    ASSERT_EQ(SQL_NEED_DATA, ExecDirect("SELECT ?"));
    // In S8 no parameter has been chosen yet, so there is nothing the bytes could belong to. The
    // refusal leaves the state alone.
    EXPECT_EQ(SQL_ERROR, Put("ab"));
    EXPECT_EQ("HY010", State());
    EXPECT_EQ(8, StateNumber());
    ASSERT_EQ(SQL_NEED_DATA, m_statement->SQLParamData(nullptr));
    // In S9 the chosen parameter has received no data, so the sequence cannot move on.
    EXPECT_EQ(SQL_ERROR, m_statement->SQLParamData(nullptr));
    EXPECT_EQ("HY010", State());
    EXPECT_EQ(9, StateNumber());
}

TEST_F(NeedDataTest, OtherCallsWaitForTheSequence)
{
    BindAtExecution(1, SQL_C_CHAR, SQL_VARCHAR, 10);
    ASSERT_EQ(SQL_NEED_DATA, ExecDirect("SELECT ?"));
    // One round runs in each need-data state. The step at the bottom leads from S8 to S9 and from
    // S9 to S10, and the assertion at the top confirms that the refused calls changed nothing.
    for (int state = 8; state <= 10; ++state)
    {
        SCOPED_TRACE("S" + std::to_string(state));
        ASSERT_EQ(state, StateNumber());
        EXPECT_EQ(SQL_ERROR, m_statement->SQLFetch());
        EXPECT_EQ("HY010", State());
        EXPECT_EQ(SQL_ERROR, m_statement->SQLFreeStmt(SQL_CLOSE));
        EXPECT_EQ("HY010", State());
        SQLULEN value = 0;
        EXPECT_EQ(SQL_ERROR, m_statement->SQLGetStmtAttrW(SQL_ATTR_CURSOR_TYPE, &value, 0, nullptr));
        EXPECT_EQ("HY010", State());
        EXPECT_EQ(SQL_ERROR, ExecDirect("SELECT ?"));
        EXPECT_EQ("HY010", State());
        EXPECT_EQ(SQL_ERROR, m_statement->SQLSetStmtAttrW(SQL_ATTR_CURSOR_TYPE, nullptr, 0));
        EXPECT_EQ("HY010", State());
        unsigned char name[64];
        SQLSMALLINT length = 0;
        // Reading the cursor name is the one call in this round that is allowed during the
        // sequence.
        EXPECT_EQ(SQL_SUCCESS, m_statement->SQLGetCursorNameW(name, sizeof name, &length));
        EXPECT_EQ(state, StateNumber());
        if (state == 8)
        {
            ASSERT_EQ(SQL_NEED_DATA, m_statement->SQLParamData(nullptr));
        }
        else if (state == 9)
        {
            ASSERT_EQ(SQL_SUCCESS, Put("a"));
        }
    }
}

TEST_F(NeedDataTest, CursorAttributeAfterSQLPrepareCannotBeSetNow)
{
    BindAtExecution(1, SQL_C_CHAR, SQL_VARCHAR, 10);
    ASSERT_EQ(SQL_SUCCESS, Prepare("SELECT ?"));
    ASSERT_EQ(SQL_NEED_DATA, m_statement->SQLExecute());
    ASSERT_EQ(SQL_NEED_DATA, m_statement->SQLParamData(nullptr));
    // Differs from the directly executed case, which reports HY010: after SQLPrepare the same call
    // gives HY011.
    EXPECT_EQ(SQL_ERROR, m_statement->SQLSetStmtAttrW(SQL_ATTR_CURSOR_TYPE, nullptr, 0));
    EXPECT_EQ("HY011", State());
    EXPECT_EQ(9, StateNumber());
}

TEST_F(NeedDataTest, FailingPieceEndsTheSequence)
{
    BindAtExecution(1, SQL_C_BINARY, SQL_VARBINARY, 2);
    BindAtExecution(2, SQL_C_CHAR, SQL_VARCHAR, 10);
    ASSERT_EQ(SQL_SUCCESS, Prepare("INSERT ?, ?"));
    ASSERT_EQ(SQL_NEED_DATA, m_statement->SQLExecute());
    void* token = nullptr;
    ASSERT_EQ(SQL_NEED_DATA, m_statement->SQLParamData(&token));
    EXPECT_EQ(&m_tokens[1], token);
    EXPECT_EQ(SQL_SUCCESS, Put("\x01\x02"));
    // The column size is 2 bytes and the first piece filled it, so a third byte is too much. The
    // error ends the whole sequence, cancels the executor once and returns the prepared statement
    // to S2.
    EXPECT_EQ(SQL_ERROR, Put("\x03"));
    EXPECT_EQ("22001", State());
    EXPECT_EQ(2, StateNumber());
    EXPECT_EQ(1, Executor().m_cancelCount.load());
    EXPECT_EQ(SQL_ERROR, Put("\x04"));
    EXPECT_EQ("HY010", State());

    // The next execution starts from the first parameter again.
    ASSERT_EQ(SQL_NEED_DATA, m_statement->SQLExecute());
    ASSERT_EQ(SQL_NEED_DATA, m_statement->SQLParamData(&token));
    EXPECT_EQ(&m_tokens[1], token);
    EXPECT_EQ(SQL_SUCCESS, Put("\x05"));
    ASSERT_EQ(SQL_NEED_DATA, m_statement->SQLParamData(&token));
    EXPECT_EQ(&m_tokens[2], token);
    EXPECT_EQ(SQL_SUCCESS, Put("text"));
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLParamData(&token)) << State();
    EXPECT_EQ(4, StateNumber());
    // The abandoned execution's one piece, then this one's two.
    const std::vector<PushedPiece>& pushed = Executor().m_pushed;
    // The executor keeps its record across executions of the same prepared statement, hence 1 + 2
    // = 3. The first binary piece is there because it was pushed before the later one failed.
    ASSERT_EQ(3u, pushed.size());
    EXPECT_EQ("\x01\x02", pushed[0].bytes);
    EXPECT_EQ("\x05", pushed[1].bytes);
    EXPECT_EQ(1u, pushed[1].parameter);
    EXPECT_EQ("text", pushed[2].bytes);
    EXPECT_EQ(2u, pushed[2].parameter);
}

TEST_F(NeedDataTest, TextTooLongForItsColumnFailsAtTheLastParamData)
{
    // The script declares a length of 10, so it is the bound column size of 4 that makes "abcde"
    // too long.
    BindAtExecution(1, SQL_C_CHAR, SQL_VARCHAR, 4);
    ASSERT_EQ(SQL_NEED_DATA, ExecDirect("SELECT ?"));
    ASSERT_EQ(SQL_NEED_DATA, m_statement->SQLParamData(nullptr));
    EXPECT_EQ(SQL_SUCCESS, Put("abc"));
    EXPECT_EQ(SQL_SUCCESS, Put("de"));
    // Five characters wait in the staging buffer; the flush finds them too many.
    EXPECT_TRUE(Executor().m_pushed.empty());
    EXPECT_EQ(SQL_ERROR, m_statement->SQLParamData(nullptr));
    EXPECT_EQ("22001", State());
    // Direct execution leaves no prepared statement to fall back on, so the failure ends in S1 and
    // not in S2 or S3.
    EXPECT_EQ(1, StateNumber());
}

TEST_F(NeedDataTest, FailingExecutionEndsTheSequence)
{
    BindAtExecution(1, SQL_C_CHAR, SQL_VARCHAR, 10);
    ASSERT_EQ(SQL_SUCCESS, Prepare("SELECT ?"));
    // Set after SQLPrepare, which creates the executor that SQLExecute then uses. The hook does
    // not run until the last SQLParamData, so the error surfaces there and the earlier calls
    // succeed.
    Executor().m_executeHook = [](Kelvra::Support::IWarningListener*, Kelvra::DSI::IParameterSetIter*,
                                  Kelvra::DSI::IParameterSetIter*, Kelvra::DSI::IParameterSetStatusSet*) {
        throw Kelvra::Support::ErrorException(true, Kelvra::Support::DIAG_BASE_TABLE_OR_VIEW_NOT_FOUND, 7,
                                              Kelvra::Support::kelvra_wstring("Table not found"), -1, -1);
    };
    ASSERT_EQ(SQL_NEED_DATA, m_statement->SQLExecute());
    ASSERT_EQ(SQL_NEED_DATA, m_statement->SQLParamData(nullptr));
    EXPECT_EQ(SQL_SUCCESS, Put("ab"));
    EXPECT_EQ(SQL_ERROR, m_statement->SQLParamData(nullptr));
    EXPECT_EQ("42S02", State());
    // The prepared query is a SELECT with a result set, so the statement returns to S3; a failing
    // prepared INSERT returns to S2.
    EXPECT_EQ(3, StateNumber());
}

TEST_F(NeedDataTest, ArrayOfAThousandRowsReachesTheDataStoreWithoutIgnoredRows)
{
    const int rows = 1000;
    std::vector<SQLINTEGER> values(rows);
    std::vector<SQLLEN> indicators(rows, 0);
    std::vector<SQLUSMALLINT> operations(rows, SQL_PARAM_PROCEED);
    // Prefilled with a value that is no parameter status, so a status written by the driver can be
    // told apart.
    std::vector<SQLUSMALLINT> statuses(rows, 99);
    SQLULEN processed = 0;
    for (int row = 0; row < rows; ++row)
    {
        values[row] = row + 1;
        // Ignores the last row of every five: rows 4, 9 and so on up to 999, which is 200 of 1000
        // and leaves 800.
        operations[row] = row % 5 == 4 ? SQL_PARAM_IGNORE : SQL_PARAM_PROCEED;
    }
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLSetStmtAttrW(SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<void*>(rows), 0));
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLSetStmtAttrW(SQL_ATTR_PARAM_OPERATION_PTR, operations.data(), 0));
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLSetStmtAttrW(SQL_ATTR_PARAM_STATUS_PTR, statuses.data(), 0));
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLSetStmtAttrW(SQL_ATTR_PARAMS_PROCESSED_PTR, &processed, 0));
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLBindParameter(1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_VARCHAR, 10, 0,
                                                         values.data(), 0, indicators.data()));
    ASSERT_EQ(SQL_SUCCESS, ExecDirect("INSERT ?")) << State();
    EXPECT_EQ(4, StateNumber());
    const std::vector<std::vector<PushedPiece>>& sets = Executor().m_inputSets;
    ASSERT_EQ(800u, sets.size());
    EXPECT_EQ("1", sets[0][0].bytes);
    // Row 4, with value 5, is skipped, so the fifth set comes from row 5 and holds 6.
    EXPECT_EQ("6", sets[4][0].bytes);
    // Row 999 is ignored too, so the last set comes from row 998, whose value is 999.
    EXPECT_EQ("999", sets[799][0].bytes);
    // The row number counts the sets passed on, starting at 1, and not the application's rows.
    EXPECT_EQ(800u, sets[799][0].processedRow);
    // The processed count includes the ignored rows, unlike the 800 sets above.
    EXPECT_EQ(static_cast<SQLULEN>(rows), processed);
    EXPECT_EQ(SQL_PARAM_UNUSED, statuses[4]);
}

} // namespace
} // namespace StatementTest
