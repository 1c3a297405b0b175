#ifndef KELVRA_ODBC_EXPORTS_SQLMORERESULTSTASK_H
#define KELVRA_ODBC_EXPORTS_SQLMORERESULTSTASK_H

#include "odbc/exports/StatementTask.h"

#include "odbc/statement/Statement.h"

#include "odbc/driver/AsyncConfig.h"

#include <sql.h>
#include <sqlext.h>

#include <cstdint>

namespace Kelvra
{
namespace ODBC
{

/// SQLMoreResults: the arguments reach the statement as they came; a run on a pool thread
/// writes through the application's own pointers.
class SQLMoreResultsTask : public StatementTask<SQLMoreResultsTask>
{
public:
    struct TaskParameters
    {
        // No arguments.
    };

    static const int KIND = TASK_MORE_RESULTS;
    static const uintptr_t FUNCTION_ID = SQL_API_SQLMORERESULTS;
    static constexpr const char* TASK_NAME = "SQLMoreResultsTask";

    SQLMoreResultsTask(Statement& statement, const TaskParameters& parameters) :
        StatementTask<SQLMoreResultsTask>(statement), m_parameters(parameters)
    {
    }

    static SQLRETURN DoSynchronously(Statement& statement, const TaskParameters&) { return statement.SQLMoreResults(); }

    SQLRETURN RunTask(Statement& statement) { return DoSynchronously(statement, m_parameters); }

private:
    TaskParameters m_parameters;
};

} // namespace ODBC
} // namespace Kelvra

#endif
