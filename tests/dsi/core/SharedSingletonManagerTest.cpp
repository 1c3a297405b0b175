#include "dsi/core/DSIDriverSingleton.h"
#include "dsi/core/SharedSingletonManager.h"
#include "support/conversions/SqlConverterFactory.h"
#include "support/platform/DMCharacteristics.h"
#include "support/settings/KelvraSettingReader.h"
#include "support/types/SqlCDataPool.h"
#include "support/types/SqlDataFactory.h"
#include "testlib/TempDir.h"
#include "support/threads/SingletonWrapperT.h"
#include "support/threads/ThreadPool.h"
#include "support/types/SqlCDataTypeUtilities.h"
#include "support/types/SqlCTypeMetadataFactory.h"
#include "support/types/SqlDataTypeUtilities.h"
#include "support/types/SqlTypeMetadataFactory.h"
#include "support/types/UtilityFactory.h"
#include "testlib/RecordingLogger.h"
#include "testlib/dsi/ExpectDSIError.h"
#include "testlib/dsi/TestDSIDriverFactory.h"
#include "testlib/dsi/TestDriver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Kelvra;
using DSI::SharedSingletonManager;
using Support::SingletonWrapperT;
using Testing::RecordingLogger;
using Testing::TestDriver;

namespace {

// Every test starts and ends with the process-wide set down.
class SharedSingletonManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Testing::SetTestDriverMaker(nullptr);
        ASSERT_EQ(0, SharedSingletonManager::GetInitCount());
    }

    void TearDown() override
    {
        while (SharedSingletonManager::GetInitCount() > 0)
        {
            SharedSingletonManager::Uninitialize();
        }
        Testing::SetTestDriverMaker(nullptr);
        ExpectAllDown();
    }

    static void ExpectAllDown()
    {
        EXPECT_EQ(nullptr, DSI::DSIDriverSingleton::GetDSIDriver());
        EXPECT_EQ(nullptr, SingletonWrapperT<Support::DMCharacteristics>::s_instance);
        EXPECT_EQ(nullptr, SingletonWrapperT<Support::ThreadPool>::s_instance);
        EXPECT_EQ(nullptr, SingletonWrapperT<Support::SqlDataTypeUtilities>::s_instance);
        EXPECT_EQ(nullptr, SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance);
        EXPECT_EQ(nullptr, SingletonWrapperT<Support::SqlCDataTypeUtilities>::s_instance);
        EXPECT_EQ(nullptr, SingletonWrapperT<Support::SqlCTypeMetadataFactory>::s_instance);
        EXPECT_EQ(nullptr, SingletonWrapperT<Support::SqlConverterFactory>::s_instance);
        EXPECT_EQ(nullptr, SingletonWrapperT<Support::SqlDataFactory>::s_instance);
        EXPECT_EQ(nullptr, Support::SqlCDataPool::s_poolInstance);
        EXPECT_EQ(nullptr, Support::KelvraSettingReader::s_instance);
        EXPECT_EQ(0, TestDriver::LiveCount());
    }

    // The driver the next start-up makes logs into a RecordingLogger of the
    // level; `logger` points at it while the driver lives.
    static void UseDriverWithLog(Support::LogLevel level, RecordingLogger*& logger)
    {
        Testing::SetTestDriverMaker([level, &logger](uint64_t& id) -> DSI::IDriver* {
            id = 5;
            TestDriver* driver = new TestDriver();
            logger = new RecordingLogger(level);
            driver->SetDriverLog(logger);
            return driver;
        });
    }

    static int CountLinesWith(const RecordingLogger& logger, const std::string& text)
    {
        int count = 0;
        for (const std::string& line : logger.m_lines)
        {
            count += line.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }
};

// A utility factory whose C type-metadata factory cannot be made.
class FailingUtilityFactory : public Support::UtilityFactory
{
public:
    Support::SqlCTypeMetadataFactory* CreateSqlCTypeMetadataFactory() override
    {
        throw std::runtime_error("no C type metadata today");
    }
};

} // namespace

TEST_F(SharedSingletonManagerTest, CountsUsersAndTearsDownWithTheLast)
{
    const int callsBefore = Testing::GetTestDriverFactoryCalls();
    SharedSingletonManager::Initialize(false);
    SharedSingletonManager::Initialize(false);
    EXPECT_EQ(2, SharedSingletonManager::GetInitCount());
    EXPECT_EQ(callsBefore + 1, Testing::GetTestDriverFactoryCalls());

    DSI::IDriver* driver = DSI::DSIDriverSingleton::GetDSIDriver();
    ASSERT_NE(nullptr, driver);
    EXPECT_EQ(1, TestDriver::LiveCount());
    EXPECT_NE(nullptr, SingletonWrapperT<Support::DMCharacteristics>::s_instance);
    EXPECT_NE(nullptr, SingletonWrapperT<Support::ThreadPool>::s_instance);
    EXPECT_NE(nullptr, SingletonWrapperT<Support::SqlDataTypeUtilities>::s_instance);
    EXPECT_NE(nullptr, SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance);
    EXPECT_NE(nullptr, SingletonWrapperT<Support::SqlCDataTypeUtilities>::s_instance);
    EXPECT_NE(nullptr, SingletonWrapperT<Support::SqlCTypeMetadataFactory>::s_instance);
    EXPECT_NE(nullptr, SingletonWrapperT<Support::SqlConverterFactory>::s_instance);
    EXPECT_NE(nullptr, SingletonWrapperT<Support::SqlDataFactory>::s_instance);
    EXPECT_NE(nullptr, Support::SqlCDataPool::s_poolInstance);
    EXPECT_NE(nullptr, Support::KelvraSettingReader::s_instance);
    EXPECT_EQ(static_cast<uint64_t>(getpid()), driver->GetInstanceID());
    EXPECT_FALSE(SharedSingletonManager::IsServer());

    SharedSingletonManager::Uninitialize();
    EXPECT_EQ(driver, DSI::DSIDriverSingleton::GetDSIDriver());
    SharedSingletonManager::Uninitialize();
    EXPECT_EQ(0, SharedSingletonManager::GetInitCount());
    ExpectAllDown();

    // A later start-up builds everything afresh.
    SharedSingletonManager::Initialize(false);
    EXPECT_EQ(callsBefore + 2, Testing::GetTestDriverFactoryCalls());
    EXPECT_NE(nullptr, DSI::DSIDriverSingleton::GetDSIDriver());
}

TEST_F(SharedSingletonManagerTest, UnmatchedUninitializeDoesNotBlockTheNextStartUp)
{
    SharedSingletonManager::Uninitialize();
    EXPECT_EQ(0, SharedSingletonManager::GetInitCount());
    const int callsBefore = Testing::GetTestDriverFactoryCalls();
    SharedSingletonManager::Initialize(false);
    EXPECT_EQ(callsBefore + 1, Testing::GetTestDriverFactoryCalls());
    EXPECT_NE(nullptr, DSI::DSIDriverSingleton::GetDSIDriver());
}

TEST_F(SharedSingletonManagerTest, ServerStartUpDetectsNoDriverManager)
{
    SharedSingletonManager::Initialize(true);
    EXPECT_TRUE(SharedSingletonManager::IsServer());
    EXPECT_EQ(nullptr, SingletonWrapperT<Support::DMCharacteristics>::s_instance);
    EXPECT_NE(nullptr, DSI::DSIDriverSingleton::GetDSIDriver());
}

TEST_F(SharedSingletonManagerTest, VersionLinesAtEveryLevelButOff)
{
    struct Case
    {
        Support::LogLevel m_level;
        int m_expectedLines;
    };
    for (const Case c : { Case{ Support::LOG_OFF, 0 }, Case{ Support::LOG_FATAL, 1 }, Case{ Support::LOG_TRACE, 1 } })
    {
        SCOPED_TRACE("level " + std::to_string(c.m_level));
        RecordingLogger* logger = nullptr;
        UseDriverWithLog(c.m_level, logger);
        SharedSingletonManager::Initialize(false);
        ASSERT_NE(nullptr, logger);
        EXPECT_EQ(c.m_expectedLines,
                  CountLinesWith(*logger, "INFO Kelvra::DSI::SharedSingletonManager::LogVersions: SDK Version: 10.01.05.1031"));
        EXPECT_EQ(c.m_expectedLines, CountLinesWith(*logger, "DSII Version: 10.01.1031"));
        EXPECT_EQ(c.m_level, logger->GetLogLevel());
        SharedSingletonManager::Uninitialize();
    }
}

TEST_F(SharedSingletonManagerTest, VersionOfTheWrongKindIsLoggedAndStartUpGoesOn)
{
    RecordingLogger* logger = nullptr;
    Testing::SetTestDriverMaker([&logger](uint64_t&) -> DSI::IDriver* {
        TestDriver* driver = new TestDriver();
        logger = new RecordingLogger(Support::LOG_ERROR);
        driver->SetDriverLog(logger);
        driver->SetProperty(DSI::DSI_DRIVER_DRIVER_VERSION, Support::AttributeData::MakeNewUInt32AttributeData(7));
        return driver;
    });
    SharedSingletonManager::Initialize(false);
    EXPECT_NE(nullptr, DSI::DSIDriverSingleton::GetDSIDriver());
    ASSERT_NE(nullptr, logger);
    EXPECT_EQ(1, CountLinesWith(*logger, "ERROR Kelvra::DSI::SharedSingletonManager::LogVersions: Wasn't able to log versions."));
    EXPECT_EQ(Support::LOG_ERROR, logger->GetLogLevel());
}

TEST_F(SharedSingletonManagerTest, EventHandlerReachesThePool)
{
    static const Support::ThreadEventHandler handler = [](Support::ThreadEventID, void*) {};
    Testing::SetTestDriverMaker([](uint64_t&) -> DSI::IDriver* {
        TestDriver* driver = new TestDriver();
        driver->SetEventHandler(handler);
        return driver;
    });
    SharedSingletonManager::Initialize(false);
    ASSERT_NE(nullptr, SingletonWrapperT<Support::ThreadPool>::s_instance);
    EXPECT_EQ(handler, SingletonWrapperT<Support::ThreadPool>::s_instance->GetThreadEventHandler());
}

TEST_F(SharedSingletonManagerTest, DriverWithoutEventHandlerGivesThePoolNone)
{
    SharedSingletonManager::Initialize(false);
    ASSERT_NE(nullptr, SingletonWrapperT<Support::ThreadPool>::s_instance);
    EXPECT_EQ(nullptr, SingletonWrapperT<Support::ThreadPool>::s_instance->GetThreadEventHandler());
}

TEST_F(SharedSingletonManagerTest, FailureHalfWayRollsBackAndTheNextCallStartsOver)
{
    Testing::SetTestDriverMaker([](uint64_t&) -> DSI::IDriver* {
        TestDriver* driver = new TestDriver();
        driver->SetUtilityFactoryMaker([] { return new FailingUtilityFactory(); });
        return driver;
    });
    EXPECT_THROW(SharedSingletonManager::Initialize(false), std::runtime_error);
    EXPECT_EQ(0, SharedSingletonManager::GetInitCount());
    ExpectAllDown();

    Testing::SetTestDriverMaker(nullptr);
    SharedSingletonManager::Initialize(false);
    EXPECT_EQ(1, SharedSingletonManager::GetInitCount());
    EXPECT_NE(nullptr, DSI::DSIDriverSingleton::GetDSIDriver());
    EXPECT_NE(nullptr, SingletonWrapperT<Support::SqlCTypeMetadataFactory>::s_instance);
}

TEST_F(SharedSingletonManagerTest, FactoryFailuresLeaveNothingBehind)
{
    Testing::SetTestDriverMaker([](uint64_t&) -> DSI::IDriver* { return nullptr; });
    EXPECT_DSI_ERROR(SharedSingletonManager::Initialize(false), "GenErr1", Support::DIAG_GENERAL_ERROR, "");
    EXPECT_EQ(0, SharedSingletonManager::GetInitCount());
    ExpectAllDown();

    // A driver without its chunk limits cannot become the process's driver.
    Testing::SetTestDriverMaker([](uint64_t&) -> DSI::IDriver* {
        TestDriver* driver = new TestDriver();
        driver->ClearPropertyValues();
        driver->SetProperty(DSI::DSI_DRIVER_DRIVER_VERSION,
                            Support::AttributeData::MakeNewWStringAttributeData(Support::kelvra_wstring("1")));
        return driver;
    });
    EXPECT_DSI_ERROR(SharedSingletonManager::Initialize(false), "DSIDriverPropNotFound", Support::DIAG_GENERAL_ERROR,
                     "9");
    EXPECT_EQ(0, SharedSingletonManager::GetInitCount());
    ExpectAllDown();
}

// Users come and go on several threads. A thread that holds a count must see a
// complete, live set the whole time: a tear-down never overlaps a start-up or
// a holder.
TEST_F(SharedSingletonManagerTest, StartUpRacingShutDown)
{
    const int threadCount = 6;
    const int rounds = 150;
    std::atomic<int> brokenViews(0);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
    {
        threads.emplace_back([&brokenViews, rounds] {
            for (int i = 0; i < rounds; ++i)
            {
                SharedSingletonManager::Initialize(true);
                DSI::IDriver* driver = DSI::DSIDriverSingleton::GetDSIDriver();
                if (driver == nullptr || driver->IsDriverUnloading() ||
                    SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance == nullptr ||
                    driver->GetProperty(DSI::DSI_DRIVER_DRIVER_VERSION) == nullptr)
                {
                    ++brokenViews;
                }
                SharedSingletonManager::Uninitialize();
            }
        });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(0, brokenViews.load());
    EXPECT_EQ(0, SharedSingletonManager::GetInitCount());
}

// The driver made during start-up sees the configuration: the setting reader
// exists before the factory runs.
TEST_F(SharedSingletonManagerTest, DriverDefaultsComeFromTheConfigurationFile)
{
    KelvraTest::TempDir directory;
    const std::string ini = directory / "kelvra.ini";
    KelvraTest::WriteAll(ini, "[Driver]\nMemoryManagerStrategy=3\nMemoryManagerThresholdPercent=101\n"
                            "MemoryManagerMemoryLimit=0\nMemoryManagerSwapDiskLimit=12\nEncryptSwapFile=1\n"
                            "[Server]\nMemoryManagerStrategy=1\nEncryptSwapFile=true\n");
    setenv("KELVRAINI", ini.c_str(), 1);

    SharedSingletonManager::Initialize(false);
    DSI::IDriver* driver = DSI::DSIDriverSingleton::GetDSIDriver();
    ASSERT_NE(nullptr, driver);
    EXPECT_EQ(3, driver->GetProperty(DSI::DSI_DRIVER_MEM_MANAGER_STRATEGY)->GetUInt16Value());
    EXPECT_EQ(80, driver->GetProperty(DSI::DSI_DRIVER_MEM_THRESHOLD_PERCENT)->GetUInt16Value());
    EXPECT_EQ(2048u, driver->GetProperty(DSI::DSI_DRIVER_MEM_LIMIT)->GetUIntNativeValue());
    EXPECT_EQ(12u, driver->GetProperty(DSI::DSI_DRIVER_SWAP_DISK_LIMIT)->GetUIntNativeValue());
    EXPECT_EQ(1u, driver->GetProperty(DSI::DSI_DRIVER_ENCRYPT_SWAP_FILE)->GetUInt32Value());
    SharedSingletonManager::Uninitialize();

    // The server variant reads its own section.
    SharedSingletonManager::Initialize(true);
    driver = DSI::DSIDriverSingleton::GetDSIDriver();
    ASSERT_NE(nullptr, driver);
    EXPECT_EQ(1, driver->GetProperty(DSI::DSI_DRIVER_MEM_MANAGER_STRATEGY)->GetUInt16Value());
    EXPECT_EQ(0u, driver->GetProperty(DSI::DSI_DRIVER_ENCRYPT_SWAP_FILE)->GetUInt32Value());
    SharedSingletonManager::Uninitialize();
    unsetenv("KELVRAINI");
}
