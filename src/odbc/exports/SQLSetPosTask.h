#ifndef KELVRA_ODBC_EXPORTS_SQLSETPOSTASK_H
#define KELVRA_ODBC_EXPORTS_SQLSETPOSTASK_H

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

/// SQLSetPos: the arguments reach the statement as they came; a run on a pool thread
/// writes through the application's own pointers.
class SQLSetPosTask : public StatementTask<SQLSetPosTask>
{
public:
    struct TaskParameters
    {
        SQLSETPOSIROW row;
        SQLUSMALLINT operation;
        SQLUSMALLINT lockType;
    };

    static const int KIND = TASK_SET_POS;
    static const uintptr_t FUNCTION_ID = SQL_API_SQLSETPOS;
    static constexpr const char* TASK_NAME = "SQLSetPosTask";

    SQLSetPosTask(Statement& statement, const TaskParameters& parameters) :
        StatementTask<SQLSetPosTask>(statement), m_parameters(parameters)
    {
    }

    static SQLRETURN DoSynchronously(Statement& statement, const TaskParameters& parameters)
    {
        return statement.SQLSetPos(parameters.row, parameters.operation, parameters.lockType);
    }

    SQLRETURN RunTask(Statement& statement) { return DoSynchronously(statement, m_parameters); }

private:
    TaskParameters m_parameters;
};

} // namespace ODBC
} // namespace Kelvra

#endif
