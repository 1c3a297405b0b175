#include "odbc/statement/StatementState5.h"
#include "odbc/diagnostics/ODBCInternalException.h"
#include "odbc/query/QueryManager.h"
#include "odbc/statement/Statement.h"

namespace Kelvra {
namespace ODBC {

StatementState5::StatementState5(Statement& statement) : StatementStateCursor(statement)
{
    QueryManager* manager = m_statement.GetQueryManager();
    if (manager == nullptr || manager->GetCurrentResult() == nullptr)
    {
        throw ODBCInternalException(Support::kelvra_wstring("NoAvailableResultSet"));
    }
    manager->InitializeCursor();
}

} // namespace ODBC
} // namespace Kelvra
