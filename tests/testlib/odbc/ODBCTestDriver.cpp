#include "testlib/odbc/ODBCTestDriver.h"

#include "odbc/connection/Connection.h"
#include "odbc/diagnostics/DiagManager.h"
#include "odbc/driver/Driver.h"
#include "odbc/environment/Environment.h"
#include "support/platform/Platform.h"
#include "support/text/IODBCStringConverter.h"
#include "support/text/kelvra_wstring.h"
#include "testlib/RecordingLogger.h"
#include "testlib/dsi/TestDSIDriverFactory.h"
#include "testlib/dsi/TestDriver.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace Kelvra {
namespace Testing {

using namespace Kelvra::Support;

ODBCTestDriver::ODBCTestDriver(const std::string& extraSettings, LogLevel logLevel) :
    m_hadIni(false), m_logLevel(logLevel), m_logger(nullptr), m_dsiDriver(nullptr)
{
    char pattern[] = "/tmp/kelvra_odbc_XXXXXX";
    const char* made = mkdtemp(pattern);
    m_folder = made != nullptr ? made : "/tmp";
    const std::string ini = m_folder + "/kelvra.ini";
    {
        std::ofstream out(ini);
        out << "[Driver]\n"
            << "ErrorMessagesPath=" << KELVRA_SOURCE_DIR << "/resources/messages/\n"
            << extraSettings << "\n";
    }
    const char* saved = std::getenv("KELVRAINI");
    m_hadIni = saved != nullptr;
    m_savedIni = saved != nullptr ? saved : "";
    setenv("KELVRAINI", ini.c_str(), 1);

    SetTestDriverMaker([this](uint64_t& instanceId) -> DSI::IDriver* {
        instanceId = static_cast<uint64_t>(getpid());
        TestDriver* driver = new TestDriver();
        m_logger = new RecordingLogger(m_logLevel);
        driver->SetDriverLog(m_logger);
        driver->SetEventHandler(m_eventHandler);
        m_dsiDriver = driver;
        return driver;
    });
}

ODBCTestDriver::~ODBCTestDriver()
{
    for (void* connection : m_connections)
    {
        ODBC::Connection* object = Conn(connection);
        if (object != nullptr)
        {
            // A connected connection cannot be freed: end what the test left open first.
            object->SQLEndTran(SQL_HANDLE_DBC, SQL_ROLLBACK);
            object->SQLDisconnect();
            object->GetParentEnvironment().SQLFreeHandle(SQL_HANDLE_DBC, connection);
        }
    }
    for (void* environment : m_environments)
    {
        ODBC::Environment* object = Env(environment);
        if (object == nullptr)
        {
            continue;
        }
        ODBC::Driver::FreeEnvironmentHandle(environment);
    }
    EXPECT_EQ(nullptr, ODBC::Driver::GetExistingDriver()) << "the test left environments allocated";
    SetTestDriverMaker(nullptr);
    if (m_hadIni)
    {
        setenv("KELVRAINI", m_savedIni.c_str(), 1);
    }
    else
    {
        unsetenv("KELVRAINI");
    }
    const std::string command = "rm -rf '" + m_folder + "'";
    if (std::system(command.c_str()) != 0)
    {
        ADD_FAILURE() << "could not remove " << m_folder;
    }
}

void* ODBCTestDriver::AllocEnvironment(uint32_t odbcVersion)
{
    void* handle = nullptr;
    EXPECT_EQ(SQL_SUCCESS, ODBC::Driver::AllocateEnvironmentHandle(&handle));
    if (handle == nullptr)
    {
        return nullptr;
    }
    m_environments.push_back(handle);
    if (odbcVersion != 0)
    {
        EXPECT_EQ(SQL_SUCCESS, Env(handle)->SQLSetEnvAttr(SQL_ATTR_ODBC_VERSION,
                                                          reinterpret_cast<void*>(static_cast<uintptr_t>(odbcVersion)),
                                                          0));
    }
    return handle;
}

void* ODBCTestDriver::AllocConnection(void* environmentHandle)
{
    void* handle = nullptr;
    EXPECT_EQ(SQL_SUCCESS, Env(environmentHandle)->SQLAllocHandle(SQL_HANDLE_DBC, environmentHandle, &handle));
    m_connections.push_back(handle);
    return handle;
}

void ODBCTestDriver::FreeConnection(void* connectionHandle)
{
    ODBC::Connection* connection = Conn(connectionHandle);
    ASSERT_NE(nullptr, connection);
    EXPECT_EQ(SQL_SUCCESS, connection->GetParentEnvironment().SQLFreeHandle(SQL_HANDLE_DBC, connectionHandle));
    m_connections.erase(std::remove(m_connections.begin(), m_connections.end(), connectionHandle),
                        m_connections.end());
}

void ODBCTestDriver::FreeEnvironment(void* environmentHandle)
{
    EXPECT_EQ(SQL_SUCCESS, ODBC::Driver::FreeEnvironmentHandle(environmentHandle));
    m_environments.erase(std::remove(m_environments.begin(), m_environments.end(), environmentHandle),
                         m_environments.end());
}

ODBC::Environment* ODBCTestDriver::Env(void* handle)
{
    ODBC::Driver* driver = ODBC::Driver::GetExistingDriver();
    return driver != nullptr ? driver->GetEnvironment(handle) : nullptr;
}

ODBC::Connection* ODBCTestDriver::Conn(void* handle)
{
    ODBC::Driver* driver = ODBC::Driver::GetExistingDriver();
    return driver != nullptr ? driver->MapConnectionHandle(handle) : nullptr;
}

std::vector<DiagRecordText> ODBCTestDriver::Records(ODBC::DiagManager& diagnostics)
{
    std::vector<DiagRecordText> records;
    IODBCStringConverter* converter = Platform::s_platform->GetODBCStringConverter();
    for (int16_t number = 1;; ++number)
    {
        unsigned char state[6 * 4] = {};
        unsigned char message[4096 * 4] = {};
        int32_t native = 0;
        int16_t length = 0;
        const int16_t result = diagnostics.SQLGetDiagRecW(number, state, &native, message, 4096, &length);
        if (result == SQL_NO_DATA)
        {
            break;
        }
        EXPECT_EQ(SQL_SUCCESS, result);
        if (result != SQL_SUCCESS)
        {
            break;
        }
        kelvra_wstring stateText;
        kelvra_wstring messageText;
        converter->ConvertSQLWCHARCharsToWString(state, SQL_NTS, false, stateText);
        converter->ConvertSQLWCHARCharsToWString(message, SQL_NTS, false, messageText);
        records.push_back({stateText.GetAsAnsiString(ENC_UTF_8), native, messageText.GetAsAnsiString(ENC_UTF_8)});
    }
    return records;
}

std::string ODBCTestDriver::FirstState(ODBC::DiagManager& diagnostics)
{
    const std::vector<DiagRecordText> records = Records(diagnostics);
    return records.empty() ? std::string() : records.front().sqlState;
}

} // namespace Testing
} // namespace Kelvra
