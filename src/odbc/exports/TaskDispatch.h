#ifndef KELVRA_ODBC_EXPORTS_TASKDISPATCH_H
#define KELVRA_ODBC_EXPORTS_TASKDISPATCH_H

namespace Kelvra {
namespace Support {
class ITask;
} // namespace Support

namespace ODBC {

class DiagManager;

/// The dispatcher's non-template steps.
class TaskDispatch
{
public:
    /// Queues the task on the process-wide thread pool. Raises when there is
    /// no pool or no worker can take the task; the task is then not queued.
    static void Post(Support::ITask* task);
    /// A dispatched call of another function while a task is pending: HY010
    /// "FuncSeqErr" is added to the handle's records (which may already hold
    /// the running call's), nothing else changes.
    static void RefuseOtherFunction(DiagManager& diagnostics, const char* functionName);
};

} // namespace ODBC
} // namespace Kelvra

#endif
