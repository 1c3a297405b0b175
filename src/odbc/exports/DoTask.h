#ifndef KELVRA_ODBC_EXPORTS_DOTASK_H
#define KELVRA_ODBC_EXPORTS_DOTASK_H

#include "odbc/driver/AsyncConfig.h"
#include "odbc/driver/DriverCalls.h"
#include "odbc/exports/EntryFrame.h"
#include "odbc/exports/HandleTraits.h"
#include "odbc/exports/ODBCTaskBase.h"
#include "odbc/exports/ProfileLogger.h"
#include "odbc/exports/TaskDispatch.h"

#include <sql.h>

#include <memory>

namespace Kelvra {
namespace ODBC {

/// Whether the call may run as a task: its entry of the asynchronous policy
/// allows it, the handle's asynchronous-execution flag is on and its answer is
/// not known at once. Setting a connection attribute never runs as a task.
template <typename T>
bool ShouldRunAsynchronously(typename T::HandleType* handle, const typename T::TaskParameters& parameters)
{
    if (T::KIND == TASK_SET_CONNECT_ATTR)
    {
        return false;
    }
    // The handle's flag first: it is off for most calls.
    return handle->IsAsynchronousExecutionEnabled() && AsyncConfig::s_asyncConfig.IsAllowed(T::KIND) &&
           !T::IsAnsweredAtOnce(*handle, parameters);
}

/// The first step of the statement exports that have a quick frame (SQLGetData,
/// SQLFetch): quick(statement, the exports' log, result) runs the call there
/// or declines it. False when it declined or the handle is not registered:
/// the dispatcher then takes the call (and reports the handle).
template <typename Quick>
bool TryQuickStatementCall(SQLHANDLE handle, SQLRETURN& result, Quick quick) noexcept
{
    // One read of the driver serves the handle and the entry's log (what
    // ProfileLogger::CurrentLog would answer). The quick call is a call
    // inside the driver on the statement like any other.
    const DriverCalls::Call call;
    Driver* driver = Driver::GetExistingDriver();
    HandleGate::Hold hold;
    Statement* statement = driver != nullptr ? driver->EnterStatement(handle, hold) : nullptr;
    return statement != nullptr && quick(*statement, driver->GetDSILog(), result);
}

/// The dispatcher of the exports that go through a task class T. Under the
/// handle's task lock, held for the whole call, it either:
///   - answers the handle's pending task: SQL_STILL_EXECUTING while it runs,
///     then its result (and outputs) once; a different function while a task
///     is pending gets HY010 and leaves the task alone;
///   - starts the call as a task on the thread pool (SQL_STILL_EXECUTING);
///   - or runs it on the caller's thread.
/// Every escaped exception becomes one record on the handle and SQL_ERROR.
/// The call is counted in the driver (DriverCalls) for its whole frame.
template <typename T>
SQLRETURN DoTask(const char* functionName, SQLHANDLE handle, typename T::TaskParameters& parameters) noexcept
{
    typedef typename T::HandleType H;
    const DriverCalls::Call call;
    try
    {
        ProfileLogger logger(functionName);
        // Held past the task lock's release and the posting of a failure: a
        // free of the handle waits until the call is out of the driver.
        HandleGate::Hold hold;
        try
        {
            H* object = GetHandleObject<H>(handle, functionName, hold);
            if (object == nullptr)
            {
                return SQL_INVALID_HANDLE;
            }
            Support::CriticalSectionLock lock(object->GetTaskLock());
            if (object->HasPendingTask())
            {
                ODBCTaskBase* pending = static_cast<ODBCTaskBase*>(object->GetPendingTask());
                if (pending->GetKind() != T::KIND)
                {
                    // The task is not this function's to answer; it stays.
                    TaskDispatch::RefuseOtherFunction(HandleTraits<H>::Diagnostics(*object), functionName);
                    return SQL_ERROR;
                }
                if (!pending->IsDone())
                {
                    return SQL_STILL_EXECUTING;
                }
                T* own = dynamic_cast<T*>(pending);
                const SQLRETURN result = own != nullptr ? own->GetResults(parameters) : pending->GetResult();
                std::unique_ptr<Support::ITask> finished(object->ReleasePendingTask());
                object->OnTaskFinished();
                return result;
            }
            if (ShouldRunAsynchronously<T>(object, parameters))
            {
                HandleTraits<H>::Diagnostics(*object).Clear();
                std::unique_ptr<T> task(new T(*object, parameters));
                object->OnTaskStarted();
                try
                {
                    TaskDispatch::Post(task.get());
                }
                catch (...)
                {
                    // Never queued: the handle is free again.
                    object->OnTaskFinished();
                    throw;
                }
                object->SetPendingTask(task.release());
                return SQL_STILL_EXECUTING;
            }
            return T::DoSynchronously(*object, parameters);
        }
        catch (...)
        {
            return EntryFrame::MapCurrentException(&LogErrorMessage<H>, handle, functionName,
                                                   EntryFrame::OOM_AS_MEM_ALLOC_ERR, "DoTask");
        }
    }
    catch (...)
    {
        return SQL_ERROR;
    }
}

} // namespace ODBC
} // namespace Kelvra

#endif
