#include "odbc/statement/StatementStateCursor.h"

#include "odbc/statement/QueryManager.h"
#include "odbc/statement/Statement.h"
#include "odbc/statement/StatementAttributes.h"
#include "odbc/statement/StatementState1.h"
#include "odbc/statement/StatementState3.h"
#include "support/exceptions/ErrorException.h"

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

std::unique_ptr<StatementState> StatementStateCursor::SQLCancel()
{
    if (m_statement.IsInCancelableFunction())
    {
        return StatementState::SQLCancel();
    }
    if (m_statement.GetDiagManager().GetODBCVersion() != SQL_OV_ODBC2)
    {
        return nullptr;
    }
    m_statement.GetDiagManager().PostWarning(DIAG_CANCEL_TREATED_AS_CLOSE, ODBC_ERROR,
                                             kelvra_wstring("CancelTreatedAsCloseWarn"), -1, -1);
    return CloseCursorState();
}

std::unique_ptr<StatementState> StatementStateCursor::CloseCursorState()
{
    QueryManager* manager = m_statement.GetQueryManager();
    if (manager != nullptr)
    {
        manager->CloseCursor();
        manager->NotifyDoneWithResults();
    }
    if (m_statement.GetPreparedBySQLPrepare())
    {
        m_statement.GetAttributes().RevertToSavedSettings();
        return std::unique_ptr<StatementState>(new StatementState3(m_statement));
    }
    m_statement.ReplaceQueryManager(nullptr);
    m_statement.GetAttributes().RevertToSavedSettings();
    return std::unique_ptr<StatementState>(new StatementState1(m_statement));
}

std::unique_ptr<StatementState> StatementStateCursor::SQLCloseCursor()
{
    return CloseCursorState();
}

StateReturn StatementStateCursor::SQLColAttributeW(SQLUSMALLINT column, SQLUSMALLINT field, void* charAttribute,
                                                   SQLSMALLINT bufferLength, SQLSMALLINT* stringLength,
                                                   SQLLEN* numericAttribute)
{
    DoColAttributeAllFields(column, field, charAttribute, bufferLength, stringLength, numericAttribute);
    return StateReturn();
}

void StatementStateCursor::SQLDescribeColW(SQLUSMALLINT column, void* name, SQLSMALLINT bufferLength,
                                           SQLSMALLINT* nameLength, SQLSMALLINT* dataType, SQLULEN* columnSize,
                                           SQLSMALLINT* decimalDigits, SQLSMALLINT* nullable)
{
    DoDescribeCol(column, name, bufferLength, nameLength, dataType, columnSize, decimalDigits, nullable);
}

StateReturn StatementStateCursor::EndTransaction(int16_t, bool)
{
    // What a transaction's end does to an open cursor comes with execution.
    return StateReturn();
}

StateReturn StatementStateCursor::SQLExecDirectW(const void*, int32_t)
{
    ThrowInvalidCursorState();
}

StateReturn StatementStateCursor::SQLExecute()
{
    if (m_statement.GetPreparedBySQLPrepare())
    {
        ThrowInvalidCursorState();
    }
    ThrowSequenceError();
}

StateReturn StatementStateCursor::SQLExtendedFetch(SQLUSMALLINT, SQLLEN, SQLULEN*, SQLUSMALLINT*)
{
    if (GetNumber() == 6)
    {
        ThrowSequenceError();
    }
    ThrowExecutionNotBuilt();
}

StateReturn StatementStateCursor::SQLFetch()
{
    if (GetNumber() == 7)
    {
        ThrowSequenceError();
    }
    ThrowExecutionNotBuilt();
}

StateReturn StatementStateCursor::SQLFetchScroll(SQLSMALLINT, SQLLEN)
{
    if (GetNumber() == 7)
    {
        ThrowSequenceError();
    }
    ThrowExecutionNotBuilt();
}

std::unique_ptr<StatementState> StatementStateCursor::SQLFreeStmt(SQLUSMALLINT option)
{
    if (option == SQL_CLOSE)
    {
        return CloseCursorState();
    }
    return StatementState::SQLFreeStmt(option);
}

StateReturn StatementStateCursor::SQLGetData(SQLUSMALLINT, SQLSMALLINT, void*, SQLLEN, SQLLEN*)
{
    if (!IsPositioned())
    {
        ThrowInvalidCursorState();
    }
    ThrowExecutionNotBuilt();
}

void StatementStateCursor::SQLGetStmtAttrW(SQLINTEGER attribute, void* value, SQLINTEGER bufferLength,
                                           SQLINTEGER* stringLength)
{
    if (attribute == SQL_ATTR_ROW_NUMBER && IsPositioned())
    {
        // The current row is the cursor's, which joins with fetching.
        ThrowExecutionNotBuilt();
    }
    StatementState::SQLGetStmtAttrW(attribute, value, bufferLength, stringLength);
}

StateReturn StatementStateCursor::SQLMoreResults()
{
    ThrowExecutionNotBuilt();
}

StateReturn StatementStateCursor::SQLPrepareW(const void*, int32_t)
{
    ThrowInvalidCursorState();
}

void StatementStateCursor::SQLRowCount(SQLLEN*)
{
    ThrowExecutionNotBuilt();
}

void StatementStateCursor::SQLSetCursorNameW(const void*, SQLSMALLINT)
{
    ThrowInvalidCursorState();
}

StateReturn StatementStateCursor::SQLSetPos(SQLSETPOSIROW, SQLUSMALLINT, SQLUSMALLINT)
{
    if (!IsPositioned())
    {
        ThrowInvalidCursorState();
    }
    ThrowExecutionNotBuilt();
}

void StatementStateCursor::SQLSetStmtAttrW(SQLINTEGER attribute, void* value, SQLINTEGER length)
{
    if (Statement::IsSpecialAttrToSetOnStmt(attribute))
    {
        ThrowInvalidCursorState();
    }
    StatementState::SQLSetStmtAttrW(attribute, value, length);
}

StateReturn StatementStateCursor::ExecuteCatalogFunction(CatalogFunctionId, const std::vector<Support::Variant>&)
{
    ThrowInvalidCursorState();
}

} // namespace ODBC
} // namespace Kelvra
