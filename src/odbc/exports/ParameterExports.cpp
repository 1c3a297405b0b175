// The parameter and data-at-execution exports: SQLNumParams,
// SQLDescribeParam, SQLBindParameter, SQLParamData and SQLPutData. No text,
// no conversion: the arguments reach the statement as they came.

#include "odbc/exports/DoTask.h"
#include "odbc/exports/EntryFrame.h"
#include "odbc/exports/ExportVisibility.h"
#include "odbc/exports/SQLDescribeParamTask.h"
#include "odbc/exports/SQLNumParamsTask.h"
#include "odbc/exports/SQLParamDataTask.h"
#include "odbc/exports/SQLPutDataTask.h"

#include "odbc/statement/Statement.h"

#include <sql.h>
#include <sqlext.h>

using namespace Kelvra::ODBC;

extern "C" {

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLNumParams(SQLHSTMT StatementHandle, SQLSMALLINT* ParameterCountPtr)
{
    // The struct holds the caller's pointer and not a count. When the call runs asynchronously,
    // the application's variable has to stay valid until a later call finds the task done.
    SQLNumParamsTask::TaskParameters parameters = {ParameterCountPtr};
    return DoTask<SQLNumParamsTask>("SQLNumParams", StatementHandle, parameters);
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLDescribeParam(SQLHSTMT StatementHandle, SQLUSMALLINT ParameterNumber,
                                                      SQLSMALLINT* DataTypePtr, SQLULEN* ParameterSizePtr,
                                                      SQLSMALLINT* DecimalDigitsPtr, SQLSMALLINT* NullablePtr)
{
    // The values are matched to the fields by position. Three of the pointers have the same type,
    // SQLSMALLINT*, so swapping two of them would compile and put the answers in the wrong
    // variables.
    SQLDescribeParamTask::TaskParameters parameters = {ParameterNumber, DataTypePtr, ParameterSizePtr, DecimalDigitsPtr,
                                                       NullablePtr};
    return DoTask<SQLDescribeParamTask>("SQLDescribeParam", StatementHandle, parameters);
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLBindParameter(SQLHSTMT StatementHandle, SQLUSMALLINT ParameterNumber,
                                                      SQLSMALLINT InputOutputType, SQLSMALLINT ValueType,
                                                      SQLSMALLINT ParameterType, SQLULEN ColumnSize,
                                                      SQLSMALLINT DecimalDigits, SQLPOINTER ParameterValuePtr,
                                                      SQLLEN BufferLength, SQLLEN* StrLen_or_IndPtr)
{
    // Calls the statement without creating a task, so binding is never left pending for a later
    // poll.
    return RunEntryPoint<Statement>("SQLBindParameter", SQL_API_SQLBINDPARAMETER, StatementHandle,
                                    EntryFrame::OOM_AS_GENERAL_ERROR, [&](Statement& statement) {
                                        // ParameterValuePtr and StrLen_or_IndPtr are deferred in
                                        // ODBC: they are read when the statement executes, so the
                                        // application must keep them valid after this call
                                        // returns. The three type arguments share one C type, and
                                        // only their order tells them apart.
                                        return statement.SQLBindParameter(
                                            ParameterNumber, InputOutputType, ValueType, ParameterType, ColumnSize,
                                            DecimalDigits, ParameterValuePtr, BufferLength, StrLen_or_IndPtr);
                                    });
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLParamData(SQLHSTMT StatementHandle, SQLPOINTER* ValuePtrPtr)
{
    // Alternates with SQLPutData: this call names the parameter that needs data, and the other
    // then supplies its value, in one or more pieces.
    SQLParamDataTask::TaskParameters parameters = {ValuePtrPtr};
    return DoTask<SQLParamDataTask>("SQLParamData", StatementHandle, parameters);
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLPutData(SQLHSTMT StatementHandle, SQLPOINTER DataPtr, SQLLEN StrLen_or_Ind)
{
    // StrLen_or_Ind is passed by value and may be a negative indicator such as SQL_NULL_DATA, so
    // it must not be treated as a plain size. DataPtr is copied only as an address.
    SQLPutDataTask::TaskParameters parameters = {DataPtr, StrLen_or_Ind};
    return DoTask<SQLPutDataTask>("SQLPutData", StatementHandle, parameters);
}

} // extern "C"
