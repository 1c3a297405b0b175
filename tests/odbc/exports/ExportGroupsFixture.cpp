#include "ExportGroupsFixture.h"

#include "odbc/driver/Driver.h"
#include "support/platform/Platform.h"
#include "support/text/IODBCStringConverter.h"
#include "support/text/kelvra_wstring.h"
#include "testlib/ChildProcess.h"
#include "testlib/SqlwcharTestUtil.h"

#include <cstdlib>

using namespace Kelvra;
using namespace Kelvra::Support;

namespace ExportGroupsTest
{

namespace
{

// The child of ExpectPassesInBothWidths names the width in its environment.
std::string WidthSetting(const std::string& settings)
{
    const char* width = std::getenv("KELVRA_TEST_DM_ENCODING");
    return width == nullptr ? settings : settings + "\nDriverManagerEncoding=" + width;
}

} // namespace

std::vector<unsigned char> WideText(const std::string& utf8)
{
    kelvra_wstring value;
    value.SetFromUTF8(utf8);
    std::vector<unsigned char> out((utf8.size() + 1) * 8, 0);
    bool truncated = false;
    Platform::s_platform->GetODBCStringConverter()->ConvertWStringToSQLWCHARString(
        value, out.data(), static_cast<int>(out.size()), true, truncated);
    return out;
}

std::string Narrow(const void* wide)
{
    kelvra_wstring out;
    Platform::s_platform->GetODBCStringConverter()->ConvertSQLWCHARCharsToWString(
        static_cast<const unsigned char*>(wide), SQL_NTS, false, out);
    return out.GetAsAnsiString(ENC_UTF_8);
}

ExportGroupsFixture::ExportGroupsFixture(const std::string& settings) : m_test(WidthSetting(settings), LOG_WARNING) {}

void ExportGroupsFixture::SetUp()
{
    m_env = m_test.AllocEnvironment();
    m_dbc = m_test.AllocConnection(m_env);
    m_connection = Testing::ODBCTestDriver::Conn(m_dbc);
    ASSERT_NE(nullptr, m_connection);
    m_dsi = dynamic_cast<Testing::TestConnection*>(m_connection->GetDSIConnection());
    const std::vector<unsigned char> in = WideText("DRIVER={Test}");
    SQLSMALLINT length = 0;
    ASSERT_EQ(SQL_SUCCESS,
              m_connection->SQLDriverConnectW(nullptr, in.data(), SQL_NTS, nullptr, 0, &length, SQL_DRIVER_NOPROMPT));
    ASSERT_EQ(SQL_SUCCESS, m_connection->SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &m_stmt));
    m_statement = ODBC::Driver::GetExistingDriver()->MapStatementHandle(m_stmt);
}

std::vector<std::string> ExportGroupsFixture::States(SQLSMALLINT handleType, SQLHANDLE handle)
{
    std::vector<std::string> states;
    for (SQLSMALLINT record = 1;; ++record)
    {
        SQLCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLCHAR message[512];
        SQLSMALLINT length = 0;
        if (SQLGetDiagRec(handleType, handle, record, state, &native, message, sizeof message, &length) != SQL_SUCCESS)
        {
            return states;
        }
        states.push_back(reinterpret_cast<char*>(state));
    }
}

std::string ExportGroupsFixture::State(SQLSMALLINT handleType, SQLHANDLE handle)
{
    const std::vector<std::string> states = States(handleType, handle);
    return states.empty() ? std::string() : states[0];
}

int ExportGroupsFixture::LogLines(const std::string& text)
{
    int count = 0;
    for (const std::string& line : m_test.Logger()->m_lines)
    {
        count += line.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

void ExportGroupsFixture::SetConnectionText(DSI::DSIConnPropertyKey key, const std::string& utf8)
{
    kelvra_wstring value;
    value.SetFromUTF8(utf8);
    m_dsi->SetProperty(key, AttributeData::MakeNewWStringAttributeData(value));
}

void ExpectPassesInBothWidths(const std::string& testName)
{
    for (const char* width : {"UTF-16", "UTF-32"})
    {
        const KelvraTest::ChildResult child =
            KelvraTest::RunTestInChild(testName, {{"KELVRA_TEST_DM_ENCODING", width}});
        EXPECT_EQ(0, child.exitCode) << width << "\n" << child.out << child.err;
        EXPECT_NE(std::string::npos, child.out.find("[  PASSED  ] 1 test")) << width << "\n" << child.out;
    }
}

} // namespace ExportGroupsTest
