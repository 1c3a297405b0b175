#ifndef KELVRA_ODBC_EXPORTS_ODBCTASK_H
#define KELVRA_ODBC_EXPORTS_ODBCTASK_H

#include "odbc/exports/EntryFrame.h"
#include "odbc/exports/EventHandlerHelper.h"
#include "odbc/exports/HandleTraits.h"
#include "odbc/exports/ODBCTaskBase.h"
#include "odbc/exports/TaskLog.h"
#include "support/exceptions/ErrorException.h"

#include <new>

namespace Kelvra {
namespace ODBC {

/// The base of every task class T working on a handle of class H (Connection
/// or Statement). T provides:
///   - TaskParameters, one field per argument of its ODBC function;
///   - KIND (its entry in AsyncConfig), FUNCTION_ID (the SQL_API_ number) and
///     TASK_NAME (the class's name, for its log lines);
///   - static DoSynchronously(H&, const TaskParameters&), the call itself;
///   - RunTask(H&), what a run on a pool thread does (usually DoSynchronously
///     with the task's own copy of the parameters);
///   - optionally GetResults(TaskParameters&), for a task whose outputs are
///     copied to the polling call;
///   - optionally IsAnsweredAtOnce(H&, const TaskParameters&), true when the
///     call's answer is known without waiting for anything: the dispatcher
///     then runs it on the caller's thread even with asynchronous execution on.
///
/// The handle is not owned; the handle keeps its pending task and is never
/// freed while the task runs.
template <typename H, typename T>
class ODBCTask : public ODBCTaskBase
{
public:
    typedef H HandleType;

    explicit ODBCTask(H& handle) : ODBCTaskBase(T::KIND), m_handle(handle) {}

    /// The outcome handed to the poll that finds the task done; a task class
    /// with outputs replaces it to copy them into the polling call's buffers.
    template <typename P>
    SQLRETURN GetResults(P& /*parameters*/)
    {
        return GetResult();
    }

    /// No call is answered at once unless its task class says so.
    template <typename P>
    static bool IsAnsweredAtOnce(H& /*handle*/, const P& /*parameters*/)
    {
        return false;
    }

    /// On a pool worker thread: reports the start and end events, runs the
    /// call, posts whatever escapes it, and stores the outcome.
    void Run() override
    {
        SQLRETURN result = SQL_ERROR;
        {
            EventHandlerHelper events(T::FUNCTION_ID);
            try
            {
                events.Start(HandleTraits<H>::StartEvent(), HandleTraits<H>::DSIObject(m_handle));
                result = static_cast<T*>(this)->RunTask(m_handle);
            }
            catch (Support::ErrorException& error)
            {
                LogErrorException(error);
            }
            catch (const std::bad_alloc&)
            {
                LogError(Support::DIAG_MEM_ALLOC_ERR, Support::kelvra_wstring("MemAllocErr"));
            }
            catch (...)
            {
                TaskLog::PostCurrentException(HandleTraits<H>::Diagnostics(m_handle), T::TASK_NAME);
            }
        }
        // After the end event: from here on the poller may delete the task.
        Complete(result);
    }

protected:
    /// Logs the failure under the task's name and "Run", then replaces the
    /// handle's diagnostics with it. Never throws.
    void LogErrorException(Support::ErrorException& error)
    {
        TaskLog::Post(HandleTraits<H>::Diagnostics(m_handle), T::TASK_NAME, error);
    }

    void LogError(Support::DiagState state, const Support::kelvra_wstring& key)
    {
        try
        {
            Support::ErrorException error(state, Support::ODBC_ERROR, key, -1, -1);
            LogErrorException(error);
        }
        catch (...)
        {
        }
    }

    H& m_handle;
};

} // namespace ODBC
} // namespace Kelvra

#endif
