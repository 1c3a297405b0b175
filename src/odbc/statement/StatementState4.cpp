#include "odbc/statement/StatementState4.h"

namespace Kelvra {
namespace ODBC {

StatementState4::StatementState4(Statement& statement) : StatementStateExecuted(statement)
{
}

} // namespace ODBC
} // namespace Kelvra
