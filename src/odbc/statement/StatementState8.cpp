#include "odbc/statement/StatementState8.h"

#include "odbc/statement/StatementState9.h"

namespace Kelvra {
namespace ODBC {

StatementState8::StatementState8(Statement& statement, NeedDataSource origin) :
    StatementStateNeedData(statement, origin)
{
}

StateReturn StatementState8::SQLParamData(void** token)
{
    try
    {
        NameNextParameter(token);
    }
    catch (...)
    {
        return FailSequence("SQLParamData");
    }
    // The execution asked for data, so S9 follows even if the search finds none.
    StateReturn outcome;
    outcome.next.reset(new StatementState9(m_statement, m_origin));
    outcome.result = SQL_NEED_DATA;
    return outcome;
}

} // namespace ODBC
} // namespace Kelvra
