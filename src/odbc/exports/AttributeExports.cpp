// The environment and connection attribute exports: SQLGetEnvAttr,
// SQLSetEnvAttr, SQLGetConnectAttr[W] and SQLSetConnectAttr[W].
//
// Only the ANSI connection functions do work of their own: a text-valued
// attribute (the wide-string kind) is converted between the application's
// 8-bit text and the driver manager's wide text around the connection's
// operation. The set functions go through the dispatcher, but never run as a
// task.

#include "odbc/exports/AnsiTextExchange.h"
#include "odbc/exports/AttributeKinds.h"
#include "odbc/exports/DoTask.h"
#include "odbc/exports/EntryFrame.h"
#include "odbc/exports/ExportVisibility.h"
#include "odbc/exports/SQLSetConnectAttrTask.h"

#include "odbc/connection/Connection.h"
#include "odbc/environment/Environment.h"

#include <sql.h>
#include <sqlext.h>

using namespace Kelvra::Support;
using namespace Kelvra::ODBC;

extern "C" {

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLGetEnvAttr(SQLHENV EnvironmentHandle, SQLINTEGER Attribute, SQLPOINTER ValuePtr,
                                                   SQLINTEGER BufferLength, SQLINTEGER* StringLengthPtr)
{
    return RunEntryPoint<Environment>("SQLGetEnvAttr", SQL_API_SQLGETENVATTR, EnvironmentHandle,
                                      EntryFrame::OOM_AS_GENERAL_ERROR, [&](Environment& environment) {
                                          return environment.SQLGetEnvAttr(Attribute, ValuePtr, BufferLength,
                                                                           StringLengthPtr);
                                      });
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLSetEnvAttr(SQLHENV EnvironmentHandle, SQLINTEGER Attribute, SQLPOINTER ValuePtr,
                                                   SQLINTEGER StringLength)
{
    return RunEntryPoint<Environment>(
        "SQLSetEnvAttr", SQL_API_SQLSETENVATTR, EnvironmentHandle, EntryFrame::OOM_AS_GENERAL_ERROR,
        [&](Environment& environment) { return environment.SQLSetEnvAttr(Attribute, ValuePtr, StringLength); });
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLGetConnectAttrW(SQLHDBC ConnectionHandle, SQLINTEGER Attribute,
                                                        SQLPOINTER ValuePtr, SQLINTEGER BufferLength,
                                                        SQLINTEGER* StringLengthPtr)
{
    return RunEntryPoint<Connection>("SQLGetConnectAttrW", SQL_API_SQLGETCONNECTATTR, ConnectionHandle,
                                     EntryFrame::OOM_AS_GENERAL_ERROR, [&](Connection& connection) {
                                         return connection.SQLGetConnectAttr(Attribute, ValuePtr, BufferLength,
                                                                             StringLengthPtr);
                                     });
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLGetConnectAttr(SQLHDBC ConnectionHandle, SQLINTEGER Attribute,
                                                       SQLPOINTER ValuePtr, SQLINTEGER BufferLength,
                                                       SQLINTEGER* StringLengthPtr)
{
    return RunEntryPoint<Connection>(
        "SQLGetConnectAttr", SQL_API_SQLGETCONNECTATTR, ConnectionHandle, EntryFrame::OOM_AS_MEM_ALLOC_ERR,
        [&](Connection& connection) {
            if (AttributeKinds::OfConnectionAttribute(connection, Attribute) != ATTR_WSTRING)
            {
                return connection.SQLGetConnectAttr(Attribute, ValuePtr, BufferLength, StringLengthPtr);
            }
            return AnsiTextExchange::GetIntegerLengthText(
                [&](void* buffer, SQLINTEGER capacity, SQLINTEGER* length) {
                    return connection.SQLGetConnectAttr(Attribute, buffer, capacity, length);
                },
                ValuePtr, BufferLength, StringLengthPtr, connection.GetDiagManager(), connection.GetAppCharEncoding());
        });
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLSetConnectAttr(SQLHDBC ConnectionHandle, SQLINTEGER Attribute,
                                                       SQLPOINTER ValuePtr, SQLINTEGER StringLength)
{
    SQLSetConnectAttrTask<false>::TaskParameters parameters = {Attribute, ValuePtr, StringLength};
    return DoTask<SQLSetConnectAttrTask<false>>("SQLSetConnectAttr", ConnectionHandle, parameters);
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLSetConnectAttrW(SQLHDBC ConnectionHandle, SQLINTEGER Attribute,
                                                        SQLPOINTER ValuePtr, SQLINTEGER StringLength)
{
    SQLSetConnectAttrTask<true>::TaskParameters parameters = {Attribute, ValuePtr, StringLength};
    return DoTask<SQLSetConnectAttrTask<true>>("SQLSetConnectAttr", ConnectionHandle, parameters);
}

} // extern "C"
