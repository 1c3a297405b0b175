#include "odbc/statement/StatementStatePrepared.h"

#include "odbc/statement/Statement.h"
#include "odbc/statement/StatementState1.h"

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

StateReturn StatementStatePrepared::EndTransaction(int16_t completionType, bool)
{
    StateReturn outcome;
    if (GetCursorBehavior(completionType) == SQL_CB_DELETE)
    {
        outcome.next.reset(new StatementState1(m_statement));
    }
    return outcome;
}

StateReturn StatementStatePrepared::SQLExecDirectW(const void* text, int32_t length)
{
    return DoExecDirect(text, length);
}

StateReturn StatementStatePrepared::SQLExecute()
{
    return DoExecutePrepared();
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

StateReturn StatementStatePrepared::ExecuteCatalogFunction(CatalogFunctionId id,
                                                           const std::vector<Support::Variant>& arguments)
{
    return DoExecuteCatalogFunction(id, arguments);
}

} // namespace ODBC
} // namespace Kelvra
