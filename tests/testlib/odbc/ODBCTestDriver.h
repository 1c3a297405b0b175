#ifndef KELVRA_TESTLIB_ODBC_ODBCTESTDRIVER_H
#define KELVRA_TESTLIB_ODBC_ODBCTESTDRIVER_H

#include "support/interfaces/ILogger.h"
#include "support/threads/ThreadPool.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Kelvra {
namespace ODBC {
class Connection;
class DiagManager;
class Environment;
} // namespace ODBC

namespace Testing {

class RecordingLogger;
class TestDriver;

/// One diagnostic record as the application reads it.
struct DiagRecordText
{
    std::string sqlState;
    int32_t nativeError;
    std::string message;
};

/// Brings the ODBC layer up over the test DSI driver for one test: a
/// configuration file in a fresh folder (the shipped message files, plus the
/// test's own lines) named by "KELVRAINI", and a driver maker whose drivers log
/// into a RecordingLogger. The destructor frees whatever the test left
/// allocated (connections, then environments), checks that the ODBC driver is
/// gone and restores the environment variable.
class ODBCTestDriver
{
public:
    /// extraSettings: more "Key=Value" lines of the [Driver] section.
    explicit ODBCTestDriver(const std::string& extraSettings = "", Support::LogLevel logLevel = Support::LOG_OFF);
    ~ODBCTestDriver();

    ODBCTestDriver(const ODBCTestDriver&) = delete;
    ODBCTestDriver& operator=(const ODBCTestDriver&) = delete;

    /// The event handler the next DSI driver hands out (none by default).
    void SetEventHandler(Support::ThreadEventHandler handler) { m_eventHandler = handler; }

    /// An environment with the ODBC version set (0 leaves it unset); fails the test otherwise.
    void* AllocEnvironment(uint32_t odbcVersion = 380);
    void* AllocConnection(void* environmentHandle);
    void FreeConnection(void* connectionHandle);
    void FreeEnvironment(void* environmentHandle);

    static ODBC::Environment* Env(void* handle);
    static ODBC::Connection* Conn(void* handle);

    /// The logger of the current driver; null while no driver exists.
    RecordingLogger* Logger() const { return m_logger; }
    /// The DSI driver made by the last start-up (null before any).
    TestDriver* DSIDriver() const { return m_dsiDriver; }
    const std::string& Folder() const { return m_folder; }

    /// The records in order, read through SQLGetDiagRecW.
    static std::vector<DiagRecordText> Records(ODBC::DiagManager& diagnostics);
    /// The SQLSTATE of the first record, or "" when there is none.
    static std::string FirstState(ODBC::DiagManager& diagnostics);

private:
    std::string m_folder;
    std::string m_savedIni;
    bool m_hadIni;
    Support::LogLevel m_logLevel;
    RecordingLogger* m_logger;
    TestDriver* m_dsiDriver;
    Support::ThreadEventHandler m_eventHandler = nullptr;
    std::vector<void*> m_environments;
    std::vector<void*> m_connections;
};

} // namespace Testing
} // namespace Kelvra

#endif
