#include "odbc/statement/NonCancelableStatementSection.h"

#include "odbc/statement/Statement.h"
#include "odbc/utilities/CallLog.h"

namespace Kelvra {
namespace ODBC {

NonCancelableStatementSection::NonCancelableStatementSection(Statement& statement) : m_statement(statement)
{
    m_statement.m_stateLock.Lock();
    try
    {
        // A cancel that a dispatched asynchronous call has not seen yet stays
        // for that call.
        if (!m_statement.m_taskOwnsCancel)
        {
            m_statement.ClearCancelOnEntry();
        }
        m_statement.CloseCursorLeftByCancel();
        m_statement.m_inCancelableFunction = false;
    }
    catch (...)
    {
        CallLog::CurrentException(m_statement.GetLog(), "NonCancelableStatementSection",
                                  "NonCancelableStatementSection");
        m_statement.m_stateLock.Unlock();
        throw;
    }
}

NonCancelableStatementSection::~NonCancelableStatementSection()
{
    m_statement.m_stateLock.Unlock();
}

} // namespace ODBC
} // namespace Kelvra
