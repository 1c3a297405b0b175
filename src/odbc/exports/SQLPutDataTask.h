#ifndef KELVRA_ODBC_EXPORTS_SQLPUTDATATASK_H
#define KELVRA_ODBC_EXPORTS_SQLPUTDATATASK_H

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

/// SQLPutData: the arguments reach the statement as they came; a run on a pool thread
/// writes through the application's own pointers.
class SQLPutDataTask : public StatementTask<SQLPutDataTask>
{
public:
    struct TaskParameters
    {
        SQLPOINTER data;
        SQLLEN lengthOrIndicator;
    };

    static const int KIND = TASK_PUT_DATA;
    static const uintptr_t FUNCTION_ID = SQL_API_SQLPUTDATA;
    static constexpr const char* TASK_NAME = "SQLPutDataTask";

    SQLPutDataTask(Statement& statement, const TaskParameters& parameters) :
        StatementTask<SQLPutDataTask>(statement), m_parameters(parameters)
    {
    }

    static SQLRETURN DoSynchronously(Statement& statement, const TaskParameters& parameters)
    {
        return statement.SQLPutData(parameters.data, parameters.lengthOrIndicator);
    }

    SQLRETURN RunTask(Statement& statement) { return DoSynchronously(statement, m_parameters); }

private:
    TaskParameters m_parameters;
};

} // namespace ODBC
} // namespace Kelvra

#endif
