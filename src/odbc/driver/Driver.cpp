/*
 * Owns the published ODBC driver object, from the first environment handle to the last.
 * AllocateEnvironmentHandle creates the driver on demand and FreeEnvironmentHandle gives it up
 * once its last environment is gone, both under the static creation lock s_criticalSection; the
 * per-object m_lock is taken inside that one. Start-up brings up the shared singletons, the DSI
 * driver, its log and the conversion switches, in that order. After that the driver is mostly a
 * registry: handle maps translate application handles to objects, and the Close and Open methods
 * shut and reopen a handle around a free.
 */
#include "odbc/driver/Driver.h"

#include "dsi/core/DSIDriverSingleton.h"
#include "dsi/core/IDriver.h"
#include "dsi/core/IEnvironment.h"
#include "dsi/core/SharedSingletonManager.h"
#include "odbc/connection/Connection.h"
#include "odbc/connection/ODBCIniReader.h"
#include "odbc/connection/states/ConnectionStates.h"
#include "odbc/descriptors/AppDescriptor.h"
#include "odbc/diagnostics/ODBCInternalException.h"
#include "odbc/descriptors/ImplParamDescriptor.h"
#include "odbc/descriptors/ImplRowDescriptor.h"
#include "odbc/descriptors/ImplicitAppDescriptor.h"
#include "odbc/driver/DriverCalls.h"
#include "odbc/environment/Environment.h"
#include "odbc/statement/Statement.h"
#include "odbc/utilities/CallLog.h"
#include "support/conversions/ConversionUtilities.h"
#include "support/exceptions/ErrorException.h"
#include "support/platform/DMCharacteristics.h"
#include "support/platform/DMCharacteristicsConstants.h"
#include "support/platform/Impl.h"
#include "support/platform/Platform.h"
#include "support/security/KelvraSecurity.h"
#include "support/settings/AttributeData.h"
#include "support/text/kelvra_wstring.h"
#include "support/threads/ForkHeldMutex.h"
#include "support/threads/SingletonWrapperT.h"
#include "tools/kelvra_trace.h"

#include <sqlext.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <new>
#include <string>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

namespace {

const char* const CLASS_NAME = "Driver";

// The platform object lives from the library's load to its unload.
class PlatformInitializer
{
public:
    PlatformInitializer() { Platform::InitializePlatform(false); }
    ~PlatformInitializer() { Platform::UninitializePlatform(); }
};

const PlatformInitializer s_platformInitializer;

// The C library seeds under a lock of its own, which a fork would leave as a
// thread held it: a fork waits until no driver's seeding is inside it.
Support::ForkHeldMutex s_seeding(Support::FORK_RANK_LIBRARY_CALLS);

void ReportStartUpFailure(const std::string& text)
{
    // The application sees only SQL_ERROR and no handle: standard error is the
    // one place left to say why.
    Platform::SetLogToStdErr(true);
    Platform::LogToStdErr("[ODBC] Driver initialization error: " + text);
    if (kelvra_trace_mode)
    {
        Impl::Trace(1, "Initialize", CLASS_NAME, __LINE__, "Driver initialization error: %s", text.c_str());
    }
}

// Rethrows the exception in flight to sort it by type, so it may only be called from inside a
// catch block: a bare throw with nothing in flight ends the process. An ErrorException gives its
// own key or text, anything else goes through GetCurrentExceptionMessage.
std::string CurrentExceptionText()
{
    try
    {
        throw;
    }
    catch (const ErrorException& error)
    {
        return error.GetMessageKeyOrText().GetAsAnsiString(ENC_UTF_8);
    }
    catch (...)
    {
        return ErrorException::GetCurrentExceptionMessage(nullptr, std::string()).GetAsAnsiString(ENC_UTF_8);
    }
}

ThreadPool* GetThreadPool()
{
    return SingletonWrapperT<ThreadPool>::s_instance;
}

KelvraSecurity* GetSecurity()
{
    return SingletonWrapperT<KelvraSecurity>::s_instance;
}

} // namespace

// Null before the first environment and again after the last. Methods here change it while
// s_criticalSection is held, but GetDriver reads it without the lock, hence the atomic.
std::atomic<Driver*> Driver::s_driver(nullptr);
ForkResetCriticalSection Driver::s_criticalSection;
bool Driver::s_allowIncreasedStmtConc = false;

// Returns the driver, creating it if there is none. The first load avoids the lock on the usual
// path, and its acquire pairs with the release below, so a thread that sees the pointer also sees
// a fully constructed driver. If the constructor throws, nothing is published and a later call
// tries again.
Driver* Driver::GetDriver()
{
    Driver* driver = s_driver.load(std::memory_order_acquire);
    if (driver != nullptr)
    {
        return driver;
    }
    CriticalSectionLock lock(s_criticalSection);
    // Another thread may have created the driver while this one waited for the lock.
    driver = s_driver.load(std::memory_order_acquire);
    if (driver == nullptr)
    {
        driver = new Driver();
        s_driver.store(driver, std::memory_order_release);
    }
    return driver;
}

SQLRETURN Driver::AllocateEnvironmentHandle(void** outputHandle)
{
    if (outputHandle == nullptr)
    {
        return SQL_ERROR;
    }
    *outputHandle = nullptr;
    // Held from the lookup to the end, so that another thread freeing the last environment cannot
    // destroy the driver between GetDriver and CreateEnvironment. GetDriver may take the same
    // section again on this thread, so it has to be re-entrant.
    CriticalSectionLock lock(s_criticalSection);
    Driver* driver = nullptr;
    try
    {
        driver = GetDriver();
    }
    catch (...)
    {
        ReportStartUpFailure(CurrentExceptionText());
        return SQL_ERROR;
    }
    const SQLRETURN result = driver->CreateEnvironment(outputHandle);
    // The count separates a failed first environment from a failed later one: with one environment
    // alive the count is 1 and the driver stays.
    if (result == SQL_ERROR && driver->GetEnvironmentCount() == 0)
    {
        // Nothing uses this driver: it goes, as it would with its last environment.
        s_driver.store(nullptr);
        std::unique_ptr<Driver> holder(driver);
        DestroyOnceLeft(holder);
    }
    return result;
}

SQLRETURN Driver::FreeEnvironmentHandle(void* handle)
{
    // FreeEnvironment puts the driver in here when the last environment goes. The object cannot
    // delete itself inside that method, because the guard there still has to release m_lock, which
    // is one of its members.
    std::unique_ptr<Driver> holder;
    CriticalSectionLock lock(s_criticalSection);
    Driver* driver = GetExistingDriver();
    if (driver == nullptr)
    {
        return SQL_INVALID_HANDLE;
    }
    const SQLRETURN result = driver->FreeEnvironment(handle, holder);
    // Destroyed here, still under the creation lock.
    DestroyOnceLeft(holder);
    return result;
}

// Leaves the pointer empty on each path: the driver is either destroyed or deliberately released.
// Both callers hold s_criticalSection meanwhile, so allocating or freeing an environment on
// another thread waits until this returns.
void Driver::DestroyOnceLeft(std::unique_ptr<Driver>& driver)
{
    if (driver == nullptr)
    {
        return;
    }
    // Unpublished already: a call counted in from now on finds no driver. One
    // counted in before may still be on its way out of it (out of a freed
    // handle's slot, writing its exit line to the driver's log).
    if (DriverCalls::WaitUntilNoneInside(DriverCalls::END_BOUND))
    {
        driver.reset();
        return;
    }
    CallLog::ErrorLine(driver->m_log, CLASS_NAME, "FreeEnvironment",
                       "A call is still inside the driver after its last environment was freed: the driver is kept.");
    // Never destroyed: the call inside may still reach it.
    static_cast<void>(driver.release());
}

Driver::Driver() :
    m_dsiDriver(nullptr),
    m_log(nullptr),
    m_eventHandler(nullptr),
    m_statementMap(m_handleGenerator),
    m_connectionMap(m_handleGenerator),
    m_environmentMap(m_handleGenerator),
    m_implDescriptorMap(m_handleGenerator),
    m_appDescriptorMap(m_handleGenerator),
    m_isThreadPoolStarted(false),
    m_isSecurityInUse(false),
    m_managerClosesCursorOfCancelledCall(false)
{
    {
        std::lock_guard<Support::ForkHeldMutex> seeding(s_seeding);
        std::srand(static_cast<unsigned>(std::time(nullptr)));
    }
    Initialize();
}

// All or nothing: if the connection states cannot be built, the shared start-up is taken back
// before the exception goes on, so Initialize needs to clean up only after this has returned.
void Driver::InitializeSingletons()
{
    DSI::SharedSingletonManager::Initialize(false);
    try
    {
        m_connectionStates.reset(new ConnectionStates());
    }
    catch (...)
    {
        DSI::SharedSingletonManager::Uninitialize();
        throw;
    }
}

void Driver::DestroySingletons()
{
    DSI::SharedSingletonManager::Uninitialize();
    m_connectionStates.reset();
}

// Runs inside the constructor, so an exception here means ~Driver never runs and the catch block
// must do the cleaning up. The log is fetched before SetSwitches and LogStartUp because both write
// to it.
void Driver::Initialize()
{
    InitializeSingletons();
    try
    {
        m_dsiDriver = DSI::DSIDriverSingleton::GetDSIDriver();
        if (m_dsiDriver == nullptr)
        {
            throw ODBCInternalException(kelvra_wstring("InvalidDSIDriver"));
        }
        m_log = m_dsiDriver->GetDriverLog();
        if (m_log == nullptr)
        {
            Platform::SetLogToStdErr(true);
            Platform::LogToStdErr("[ODBC] Failed to initialize IDriver log, check that a non-null log is being "
                                  "returned for your IDriver instance.");
            throw ODBCInternalException(kelvra_wstring("InvalidDSIDriver"));
        }
        m_eventHandler = m_dsiDriver->GetEventHandler();
        SetSwitches();
        LogStartUp();
    }
    catch (...)
    {
        // The start-up counted above must not outlive this failed driver.
        DestroySingletons();
        throw;
    }
}

// True only for a property that is present and equal to 1; null, 0 and 2 all give false.
// Exceptions other than ErrorException pass through and make the start-up fail.
bool Driver::ReadSwitch(int key)
{
    try
    {
        const AttributeData* value = m_dsiDriver->GetProperty(static_cast<DSI::DSIDriverPropertyKey>(key));
        return value != nullptr && value->GetUInt32Value() == 1;
    }
    catch (const ErrorException& error)
    {
        // A driver without the property, or with one of another kind, keeps the
        // switch off.
        CallLog::Error(m_log, CLASS_NAME, "SetSwitches", error);
        return false;
    }
}

// The conversion switches and s_allowIncreasedStmtConc are static, so they apply to the whole
// process and each new driver sets them afresh; the driver manager flag below belongs to this
// object.
void Driver::SetSwitches()
{
    ConversionUtilities::s_keepNumstringLeadingZero = ReadSwitch(DSI::DSI_DRIVER_RETAIN_NUMERIC_LEADING_ZERO);
    ConversionUtilities::s_numstringTruncateZero = ReadSwitch(DSI::DSI_DRIVER_TRIM_NUMERIC_TRAILING_ZEROS);
    ConversionUtilities::s_padIntervalLeadingField = ReadSwitch(DSI::DSI_DRIVER_PAD_INTERVAL_LEADING_FIELD);
    ConversionUtilities::s_keepZeroTimestampFraction = ReadSwitch(DSI::DSI_DRIVER_RETAIN_TIMESTAMP_ZERO_FRACTION);
    ConversionUtilities::s_keepZeroTimeFraction = ReadSwitch(DSI::DSI_DRIVER_RETAIN_TIME_ZERO_FRACTION);
    ConversionUtilities::s_UseStdlibStrtod = ReadSwitch(DSI::DSI_DRIVER_USE_STDLIB_STRTOD);
    s_allowIncreasedStmtConc = ReadSwitch(DSI::DSI_DRIVER_ALLOW_INCREASED_STMT_CONCURRENCY);
    const DMCharacteristics* manager = SingletonWrapperT<DMCharacteristics>::s_instance;
    m_managerClosesCursorOfCancelledCall = manager != nullptr && manager->GetName() == UNIXODBC_NAME;
}

void Driver::LogStartUp()
{
    CallLog::Info(m_log, CLASS_NAME, "Initialize", "Database CHAR Encoding: %s",
                  kelvra_wstring::GetEncodingName(kelvra_wstring::s_databaseCharEncoding));
    CallLog::Info(m_log, CLASS_NAME, "Initialize", "Database WCHAR Encoding: %s",
                  kelvra_wstring::GetEncodingName(kelvra_wstring::s_databaseWCharEncoding));
    CallLog::Info(m_log, CLASS_NAME, "Initialize", "Driver ANSI CHAR Encoding: %s",
                  kelvra_wstring::GetEncodingName(kelvra_wstring::s_appCharEncoding));
    CallLog::Info(m_log, CLASS_NAME, "Initialize", "Driver Manager WCHAR Encoding: %s",
                  kelvra_wstring::GetEncodingName(kelvra_wstring::s_driverManagerEncoding));
    const DMCharacteristics* manager = SingletonWrapperT<DMCharacteristics>::s_instance;
    if (manager != nullptr)
    {
        CallLog::Info(m_log, CLASS_NAME, "Initialize", "Detected Driver Manager: %s, %s", manager->GetName().c_str(),
                      manager->GetVersion().c_str());
    }
    if (Platform::s_platform != nullptr)
    {
        CallLog::Info(m_log, CLASS_NAME, "Initialize", "Locale name: %s",
                      Platform::s_platform->GetLocaleName().GetAsAnsiString(ENC_UTF_8).c_str());
    }
    CallLog::Info(m_log, CLASS_NAME, "Initialize", "Bitness: 64-bit");
}

// Takes things down from the environments to the singletons that Initialize brought up first. An
// exception must not leave a destructor, so it is traced at most; the steps after the one that
// threw are then skipped.
Driver::~Driver()
{
    try
    {
        // Environments left at the end of the process are destroyed with it.
        for (Environment* environment : m_environments)
        {
            m_environmentMap.RemoveEnvironment(environment->GetHandle());
            delete environment;
        }
        m_environments.clear();
        if (m_isThreadPoolStarted && GetThreadPool() != nullptr)
        {
            // Waits until every worker has ended.
            GetThreadPool()->Stop();
        }
        if (m_isSecurityInUse && GetSecurity() != nullptr)
        {
            // The last use unloads the GSS-API library.
            GetSecurity()->ReleaseRefAPI();
        }
        ODBCIniReader::UnloadODBCInstLib();
        DestroySingletons();
    }
    catch (...)
    {
        if (kelvra_trace_mode)
        {
            try
            {
                const std::string text = CurrentExceptionText();
                Impl::Trace(1, "~Driver", CLASS_NAME, __LINE__, "Uncaught Exception in Driver Destructor: %s",
                            text.c_str());
            }
            catch (...)
            {
                Impl::Trace(1, "~Driver", CLASS_NAME, __LINE__, "An Error Occurred During Driver Destruction.");
            }
        }
    }
}

// Builds an environment around one from the DSI driver and returns its handle. An exception is
// logged and becomes SQL_ERROR with the output left null, because the application has no
// environment handle yet from which to read a diagnostic record.
SQLRETURN Driver::CreateEnvironment(void** outputHandle)
{
    CriticalSectionLock lock(m_lock);
    CallLog::Enter(m_log, CLASS_NAME, "CreateEnvironment");
    if (outputHandle == nullptr)
    {
        return SQL_ERROR;
    }
    *outputHandle = nullptr;
    // Owns the new environment until its handle is registered. Being declared after the lock, it
    // is destroyed while m_lock is still held if anything fails.
    std::unique_ptr<Environment> environment;
    void* handle = nullptr;
    try
    {
        std::unique_ptr<DSI::IEnvironment> dsiEnvironment(m_dsiDriver->CreateEnvironment());
        if (dsiEnvironment == nullptr)
        {
            throw ODBCInternalException(kelvra_wstring("InvalidDSIDriver"));
        }
        // Kept as a plain pointer because release() empties the smart pointer, while the listener
        // can be registered only once the environment and its diagnostics manager exist.
        DSI::IEnvironment* rawDSIEnvironment = dsiEnvironment.get();
        environment.reset(new Environment(*this, dsiEnvironment.release()));
        rawDSIEnvironment->RegisterWarningListener(&environment->GetDiagManager());
        rawDSIEnvironment->SetProperty(DSI::DSI_ENV_API_KIND, AttributeData::MakeNewInt32AttributeData(0));

        // The flag is set only after the reference is taken, so ~Driver gives back exactly what
        // was acquired. It also prevents a second reference when an earlier attempt failed after
        // this point and left the list empty.
        if (m_environments.empty() && !m_isSecurityInUse && GetSecurity() != nullptr)
        {
            GetSecurity()->AddRefAPI();
            m_isSecurityInUse = true;
        }
        if (m_environments.empty() && !m_isThreadPoolStarted && GetThreadPool() != nullptr)
        {
            // The first environment of this driver starts the pool.
            GetThreadPool()->Start();
            m_isThreadPoolStarted = true;
        }
        m_environments.push_back(environment.get());
        try
        {
            handle = RegisterEnvironment(environment.get());
        }
        catch (...)
        {
            // The smart pointer will delete the environment, so the list must forget it. Under
            // m_lock the entry is still the last one.
            m_environments.pop_back();
            throw;
        }
        environment->SetHandle(handle);
        environment.release();
        *outputHandle = handle;
        return SQL_SUCCESS;
    }
    catch (const ErrorException& error)
    {
        CallLog::Error(m_log, CLASS_NAME, "CreateEnvironment", error);
    }
    catch (const std::bad_alloc&)
    {
        CallLog::Error(m_log, CLASS_NAME, "CreateEnvironment",
                       ErrorException(DIAG_MEM_ALLOC_ERR, ODBC_ERROR, kelvra_wstring("MemAllocErr"), -1, -1));
    }
    catch (...)
    {
        CallLog::CurrentException(m_log, CLASS_NAME, "CreateEnvironment");
    }
    return SQL_ERROR;
}

SQLRETURN Driver::FreeEnvironment(void* handle, std::unique_ptr<Driver>& holder)
{
    CriticalSectionLock lock(m_lock);
    CallLog::Enter(m_log, CLASS_NAME, "FreeEnvironment");
    Environment* environment = GetEnvironment(handle);
    if (environment == nullptr)
    {
        return SQL_INVALID_HANDLE;
    }
    // The environment stays registered after this error, so the application can free its
    // connections and call again; the posted record replaces older ones.
    if (environment->NumAssociatedConnections() != 0)
    {
        // The application must free the connections first.
        environment->GetDiagManager().Clear();
        ErrorException error(DIAG_FUNC_SQNCE_ERR, ODBC_ERROR, kelvra_wstring("FuncSeqErr"), -1, -1);
        environment->GetDiagManager().PostError(error);
        return SQL_ERROR;
    }
    // CreateEnvironment enters an environment in both the list and the map, so one found by handle
    // is in the list too; erase must not be given the end iterator.
    m_environments.erase(std::find(m_environments.begin(), m_environments.end(), environment));
    UnregisterEnvironment(handle);
    delete environment;
    // A driver that is no longer the published one must not hand itself over: whoever unpublished
    // it decides on its destruction.
    if (m_environments.empty() && s_driver.load(std::memory_order_acquire) == this)
    {
        holder.reset(this);
        s_driver.store(nullptr);
    }
    return SQL_SUCCESS;
}

size_t Driver::GetEnvironmentCount()
{
    CriticalSectionLock lock(m_lock);
    return m_environments.size();
}

void* Driver::RegisterEnvironment(Environment* environment)
{
    return m_environmentMap.AddEnvironment(environment);
}

Environment* Driver::GetEnvironment(void* handle)
{
    return m_environmentMap.MapEnvironmentHandle(handle);
}

void Driver::UnregisterEnvironment(void* handle)
{
    m_environmentMap.RemoveEnvironment(handle);
}

void* Driver::RegisterConnection(Connection* connection)
{
    return m_connectionMap.AddConnection(connection);
}

Connection* Driver::MapConnectionHandle(void* handle)
{
    return m_connectionMap.MapConnectionHandle(handle);
}

void Driver::UnregisterConnection(void* handle)
{
    m_connectionMap.RemoveConnection(handle);
}

// Statements and descriptors get a handle first and are registered under it later; environments
// and connections receive theirs from the registration itself.
void* Driver::GenerateStatementHandle()
{
    return m_statementMap.GenerateStatementHandle();
}

void Driver::RegisterStatement(void* handle, Statement* statement)
{
    m_statementMap.AddStatement(handle, statement);
}

void Driver::UnregisterStatement(void* handle)
{
    m_statementMap.RemoveStatement(handle);
}

void* Driver::GenerateDescriptorHandle()
{
    return m_appDescriptorMap.GenerateDescriptorHandle();
}

void Driver::RegisterAppDescriptor(void* handle, AppDescriptor* descriptor)
{
    m_appDescriptorMap.AddDescriptor(handle, descriptor);
}

void Driver::UnregisterAppDescriptor(void* handle)
{
    m_appDescriptorMap.RemoveDescriptor(handle);
}

void Driver::RegisterImplDescriptor(void* handle, Descriptor* descriptor)
{
    m_implDescriptorMap.AddDescriptor(handle, descriptor);
}

void Driver::UnregisterImplDescriptor(void* handle)
{
    m_implDescriptorMap.RemoveDescriptor(handle);
}

Descriptor* Driver::GetImplDescriptor(void* handle)
{
    return m_implDescriptorMap.MapDescriptorHandle(handle);
}

AppDescriptor* Driver::GetAppDescriptor(void* handle)
{
    return m_appDescriptorMap.MapDescriptorHandle(handle);
}

// The handle may be of either kind of descriptor, so both maps are searched, implementation
// descriptors first. Null means that neither knows the handle.
Descriptor* Driver::GetDescriptor(void* handle)
{
    Descriptor* descriptor = m_implDescriptorMap.MapDescriptorHandle(handle);
    if (descriptor == nullptr)
    {
        descriptor = m_appDescriptorMap.MapDescriptorHandle(handle);
    }
    return descriptor;
}

Connection* Driver::EnterConnection(void* handle, HandleGate::Hold& hold, HandleGate::Arrival arrival)
{
    return m_connectionMap.Enter(handle, hold, arrival);
}

Statement* Driver::EnterStatement(void* handle, HandleGate::Hold& hold, HandleGate::Arrival arrival)
{
    return m_statementMap.Enter(handle, hold, arrival);
}

// Looks in the same order as GetDescriptor. The second Enter reuses the hold, which relies on a
// null result from the first having left nothing in it.
Descriptor* Driver::EnterDescriptor(void* handle, HandleGate::Hold& hold, HandleGate::Arrival arrival)
{
    Descriptor* descriptor = m_implDescriptorMap.Enter(handle, hold, arrival);
    if (descriptor == nullptr)
    {
        descriptor = m_appDescriptorMap.Enter(handle, hold, arrival);
    }
    return descriptor;
}

namespace {

// Closes one handle of a map for the object: false when the handle no longer
// holds it. Another call that frees the same object is waited out, unless
// the caller holds the handle itself (that call waits for the caller to
// leave): then false too.
template <typename Map, typename T>
bool CloseHandle(Map& map, void* handle, T object, uint32_t ownCalls)
{
    // Tries again after each wait because the other free may have ended either way: if it reopened
    // the handle, the next Close can succeed with CLOSED, and if it removed the object, the result
    // is GONE.
    for (;;)
    {
        switch (map.Close(handle, object, ownCalls))
        {
        case Map::CLOSED:
            return true;
        case Map::GONE:
            return false;
        case Map::BUSY:
            if (ownCalls != 0)
            {
                return false;
            }
            map.WaitWhileClosed(handle);
            break;
        }
    }
}

} // namespace

// The statement's handle is the gate for the rest: if it cannot be closed, the descriptors are
// left untouched and the result is false, so the caller must not go on with the free.
bool Driver::CloseStatementHandles(Statement& statement, uint32_t ownCalls)
{
    if (!CloseHandle(m_statementMap, statement.GetHandle(), &statement, ownCalls))
    {
        return false;
    }
    // The statement's own descriptors go with it; only a free of their
    // statement closes them, and that is this one now.
    CloseHandle(m_implDescriptorMap, statement.GetIPD().GetHandle(), static_cast<Descriptor*>(&statement.GetIPD()), 0);
    CloseHandle(m_implDescriptorMap, statement.GetIRD().GetHandle(), static_cast<Descriptor*>(&statement.GetIRD()), 0);
    CloseHandle(m_appDescriptorMap, statement.GetImplicitAPD().GetHandle(),
                static_cast<AppDescriptor*>(&statement.GetImplicitAPD()), 0);
    CloseHandle(m_appDescriptorMap, statement.GetImplicitARD().GetHandle(),
                static_cast<AppDescriptor*>(&statement.GetImplicitARD()), 0);
    return true;
}

// Undoes CloseStatementHandles in reverse order. The statement handle opens last, so a call that
// gets in through it finds the four descriptor handles open again.
void Driver::OpenStatementHandles(Statement& statement)
{
    m_implDescriptorMap.Open(statement.GetIPD().GetHandle(), static_cast<Descriptor*>(&statement.GetIPD()));
    m_implDescriptorMap.Open(statement.GetIRD().GetHandle(), static_cast<Descriptor*>(&statement.GetIRD()));
    m_appDescriptorMap.Open(statement.GetImplicitAPD().GetHandle(),
                            static_cast<AppDescriptor*>(&statement.GetImplicitAPD()));
    m_appDescriptorMap.Open(statement.GetImplicitARD().GetHandle(),
                            static_cast<AppDescriptor*>(&statement.GetImplicitARD()));
    m_statementMap.Open(statement.GetHandle(), &statement);
}

bool Driver::CloseConnectionHandle(Connection& connection, uint32_t ownCalls)
{
    return CloseHandle(m_connectionMap, connection.GetHandle(), &connection, ownCalls);
}

void Driver::OpenConnectionHandle(Connection& connection)
{
    m_connectionMap.Open(connection.GetHandle(), &connection);
}

// Concerns a single descriptor; the implicit ones of a statement are closed and opened together
// with it.
bool Driver::CloseAppDescriptorHandle(AppDescriptor& descriptor, uint32_t ownCalls)
{
    return CloseHandle(m_appDescriptorMap, descriptor.GetHandle(), &descriptor, ownCalls);
}

void Driver::OpenAppDescriptorHandle(AppDescriptor& descriptor)
{
    m_appDescriptorMap.Open(descriptor.GetHandle(), &descriptor);
}

} // namespace ODBC
} // namespace Kelvra
