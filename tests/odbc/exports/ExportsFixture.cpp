#include "ExportsFixture.h"

#include "odbc/descriptors/Descriptor.h"
#include "odbc/driver/Driver.h"
#include "odbc/environment/Environment.h"
#include "odbc/exports/CInterfaceUtilities.h"
#include "support/text/kelvra_wstring.h"
#include "testlib/SqlwcharTestUtil.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace ExportsTest {

using namespace Kelvra;

namespace {

std::mutex s_eventsLock;
std::vector<Event> s_events;

} // namespace

void EventRecorder::Handler(Support::ThreadEventID event, void* argument)
{
    if (event == Support::THREAD_EVENT_START || event == Support::THREAD_EVENT_END)
    {
        return;
    }
    std::lock_guard<std::mutex> lock(s_eventsLock);
    s_events.emplace_back(static_cast<int>(event), reinterpret_cast<uintptr_t>(argument));
}

std::vector<Event> EventRecorder::Take()
{
    std::lock_guard<std::mutex> lock(s_eventsLock);
    std::vector<Event> events;
    events.swap(s_events);
    return events;
}

void EventRecorder::Clear()
{
    Take();
}

std::vector<unsigned char> Wide(const std::string& text)
{
    std::u32string points(text.begin(), text.end());
    return SqlwcharTest::Encode(points + U'\0', Support::kelvra_wstring::s_driverManagerEncoding);
}

std::vector<Testing::DiagRecordText> Records(SQLSMALLINT handleType, SQLHANDLE handle)
{
    ODBC::HandleGate::Hold hold;
    ODBC::DiagManager* diagnostics =
        ODBC::CInterfaceUtilities::GetDiagManager(ODBC::Driver::GetExistingDriver(), handleType, handle, hold);
    if (diagnostics == nullptr)
    {
        return {};
    }
    return Testing::ODBCTestDriver::Records(*diagnostics);
}

std::string FirstState(SQLSMALLINT handleType, SQLHANDLE handle)
{
    const std::vector<Testing::DiagRecordText> records = Records(handleType, handle);
    return records.empty() ? std::string() : records.front().sqlState;
}

SQLRETURN PollWhileStillExecuting(const std::function<SQLRETURN()>& call)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    SQLRETURN result = call();
    while (result == SQL_STILL_EXECUTING && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        result = call();
    }
    return result;
}

ExportsFixture::ExportsFixture(Support::LogLevel logLevel) : m_test("", logLevel)
{
    m_test.SetEventHandler(&EventRecorder::Handler);
}

void ExportsFixture::SetUp()
{
    EventRecorder::Clear();
    m_environment = m_test.AllocEnvironment(SQL_OV_ODBC3_80);
    m_connection = m_test.AllocConnection(m_environment);
    ASSERT_NE(nullptr, Conn());
    unsigned char out[512];
    SQLSMALLINT length = 0;
    ASSERT_EQ(SQL_SUCCESS, Conn()->SQLDriverConnectW(nullptr, Wide("DRIVER={Test}").data(), SQL_NTS, out, 256,
                                                     &length, SQL_DRIVER_NOPROMPT));
    m_statement = NewStatement();
    EventRecorder::Clear();
}

void ExportsFixture::TearDown()
{
    // The connection frees its statements when the test driver frees it.
}

SQLHSTMT ExportsFixture::NewStatement()
{
    SQLHSTMT statement = nullptr;
    EXPECT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_STMT, m_connection, &statement));
    return statement;
}

ODBC::Statement* ExportsFixture::Stmt(SQLHSTMT handle)
{
    ODBC::Driver* driver = ODBC::Driver::GetExistingDriver();
    return driver != nullptr ? driver->MapStatementHandle(handle) : nullptr;
}

} // namespace ExportsTest
