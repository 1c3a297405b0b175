/*
 * Exercises the life of the one shared driver: the first environment starts it, the last one freed
 * destroys it, and a later allocation starts a new one. Handles are looked up by kind, so stale
 * handles and those of another kind are refused. The last two tests run threads against the
 * shut-down, which first unpublishes the driver and then waits for the calls still inside it.
 */
#include "odbc/connection/Connection.h"
#include "odbc/driver/Driver.h"
#include "odbc/driver/DriverCalls.h"
#include "odbc/environment/Environment.h"
#include "support/conversions/ConversionUtilities.h"
#include "support/settings/AttributeData.h"
#include "support/threads/SingletonWrapperT.h"
#include "support/threads/ThreadPool.h"
#include "testlib/RecordingLogger.h"
#include "testlib/dsi/TestDSIDriverFactory.h"
#include "testlib/dsi/TestDriver.h"
#include "testlib/odbc/ODBCTestDriver.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

using namespace Kelvra;
using Kelvra::ODBC::Driver;
using Kelvra::Testing::ODBCTestDriver;

namespace {

// Null means that no pool exists, which is how the tests see that the driver has taken its pool
// down with it.
Support::ThreadPool* Pool()
{
    return Support::SingletonWrapperT<Support::ThreadPool>::s_instance;
}

bool Contains(const std::vector<std::string>& lines, const std::string& text)
{
    for (const std::string& line : lines)
    {
        if (line.find(text) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

} // namespace

TEST(DriverTest, StartsOnceForTwoEnvironmentsAndGoesWithTheLast)
{
    ODBCTestDriver test("", Support::LOG_INFO);
    // The counter covers the whole process and is not reset here, so the test compares against its
    // starting value.
    const int callsBefore = Testing::GetTestDriverFactoryCalls();
    void* first = test.AllocEnvironment();
    void* second = test.AllocEnvironment();
    EXPECT_EQ(callsBefore + 1, Testing::GetTestDriverFactoryCalls());
    // Handles are small numbers counted from 1 and not addresses, so they must not be
    // dereferenced.
    EXPECT_EQ(reinterpret_cast<void*>(1), first);
    EXPECT_EQ(reinterpret_cast<void*>(2), second);
    ASSERT_NE(nullptr, Pool());
    EXPECT_FALSE(Pool()->IsStopped());
    EXPECT_TRUE(Contains(test.Logger()->m_lines, "Driver Manager WCHAR Encoding:"));
    EXPECT_TRUE(Contains(test.Logger()->m_lines, "Bitness: 64-bit"));

    test.FreeEnvironment(first);
    // One environment is left, so the driver has to survive the first free.
    EXPECT_NE(nullptr, Driver::GetExistingDriver());
    test.FreeEnvironment(second);
    EXPECT_EQ(nullptr, Driver::GetExistingDriver());
    EXPECT_EQ(nullptr, Pool());
    EXPECT_EQ(0, Testing::TestDriver::LiveCount());

    // A new driver starts its handles afresh.
    void* again = test.AllocEnvironment();
    EXPECT_EQ(reinterpret_cast<void*>(1), again);
    EXPECT_EQ(callsBefore + 2, Testing::GetTestDriverFactoryCalls());
}

TEST(DriverTest, AFailedStartUpLeavesNoHandleAndMayBeRetried)
{
    ODBCTestDriver test("DriverManagerEncoding=UTF-7");
    testing::internal::CaptureStderr();
    // A non-null start value shows that a failed allocation overwrites the caller's handle with
    // null.
    void* handle = reinterpret_cast<void*>(0x55);
    EXPECT_EQ(SQL_ERROR, Driver::AllocateEnvironmentHandle(&handle));
    // No environment comes back to hold a diagnostic record, so the reason for the failure is read
    // from stderr.
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nullptr, handle);
    EXPECT_EQ(nullptr, Driver::GetExistingDriver());
    EXPECT_EQ(0, Testing::TestDriver::LiveCount());
    EXPECT_NE(std::string::npos, errors.find("[ODBC] Driver initialization error: "
                                             "DriverManagerEncoding setting is not a legal encoding."))
        << errors;

    // With the setting mended the next allocation starts the driver.
    ODBCTestDriver mended;
    EXPECT_NE(nullptr, mended.AllocEnvironment());
}

TEST(DriverTest, CopiesTheSwitchesOnlyForTheValueOne)
{
    ODBCTestDriver test;
    // The maker has to be in place before the first environment is allocated, because that
    // allocation creates the DSI driver and reads its properties.
    Testing::SetTestDriverMaker([](uint64_t& id) -> DSI::IDriver* {
        id = 1;
        Testing::TestDriver* driver = new Testing::TestDriver();
        // 2 shows that the switch is on for exactly 1 and not for any non-zero value.
        driver->SetProperty(DSI::DSI_DRIVER_ALLOW_INCREASED_STMT_CONCURRENCY,
                            Support::AttributeData::MakeNewUInt32AttributeData(2));
        driver->SetProperty(DSI::DSI_DRIVER_RETAIN_NUMERIC_LEADING_ZERO,
                            Support::AttributeData::MakeNewUInt32AttributeData(1));
        driver->SetProperty(DSI::DSI_DRIVER_TRIM_NUMERIC_TRAILING_ZEROS,
                            Support::AttributeData::MakeNewUInt32AttributeData(0));
        return driver;
    });
    test.AllocEnvironment();
    EXPECT_FALSE(Driver::GetExistingDriver()->AllowsIncreasedStatementConcurrency());
    // These two switches are static and serve all conversions in the process, unlike the first
    // one, which is asked of the driver.
    EXPECT_TRUE(Support::ConversionUtilities::s_keepNumstringLeadingZero);
    EXPECT_FALSE(Support::ConversionUtilities::s_numstringTruncateZero);
}

TEST(DriverTest, RefusesStaleAndBusyEnvironmentHandles)
{
    ODBCTestDriver test;
    void* environment = test.AllocEnvironment();
    // Keeps the driver alive once the other environment is freed, so that the stale handle below
    // is tried against a running driver.
    void* keeper = test.AllocEnvironment();
    void* connection = test.AllocConnection(environment);

    // An environment with a connection cannot go; its connection stays usable.
    EXPECT_EQ(SQL_ERROR, Driver::FreeEnvironmentHandle(environment));
    // HY010 is a function sequence error; the refused environment is still there to hold the
    // record.
    EXPECT_EQ("HY010", ODBCTestDriver::FirstState(ODBCTestDriver::Env(environment)->GetDiagManager()));
    EXPECT_NE(nullptr, ODBCTestDriver::Conn(connection));

    test.FreeConnection(connection);
    EXPECT_EQ(nullptr, ODBCTestDriver::Conn(connection));
    test.FreeEnvironment(environment);
    EXPECT_EQ(SQL_INVALID_HANDLE, Driver::FreeEnvironmentHandle(environment));
    // A freed value comes back as a handle of another kind; the old kind never finds it.
    void* reused = test.AllocConnection(keeper);
    // The freed number is handed out again, so an old copy of it now names the new connection.
    // What is kept apart is the kind: the same number finds no environment.
    EXPECT_EQ(connection, reused);
    EXPECT_EQ(nullptr, ODBCTestDriver::Env(connection));
    EXPECT_EQ(SQL_INVALID_HANDLE, Driver::FreeEnvironmentHandle(reused));
    test.FreeConnection(reused);
}

// Environments allocated and freed on eight threads at once, so that the last
// free and the next allocation race: a new allocation never meets a driver
// being destroyed.
TEST(DriverTest, EnvironmentsComeAndGoOnEightThreads)
{
    ODBCTestDriver test;
    // Counts failures from all the threads and is checked once they have joined.
    std::atomic<int> failures(0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
    {
        threads.emplace_back([&failures]() {
            // Eight threads with 25 rounds each make 200 allocations, enough for the number of
            // environments to drop to zero and rise again repeatedly.
            for (int i = 0; i < 25; ++i)
            {
                void* environment = nullptr;
                if (Driver::AllocateEnvironmentHandle(&environment) != SQL_SUCCESS || environment == nullptr)
                {
                    ++failures;
                    continue;
                }
                // This thread's own environment keeps the driver alive from here until it is freed
                // below, so the pointer stays good for the rest of the round.
                Driver* driver = Driver::GetExistingDriver();
                ODBC::Environment* object = driver != nullptr ? driver->GetEnvironment(environment) : nullptr;
                // ODBC wants the version set before a connection is allocated, so this comes ahead
                // of the SQLAllocHandle call.
                if (object == nullptr ||
                    object->SQLSetEnvAttr(SQL_ATTR_ODBC_VERSION, reinterpret_cast<void*>(SQL_OV_ODBC3), 0) !=
                        SQL_SUCCESS)
                {
                    ++failures;
                }
                void* connection = nullptr;
                if (object != nullptr && object->SQLAllocHandle(SQL_HANDLE_DBC, environment, &connection) == SQL_SUCCESS)
                {
                    object->SQLFreeHandle(SQL_HANDLE_DBC, connection);
                }
                // The environment is freed even when an earlier step failed; otherwise it would
                // keep the driver alive and spoil the final check.
                if (Driver::FreeEnvironmentHandle(environment) != SQL_SUCCESS)
                {
                    ++failures;
                }
            }
        });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(0, failures.load());
    EXPECT_EQ(nullptr, Driver::GetExistingDriver());
}

// The call that freed the last connection of an environment may still be
// leaving the driver (releasing its hold on the connection's slot, writing
// its exit line) while another thread frees the environment: the driver is
// unpublished at once, so that later calls find none, but destroyed only
// once that call has left.
TEST(DriverTest, TheLastEnvironmentTakesTheDriverOnlyOnceTheCallsInsideHaveLeft)
{
    ODBCTestDriver test;
    void* environment = test.AllocEnvironment();
    void* connection = test.AllocConnection(environment);
    Driver* driver = Driver::GetExistingDriver();
    ASSERT_NE(nullptr, driver);

    std::promise<void> freed;
    std::promise<void> go;
    // A plain bool is enough, as it is written on the other thread and read only after the join.
    bool stillWhole = false;
    std::thread call([&]() {
        // Declared before the hold and so destroyed after it: the call still counts as inside
        // while the connection's slot is released.
        const ODBC::DriverCalls::Call inside;
        ODBC::HandleGate::Hold hold;
        ODBC::Connection* object = driver->EnterConnection(connection, hold);
        EXPECT_NE(nullptr, object);
        if (object != nullptr)
        {
            EXPECT_TRUE(driver->CloseConnectionHandle(*object, 1));
            EXPECT_EQ(SQL_SUCCESS, object->GetParentEnvironment().SQLFreeHandle(SQL_HANDLE_DBC, connection));
        }
        // Signals with the connection freed but the call and its hold still in place, which is the
        // window in which the other thread frees the environment.
        freed.set_value();
        go.get_future().wait();
        // Into the driver's connection map, and its log.
        hold.Release();
        // Touches the driver after it was unpublished; both parts are true only if it has not been
        // destroyed yet.
        stillWhole = driver->GetDSILog() != nullptr && Testing::TestDriver::LiveCount() == 1;
    });
    freed.get_future().wait();
    // Runs on its own thread because the free blocks until the call has left. The async policy is
    // needed: a deferred task would not start before it is waited for, and the loop below would
    // spin for ever.
    std::future<void> last = std::async(std::launch::async, [&]() { test.FreeEnvironment(environment); });
    while (Driver::GetExistingDriver() != nullptr)
    {
        std::this_thread::yield();
    }
    // Far below the bound of the wait.
    EXPECT_EQ(std::future_status::timeout, last.wait_for(std::chrono::milliseconds(200)));

    // Has to come before last.get(), which would otherwise sit out the driver's wait.
    go.set_value();
    call.join();
    last.get();
    EXPECT_TRUE(stillWhole);
    EXPECT_EQ(0, Testing::TestDriver::LiveCount());
    EXPECT_EQ(0u, ODBC::DriverCalls::Inside());
}
