#ifndef KELVRA_TESTS_ODBC_STATEMENT_STATEMENTFIXTURE_H
#define KELVRA_TESTS_ODBC_STATEMENT_STATEMENTFIXTURE_H

// Statements over a connection of the test DSI driver, with a small query
// manager over a scripted query executor, and ways to put a statement into
// each state S1 to S7 the way execution would leave it.

#include "dsi/results/DSISimpleResultSet.h"
#include "odbc/connection/Connection.h"
#include "odbc/driver/Driver.h"
#include "odbc/descriptors/ImplRowDescriptor.h"
#include "odbc/query/QueryManager.h"
#include "odbc/statement/Statement.h"
#include "testlib/dsi/ScriptedColumns.h"
#include "testlib/dsi/ScriptedQueryExecutor.h"
#include "testlib/SqlwcharTestUtil.h"
#include "testlib/odbc/ODBCTestDriver.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace StatementTest {

using namespace Kelvra;

/// A result set without rows over scripted columns.
class EmptyResultSet : public DSI::DSISimpleResultSet
{
public:
    explicit EmptyResultSet(DSI::IColumns* columns) : m_columns(columns) {}
    bool RetrieveData(uint16_t, Support::SqlData*, int64_t, int64_t) override { return false; }
    bool HasRowCount() override { return false; }
    DSI::IColumns* GetSelectColumns() override { return m_columns; }

protected:
    void DoCloseCursor() override {}
    bool MoveToNextRow() override { return false; }

private:
    DSI::IColumns* m_columns;
};

/// The parts of an SQL query manager the statement states use, over a
/// scripted executor; numParamsHook runs inside SQLNumParams when set.
class TestQueryManager : public ODBC::QueryManager
{
public:
    TestQueryManager(ODBC::Statement& statement, DSI::IResult* result) :
        QueryManager(statement), m_result(result)
    {
    }
    ODBC::QueryExecutor* GetQueryExecutor() override { return nullptr; }
    DSI::IResult* GetCurrentResult() override { return m_result; }
    uint16_t GetNumParams() override
    {
        if (m_numParamsHook)
        {
            m_numParamsHook();
        }
        return m_executor.GetNumParams();
    }
    void NotifyDoneWithResults() override { ++m_doneCount; }

    Testing::ScriptedQueryExecutor m_executor{{Testing::ScriptedParameter(), Testing::ScriptedParameter()}};
    std::function<void()> m_numParamsHook;
    int m_doneCount = 0;

protected:
    void DoCancelOperation(bool) override { m_executor.CancelExecute(); }

private:
    DSI::IResult* m_result;
};

/// SQLWCHAR text of the driver manager's width, terminated.
inline std::vector<unsigned char> Wide(const std::string& text)
{
    std::u32string points(text.begin(), text.end());
    return SqlwcharTest::Encode(points + U'\0', Support::kelvra_wstring::s_driverManagerEncoding);
}

class StatementFixture : public ::testing::Test
{
protected:
    /// settings: lines for the driver's configuration file.
    explicit StatementFixture(uint32_t odbcVersion = SQL_OV_ODBC3_80, const std::string& settings = "",
                              Support::LogLevel logLevel = Support::LOG_OFF) :
        m_odbcVersion(odbcVersion), m_test(settings, logLevel)
    {
    }

    void SetUp() override
    {
        m_environment = m_test.AllocEnvironment(m_odbcVersion);
        m_connectionHandle = m_test.AllocConnection(m_environment);
        m_connection = Testing::ODBCTestDriver::Conn(m_connectionHandle);
        ASSERT_NE(nullptr, m_connection);
        unsigned char out[512];
        SQLSMALLINT length = 0;
        ASSERT_EQ(SQL_SUCCESS, m_connection->SQLDriverConnectW(nullptr, Wide("DRIVER={Test}").data(), SQL_NTS, out,
                                                               256, &length, SQL_DRIVER_NOPROMPT));
        m_columns.Add(Testing::ScriptedColumn(SQL_WVARCHAR, "title").Length(20))
            .Add(Testing::ScriptedColumn(SQL_DOUBLE, "ratio"))
            .Add(Testing::ScriptedColumn(SQL_DECIMAL, "price").Precision(10).Scale(2))
            .Add(Testing::ScriptedColumn(SQL_TYPE_TIMESTAMP, "at").Precision(3))
            .Add(Testing::ScriptedColumn(SQL_INTEGER, "n").Unsigned());
        m_result.reset(new EmptyResultSet(m_columns.Get()));
        m_statement = NewStatement();
    }
    void TearDown() override
    {
        if (m_connection == nullptr)
        {
            return;
        }
        m_connection->DeleteAllStatements();
        m_connection->SQLDisconnect();
        m_test.FreeConnection(m_connectionHandle);
    }

    /// A statement listed on the connection (as SQLAllocHandle makes it).
    ODBC::Statement* NewStatement()
    {
        void* handle = nullptr;
        m_connection->AllocateStatement(&handle);
        return Kelvra::ODBC::Driver::GetExistingDriver()->MapStatementHandle(handle);
    }

    /// Puts the statement into the state as execution leaves it: a query
    /// manager from S2 on, the row descriptor populated where a result set is
    /// described (S3, S5 to S7).
    void Enter(int state, bool prepared, ODBC::Statement* statement = nullptr);

    std::string State(ODBC::Statement* statement = nullptr)
    {
        return Testing::ODBCTestDriver::FirstState((statement ? statement : m_statement)->GetDiagManager());
    }
    int StateNumber(ODBC::Statement* statement = nullptr);
    TestQueryManager* Manager()
    {
        return static_cast<TestQueryManager*>(m_statement->GetQueryManager());
    }

    uint32_t m_odbcVersion;
    Testing::ODBCTestDriver m_test;
    void* m_environment = nullptr;
    void* m_connectionHandle = nullptr;
    ODBC::Connection* m_connection = nullptr;
    ODBC::Statement* m_statement = nullptr;
    Testing::ScriptedColumns m_columns;
    std::unique_ptr<EmptyResultSet> m_result;
};

} // namespace StatementTest

#endif
