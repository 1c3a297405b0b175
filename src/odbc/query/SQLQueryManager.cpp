#include "odbc/query/SQLQueryManager.h"

#include "dsi/dataengine/IQueryExecutor.h"
#include "dsi/results/IResults.h"
#include "odbc/cursor/Cursor.h"
#include "odbc/query/QueryExecutor.h"

namespace Kelvra {
namespace ODBC {

SQLQueryManager::SQLQueryManager(std::unique_ptr<DSI::IQueryExecutor> dsiExecutor, Statement& statement) :
    QueryManager(statement),
    m_queryExecutor(QueryExecutor::CreateQueryExecutor(std::move(dsiExecutor), &statement))
{
}

SQLQueryManager::~SQLQueryManager()
{
    try
    {
        CloseCursor();
    }
    catch (...)
    {
        m_cursor.reset();
    }
    m_queryExecutor.reset();
}

void SQLQueryManager::NotifyDoneWithResults()
{
    m_queryExecutor->GetDSIQueryExecutor()->Reset();
}

DSI::IResult* SQLQueryManager::GetCurrentResult()
{
    DSI::IResults* results = m_queryExecutor->GetDSIQueryExecutor()->GetResults();
    return results != nullptr ? results->GetCurrentResult() : nullptr;
}

bool SQLQueryManager::MoveToNextResult()
{
    if (m_cursor != nullptr)
    {
        CloseCursor();
    }
    DSI::IResults* results = m_queryExecutor->GetDSIQueryExecutor()->GetResults();
    return results != nullptr && results->Next();
}

uint16_t SQLQueryManager::GetNumParams()
{
    return m_queryExecutor->GetDSIQueryExecutor()->GetNumParams();
}

void SQLQueryManager::DoCancelOperation(bool inProgress)
{
    m_queryExecutor->CancelExecute(inProgress);
}

} // namespace ODBC
} // namespace Kelvra
