#ifndef KELVRA_ODBC_DRIVER_DRIVER_H
#define KELVRA_ODBC_DRIVER_DRIVER_H

#include "odbc/driver/AppDescriptorHandleMap.h"
#include "odbc/driver/ConnectionHandleMap.h"
#include "odbc/driver/EnvironmentHandleMap.h"
#include "odbc/driver/HandleGenerator.h"
#include "odbc/driver/ImplDescriptorHandleMap.h"
#include "odbc/driver/StatementHandleMap.h"
#include "support/threads/CriticalSection.h"
#include "support/threads/ForkResetCriticalSection.h"
#include "support/threads/ThreadPool.h"

#include <sql.h>

#include <atomic>
#include <memory>
#include <vector>

namespace Kelvra {
namespace Support {
class ILogger;
} // namespace Support

namespace DSI {
class IDriver;
} // namespace DSI

namespace ODBC {

class ConnectionStates;
class Environment;
class Statement;

/// The ODBC layer's one process-wide object. The first call of the process
/// builds it; it lives while environments exist, and the call that frees the
/// last environment destroys it (a later call builds a new one, whose handles
/// start again at 1). It owns the handle generator, the five handle maps and
/// the environments, and keeps the DSI driver it received at start-up with its
/// log, its event handler and the process-wide switches read from it.
///
/// Start-up brings up the shared singletons (the DSI driver among them). When
/// it fails nothing is published: the call that asked fails, and the next one
/// tries again from the beginning.
///
/// Locks, outermost first: the creation lock (static) serialises building the
/// driver, allocating and freeing environments and destroying the driver, so an
/// environment is never allocated on a driver being destroyed; then the
/// driver's own lock; then an environment's locks. The handle maps and the
/// generator lock themselves (map, then generator) and take no other lock;
/// each map's gate mutex (HandleGate) is a leaf. A call counts itself in on
/// its handle before it takes any lock (Enter*), and a free waits for the
/// calls inside an object's handles (Close*) before it takes the locks of
/// the free (see Connection for the whole order). Every call also counts
/// itself in the driver before it reads it (DriverCalls), and the end of a
/// driver waits, under the creation lock, until none is inside: no call
/// waits for the creation lock while it is counted in.
class Driver
{
public:
    /// The driver, built on first use (double-checked under the creation lock).
    /// A failed start-up passes its exception on and publishes nothing.
    static Driver* GetDriver();
    /// The driver when one exists, else null; never builds one. Inline: every
    /// call's entry asks it, counted in first (DriverCalls). Sequentially
    /// consistent, as the driver's unpublication and the calls' count are: a
    /// call that reads the driver before it is unpublished is seen inside by
    /// the end that waits for the calls (a plain load on x86, as acquire).
    static Driver* GetExistingDriver() { return s_driver.load(); }

    /// SQLAllocHandle(SQL_HANDLE_ENV): builds the driver when needed, then a new
    /// environment. On any failure the output handle is null and SQL_ERROR is
    /// returned; a failed start-up is reported on standard error, and a driver
    /// left without environments is destroyed again. The caller is not counted
    /// in as a call meanwhile.
    static SQLRETURN AllocateEnvironmentHandle(void** outputHandle);
    /// SQLFreeHandle(SQL_HANDLE_ENV): frees the environment; the last one takes
    /// the driver with it, once the calls still inside it have left (see
    /// DriverCalls). SQL_INVALID_HANDLE for an unknown handle; SQL_ERROR
    /// (HY010 on the environment) while it still has connections. The caller
    /// is not counted in as a call (DriverCalls::Call) meanwhile.
    static SQLRETURN FreeEnvironmentHandle(void* handle);

    ~Driver();

    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    /// A new environment, its handle written out (null on failure).
    SQLRETURN CreateEnvironment(void** outputHandle);
    /// Frees the environment; when it was the last one, the driver moves into
    /// the holder, whose owner destroys it at the end of its call.
    SQLRETURN FreeEnvironment(void* handle, std::unique_ptr<Driver>& holder);
    size_t GetEnvironmentCount();

    DSI::IDriver* GetDSIDriver() const { return m_dsiDriver; }
    Support::ILogger* GetDSILog() const { return m_log; }
    Support::ThreadEventHandler GetEventHandler() const { return m_eventHandler; }
    /// DSI driver property 29, copied at start-up: statements may be allocated
    /// and freed, and some statement calls run, without the connection lock.
    static bool s_allowIncreasedStmtConc;
    bool AllowsIncreasedStatementConcurrency() const { return s_allowIncreasedStmtConc; }
    /// The driver manager that loaded the driver records a cancel that ends a
    /// running call on an open cursor as a close of that cursor (unixODBC
    /// does; iODBC, as ODBC itself, keeps the cursor open).
    bool ManagerClosesCursorOfCancelledCall() const { return m_managerClosesCursorOfCancelledCall; }
    /// The five connection states, shared by every connection of this driver.
    const ConnectionStates& GetConnectionStates() const { return *m_connectionStates; }

    // Handle registration; each map locks itself, the driver's lock is not taken.
    void* RegisterEnvironment(Environment* environment);
    Environment* GetEnvironment(void* handle);
    void UnregisterEnvironment(void* handle);
    void* RegisterConnection(Connection* connection);
    Connection* MapConnectionHandle(void* handle);
    void UnregisterConnection(void* handle);
    void* GenerateStatementHandle();
    void RegisterStatement(void* handle, Statement* statement);
    Statement* MapStatementHandle(void* handle) { return m_statementMap.MapStatementHandle(handle); }
    void UnregisterStatement(void* handle);
    /// Serves application and implementation descriptors alike.
    void* GenerateDescriptorHandle();
    void RegisterAppDescriptor(void* handle, AppDescriptor* descriptor);
    void UnregisterAppDescriptor(void* handle);
    void RegisterImplDescriptor(void* handle, Descriptor* descriptor);
    void UnregisterImplDescriptor(void* handle);
    Descriptor* GetImplDescriptor(void* handle);
    AppDescriptor* GetAppDescriptor(void* handle);
    /// Any descriptor: the implementation descriptors first, then the
    /// application descriptors; null when neither map holds the handle.
    Descriptor* GetDescriptor(void* handle);

    // A call inside the driver on a handle (see HandleGate): the object, with
    // the call counted in on it until the hold goes; null, nothing held, when
    // the handle holds none. Environments are not counted.
    Connection* EnterConnection(void* handle, HandleGate::Hold& hold,
                                HandleGate::Arrival arrival = HandleGate::WAIT_WHILE_CLOSED);
    Statement* EnterStatement(void* handle, HandleGate::Hold& hold,
                              HandleGate::Arrival arrival = HandleGate::WAIT_WHILE_CLOSED);
    Descriptor* EnterDescriptor(void* handle, HandleGate::Hold& hold,
                                HandleGate::Arrival arrival = HandleGate::WAIT_WHILE_CLOSED);

    // Before an object is freed: its handles closed to new calls, and the
    // calls inside them waited for, all but ownCalls (the freeing call's own
    // holds on the object's handle). A free that another call makes at the
    // same time is waited for when the caller holds none. False, with nothing
    // closed, when the object's handle is gone (that other call freed it), or
    // when the caller holds it and another call frees it already. A free that
    // is refused opens the handles again; removing a handle opens it on
    // nothing.
    /// The statement's handle and those of its four descriptors.
    bool CloseStatementHandles(Statement& statement, uint32_t ownCalls);
    void OpenStatementHandles(Statement& statement);
    bool CloseConnectionHandle(Connection& connection, uint32_t ownCalls);
    void OpenConnectionHandle(Connection& connection);
    /// An explicit application descriptor's.
    bool CloseAppDescriptorHandle(AppDescriptor& descriptor, uint32_t ownCalls);
    void OpenAppDescriptorHandle(AppDescriptor& descriptor);

    /// For tests of exhaustion.
    HandleGenerator<void*>& GetHandleGenerator() { return m_handleGenerator; }

private:
    Driver();

    /// Destroys an unpublished driver once no call is inside (under the
    /// creation lock); one that a call stays inside past the bound is kept
    /// instead, as a driver whose environments are never freed.
    static void DestroyOnceLeft(std::unique_ptr<Driver>& driver);

    void Initialize();
    /// The shared singletons (the DSI driver among them), counted.
    void InitializeSingletons();
    void DestroySingletons();
    void SetSwitches();
    void LogStartUp();
    bool ReadSwitch(int key);

    static std::atomic<Driver*> s_driver;
    // Both are held while the driver starts or ends (which waits for the
    // pool's workers to end) and while an environment is made or freed: a
    // fork never waits for them, and a forked child finds them free.
    static Support::ForkResetCriticalSection s_criticalSection;

    Support::ForkResetCriticalSection m_lock;
    DSI::IDriver* m_dsiDriver;
    Support::ILogger* m_log;
    Support::ThreadEventHandler m_eventHandler;
    HandleGenerator<void*> m_handleGenerator;
    StatementHandleMap m_statementMap;
    ConnectionHandleMap m_connectionMap;
    EnvironmentHandleMap m_environmentMap;
    ImplDescriptorHandleMap m_implDescriptorMap;
    AppDescriptorHandleMap m_appDescriptorMap;
    std::vector<Environment*> m_environments;
    std::unique_ptr<ConnectionStates> m_connectionStates;
    bool m_isThreadPoolStarted;
    /// The driver holds a use of the security layer (KelvraSecurity).
    bool m_isSecurityInUse;
    bool m_managerClosesCursorOfCancelledCall;
};

} // namespace ODBC
} // namespace Kelvra

#endif
