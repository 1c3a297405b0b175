#ifndef KELVRA_ODBC_EXPORTS_SQLDESCRIBEPARAMTASK_H
#define KELVRA_ODBC_EXPORTS_SQLDESCRIBEPARAMTASK_H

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

/// SQLDescribeParam: the arguments reach the statement as they came; a run on a pool thread
/// writes through the application's own pointers.
class SQLDescribeParamTask : public StatementTask<SQLDescribeParamTask>
{
public:
    struct TaskParameters
    {
        SQLUSMALLINT parameter;
        SQLSMALLINT* dataType;
        SQLULEN* parameterSize;
        SQLSMALLINT* decimalDigits;
        SQLSMALLINT* nullable;
    };

    static const int KIND = TASK_DESCRIBE_PARAM;
    static const uintptr_t FUNCTION_ID = SQL_API_SQLDESCRIBEPARAM;
    static constexpr const char* TASK_NAME = "SQLDescribeParamTask";

    SQLDescribeParamTask(Statement& statement, const TaskParameters& parameters) :
        StatementTask<SQLDescribeParamTask>(statement), m_parameters(parameters)
    {
    }

    static SQLRETURN DoSynchronously(Statement& statement, const TaskParameters& parameters)
    {
        return statement.SQLDescribeParam(parameters.parameter, parameters.dataType, parameters.parameterSize,
                                          parameters.decimalDigits, parameters.nullable);
    }

    SQLRETURN RunTask(Statement& statement) { return DoSynchronously(statement, m_parameters); }

private:
    TaskParameters m_parameters;
};

} // namespace ODBC
} // namespace Kelvra

#endif
