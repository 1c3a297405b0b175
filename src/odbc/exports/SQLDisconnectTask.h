#ifndef KELVRA_ODBC_EXPORTS_SQLDISCONNECTTASK_H
#define KELVRA_ODBC_EXPORTS_SQLDISCONNECTTASK_H

#include "odbc/driver/AsyncConfig.h"
#include "odbc/exports/ConnectionTask.h"

#include <sqlext.h>

namespace Kelvra {
namespace ODBC {

/// SQLDisconnect.
class SQLDisconnectTask : public ConnectionTask<SQLDisconnectTask>
{
public:
    struct TaskParameters
    {
    };
    static const int KIND = TASK_DISCONNECT;
    static const uintptr_t FUNCTION_ID = SQL_API_SQLDISCONNECT;
    static constexpr const char* TASK_NAME = "SQLDisconnectTask";

    SQLDisconnectTask(Connection& connection, const TaskParameters&) : ConnectionTask<SQLDisconnectTask>(connection)
    {
    }

    static SQLRETURN DoSynchronously(Connection& connection, const TaskParameters&)
    {
        return connection.SQLDisconnect();
    }

    SQLRETURN RunTask(Connection& connection) { return DoSynchronously(connection, TaskParameters()); }
};

} // namespace ODBC
} // namespace Kelvra

#endif
