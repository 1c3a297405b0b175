#include "ExportsFixture.h"

#include "dsi/core/DSIDriver.h"
#include "dsi/results/DSIResults.h"
#include "testlib/dsi/ScriptedColumns.h"
#include "testlib/dsi/ScriptedQueries.h"
#include "testlib/dsi/ScriptedQueryExecutor.h"
#include "testlib/dsi/ScriptedResult.h"
#include "testlib/dsi/TestStatement.h"

#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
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

/// A row of every kind the row-by-row loop reads: numbers, text, dates, wide
/// text; values that overflow or are no numbers; NULLs.
DSI::IResult* Mixed(bool textRoad)
{
    ScriptedColumns columns;
    columns.Add(ScriptedColumn(SQL_INTEGER, "id"))
        .Add(ScriptedColumn(SQL_DECIMAL, "amount").Precision(12).Scale(2))
        .Add(ScriptedColumn(SQL_DOUBLE, "ratio"))
        .Add(ScriptedColumn(SQL_VARCHAR, "note").Length(40))
        .Add(ScriptedColumn(SQL_TYPE_DATE, "day"))
        .Add(ScriptedColumn(SQL_TYPE_TIMESTAMP, "at"))
        .Add(ScriptedColumn(SQL_WVARCHAR, "wide").Length(40));
    std::vector<std::vector<ScriptedCell>> cells = {
        {ScriptedCell::Value("1"), ScriptedCell::Value("12.50"), ScriptedCell::Value("0.25"),
         ScriptedCell::Text("Ada"), ScriptedCell::Value("2024-02-29"), ScriptedCell::Value("2024-02-29 12:34:56"),
         ScriptedCell::Text("Grace")},
        {ScriptedCell::Value("300"), ScriptedCell::Value("-7.05"), ScriptedCell::Value("1e300"),
         ScriptedCell::Text("Grace Brewster Murray Hopper"), ScriptedCell::Null(),
         ScriptedCell::Value("1999-12-31 23:59:59.125"), ScriptedCell::Null()},
        {ScriptedCell::Null(), ScriptedCell::Null(), ScriptedCell::Null(), ScriptedCell::Text("42"),
         ScriptedCell::Value("2000-01-01"), ScriptedCell::Null(), ScriptedCell::Text("x")},
        {ScriptedCell::Value("-5"), ScriptedCell::Value("123456789.99"), ScriptedCell::Unreadable(),
         ScriptedCell::Text(""), ScriptedCell::Value("1970-01-01"), ScriptedCell::Value("2038-01-19 03:14:07"),
         ScriptedCell::Text("")},
        {ScriptedCell::Value("-2147483648"), ScriptedCell::Value("1.25"), ScriptedCell::Value("-0.5"),
         ScriptedCell::Text("12345678901234567890123456789012"), ScriptedCell::Value("9999-12-31"),
         ScriptedCell::Value("1900-01-01 00:00:00"), ScriptedCell::Text("end")},
        {ScriptedCell::Value("7"), ScriptedCell::Value("-3.75"), ScriptedCell::Value("2.5"), ScriptedCell::Null(),
         ScriptedCell::Value("2024-03-01"), ScriptedCell::Value("2024-03-01 00:00:01"), ScriptedCell::Text("Ada")},
        {ScriptedCell::Value("8"), ScriptedCell::Null(), ScriptedCell::Value("3"), ScriptedCell::Text("Hopper"),
         ScriptedCell::Null(), ScriptedCell::Value("2024-03-02 00:00:02"), ScriptedCell::Null()}};
    Testing::ScriptedResult* result = new Testing::ScriptedResult(columns.Release(), cells);
    result->SetTextRoad(textRoad);
    result->SetValueRoad(textRoad);
    return result;
}

/// One SQLGetData of a row's script; text targets are read in pieces until
/// SQL_NO_DATA or a failure.
struct GetDataStep
{
    SQLUSMALLINT column;
    SQLSMALLINT cType;
    SQLLEN bufferLength;
    /// No length or indicator pointer.
    bool bare = false;
};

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
        m_queries.Add("SELECT mixed", [this](ScriptedQueryExecutor& executor) {
            executor.SetResultsMaker([this](DSI::DSIResults& results) {
                Testing::ScriptedResult* result = static_cast<Testing::ScriptedResult*>(Mixed(m_textRoad));
                m_mixed = result;
                results.AddResult(result);
            });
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

    /// The names of the rows left, each read with SQLGetData in pieces of 9
    /// bytes. With `failed`, a failing call ends the reading (the row it
    /// failed in is left out) and its result goes there (SQL_NO_DATA at the
    /// end); without, a failure is a test failure.
    std::vector<std::string> FetchNames(SQLRETURN* failed = nullptr)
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
                if (failed != nullptr && !SQL_SUCCEEDED(read))
                {
                    *failed = read;
                    return names;
                }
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
        if (failed != nullptr)
        {
            *failed = result;
            return names;
        }
        EXPECT_EQ(SQL_NO_DATA, result) << FirstState(SQL_HANDLE_STMT, m_statement);
        return names;
    }

    /// Every answer of the steps on every row of "SELECT mixed": result,
    /// length or indicator, the bytes written and the states posted.
    std::string ReadMixed(const std::vector<GetDataStep>& steps) { return ReadMixed({steps}, nullptr); }

    /// As above, row r read with stepsByRow[r % size], after beforeRow(r) if any.
    std::string ReadMixed(const std::vector<std::vector<GetDataStep>>& stepsByRow,
                          const std::function<void(size_t)>& beforeRow)
    {
        std::string transcript;
        EXPECT_EQ(SQL_SUCCESS, SQLExecDirect(m_statement, Text("SELECT mixed"), SQL_NTS))
            << FirstState(SQL_HANDLE_STMT, m_statement);
        // The fetch writes the IRD's rows-fetched and row-status fields; a
        // read with no current row (before the first, after the last) fails.
        SQLULEN rows = 99;
        SQLUSMALLINT status = 99;
        EXPECT_EQ(SQL_SUCCESS, SQLSetStmtAttr(m_statement, SQL_ATTR_ROWS_FETCHED_PTR, &rows, 0));
        EXPECT_EQ(SQL_SUCCESS, SQLSetStmtAttr(m_statement, SQL_ATTR_ROW_STATUS_PTR, &status, 0));
        const auto readWithoutRow = [&]() {
            SQLINTEGER value = 0;
            const SQLRETURN read = SQLGetData(m_statement, 1, SQL_C_SLONG, &value, 0, nullptr);
            transcript += "no row:" + std::to_string(read) + "," + FirstState(SQL_HANDLE_STMT, m_statement) + "\n";
        };
        readWithoutRow();
        SQLRETURN fetched = SQL_SUCCESS;
        for (size_t row = 0; (fetched = SQLFetch(m_statement)) == SQL_SUCCESS; ++row)
        {
            SQLULEN number = 0;
            EXPECT_EQ(SQL_SUCCESS, SQLGetStmtAttr(m_statement, SQL_ATTR_ROW_NUMBER, &number, 0, nullptr));
            transcript += "rows " + std::to_string(rows) + " status " + std::to_string(status) + " number " +
                          std::to_string(number) + "\n";
            rows = 99;
            status = 99;
            if (beforeRow)
            {
                beforeRow(row);
            }
            for (const GetDataStep& step : stepsByRow[row % stepsByRow.size()])
            {
                SQLRETURN read = SQL_SUCCESS;
                // A buffer with room for the terminator alone never gets a character.
                int pieces = 0;
                do
                {
                    unsigned char buffer[64];
                    std::memset(buffer, 0xA5, sizeof buffer);
                    SQLLEN length = 12345;
                    read = SQLGetData(m_statement, step.column, step.cType, buffer, step.bufferLength,
                                      step.bare ? nullptr : &length);
                    // Nothing lands past the buffer the call was given.
                    for (size_t past = static_cast<size_t>(step.bufferLength); past < sizeof buffer; ++past)
                    {
                        EXPECT_EQ(0xA5, buffer[past]) << step.column << " " << step.cType << " " << past;
                    }
                    transcript += std::to_string(step.column) + ":" + std::to_string(read) + "," +
                                  std::to_string(length) + "," +
                                  std::string(reinterpret_cast<char*>(buffer), sizeof buffer);
                    for (const Testing::DiagRecordText& record : Records(SQL_HANDLE_STMT, m_statement))
                    {
                        transcript += "," + record.sqlState + " " + record.message;
                    }
                    transcript += ";";
                } while (read == SQL_SUCCESS_WITH_INFO && ++pieces < 12);
            }
            transcript += "\n";
        }
        EXPECT_EQ(SQL_NO_DATA, fetched) << FirstState(SQL_HANDLE_STMT, m_statement);
        transcript += "end rows " + std::to_string(rows) + "\n";
        readWithoutRow();
        m_textWritten += m_mixed->m_textCount;
        m_valuesWritten += m_mixed->m_valueCount;
        EXPECT_EQ(SQL_SUCCESS, SQLCloseCursor(m_statement));
        EXPECT_EQ(SQL_SUCCESS, SQLSetStmtAttr(m_statement, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0));
        EXPECT_EQ(SQL_SUCCESS, SQLSetStmtAttr(m_statement, SQL_ATTR_ROW_STATUS_PTR, nullptr, 0));
        return transcript;
    }

    SQLRETURN PollExecution(const char* sql)
    {
        return PollWhileStillExecuting([&]() { return SQLExecDirect(m_statement, Text(sql), SQL_NTS); });
    }

    Testing::ScriptedQueries m_queries;
    Latch m_latch;
    std::atomic<int> m_executions{0};
    /// "SELECT mixed" offers its cells' text to SQL_C_CHAR targets.
    bool m_textRoad = false;
    Testing::ScriptedResult* m_mixed = nullptr;
    int m_textWritten = 0;
    int m_valuesWritten = 0;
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

// SQLGetData and SQLFetch run in a quick frame while nothing is logged per
// call and in the dispatcher's full frame otherwise: both read alike, pieces,
// truncations, NULLs, failed conversions, columns read twice or out of order,
// ARD types and bound columns included, reads with no current row and the
// rows-fetched and row-status fields, and each call leaves only its own
// records. A result that writes whole texts into SQL_C_CHAR buffers itself
// reads alike too: texts that fit exactly or are a byte short, read twice,
// read in pieces, the decimal text that is and the one that is not the cell's.
TEST_F(QueryExportsTest, TheQuickAndTheFullFrameReadAlike)
{
    const std::vector<GetDataStep> steps = {
        {1, SQL_C_STINYINT, 1}, {1, SQL_C_SLONG, 4},      {2, SQL_C_CHAR, 4},   {2, SQL_C_CHAR, 4},
        {3, SQL_C_DOUBLE, 8},   {3, SQL_C_FLOAT, 4},      {4, SQL_C_SLONG, 4},  {4, SQL_C_CHAR, 5},
        {6, SQL_C_TYPE_TIMESTAMP, 16}, {5, SQL_C_TYPE_DATE, 6}, {7, SQL_C_WCHAR, 6}, {7, SQL_C_DEFAULT, 64},
        {7, SQL_ARD_TYPE, 64},  {4, SQL_C_CHAR, 1},       {5, SQL_C_DEFAULT, 64}, {2, SQL_C_CHAR, 6},
        {2, SQL_C_CHAR, 6},     {4, SQL_C_CHAR, 4},       {4, SQL_C_CHAR, 4},   {4, SQL_C_CHAR, 3},
        {4, SQL_C_CHAR, 29}};
    // The row-by-row loop's own reads, each column once a row into the same
    // buffer, so that the quick frame's settled reads answer them from the
    // second row on; between them, rows that change what a read asks for or
    // may read: buffers of other lengths, columns read twice or out of order,
    // no indicator for a NULL, a column bound after the fetch, the ARD record
    // changed, a column read by its ARD type.
    const std::vector<GetDataStep> loop = {{1, SQL_C_SLONG, 4}, {2, SQL_C_CHAR, 19},        {3, SQL_C_DOUBLE, 8},
                                           {4, SQL_C_CHAR, 33}, {5, SQL_C_TYPE_DATE, 6},     {6, SQL_C_TYPE_TIMESTAMP, 16},
                                           {7, SQL_C_WCHAR, 64}};
    const std::vector<GetDataStep> changed = {
        {7, SQL_C_WCHAR, 64}, {1, SQL_C_SLONG, 4},  {1, SQL_C_SLONG, 4},       {2, SQL_C_CHAR, 5},
        {3, SQL_C_DOUBLE, 8}, {4, SQL_C_CHAR, 33},  {4, SQL_C_CHAR, 33},       {2, SQL_C_CHAR, 19},
        {5, SQL_C_TYPE_DATE, 6, true},              {1, SQL_ARD_TYPE, 8},      {6, SQL_C_TYPE_TIMESTAMP, 16, true},
        {4, SQL_C_CHAR, 8}};
    const std::vector<std::vector<GetDataStep>> settled = {loop, changed, loop, loop, loop, loop, loop};
    SQL_DATE_STRUCT day = {};
    SQLLEN dayIndicator = 0;
    // Bound after row 1's fetch: read bound on row 2; unbound, and the ARD
    // changed, after row 3's fetch, whose reads stay settled (and fail).
    const std::function<void(size_t)> rebind = [&](size_t row) {
        if (row == 1)
        {
            EXPECT_EQ(SQL_SUCCESS, SQLBindCol(m_statement, 5, SQL_C_TYPE_DATE, &day, sizeof day, &dayIndicator));
        }
        if (row == 3)
        {
            SQLHDESC ard = nullptr;
            EXPECT_EQ(SQL_SUCCESS, SQLGetStmtAttr(m_statement, SQL_ATTR_APP_ROW_DESC, &ard, 0, nullptr));
            EXPECT_EQ(SQL_SUCCESS, SQLBindCol(m_statement, 5, SQL_C_TYPE_DATE, nullptr, 0, nullptr));
            EXPECT_EQ(SQL_SUCCESS,
                      SQLSetDescField(ard, 1, SQL_DESC_CONCISE_TYPE, reinterpret_cast<SQLPOINTER>(SQL_C_SBIGINT), 0));
        }
    };
    DSI::DSIDriver* driver = dynamic_cast<DSI::DSIDriver*>(
        Stmt(m_statement)->GetConnection().GetParentEnvironment().GetDriver().GetDSIDriver());
    ASSERT_NE(nullptr, driver);
    std::vector<std::string> transcripts;
    for (const bool textRoad : {false, true})
    {
        for (Support::LogLevel level : {Support::LOG_OFF, Support::LOG_TRACE})
        {
            m_textRoad = textRoad;
            m_test.Logger()->SetLogLevel(level);
            std::string transcript = ReadMixed(steps);
            ASSERT_EQ(SQL_SUCCESS, SQLBindCol(m_statement, 2, SQL_C_CHAR, nullptr, 0, nullptr));
            SQLINTEGER id = 0;
            SQLLEN idIndicator = 0;
            ASSERT_EQ(SQL_SUCCESS, SQLBindCol(m_statement, 1, SQL_C_SLONG, &id, sizeof id, &idIndicator));
            transcript += "bound\n" + ReadMixed(steps) + std::to_string(id);
            ASSERT_EQ(SQL_SUCCESS, SQLFreeStmt(m_statement, SQL_UNBIND));
            // Where reads must come in column order, a column before the last
            // one read is refused on either road.
            for (const int16_t anyOrder : {0, 1})
            {
                driver->SetProperty(DSI::DSI_DRIVER_GETDATA_ANY_ORDER,
                                    Support::AttributeData::MakeNewInt16AttributeData(anyOrder));
                day = SQL_DATE_STRUCT{};
                dayIndicator = 0;
                const std::string read = ReadMixed(settled, rebind);
                transcript += "settled " + std::to_string(anyOrder) + "\n" + read + std::to_string(day.year) + "-" +
                              std::to_string(dayIndicator) + "\n";
                EXPECT_EQ(SQL_SUCCESS, SQLFreeStmt(m_statement, SQL_UNBIND));
            }
            transcripts.push_back(transcript);
        }
    }
    m_test.Logger()->SetLogLevel(Support::LOG_OFF);
    for (size_t k = 1; k < transcripts.size(); ++k)
    {
        EXPECT_EQ(transcripts[0], transcripts[k]) << k;
    }
    EXPECT_GT(m_textWritten, 0) << "the whole-text road is taken";
    EXPECT_GT(m_valuesWritten, 0) << "the value road is taken";
    EXPECT_NE(std::string::npos, transcripts[0].find("1970-6\n")) << "the column bound after a fetch is fetched into";
    // The script reaches what it is for.
    for (const char* expected : {"01004", "22003", "22018", "07009", ":-1,", ":100,", ",-1,", "no row:-1,24000",
                                 "rows 1 status 0", "end rows 0"})
    {
        EXPECT_NE(std::string::npos, transcripts[0].find(expected)) << expected << "\n" << transcripts[0];
    }
    // Reads written down, so that a fault both frames share fails too: a
    // column's number, the call's result, the length, and the buffer's 64
    // bytes (0xA5 where nothing was written).
    const auto read = [](int column, SQLRETURN result, SQLLEN length, const std::string& bytes) {
        return std::to_string(column) + ":" + std::to_string(result) + "," + std::to_string(length) + "," + bytes +
               std::string(64 - bytes.size(), '\xA5');
    };
    const auto bytesOf = [](const auto& value) {
        return std::string(reinterpret_cast<const char*>(&value), sizeof value);
    };
    const SQL_DATE_STRUCT leapDay = {2024, 2, 29};
    const SQL_TIMESTAMP_STRUCT leapNoon = {2024, 2, 29, 12, 34, 56, 0};
    const SQL_TIMESTAMP_STRUCT lastMoment = {1999, 12, 31, 23, 59, 59, 125000000};
    const std::vector<std::pair<const char*, std::string>> pinned = {
        {"1 as a tiny integer", read(1, SQL_SUCCESS, 1, "\x01") + ";"},
        {"12.50 cut to 4 bytes", read(2, SQL_SUCCESS_WITH_INFO, 4, std::string("12\0", 3)) + ",01004 "},
        {"0.25 as a double", read(3, SQL_SUCCESS, 8, bytesOf(0.25)) + ";"},
        {"a leap day", read(5, SQL_SUCCESS, 6, bytesOf(leapDay)) + ";"},
        {"a time on a leap day", read(6, SQL_SUCCESS, 16, bytesOf(leapNoon)) + ";"},
        {"a fraction of a second", read(6, SQL_SUCCESS, 16, bytesOf(lastMoment)) + ";"},
        {"300 read again as an integer after 22003", read(1, SQL_SUCCESS, 4, bytesOf(SQLINTEGER{300})) + ";"},
        {"a text's first piece", std::string("Grac\0", 5) + std::string(59, '\xA5') + ",01004 "},
        {"a text's last piece", read(4, SQL_SUCCESS, 4, std::string("pper\0", 5)) + ";"},
    };
    for (const auto& expected : pinned)
    {
        EXPECT_NE(std::string::npos, transcripts[0].find(expected.second)) << expected.first;
    }
}

// A log level raised in the middle of the row-by-row loop takes effect with
// the next call, which writes its lines; lowered again, the calls are quiet.
TEST_F(QueryExportsTest, ALogLevelChangedMidLoopTakesEffectAtTheNextCall)
{
    Testing::RecordingLogger* log = m_test.Logger();
    const auto linesOf = [log](const char* function) {
        std::lock_guard<std::mutex> lock(log->m_linesMutex);
        size_t count = 0;
        for (const std::string& line : log->m_lines)
        {
            count += line.find(function) != std::string::npos ? 1 : 0;
        }
        return count;
    };
    SQLINTEGER id = 0;
    SQLLEN indicator = 0;
    ASSERT_EQ(SQL_SUCCESS, SQLExecDirect(m_statement, Text("SELECT people"), SQL_NTS));
    ASSERT_EQ(SQL_SUCCESS, SQLFetch(m_statement));
    ASSERT_EQ(SQL_SUCCESS, SQLGetData(m_statement, 1, SQL_C_SLONG, &id, 0, &indicator));
    EXPECT_EQ(0u, linesOf("SQLFetch"));
    EXPECT_EQ(0u, linesOf("SQLGetData"));
    log->SetLogLevel(Support::LOG_TRACE);
    ASSERT_EQ(SQL_SUCCESS, SQLFetch(m_statement));
    EXPECT_LT(0u, linesOf("SQLFetch"));
    ASSERT_EQ(SQL_SUCCESS, SQLGetData(m_statement, 1, SQL_C_SLONG, &id, 0, &indicator));
    EXPECT_EQ(2, id);
    const size_t written = linesOf("SQLGetData");
    EXPECT_LT(0u, written);
    const size_t fetchLines = linesOf("SQLFetch");
    log->SetLogLevel(Support::LOG_OFF);
    ASSERT_EQ(SQL_SUCCESS, SQLFetch(m_statement));
    ASSERT_EQ(SQL_SUCCESS, SQLGetData(m_statement, 1, SQL_C_SLONG, &id, 0, &indicator));
    EXPECT_EQ(3, id);
    EXPECT_EQ(fetchLines, linesOf("SQLFetch"));
    EXPECT_EQ(written, linesOf("SQLGetData"));
    EXPECT_EQ(SQL_SUCCESS, SQLCloseCursor(m_statement));
}

// SQLCancel from another thread while the row-by-row loop runs in the quick
// frame: a cancel that finds a read in progress leaves it whole; one between
// reads closes the cursor (as the managers record a cancel of an idle
// cursor), and the loop's next call finds it closed. Every row read whole is
// read right, and the statement runs the next execution.
TEST_F(QueryExportsTest, CancelsRacingTheRowByRowLoopLeaveEveryReadWholeOrTheCursorClosed)
{
    std::atomic<bool> done{false};
    std::atomic<bool> reading{false};
    std::thread canceler([&]() {
        while (!done.load())
        {
            if (reading.load())
            {
                EXPECT_TRUE(SQL_SUCCEEDED(SQLCancel(m_statement)));
            }
            std::this_thread::yield();
        }
    });
    for (int round = 0; round < 150; ++round)
    {
        // A cancel just late for the last round may cancel this execution
        // (its record may go with that cancel's clearing): the next one runs.
        SQLRETURN executed = SQL_ERROR;
        for (int attempt = 0; attempt < 3 && executed == SQL_ERROR; ++attempt)
        {
            executed = SQLExecDirect(m_statement, Text("SELECT people"), SQL_NTS);
        }
        EXPECT_EQ(SQL_SUCCESS, executed);
        reading = true;
        SQLRETURN result = SQL_SUCCESS;
        const std::vector<std::string> names = FetchNames(&result);
        reading = false;
        ASSERT_LE(names.size(), NAMES.size());
        EXPECT_EQ(std::vector<std::string>(NAMES.begin(), NAMES.begin() + names.size()), names);
        if (result != SQL_NO_DATA)
        {
            // Closed by a cancel: the call that found it so was refused (its
            // record may go with a later cancel's clearing).
            EXPECT_EQ(SQL_ERROR, result);
            EXPECT_FALSE(Stmt(m_statement)->HasCursor());
        }
        // SQLCloseCursor closes the cursor, or finds it closed by a cancel.
        const SQLRETURN closed = SQLCloseCursor(m_statement);
        EXPECT_TRUE(closed == SQL_SUCCESS || !Stmt(m_statement)->HasCursor()) << closed;
    }
    done = true;
    canceler.join();
    ASSERT_EQ(SQL_SUCCESS, SQLExecDirect(m_statement, Text("SELECT people"), SQL_NTS));
    EXPECT_EQ(NAMES, FetchNames());
    EXPECT_EQ(SQL_SUCCESS, SQLCloseCursor(m_statement));
}

// A cancel of an asynchronous fetch, running or done and not yet collected,
// belongs to that call: the application collects the call's own result and
// the cursor stays open, whatever the moment.
TEST_F(QueryExportsTest, ACancelOfAnAsynchronousFetchKeepsTheCursor)
{
    Stmt(m_statement)->SetAsynchronousExecution(true);
    ASSERT_EQ(SQL_SUCCESS, PollExecution("SELECT people")) << FirstState(SQL_HANDLE_STMT, m_statement);
    ASSERT_EQ(SQL_SUCCESS, PollWhileStillExecuting([&]() { return SQLFetch(m_statement); }));
    SQLRETURN result = SQLFetch(m_statement);
    EXPECT_TRUE(SQL_SUCCEEDED(SQLCancel(m_statement)));
    while (result == SQL_STILL_EXECUTING)
    {
        std::this_thread::yield();
        result = SQLFetch(m_statement);
    }
    EXPECT_TRUE(result == SQL_SUCCESS || FirstState(SQL_HANDLE_STMT, m_statement) == "HY008") << result;
    EXPECT_TRUE(Stmt(m_statement)->HasCursor());
    EXPECT_EQ(SQL_SUCCESS, SQLCloseCursor(m_statement)) << FirstState(SQL_HANDLE_STMT, m_statement);
}

} // namespace
