#include "odbc/statement/StatementState2.h"
#include "odbc/statement/Statement.h"

namespace Kelvra {
namespace ODBC {

StatementState2::StatementState2(Statement& statement) : StatementStatePrepared(statement)
{
    m_statement.SetPreparedBySQLPrepare(true);
}

} // namespace ODBC
} // namespace Kelvra
