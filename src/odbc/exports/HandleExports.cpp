// The exported functions that allocate and free handles.

#include "odbc/connection/Connection.h"
#include "odbc/descriptors/AppDescriptor.h"
#include "odbc/driver/Driver.h"
#include "odbc/driver/DriverCalls.h"
#include "odbc/environment/Environment.h"
#include "odbc/exports/EntryFrame.h"
#include "odbc/exports/ExportVisibility.h"
#include "odbc/statement/Statement.h"
#include "support/exceptions/ErrorException.h"
#include "support/interfaces/ILogger.h"
#include "support/platform/Impl.h"
#include "tools/kelvra_trace.h"

#include <sql.h>
#include <sqlext.h>

using namespace Kelvra::ODBC;
using namespace Kelvra::Support;

namespace {

// Counted in the driver while it reads the driver's log: it may come before
// the call's frame, or be an allocation's or a free's of an environment,
// which are not counted while they wait for the driver's creation lock.
void LogInfo(const char* functionName, const char* text) noexcept
{
    const DriverCalls::Call call;
    try
    {
        ILogger* log = ProfileLogger::CurrentLog();
        if (log != nullptr && log->GetLogLevel() >= LOG_INFO)
        {
            log->LogInfo(ProfileLogger::NAMESPACE, ProfileLogger::CLASS_NAME, functionName, "%s", text);
        }
        if (kelvra_trace_mode)
        {
            Impl::Trace(4, functionName, "CInterface/CInterface", __LINE__, "%s", text);
        }
    }
    catch (...)
    {
    }
}

[[noreturn]] void RaiseFunctionSequenceError()
{
    throw ErrorException(DIAG_FUNC_SQNCE_ERR, ODBC_ERROR, kelvra_wstring("FuncSeqErr"), -1, -1);
}

[[noreturn]] void RaiseNullOutputPointer()
{
    throw ErrorException(DIAG_INVALID_NULL_PTR, ODBC_ERROR, kelvra_wstring("InvalidNullParam"), -1, -1);
}

// A statement whose asynchronous call is still pending keeps its handle: the
// worker running it uses the statement.
void RefuseWhilePending(Statement& statement)
{
    if (statement.IsTaskPending())
    {
        RaiseFunctionSequenceError();
    }
}

// SQLFreeStmt(SQL_DROP) reports its start as a call on the statement's connection.
class DroppedStatementEvents
{
public:
    static EventHandlerHelper::Event StartEvent() { return EventHandlerHelper::EVENT_CONNECTION_CALL; }
    static void* DSIObject(Statement& statement) { return statement.GetConnection().GetDSIConnection(); }
};

// Frees an object whose handle the call holds once: first its handles are
// closed to other calls and the calls inside them waited for (close(1)),
// then free() runs; a free that is refused, or fails, opens them again.
// Another call freeing the same object at the same time is HY010 (waiting
// for it would wait for this call's own hold).
template <typename Close, typename Free, typename Open>
SQLRETURN FreeClosed(Close close, Free free, Open open)
{
    if (!close(1u))
    {
        RaiseFunctionSequenceError();
    }
    SQLRETURN result = SQL_ERROR;
    try
    {
        result = free();
    }
    catch (...)
    {
        open();
        throw;
    }
    if (result == SQL_ERROR)
    {
        open();
    }
    return result;
}

template <typename Events>
SQLRETURN FreeStatement(const char* functionName, uintptr_t functionId, SQLHANDLE handle)
{
    return RunEntryPoint<Statement, Events>(
        functionName, functionId, handle, EntryFrame::OOM_AS_GENERAL_ERROR, [&](Statement& statement) {
            Driver& driver = statement.GetConnection().GetParentEnvironment().GetDriver();
            return FreeClosed([&](uint32_t own) { return driver.CloseStatementHandles(statement, own); },
                              [&]() {
                                  // Once closed, no call can start a task on it any more.
                                  RefuseWhilePending(statement);
                                  return statement.GetConnection().SQLFreeHandle(SQL_HANDLE_STMT, handle);
                              },
                              [&]() {
                                  // Only while it is there: a failure may come after it went.
                                  if (driver.MapStatementHandle(handle) == &statement)
                                  {
                                      driver.OpenStatementHandles(statement);
                                  }
                              });
        });
}

} // namespace

extern "C" {

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLAllocHandle(SQLSMALLINT HandleType, SQLHANDLE InputHandle,
                                                    SQLHANDLE* OutputHandlePtr)
{
    const char* const name = "SQLAllocHandle";
    if (OutputHandlePtr != nullptr)
    {
        *OutputHandlePtr = SQL_NULL_HANDLE;
    }
    SQLRETURN result = SQL_ERROR;
    switch (HandleType)
    {
    case SQL_HANDLE_ENV:
        if (InputHandle != SQL_NULL_HANDLE)
        {
            LogInfo(name, "Allocating environment handle.");
            const DriverCalls::Call call;
            EntryFrame::LogInvalidHandle(name, "Invalid non-null handle.");
            return SQL_INVALID_HANDLE;
        }
        if (OutputHandlePtr == nullptr)
        {
            // No handle exists to carry a record.
            return SQL_ERROR;
        }
        // Builds the driver when needed; a failed start-up or allocation leaves
        // no handle behind and says why on standard error. Only a new
        // environment keeps the driver alive for the line after it.
        result = Driver::AllocateEnvironmentHandle(OutputHandlePtr);
        if (SQL_SUCCEEDED(result))
        {
            LogInfo(name, "Allocating environment handle.");
        }
        return result;
    case SQL_HANDLE_DBC:
        LogInfo(name, "Allocating connection handle.");
        result = RunEntryPoint<Environment>(name, SQL_API_SQLALLOCHANDLE, InputHandle,
                                            EntryFrame::OOM_AS_GENERAL_ERROR, [&](Environment& environment) {
                                                if (OutputHandlePtr == nullptr)
                                                {
                                                    RaiseNullOutputPointer();
                                                }
                                                return environment.SQLAllocHandle(HandleType, InputHandle,
                                                                                  OutputHandlePtr);
                                            });
        break;
    case SQL_HANDLE_STMT:
    case SQL_HANDLE_DESC:
        if (HandleType == SQL_HANDLE_STMT)
        {
            LogInfo(name, "Allocating statement handle.");
        }
        result = RunEntryPoint<Connection>(name, SQL_API_SQLALLOCHANDLE, InputHandle,
                                           EntryFrame::OOM_AS_GENERAL_ERROR, [&](Connection& connection) {
                                               if (OutputHandlePtr == nullptr)
                                               {
                                                   RaiseNullOutputPointer();
                                               }
                                               return connection.SQLAllocHandle(HandleType, InputHandle,
                                                                                OutputHandlePtr);
                                           });
        break;
    default:
        return SQL_ERROR;
    }
    if (result == SQL_ERROR && OutputHandlePtr != nullptr)
    {
        *OutputHandlePtr = SQL_NULL_HANDLE;
    }
    return result;
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLFreeHandle(SQLSMALLINT HandleType, SQLHANDLE Handle)
{
    const char* const name = "SQLFreeHandle";
    switch (HandleType)
    {
    case SQL_HANDLE_ENV:
    {
        LogInfo(name, "Freeing environment handle.");
        {
            // The entry line is counted in the driver, the free is not: the
            // free of the last environment waits, under the driver's creation
            // lock, until no call is inside, and takes the driver with it.
            // Nothing here touches the driver afterwards.
            const DriverCalls::Call call;
            ProfileLogger logger(name, false);
        }
        return Driver::FreeEnvironmentHandle(Handle);
    }
    case SQL_HANDLE_DBC:
        LogInfo(name, "Freeing connection handle.");
        return RunEntryPoint<Connection>(name, SQL_API_SQLFREEHANDLE, Handle, EntryFrame::OOM_AS_GENERAL_ERROR,
                                         [&](Connection& connection) {
                                             Driver& driver = connection.GetParentEnvironment().GetDriver();
                                             return FreeClosed(
                                                 [&](uint32_t own) {
                                                     return driver.CloseConnectionHandle(connection, own);
                                                 },
                                                 [&]() {
                                                     // Refused on the connection itself: still connected,
                                                     // or a statement's task still running.
                                                     if (!connection.CanBeFreed())
                                                     {
                                                         RaiseFunctionSequenceError();
                                                     }
                                                     return connection.GetParentEnvironment().SQLFreeHandle(
                                                         HandleType, Handle);
                                                 },
                                                 [&]() {
                                                     if (driver.MapConnectionHandle(Handle) == &connection)
                                                     {
                                                         driver.OpenConnectionHandle(connection);
                                                     }
                                                 });
                                         });
    case SQL_HANDLE_STMT:
        LogInfo(name, "Freeing statement handle.");
        return FreeStatement<HandleTraits<Statement>>(name, SQL_API_SQLFREEHANDLE, Handle);
    case SQL_HANDLE_DESC:
        LogInfo(name, "Freeing descriptor handle.");
        return RunEntryPoint<Descriptor>(name, SQL_API_SQLFREEHANDLE, Handle, EntryFrame::OOM_AS_GENERAL_ERROR,
                                         [&](Descriptor& descriptor) {
                                             Connection& connection = descriptor.GetParentConnection();
                                             Driver& driver = connection.GetParentEnvironment().GetDriver();
                                             AppDescriptor* explicitOne = driver.GetAppDescriptor(Handle);
                                             if (explicitOne == nullptr || !explicitOne->IsExplicit())
                                             {
                                                 // Refused by the connection: a statement's own.
                                                 return connection.SQLFreeHandle(HandleType, Handle);
                                             }
                                             return FreeClosed(
                                                 [&](uint32_t own) {
                                                     return driver.CloseAppDescriptorHandle(*explicitOne, own);
                                                 },
                                                 [&]() { return connection.SQLFreeHandle(HandleType, Handle); },
                                                 [&]() {
                                                     if (driver.GetAppDescriptor(Handle) == explicitOne)
                                                     {
                                                         driver.OpenAppDescriptorHandle(*explicitOne);
                                                     }
                                                 });
                                         });
    default:
        return SQL_ERROR;
    }
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLFreeStmt(SQLHSTMT StatementHandle, SQLUSMALLINT Option)
{
    const char* const name = "SQLFreeStmt";
    if (Option == SQL_DROP)
    {
        return FreeStatement<DroppedStatementEvents>(name, SQL_API_SQLFREESTMT, StatementHandle);
    }
    return RunEntryPoint<Statement>(name, SQL_API_SQLFREESTMT, StatementHandle, EntryFrame::OOM_AS_GENERAL_ERROR,
                                    [&](Statement& statement) { return statement.SQLFreeStmt(Option); });
}

} // extern "C"
