// Preparing, executing and reading results through the statement's ODBC
// operations, over the test DSI driver's scripted queries.

#include "StatementFixture.h"

#include "dsi/core/IConnection.h"
#include "dsi/core/IStatement.h"
#include "dsi/exceptions/BadDefaultParamException.h"
#include "dsi/parameters/IParameterSetIter.h"
#include "dsi/parameters/IParameterSetStatusSet.h"
#include "dsi/core/DSIDriver.h"
#include "dsi/properties/DSIConnPropertyKey.h"
#include "dsi/properties/DSIDriverPropertyKey.h"
#include "odbc/descriptors/AppDescriptor.h"
#include "support/exceptions/ErrorException.h"
#include "support/settings/AttributeData.h"
#include "testlib/dsi/ScriptedQueries.h"
#include "testlib/dsi/ScriptedResult.h"
#include "testlib/dsi/ScriptedRowCount.h"
#include "testlib/DeadlockGuard.h"
#include "testlib/RecordingLogger.h"
#include "testlib/dsi/TestConnection.h"
#include "testlib/dsi/TestDriver.h"
#include "testlib/dsi/TestStatement.h"

#include <chrono>
#include <cstdint>
#include <cstring>
#include <future>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace StatementTest {

using Kelvra::Testing::ScriptedCell;
using Kelvra::Testing::ScriptedColumn;
using Kelvra::Testing::ScriptedColumns;
using Kelvra::Testing::ScriptedParameter;
using Kelvra::Testing::ScriptedQueryExecutor;
using Kelvra::Testing::ScriptedResult;
using Kelvra::Testing::ScriptedRowCount;

namespace {

/// A result set of (INTEGER id, VARCHAR(40) name) rows; a null name stands for NULL.
Kelvra::DSI::IResult* People(const std::vector<std::pair<int32_t, const char*>>& rows)
{
    ScriptedColumns columns;
    columns.Add(ScriptedColumn(SQL_INTEGER, "id")).Add(ScriptedColumn(SQL_VARCHAR, "name").Length(40));
    std::vector<std::vector<ScriptedCell>> cells;
    for (const auto& row : rows)
    {
        cells.push_back({ScriptedCell::Native<int32_t>(row.first),
                         row.second != nullptr ? ScriptedCell::Text(row.second) : ScriptedCell::Null()});
    }
    return new ScriptedResult(columns.Release(), cells);
}

void AddResult(Kelvra::DSI::DSIResults& results, Kelvra::DSI::IResult* result)
{
    results.AddResult(result);
}

/// The scripts every test here can run.
void AddScripts(Kelvra::Testing::ScriptedQueries& queries)
{
    queries.Add("SELECT people", [](ScriptedQueryExecutor& executor) {
        executor.SetResultsMaker([](Kelvra::DSI::DSIResults& results) {
            AddResult(results, People({{1, "Ada"}, {2, "Grace Brewster Murray Hopper"}, {3, nullptr}}));
        });
    });
    queries.Add("SELECT nobody", [](ScriptedQueryExecutor& executor) {
        executor.SetResultsMaker([](Kelvra::DSI::DSIResults& results) { AddResult(results, People({})); });
    });
    queries.Add("BATCH", [](ScriptedQueryExecutor& executor) {
        executor.SetResultsMaker([](Kelvra::DSI::DSIResults& results) {
            AddResult(results, People({{1, "first"}}));
            AddResult(results, People({{2, "second"}, {3, "third"}}));
            AddResult(results, new ScriptedRowCount(7));
        });
    });
    queries.Add("UPDATE none", [](ScriptedQueryExecutor& executor) {
        executor.SetResultsMaker(
            [](Kelvra::DSI::DSIResults& results) { AddResult(results, new ScriptedRowCount(0)); });
    });
    queries.Add("UPDATE three", [](ScriptedQueryExecutor& executor) {
        executor.SetResultsMaker(
            [](Kelvra::DSI::DSIResults& results) { AddResult(results, new ScriptedRowCount(3)); });
    });
    queries.Add("UPDATE unknown", [](ScriptedQueryExecutor& executor) {
        executor.SetResultsMaker(
            [](Kelvra::DSI::DSIResults& results) { AddResult(results, new ScriptedRowCount(UINT64_MAX)); });
    });
    queries.Add("UPDATE huge", [](ScriptedQueryExecutor& executor) {
        executor.SetResultsMaker([](Kelvra::DSI::DSIResults& results) {
            AddResult(results, new ScriptedRowCount(uint64_t(1) << 63));
        });
    });
    queries.Add("CREATE nothing", [](ScriptedQueryExecutor&) {});
    queries.Add("SELECT missing_table", [](ScriptedQueryExecutor& executor) {
        executor.SetResultsMaker([](Kelvra::DSI::DSIResults& results) { AddResult(results, People({})); });
        executor.m_executeHook = [](Kelvra::Support::IWarningListener*, Kelvra::DSI::IParameterSetIter*,
                                    Kelvra::DSI::IParameterSetIter*, Kelvra::DSI::IParameterSetStatusSet*) {
            throw Kelvra::Support::ErrorException(true, Kelvra::Support::DIAG_BASE_TABLE_OR_VIEW_NOT_FOUND, 7,
                                                  Kelvra::Support::kelvra_wstring("Table not found"), -1, -1);
        };
    });
    // One VARCHAR(300) marker each.
    ScriptedParameter marker;
    marker.length = 300;
    queries.Add("INSERT marked", [marker](ScriptedQueryExecutor& executor) {
        executor.SetParameters({marker});
        executor.SetResultsMaker(
            [](Kelvra::DSI::DSIResults& results) { AddResult(results, new ScriptedRowCount(1)); });
    });
    queries.Add("SELECT marked", [marker](ScriptedQueryExecutor& executor) {
        executor.SetParameters({marker});
        executor.SetResultsMaker([](Kelvra::DSI::DSIResults& results) {
            AddResult(results, People({{1, "Ada"}, {2, "Grace"}, {3, "Edsger"}}));
        });
    });
    queries.Add("SELECT slowly", [](ScriptedQueryExecutor& executor) {
        executor.SetResultsMaker([](Kelvra::DSI::DSIResults& results) { AddResult(results, People({{1, "x"}})); });
        executor.SetWait(20000);
    });
}

class ExecutionFixture : public StatementFixture
{
protected:
    explicit ExecutionFixture(uint32_t odbcVersion = SQL_OV_ODBC3_80,
                              Kelvra::Support::LogLevel logLevel = Kelvra::Support::LOG_OFF) :
        StatementFixture(odbcVersion, "", logLevel)
    {
    }

    void SetUp() override
    {
        StatementFixture::SetUp();
        AddScripts(m_queries);
        Install(m_statement);
    }

    void Install(ODBC::Statement* statement)
    {
        m_queries.InstallOn(*static_cast<Kelvra::Testing::TestStatement*>(statement->GetDSIStatement()));
    }

    SQLRETURN ExecDirect(const std::string& sql, ODBC::Statement* statement = nullptr)
    {
        return (statement ? statement : m_statement)->SQLExecDirectW(Wide(sql).data(), SQL_NTS);
    }
    SQLRETURN Prepare(const std::string& sql) { return m_statement->SQLPrepareW(Wide(sql).data(), SQL_NTS); }

    /// The ids of every row left, fetched one at a time through a bound column.
    std::vector<int32_t> FetchIds()
    {
        int32_t id = 0;
        SQLLEN length = 0;
        EXPECT_EQ(SQL_SUCCESS, m_statement->SQLBindCol(1, SQL_C_SLONG, &id, sizeof id, &length));
        std::vector<int32_t> ids;
        SQLRETURN result = SQL_SUCCESS;
        while ((result = m_statement->SQLFetch()) == SQL_SUCCESS)
        {
            ids.push_back(id);
        }
        EXPECT_EQ(SQL_NO_DATA, result) << State();
        EXPECT_EQ(SQL_SUCCESS, m_statement->SQLFreeStmt(SQL_UNBIND));
        return ids;
    }

    SQLLEN RowCount()
    {
        SQLLEN count = -99;
        EXPECT_TRUE(SQL_SUCCEEDED(m_statement->SQLRowCount(&count))) << State();
        return count;
    }

    Kelvra::Testing::ScriptedQueries m_queries;
};

TEST_F(ExecutionFixture, DirectExecutionFetchesBoundColumnsAndDataInPieces)
{
    ASSERT_EQ(SQL_SUCCESS, ExecDirect("SELECT people")) << State();
    EXPECT_EQ(5, StateNumber());
    SQLSMALLINT columns = 0;
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLNumResultCols(&columns));
    EXPECT_EQ(2, columns);
    EXPECT_EQ(SQL_ERROR, m_statement->SQLGetData(2, SQL_C_CHAR, nullptr, 0, nullptr));
    EXPECT_EQ("24000", State());

    int32_t id = 0;
    SQLLEN idLength = 0;
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLBindCol(1, SQL_C_SLONG, &id, sizeof id, &idLength));
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLFetch());
    EXPECT_EQ(6, StateNumber());
    EXPECT_EQ(1, id);
    SQLULEN row = 0;
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLGetStmtAttrW(SQL_ATTR_ROW_NUMBER, &row, 0, nullptr));
    EXPECT_EQ(1u, row);

    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLFetch());
    EXPECT_EQ(2, id);
    // "Grace Brewster Murray Hopper" (28 bytes) through a 10-byte buffer.
    std::string name;
    char piece[10];
    SQLLEN length = 0;
    std::vector<SQLLEN> lengths;
    SQLRETURN result = SQL_SUCCESS;
    while ((result = m_statement->SQLGetData(2, SQL_C_CHAR, piece, sizeof piece, &length)) != SQL_NO_DATA)
    {
        ASSERT_TRUE(SQL_SUCCEEDED(result)) << State();
        lengths.push_back(length);
        name += piece;
    }
    EXPECT_EQ("Grace Brewster Murray Hopper", name);
    // Each piece reports what is left, or SQL_NO_TOTAL while that is unknown.
    ASSERT_EQ(4u, lengths.size());
    EXPECT_TRUE(lengths[0] == 28 || lengths[0] == SQL_NO_TOTAL) << lengths[0];
    EXPECT_EQ(1, lengths[3]);

    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLFetch());
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLGetData(2, SQL_C_CHAR, piece, sizeof piece, &length));
    EXPECT_EQ(SQL_NULL_DATA, length);
    EXPECT_EQ(SQL_NO_DATA, m_statement->SQLFetch());
    EXPECT_EQ(6, StateNumber());
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLCloseCursor());
    EXPECT_EQ(1, StateNumber());
    EXPECT_EQ(nullptr, m_statement->GetQueryManager());
}

TEST_F(ExecutionFixture, APreparedStatementIsDescribedRunAgainAndStillDescribedAfterClosing)
{
    ASSERT_EQ(SQL_SUCCESS, Prepare("SELECT people")) << State();
    EXPECT_EQ(3, StateNumber());
    SQLSMALLINT columns = 0;
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLNumResultCols(&columns));
    EXPECT_EQ(2, columns);
    EXPECT_TRUE(m_queries.LastExecutor() != nullptr && m_queries.LastExecutor()->m_executeCount == 0);

    for (int round = 0; round < 2; ++round)
    {
        ASSERT_EQ(SQL_SUCCESS, m_statement->SQLExecute()) << State();
        EXPECT_EQ(5, StateNumber());
        EXPECT_EQ((std::vector<int32_t>{1, 2, 3}), FetchIds());
        ASSERT_EQ(SQL_SUCCESS, m_statement->SQLCloseCursor());
        EXPECT_EQ(3, StateNumber());
        // Closing the cursor leaves the prepared statement described.
        SQLSMALLINT type = 0;
        EXPECT_EQ(SQL_SUCCESS, m_statement->SQLDescribeColW(2, nullptr, 0, nullptr, &type, nullptr, nullptr,
                                                            nullptr))
            << State();
        EXPECT_EQ(SQL_VARCHAR, type);
    }
    EXPECT_EQ(2, m_queries.LastExecutor()->m_executeCount);
    EXPECT_EQ(1u, m_queries.Prepared().size());
}

TEST_F(ExecutionFixture, RowCountsAndStatementsWithoutResults)
{
    struct Case
    {
        const char* sql;
        SQLRETURN result;
        SQLLEN count;
    };
    const Case cases[] = {
        {"UPDATE three", SQL_SUCCESS, 3},
        {"UPDATE none", SQL_NO_DATA, 0},
        {"UPDATE unknown", SQL_SUCCESS, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(c.result, ExecDirect(c.sql)) << State();
        EXPECT_EQ(4, StateNumber());
        EXPECT_EQ(c.count, RowCount());
        EXPECT_EQ(SQL_ERROR, m_statement->SQLFetch());
        EXPECT_EQ("24000", State());
        EXPECT_EQ(SQL_SUCCESS, m_statement->SQLFreeStmt(SQL_CLOSE));
        EXPECT_EQ(1, StateNumber());
    }
    // No result at all (a data store that reports nothing for DDL): the
    // count is unknown rather than an error, which would fail every
    // application that asks after each statement.
    EXPECT_EQ(SQL_NO_DATA, ExecDirect("CREATE nothing"));
    EXPECT_EQ(4, StateNumber());
    EXPECT_EQ(-1, RowCount());
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLRowCount(nullptr));
}

TEST_F(ExecutionFixture, ARowCountBeyondTheSignedRangeIsUnknownWithAWarning)
{
    EXPECT_EQ(SQL_SUCCESS, ExecDirect("UPDATE huge"));
    SQLLEN count = 0;
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, m_statement->SQLRowCount(&count));
    EXPECT_EQ(-1, count);
    EXPECT_EQ("01000", State());
    EXPECT_EQ(1u, Kelvra::Testing::ODBCTestDriver::Records(m_statement->GetDiagManager()).size());
}

class Odbc2Execution : public ExecutionFixture
{
protected:
    Odbc2Execution() : ExecutionFixture(SQL_OV_ODBC2) {}
};

TEST_F(Odbc2Execution, AnUpdateOfNoRowsSucceeds)
{
    EXPECT_EQ(SQL_SUCCESS, ExecDirect("UPDATE none"));
    EXPECT_EQ(0, RowCount());
}

struct LogCase
{
    const char* name;
    Kelvra::Support::LogLevel level;
    bool logged;
};

class PreparedTextLog : public ExecutionFixture, public ::testing::WithParamInterface<LogCase>
{
protected:
    PreparedTextLog() : ExecutionFixture(SQL_OV_ODBC3_80, GetParam().level) {}
};

TEST_P(PreparedTextLog, TheTextIsTranslatedWhenTheDriverAsksAndLoggedAtDebugLevelOnly)
{
    // Statement text can carry secrets (storage keys in DDL properties).
    auto* connection = static_cast<Kelvra::Testing::TestConnection*>(m_connection->GetDSIConnection());
    connection->m_nativeSqlHook = [](const Kelvra::Support::kelvra_wstring&) {
        return Kelvra::Support::kelvra_wstring("SELECT people");
    };
    ASSERT_EQ(SQL_SUCCESS, ExecDirect("UPDATE three"));
    m_test.DSIDriver()->SetProperty(Kelvra::DSI::DSI_DRIVER_TRANSLATE_SQL_TO_NATIVE,
                                    Kelvra::Support::AttributeData::MakeNewInt32AttributeData(1));
    ASSERT_EQ(SQL_SUCCESS, ExecDirect("SELECT {fn secret_key()}")) << State();
    EXPECT_EQ((std::vector<std::string>{"UPDATE three", "SELECT people"}), m_queries.Prepared());
    bool debugLine = false;
    bool otherLine = false;
    for (const std::string& line : m_test.Logger()->m_lines)
    {
        if (line.find("Preparing query: SELECT {fn secret_key()}") != std::string::npos)
        {
            (line.compare(0, 6, "DEBUG ") == 0 ? debugLine : otherLine) = true;
        }
    }
    EXPECT_EQ(GetParam().logged, debugLine);
    EXPECT_FALSE(otherLine);
}

const LogCase kLogCases[] = {
    {"Info", Kelvra::Support::LOG_INFO, false},
    {"Debug", Kelvra::Support::LOG_DEBUG, true},
};

INSTANTIATE_TEST_SUITE_P(Levels, PreparedTextLog, ::testing::ValuesIn(kLogCases),
                         [](const ::testing::TestParamInfo<LogCase>& info) { return std::string(info.param.name); });

TEST_F(ExecutionFixture, MoreResultsWalksResultSetsAndCounts)
{
    ASSERT_EQ(SQL_SUCCESS, ExecDirect("BATCH"));
    EXPECT_EQ((std::vector<int32_t>{1}), FetchIds());
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLMoreResults());
    EXPECT_EQ(5, StateNumber());
    EXPECT_EQ((std::vector<int32_t>{2, 3}), FetchIds());
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLMoreResults());
    EXPECT_EQ(4, StateNumber());
    EXPECT_EQ(7, RowCount());
    EXPECT_EQ(SQL_NO_DATA, m_statement->SQLMoreResults());
    EXPECT_EQ(1, StateNumber());

    // A prepared batch ends in the prepared state, ready to run again.
    ASSERT_EQ(SQL_SUCCESS, Prepare("BATCH"));
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLExecute());
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLMoreResults());
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLMoreResults());
    EXPECT_EQ(SQL_NO_DATA, m_statement->SQLMoreResults());
    EXPECT_EQ(2, StateNumber());
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLExecute());
    EXPECT_EQ(4, StateNumber()) << "executed from S2 without looking at the result";
}

TEST_F(ExecutionFixture, FailuresLeaveTheStatementWhereTheStateTableSays)
{
    // Unknown to the data store: in S1 the statement stays, without a manager.
    EXPECT_EQ(SQL_ERROR, Prepare("SELECT nonsense"));
    EXPECT_EQ("42000", State());
    EXPECT_EQ(1, StateNumber());
    EXPECT_EQ(nullptr, m_statement->GetQueryManager());

    // From S3 a failing preparation falls back to S1, so SQLExecute is out of sequence.
    ASSERT_EQ(SQL_SUCCESS, Prepare("SELECT people"));
    EXPECT_EQ(SQL_ERROR, Prepare("SELECT nonsense"));
    EXPECT_EQ("42000", State());
    EXPECT_EQ(1, StateNumber());
    EXPECT_EQ(SQL_ERROR, m_statement->SQLExecute());
    EXPECT_EQ("HY010", State());

    // A failing execution keeps its own SQLSTATE and leaves no manager behind.
    EXPECT_EQ(SQL_ERROR, ExecDirect("SELECT missing_table"));
    EXPECT_EQ("42S02", State());
    EXPECT_EQ(1, StateNumber());
    EXPECT_EQ(nullptr, m_statement->GetQueryManager());
    ASSERT_EQ(SQL_SUCCESS, ExecDirect("UPDATE three"));
    EXPECT_EQ(SQL_ERROR, ExecDirect("SELECT missing_table"));
    EXPECT_EQ("42S02", State());
    EXPECT_EQ(1, StateNumber());

    // A prepared statement whose execution fails stays prepared.
    ASSERT_EQ(SQL_SUCCESS, Prepare("SELECT missing_table"));
    EXPECT_EQ(SQL_ERROR, m_statement->SQLExecute());
    EXPECT_EQ("42S02", State());
    EXPECT_EQ(3, StateNumber());
}

TEST_F(ExecutionFixture, AnArgumentErrorAfterTheOldPreparationWentLeavesNothingDangling)
{
    ASSERT_EQ(SQL_SUCCESS, Prepare("SELECT people"));
    // HY090 keeps the prepared state, but the old preparation is gone: its
    // columns must not be described any more, nor the statement executed.
    EXPECT_EQ(SQL_ERROR, m_statement->SQLPrepareW(Wide("SELECT people").data(), -7));
    EXPECT_EQ("HY090", State());
    EXPECT_EQ(3, StateNumber());
    SQLSMALLINT type = 0;
    EXPECT_EQ(SQL_ERROR, m_statement->SQLDescribeColW(1, nullptr, 0, nullptr, &type, nullptr, nullptr, nullptr));
    EXPECT_EQ("07009", State());
    EXPECT_EQ(SQL_ERROR, m_statement->SQLExecute());
    EXPECT_EQ("HY000", State());
    ASSERT_EQ(SQL_SUCCESS, Prepare("SELECT people"));
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLExecute());
}

TEST_F(ExecutionFixture, ARefusedDefaultParameterIs07S01AndRowsProcessedCountsTheRowsDone)
{
    m_queries.Add("INSERT rows", [](ScriptedQueryExecutor& executor) {
        executor.m_executeHook = [](Kelvra::Support::IWarningListener*, Kelvra::DSI::IParameterSetIter* inputs,
                                    Kelvra::DSI::IParameterSetIter*, Kelvra::DSI::IParameterSetStatusSet* statuses) {
            ASSERT_TRUE(inputs->Next());
            statuses->SetStatus(inputs->GetParameterSetIndex(), Kelvra::DSI::PARAM_SET_SUCCESS);
            throw Kelvra::DSI::BadDefaultParamException(true, Kelvra::Support::kelvra_wstring("no default"), 9, 2,
                                                       1);
        };
    });
    SQLUSMALLINT statuses[3] = {99, 99, 99};
    SQLULEN processed = 99;
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLSetStmtAttrW(SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<void*>(3), 0));
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLSetStmtAttrW(SQL_ATTR_PARAM_STATUS_PTR, statuses, 0));
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLSetStmtAttrW(SQL_ATTR_PARAMS_PROCESSED_PTR, &processed, 0));
    EXPECT_EQ(SQL_ERROR, ExecDirect("INSERT rows"));
    EXPECT_EQ("07S01", State());
    EXPECT_EQ(1u, processed);
    EXPECT_EQ((std::vector<SQLUSMALLINT>{SQL_PARAM_SUCCESS, SQL_PARAM_UNUSED, SQL_PARAM_UNUSED}),
              std::vector<SQLUSMALLINT>(statuses, statuses + 3));

    // Without a failure every row counts as processed.
    EXPECT_EQ(SQL_SUCCESS, ExecDirect("UPDATE three"));
    EXPECT_EQ(3u, processed);
}

TEST_F(ExecutionFixture, FetchingRulesOfTheCursorStates)
{
    ASSERT_EQ(SQL_SUCCESS, ExecDirect("SELECT people"));
    char text[16];
    SQLLEN length = 0;
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLFetch());
    // SQL_ARD_TYPE needs a binding; SQL_C_DEFAULT takes the column's own type.
    EXPECT_EQ(SQL_ERROR, m_statement->SQLGetData(2, SQL_ARD_TYPE, text, sizeof text, &length));
    EXPECT_EQ("07009", State());
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLGetData(2, SQL_C_DEFAULT, text, sizeof text, &length)) << State();
    EXPECT_STREQ("Ada", text);
    EXPECT_EQ(SQL_ERROR, m_statement->SQLSetPos(1, SQL_POSITION, SQL_LOCK_NO_CHANGE));
    EXPECT_EQ("HY109", State());
    EXPECT_EQ(SQL_ERROR, m_statement->SQLExtendedFetch(SQL_FETCH_NEXT, 0, nullptr, nullptr));
    EXPECT_EQ("HY010", State());
    EXPECT_EQ(SQL_ERROR, m_statement->SQLFetchScroll(SQL_FETCH_FIRST, 0));
    EXPECT_EQ(6, StateNumber());

    // SQLExtendedFetch: SQL_ROWSET_SIZE rows into the application's own arrays.
    EXPECT_EQ(SQL_ERROR, ExecDirect("SELECT people"));
    EXPECT_EQ("24000", State());
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLCloseCursor());
    ASSERT_EQ(SQL_SUCCESS, ExecDirect("SELECT people"));
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLSetStmtAttrW(SQL_ROWSET_SIZE, reinterpret_cast<void*>(2), 0));
    int32_t ids[2] = {0, 0};
    SQLLEN idLengths[2] = {0, 0};
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLBindCol(1, SQL_C_SLONG, ids, sizeof ids[0], idLengths));
    SQLULEN fetched = 0;
    SQLUSMALLINT rowStatus[2] = {9, 9};
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLExtendedFetch(SQL_FETCH_NEXT, 0, &fetched, rowStatus)) << State();
    EXPECT_EQ(7, StateNumber());
    EXPECT_EQ(2u, fetched);
    EXPECT_EQ(1, ids[0]);
    EXPECT_EQ(2, ids[1]);
    EXPECT_EQ(SQL_ROW_SUCCESS, rowStatus[1]);
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLExtendedFetch(SQL_FETCH_NEXT, 0, &fetched, rowStatus));
    EXPECT_EQ(1u, fetched);
    EXPECT_EQ(SQL_ROW_NOROW, rowStatus[1]);
    EXPECT_EQ(SQL_NO_DATA, m_statement->SQLExtendedFetch(SQL_FETCH_NEXT, 0, &fetched, rowStatus));
    EXPECT_EQ(0u, fetched);
    EXPECT_EQ(SQL_ERROR, m_statement->SQLFetch());
    EXPECT_EQ("HY010", State());
}

// SQLGetData keeps a description of each column's buffer and the converter it
// made for it from row to row: every call that asks for another C type, buffer
// length, or (through SQL_ARD_TYPE) another record gets its own answer.
TEST_F(ExecutionFixture, SQLGetDataAnswersEachCallsTargetRowAfterRow)
{
    ODBC::AppDescriptor& ard = m_statement->GetCurrentARD();
    // A record of the ARD that binds nothing: SQL_ARD_TYPE reads its type.
    ASSERT_EQ(SQL_SUCCESS, ard.SQLSetDescFieldW(1, SQL_DESC_TYPE, reinterpret_cast<void*>(SQL_C_NUMERIC), 0));
    ASSERT_EQ(SQL_SUCCESS, ard.SQLSetDescFieldW(1, SQL_DESC_PRECISION, reinterpret_cast<void*>(5), 0));
    ASSERT_EQ(SQL_SUCCESS, ard.SQLSetDescFieldW(1, SQL_DESC_SCALE, reinterpret_cast<void*>(2), 0));
    ASSERT_EQ(SQL_SUCCESS, ExecDirect("SELECT people")) << State();
    int32_t id = 0;
    char text[16];
    double number = 0;
    SQL_NUMERIC_STRUCT numeric;
    SQLLEN length = 0;

    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLFetch());
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLGetData(1, SQL_C_SLONG, &id, sizeof id, &length));
    EXPECT_EQ(1, id);
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLGetData(2, SQL_C_CHAR, text, sizeof text, &length));
    EXPECT_STREQ("Ada", text);
    EXPECT_EQ(3, length);

    // Row 2: the first column through the record, the second into a shorter buffer.
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLFetch());
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLGetData(1, SQL_ARD_TYPE, &numeric, sizeof numeric, &length)) << State();
    EXPECT_EQ(2, numeric.scale);
    EXPECT_EQ(200, numeric.val[0]);
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, m_statement->SQLGetData(2, SQL_C_CHAR, text, 4, &length));
    EXPECT_EQ("01004", State());
    EXPECT_STREQ("Gra", text);

    // Row 3: the record's scale changed; then a double where a number was.
    ASSERT_EQ(SQL_SUCCESS, ard.SQLSetDescFieldW(1, SQL_DESC_SCALE, reinterpret_cast<void*>(1), 0));
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLFetch());
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLGetData(1, SQL_ARD_TYPE, &numeric, sizeof numeric, &length)) << State();
    EXPECT_EQ(1, numeric.scale);
    EXPECT_EQ(30, numeric.val[0]);
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLGetData(2, SQL_C_CHAR, text, sizeof text, &length));
    EXPECT_EQ(SQL_NULL_DATA, length);
    EXPECT_EQ(SQL_NO_DATA, m_statement->SQLFetch());

    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLCloseCursor());
    ASSERT_EQ(SQL_SUCCESS, ExecDirect("SELECT people"));
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLFetch());
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLGetData(1, SQL_C_CHAR, text, sizeof text, &length));
    EXPECT_STREQ("1", text);
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLFetch());
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLGetData(1, SQL_C_DOUBLE, &number, sizeof number, &length));
    EXPECT_EQ(2.0, number);
    EXPECT_EQ(SQL_NO_DATA, m_statement->SQLGetData(1, SQL_C_DOUBLE, &number, sizeof number, &length));

    // Row 3: text again, first into a buffer too short for it, then into the
    // long one of row 1: each call's buffer length counts.
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLFetch());
    EXPECT_EQ(SQL_ERROR, m_statement->SQLGetData(1, SQL_C_CHAR, text, 1, &length));
    EXPECT_EQ("22003", State());
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLGetData(1, SQL_C_CHAR, text, sizeof text, &length)) << State();
    EXPECT_STREQ("3", text);
}

TEST_F(ExecutionFixture, TheDSIStatementIsToldTheRowSetSizeOnlyWhenItChanges)
{
    ASSERT_EQ(SQL_SUCCESS, ExecDirect("SELECT people"));
    Kelvra::DSI::IStatement* dsi = m_statement->GetDSIStatement();
    int32_t ids[2];
    SQLLEN lengths[2];
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLBindCol(1, SQL_C_SLONG, ids, sizeof ids[0], lengths));
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLSetStmtAttrW(SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<void*>(2), 0));
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLFetch());
    EXPECT_EQ(2u, dsi->GetProperty(Kelvra::DSI::DSI_STMT_ROWSET_SIZE)->GetUIntNativeValue());
    // A value put there behind the manager's back stays until the size changes.
    dsi->SetProperty(Kelvra::DSI::DSI_STMT_ROWSET_SIZE, Kelvra::Support::AttributeData::MakeNewUIntNativeAttributeData(9));
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLFetch());
    EXPECT_EQ(9u, dsi->GetProperty(Kelvra::DSI::DSI_STMT_ROWSET_SIZE)->GetUIntNativeValue());
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLSetStmtAttrW(SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<void*>(1), 0));
    EXPECT_EQ(SQL_NO_DATA, m_statement->SQLFetch());
    EXPECT_EQ(1u, dsi->GetProperty(Kelvra::DSI::DSI_STMT_ROWSET_SIZE)->GetUIntNativeValue());
}

TEST_F(ExecutionFixture, CatalogFunctionsOpenACursorOverTheirResult)
{
    ASSERT_EQ(SQL_SUCCESS, m_statement->ExecuteCatalogFunction(Kelvra::ODBC::CATALOG_TYPE_INFO, {})) << State();
    EXPECT_EQ(5, StateNumber());
    SQLSMALLINT columns = 0;
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLNumResultCols(&columns));
    EXPECT_GT(columns, 10);
    SQLSMALLINT parameters = 9;
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLNumParams(&parameters));
    EXPECT_EQ(0, parameters);
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLCloseCursor());
    EXPECT_EQ(1, StateNumber());
    // From S4 the statement moves on to the catalog result.
    ASSERT_EQ(SQL_SUCCESS, ExecDirect("UPDATE three"));
    EXPECT_EQ(SQL_SUCCESS, m_statement->ExecuteCatalogFunction(Kelvra::ODBC::CATALOG_TABLES,
                                                               std::vector<Kelvra::Support::Variant>(4)));
    EXPECT_EQ(5, StateNumber());
    EXPECT_FALSE(m_statement->GetPreparedBySQLPrepare());
}

// A transaction's end, per cursor behaviour of the data source and state.
struct EndCase
{
    const char* name;
    uint16_t behavior;
    int state;
    bool prepared;
    int next;
};

class TransactionEnd : public ExecutionFixture, public ::testing::WithParamInterface<EndCase>
{
};

TEST_P(TransactionEnd, ClosesOrKeepsTheWork)
{
    const EndCase& c = GetParam();
    m_connection->GetDSIConnection()->SetProperty(Kelvra::DSI::DSI_CONN_CURSOR_COMMIT_BEHAVIOR,
                                                  Kelvra::Support::AttributeData::MakeNewUInt16AttributeData(c.behavior));
    const char* sql = c.state == 2 || c.state == 4 ? "UPDATE three" : "SELECT people";
    if (c.prepared)
    {
        ASSERT_EQ(SQL_SUCCESS, Prepare(sql));
    }
    if (c.state >= 4)
    {
        ASSERT_EQ(SQL_SUCCESS, c.prepared ? m_statement->SQLExecute() : ExecDirect(sql));
    }
    if (c.state == 6)
    {
        ASSERT_EQ(SQL_SUCCESS, m_statement->SQLFetch());
    }
    ASSERT_EQ(c.state, StateNumber());
    EXPECT_EQ(SQL_ERROR, m_statement->EndTransaction(7, false));
    EXPECT_EQ("HY000", State());
    EXPECT_EQ(c.state, StateNumber());
    EXPECT_EQ(SQL_SUCCESS, m_statement->EndTransaction(SQL_COMMIT, false));
    EXPECT_EQ(c.next, StateNumber());
    if (c.next == 6)
    {
        // A preserved cursor goes on where it stood.
        int32_t id = 0;
        SQLLEN length = 0;
        EXPECT_EQ(SQL_SUCCESS, m_statement->SQLGetData(1, SQL_C_SLONG, &id, sizeof id, &length));
        EXPECT_EQ(1, id);
        EXPECT_EQ(SQL_SUCCESS, m_statement->SQLFetch());
    }
}

const EndCase kEndCases[] = {
    {"Delete_S3", SQL_CB_DELETE, 3, true, 1},     {"Close_S3", SQL_CB_CLOSE, 3, true, 3},
    {"Delete_S4", SQL_CB_DELETE, 4, true, 1},     {"Close_S4_prepared", SQL_CB_CLOSE, 4, true, 2},
    {"Close_S4_direct", SQL_CB_CLOSE, 4, false, 1}, {"Preserve_S4", SQL_CB_PRESERVE, 4, false, 4},
    {"Delete_S6", SQL_CB_DELETE, 6, true, 1},     {"Close_S6_prepared", SQL_CB_CLOSE, 6, true, 3},
    {"Close_S6_direct", SQL_CB_CLOSE, 6, false, 1}, {"Preserve_S6", SQL_CB_PRESERVE, 6, false, 6},
};

INSTANTIATE_TEST_SUITE_P(Cases, TransactionEnd, ::testing::ValuesIn(kEndCases),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(ExecutionFixture, ACancelFromAnotherThreadEndsAWaitingExecution)
{
    SQLRETURN result = SQL_SUCCESS;
    std::thread runner([&]() { result = ExecDirect("SELECT slowly"); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((m_queries.LastExecutor() == nullptr || !m_queries.LastExecutor()->m_waiting) &&
           std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(m_queries.LastExecutor() != nullptr && m_queries.LastExecutor()->m_waiting);
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLCancel());
    runner.join();
    EXPECT_EQ(SQL_ERROR, result);
    EXPECT_EQ("HY008", State());
    EXPECT_EQ(1, StateNumber());
    // The next execution runs normally.
    ASSERT_EQ(SQL_SUCCESS, ExecDirect("SELECT people"));
    EXPECT_EQ((std::vector<int32_t>{1, 2, 3}), FetchIds());
}


/// What SQLDescribeParam answers for a marker.
struct MarkerDescription
{
    SQLSMALLINT type = 0;
    SQLULEN size = 0;
    SQLSMALLINT digits = -1;
    SQLSMALLINT nullable = -1;

    bool operator==(const MarkerDescription& other) const
    {
        return type == other.type && size == other.size && digits == other.digits && nullable == other.nullable;
    }
};

std::ostream& operator<<(std::ostream& out, const MarkerDescription& d)
{
    return out << d.type << "/" << d.size << "/" << d.digits << "/" << d.nullable;
}

// Clients describe the markers before every execution (node's odbc, PDO) and
// bind as described: a statement prepared by SQLPrepare answers in every
// state its executions leave as before the first; a directly executed one has
// no prepared markers.
TEST_F(ExecutionFixture, APreparedStatementDescribesItsMarkersInEveryStateAfterItRan)
{
    const auto describe = [&]() {
        MarkerDescription d;
        EXPECT_EQ(SQL_SUCCESS, m_statement->SQLDescribeParam(1, &d.type, &d.size, &d.digits, &d.nullable))
            << State() << " in S" << StateNumber();
        return d;
    };
    char text[301] = "x";
    SQLLEN length = SQL_NTS;
    ASSERT_EQ(SQL_SUCCESS, Prepare("INSERT marked")) << State();
    const MarkerDescription inserted = describe();
    EXPECT_EQ(SQL_VARCHAR, inserted.type);
    EXPECT_EQ(300u, inserted.size);
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLBindParameter(1, SQL_PARAM_INPUT, SQL_C_CHAR, inserted.type, inserted.size,
                                                         inserted.digits, text, sizeof text, &length));
    for (int round = 0; round < 2; ++round)
    {
        ASSERT_EQ(SQL_SUCCESS, m_statement->SQLExecute()) << State();
        EXPECT_EQ(4, StateNumber());
        EXPECT_EQ(inserted, describe());
    }

    ASSERT_EQ(SQL_SUCCESS, Prepare("SELECT marked")) << State();
    const MarkerDescription queried = describe();
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLExecute()) << State();
    EXPECT_EQ(5, StateNumber());
    EXPECT_EQ(queried, describe());
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLFetch());
    EXPECT_EQ(6, StateNumber());
    EXPECT_EQ(queried, describe());
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLCloseCursor());
    EXPECT_EQ(queried, describe());
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLExecute()) << State();
    SQLULEN rows = 0;
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLExtendedFetch(SQL_FETCH_NEXT, 0, &rows, nullptr)) << State();
    EXPECT_EQ(7, StateNumber());
    EXPECT_EQ(queried, describe());
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLCloseCursor());

    ASSERT_EQ(SQL_SUCCESS, ExecDirect("SELECT marked")) << State();
    MarkerDescription direct;
    EXPECT_EQ(SQL_ERROR, m_statement->SQLDescribeParam(1, &direct.type, &direct.size, &direct.digits, &direct.nullable));
    EXPECT_EQ("HY010", State());
}

// A cancel that finds an open cursor with no call running closes it, as both
// driver managers record such a cancel (SQLFreeStmt(SQL_CLOSE)): the prepared
// statement runs again, the direct one runs the next statement; SQLCloseCursor
// is then 24000, as on any closed cursor.
TEST_F(ExecutionFixture, AnIdleCancelClosesTheCursorAndTheStatementRunsTheNext)
{
    for (const bool prepared : {true, false})
    {
        SCOPED_TRACE(prepared ? "prepared" : "direct");
        ASSERT_EQ(SQL_SUCCESS, prepared ? Prepare("SELECT people") : ExecDirect("SELECT people")) << State();
        if (prepared)
        {
            ASSERT_EQ(SQL_SUCCESS, m_statement->SQLExecute()) << State();
        }
        ASSERT_EQ(SQL_SUCCESS, m_statement->SQLFetch());
        EXPECT_EQ(SQL_SUCCESS, m_statement->SQLCancel());
        EXPECT_EQ(prepared ? 3 : 1, StateNumber());
        EXPECT_FALSE(m_statement->HasCursor());
        EXPECT_EQ(SQL_ERROR, m_statement->SQLCloseCursor());
        EXPECT_EQ("24000", State());
        ASSERT_EQ(SQL_SUCCESS, prepared ? m_statement->SQLExecute() : ExecDirect("SELECT people")) << State();
        EXPECT_EQ((std::vector<int32_t>{1, 2, 3}), FetchIds());
        EXPECT_EQ(SQL_SUCCESS, m_statement->SQLCloseCursor());
    }
}

// A cancel that ends a fetch waiting in the data store: under a manager that
// records it as a close (unixODBC) the cursor is closed by the fetch as it
// leaves, and the next statement runs; under one that keeps the cursor open
// (iODBC, as ODBC says) it stays open until the application closes it.
TEST_F(ExecutionFixture, ACancelThatEndsAFetchClosesTheCursorWhereTheManagerRecordsItSo)
{
    for (const bool closes : {true, false})
    {
        SCOPED_TRACE(closes ? "closed" : "kept");
        std::promise<void> entered;
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        m_queries.Add("SELECT held", [&](ScriptedQueryExecutor& executor) {
            executor.SetResultsMaker([&](Kelvra::DSI::DSIResults& results) {
                ScriptedResult* result =
                    static_cast<ScriptedResult*>(People({{1, "Ada"}, {2, "Grace"}, {3, "Edsger"}}));
                result->m_moveHook = [&, released](size_t row) {
                    if (row == 2)
                    {
                        entered.set_value();
                        released.wait();
                        m_statement->CheckAndThrowCanceledOperation();
                    }
                };
                AddResult(results, result);
            });
        });
        m_statement->SetCancelledCallClosesCursor(closes);
        ASSERT_EQ(SQL_SUCCESS, ExecDirect("SELECT held")) << State();
        ASSERT_EQ(SQL_SUCCESS, m_statement->SQLFetch());
        SQLRETURN fetched = SQL_SUCCESS;
        Kelvra::Testing::RunWithDeadlockGuard([&]() {
            std::thread fetch([&]() { fetched = m_statement->SQLFetch(); });
            entered.get_future().wait();
            // Returns while the fetch still waits: it takes only the state lock.
            EXPECT_EQ(SQL_SUCCESS, m_statement->SQLCancel());
            release.set_value();
            fetch.join();
        }, 60);
        EXPECT_EQ(SQL_ERROR, fetched);
        EXPECT_EQ("HY008", State());
        if (closes)
        {
            EXPECT_EQ(1, StateNumber());
            EXPECT_EQ(SQL_ERROR, m_statement->SQLCloseCursor());
            EXPECT_EQ("24000", State());
        }
        else
        {
            EXPECT_EQ(6, StateNumber());
            EXPECT_EQ(SQL_SUCCESS, m_statement->SQLCloseCursor());
        }
        ASSERT_EQ(SQL_SUCCESS, ExecDirect("SELECT people")) << State();
        EXPECT_EQ((std::vector<int32_t>{1, 2, 3}), FetchIds());
        EXPECT_EQ(SQL_SUCCESS, m_statement->SQLCloseCursor());
    }
}

// A cancel never waits for a call: while another thread holds the statement
// (a call beginning or ending, a read of its row descriptor), it leaves the
// closing to the next call, which begins on the closed cursor.
TEST_F(ExecutionFixture, ACancelWhileAnotherCallHoldsTheStatementClosesTheCursorAtTheNextCall)
{
    ASSERT_EQ(SQL_SUCCESS, ExecDirect("SELECT people")) << State();
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLFetch());
    std::promise<void> holding;
    std::promise<void> release;
    Kelvra::Testing::RunWithDeadlockGuard([&]() {
        std::thread holder([&]() {
            Kelvra::Support::CriticalSectionLock lock(m_statement->GetCriticalSection());
            holding.set_value();
            release.get_future().wait();
        });
        holding.get_future().wait();
        EXPECT_EQ(SQL_SUCCESS, m_statement->SQLCancel());
        EXPECT_TRUE(m_statement->HasCursor());
        release.set_value();
        holder.join();
    }, 60);
    EXPECT_EQ(SQL_ERROR, m_statement->SQLCloseCursor());
    EXPECT_EQ("24000", State());
    EXPECT_EQ(1, StateNumber());
    ASSERT_EQ(SQL_SUCCESS, ExecDirect("SELECT people")) << State();
    EXPECT_EQ((std::vector<int32_t>{1, 2, 3}), FetchIds());
}

} // namespace
} // namespace StatementTest
