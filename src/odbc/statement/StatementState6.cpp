#include "odbc/statement/StatementState6.h"

namespace Kelvra {
namespace ODBC {

StatementState6::StatementState6(Statement& statement) : StatementStateCursor(statement)
{
}

} // namespace ODBC
} // namespace Kelvra
