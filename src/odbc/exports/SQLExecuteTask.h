#ifndef KELVRA_ODBC_EXPORTS_SQLEXECUTETASK_H
#define KELVRA_ODBC_EXPORTS_SQLEXECUTETASK_H

#include "odbc/driver/AsyncConfig.h"
#include "odbc/exports/StatementTask.h"

#include <sqlext.h>

namespace Kelvra {
namespace ODBC {

/// SQLExecute.
class SQLExecuteTask : public StatementTask<SQLExecuteTask>
{
public:
    struct TaskParameters
    {
    };
    static const int KIND = TASK_EXECUTE;
    static const uintptr_t FUNCTION_ID = SQL_API_SQLEXECUTE;
    static constexpr const char* TASK_NAME = "SQLExecuteTask";

    SQLExecuteTask(Statement& statement, const TaskParameters&) : StatementTask<SQLExecuteTask>(statement) {}

    static SQLRETURN DoSynchronously(Statement& statement, const TaskParameters&)
    {
        return statement.GetConnection().SQLExecute(&statement);
    }

    SQLRETURN RunTask(Statement& statement) { return DoSynchronously(statement, TaskParameters()); }
};

} // namespace ODBC
} // namespace Kelvra

#endif
