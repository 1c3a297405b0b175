#ifndef KELVRA_ODBC_EXPORTS_SQLNUMRESULTCOLSTASK_H
#define KELVRA_ODBC_EXPORTS_SQLNUMRESULTCOLSTASK_H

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

/// SQLNumResultCols: the arguments reach the statement as they came; a run on a pool thread
/// writes through the application's own pointers.
class SQLNumResultColsTask : public StatementTask<SQLNumResultColsTask>
{
public:
    struct TaskParameters
    {
        SQLSMALLINT* columnCount;
    };

    static const int KIND = TASK_NUM_RESULT_COLS;
    static const uintptr_t FUNCTION_ID = SQL_API_SQLNUMRESULTCOLS;
    static constexpr const char* TASK_NAME = "SQLNumResultColsTask";

    SQLNumResultColsTask(Statement& statement, const TaskParameters& parameters) :
        StatementTask<SQLNumResultColsTask>(statement), m_parameters(parameters)
    {
    }

    static SQLRETURN DoSynchronously(Statement& statement, const TaskParameters& parameters)
    {
        return statement.SQLNumResultCols(parameters.columnCount);
    }

    SQLRETURN RunTask(Statement& statement) { return DoSynchronously(statement, m_parameters); }

private:
    TaskParameters m_parameters;
};

} // namespace ODBC
} // namespace Kelvra

#endif
