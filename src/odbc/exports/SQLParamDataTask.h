#ifndef KELVRA_ODBC_EXPORTS_SQLPARAMDATATASK_H
#define KELVRA_ODBC_EXPORTS_SQLPARAMDATATASK_H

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

/// SQLParamData: the arguments reach the statement as they came; a run on a pool thread
/// writes through the application's own pointers.
class SQLParamDataTask : public StatementTask<SQLParamDataTask>
{
public:
    struct TaskParameters
    {
        SQLPOINTER* token;
    };

    static const int KIND = TASK_PARAM_DATA;
    static const uintptr_t FUNCTION_ID = SQL_API_SQLPARAMDATA;
    static constexpr const char* TASK_NAME = "SQLParamDataTask";

    SQLParamDataTask(Statement& statement, const TaskParameters& parameters) :
        StatementTask<SQLParamDataTask>(statement), m_parameters(parameters)
    {
    }

    static SQLRETURN DoSynchronously(Statement& statement, const TaskParameters& parameters)
    {
        return statement.SQLParamData(parameters.token);
    }

    SQLRETURN RunTask(Statement& statement) { return DoSynchronously(statement, m_parameters); }

private:
    TaskParameters m_parameters;
};

} // namespace ODBC
} // namespace Kelvra

#endif
