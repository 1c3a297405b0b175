/*
 * Builds and takes down the process-wide objects the driver runs on: settings, driver, thread
 * pool, security, type services and data pool. Initialize and Uninitialize are counted, so only
 * the first one in runs StartUp and only the last one out runs TearDown. One lock guards the count
 * and the server flag and is held through both phases, so a second caller waits until the set is
 * complete. StartUp works in dependency order, and TearDown also serves to undo a start-up that
 * failed halfway.
 */
#include "dsi/core/SharedSingletonManager.h"

#include "dsi/core/DSIDriverFactory.h"
#include "dsi/core/DSIDriverSingleton.h"
#include "dsi/core/DSIErrors.h"
#include "dsi/core/IDriver.h"
#include "support/conversions/SqlConverterFactory.h"
#include "support/platform/DMCharacteristics.h"
#include "support/platform/Platform.h"
#include "support/platform/StepUtilities.h"
#include "support/security/KelvraSecurity.h"
#include "support/settings/KelvraSettingReader.h"
#include "support/types/SqlCDataPool.h"
#include "support/types/SqlDataFactory.h"
#include "support/platform/Impl.h"
#include "support/text/kelvra_wstring.h"
#include "support/threads/SingletonWrapperT.h"
#include "support/threads/ThreadPool.h"
#include "support/types/SqlCDataTypeUtilities.h"
#include "support/types/SqlCTypeMetadataFactory.h"
#include "support/types/SqlDataTypeUtilities.h"
#include "support/types/SqlTypeMetadataFactory.h"
#include "support/types/UtilityFactory.h"
#include "tools/kelvra_trace.h"

#include <memory>
#include <string>

namespace Kelvra {
namespace DSI {

using Support::CriticalSectionLock;
using Support::SingletonWrapperT;

namespace {

// The framework's own version, logged beside the driver's at start-up.
const int SDK_VERSION_MAJOR = 10;
const int SDK_VERSION_MINOR = 1;
const int SDK_VERSION_PATCH = 5;
const int SDK_VERSION_BUILD = 1031;

const char* const LOG_NAMESPACE = "Kelvra::DSI";
const char* const LOG_CLASS = "SharedSingletonManager";

// Puts `object` into the process-wide slot of its type; whatever the slot held
// is deleted.
template <typename T>
void Install(T* object)
{
    // The new object is in the slot before the old one is deleted. Installing the object already
    // there changes nothing, where a plain delete would leave the slot dangling.
    T* old = SingletonWrapperT<T>::s_instance;
    SingletonWrapperT<T>::s_instance = object;
    if (old != object)
    {
        delete old;
    }
}

template <typename T>
void Remove()
{
    // Installing null deletes what the slot held; on an empty slot it does nothing, so TearDown
    // can run over a partly filled set.
    Install<T>(static_cast<T*>(nullptr));
}

} // namespace

Support::ForkResetCriticalSection SharedSingletonManager::s_lock;
int32_t SharedSingletonManager::s_initCount = 0;
bool SharedSingletonManager::s_isServer = false;

void SharedSingletonManager::Initialize(bool isServer)
{
    CriticalSectionLock lock(s_lock);
    // The count goes up before the test, so 0 becomes 1 and goes on to start up, while 1 becomes 2
    // and returns. A later caller's isServer is ignored: the mode of the first one holds until the
    // count is back at 0.
    if (s_initCount++ != 0)
    {
        return;
    }
    try
    {
        StartUp(isServer);
    }
    catch (...)
    {
        // Undo the count and everything installed so far: the next call starts
        // over instead of counting on top of a half-built set.
        s_initCount = 0;
        TearDown();
        throw;
    }
}

void SharedSingletonManager::Uninitialize()
{
    CriticalSectionLock lock(s_lock);
    if (s_initCount <= 0)
    {
        // An unmatched call: going below zero would make the next Initialize
        // skip its start-up.
        if (kelvra_trace_mode)
        {
            Support::Impl::Trace(1, __func__, __FILE__, __LINE__, "Uninitialize without a matching Initialize");
        }
        return;
    }
    // With two Initialize calls, the first Uninitialize takes 2 to 1 and returns; the second
    // reaches 0 and tears down.
    if (--s_initCount != 0)
    {
        return;
    }
    TearDown();
}

int32_t SharedSingletonManager::GetInitCount()
{
    CriticalSectionLock lock(s_lock);
    return s_initCount;
}

bool SharedSingletonManager::IsServer()
{
    // Holds the mode of the latest start-up, also after a teardown, which does not reset it.
    CriticalSectionLock lock(s_lock);
    return s_isServer;
}

void SharedSingletonManager::StartUp(bool isServer)
{
    s_isServer = isServer;

    // The settings come first because later steps here read them: the stderr trace switch and the
    // driver manager encoding.
    if (isServer)
    {
        Support::KelvraSettingReader::InitializeInstance(Support::kelvra_wstring("kelvraserver.ini"),
                                                         Support::kelvra_wstring("KELVRAINI"),
                                                         Support::kelvra_wstring("Server"));
    }
    else
    {
        Support::KelvraSettingReader::InitializeInstance(Support::kelvra_wstring("kelvra.ini"),
                                                         Support::kelvra_wstring("KELVRAINI"),
                                                         Support::kelvra_wstring("Driver"));
        // A concurrency test that loads the driver may follow its threads.
        Support::StepUtilities::GetStepKey();
    }

    // Only a driver loaded by an ODBC driver manager has one to detect.
    if (!isServer)
    {
        Install(new Support::DMCharacteristics());
    }

    uint64_t instanceId = 0;
    // Held by the smart pointer until it is installed, so that an exception before then still
    // deletes the driver.
    std::unique_ptr<IDriver> driver(DSIDriverFactory(instanceId));
    if (driver == nullptr)
    {
        DSIErrors::Raise("GenErr1", Support::kelvra_wstring("Kelvra::DSI::DSIDriverFactory returned NULL"));
    }

    // Runs before the driver is installed, which is why the driver is passed in as an argument.
    LogVersions(driver.get());

    DSIDriverSingleton::SetInstance(driver.get(), instanceId);
    // From here on the singleton slot holds the only owning pointer, and TearDown deletes the
    // driver through it.
    IDriver* installedDriver = driver.release();

    Support::Platform::SetLogToStdErr(Support::KelvraSettingReader::GetTraceToStdErr());

    // A pool left running by an earlier life of the process is kept: deleting
    // it under its workers' feet is never safe.
    if (SingletonWrapperT<Support::ThreadPool>::s_instance == nullptr)
    {
        Install(new Support::ThreadPool());
    }
    // Set on every start-up, since a kept pool would otherwise still have the handler of an
    // earlier driver. It may be null when the driver does not listen.
    SingletonWrapperT<Support::ThreadPool>::s_instance->SetThreadEventHandler(installedDriver->GetEventHandler());

    Install(new Support::KelvraSecurity());

    // Needed only while StartUp runs; the services it makes are owned by their slots and outlive
    // it.
    std::unique_ptr<Support::UtilityFactory> utilityFactory(installedDriver->CreateUtilityFactory());
    if (utilityFactory == nullptr)
    {
        DSIErrors::Raise("GenErr1", Support::kelvra_wstring("Kelvra::DSI::IDriver::CreateUtilityFactory returned NULL"));
    }

    // Both encodings are driver properties, so the driver has to be installed by now. A missing
    // key raises, and Initialize then undoes the start-up.
    Support::kelvra_wstring::SetDatabaseWCharEncoding(static_cast<Support::EncodingType>(
        installedDriver->GetProperty(DSI_DRIVER_DB_WCHAR_ENCODING)->GetInt16Value()));
    Support::kelvra_wstring::SetDatabaseCharEncoding(static_cast<Support::EncodingType>(
        installedDriver->GetProperty(DSI_DRIVER_DB_CHAR_ENCODING)->GetInt16Value()));
    Support::kelvra_wstring::SetDriverManagerEncoding(Support::KelvraSettingReader::GetDriverManagerEncoding());
    Support::kelvra_wstring::InitializeAppCharEncoding();

    // All of the type services, or none.
    std::unique_ptr<Support::SqlConverterFactory> converterFactory(utilityFactory->CreateSqlConverterFactory());
    std::unique_ptr<Support::SqlDataFactory> dataFactory(utilityFactory->CreateSqlDataFactory());
    std::unique_ptr<Support::SqlDataTypeUtilities> dataTypeUtilities(utilityFactory->CreateSqlDataTypeUtilities());
    std::unique_ptr<Support::SqlTypeMetadataFactory> typeMetadataFactory(
        utilityFactory->CreateSqlTypeMetadataFactory());
    std::unique_ptr<Support::SqlCDataTypeUtilities> cDataTypeUtilities(
        utilityFactory->CreateSqlCDataTypeUtilities());
    std::unique_ptr<Support::SqlCTypeMetadataFactory> cTypeMetadataFactory(
        utilityFactory->CreateSqlCTypeMetadataFactory());
    // If even one service is null, nothing is installed and the smart pointers delete the rest.
    // Start-up does not fail then; with the C type-metadata slot empty, the data pool below is not
    // made either.
    if (converterFactory != nullptr && dataFactory != nullptr && dataTypeUtilities != nullptr && typeMetadataFactory != nullptr && cDataTypeUtilities != nullptr &&
        cTypeMetadataFactory != nullptr)
    {
        Install(converterFactory.release());
        Install(dataFactory.release());
        Install(dataTypeUtilities.release());
        Install(typeMetadataFactory.release());
        Install(cDataTypeUtilities.release());
        Install(cTypeMetadataFactory.release());
    }

    // A pool that outlived an earlier start-up stays: its holders may still be
    // in use.
    Support::SqlCTypeMetadataFactory* cFactory = SingletonWrapperT<Support::SqlCTypeMetadataFactory>::s_instance;
    if (Support::SqlCDataPool::s_poolInstance == nullptr && cFactory != nullptr)
    {
        Support::SqlCDataPool::s_poolInstance =
            new Support::SqlCDataPool(cFactory);
    }
}

void SharedSingletonManager::TearDown()
{
    // Null when start-up failed before the driver was installed. The flag is set before anything
    // is deleted, so that code asking the driver during the teardown learns that it is unloading.
    IDriver* driver = DSIDriverSingleton::GetDSIDriver();
    if (driver != nullptr && !driver->IsDriverUnloading())
    {
        driver->SetDriverUnloadingFlag();
    }

    // The pool borrows the C type-metadata factory: it goes first.
    Support::SqlCDataPool* pool = Support::SqlCDataPool::s_poolInstance;
    Support::SqlCDataPool::s_poolInstance = nullptr;
    delete pool;

    Remove<Support::DMCharacteristics>();
    Remove<Support::SqlCDataTypeUtilities>();
    Remove<Support::SqlCTypeMetadataFactory>();
    Remove<Support::SqlConverterFactory>();
    Remove<Support::SqlDataFactory>();
    Remove<Support::SqlDataTypeUtilities>();
    Remove<Support::SqlTypeMetadataFactory>();
    // Unloads the GSS-API library if a use left it loaded.
    Remove<Support::KelvraSecurity>();

    // The slot is emptied before the delete, so nothing can fetch a driver that is being
    // destroyed. The settings are finalized only afterwards and stay readable to its destructor.
    DSIDriverSingleton::SetInstance(nullptr, 0);
    delete driver;

    Support::KelvraSettingReader::Finalize();

    Support::ThreadPool* threadPool = SingletonWrapperT<Support::ThreadPool>::s_instance;
    // A pool that has not stopped is left in its slot, where the next StartUp finds it and uses it
    // again.
    if (threadPool != nullptr && threadPool->IsStopped())
    {
        Remove<Support::ThreadPool>();
    }
}

void SharedSingletonManager::LogVersions(IDriver* driver)
{
    Support::ILogger* log = driver->GetDriverLog();
    if (log == nullptr)
    {
        return;
    }
    const Support::LogLevel savedLevel = log->GetLogLevel();
    if (savedLevel == Support::LOG_OFF)
    {
        return;
    }
    // The versions are written whatever the configured level, as long as
    // logging is on at all.
    log->SetLogLevel(Support::LOG_INFO);
    // Nothing thrown in this block gets out: a version that cannot be read must not stop the
    // start-up, and the saved level has to be restored below.
    try
    {
        // Each part is padded to at least two digits, so 10, 1, 5 and 1031 are written as
        // 10.01.05.1031.
        log->LogInfo(LOG_NAMESPACE, LOG_CLASS, "LogVersions", "SDK Version: %02d.%02d.%02d.%02d", SDK_VERSION_MAJOR,
                     SDK_VERSION_MINOR, SDK_VERSION_PATCH, SDK_VERSION_BUILD);
        if (kelvra_trace_mode)
        {
            Support::Impl::Trace(4, __func__, __FILE__, __LINE__, "SDK Version: %02d.%02d.%02d.%02d",
                                 SDK_VERSION_MAJOR, SDK_VERSION_MINOR, SDK_VERSION_PATCH, SDK_VERSION_BUILD);
        }
        const std::string version =
            driver->GetProperty(DSI_DRIVER_DRIVER_VERSION)->GetWStringValue()->GetAsAnsiString(Support::ENC_UTF_8);
        log->LogInfo(LOG_NAMESPACE, LOG_CLASS, "LogVersions", "DSII Version: %s", version.c_str());
        if (kelvra_trace_mode)
        {
            Support::Impl::Trace(4, __func__, __FILE__, __LINE__, "DSII Version: %s", version.c_str());
        }
    }
    catch (...)
    {
        // Tests the saved level, because the log itself now stands at LOG_INFO and would write the
        // error even where the configured level excludes it.
        if (savedLevel >= Support::LOG_ERROR)
        {
            log->LogError(LOG_NAMESPACE, LOG_CLASS, "LogVersions", "Wasn't able to log versions.");
        }
    }
    log->SetLogLevel(savedLevel);
}

} // namespace DSI
} // namespace Kelvra
