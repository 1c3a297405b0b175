#include "odbc/statement/StatementStateNeedData.h"

#include "dsi/core/IStatement.h"
#include "odbc/query/QueryExecutor.h"
#include "odbc/query/QueryManager.h"
#include "odbc/statement/Statement.h"
#include "odbc/statement/StatementState1.h"
#include "odbc/statement/StatementState2.h"
#include "odbc/statement/StatementState3.h"
#include "odbc/utilities/CallErrors.h"
#include "odbc/utilities/CallLog.h"

namespace Kelvra {
namespace ODBC {

StatementStateNeedData::StatementStateNeedData(Statement& statement, NeedDataSource origin) :
    StatementState(statement),
    m_origin(origin)
{
}

std::unique_ptr<StatementState> StatementStateNeedData::MakeNewLeaveNeedDataState()
{
    switch (m_origin)
    {
    case NEED_DATA_FROM_EXECUTE_WITH_RESULT:
        return std::unique_ptr<StatementState>(new StatementState3(m_statement));
    case NEED_DATA_FROM_EXECUTE_WITHOUT_RESULT:
        return std::unique_ptr<StatementState>(new StatementState2(m_statement));
    default:
        return std::unique_ptr<StatementState>(new StatementState1(m_statement));
    }
}

bool StatementStateNeedData::NameNextParameter(void** token)
{
    bool found = false;
    void* data = GetQueryManagerOrThrow().GetQueryExecutor()->GetNextNeedDataPtr(found);
    if (found && token != nullptr)
    {
        *token = data;
    }
    return found;
}

StateReturn StatementStateNeedData::SendPiece(void* data, SQLLEN length, std::unique_ptr<StatementState> next)
{
    try
    {
        GetQueryManagerOrThrow().GetQueryExecutor()->PutData(data, static_cast<int64_t>(length));
    }
    catch (...)
    {
        return FailSequence("SQLPutData");
    }
    StateReturn outcome;
    outcome.next = std::move(next);
    return outcome;
}

StateReturn StatementStateNeedData::FailSequence(const char* functionName)
{
    CallErrors::PostCurrentException(m_statement.GetDiagManager(), m_statement.GetLog(), CLASS_NAME, functionName);
    try
    {
        QueryManager* manager = m_statement.GetQueryManager();
        if (manager != nullptr && manager->GetQueryExecutor() != nullptr)
        {
            manager->GetQueryExecutor()->CancelExecute(false);
        }
    }
    catch (...)
    {
        // The sequence ends whatever the cancel says; the first failure is
        // the one the application reads.
        CallLog::CurrentException(m_statement.GetLog(), CLASS_NAME, functionName);
    }
    StateReturn outcome;
    outcome.next = MakeNewLeaveNeedDataState();
    outcome.result = SQL_ERROR;
    return outcome;
}

std::unique_ptr<StatementState> StatementStateNeedData::SQLCancel()
{
    if (m_statement.IsInCancelableFunction())
    {
        m_statement.GetDSIStatement()->OnCancel();
        return nullptr;
    }
    if (m_statement.GetQueryManager() != nullptr)
    {
        m_statement.GetQueryManager()->CancelOperation(false);
    }
    return MakeNewLeaveNeedDataState();
}

void StatementStateNeedData::SQLSetStmtAttrW(SQLINTEGER attribute, void*, SQLINTEGER)
{
    if (Statement::IsSpecialAttrToSetOnStmt(attribute) && m_statement.GetPreparedBySQLPrepare())
    {
        ThrowAttributeCannotBeSetNow();
    }
    ThrowSequenceError();
}

// ---- Every other statement call waits for the sequence to end.

void StatementStateNeedData::SQLBindCol(SQLUSMALLINT, SQLSMALLINT, void*, SQLLEN, SQLLEN*)
{
    ThrowSequenceError();
}

void StatementStateNeedData::SQLBindParameter(SQLUSMALLINT, SQLSMALLINT, SQLSMALLINT, SQLSMALLINT, SQLULEN,
                                              SQLSMALLINT, void*, SQLLEN, SQLLEN*)
{
    ThrowSequenceError();
}

std::unique_ptr<StatementState> StatementStateNeedData::SQLCloseCursor()
{
    ThrowSequenceError();
}

StateReturn StatementStateNeedData::SQLColAttributeW(SQLUSMALLINT, SQLUSMALLINT, void*, SQLSMALLINT, SQLSMALLINT*,
                                                     SQLLEN*)
{
    ThrowSequenceError();
}

void StatementStateNeedData::SQLDescribeColW(SQLUSMALLINT, void*, SQLSMALLINT, SQLSMALLINT*, SQLSMALLINT*, SQLULEN*,
                                             SQLSMALLINT*, SQLSMALLINT*)
{
    ThrowSequenceError();
}

void StatementStateNeedData::SQLDescribeParam(SQLUSMALLINT, SQLSMALLINT*, SQLULEN*, SQLSMALLINT*, SQLSMALLINT*)
{
    ThrowSequenceError();
}

StateReturn StatementStateNeedData::EndTransaction(int16_t, bool)
{
    ThrowSequenceError();
}

StateReturn StatementStateNeedData::SQLExecDirectW(const void*, int32_t)
{
    ThrowSequenceError();
}

StateReturn StatementStateNeedData::SQLExecute()
{
    ThrowSequenceError();
}

StateReturn StatementStateNeedData::SQLExtendedFetch(SQLUSMALLINT, SQLLEN, SQLULEN*, SQLUSMALLINT*)
{
    ThrowSequenceError();
}

StateReturn StatementStateNeedData::SQLFetch()
{
    ThrowSequenceError();
}

StateReturn StatementStateNeedData::SQLFetchScroll(SQLSMALLINT, SQLLEN)
{
    ThrowSequenceError();
}

std::unique_ptr<StatementState> StatementStateNeedData::SQLFreeStmt(SQLUSMALLINT)
{
    ThrowSequenceError();
}

StateReturn StatementStateNeedData::SQLGetData(SQLUSMALLINT, SQLSMALLINT, void*, SQLLEN, SQLLEN*)
{
    ThrowSequenceError();
}

void StatementStateNeedData::SQLGetStmtAttrW(SQLINTEGER, void*, SQLINTEGER, SQLINTEGER*)
{
    ThrowSequenceError();
}

StateReturn StatementStateNeedData::SQLMoreResults()
{
    ThrowSequenceError();
}

void StatementStateNeedData::SQLNumParams(SQLSMALLINT*)
{
    ThrowSequenceError();
}

void StatementStateNeedData::SQLNumResultCols(SQLSMALLINT*)
{
    ThrowSequenceError();
}

StateReturn StatementStateNeedData::SQLPrepareW(const void*, int32_t)
{
    ThrowSequenceError();
}

void StatementStateNeedData::SQLRowCount(SQLLEN*)
{
    ThrowSequenceError();
}

void StatementStateNeedData::SQLSetCursorNameW(const void*, SQLSMALLINT)
{
    ThrowSequenceError();
}

StateReturn StatementStateNeedData::SQLSetPos(SQLSETPOSIROW, SQLUSMALLINT, SQLUSMALLINT)
{
    ThrowSequenceError();
}

StateReturn StatementStateNeedData::ExecuteCatalogFunction(CatalogFunctionId, const std::vector<Support::Variant>&)
{
    ThrowSequenceError();
}

} // namespace ODBC
} // namespace Kelvra
