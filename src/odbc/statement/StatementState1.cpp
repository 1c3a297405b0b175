#include "odbc/statement/StatementState1.h"
#include "odbc/query/QueryManager.h"
#include "odbc/statement/Statement.h"

namespace Kelvra {
namespace ODBC {

StatementState1::StatementState1(Statement& statement) : StatementStateAllocated(statement)
{
    m_statement.SetPreparedBySQLPrepare(false);
    m_statement.ReplaceQueryManager(nullptr);
}

} // namespace ODBC
} // namespace Kelvra
