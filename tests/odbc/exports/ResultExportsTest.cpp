#include "ExportGroupsFixture.h"

#include "odbc/descriptors/ImplRowDescriptor.h"
#include "odbc/query/QueryManager.h"
#include "odbc/statement/StatementState3.h"
#include "testlib/dsi/ScriptedColumns.h"

#include <cstring>

using namespace ExportGroupsTest;
using namespace Kelvra;

namespace
{

// Only what describing a prepared result needs.
class DescribedQuery : public ODBC::QueryManager
{
public:
    explicit DescribedQuery(ODBC::Statement& statement) : QueryManager(statement) {}
    ODBC::QueryExecutor* GetQueryExecutor() override { return nullptr; }
    DSI::IResult* GetCurrentResult() override { return nullptr; }

protected:
    void DoCancelOperation(bool) override {}
};

// A statement prepared with one column, "seventh" (a wide character column),
// and one parameter.
class ResultExportsTest : public ExportGroupsFixture
{
protected:
    void SetUp() override
    {
        ExportGroupsFixture::SetUp();
        m_columns.Add(Testing::ScriptedColumn(SQL_WVARCHAR, "seventh").Length(20));
        Support::CriticalSectionLock lock(m_statement->GetCriticalSection());
        m_statement->ReplaceQueryManager(std::unique_ptr<ODBC::QueryManager>(new DescribedQuery(*m_statement)));
        m_statement->GetIRD().PopulateRecords(m_columns.Get());
        m_statement->SetPreparedBySQLPrepare(true);
        m_statement->TransitionState(std::unique_ptr<ODBC::StatementState>(new ODBC::StatementState3(*m_statement)));
    }

    Testing::ScriptedColumns m_columns;
};

} // namespace

TEST_F(ResultExportsTest, DescribesColumnsInEightBitText)
{
    SQLSMALLINT count = 0;
    ASSERT_EQ(SQL_SUCCESS, SQLNumResultCols(m_stmt, &count));
    EXPECT_EQ(1, count);

    SQLCHAR name[5];
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT type = 0;
    SQLULEN size = 0;
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO,
              SQLDescribeCol(m_stmt, 1, name, sizeof name, &nameLength, &type, &size, nullptr, nullptr));
    EXPECT_STREQ("seve", reinterpret_cast<char*>(name));
    EXPECT_EQ(7, nameLength);
    EXPECT_EQ(SQL_WVARCHAR, type);
    EXPECT_EQ(20u, size);
    EXPECT_EQ("01004", State(SQL_HANDLE_STMT, m_stmt));

    // No buffer: any length reaches the statement; with one, a negative length is HY090.
    nameLength = 0;
    EXPECT_EQ(SQL_SUCCESS, SQLDescribeCol(m_stmt, 1, nullptr, -1, &nameLength, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(7, nameLength);
    EXPECT_EQ(SQL_ERROR, SQLDescribeCol(m_stmt, 1, name, -1, &nameLength, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(std::vector<std::string>{"HY090"}, States(SQL_HANDLE_STMT, m_stmt));

    // A failing statement leaves the buffer alone.
    std::memcpy(name, "keep", 5);
    EXPECT_EQ(SQL_ERROR, SQLDescribeCol(m_stmt, 9, name, sizeof name, &nameLength, nullptr, nullptr, nullptr, nullptr));
    EXPECT_STREQ("keep", reinterpret_cast<char*>(name));

    SQLWCHAR wide[16 * 2];
    EXPECT_EQ(SQL_SUCCESS, SQLDescribeColW(m_stmt, 1, wide, 16, &nameLength, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ("seventh", Narrow(wide));
}

TEST_F(ResultExportsTest, ReadsColumnAttributesTextInBytes)
{
    char name[32];
    SQLSMALLINT length = 0;
    SQLLEN number = 0;
    EXPECT_EQ(SQL_SUCCESS, SQLColAttribute(m_stmt, 1, SQL_DESC_NAME, name, sizeof name, &length, &number));
    EXPECT_STREQ("seventh", name);
    EXPECT_EQ(7, length);
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, SQLColAttribute(m_stmt, 1, SQL_DESC_NAME, name, 3, &length, &number));
    EXPECT_STREQ("se", name);
    EXPECT_EQ(7, length);

    // A text field refuses a negative length even without a buffer; a number
    // field never looks at it.
    EXPECT_EQ(SQL_ERROR, SQLColAttribute(m_stmt, 1, SQL_DESC_NAME, nullptr, -1, &length, &number));
    EXPECT_EQ("HY090", State(SQL_HANDLE_STMT, m_stmt));
    EXPECT_EQ(SQL_SUCCESS, SQLColAttribute(m_stmt, 1, SQL_DESC_COUNT, nullptr, -1, nullptr, &number));
    EXPECT_EQ(1, number);
    EXPECT_EQ(SQL_SUCCESS, SQLColAttributeW(m_stmt, 1, SQL_DESC_TYPE, nullptr, -1, nullptr, &number));
    EXPECT_EQ(SQL_WVARCHAR, number);
}

TEST_F(ResultExportsTest, PassesTheRestToTheStatement)
{
    char buffer[8];
    SQLLEN indicator = 0;
    EXPECT_EQ(SQL_SUCCESS, SQLBindCol(m_stmt, 1, SQL_C_CHAR, buffer, sizeof buffer, &indicator));
    EXPECT_EQ(SQL_ERROR, SQLSetPos(m_stmt, 1, SQL_POSITION, SQL_LOCK_NO_CHANGE));
    EXPECT_EQ("HY010", State(SQL_HANDLE_STMT, m_stmt));
    SQLSMALLINT count = -1;
    EXPECT_EQ(SQL_SUCCESS, SQLNumParams(m_stmt, &count));
    EXPECT_EQ(SQL_ERROR, SQLPutData(m_stmt, nullptr, SQL_NULL_DATA));
    EXPECT_EQ("HY010", State(SQL_HANDLE_STMT, m_stmt));

    // Unknown handles: -2, and nothing written but the row count's -1.
    SQLHSTMT junk = reinterpret_cast<SQLHSTMT>(0x7777);
    SQLLEN rows = 5;
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLRowCount(junk, &rows));
    EXPECT_EQ(-1, rows);
    count = 5;
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLNumParams(junk, &count));
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLNumResultCols(junk, &count));
    EXPECT_EQ(5, count);
    SQLPOINTER token = nullptr;
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLParamData(junk, &token));
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLMoreResults(junk));
}
