#include "odbc/statement/StatementStateExecuted.h"

#include "odbc/statement/QueryManager.h"
#include "odbc/statement/Statement.h"
#include "odbc/statement/StatementState1.h"
#include "odbc/statement/StatementState2.h"

namespace Kelvra {
namespace ODBC {

StateReturn StatementStateExecuted::SQLColAttributeW(SQLUSMALLINT, SQLUSMALLINT field, void*, SQLSMALLINT,
                                                     SQLSMALLINT* stringLength, SQLLEN* numericAttribute)
{
    DoColAttributeOnlyCount(field, stringLength, numericAttribute);
    return StateReturn();
}

void StatementStateExecuted::SQLDescribeColW(SQLUSMALLINT, void*, SQLSMALLINT, SQLSMALLINT*, SQLSMALLINT*,
                                             SQLULEN*, SQLSMALLINT*, SQLSMALLINT*)
{
    ThrowInvalidCursorState();
}

StateReturn StatementStateExecuted::EndTransaction(int16_t, bool)
{
    // What a transaction's end does to an executed statement comes with execution.
    return StateReturn();
}

StateReturn StatementStateExecuted::SQLExecDirectW(const void*, int32_t)
{
    ThrowExecutionNotBuilt();
}

StateReturn StatementStateExecuted::SQLExecute()
{
    if (!m_statement.GetPreparedBySQLPrepare())
    {
        ThrowSequenceError();
    }
    ThrowExecutionNotBuilt();
}

StateReturn StatementStateExecuted::SQLExtendedFetch(SQLUSMALLINT, SQLLEN, SQLULEN*, SQLUSMALLINT*)
{
    ThrowInvalidCursorState();
}

StateReturn StatementStateExecuted::SQLFetch()
{
    ThrowInvalidCursorState();
}

StateReturn StatementStateExecuted::SQLFetchScroll(SQLSMALLINT, SQLLEN)
{
    ThrowInvalidCursorState();
}

std::unique_ptr<StatementState> StatementStateExecuted::SQLFreeStmt(SQLUSMALLINT option)
{
    if (option != SQL_CLOSE)
    {
        return StatementState::SQLFreeStmt(option);
    }
    if (m_statement.GetQueryManager() != nullptr)
    {
        m_statement.GetQueryManager()->NotifyDoneWithResults();
    }
    if (m_statement.GetPreparedBySQLPrepare())
    {
        return std::unique_ptr<StatementState>(new StatementState2(m_statement));
    }
    return std::unique_ptr<StatementState>(new StatementState1(m_statement));
}

StateReturn StatementStateExecuted::SQLGetData(SQLUSMALLINT, SQLSMALLINT, void*, SQLLEN, SQLLEN*)
{
    ThrowInvalidCursorState();
}

StateReturn StatementStateExecuted::SQLMoreResults()
{
    ThrowExecutionNotBuilt();
}

void StatementStateExecuted::SQLRowCount(SQLLEN*)
{
    ThrowExecutionNotBuilt();
}

void StatementStateExecuted::SQLSetCursorNameW(const void*, SQLSMALLINT)
{
    ThrowInvalidCursorState();
}

StateReturn StatementStateExecuted::SQLSetPos(SQLSETPOSIROW, SQLUSMALLINT, SQLUSMALLINT)
{
    ThrowInvalidCursorState();
}

void StatementStateExecuted::SQLSetStmtAttrW(SQLINTEGER attribute, void* value, SQLINTEGER length)
{
    if (Statement::IsSpecialAttrToSetOnStmt(attribute))
    {
        ThrowInvalidCursorState();
    }
    StatementState::SQLSetStmtAttrW(attribute, value, length);
}

StateReturn StatementStateExecuted::ExecuteCatalogFunction(CatalogFunctionId, const std::vector<Support::Variant>&)
{
    ThrowExecutionNotBuilt();
}

} // namespace ODBC
} // namespace Kelvra
