#ifndef KELVRA_ODBC_EXPORTS_SQLGETDATATASK_H
#define KELVRA_ODBC_EXPORTS_SQLGETDATATASK_H

#include "odbc/driver/AsyncConfig.h"
#include "odbc/exports/StatementTask.h"

#include <sqlext.h>

namespace Kelvra {
namespace ODBC {

/// SQLGetData: the value goes straight into the application's buffers.
class SQLGetDataTask : public StatementTask<SQLGetDataTask>
{
public:
    struct TaskParameters
    {
        SQLUSMALLINT Col_or_Param_Num;
        SQLSMALLINT TargetType;
        SQLPOINTER TargetValuePtr;
        SQLLEN BufferLength;
        SQLLEN* StrLen_or_IndPtr;
    };
    static const int KIND = TASK_GET_DATA;
    static const uintptr_t FUNCTION_ID = SQL_API_SQLGETDATA;
    static constexpr const char* TASK_NAME = "SQLGetDataTask";

    SQLGetDataTask(Statement& statement, const TaskParameters& parameters) :
        StatementTask<SQLGetDataTask>(statement), m_parameters(parameters)
    {
    }

    static SQLRETURN DoSynchronously(Statement& statement, const TaskParameters& p)
    {
        return statement.SQLGetData(p.Col_or_Param_Num, p.TargetType, p.TargetValuePtr, p.BufferLength,
                                    p.StrLen_or_IndPtr);
    }

    SQLRETURN RunTask(Statement& statement) { return DoSynchronously(statement, m_parameters); }

private:
    TaskParameters m_parameters;
};

} // namespace ODBC
} // namespace Kelvra

#endif
