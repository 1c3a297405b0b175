#include "odbc/statement/StatementStateExecuted.h"

#include "odbc/query/QueryManager.h"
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

StateReturn StatementStateExecuted::EndTransaction(int16_t completionType, bool flag)
{
    StateReturn outcome;
    switch (GetCursorBehavior(completionType))
    {
    case SQL_CB_DELETE:
        outcome.next.reset(new StatementState1(m_statement));
        break;
    case SQL_CB_CLOSE:
        if (!flag)
        {
            outcome.next.reset(m_statement.GetPreparedBySQLPrepare()
                                   ? static_cast<StatementState*>(new StatementState2(m_statement))
                                   : new StatementState1(m_statement));
        }
        break;
    default:
        break;
    }
    return outcome;
}

StateReturn StatementStateExecuted::SQLExecDirectW(const void* text, int32_t length)
{
    return DoExecDirect(text, length);
}

StateReturn StatementStateExecuted::SQLExecute()
{
    return DoExecutePrepared();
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
    return DoMoreResults();
}

void StatementStateExecuted::SQLRowCount(SQLLEN* count)
{
    DoRowCount(count);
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

StateReturn StatementStateExecuted::ExecuteCatalogFunction(CatalogFunctionId id,
                                                           const std::vector<Support::Variant>& arguments)
{
    return DoExecuteCatalogFunction(id, arguments);
}

} // namespace ODBC
} // namespace Kelvra
