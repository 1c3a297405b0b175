#ifndef KELVRA_ODBC_EXPORTS_ODBCTASKBASE_H
#define KELVRA_ODBC_EXPORTS_ODBCTASKBASE_H

#include "support/threads/CriticalSection.h"
#include "support/threads/ITask.h"

#include <sql.h>

namespace Kelvra {
namespace ODBC {

/// What the dispatcher reads of any pending task, whatever its class: which
/// dispatched function started it (its entry in the asynchronous policy
/// table), and its outcome. The result is written before the done flag, both
/// under the task's own lock, and read under it.
class ODBCTaskBase : public Support::ITask
{
public:
    explicit ODBCTaskBase(int kind) : m_kind(kind), m_result(SQL_STILL_EXECUTING), m_isDone(false) {}

    int GetKind() const { return m_kind; }

    bool IsDone()
    {
        Support::CriticalSectionLock lock(m_taskLock);
        return m_isDone;
    }

    SQLRETURN GetResult()
    {
        Support::CriticalSectionLock lock(m_taskLock);
        return m_result;
    }

protected:
    /// The last thing a run does with the task: once done is set, the poller
    /// may delete it.
    void Complete(SQLRETURN result)
    {
        Support::CriticalSectionLock lock(m_taskLock);
        m_result = result;
        m_isDone = true;
    }

private:
    const int m_kind;
    Support::CriticalSection m_taskLock;
    SQLRETURN m_result;
    bool m_isDone;
};

} // namespace ODBC
} // namespace Kelvra

#endif
