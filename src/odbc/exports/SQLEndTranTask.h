#ifndef KELVRA_ODBC_EXPORTS_SQLENDTRANTASK_H
#define KELVRA_ODBC_EXPORTS_SQLENDTRANTASK_H

#include "odbc/exports/ConnectionTask.h"

#include "odbc/connection/Connection.h"

#include "odbc/driver/AsyncConfig.h"

#include <sql.h>
#include <sqlext.h>

#include <cstdint>

namespace Kelvra
{
namespace ODBC
{

/// SQLEndTran on a connection: the arguments reach the connection as they came; a run on a pool thread
/// writes through the application's own pointers.
class SQLEndTranTask : public ConnectionTask<SQLEndTranTask>
{
public:
    struct TaskParameters
    {
        SQLSMALLINT completionType;
    };

    static const int KIND = TASK_END_TRAN;
    static const uintptr_t FUNCTION_ID = SQL_API_SQLENDTRAN;
    static constexpr const char* TASK_NAME = "SQLEndTranTask";

    SQLEndTranTask(Connection& connection, const TaskParameters& parameters) :
        ConnectionTask<SQLEndTranTask>(connection), m_parameters(parameters)
    {
    }

    static SQLRETURN DoSynchronously(Connection& connection, const TaskParameters& parameters)
    {
        return connection.SQLEndTran(SQL_HANDLE_DBC, parameters.completionType);
    }

    SQLRETURN RunTask(Connection& connection) { return DoSynchronously(connection, m_parameters); }

private:
    TaskParameters m_parameters;
};

} // namespace ODBC
} // namespace Kelvra

#endif
