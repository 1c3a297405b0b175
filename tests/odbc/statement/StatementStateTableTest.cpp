// The transition table of the statement states: one row per operation and
// state, giving the SQLSTATE of a refusal or the state that follows.

#include "StatementFixture.h"

#include "odbc/statement/StatementState5.h"
#include "support/exceptions/ErrorException.h"

#include <ostream>
#include <vector>

namespace StatementTest {

using Kelvra::ODBC::Statement;

namespace {

// A row is tested by entering the state, making one call, and comparing what it returns and where
// the statement ends up. For example, CloseCursor in state 5 with a prepared statement succeeds
// and ends in state 3; in state 6 without one it ends in state 1.
struct Cell
{
    // Must match one of the names in RunOperation letter for letter. It also becomes part of the
    // test name, so it may hold only letters, digits and underscores.
    const char* operation;
    int state;
    bool prepared;
    /// "" for success; "NO_DATA" for SQL_NO_DATA.
    const char* sqlState;
    /// The state afterwards.
    int next;
};

// googletest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of Cell. Fetch in state 3, prepared, prints as Fetch_S3p.
std::ostream& operator<<(std::ostream& out, const Cell& cell)
{
    return out << cell.operation << "_S" << cell.state << (cell.prepared ? "p" : "np");
}

// Turns an operation name into one call with fixed arguments. What the call writes lands in locals
// and is dropped, because the rows judge only the return code, the SQLSTATE and the state number.
SQLRETURN RunOperation(Statement& s, const std::string& operation)
{
    SQLLEN numeric = 0;
    SQLSMALLINT small = 0;
    SQLULEN size = 0;
    // Serves as an output buffer and, being all zero, as an empty statement text for ExecDirect
    // and Prepare. DescribeCol passes a length of 16 characters, which at 4 bytes each is exactly
    // these 64 bytes, so a smaller array needs a smaller length there too.
    unsigned char text[64] = {};
    if (operation == "ColAttributeType")
        return s.SQLColAttributeW(1, SQL_DESC_TYPE, nullptr, 0, nullptr, &numeric);
    // Column 0 is enough because the count belongs to the whole result. State 2 therefore answers
    // this call, although it refuses the type of column 1 with 07005.
    if (operation == "ColAttributeCount")
        return s.SQLColAttributeW(0, SQL_DESC_COUNT, nullptr, 0, nullptr, &numeric);
    if (operation == "DescribeCol")
        return s.SQLDescribeColW(1, text, 16, &small, &small, &size, &small, &small);
    if (operation == "DescribeParam")
        return s.SQLDescribeParam(1, &small, &size, &small, &small);
    if (operation == "Execute")
        return s.SQLExecute();
    if (operation == "ExecDirect")
        return s.SQLExecDirectW(text, SQL_NTS);
    if (operation == "Prepare")
        return s.SQLPrepareW(text, SQL_NTS);
    if (operation == "Catalog")
        return s.ExecuteCatalogFunction(Kelvra::ODBC::CATALOG_TYPE_INFO, {});
    if (operation == "Fetch")
        return s.SQLFetch();
    if (operation == "FetchScroll")
        return s.SQLFetchScroll(SQL_FETCH_NEXT, 0);
    if (operation == "ExtendedFetch")
        return s.SQLExtendedFetch(SQL_FETCH_NEXT, 0, &size, nullptr);
    if (operation == "GetData")
        return s.SQLGetData(1, SQL_C_CHAR, text, sizeof text, &numeric);
    if (operation == "GetRowNumber")
        return s.SQLGetStmtAttrW(SQL_ATTR_ROW_NUMBER, &size, 0, nullptr);
    if (operation == "MoreResults")
        return s.SQLMoreResults();
    if (operation == "NumParams")
        return s.SQLNumParams(&small);
    if (operation == "NumResultCols")
        return s.SQLNumResultCols(&small);
    if (operation == "ParamData")
    {
        void* token = nullptr;
        return s.SQLParamData(&token);
    }
    if (operation == "PutData")
        return s.SQLPutData(text, 1);
    if (operation == "RowCount")
        return s.SQLRowCount(&numeric);
    if (operation == "SetCursorName")
    {
        // The spare zeros let the name read as a single c at either character width on a
        // little-endian machine. If SQLWCHAR is 2 bytes but characters are read as 4, the first
        // two units form the c and the last two the terminator.
        const SQLWCHAR name[] = {'c', 0, 0, 0};
        return s.SQLSetCursorNameW(name, SQL_NTS);
    }
    if (operation == "SetPos")
        return s.SQLSetPos(1, SQL_POSITION, SQL_LOCK_NO_CHANGE);
    // The cast carries the value itself, not an address. The rows expect a cursor type to be
    // refused once the statement is prepared (HY011) or executed (24000), while the query timeout
    // below is accepted even in states 3 and 7.
    if (operation == "SetCursorType")
        return s.SQLSetStmtAttrW(SQL_ATTR_CURSOR_TYPE, reinterpret_cast<void*>(SQL_CURSOR_FORWARD_ONLY), 0);
    if (operation == "SetQueryTimeout")
        return s.SQLSetStmtAttrW(SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<void*>(5), 0);
    if (operation == "CloseCursor")
        return s.SQLCloseCursor();
    if (operation == "FreeClose")
        return s.SQLFreeStmt(SQL_CLOSE);
    // The options of SQLFreeStmt run from 0 to 3, so 4 is the first value to be refused, with
    // HY092.
    if (operation == "FreeUnknown")
        return s.SQLFreeStmt(4);
    if (operation == "Cancel")
        return s.SQLCancel();
    ADD_FAILURE() << "unknown operation " << operation;
    return SQL_ERROR;
}

// Cells whose work belongs to execution and fetching are left out: they are
// added with that machinery.
const std::vector<Cell> kCells = {
    {"ColAttributeType", 1, false, "HY010", 1},
    {"ColAttributeType", 2, true, "07005", 2},
    {"ColAttributeCount", 2, true, "", 2},
    {"ColAttributeType", 3, true, "", 3},
    {"ColAttributeType", 4, false, "07005", 4},
    {"ColAttributeCount", 4, false, "", 4},
    {"ColAttributeType", 5, false, "", 5},
    {"ColAttributeType", 7, false, "", 7},
    {"DescribeCol", 1, false, "HY010", 1},
    {"DescribeCol", 2, true, "07005", 2},
    {"DescribeCol", 3, true, "", 3},
    {"DescribeCol", 4, false, "24000", 4},
    {"DescribeCol", 6, false, "", 6},
    {"DescribeParam", 1, false, "HY010", 1},
    {"DescribeParam", 4, false, "HY010", 4},
    {"DescribeParam", 5, false, "HY010", 5},
    {"DescribeParam", 7, false, "HY010", 7},
    {"Execute", 1, false, "HY010", 1},
    {"Execute", 4, false, "HY010", 4},
    {"Execute", 5, true, "24000", 5},
    {"Execute", 6, false, "HY010", 6},
    {"ExecDirect", 5, false, "24000", 5},
    {"Prepare", 6, false, "24000", 6},
    {"Catalog", 7, false, "24000", 7},
    {"Fetch", 1, false, "HY010", 1},
    {"Fetch", 3, true, "HY010", 3},
    {"Fetch", 4, false, "24000", 4},
    {"Fetch", 7, false, "HY010", 7},
    {"FetchScroll", 2, true, "HY010", 2},
    {"FetchScroll", 7, false, "HY010", 7},
    {"ExtendedFetch", 1, false, "HY010", 1},
    {"ExtendedFetch", 4, false, "24000", 4},
    {"ExtendedFetch", 6, false, "HY010", 6},
    {"GetData", 3, true, "HY010", 3},
    {"GetData", 4, false, "24000", 4},
    {"GetData", 5, false, "24000", 5},
    {"GetRowNumber", 1, false, "24000", 1},
    {"GetRowNumber", 5, false, "24000", 5},
    {"MoreResults", 1, false, "NO_DATA", 1},
    {"MoreResults", 2, true, "NO_DATA", 2},
    {"MoreResults", 3, true, "NO_DATA", 3},
    {"NumParams", 1, false, "HY010", 1},
    {"NumParams", 2, true, "", 2},
    {"NumResultCols", 1, false, "HY010", 1},
    {"NumResultCols", 4, false, "", 4},
    {"NumResultCols", 6, false, "", 6},
    {"ParamData", 1, false, "HY010", 1},
    {"ParamData", 6, false, "HY010", 6},
    {"PutData", 3, true, "HY010", 3},
    {"RowCount", 1, false, "HY010", 1},
    {"RowCount", 3, true, "HY010", 3},
    {"SetCursorName", 1, false, "", 1},
    {"SetCursorName", 3, true, "", 3},
    {"SetCursorName", 4, false, "24000", 4},
    {"SetCursorName", 7, false, "24000", 7},
    {"SetPos", 2, true, "HY010", 2},
    {"SetPos", 4, false, "24000", 4},
    {"SetPos", 5, false, "24000", 5},
    {"SetCursorType", 1, false, "", 1},
    {"SetCursorType", 2, true, "HY011", 2},
    {"SetCursorType", 4, false, "24000", 4},
    {"SetCursorType", 6, false, "24000", 6},
    {"SetQueryTimeout", 3, true, "", 3},
    {"SetQueryTimeout", 7, false, "", 7},
    {"CloseCursor", 1, false, "24000", 1},
    {"CloseCursor", 4, false, "24000", 4},
    {"CloseCursor", 5, true, "", 3},
    {"CloseCursor", 6, false, "", 1},
    {"FreeClose", 1, false, "", 1},
    {"FreeClose", 2, true, "", 2},
    {"FreeClose", 4, true, "", 2},
    {"FreeClose", 4, false, "", 1},
    {"FreeClose", 7, true, "", 3},
    {"FreeUnknown", 3, true, "HY092", 3},
    {"Cancel", 1, false, "", 1},
    {"Cancel", 4, true, "", 4},
    // An open cursor with no call running: closed, as the managers record the cancel.
    {"Cancel", 5, true, "", 3},
    {"Cancel", 6, false, "", 1},
    {"Cancel", 7, true, "", 3},
};

class StateTable : public StatementFixture, public ::testing::WithParamInterface<Cell>
{
};

TEST_P(StateTable, RefusesOrMoves)
{
    const Cell& cell = GetParam();
    Enter(cell.state, cell.prepared);
    const SQLRETURN result = RunOperation(*m_statement, cell.operation);
    const std::string expected = cell.sqlState;
    if (expected.empty())
    {
        EXPECT_TRUE(SQL_SUCCEEDED(result)) << State();
    }
    else if (expected == "NO_DATA")
    {
        EXPECT_EQ(SQL_NO_DATA, result);
    }
    else
    {
        EXPECT_EQ(SQL_ERROR, result);
        EXPECT_EQ(expected, State());
    }
    // Checked after refusals too. Each refused row names its starting state as the next one, so a
    // call that fails but still moves the statement is caught.
    EXPECT_EQ(cell.next, StateNumber());
}

// Names must be unique within the suite, so two rows may not share operation, state and prepared
// flag. FreeClose in state 4 appears twice and differs only in the suffix: FreeClose_S4_prepared
// and FreeClose_S4_direct.
std::string CellName(const ::testing::TestParamInfo<Cell>& info)
{
    return std::string(info.param.operation) + "_S" + std::to_string(info.param.state) +
           (info.param.prepared ? "_prepared" : "_direct");
}

INSTANTIATE_TEST_SUITE_P(Cells, StateTable, ::testing::ValuesIn(kCells), CellName);

class Odbc2StateTable : public StatementFixture
{
protected:
    Odbc2StateTable() : StatementFixture(SQL_OV_ODBC2) {}
};

TEST_F(Odbc2StateTable, CancelOfAnIdleCursorClosesItWithAWarning)
{
    // The statement is prepared, so it goes back to state 3. The Cancel row for state 6 in the
    // table starts unprepared and ends in state 1.
    Enter(6, true);
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, m_statement->SQLCancel());
    EXPECT_EQ("01S05", State());
    EXPECT_EQ(3, StateNumber());
    EXPECT_FALSE(m_statement->HasCursor());
}

TEST_F(StatementFixture, CancelOfAnIdleStatementClearsTheDiagnosticsOnly)
{
    // In state 1 this fails and leaves a record behind, which gives the cancel something to clear.
    EXPECT_EQ(SQL_ERROR, m_statement->SQLFetch());
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLCancel());
    EXPECT_EQ("", State());
    EXPECT_EQ(1, StateNumber());
}

TEST_F(StatementFixture, EnteringTheAllocatedStateDropsTheQueryManager)
{
    // Unprepared, so closing the cursor leads to state 1 and not back to a prepared state. The
    // final SQLExecute shows that nothing executable is left.
    Enter(6, false);
    EXPECT_TRUE(m_statement->HasCursor());
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLCloseCursor());
    EXPECT_EQ(nullptr, m_statement->GetQueryManager());
    EXPECT_FALSE(m_statement->GetPreparedBySQLPrepare());
    EXPECT_EQ(SQL_ERROR, m_statement->SQLExecute());
    EXPECT_EQ("HY010", State());
}

TEST_F(StatementFixture, TheFirstCursorStateNeedsAResult)
{
    // State 4 is an executed statement without a result set, so state 5 has nothing to open a
    // cursor on and its constructor has to throw.
    Enter(4, false);
    Kelvra::Support::CriticalSectionLock lock(m_statement->GetCriticalSection());
    EXPECT_THROW(Kelvra::ODBC::StatementState5 state(*m_statement), Kelvra::Support::ErrorException);
}

} // namespace
} // namespace StatementTest
