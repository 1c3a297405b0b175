#include "ExportsFixture.h"

#include "odbc/connection/Connection.h"
#include "support/exceptions/ErrorException.h"
#include "testlib/ChildProcess.h"
#include "testlib/SqlwcharTestUtil.h"
#include "testlib/dsi/TestConnection.h"

#include <cstdlib>
#include <cstring>
#include <string>

using namespace Kelvra;
using namespace ExportsTest;
using Kelvra::Testing::ODBCTestDriver;

namespace {

std::string Narrow(const unsigned char* text)
{
    return std::string(reinterpret_cast<const char*>(text));
}

// An unconnected connection of the test driver, in the driver manager width
// the settings name.
class ConnectionExportsTest : public ::testing::Test
{
protected:
    explicit ConnectionExportsTest(const std::string& settings = "") : m_test(settings) {}

    void SetUp() override
    {
        m_environment = m_test.AllocEnvironment(SQL_OV_ODBC3_80);
        m_connection = m_test.AllocConnection(m_environment);
        std::memset(m_out, 0xEE, sizeof m_out);
    }

    std::string State() { return FirstState(SQL_HANDLE_DBC, m_connection); }
    bool IsConnected() { return ODBCTestDriver::Conn(m_connection)->IsConnected(); }

    SQLRETURN DriverConnect(const char* in, SQLSMALLINT bufferLength, SQLSMALLINT* length)
    {
        return SQLDriverConnect(m_connection, nullptr, Text(in), SQL_NTS, m_out, bufferLength, length,
                                SQL_DRIVER_NOPROMPT);
    }

    ODBCTestDriver m_test;
    SQLHENV m_environment = nullptr;
    SQLHDBC m_connection = nullptr;
    unsigned char m_out[512];
};

const char* const COMPLETED = "DRIVER={Test};UID=\xC3\xA9t\xC3\xA9;"; // 22 characters, 24 bytes

// The ANSI form in one width (the child runs of the test below).
class AnsiConnectWidthTest : public ConnectionExportsTest
{
protected:
    AnsiConnectWidthTest() :
        ConnectionExportsTest(std::string("DriverManagerEncoding=") +
                              (std::getenv("KELVRA_TEST_DM_ENCODING") != nullptr ? std::getenv("KELVRA_TEST_DM_ENCODING")
                                                                                 : "UTF-16"))
    {
    }
};

TEST_F(AnsiConnectWidthTest, DISABLED_TheCompletedStringComesBackInBytes)
{
    SQLSMALLINT length = 0;
    ASSERT_EQ(SQL_SUCCESS, DriverConnect(COMPLETED, 100, &length));
    EXPECT_EQ(COMPLETED, Narrow(m_out));
    EXPECT_EQ(24, length); // the byte length, larger than the 22 characters
    ASSERT_EQ(SQL_SUCCESS, SQLDisconnect(m_connection));

    // One byte short of the text and its terminator: the cut keeps whole characters.
    std::memset(m_out, 0xEE, sizeof m_out);
    ASSERT_EQ(SQL_SUCCESS_WITH_INFO, DriverConnect(COMPLETED, 23, &length));
    EXPECT_EQ("DRIVER={Test};UID=\xC3\xA9t", Narrow(m_out));
    EXPECT_EQ(24, length);
    EXPECT_EQ("01004", State());
    EXPECT_TRUE(IsConnected());
    ASSERT_EQ(SQL_SUCCESS, SQLDisconnect(m_connection));

    // Without a buffer, and into one byte, the length is the same.
    ASSERT_EQ(SQL_SUCCESS,
              SQLDriverConnect(m_connection, nullptr, Text(COMPLETED), SQL_NTS, nullptr, 0, &length, SQL_DRIVER_NOPROMPT));
    EXPECT_EQ(24, length);
    ASSERT_EQ(SQL_SUCCESS, SQLDisconnect(m_connection));
    ASSERT_EQ(SQL_SUCCESS_WITH_INFO, DriverConnect(COMPLETED, 1, &length));
    EXPECT_EQ(24, length);
    EXPECT_EQ(0, m_out[0]);
    ASSERT_EQ(SQL_SUCCESS, SQLDisconnect(m_connection));
}

TEST(AnsiConnectWidths, TheCompletedStringComesBackInBytesInBothWidths)
{
    for (const char* encoding : {"UTF-16", "UTF-32"})
    {
        const KelvraTest::ChildResult child = KelvraTest::RunTestInChild(
            "AnsiConnectWidthTest.DISABLED_TheCompletedStringComesBackInBytes", {{"KELVRA_TEST_DM_ENCODING", encoding}});
        EXPECT_EQ(0, child.exitCode) << encoding << "\n" << child.out << child.err;
        EXPECT_NE(std::string::npos, child.out.find("[  PASSED  ] 1 test")) << child.out;
    }
}

// A terminated ANSI string longer than a 16-bit count reaches the driver whole:
// its last key, and every byte of the padding before it.
TEST_F(ConnectionExportsTest, LongAnsiConnectionStringsArriveWhole)
{
    const std::string head = "DRIVER={Test};PAD=";
    const std::string tail = ";LAST=x";
    for (size_t total : {32767u, 32768u, 65535u, 65536u, 65536u + 100u, 1u << 20})
    {
        const std::string in = head + std::string(total - head.size() - tail.size(), 'p') + tail;
        SQLSMALLINT length = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(DriverConnect(in.c_str(), sizeof m_out, &length))) << total << " " << State();
        const auto* dsi = static_cast<Kelvra::Testing::TestConnection*>(ODBCTestDriver::Conn(m_connection)
                                                                             ->GetDSIConnection());
        const Kelvra::DSI::DSIConnSettingRequestMap& settings = dsi->GetConnectionSettings();
        ASSERT_EQ(1u, settings.count(Kelvra::Support::kelvra_wstring("LAST"))) << total;
        EXPECT_EQ(total - head.size() - tail.size(),
                  settings.at(Kelvra::Support::kelvra_wstring("PAD")).GetStringValue().size());
        // The completed string does not fit: cut, with the longest length an SQLSMALLINT holds.
        EXPECT_EQ(32767, length);
        ASSERT_EQ(SQL_SUCCESS, SQLDisconnect(m_connection));
    }
}

TEST_F(ConnectionExportsTest, ANegativeBufferLengthIsTheOnlyRecord)
{
    ODBCTestDriver::Conn(m_connection)
        ->GetDiagManager()
        .PostWarning(Support::DIAG_STR_RIGHT_TRUNC_WARNING, Support::ODBC_ERROR,
                     Support::kelvra_wstring("StrRightTruncWarn"), -1, -1);
    SQLSMALLINT length = 77;
    EXPECT_EQ(SQL_ERROR, DriverConnect("DRIVER={Test}", -1, &length));
    const std::vector<Testing::DiagRecordText> records = Records(SQL_HANDLE_DBC, m_connection);
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ("HY090", records[0].sqlState);
    EXPECT_EQ(77, length);
    EXPECT_EQ(0xEE, m_out[0]);
    EXPECT_FALSE(IsConnected());
    // The browse form refuses it by its output buffer.
    EXPECT_EQ(SQL_ERROR, SQLBrowseConnect(m_connection, Text("DRIVER={Test}"), SQL_NTS, m_out, -1, &length));
    EXPECT_EQ("HY090", State());
    // So does a negative input length other than SQL_NTS.
    EXPECT_EQ(SQL_ERROR, SQLDriverConnect(m_connection, nullptr, Text("DRIVER={Test}"), -7, m_out, 100, &length,
                                          SQL_DRIVER_NOPROMPT));
    EXPECT_EQ("HY090", State());
}

TEST_F(ConnectionExportsTest, ACancelledDialogWritesNothing)
{
    SQLSMALLINT length = 77;
    EXPECT_EQ(SQL_NO_DATA, SQLDriverConnect(m_connection, nullptr, Text("DRIVER={Test};UID=u"), SQL_NTS, m_out, 100,
                                            &length, SQL_DRIVER_PROMPT));
    EXPECT_EQ(0xEE, m_out[0]);
    EXPECT_FALSE(IsConnected());
}

TEST_F(ConnectionExportsTest, TheBrowseRequestComesBackInBytes)
{
    Testing::TestConnection* dsi =
        dynamic_cast<Testing::TestConnection*>(ODBCTestDriver::Conn(m_connection)->GetDSIConnection());
    ASSERT_NE(nullptr, dsi);
    dsi->SetRequiredSettings({Support::kelvra_wstring("UID"), Support::kelvra_wstring("PWD")});
    SQLSMALLINT length = 0;
    EXPECT_EQ(SQL_NEED_DATA, SQLBrowseConnect(m_connection, Text("DRIVER={Test};UID=u"), SQL_NTS, m_out, 100, &length));
    EXPECT_EQ("PWD:PWD=?;", Narrow(m_out));
    EXPECT_EQ(10, length);
    // Too short: still SQL_NEED_DATA, with 01004.
    EXPECT_EQ(SQL_NEED_DATA, SQLBrowseConnect(m_connection, Text("UID=u"), SQL_NTS, m_out, 4, &length));
    EXPECT_EQ("PWD", Narrow(m_out));
    EXPECT_EQ(10, length);
    EXPECT_EQ("01004", State());
    EXPECT_EQ(SQL_SUCCESS, SQLBrowseConnect(m_connection, Text("PWD=p"), SQL_NTS, m_out, 100, &length));
    EXPECT_TRUE(IsConnected());
    EXPECT_EQ(SQL_SUCCESS, SQLDisconnect(m_connection));
}

// The connection functions never run as tasks, whatever the connection's
// asynchronous setting.
TEST_F(ConnectionExportsTest, ConnectingStaysSynchronous)
{
    ODBCTestDriver::Conn(m_connection)->SetAsynchronousExecutionEnabled(true);
    std::vector<unsigned char> in = Wide("DRIVER={Test}");
    SQLSMALLINT length = 0;
    EXPECT_EQ(SQL_SUCCESS, SQLDriverConnectW(m_connection, nullptr, reinterpret_cast<SQLWCHAR*>(in.data()), SQL_NTS,
                                             reinterpret_cast<SQLWCHAR*>(m_out), 100, &length, SQL_DRIVER_NOPROMPT));
    EXPECT_EQ(14, length);
    const std::vector<unsigned char> completed = Wide("DRIVER={Test};");
    EXPECT_EQ(completed, std::vector<unsigned char>(m_out, m_out + completed.size()));
    EXPECT_TRUE(IsConnected());
    EXPECT_EQ(SQL_SUCCESS, SQLDisconnect(m_connection));
    EXPECT_FALSE(IsConnected());
    EXPECT_FALSE(ODBCTestDriver::Conn(m_connection)->IsTaskPending());
}

// No installer library can be loaded, so no data source can be read (without
// the setting, the installer libraries of both managers would be tried).
class UnreadableSourceTest : public ConnectionExportsTest
{
protected:
    UnreadableSourceTest() : ConnectionExportsTest("ODBCInstLib=/nonexistent/libnothing.so") {}
};

TEST_F(UnreadableSourceTest, ConnectByNameFailsAlikeInBothForms)
{
    EXPECT_EQ(SQL_ERROR, SQLConnect(m_connection, Text("nosuchsource"), SQL_NTS, nullptr, 0, nullptr, 0));
    const std::string ansi = State();
    EXPECT_FALSE(ansi.empty());
    std::vector<unsigned char> name = Wide("nosuchsource");
    EXPECT_EQ(SQL_ERROR, SQLConnectW(m_connection, reinterpret_cast<SQLWCHAR*>(name.data()), SQL_NTS, nullptr, 0,
                                     nullptr, 0));
    EXPECT_EQ(ansi, State());
}

TEST_F(ConnectionExportsTest, AnUnregisteredConnectionWritesNothing)
{
    SQLHDBC stale = reinterpret_cast<SQLHDBC>(static_cast<uintptr_t>(0x7fff0000));
    SQLSMALLINT length = 77;
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLDriverConnect(stale, nullptr, Text("DRIVER={Test}"), SQL_NTS, m_out, 100,
                                                   &length, SQL_DRIVER_NOPROMPT));
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLBrowseConnect(stale, Text("DRIVER={Test}"), SQL_NTS, m_out, 100, &length));
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLConnect(stale, Text("x"), SQL_NTS, nullptr, 0, nullptr, 0));
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLDisconnect(stale));
    EXPECT_EQ(77, length);
    EXPECT_EQ(0xEE, m_out[0]);
}

} // namespace
