// The exported functions that prepare and execute statements and fetch their
// results.

#include "odbc/exports/DoTask.h"
#include "odbc/exports/EntryFrame.h"
#include "odbc/exports/ExportVisibility.h"
#include "odbc/exports/SQLExecDirectTask.h"
#include "odbc/exports/SQLExecuteTask.h"
#include "odbc/exports/SQLFetchScrollTask.h"
#include "odbc/exports/SQLFetchTask.h"
#include "odbc/exports/SQLGetDataTask.h"
#include "odbc/exports/SQLPrepareTask.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

using Kelvra::Support::ILogger;
using namespace Kelvra::ODBC;

extern "C" {

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLPrepare(SQLHSTMT StatementHandle, SQLCHAR* StatementText,
                                                SQLINTEGER TextLength)
{
    SQLPrepareTask<false>::TaskParameters parameters{StatementText, TextLength};
    return DoTask<SQLPrepareTask<false>>("SQLPrepare", StatementHandle, parameters);
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLPrepareW(SQLHSTMT StatementHandle, SQLWCHAR* StatementText,
                                                 SQLINTEGER TextLength)
{
    SQLPrepareTask<true>::TaskParameters parameters{StatementText, TextLength};
    return DoTask<SQLPrepareTask<true>>("SQLPrepareW", StatementHandle, parameters);
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLExecDirect(SQLHSTMT StatementHandle, SQLCHAR* StatementText,
                                                   SQLINTEGER TextLength)
{
    SQLExecDirectTask<false>::TaskParameters parameters{StatementText, TextLength};
    return DoTask<SQLExecDirectTask<false>>("SQLExecDirect", StatementHandle, parameters);
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLExecDirectW(SQLHSTMT StatementHandle, SQLWCHAR* StatementText,
                                                    SQLINTEGER TextLength)
{
    SQLExecDirectTask<true>::TaskParameters parameters{StatementText, TextLength};
    return DoTask<SQLExecDirectTask<true>>("SQLExecDirectW", StatementHandle, parameters);
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLExecute(SQLHSTMT StatementHandle)
{
    SQLExecuteTask::TaskParameters parameters;
    return DoTask<SQLExecuteTask>("SQLExecute", StatementHandle, parameters);
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLFetch(SQLHSTMT StatementHandle)
{
    SQLRETURN result = SQL_ERROR;
    if (TryQuickStatementCall(StatementHandle, result, [](Statement& statement, ILogger* log, SQLRETURN& quick) {
            return statement.TryQuickFetch(log, quick);
        }))
    {
        return result;
    }
    SQLFetchTask::TaskParameters parameters;
    return DoTask<SQLFetchTask>("SQLFetch", StatementHandle, parameters);
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLFetchScroll(SQLHSTMT StatementHandle, SQLSMALLINT FetchOrientation,
                                                    SQLLEN FetchOffset)
{
    SQLFetchScrollTask::TaskParameters parameters{FetchOrientation, FetchOffset};
    return DoTask<SQLFetchScrollTask>("SQLFetchScroll", StatementHandle, parameters);
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLGetData(SQLHSTMT StatementHandle, SQLUSMALLINT Col_or_Param_Num,
                                                SQLSMALLINT TargetType, SQLPOINTER TargetValuePtr,
                                                SQLLEN BufferLength, SQLLEN* StrLen_or_IndPtr)
{
    SQLRETURN result = SQL_ERROR;
    if (TryQuickStatementCall(StatementHandle, result, [&](Statement& statement, ILogger* log, SQLRETURN& quick) {
            return statement.TryQuickGetData(log, Col_or_Param_Num, TargetType, TargetValuePtr, BufferLength,
                                             StrLen_or_IndPtr, quick);
        }))
    {
        return result;
    }
    SQLGetDataTask::TaskParameters parameters{Col_or_Param_Num, TargetType, TargetValuePtr, BufferLength,
                                              StrLen_or_IndPtr};
    return DoTask<SQLGetDataTask>("SQLGetData", StatementHandle, parameters);
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLExtendedFetch(SQLHSTMT StatementHandle, SQLUSMALLINT FetchOrientation,
                                                      SQLLEN FetchOffset, SQLULEN* RowCountPtr,
                                                      SQLUSMALLINT* RowStatusArray)
{
    return RunEntryPoint<Statement>(
        "SQLExtendedFetch", SQL_API_SQLEXTENDEDFETCH, StatementHandle, EntryFrame::OOM_AS_GENERAL_ERROR,
        [&](Statement& statement) {
            return statement.SQLExtendedFetch(FetchOrientation, FetchOffset, RowCountPtr, RowStatusArray);
        },
        [&]() {
            if (RowCountPtr != nullptr)
            {
                *RowCountPtr = 0;
            }
            if (RowStatusArray != nullptr)
            {
                RowStatusArray[0] = 0;
            }
        });
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLCloseCursor(SQLHSTMT StatementHandle)
{
    return RunEntryPoint<Statement>("SQLCloseCursor", SQL_API_SQLCLOSECURSOR, StatementHandle,
                                    EntryFrame::OOM_AS_GENERAL_ERROR,
                                    [](Statement& statement) { return statement.SQLCloseCursor(); });
}

} // extern "C"
