#include "odbc/statement/StatementState3.h"
#include "odbc/statement/Statement.h"

namespace Kelvra {
namespace ODBC {

StatementState3::StatementState3(Statement& statement) : StatementStatePrepared(statement)
{
    m_statement.SetPreparedBySQLPrepare(true);
}

} // namespace ODBC
} // namespace Kelvra
