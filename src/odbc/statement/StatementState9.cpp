#include "odbc/statement/StatementState9.h"

#include "odbc/statement/StatementState10.h"

namespace Kelvra {
namespace ODBC {

StatementState9::StatementState9(Statement& statement, NeedDataSource origin) :
    StatementStateNeedData(statement, origin)
{
}

StateReturn StatementState9::SQLPutData(void* data, SQLLEN length)
{
    return SendPiece(data, length, std::unique_ptr<StatementState>(new StatementState10(m_statement, m_origin)));
}

} // namespace ODBC
} // namespace Kelvra
