#include "odbc/tasks/ODBCTaskContainer.h"

namespace Kelvra {
namespace ODBC {

using Support::CriticalSectionLock;

ODBCTaskContainer::ODBCTaskContainer() : m_isAsynchronousExecutionEnabled(false)
{
}

ODBCTaskContainer::~ODBCTaskContainer()
{
}

void ODBCTaskContainer::SetPendingTask(Support::ITask* task)
{
    if (task != m_pendingTask.get())
    {
        m_pendingTask.reset(task);
    }
}

bool ODBCTaskContainer::IsTaskPending()
{
    CriticalSectionLock lock(m_taskLock);
    return m_pendingTask != nullptr;
}

bool ODBCTaskContainer::IsAsynchronousExecutionEnabled()
{
    CriticalSectionLock lock(m_taskLock);
    return m_isAsynchronousExecutionEnabled;
}

void ODBCTaskContainer::SetAsynchronousExecutionEnabled(bool enabled)
{
    CriticalSectionLock lock(m_taskLock);
    m_isAsynchronousExecutionEnabled = enabled;
}

} // namespace ODBC
} // namespace Kelvra
