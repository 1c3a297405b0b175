#ifndef KELVRA_ODBC_TASKS_ODBCTASKCONTAINER_H
#define KELVRA_ODBC_TASKS_ODBCTASKCONTAINER_H

#include "support/threads/CriticalSection.h"
#include "support/threads/ITask.h"

#include <atomic>
#include <memory>

namespace Kelvra {
namespace ODBC {

/// What every handle that can run a call asynchronously has (connections and
/// statements): the task lock, which the dispatcher holds for the whole of a
/// dispatched call, the pending asynchronous task and the handle's
/// asynchronous-execution flag.
///
/// The pending task is read and written under the task lock only; whether one
/// is pending, and the flag, may be read without it (the statement's own
/// locks come after the task lock, and its calls ask while they hold them).
/// The container owns a pending task and deletes it with the handle.
class ODBCTaskContainer
{
public:
    ODBCTaskContainer();
    virtual ~ODBCTaskContainer();

    ODBCTaskContainer(const ODBCTaskContainer&) = delete;
    ODBCTaskContainer& operator=(const ODBCTaskContainer&) = delete;

    Support::CriticalSection& GetTaskLock() { return m_taskLock; }

    /// Null when no task is pending. Call under the task lock.
    Support::ITask* GetPendingTask() const { return m_pendingTask.get(); }
    bool HasPendingTask() const { return m_pendingTask != nullptr; }
    /// Takes ownership; a different previous task is deleted. Call under the task lock.
    void SetPendingTask(Support::ITask* task);
    /// Hands the pending task to the caller. Call under the task lock.
    Support::ITask* ReleasePendingTask();

    /// Whether a task is pending. Takes no lock: the connection asks while it
    /// holds its own lock, which comes after the task lock.
    bool IsTaskPending() const { return m_hasPendingTask.load(); }

    bool IsAsynchronousExecutionEnabled() const { return m_isAsynchronousExecutionEnabled.load(); }
    void SetAsynchronousExecutionEnabled(bool enabled) { m_isAsynchronousExecutionEnabled = enabled; }

    /// Told when a task of the handle starts and finishes; empty here.
    virtual void OnTaskStarted() {}
    virtual void OnTaskFinished() {}

private:
    Support::CriticalSection m_taskLock;
    std::unique_ptr<Support::ITask> m_pendingTask;
    /// Mirrors m_pendingTask != nullptr; written under the task lock.
    std::atomic<bool> m_hasPendingTask;
    std::atomic<bool> m_isAsynchronousExecutionEnabled;
};

} // namespace ODBC
} // namespace Kelvra

#endif
