#include "odbc/statement/StatementStatePrepared.h"

#include "odbc/statement/Statement.h"

namespace Kelvra {
namespace ODBC {

StateReturn StatementStatePrepared::SQLColAttributeW(SQLUSMALLINT column, SQLUSMALLINT field, void* charAttribute,
                                                     SQLSMALLINT bufferLength, SQLSMALLINT* stringLength,
                                                     SQLLEN* numericAttribute)
{
    if (HasResultSet())
    {
        DoColAttributeAllFields(column, field, charAttribute, bufferLength, stringLength, numericAttribute);
    }
    else
    {
        DoColAttributeOnlyCount(field, stringLength, numericAttribute);
    }
    return StateReturn();
}

void StatementStatePrepared::SQLDescribeColW(SQLUSMALLINT column, void* name, SQLSMALLINT bufferLength,
                                             SQLSMALLINT* nameLength, SQLSMALLINT* dataType, SQLULEN* columnSize,
                                             SQLSMALLINT* decimalDigits, SQLSMALLINT* nullable)
{
    if (!HasResultSet())
    {
        ThrowNotCursorSpecification();
    }
    DoDescribeCol(column, name, bufferLength, nameLength, dataType, columnSize, decimalDigits, nullable);
}

void StatementStatePrepared::SQLDescribeParam(SQLUSMALLINT parameter, SQLSMALLINT* dataType,
                                              SQLULEN* parameterSize, SQLSMALLINT* decimalDigits,
                                              SQLSMALLINT* nullable)
{
    DoDescribeParam(parameter, dataType, parameterSize, decimalDigits, nullable);
}

StateReturn StatementStatePrepared::EndTransaction(int16_t, bool)
{
    // What a transaction's end does to a prepared statement comes with execution.
    return StateReturn();
}

StateReturn StatementStatePrepared::SQLExecDirectW(const void*, int32_t)
{
    ThrowExecutionNotBuilt();
}

StateReturn StatementStatePrepared::SQLExecute()
{
    ThrowExecutionNotBuilt();
}

StateReturn StatementStatePrepared::SQLFetch()
{
    ThrowSequenceError();
}

StateReturn StatementStatePrepared::SQLFetchScroll(SQLSMALLINT, SQLLEN)
{
    ThrowSequenceError();
}

StateReturn StatementStatePrepared::SQLGetData(SQLUSMALLINT, SQLSMALLINT, void*, SQLLEN, SQLLEN*)
{
    ThrowSequenceError();
}

StateReturn StatementStatePrepared::SQLMoreResults()
{
    StateReturn outcome;
    outcome.result = SQL_NO_DATA;
    return outcome;
}

StateReturn StatementStatePrepared::SQLSetPos(SQLSETPOSIROW, SQLUSMALLINT, SQLUSMALLINT)
{
    ThrowSequenceError();
}

void StatementStatePrepared::SQLSetStmtAttrW(SQLINTEGER attribute, void* value, SQLINTEGER length)
{
    if (Statement::IsSpecialAttrToSetOnStmt(attribute))
    {
        ThrowAttributeCannotBeSetNow();
    }
    StatementState::SQLSetStmtAttrW(attribute, value, length);
}

StateReturn StatementStatePrepared::ExecuteCatalogFunction(CatalogFunctionId, const std::vector<Support::Variant>&)
{
    ThrowExecutionNotBuilt();
}

} // namespace ODBC
} // namespace Kelvra
