#ifndef KELVRA_TESTS_ODBC_CONNECTION_CONNECTIONTESTSUPPORT_H
#define KELVRA_TESTS_ODBC_CONNECTION_CONNECTIONTESTSUPPORT_H

#include "odbc/connection/Connection.h"
#include "testlib/dsi/TestConnection.h"
#include "testlib/odbc/ODBCTestDriver.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <string>
#include <vector>

namespace ConnectionTest {

/// SQLWCHAR text of the driver manager's width, terminated.
std::vector<unsigned char> Wide(const std::string& text);
/// SQLWCHAR text read back (up to its terminator) as UTF-8.
std::string Narrow(const unsigned char* text);

/// One connection of a fresh environment over the test DSI driver, with ways
/// to bring it into each connection state.
class ConnectionFixture : public ::testing::Test
{
public:
    explicit ConnectionFixture(const std::string& settings = "", Kelvra::Support::LogLevel level = Kelvra::Support::LOG_OFF);
    void SetUp() override;

    SQLRETURN DriverConnect(const std::string& text, SQLUSMALLINT completion = SQL_DRIVER_NOPROMPT);
    /// C2 as it is; C3 through a browse that lacks UID; C4 connected; C5 with a
    /// statement; C6 with a manual-commit transaction in progress.
    void BringTo(int state);
    void* AllocStatement();
    std::string State() { return Kelvra::Testing::ODBCTestDriver::FirstState(m_connection->GetDiagManager()); }
    std::vector<Kelvra::Testing::DiagRecordText> Records()
    {
        return Kelvra::Testing::ODBCTestDriver::Records(m_connection->GetDiagManager());
    }
    SQLRETURN SetAttr(SQLINTEGER attribute, uintptr_t value, SQLINTEGER length = SQL_IS_UINTEGER)
    {
        return m_connection->SQLSetConnectAttr(attribute, reinterpret_cast<void*>(value), length);
    }
    SQLULEN GetUIntAttr(SQLINTEGER attribute, SQLRETURN expected = SQL_SUCCESS);

    Kelvra::Testing::ODBCTestDriver m_test;
    void* m_environmentHandle = nullptr;
    void* m_handle = nullptr;
    Kelvra::ODBC::Connection* m_connection = nullptr;
    Kelvra::Testing::TestConnection* m_dsi = nullptr;
    /// The statement BringTo made for C5 and C6.
    void* m_statementHandle = nullptr;
};

} // namespace ConnectionTest

#endif
