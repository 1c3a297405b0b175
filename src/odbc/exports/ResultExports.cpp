// The result description and binding exports: SQLNumResultCols,
// SQLDescribeCol[W], SQLColAttribute[W], SQLBindCol, SQLRowCount,
// SQLMoreResults and SQLSetPos. SQLBindCol and SQLRowCount call the statement
// directly; the others go through the dispatcher.

#include "odbc/exports/DoTask.h"
#include "odbc/exports/EntryFrame.h"
#include "odbc/exports/ExportVisibility.h"
#include "odbc/exports/SQLColAttributeTask.h"
#include "odbc/exports/SQLDescribeColTask.h"
#include "odbc/exports/SQLMoreResultsTask.h"
#include "odbc/exports/SQLNumResultColsTask.h"
#include "odbc/exports/SQLSetPosTask.h"

#include "odbc/driver/Driver.h"
#include "odbc/statement/Statement.h"

#include <sql.h>
#include <sqlext.h>

using namespace Kelvra::ODBC;

extern "C" {

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLNumResultCols(SQLHSTMT StatementHandle, SQLSMALLINT* ColumnCountPtr)
{
    // DoTask takes its arguments as one object, so that a task run on a pool thread can work from
    // its own copy after this function has returned.
    SQLNumResultColsTask::TaskParameters parameters = {ColumnCountPtr};
    // While a task is still running its stored result is SQL_STILL_EXECUTING. The application
    // repeats the same call until a poll finds the task done and receives its outcome.
    return DoTask<SQLNumResultColsTask>("SQLNumResultCols", StatementHandle, parameters);
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLDescribeCol(SQLHSTMT StatementHandle, SQLUSMALLINT ColumnNumber,
                                                    SQLCHAR* ColumnName, SQLSMALLINT BufferLength,
                                                    SQLSMALLINT* NameLengthPtr, SQLSMALLINT* DataTypePtr,
                                                    SQLULEN* ColumnSizePtr, SQLSMALLINT* DecimalDigitsPtr,
                                                    SQLSMALLINT* NullablePtr)
{
    // The false argument selects the 8-bit form, in which ColumnName is an SQLCHAR buffer. A
    // negative BufferLength is not refused here but travels with the other arguments.
    SQLDescribeColTask<false>::TaskParameters parameters = {ColumnNumber,     ColumnName,  BufferLength,
                                                            NameLengthPtr,    DataTypePtr, ColumnSizePtr,
                                                            DecimalDigitsPtr, NullablePtr};
    // The flag must be the same here and in the parameters above, so that the arguments and the
    // task belong to one form.
    return DoTask<SQLDescribeColTask<false>>("SQLDescribeCol", StatementHandle, parameters);
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLDescribeColW(SQLHSTMT StatementHandle, SQLUSMALLINT ColumnNumber,
                                                     SQLWCHAR* ColumnName, SQLSMALLINT BufferLength,
                                                     SQLSMALLINT* NameLengthPtr, SQLSMALLINT* DataTypePtr,
                                                     SQLULEN* ColumnSizePtr, SQLSMALLINT* DecimalDigitsPtr,
                                                     SQLSMALLINT* NullablePtr)
{
    // Filled by position. NameLengthPtr, DataTypePtr, DecimalDigitsPtr and NullablePtr are all
    // SQLSMALLINT pointers, so the compiler would not notice two of them exchanged. The order has
    // to follow the fields of TaskParameters.
    SQLDescribeColTask<true>::TaskParameters parameters = {ColumnNumber, ColumnName,    BufferLength,     NameLengthPtr,
                                                           DataTypePtr,  ColumnSizePtr, DecimalDigitsPtr, NullablePtr};
    return DoTask<SQLDescribeColTask<true>>("SQLDescribeColW", StatementHandle, parameters);
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLColAttribute(SQLHSTMT StatementHandle, SQLUSMALLINT ColumnNumber,
                                                     SQLUSMALLINT FieldIdentifier, SQLPOINTER CharacterAttributePtr,
                                                     SQLSMALLINT BufferLength, SQLSMALLINT* StringLengthPtr,
                                                     SQLLEN* NumericAttributePtr)
{
    // Both outputs are passed on whatever the field is: CharacterAttributePtr for a text attribute
    // and NumericAttributePtr for a number. FieldIdentifier decides between them, and this layer
    // does not look at it.
    SQLColAttributeTask<false>::TaskParameters parameters = {ColumnNumber, FieldIdentifier, CharacterAttributePtr,
                                                             BufferLength, StringLengthPtr, NumericAttributePtr};
    return DoTask<SQLColAttributeTask<false>>("SQLColAttribute", StatementHandle, parameters);
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLColAttributeW(SQLHSTMT StatementHandle, SQLUSMALLINT ColumnNumber,
                                                      SQLUSMALLINT FieldIdentifier, SQLPOINTER CharacterAttributePtr,
                                                      SQLSMALLINT BufferLength, SQLSMALLINT* StringLengthPtr,
                                                      SQLLEN* NumericAttributePtr)
{
    // CharacterAttributePtr is an untyped pointer in both forms, so its type does not show whether
    // the buffer is wide. Only the true argument does, and with the wrong flag the code would
    // still compile.
    SQLColAttributeTask<true>::TaskParameters parameters = {ColumnNumber, FieldIdentifier, CharacterAttributePtr,
                                                            BufferLength, StringLengthPtr, NumericAttributePtr};
    // The name given here is the export's own, with its W, so that the two forms can be told apart
    // by it.
    return DoTask<SQLColAttributeTask<true>>("SQLColAttributeW", StatementHandle, parameters);
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLBindCol(SQLHSTMT StatementHandle, SQLUSMALLINT ColumnNumber,
                                                SQLSMALLINT TargetType, SQLPOINTER TargetValuePtr, SQLLEN BufferLength,
                                                SQLLEN* StrLen_or_IndPtr)
{
    return RunEntryPoint<Statement>(
        "SQLBindCol", SQL_API_SQLBINDCOL, StatementHandle, EntryFrame::OOM_AS_GENERAL_ERROR, [&](Statement& statement) {
            // TargetValuePtr and StrLen_or_IndPtr are filled by later fetches and not by this
            // call, so the application must keep them valid while the column is bound. A null
            // TargetValuePtr is how ODBC unbinds a column, so it is passed on and not refused.
            return statement.SQLBindCol(ColumnNumber, TargetType, TargetValuePtr, BufferLength, StrLen_or_IndPtr);
        });
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLRowCount(SQLHSTMT StatementHandle, SQLLEN* RowCountPtr)
{
    // An unknown handle leaves -1, the count of nothing.
    return RunEntryPoint<Statement>(
        "SQLRowCount", SQL_API_SQLROWCOUNT, StatementHandle, EntryFrame::OOM_AS_GENERAL_ERROR,
        [&](Statement& statement) { return statement.SQLRowCount(RowCountPtr); },
        [&]() {
            // A 0 here would look like a statement that ran and changed no rows, which -1 does
            // not. A null pointer means there is nothing to fill in.
            if (RowCountPtr != nullptr)
            {
                *RowCountPtr = -1;
            }
        });
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLMoreResults(SQLHSTMT StatementHandle)
{
    // The function has no arguments beyond its handle, so the list is empty. The object is still
    // needed because DoTask expects one for each task class.
    SQLMoreResultsTask::TaskParameters parameters = {};
    // Goes through the dispatcher because moving to the next result may have to wait, and the call
    // can then be left pending and polled.
    return DoTask<SQLMoreResultsTask>("SQLMoreResults", StatementHandle, parameters);
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLSetPos(SQLHSTMT StatementHandle, SQLSETPOSIROW RowNumber,
                                               SQLUSMALLINT Operation, SQLUSMALLINT LockType)
{
    // RowNumber 0 addresses the whole rowset in ODBC, so it is a valid value and is not filtered
    // out here. Operation and LockType have the same type, and only their position in the list
    // keeps them apart.
    SQLSetPosTask::TaskParameters parameters = {RowNumber, Operation, LockType};
    return DoTask<SQLSetPosTask>("SQLSetPos", StatementHandle, parameters);
}

} // extern "C"
