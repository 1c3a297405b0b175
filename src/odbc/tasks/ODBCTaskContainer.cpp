#include "odbc/tasks/ODBCTaskContainer.h"

namespace Kelvra {
namespace ODBC {

ODBCTaskContainer::ODBCTaskContainer() : m_hasPendingTask(false), m_isAsynchronousExecutionEnabled(false)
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
    m_hasPendingTask = m_pendingTask != nullptr;
}

Support::ITask* ODBCTaskContainer::ReleasePendingTask()
{
    m_hasPendingTask = false;
    return m_pendingTask.release();
}

} // namespace ODBC
} // namespace Kelvra
