#include "odbc/statement/StatementState7.h"

namespace Kelvra {
namespace ODBC {

StatementState7::StatementState7(Statement& statement) : StatementStateCursor(statement)
{
}

} // namespace ODBC
} // namespace Kelvra
