#ifndef KELVRA_ODBC_STATEMENT_STATEMENTSTATE4_H
#define KELVRA_ODBC_STATEMENT_STATEMENTSTATE4_H

#include "odbc/statement/StatementStateExecuted.h"

namespace Kelvra {
namespace ODBC {

/// S4, executed: a row count or no result, but no result set.
class StatementState4 : public StatementStateExecuted
{
public:
    explicit StatementState4(Statement& statement);

    int GetNumber() const override { return 4; }
};

} // namespace ODBC
} // namespace Kelvra

#endif
