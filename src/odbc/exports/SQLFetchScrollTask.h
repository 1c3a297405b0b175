#ifndef KELVRA_ODBC_EXPORTS_SQLFETCHSCROLLTASK_H
#define KELVRA_ODBC_EXPORTS_SQLFETCHSCROLLTASK_H

#include "odbc/driver/AsyncConfig.h"
#include "odbc/exports/StatementTask.h"

#include <sqlext.h>

namespace Kelvra {
namespace ODBC {

/// SQLFetchScroll.
class SQLFetchScrollTask : public StatementTask<SQLFetchScrollTask>
{
public:
    struct TaskParameters
    {
        SQLSMALLINT FetchOrientation;
        SQLLEN FetchOffset;
    };
    static const int KIND = TASK_FETCH_SCROLL;
    static const uintptr_t FUNCTION_ID = SQL_API_SQLFETCHSCROLL;
    static constexpr const char* TASK_NAME = "SQLFetchScrollTask";

    SQLFetchScrollTask(Statement& statement, const TaskParameters& parameters) :
        StatementTask<SQLFetchScrollTask>(statement), m_parameters(parameters)
    {
    }

    static SQLRETURN DoSynchronously(Statement& statement, const TaskParameters& p)
    {
        return statement.SQLFetchScroll(p.FetchOrientation, p.FetchOffset);
    }

    SQLRETURN RunTask(Statement& statement) { return DoSynchronously(statement, m_parameters); }

    /// As SQLFetch's (SQLFetchTask).
    static bool IsAnsweredAtOnce(Statement& statement, const TaskParameters& p)
    {
        return p.FetchOrientation == SQL_FETCH_NEXT && statement.IsFetchAtKnownEnd();
    }

private:
    TaskParameters m_parameters;
};

} // namespace ODBC
} // namespace Kelvra

#endif
