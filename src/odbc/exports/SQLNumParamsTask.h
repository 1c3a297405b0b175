#ifndef KELVRA_ODBC_EXPORTS_SQLNUMPARAMSTASK_H
#define KELVRA_ODBC_EXPORTS_SQLNUMPARAMSTASK_H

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

/// SQLNumParams: the arguments reach the statement as they came; a run on a pool thread
/// writes through the application's own pointers.
class SQLNumParamsTask : public StatementTask<SQLNumParamsTask>
{
public:
    struct TaskParameters
    {
        SQLSMALLINT* parameterCount;
    };

    static const int KIND = TASK_NUM_PARAMS;
    static const uintptr_t FUNCTION_ID = SQL_API_SQLNUMPARAMS;
    static constexpr const char* TASK_NAME = "SQLNumParamsTask";

    SQLNumParamsTask(Statement& statement, const TaskParameters& parameters) :
        StatementTask<SQLNumParamsTask>(statement), m_parameters(parameters)
    {
    }

    static SQLRETURN DoSynchronously(Statement& statement, const TaskParameters& parameters)
    {
        return statement.SQLNumParams(parameters.parameterCount);
    }

    SQLRETURN RunTask(Statement& statement) { return DoSynchronously(statement, m_parameters); }

private:
    TaskParameters m_parameters;
};

} // namespace ODBC
} // namespace Kelvra

#endif
