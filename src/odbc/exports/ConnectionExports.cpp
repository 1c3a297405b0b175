// The exported functions that open and close connections. Each goes through
// the dispatcher, which runs it on the caller's thread (no connection function
// ever runs as a task).

#include "odbc/exports/DoTask.h"
#include "odbc/exports/ExportVisibility.h"
#include "odbc/exports/SQLBrowseConnectTask.h"
#include "odbc/exports/SQLConnectTask.h"
#include "odbc/exports/SQLDisconnectTask.h"
#include "odbc/exports/SQLDriverConnectTask.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

using namespace Kelvra::ODBC;

extern "C" {

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLConnect(SQLHDBC ConnectionHandle, SQLCHAR* ServerName, SQLSMALLINT NameLength1,
                                                SQLCHAR* UserName, SQLSMALLINT NameLength2, SQLCHAR* Authentication,
                                                SQLSMALLINT NameLength3)
{
    SQLConnectTask<false>::TaskParameters parameters{ServerName, NameLength1, UserName,
                                                     NameLength2, Authentication, NameLength3};
    return DoTask<SQLConnectTask<false>>("SQLConnect", ConnectionHandle, parameters);
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLConnectW(SQLHDBC ConnectionHandle, SQLWCHAR* ServerName,
                                                 SQLSMALLINT NameLength1, SQLWCHAR* UserName, SQLSMALLINT NameLength2,
                                                 SQLWCHAR* Authentication, SQLSMALLINT NameLength3)
{
    SQLConnectTask<true>::TaskParameters parameters{ServerName, NameLength1, UserName,
                                                    NameLength2, Authentication, NameLength3};
    return DoTask<SQLConnectTask<true>>("SQLConnectW", ConnectionHandle, parameters);
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLDriverConnect(SQLHDBC ConnectionHandle, SQLHWND WindowHandle,
                                                      SQLCHAR* InConnectionString, SQLSMALLINT StringLength1,
                                                      SQLCHAR* OutConnectionString, SQLSMALLINT BufferLength,
                                                      SQLSMALLINT* StringLength2Ptr, SQLUSMALLINT DriverCompletion)
{
    SQLDriverConnectTask<false>::TaskParameters parameters{WindowHandle,        InConnectionString, StringLength1,
                                                           OutConnectionString, BufferLength,       StringLength2Ptr,
                                                           DriverCompletion};
    return DoTask<SQLDriverConnectTask<false>>("SQLDriverConnect", ConnectionHandle, parameters);
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLDriverConnectW(SQLHDBC ConnectionHandle, SQLHWND WindowHandle,
                                                       SQLWCHAR* InConnectionString, SQLSMALLINT StringLength1,
                                                       SQLWCHAR* OutConnectionString, SQLSMALLINT BufferLength,
                                                       SQLSMALLINT* StringLength2Ptr, SQLUSMALLINT DriverCompletion)
{
    SQLDriverConnectTask<true>::TaskParameters parameters{WindowHandle,        InConnectionString, StringLength1,
                                                          OutConnectionString, BufferLength,       StringLength2Ptr,
                                                          DriverCompletion};
    return DoTask<SQLDriverConnectTask<true>>("SQLDriverConnectW", ConnectionHandle, parameters);
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLBrowseConnect(SQLHDBC ConnectionHandle, SQLCHAR* InConnectionString,
                                                      SQLSMALLINT StringLength1, SQLCHAR* OutConnectionString,
                                                      SQLSMALLINT BufferLength, SQLSMALLINT* StringLength2Ptr)
{
    SQLBrowseConnectTask<false>::TaskParameters parameters{InConnectionString, StringLength1, OutConnectionString,
                                                           BufferLength, StringLength2Ptr};
    return DoTask<SQLBrowseConnectTask<false>>("SQLBrowseConnect", ConnectionHandle, parameters);
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLBrowseConnectW(SQLHDBC ConnectionHandle, SQLWCHAR* InConnectionString,
                                                       SQLSMALLINT StringLength1, SQLWCHAR* OutConnectionString,
                                                       SQLSMALLINT BufferLength, SQLSMALLINT* StringLength2Ptr)
{
    SQLBrowseConnectTask<true>::TaskParameters parameters{InConnectionString, StringLength1, OutConnectionString,
                                                          BufferLength, StringLength2Ptr};
    return DoTask<SQLBrowseConnectTask<true>>("SQLBrowseConnectW", ConnectionHandle, parameters);
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLDisconnect(SQLHDBC ConnectionHandle)
{
    SQLDisconnectTask::TaskParameters parameters;
    return DoTask<SQLDisconnectTask>("SQLDisconnect", ConnectionHandle, parameters);
}

} // extern "C"
