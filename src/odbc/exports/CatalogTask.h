#ifndef KELVRA_ODBC_EXPORTS_CATALOGTASK_H
#define KELVRA_ODBC_EXPORTS_CATALOGTASK_H

#include "odbc/connection/Connection.h"
#include "odbc/exports/StatementTask.h"
#include "odbc/statement/Statement.h"

#include <sql.h>

namespace Kelvra
{
namespace ODBC
{

/// The life every catalog function's task shares: the names are copied when
/// the call is made, so a task running later never reads the application's
/// buffers, and the call then runs now or on the pool. `Task` supplies
/// CacheParameters(parameters, encoding, cached) and
/// Run(statement, parameters, cached).
template <typename Task, typename Parameters, typename Cached>
class CatalogTask : public StatementTask<Task>
{
public:
    CatalogTask(Statement& statement, const Parameters& parameters) :
        StatementTask<Task>(statement), m_parameters(parameters)
    {
        Task::CacheParameters(parameters, statement.GetParentConnection().GetAppCharEncoding(), m_cached);
    }

    static SQLRETURN DoSynchronously(Statement& statement, const Parameters& parameters)
    {
        Cached cached;
        Task::CacheParameters(parameters, statement.GetParentConnection().GetAppCharEncoding(), cached);
        return Task::Run(statement, parameters, cached);
    }

    SQLRETURN RunTask(Statement& statement) { return Task::Run(statement, m_parameters, m_cached); }

    /// The names as the task holds them.
    const Cached& GetCachedParameters() const { return m_cached; }

private:
    Parameters m_parameters;
    Cached m_cached;
};

} // namespace ODBC
} // namespace Kelvra

#endif
