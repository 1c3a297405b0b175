#include "odbc/statement/QueryManager.h"

namespace Kelvra {
namespace ODBC {

QueryManager::QueryManager(Statement& statement) : m_statement(statement)
{
}

QueryManager::~QueryManager()
{
}

void QueryManager::NotifyDoneWithResults()
{
}

bool QueryManager::MoveToNextResult()
{
    return false;
}

uint16_t QueryManager::GetNumParams()
{
    return 0;
}

void QueryManager::InitializeCursor()
{
}

void QueryManager::CloseCursor()
{
}

void QueryManager::CancelOperation(bool inProgress)
{
    DoCancelOperation(inProgress);
}

} // namespace ODBC
} // namespace Kelvra
