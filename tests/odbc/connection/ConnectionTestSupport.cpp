/*
 * Backs the connection tests with text conversion and a fixture that drives a real Connection over
 * the test DSI driver. SetUp allocates the environment and then the connection, and keeps pointers
 * to both the ODBC object and its DSI side. BringTo builds on those pointers, so it needs SetUp to
 * have succeeded.
 */
#include "ConnectionTestSupport.h"

#include "odbc/environment/Environment.h"
#include "odbc/driver/Driver.h"
#include "support/platform/Platform.h"
#include "support/text/IODBCStringConverter.h"
#include "support/text/kelvra_wstring.h"

#include <cstring>

using namespace Kelvra;
using namespace Kelvra::Support;

namespace ConnectionTest {

std::vector<unsigned char> Wide(const std::string& text)
{
    kelvra_wstring value;
    value.SetFromUTF8(text);
    // Sized in bytes for the widest SQLWCHAR, four bytes: "UID" gets (3 + 1) * 4 * 2 = 32, twice
    // what three characters and a terminator need.
    std::vector<unsigned char> out((text.size() + 1) * 4 * 2, 0);
    bool truncated = false;
    Platform::s_platform->GetODBCStringConverter()->ConvertWStringToSQLWCHARString(
        value, out.data(), static_cast<int>(out.size()), true, truncated);
    return out;
}

std::string Narrow(const unsigned char* text)
{
    kelvra_wstring out;
    Platform::s_platform->GetODBCStringConverter()->ConvertSQLWCHARCharsToWString(text, SQL_NTS, false, out);
    return out.GetAsAnsiString(ENC_UTF_8);
}

ConnectionFixture::ConnectionFixture(const std::string& settings, LogLevel level) : m_test(settings, level)
{
}

void ConnectionFixture::SetUp()
{
    m_environmentHandle = m_test.AllocEnvironment();
    m_handle = m_test.AllocConnection(m_environmentHandle);
    m_connection = Testing::ODBCTestDriver::Conn(m_handle);
    ASSERT_NE(nullptr, m_connection);
    // The cast yields null if the DSI connection is of another type, which the assertion below
    // turns into a failed setup.
    m_dsi = dynamic_cast<Testing::TestConnection*>(m_connection->GetDSIConnection());
    ASSERT_NE(nullptr, m_dsi);
}

SQLRETURN ConnectionFixture::DriverConnect(const std::string& text, SQLUSMALLINT completion)
{
    const std::vector<unsigned char> in = Wide(text);
    // The call counts characters, not bytes: 256 of them at four bytes each fill exactly 1024.
    unsigned char out[1024] = {};
    SQLSMALLINT length = 0;
    return m_connection->SQLDriverConnectW(nullptr, in.data(), SQL_NTS, out, 256, &length, completion);
}

void ConnectionFixture::BringTo(int state)
{
    if (state == 2)
    {
        return;
    }
    if (state == 3)
    {
        m_dsi->SetRequiredSettings({kelvra_wstring("UID")});
        const std::vector<unsigned char> in = Wide("DRIVER={Test}");
        unsigned char out[512];
        SQLSMALLINT length = 0;
        ASSERT_EQ(SQL_NEED_DATA, m_connection->SQLBrowseConnectW(in.data(), SQL_NTS, out, 128, &length));
        return;
    }
    ASSERT_EQ(SQL_SUCCESS, DriverConnect("DRIVER={Test}"));
    // State 6 passes here too, so it also gets a statement.
    if (state >= 5)
    {
        m_statementHandle = AllocStatement();
    }
    if (state == 6)
    {
        m_dsi->SetTransactionsCapable(true);
        ASSERT_EQ(SQL_SUCCESS, SetAttr(SQL_ATTR_AUTOCOMMIT, SQL_AUTOCOMMIT_OFF));
        ASSERT_TRUE(m_connection->BeginTransaction(nullptr));
    }
    // Drops diagnostics left by the setup calls, so State() and Records() start empty for states 4
    // to 6.
    m_connection->GetDiagManager().Clear();
}

void* ConnectionFixture::AllocStatement()
{
    void* statement = nullptr;
    // EXPECT rather than ASSERT, since gtest's fatal assertions need a function returning void.
    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLAllocHandle(SQL_HANDLE_STMT, m_handle, &statement));
    return statement;
}

// The result stays 0xDEAD if the call writes nothing, which lets a test tell an untouched buffer
// from a returned zero.
SQLULEN ConnectionFixture::GetUIntAttr(SQLINTEGER attribute, SQLRETURN expected)
{
    // Wide enough for the statement attributes' SQLULEN defaults.
    SQLULEN value = 0xDEAD;
    EXPECT_EQ(expected, m_connection->SQLGetConnectAttr(attribute, &value, 0, nullptr)) << attribute << " " << State();
    return value;
}

} // namespace ConnectionTest
