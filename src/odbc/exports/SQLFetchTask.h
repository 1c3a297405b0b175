#ifndef KELVRA_ODBC_EXPORTS_SQLFETCHTASK_H
#define KELVRA_ODBC_EXPORTS_SQLFETCHTASK_H

#include "odbc/driver/AsyncConfig.h"
#include "odbc/exports/StatementTask.h"

#include <sqlext.h>

namespace Kelvra {
namespace ODBC {

/// SQLFetch.
class SQLFetchTask : public StatementTask<SQLFetchTask>
{
public:
    struct TaskParameters
    {
    };
    static const int KIND = TASK_FETCH;
    static const uintptr_t FUNCTION_ID = SQL_API_SQLFETCH;
    static constexpr const char* TASK_NAME = "SQLFetchTask";

    SQLFetchTask(Statement& statement, const TaskParameters&) : StatementTask<SQLFetchTask>(statement) {}

    static SQLRETURN DoSynchronously(Statement& statement, const TaskParameters&)
    {
        return statement.SQLFetch();
    }

    SQLRETURN RunTask(Statement& statement) { return DoSynchronously(statement, TaskParameters()); }

    /// The end of the rows, once known, is answered without a task: unixODBC
    /// 2.3.11 keeps its own state "still executing" after an SQL_NO_DATA that
    /// follows SQL_STILL_EXECUTING, and the statement could not be used again.
    static bool IsAnsweredAtOnce(Statement& statement, const TaskParameters&)
    {
        return statement.IsFetchAtKnownEnd();
    }
};

} // namespace ODBC
} // namespace Kelvra

#endif
