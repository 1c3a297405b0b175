#ifndef KELVRA_TESTS_ODBC_EXPORTS_EXPORTSFIXTURE_H
#define KELVRA_TESTS_ODBC_EXPORTS_EXPORTSFIXTURE_H

// The exported functions called directly, over the test DSI driver: an
// environment, a connected connection and a statement, a recorder of the DSI
// event handler's calls, and the diagnostic records of a handle.

#include "odbc/connection/Connection.h"
#include "odbc/statement/Statement.h"
#include "testlib/RecordingLogger.h"
#include "testlib/odbc/ODBCTestDriver.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace ExportsTest {

/// One call of the event handler: the event and its argument.
typedef std::pair<int, uintptr_t> Event;

/// The handler's calls since the last Clear, without the pool threads' own
/// start and end events (0 and 1).
class EventRecorder
{
public:
    static void Handler(Kelvra::Support::ThreadEventID event, void* argument);
    static std::vector<Event> Take();
    static void Clear();
};

/// Holds calls until released: a call waits in Wait, the test waits for it to
/// arrive, then opens the latch.
class Latch
{
public:
    void Wait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        ++m_waiting;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_open; });
    }
    void WaitForWaiter()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_waiting > 0; });
    }
    void Open()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_waiting = 0;
    bool m_open = false;
};

/// SQLWCHAR text of the driver manager's width, terminated.
std::vector<unsigned char> Wide(const std::string& text);

/// 8-bit text as the ANSI exports take it.
inline SQLCHAR* Text(const char* text)
{
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text));
}

/// The records of a handle, read through its diagnostics.
std::vector<Kelvra::Testing::DiagRecordText> Records(SQLSMALLINT handleType, SQLHANDLE handle);
std::string FirstState(SQLSMALLINT handleType, SQLHANDLE handle);

/// Repeats an asynchronous call until it stops answering SQL_STILL_EXECUTING
/// or a generous deadline passes; a slow or busy machine must not fail a test
/// that only waits.
SQLRETURN PollWhileStillExecuting(const std::function<SQLRETURN()>& call);

class ExportsFixture : public ::testing::Test
{
protected:
    explicit ExportsFixture(Kelvra::Support::LogLevel logLevel = Kelvra::Support::LOG_OFF);

    void SetUp() override;
    void TearDown() override;

    /// A new statement on the connection, through the export.
    SQLHSTMT NewStatement();
    Kelvra::ODBC::Statement* Stmt(SQLHSTMT handle);
    Kelvra::ODBC::Connection* Conn() { return Kelvra::Testing::ODBCTestDriver::Conn(m_connection); }

    Kelvra::Testing::ODBCTestDriver m_test;
    SQLHENV m_environment = nullptr;
    SQLHDBC m_connection = nullptr;
    SQLHSTMT m_statement = nullptr;
};

} // namespace ExportsTest

#endif
