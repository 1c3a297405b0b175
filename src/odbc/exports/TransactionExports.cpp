// The transaction and cancellation exports: SQLEndTran, SQLCancel and
// SQLCancelHandle. The cancels take no dispatcher lock: they are meant for a
// call running on another thread, or for a pending task, and never wait for it.

#include "odbc/exports/DoTask.h"
#include "odbc/exports/EntryFrame.h"
#include "odbc/exports/ExportVisibility.h"
#include "odbc/exports/ProfileLogger.h"
#include "odbc/exports/SQLEndTranTask.h"

#include "odbc/connection/Connection.h"
#include "odbc/driver/Driver.h"
#include "odbc/driver/DriverCalls.h"
#include "odbc/environment/Environment.h"
#include "odbc/statement/Statement.h"
#include "support/interfaces/ILogger.h"

#include <sql.h>
#include <sqlext.h>

using namespace Kelvra::Support;
using namespace Kelvra::ODBC;

namespace
{

// SQLCancel's body, called by name inside the library: a call of the export
// itself could reach the driver manager's function of that name instead. A
// cancel comes in while another call frees the statement and waits for the
// call being cancelled: it ends that wait.
SQLRETURN CancelStatement(SQLHSTMT handle)
{
    return RunEntryPoint<Statement>("SQLCancel", SQL_API_SQLCANCEL, handle, EntryFrame::OOM_AS_GENERAL_ERROR,
                                    [](Statement& statement) { return statement.SQLCancel(); },
                                    NoInvalidHandleAction(), HandleGate::PASS_UNLESS_SEALED);
}

} // namespace

extern "C" {

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLEndTran(SQLSMALLINT HandleType, SQLHANDLE Handle, SQLSMALLINT CompletionType)
{
    const char* const name = "SQLEndTran";
    if (HandleType == SQL_HANDLE_DBC)
    {
        SQLEndTranTask::TaskParameters parameters = {CompletionType};
        return DoTask<SQLEndTranTask>(name, Handle, parameters);
    }
    if (HandleType == SQL_HANDLE_ENV)
    {
        return RunEntryPoint<Environment>(
            name, SQL_API_SQLENDTRAN, Handle, EntryFrame::OOM_AS_MEM_ALLOC_ERR,
            [&](Environment& environment) { return environment.SQLEndTran(CompletionType); });
    }
    const DriverCalls::Call call;
    ProfileLogger logger(name);
    EntryFrame::LogInvalidHandle(name, "Invalid handle.");
    return SQL_INVALID_HANDLE;
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLCancel(SQLHSTMT StatementHandle)
{
    return CancelStatement(StatementHandle);
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLCancelHandle(SQLSMALLINT HandleType, SQLHANDLE InputHandle)
{
    // Its profile lines surround those of the call it makes.
    const DriverCalls::Call call;
    ProfileLogger logger("SQLCancelHandle");
    if (HandleType == SQL_HANDLE_DBC)
    {
        return RunEntryPoint<Connection>("SQLCancelHandle", SQL_API_SQLCANCELHANDLE, InputHandle,
                                         EntryFrame::OOM_AS_GENERAL_ERROR,
                                         [](Connection& connection) { return connection.SQLCancelHandle(); },
                                         NoInvalidHandleAction(), HandleGate::PASS_UNLESS_SEALED);
    }
    if (HandleType == SQL_HANDLE_STMT)
    {
        return CancelStatement(InputHandle);
    }
    return SQL_ERROR;
}

} // extern "C"
