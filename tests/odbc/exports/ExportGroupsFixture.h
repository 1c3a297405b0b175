#ifndef KELVRA_TESTS_ODBC_EXPORTS_EXPORTGROUPSFIXTURE_H
#define KELVRA_TESTS_ODBC_EXPORTS_EXPORTGROUPSFIXTURE_H

// The exported functions called directly (as a driver manager would call
// them) on handles of the test DSI driver: an environment, a connected
// connection and a statement.

#include "odbc/connection/Connection.h"
#include "odbc/statement/Statement.h"
#include "testlib/RecordingLogger.h"
#include "testlib/dsi/TestConnection.h"
#include "testlib/odbc/ODBCTestDriver.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <string>
#include <vector>

namespace ExportGroupsTest
{

/// SQLWCHAR text of the driver manager's width, terminated.
std::vector<unsigned char> WideText(const std::string& utf8);
/// SQLWCHAR text (up to its terminator) read back as UTF-8.
std::string Narrow(const void* wide);

class ExportGroupsFixture : public ::testing::Test
{
protected:
    explicit ExportGroupsFixture(const std::string& settings = "");
    void SetUp() override;

    /// SQLSTATEs of the handle's records, in order.
    std::vector<std::string> States(SQLSMALLINT handleType, SQLHANDLE handle);
    std::string State(SQLSMALLINT handleType, SQLHANDLE handle);
    /// Log lines that hold the text.
    int LogLines(const std::string& text);
    void SetConnectionText(Kelvra::DSI::DSIConnPropertyKey key, const std::string& utf8);

    Kelvra::Testing::ODBCTestDriver m_test;
    SQLHENV m_env = nullptr;
    SQLHDBC m_dbc = nullptr;
    SQLHSTMT m_stmt = nullptr;
    Kelvra::ODBC::Connection* m_connection = nullptr;
    Kelvra::ODBC::Statement* m_statement = nullptr;
    Kelvra::Testing::TestConnection* m_dsi = nullptr;
};

/// Runs a (disabled) test of this program in two child processes, one per
/// width of the driver manager's SQLWCHAR; passes when both passed.
void ExpectPassesInBothWidths(const std::string& testName);

} // namespace ExportGroupsTest

#endif
